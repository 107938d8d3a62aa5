/*
 * Keeps the list of units and guards its two risky moments. Before a post, both fields are
 * required and a new code must not exist yet; before a delete, a stored procedure says whether the
 * unit may go.
 */
#include "MUnite.h"

#include "DeclarationModule.h"
#include "Messages.h"

TMdUnite::TMdUnite(QObject* owner)
    : TDonneesReference(QStringLiteral("QrUnite"), QStringLiteral("SELECT * FROM UNITE ORDER BY CODE"), QStringLiteral("UNITE"),
        {QStringLiteral("CODE")}, {QStringLiteral("CODE"), QStringLiteral("LIBELLE")}, owner)
{
    DeclarerLecture(QrRechUnite, QStringLiteral("QrRechUnite"), QStringLiteral("SELECT CODE FROM UNITE WHERE CODE = :CODE"));
    DeclarerProcedure(SpSuppUnite, QStringLiteral("SpSuppUnite"), QStringLiteral("SUPP_UNITE"));
    DeclarerChamps(QrUnite, {{"CODE", ftString, 7}, {"LIBELLE", ftString, 30}});
    QrUnite.OnNewRecord = [](TDataSet& ds) {
        ds.FieldByName(QStringLiteral("CODE")).SetAsString(QString(QStringLiteral("")));
        ds.FieldByName(QStringLiteral("LIBELLE")).SetAsString(QString(QStringLiteral("")));
    };
    QrUnite.BeforePost = [this](TDataSet& ds) { QrUniteBeforePost(ds); };
    QrUnite.BeforeDelete = [this](TDataSet& ds) { QrUniteBeforeDelete(ds); };
}

TMdUnite::~TMdUnite()
{
    // Left alone when the global pointer already designates another instance.
    if (MdUnite == this)
        MdUnite = nullptr;
}

void TMdUnite::QrUniteBeforePost(TDataSet& ds)
{
    Obligatoire("CODE", QStringLiteral("EdCode"));
    Obligatoire("LIBELLE", QStringLiteral("EdLibelle"));
    // The code is searched in capitals, so typing "kg" finds an existing "KG". The row keeps the
    // code as typed, as only the searched value is converted.
    if (ds.State() == dsInsert && Trouve(QrRechUnite, {{"CODE", ds.FieldByName(QStringLiteral("CODE")).AsString().toUpper()}}))
        Refuser(QStringLiteral("Une unité avec un code identique a déjà été paramétrée,<B> "
                               "création impossible, veuillez vérifier votre saisie</B>"),
            QStringLiteral("EdCode"));
}

void TMdUnite::QrUniteBeforeDelete(TDataSet& ds)
{
    // Runs while the row is still there, since its code is the parameter; an answer of 'F' in
    // SUPP_POSSIBLE stops the deletion.
    ExecuterProcedure(SpSuppUnite, {{"CODE", ds.FieldByName(QStringLiteral("CODE")).AsString()}});
    if (SpSuppUnite.ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == QStringLiteral("F"))
        Refuser(QStringLiteral("Cette unité est utilisé dans l'application, "
                               "<B>suppression impossible</B>"));
}
