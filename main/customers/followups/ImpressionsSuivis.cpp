/*
 * Fills the one-record print tables of the follow-up and the note, and mails the follow-up report
 * as a PDF. Both tables are emptied, given one record and posted, with the address fields copied
 * by a shared helper. Mailing exports the current follow-up first, then gathers the customer's
 * recipients and stops with an error box if there are none.
 */
#include "ImpressionsSuivis.h"

#include "ClientDataSet.h"
#include "ExportEdition.h"
#include "MBaseFactDev.h"
#include "MClient.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesPDF.h"

namespace {

// Blank for a dataset without a current record (an address the customer lacks).
QString Texte(const TDataSet& DataSet, const char* Champ)
{
    // A record being inserted counts as current even if no row has been posted yet; otherwise the
    // dataset must be open and hold a row. This is what lets a note still being typed be printed.
    const bool courant = DataSet.State() == dsInsert || (DataSet.Active() && !DataSet.IsEmpty());
    return courant ? DataSet.FieldByName(QString::fromLatin1(Champ)).AsString() : QString();
}

// The address fields of a print table from an address row, whose lieu-dit is CLI_LIEU_DIT.
void CopierAdresse(TDataSet& Table, const TDataSet& Adresse)
{
    // The fields are written even when the address is missing, as blanks, so the print table needs
    // no separate case for it.
    for (const char* champ : {"CLI_ADR1", "CLI_ADR2", "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS"})
        Table.FieldByName(QString::fromLatin1(champ)).SetAsString(Texte(Adresse, champ));
    Table.FieldByName(QStringLiteral("CLI_LIEUDIT")).SetAsString(Texte(Adresse, "CLI_LIEU_DIT"));
}

} // namespace

void PreparerImpressionSuivi(TMdClient& Module)
{
    TClientDataSet& table = Module.CdsImpSuivi;
    // Emptied first, so a second print does not add its record to the previous one.
    donnees::ViderOuCreer(table);
    const QString code = Module.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    // Read again for the code just taken, so the address belongs to the customer being printed and
    // not to an earlier one.
    donnees::Rouvrir(Module.TblCliAdrSiege, {{"CLI_CODE", code}});
    table.Append();
    table.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(code);
    table.FieldByName(QStringLiteral("CLI_RAISOC")).SetAsString(Texte(Module.TblClient, "CLI_RAISOC"));
    CopierAdresse(table, Module.TblCliAdrSiege);
    // Taken from the row on which the follow-ups dataset stands, so the caller must have placed it
    // on the one to print.
    table.FieldByName(QStringLiteral("CLI_COM")).SetAsString(Texte(Module.TblSuiviCli, "CLI_COMMENTAIRE"));
    table.FieldByName(QStringLiteral("CIVILITE")).SetAsInteger(Module.TblClient.FieldByName(QStringLiteral("CIVILITE")).AsInteger());
    table.Post();
}

void PreparerImpressionNote(TClientDataSet& Table, const TDataSet& Note, const QString& Raisoc, int Civilite, const TDataSet& Adresse)
{
    donnees::ViderOuCreer(Table);
    Table.Append();
    Table.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(Texte(Note, "CLI_CODE"));
    Table.FieldByName(QStringLiteral("CLI_RAISOC")).SetAsString(Raisoc);
    CopierAdresse(Table, Adresse);
    Table.FieldByName(QStringLiteral("CLI_COM")).SetAsString(Texte(Note, "CLI_COMMENTAIRE"));
    // The title field is CLI_CIVILITE in this table, whereas the follow-up print table calls it
    // CIVILITE.
    Table.FieldByName(QStringLiteral("CLI_CIVILITE")).SetAsInteger(Civilite);
    Table.FieldByName(QStringLiteral("CLI_RAPPEL")).SetAsString(Texte(Note, "CLI_NOTE_RAPPEL"));
    const std::pair<const char*, const char*> dates[]
        = {{"CLI_DATE_RAPPEL", "CLI_NOTE_DATE_ECHEANCE"}, {"CLI_DATE_CREAT", "CLI_NOTE_DATE_CREAT"}, {"CLI_DATE_DERN_MOD", "CLI_NOTE_DATE_MOD"}};
    // The dates are passed as field values, without going through text. Unlike the texts, they are
    // read straight from Note, which must therefore have a current record.
    for (const auto& [cible, source] : dates)
        Table.FieldByName(QString::fromLatin1(cible)).SetValue(Note.FieldByName(QString::fromLatin1(source)).Value());
    Table.Post();
}

QString DestinatairesDocuments(TMdClient& Module, const QString& CliCode)
{
    QStringList adresses;
    donnees::Rouvrir(Module.QrClientMail, {{"CLI_CODE", CliCode}});
    for (Module.QrClientMail.First(); !Module.QrClientMail.Eof(); Module.QrClientMail.Next())
        adresses << Module.QrClientMail.FieldByName(QStringLiteral("CLI_MAIL")).AsString().trimmed();
    Module.QrClientMail.Close();
    // Two rows give "first;second" without a trailing separator; no row gives an empty string,
    // which EnvoyerSuiviParMail takes as "no recipient".
    return adresses.join(QLatin1Char(';'));
}

void EnvoyerSuiviParMail(TMdClient& Module, TQuickRep& Rapport)
{
    const int numero = Module.TblSuiviCli.FieldByName(QStringLiteral("ID")).AsInteger();
    const QString code = Module.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    QString fichier;
    // The export comes first because fichier, passed empty here, is later attached to the mail.
    // The PDF is therefore produced even when no recipient is found afterwards.
    ExportPDFSuivi(numero, code, RapportAvecTotal(Rapport), fichier);
    TSQuery& entreprise = MdBaseFactDev->QrEntreprise;
    donnees::Rouvrir(entreprise);
    // For follow-up 12 of a company named ABC, the subject is "[ABC] - Assistance N°12".
    const QString sujet = QStringLiteral("[") + Texte(entreprise, "ENT_RAISOC") + QStringLiteral("] - Assistance N°") + QString::number(numero);
    const QString destinataires = DestinatairesDocuments(Module, code);
    if (destinataires.isEmpty()) {
        MessageDlgErreur(QStringLiteral("Aucun contact de ce client n'a d'adresse e-mail pour l'envoi des documents"));
        return;
    }
    const QString expediteur = Texte(entreprise, "ENT_MAIL");
    EnvoyerMailMAPI(sujet, QString(), expediteur, expediteur, destinataires, destinataires, {fichier}, 1);
}
