#include "MIntervenants.h"

TMdIntervenants::TMdIntervenants(QObject* owner)
    : TMdReference(QStringLiteral("SELECT * FROM INTERVENANT ORDER BY INT_CODE"), QStringLiteral("INTERVENANT"), {QStringLiteral("INT_CODE")},
        {QStringLiteral("INT_CODE"), QStringLiteral("INT_CIV"), QStringLiteral("INT_NOM"), QStringLiteral("INT_PRENOM"), QStringLiteral("INT_TEL"),
            QStringLiteral("INT_PORTABLE"), QStringLiteral("INT_MAIL"), QStringLiteral("INT_SIREN")},
        owner)
{
    QrTestIntervenant.SetSQL(QStringLiteral("SELECT INT_CODE FROM INTERVENANT WHERE INT_CODE = :INT_CODE"));
    QrIntervenant.AddField(QStringLiteral("INT_CODE"), ftString, 7).SetDisplayLabel(QStringLiteral("Code"));
    QrIntervenant.AddField(QStringLiteral("INT_NOM"), ftString, 40).SetDisplayLabel(QStringLiteral("Nom"));
    QrIntervenant.AddField(QStringLiteral("INT_PRENOM"), ftString, 40).SetDisplayLabel(QStringLiteral("Prénom"));
    QrIntervenant.BeforePost = [this](TDataSet& ds) { QrIntervenantBeforePost(ds); };
}

TMdIntervenants::~TMdIntervenants()
{
    if (MdIntervenants == this)
        MdIntervenants = nullptr;
}

void TMdIntervenants::QrIntervenantBeforePost(TDataSet& ds)
{
    Obligatoire("INT_CODE", QStringLiteral("EdCode"));
    Obligatoire("INT_NOM", QStringLiteral("EdNom"));
    if (ds.State() == dsInsert && Trouve(QrTestIntervenant, {{"INT_CODE", ds.FieldByName(QStringLiteral("INT_CODE")).AsString()}}))
        Refuser(QStringLiteral("Le code saisi existe déjà, veuillez vérifier votre saisie"), QStringLiteral("EdCode"));
}
