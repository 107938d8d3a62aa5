/*
 * Keeps the list of bank names free of blanks and duplicates. Before a post the name is trimmed
 * and put in upper case, searched among the existing ones and then stored in that form; before a
 * deletion the treasury accounts are searched for it. The writing itself is left to the base
 * class.
 */
#include "MListeBanque.h"

#include "DeclarationModule.h"

TMdListeBanque::TMdListeBanque(QObject* owner)
    : TDonneesReference(QStringLiteral("TblListeBanque"), QStringLiteral("Select BANQUE From LISTE_BANQUE Order By BANQUE"),
        QStringLiteral("LISTE_BANQUE"), {QStringLiteral("BANQUE")}, {QStringLiteral("BANQUE")}, owner)
{
    setObjectName(QStringLiteral("MdListeBanque"));
    DeclarerChamps(TblListeBanque, {{"BANQUE", ftString, 30}});
    TblListeBanque.OnNewRecord = [](TDataSet& DataSet) { DataSet.FieldByName(QStringLiteral("BANQUE")).SetAsString(QString()); };
    TblListeBanque.BeforePost = [this](TDataSet& DataSet) { TblListeBanqueBeforePost(DataSet); };
    TblListeBanque.BeforeDelete = [this](TDataSet& DataSet) { TblListeBanqueBeforeDelete(DataSet); };
    DeclarerLecture(QrTestListeBanque, QStringLiteral("QrTestListeBanque"), QStringLiteral("Select BANQUE From LISTE_BANQUE Where BANQUE = :BANQUE"));
    DeclarerLecture(QrRechBanque, QStringLiteral("QrRechBanque"), QStringLiteral("Select RBA_NOM From BANQUE Where BANQUE = :BANQUE"));
    MdListeBanque = this;
}

TMdListeBanque::~TMdListeBanque()
{
    if (MdListeBanque == this)
        MdListeBanque = nullptr;
}

void TMdListeBanque::TblListeBanqueBeforePost(TDataSet& DataSet)
{
    TField& banque = DataSet.FieldByName(QStringLiteral("BANQUE"));
    // The search uses the form that will be stored: " ma banque " is looked up as MA BANQUE. A
    // blank name skips the search, so that Obligatoire reports it instead.
    const QString nom = banque.AsString().trimmed().toUpper();
    if (DataSet.State() == dsInsert && !nom.isEmpty() && Trouve(QrTestListeBanque, {{"BANQUE", nom}}))
        Refuser(QStringLiteral("Cette banque saisie existe déjà, veuillez vérifier votre saisie"), QStringLiteral("EdCode"));
    Obligatoire("BANQUE", QStringLiteral("EdCode"));
    // Written back last, once the checks have passed.
    banque.SetAsString(nom);
}

void TMdListeBanque::TblListeBanqueBeforeDelete(TDataSet& DataSet)
{
    // The accounts hold the bank by its name, in their own BANQUE column, so one account with that
    // name is enough to refuse.
    if (Trouve(QrRechBanque, {{"BANQUE", DataSet.FieldByName(QStringLiteral("BANQUE")).AsString().trimmed()}}))
        Refuser(QStringLiteral("Cette banque est utilisé dans l'application, <B>suppression impossible</B>"));
}
