#pragma once
// The print road of a deposit invoice, shared by the deposits list, the deposit entry screens, the
// deposit picker of an invoice and the deposit print dialog, and the steps it shares with the
// print road of the credit notes on deposits: the print choice, the preview or the print, the PDF
// and the mail.

#include "ModeleDocument.h"

#include <QDate>
#include <QString>

#include <optional>

class TDataSet;
class TEditionAcompte;
class TQuery;

// The answers of the print choice. Mode 0 prints, 1 previews.
struct TChoixImpressionAcompte {
    int Mode = 0;
    bool ParMail = false;
    bool NoirEtBlanc = false;
};
// The duplicate flag is cleared first; a paid document offers the duplicate box, which sets it.
// None when the user cancelled.
std::optional<TChoixImpressionAcompte> ChoisirImpressionAcompte(bool Reglee);

// Previews or prints the layout, its pages carrying their total.
void SortirEdition(TEditionAcompte& Edition, int Mode);

// The layout as a PDF of that kind and number, then a message to the recipients with it attached;
// the error when there is no recipient. Nothing is sent when no file was picked.
void EnvoyerEdition(const QString& Genre, const QString& Numero, TEditionAcompte& Pdf, const QString& Objet, const QString& Destinataires);

// The invoice of a deposit in the headers its layouts read: MdFactures->TblFactures (left alone
// while the invoice entry screen holds it) and MdFactures_AC->QrFacture.
void OuvrirFactureAcompte(const QString& Facture);

struct TImpressionAcompte {
    QString Numero;
    // The paid test that offers the duplicate.
    bool Reglee = false;
    bool AvecTVA = false;
    // The document header the layout reads.
    TDataSet* Entete = nullptr;
    // Whether the mail box of the choice is acted upon.
    bool Mail = true;
};
// Deposit Numero of MdFactures_AC->QrFactureAC printed or previewed, then mailed when asked.
// QrFactureAC holds that deposit alone meanwhile and comes back as it was, on that deposit.
void ImprimerAcompte(const TImpressionAcompte& Impression);
