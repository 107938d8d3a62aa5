#pragma once
// Printed layouts written as PDF files: where each kind of file goes, how it is named, and the two
// routes that produce a document (our own PDF writer, or a PDF printer of the system), and the
// hand-off of a message with its attachments to the user's mail program.

#include <QDate>
#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>

#include <functional>

// What the exports need of a printed layout: it sets its page layout on the device, then paints
// its pages there with its own painter, calling newPage() between them. Its errors are thrown.
using TRapport = std::function<void(QPagedPaintDevice& Peripherique)>;

// Writes the layout to Dossier + NomFichier, replacing a file of that name; the folder is created
// when missing (one level). A failed write is thrown (ErreurEntreeSortie).
void EnregistrerRapportPDF(const TRapport& Rapport, const QString& Dossier, const QString& NomFichier);

// To the results folder, as "Suivi-" + name + "-" + number + ".pdf"; Fichier receives the path.
void ExportPDFSuivi(int Numero, const QString& Nom, const TRapport& Rapport, QString& Fichier);
// To the results folder, as "Attestation fiscale-" + name + "-" + year + ".pdf".
void ExportPDFAttestationFiscale(int Annee, const QString& Nom, const TRapport& Rapport, QString& Fichier);

// A sales or purchase document of kind "FA", "DV", "AC", "AV", "AA", "BC", "CF" or "CO" to the
// folder of its kind, as its number + ".pdf". When the edition parameter IMPRIMANTE_PDF names an
// installed printer, the document is printed there instead and the user picks the file the
// printer wrote. Fichier receives the PDF to attach, empty when the user picked none.
void ExportPDFDocument(const QString& Genre, const QString& NumDocument, const TRapport& Rapport, QString& Fichier);
// The printer that the edition parameter IMPRIMANTE_PDF names, when one is installed under that
// exact name (letter case included); empty otherwise.
QString ImprimantePDFInstallee();

// To the results folder, as "Livre de trésorerie du dd-mm-yyyy au dd-mm-yyyy.pdf".
void ExportPDFLivreTresorerie(const TRapport& Rapport, const QDate& Debut, const QDate& Fin);
// To the results folder, as "Recette du ..." (Recettes) or "Achats du ..." + " au ... .pdf".
void ExportPDFRecettesAchats(bool Recettes, const TRapport& Rapport, const QDate& Debut, const QDate& Fin);

// The account type ID of PARAM_MAIL, 0 (the user's own mail program) without a row.
int TypeCompteMail();

// With account type 0, opens the user's mail program on the message with the attachments in their
// order; the sender is the mail program's own account: the two sender arguments are kept for the
// callers only. With a built-in account, the built-in client's compose window instead. False,
// after an error box saying why, when the message could not be taken.
bool EnvoyerMailMAPI(const QString& Sujet, const QString& Corps, const QString& NomExpediteur, const QString& AdresseExpediteur,
    const QString& NomDestinataire, const QString& AdresseDestinataire, const QStringList& PiecesJointes, int ClasseDestinataire);
