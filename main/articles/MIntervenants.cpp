/*
 * Lets a worker be entered with a minimum of checks: a code, a name, and a code not yet used. The
 * checks hang on the query's BeforePost, so they run whichever window posts the row.
 */
#include "MIntervenants.h"

#include "DeclarationModule.h"

TMdIntervenants::TMdIntervenants(QObject* owner)
    : TDonneesReference(QStringLiteral("QrIntervenant"), QStringLiteral("SELECT * FROM INTERVENANT ORDER BY INT_CODE"), QStringLiteral("INTERVENANT"),
        {QStringLiteral("INT_CODE")},
        {QStringLiteral("INT_CODE"), QStringLiteral("INT_CIV"), QStringLiteral("INT_NOM"), QStringLiteral("INT_PRENOM"), QStringLiteral("INT_TEL"),
            QStringLiteral("INT_PORTABLE"), QStringLiteral("INT_MAIL"), QStringLiteral("INT_SIREN")},
        owner)
{
    DeclarerLecture(
        QrTestIntervenant, QStringLiteral("QrTestIntervenant"), QStringLiteral("SELECT INT_CODE FROM INTERVENANT WHERE INT_CODE = :INT_CODE"));
    // Only three of the eight columns written to the table are described here; the others, such as
    // INT_TEL, are still saved.
    DeclarerChamps(QrIntervenant, {{"INT_CODE", ftString, 7, "Code"}, {"INT_NOM", ftString, 40, "Nom"}, {"INT_PRENOM", ftString, 40, "Prénom"}});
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
    // The test is for new rows only, since an edited one would find its own code. The refusal
    // names EdCode so that the user lands on the code to change.
    if (ds.State() == dsInsert && Trouve(QrTestIntervenant, {{"INT_CODE", ds.FieldByName(QStringLiteral("INT_CODE")).AsString()}}))
        Refuser(QStringLiteral("Le code saisi existe déjà, veuillez vérifier votre saisie"), QStringLiteral("EdCode"));
}
