/*
 * Keeps the mail template row in a cached dataset, tied to a data source for the window's
 * controls. A post in that window runs AfterPost, which hands the dataset to the base module's
 * AppliquerCache so that the change reaches the database. The base module must exist before this
 * one is built, as the constructor reads its connection.
 */
#include "MModeleMail.h"

#include "MBaseFactDevComplement.h"
#include "UComponents.h"

TMdModeleMail::TMdModeleMail(QObject* owner)
    : QObject(owner)
    , TblModelesMail(this)
    , UpdModelesMail(this)
    , DsModelesMail(this)
{
    TblModelesMail.setObjectName(QStringLiteral("TblModelesMail"));
    TblModelesMail.SetSQL(QStringLiteral("SELECT * FROM MODELES_MAIL"));
    // The first list names the columns that find the row, the second the four that are written;
    // the two flags AJOUTER_COPIE_URSSAF and AJOUTER_COPIE_ATTESTATION stand in both.
    TblModelesMail.WriteThrough(UpdModelesMail, QStringLiteral("MODELES_MAIL"),
        {QStringLiteral("AJOUTER_COPIE_DV"), QStringLiteral("AJOUTER_COPIE_AV"), QStringLiteral("AJOUTER_COPIE_RELANCE"),
            QStringLiteral("AJOUTER_COPIE_URSSAF"), QStringLiteral("AJOUTER_COPIE_ATTESTATION")},
        {QStringLiteral("MAIL_URSSAF_ERR_MAIL"), QStringLiteral("MAIL_ATTESTATION_FISCALE"), QStringLiteral("AJOUTER_COPIE_URSSAF"),
            QStringLiteral("AJOUTER_COPIE_ATTESTATION")});
    TblModelesMail.AfterPost = [this](TDataSet& DataSet) { TblModelesMailAfterPost(DataSet); };
    DsModelesMail.SetDataSet(&TblModelesMail);
    // Comes last, once the query has its name, its SQL and its write-back columns.
    InitDataModule(*this, Complement::MdBaseFactDev->VaDovuzADO);
}

void TMdModeleMail::TblModelesMailAfterPost(TDataSet& DataSet)
{
    Complement::MdBaseFactDev->AppliquerCache(DataSet);
}
