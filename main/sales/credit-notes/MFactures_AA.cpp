/*
 * Reads the credit notes on deposits for the list, and validates and posts them. The SQL template
 * is kept in modele_, and each search fills its "%1" with a filter before the query is opened
 * again on the current fiscal year. Moving to another row notifies the attached view through
 * AfterScroll. Validation numbers, marks and posts a draft inside one numbered write, and it goes
 * through the same posting method that outside callers use, so the conditions for posting stay in
 * one place.
 */
#include "MFactures_AA.h"

#include "ConditionsRecherche.h"
#include "EcritureNumerotee.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

using namespace donnees;

namespace {

// The deposit a credit note credits is read beside it, so that a credit note stays listed, and
// listed once, whatever points to it; the posting procedure takes the same deposit. The filter in
// "%1" applies to the columns of the list.
const QString SqlAvoirsAcompte
    = QStringLiteral("SELECT L.* FROM (SELECT F.*, (SELECT FIRST 1 A.DF_NUM FROM FACTACT A WHERE A.DF_AC_AV_ASS = F.DF_NUM ORDER BY A.DF_NUM) AC "
                     "FROM FACTDEV F WHERE F.DF_TYPE = 'AA' AND F.ID_EXERCICE = :ID_EXERCICE) L %1 ORDER BY L.AC DESC, L.DF_NUM DESC");

} // namespace

TMdFactures_AA::TMdFactures_AA(QObject* owner)
    : QObject(owner)
    , modele_(SqlAvoirsAcompte)
{
    DeclarerChamps(TblFactureAA,
        {{"DF_MONTANT", ftFloat}, {"DF_MONTANT_TVA", ftFloat}, {"DF_DATE_REGLEE", ftDateTime}, {"DF_VALIDE", ftString, 1, "", true},
            {"DF_REGLEE", ftString, 1, "", true}, {"DF_ANNULEE", ftString, 1, "", true}});
    // Declared with an empty filter, the statement is already complete; OuvrirAvoirs later builds
    // the filtered ones from the same template.
    DeclarerLecture(TblFactureAA, QStringLiteral("TblFactureAA"), modele_.arg(QString()));
    for (const char* nom : {"DF_MONTANT", "DF_MONTANT_TVA"})
        FormaterChamp(TblFactureAA.FieldByName(QString::fromLatin1(nom)), FormatMontant, QStringLiteral("0.00"));
    FormaterDate(TblFactureAA.FieldByName(QStringLiteral("DF_DATE_REGLEE")));
    // The view is tested at each scroll because the module can be used without a list attached.
    TblFactureAA.AfterScroll = [this](TDataSet&) {
        if (Vue)
            Vue->MajBoutons();
    };

    DeclarerLecture(QrClient, QStringLiteral("QrClient"), QStringLiteral("Select * From CLIENT Where CLI_CODE =:CLI_CODE"));
    DeclarerLecture(QrClientMail, QStringLiteral("QrClientMail"),
        QStringLiteral("Select CLI_MAIL From CONTACT_CLIENT Where CLI_CODE =:CLI_CODE And ENVOI_FACT = 'T'"));
    DeclarerLecture(QrAvoirRbt_Edt, QStringLiteral("QrAvoirRbt_Edt"), QStringLiteral("Select * From CLI_AVOIR Where DF_AVOIR =:DF_AVOIR"));
}

void TMdFactures_AA::OuvrirAvoirs(const TConditionsRecherche& Conditions)
{
    Journal(QStringLiteral("Recherche avoirs d'acompte : ") + Conditions.Clause());
    Conditions.Preparer(TblFactureAA, modele_);
    // ID_EXERCICE belongs to the template and not to the search conditions, so it is set here
    // whatever the filter, between the preparation and the opening.
    TblFactureAA.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
    TblFactureAA.Open();
    TblFactureAA.First();
}

void TMdFactures_AA::Transfert_Compta_Validation_AA(const QString& CliCode, const QString& TypeDF, const QString& NumDF, int RecetteId,
    int RecetteOrderId, bool Reglement, const QString& Valide, const QString& Annulee)
{
    if (!Entreprise->WAssujettiTVA())
        return;
    // Validated "T" with cancelled "F" posts; "F" with "T" gives the message. The other two pairs,
    // a plain draft and a credit note validated then cancelled, do nothing and say nothing.
    if (Valide == oui && Annulee == non) {
        Comptabilisation.ComptabiliserAcompte({CliCode, TypeDF, NumDF, RecetteId, RecetteOrderId, Reglement});
    } else if (Valide == non && Annulee == oui)
        MessageDlgInfo(QStringLiteral("La facture a été annulée avant validation, transfert en comptabilité impossible"));
}

QString TMdFactures_AA::ValiderAvoir(const QString& Numero, const QDateTime& DateValidation)
{
    QString nouveau;
    const bool ecrit = EcrireNumerote([&](TNumerosEcriture& Numeros, TTransactionGuard&) {
        nouveau = Numero == NumTemporaire ? Numeros.Tirer(QStringLiteral("AA"), DateValidation.date()) : Numero;
        // The rename comes before the update, which looks the row up by its new number. A draft
        // that already has a number of its own skips the procedure, since nouveau then equals
        // Numero.
        if (nouveau != Numero)
            ExecuterProcedure(MdBaseFactDev->SpModNumFact, {{"ANC_NUM_FACT", Numero}, {"NEW_NUM_FACT", nouveau}, {"DF_TYPE", QStringLiteral("AA")}});
        MdBaseFactDev->VaDovuzADO.ExecSQL(
            QStringLiteral("Update FACTDEV Set DF_VALIDE = 'T', DF_DATE_VALID = :DATE_VALID Where DF_NUM = :DF_NUM And DF_TYPE = 'AA'"),
            {{QStringLiteral("DATE_VALID"), DateValidation}, {QStringLiteral("DF_NUM"), nouveau}});
        // The customer code comes from the current row of TblFactureAA, so the list must stand on
        // credit note Numero when this is called. The flags are passed as constants because that
        // row was read before the update.
        Transfert_Compta_Validation_AA(Champ(TblFactureAA, "CLI_CODE").AsString(), QStringLiteral("AA"), nouveau, 0, 0, false, oui, non);
    });
    return ecrit ? nouveau : QString();
}
