/*
 * Makes a member row of COOP_ENTREPRISE out of a typed SIRET. The checks that cost nothing come
 * first, then the search for an existing member, then the INSEE token, so the table is not touched
 * until all of them have passed. The new number is read from PROCHAIN_NUM_ADHERENT, and the state
 * of TblCoopEntreprise after the INSEE lookup tells whether the row was filled and posted.
 */
#include "MCooperative_Ent.h"

#include "IdentifiantsEntreprise.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "ServiceInsee.h"
#include "UComponents.h"

TMdCooperative_Ent::TMdCooperative_Ent(QObject* owner)
    : QObject(owner)
    , TblCoopEntreprise(this)
    , UpdCoopEntreprise(this)
    , DsCoopEntreprise(this)
    , QrRechSiret(this)
    , QrNumAdherent(this)
{
    TblCoopEntreprise.setObjectName(QStringLiteral("TblCoopEntreprise"));
    TblCoopEntreprise.SetSQL(QStringLiteral("SELECT * FROM COOP_ENTREPRISE ORDER BY NUM_ADHERENT"));
    TblCoopEntreprise.WriteThrough(UpdCoopEntreprise, QStringLiteral("COOP_ENTREPRISE"), {QStringLiteral("NUM_ADHERENT")});
    TblCoopEntreprise.AfterPost = [](TDataSet& DataSet) { Complement::MdBaseFactDev->AppliquerCache(DataSet); };
    DsCoopEntreprise.SetDataSet(&TblCoopEntreprise);
    QrRechSiret.setObjectName(QStringLiteral("QrRechSiret"));
    QrRechSiret.SetSQL(QStringLiteral("SELECT NUM_ADHERENT FROM COOP_ENTREPRISE WHERE SIRET = :SIRET"));
    QrNumAdherent.setObjectName(QStringLiteral("QrNumAdherent"));
    QrNumAdherent.SetSQL(QStringLiteral("SELECT NUM_ADHERENT FROM PROCHAIN_NUM_ADHERENT"));
    InitDataModule(*this, Complement::MdBaseFactDev->VaDovuzADO);
}

bool TMdCooperative_Ent::AjouterAdherent(const QString& Siret)
{
    const QString siret = Siret.trimmed();
    if (siret.isEmpty()) {
        MessageDlgInfo(QStringLiteral("Veuillez saisir le numéro de SIRET de l'entreprise adhérente"));
        return false;
    }
    if (const QString erreur = ErreurSIRET(siret); !erreur.isEmpty()) {
        MessageDlgInfo(erreur);
        return false;
    }
    // Closed first because the same query object serves each call with another SIRET.
    QrRechSiret.Close();
    QrRechSiret.ParamByName(QStringLiteral("SIRET")).SetValue(siret);
    QrRechSiret.Open();
    if (!QrRechSiret.IsEmpty()) {
        MessageDlgInfo(QStringLiteral("L'entreprise de ce SIRET est déjà adhérente de la coopérative (adhérent N° %1)")
                           .arg(QrRechSiret.FieldByName(QStringLiteral("NUM_ADHERENT")).AsString()));
        return false;
    }
    const QString jeton = accestokeninsee();
    // The token and the refusal come back through the same string, so only its first six
    // characters tell them apart.
    if (jeton.left(6) == QLatin1String("Erreur")) {
        MessageDlgErreur(jeton + QStringLiteral(" / Erreur lors de la génération du token"));
        return false;
    }
    QrNumAdherent.Close();
    QrNumAdherent.Open();
    if (!TblCoopEntreprise.Active())
        TblCoopEntreprise.Open();
    // The screen's creation has appended the member already.
    if (TblCoopEntreprise.State() != dsInsert)
        TblCoopEntreprise.Append();
    // Set before the lookup, since a successful lookup has already posted the row when it returns.
    TblCoopEntreprise.FieldByName(QStringLiteral("NUM_ADHERENT")).SetValue(QrNumAdherent.FieldByName(QStringLiteral("NUM_ADHERENT")).Value());
    try {
        RechercheDataSIRETInsee(jeton, siret, TblCoopEntreprise);
    } catch (...) {
        // The lookup may fail before or after leaving the insertion, so the row is cancelled only
        // if it is still being edited. The exception then goes on to the caller unchanged.
        if (TblCoopEntreprise.State() != dsBrowse)
            TblCoopEntreprise.Cancel();
        throw;
    }
    if (TblCoopEntreprise.State() != dsBrowse) {
        // A status the service does not document: nothing to fill the member with.
        TblCoopEntreprise.Cancel();
        MessageDlgInfo(QStringLiteral("Le service de l'INSEE n'a donné aucune donnée pour ce SIRET, l'entreprise n'a pas été ajoutée"));
        return false;
    }
    return true;
}
