/*
 * Turns a printed layout, handed over as a callback, into a PDF file, and passes messages with
 * attachments to a mail client. The layout is painted into memory first; the finished bytes are
 * then saved under a path built from the folder settings or, for sales and purchase documents when
 * the configured PDF printer is installed, sent to that printer, after which the user picks the
 * resulting file. Painting, writing and printing errors leave as exceptions, whereas the mail
 * hand-off answers with a boolean. The exports read the global objects Chemins, ParamGeneraux and
 * ParamEdt, which must exist before they are called.
 */
#include "UClassesPDF.h"

#include "AppSettings.h"
#include "ClientMail.h"
#include "DeclarationModule.h"
#include "FichierPdf.h"
#include "Imprimantes.h"
#include "Messages.h"
#include "RegistreFenetres.h"
#include "ServicesPrincipale.h"
#include "UClasses.h"
#include "UClassesParam.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryFile>

#include <stdexcept>

namespace {

// The folder is a pointer to a getter, not a value, so the setting is read from Chemins at each
// export. Both texts are UTF-8 bytes and have to go through QString::fromUtf8.
struct GenreDocument {
    const char* code;
    QString (TChemins::*dossier)() const;
    const char* information;
    const char* titre;
};

// The information texts end with a space (or run up to one) because the document number is
// appended straight after them.
const GenreDocument GenresDocuments[] = {
    {"FA", &TChemins::WChemFacture, "Vous allez générer le fichier PDF de la facture ", "Sélectionner la facture à joindre à votre e-mail"},
    {"DV", &TChemins::WChemDevis, "Vous allez générer le fichier PDF du devis ", "Sélectionner le devis à joindre à votre e-mail"},
    {"BC", &TChemins::WChemBdC, "Vous allez générer le fichier PDF du bon de commande ", "Sélectionner le bon de commande à joindre à votre e-mail"},
    {"CO", &TChemins::WChemContrat, "Vous allez générer le fichier PDF du contrat ", "Sélectionner le contrat à joindre à votre e-mail"},
    {"AC", &TChemins::WChemAcompte, "Vous allez générer le fichier PDF de l'acompte ", "Sélectionner l'acompte à joindre à votre e-mail"},
    {"AV", &TChemins::WChemAvoir, "Vous allez générer le fichier PDF de l'avoir ", "Sélectionner l'avoir à joindre à votre e-mail"},
    {"AA", &TChemins::WChemAAcompte, "Vous allez générer le fichier PDF de l'avoir d'acompte ",
        "Sélectionner l'avoir d'acompte à joindre à votre e-mail"},
    {"CF", &TChemins::WChemBdCFou, "Vous allez générer le fichier PDF du bon de commande fournisseur ",
        "Sélectionner le bon de commande fournisseur à joindre à votre e-mail"},
};

// The result points into the constant table and must not be freed. The code is compared with its
// case, so "fa" finds nothing; callers have to accept nullptr.
const GenreDocument* TrouverGenre(const QString& code)
{
    for (const GenreDocument& genre : GenresDocuments)
        if (code == QLatin1String(genre.code))
            return &genre;
    return nullptr;
}

[[noreturn]] void EchecEcriture(const QString& chemin, const QString& cause)
{
    throw ErreurEntreeSortie(
        QStringLiteral("Erreur d'entrée-sortie sur le fichier ") + QDir::toNativeSeparators(chemin) + QStringLiteral(" : ") + cause);
}

// The PDF as the writer makes it, kept whole: it is binary and goes to the file unchanged.
QByteArray PdfDuRapport(const TRapport& rapport)
{
    // Painting into memory means a layout that throws halfway has not touched the destination
    // file.
    QBuffer memoire;
    memoire.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the buffer is read, so whatever it still
        // writes when it ends is part of the bytes.
        TFichierPdf pdf(&memoire);
        rapport(pdf);
    }
    if (memoire.data().isEmpty())
        throw std::runtime_error("Le document à enregistrer en PDF n'a aucune page.");
    return memoire.data();
}

void EnregistrerOctets(const QByteArray& octets, const QString& chemin)
{
    // Written beside and renamed at the end, so that a failed write leaves the previous file.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        EchecEcriture(chemin, MessageErreurSysteme());
    // The commit is attempted only after a complete write. Without a commit, QSaveFile drops its
    // temporary file and the destination keeps its old content.
    if (fichier.write(octets) != octets.size() || !fichier.commit())
        EchecEcriture(chemin, MessageErreurSysteme());
}

void EcrireRapport(const TRapport& rapport, const QString& chemin)
{
    // The argument is evaluated first: a layout that fails or has no page throws before the
    // destination is opened.
    EnregistrerOctets(PdfDuRapport(rapport), chemin);
}

// An empty folder setting (or no folder at all) would put the file wherever the program was
// started from: the data folder takes its place.
QString DossierExport(const QString& dossier)
{
    // Trimming serves the test only; a folder that is not blank is used exactly as written.
    const QString choisi = dossier.trimmed().isEmpty() ? DossierDonnees() : dossier;
    QDir().mkpath(choisi);
    // Callers append the file name directly, so the separator must be there: "D:/Factures" becomes
    // "D:/Factures/".
    return choisi.endsWith(QLatin1Char('/')) ? choisi : choisi + QLatin1Char('/');
}

QString ExporterResultat(const TRapport& rapport, const QString& nom)
{
    const QString fichier = NomFichierUnique(DossierExport(Chemins->WChemResultat()), nom, ParamGeneraux->WReplaceFichier());
    EcrireRapport(rapport, fichier);
    return fichier;
}

QString Periode(const QDate& debut, const QDate& fin)
{
    // Dashes, because slashes cannot appear in a file name. March 2024 gives " du 01-03-2024 au
    // 31-03-2024", with the leading space that separates it from the title.
    const QString format = QStringLiteral("dd-MM-yyyy");
    return QStringLiteral(" du ") + debut.toString(format) + QStringLiteral(" au ") + fin.toString(format);
}

// The document goes to the PDF printer, which writes the file itself; the user then shows us
// which file it is.
QString ImprimerSurImprimantePDF(const GenreDocument* genre, const QString& imprimante, const QString& numero, const TRapport& rapport)
{
    if (genre != nullptr)
        MessageDlgInfo(QString::fromUtf8(genre->information) + numero);
    // QTemporaryFile replaces the XXXXXX with a unique part and deletes the file when this
    // function ends, which is after the user has closed the selection dialog.
    QTemporaryFile travail(QDir::tempPath() + QStringLiteral("/Brenvo-XXXXXX.pdf"));
    if (!travail.open())
        EchecEcriture(travail.fileTemplate(), MessageErreurSysteme());
    const QByteArray octets = PdfDuRapport(rapport);
    // The flush matters: the printing step opens the file by its name and would miss bytes still
    // held in the buffer.
    if (travail.write(octets) != octets.size() || !travail.flush())
        EchecEcriture(travail.fileName(), MessageErreurSysteme());
    const ResultatProgramme impression = ImprimerFichier(imprimante, travail.fileName());
    if (!impression.Reussi)
        throw std::runtime_error(impression.Erreur.toStdString());
    // An empty title would show the dialog's own, in English.
    const QString titre = genre != nullptr ? QString::fromUtf8(genre->titre) : QStringLiteral("Sélectionner le fichier PDF à joindre à votre e-mail");
    return Fenetres::SelectionnerFichierPDF(titre, DossierDonnees());
}

} // namespace

void EnregistrerRapportPDF(const TRapport& Rapport, const QString& Dossier, const QString& NomFichier)
{
    if (!QDir(Dossier).exists())
        QDir().mkdir(Dossier);
    // Dossier must already end with a separator, since the name is appended as it is.
    // NomFichierSur is applied to the name alone, not to the folder.
    EcrireRapport(Rapport, Dossier + NomFichierSur(NomFichier));
}

void ExportPDFSuivi(int Numero, const QString& Nom, const TRapport& Rapport, QString& Fichier)
{
    Fichier = ExporterResultat(Rapport, QStringLiteral("Suivi-") + Nom + QLatin1Char('-') + QString::number(Numero) + QStringLiteral(".pdf"));
}

void ExportPDFAttestationFiscale(int Annee, const QString& Nom, const TRapport& Rapport, QString& Fichier)
{
    Fichier = ExporterResultat(
        Rapport, QStringLiteral("Attestation fiscale-") + Nom + QLatin1Char('-') + QString::number(Annee) + QStringLiteral(".pdf"));
}

void ExportPDFDocument(const QString& Genre, const QString& NumDocument, const TRapport& Rapport, QString& Fichier)
{
    const GenreDocument* genre = TrouverGenre(Genre);
    // An unknown kind passes an empty folder, which DossierExport turns into the data folder. The
    // folder is resolved and created before the route is chosen, so also when the printer is used.
    const QString dossier = DossierExport(genre != nullptr ? (Chemins->*(genre->dossier))() : QString());
    const QString imprimante = ImprimantePDFInstallee();
    if (!imprimante.isEmpty()) {
        // Cleared first, so that an exception from the printer route leaves the caller with no
        // path instead of an older one.
        Fichier.clear();
        Fichier = ImprimerSurImprimantePDF(genre, imprimante, NumDocument, Rapport);
        return;
    }
    Fichier = NomFichierUnique(dossier, NumDocument + QStringLiteral(".pdf"), ParamGeneraux->WReplaceFichier());
    EcrireRapport(Rapport, Fichier);
}

QString ImprimantePDFInstallee()
{
    const QString imprimante = ParamEdt->WImprimantePDF();
    // A configured printer that is no longer installed counts as none, which sends
    // ExportPDFDocument back to the direct writing route.
    return !imprimante.isEmpty() && ImprimantesInstallees().contains(imprimante) ? imprimante : QString();
}

void ExportPDFLivreTresorerie(const TRapport& Rapport, const QDate& Debut, const QDate& Fin)
{
    ExporterResultat(Rapport, QStringLiteral("Livre de trésorerie") + Periode(Debut, Fin) + QStringLiteral(".pdf"));
}

void ExportPDFRecettesAchats(bool Recettes, const TRapport& Rapport, const QDate& Debut, const QDate& Fin)
{
    ExporterResultat(Rapport, (Recettes ? QStringLiteral("Recette") : QStringLiteral("Achats")) + Periode(Debut, Fin) + QStringLiteral(".pdf"));
}

int TypeCompteMail()
{
    TQuery type;
    DeclarerLecture(type, QStringLiteral("QrTypeCompteMail"), QStringLiteral("Select First 1 ID From PARAM_MAIL"));
    type.Open();
    return type.IsEmpty() ? 0 : type.FieldByName(QStringLiteral("ID")).AsInteger();
}

bool EnvoyerMailMAPI(const QString& Sujet, const QString& Corps, const QString&, const QString&, const QString& NomDestinataire,
    const QString& AdresseDestinataire, const QStringList& PiecesJointes, int ClasseDestinataire)
{
    // The built-in client receives a single attachment, the first of the list; value(0) gives an
    // empty string when the list is empty. The recipient's name is not passed on this route.
    if (TypeCompteMail() != 0)
        return Fenetres::EnvoyerMailIntegre(Sujet, Corps, AdresseDestinataire, PiecesJointes.value(0), ClasseDestinataire);
    MessageMail message;
    message.Sujet = Sujet;
    message.Corps = Corps;
    message.NomDestinataire = NomDestinataire;
    message.AdresseDestinataire = AdresseDestinataire;
    message.ClasseDestinataire = ClasseDestinataire;
    message.PiecesJointes = PiecesJointes;
    const ResultatProgramme resultat = OuvrirMessageMail(message);
    // The error text is escaped because the box text carries HTML markup, in which a "<" from the
    // system message would be taken for a tag.
    if (!resultat.Reussi)
        MessageDlgErreur(QStringLiteral("Le message n'a pas pu être transmis à votre logiciel de messagerie.<br>") + resultat.Erreur.toHtmlEscaped());
    return resultat.Reussi;
}
