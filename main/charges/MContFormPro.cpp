/*
 * Holds the yearly training contribution rate, prefilling a new row from the latest year on
 * request and checking each post. The constructor hooks both handlers onto the query, while the
 * base class supplies the year look-ups, the refusals and the confirmed deletion.
 */
#include "MContFormPro.h"

#include "Abort.h"
#include "Messages.h"

TMdContFormPro::TMdContFormPro(QObject* owner)
    : TMdTableAnnuelle(QStringLiteral("TblContFormPro"), QStringLiteral("Select  * from CONT_FORM_PRO Order by Annee desc"),
        QStringLiteral("CONT_FORM_PRO"), {QStringLiteral("TX_CONT_FORM"), QStringLiteral("ANNEE"), QStringLiteral("FORCER_TAUX")}, owner)
{
    UpdContFormPro.setObjectName(QStringLiteral("UpdContFormPro"));
    DsContFormPro.setObjectName(QStringLiteral("DsContFormPro"));
    TblContFormPro.AddField(QStringLiteral("ANNEE"), ftSmallint).SetDisplayLabel(QStringLiteral("Année"));
    TField& taux = TblContFormPro.AddField(QStringLiteral("TX_CONT_FORM"), ftFloat);
    taux.SetDisplayLabel(QStringLiteral("Taux contribution à la formation professionnelle"));
    FormaterChamp(taux, QStringLiteral("##0.000;##0.000;0.000"), QStringLiteral("0.000"));
    TblContFormPro.OnNewRecord = [this](TDataSet& ds) { TblContFormProNewRecord(ds); };
    TblContFormPro.BeforePost = [this](TDataSet& ds) { TblContFormProBeforePost(ds); };
}

TMdContFormPro::~TMdContFormPro()
{
    if (MdContFormPro == this)
        MdContFormPro = nullptr;
}

void TMdContFormPro::TblContFormProNewRecord(TDataSet&)
{
    // These defaults stand when the table is empty or the user declines the copy. FORCER_TAUX is
    // not copied, so a year following a forced one still starts as "F"; latest year 2024 gives
    // 2025.
    Champ(QStringLiteral("ANNEE")).SetAsInteger(0);
    Champ(QStringLiteral("TX_CONT_FORM")).SetAsFloat(0);
    Champ(QStringLiteral("FORCER_TAUX")).SetAsString(QStringLiteral("F"));
    if (!CopierAnneePrecedente())
        return;
    Champ(QStringLiteral("TX_CONT_FORM")).SetValue(QrRechPeriode.FieldByName(QStringLiteral("TX_CONT_FORM")).Value());
    Champ(QStringLiteral("ANNEE")).SetAsInteger(QrRechPeriode.FieldByName(QStringLiteral("ANNEE")).AsInteger() + 1);
}

void TMdContFormPro::TblContFormProBeforePost(TDataSet&)
{
    Exiger(QStringLiteral("ANNEE"));
    // Refused here rather than by the table's key.
    RefuserAnneeExistante(TexteAnneeExistante);
    // A zero rate is accepted once confirmed, unlike a zero year. Declining puts the focus back on
    // the rate before Abort, which ends the handler and stops the post.
    if (Champ(QStringLiteral("TX_CONT_FORM")).AsFloat() == 0
        && !MessageDlgInfoAsk(QStringLiteral("Le taux saisi est égal à 0.0"), QStringLiteral("Confirmez-vous votre saisie ?"))) {
        Focus(QStringLiteral("TX_CONT_FORM"));
        Abort();
    }
}

bool TMdContFormPro::Supprimer()
{
    return SupprimerApresConfirmation(QStringLiteral("Confirmez-vous la suppression de ce taux de contribution à la formation professionnelle ?"));
}
