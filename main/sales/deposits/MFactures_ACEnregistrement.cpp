// The write of a deposit: the checks of the entry screen open, the one transaction that writes the
// deposit with the amount its invoice expects, the validation with its posting, and the posting of
// a deposit or of a credit note on one.

#include "MFactures_AC.h"

#include "EcritureNumerotee.h"
#include "EvenementsCoupes.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

#include <QScopeGuard>

#include <vector>

using namespace donnees;

void TMdFactures_AC::DefinirComptabilisation()
{
    DsErreurTransfert.SetDataSet(&Comptabilisation.QrErreurTransfert);
}

void TMdFactures_AC::Refuser(const QString& Controle)
{
    VueSaisie->AnnulerResultat();
    VueSaisie->Focaliser(Controle);
    Abort();
}

void TMdFactures_AC::QrFactureACBeforePost(TDataSet& DataSet)
{
    // The list's own changes, the picker's attachments and the screens that check for themselves
    // write without a check.
    if (!VueSaisie)
        return;
    const TEcranAcompte ecran = VueSaisie->Ecran();
    // The split is one of its choices or nothing: only an empty one is missing.
    if (ecran == TEcranAcompte::ACC && Champ(DataSet, "TYPE_ART").AsString().isEmpty() && ErreurChampAlphaNonRenseigne(Champ(DataSet, "TYPE_ART")))
        Refuser(QStringLiteral("EdTypeArt"));
    if (ErreurChampNumNonRenseigne(Champ(DataSet, "DF_MONTANT")))
        Refuser(QStringLiteral("EdAcompte"));
    // That screen takes no VAT: the whole amount of a deposit of an invoice made before the VAT
    // liability is not subject to it. Any other deposit reached from the invoice's picker keeps
    // its split, which the code rule would otherwise empty while the amount stays.
    const QDate date = Champ(DataSet, "DF_DATE_ACT").AsDateTime().date();
    const bool sansTVA = !Entreprise->WAssujettiTVA() || date < Entreprise->WDateAssujettiTVA().date();
    if (ecran == TEcranAcompte::AC && sansTVA && Champ(DataSet, "CREATION").AsString() == QLatin1String("A")) {
        Champ(DataSet, "DF_MONTANT_NON_SOUMIS_TVA").SetAsFloat(Champ(DataSet, "DF_MONTANT").AsFloat());
        Champ(DataSet, "DF_TYPE_TVA").SetAsString(QStringLiteral("00"));
    }
    if (ErreurChampAlphaNonRenseigne(Champ(DataSet, "DF_MODE_PAIEMENT")))
        Refuser(QStringLiteral("EdModePaiement"));
    if (ErreurChampAlphaNonRenseigne(Champ(DataSet, "BANQUE")))
        Refuser(QStringLiteral("EdBanque"));
}

bool TMdFactures_AC::PorterSurFacture()
{
    const QString numero = Champ(QrFactureAC, "DF_FACT_ASS").AsString();
    if (numero.trimmed().isEmpty() || numero == NumTempo)
        return false;
    TSQuery& facture = MdBaseFactDev->QrFacture;
    const bool tenue = facture.Active() && !facture.IsEmpty() && Champ(facture, "DF_NUM").AsString() == numero
        && Champ(facture, "DF_TYPE").AsString() == QLatin1String("FA");
    if (!tenue) {
        Rouvrir(facture, {{"DF_NUM", numero}, {"DF_TYPE", QStringLiteral("FA")}});
        if (facture.IsEmpty())
            return false;
    }
    // Kept in the cache, so that it lands with the deposit.
    const TEvenementCoupe apres(facture.AfterPost);
    MettreEnEdition(facture);
    Champ(facture, "DF_ACOMPTE").SetAsFloat(Champ(QrFactureAC, "DF_MONTANT").AsFloat());
    facture.Post();
    return true;
}

void TMdFactures_AC::QrFactureACAfterPost(TDataSet&)
{
    TSQuery& facture = MdBaseFactDev->QrFacture;
    const bool porte = reporterSurFacture_ && PorterSurFacture();
    std::vector<TDataSet*> ecrits = {&QrFactureAC};
    if (facture.Active())
        ecrits.push_back(&facture);
    // A deposit that did not land leaves its invoice as stored; the deposit stays pending. A new
    // one takes its number in the write.
    try {
        EcrireAvecAcomptes(QrFactureAC, ecrits);
    } catch (...) {
        if (porte)
            facture.RevertRecord();
        throw;
    }
}

void TMdFactures_AC::EnregistrerAcompte(bool ReporterSurFacture)
{
    const bool saisie = QrFactureAC.State() == dsEdit || QrFactureAC.State() == dsInsert;
    if (!saisie && !QrFactureAC.UpdatesPending())
        return;
    reporterSurFacture_ = ReporterSurFacture;
    const auto fin = qScopeGuard([this] { reporterSurFacture_ = false; });
    if (saisie)
        QrFactureAC.Post();
    else
        QrFactureACAfterPost(QrFactureAC);
}

bool TMdFactures_AC::ValiderAcompte(const QString& Num, const QDateTime& DateValidation)
{
    if (!PositionnerAcompte(Num))
        return false;
    try {
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        {
            const TEvenementCoupe apres(QrFactureAC.AfterPost);
            QrFactureAC.Edit();
            Champ(QrFactureAC, "DF_VALIDE").SetAsString(oui);
            Champ(QrFactureAC, "DF_DATE_VALID").SetAsDateTime(DateValidation);
            QrFactureAC.Post();
        }
        if (!transaction.ApplyUpdates({&QrFactureAC}))
            Abort();
        Transfert_Compta_Validation_AC(Champ(QrFactureAC, "CLI_CODE").AsString(), QStringLiteral("AC"), Num, 0, 0, false);
        transaction.Commit();
    } catch (...) {
        if (QrFactureAC.State() != dsBrowse)
            QrFactureAC.Cancel();
        QrFactureAC.CancelUpdates();
        throw;
    }
    return true;
}

void TMdFactures_AC::Transfert_Compta_Validation_AC(
    const QString& CliCode, const QString& TypeDF, const QString& NumDF, int RecetteId, int RecetteOrderId, bool Reglement)
{
    if (!Entreprise->WAssujettiTVA())
        return;
    Comptabilisation.ComptabiliserAcompte({CliCode, TypeDF, NumDF, RecetteId, RecetteOrderId, Reglement});
}
