/*
 * Supplies the follow-up types and guards their changes. A new record starts with placeholder
 * values; before it is posted, Controler requires a label, refuses a duplicate and draws the
 * number. Before a deletion, a stored procedure is called to find out whether the type is in use.
 */
#include "MTypeSuivi.h"

#include "DeclarationModule.h"
#include "MBaseFactDev.h"

TMdTypeSuivi::TMdTypeSuivi(QObject* owner)
    : TDonneesReference(QStringLiteral("QrTypeSuivi"), QStringLiteral("SELECT ID, SUIVI FROM SUIVI ORDER BY SUIVI"), QStringLiteral("SUIVI"),
        {QStringLiteral("ID")}, {QStringLiteral("ID"), QStringLiteral("SUIVI")}, owner)
{
    setObjectName(QStringLiteral("MdTypeSuivi"));
    DeclarerChamps(QrTypeSuivi, {{"ID", ftSmallint, 0, "ID"}, {"SUIVI", ftString, 40, "SUIVI"}});
    // The 0 is a placeholder, replaced by a drawn number when the checks pass in Controler.
    QrTypeSuivi.OnNewRecord = [](TDataSet& DataSet) {
        DataSet.FieldByName(QStringLiteral("ID")).SetAsInteger(0);
        DataSet.FieldByName(QStringLiteral("SUIVI")).SetAsString(QString());
    };
    QrTypeSuivi.BeforePost = [this](TDataSet& DataSet) { Controler(DataSet); };
    // The procedure is given the label, which the checks keep unique.
    QrTypeSuivi.BeforeDelete = [this](TDataSet&) {
        // Done before the deletion, while a type in use can still be kept.
        ControlerSuppression(
            SpSuppSuivi, "SUIVI", QStringLiteral("Ce type d'assistance  est utilisé dans le fichier client, <B>suppression impossible</B>"));
    };

    DeclarerLecture(QrTestsuivi, QStringLiteral("QrTestsuivi"), QStringLiteral("SELECT ID FROM SUIVI WHERE SUIVI = :SUIVI"));
    DeclarerProcedure(SpSuppSuivi, QStringLiteral("SpSuppSuivi"), QStringLiteral("SUPP_SUIVI"));
    MdTypeSuivi = this;
}

TMdTypeSuivi::~TMdTypeSuivi()
{
    if (MdTypeSuivi == this)
        MdTypeSuivi = nullptr;
}

void TMdTypeSuivi::Controler(TDataSet& DataSet)
{
    // The label is required at any post; the duplicate test and the numbering that follow concern
    // new records only.
    Obligatoire("SUIVI", QStringLiteral("EdLibelle"));
    if (DataSet.State() != dsInsert)
        return;
    // With a type "Appel" already in the table, a second "Appel" is found by the query and
    // refused, with EdLibelle named as the control at fault.
    if (Trouve(QrTestsuivi, {{"SUIVI", DataSet.FieldByName(QStringLiteral("SUIVI")).AsString()}}))
        Refuser(QStringLiteral("Le code saisi existe déjà, veuillez vérifier votre saisie"), QStringLiteral("EdLibelle"));
    // The number is drawn once the checks passed: an entry given up draws none.
    Numeroter("ID", [] { return MdBaseFactDev->IdSuivi(); });
}
