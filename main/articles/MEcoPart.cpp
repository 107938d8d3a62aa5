/*
 * Keeps the list of eco-participations, its search and the checks made on a row. The list's SQL is
 * a template with a place for a condition: the constructor empties that place, and Rechercher
 * fills it before reopening the query. Handlers set on the query check a row before it is posted
 * and ask a stored procedure before it is deleted.
 */
#include "MEcoPart.h"

#include "ConditionsRecherche.h"
#include "DeclarationModule.h"
#include "Messages.h"
#include "UPaiCom1.h"

TMdEcoPart::TMdEcoPart(QObject* owner)
    : TDonneesReference(QStringLiteral("TblEcoPart"), QStringLiteral("SELECT * FROM ECO_PART %s ORDER BY CODE"), QStringLiteral("ECO_PART"),
        {QStringLiteral("CODE")}, {QStringLiteral("CODE"), QStringLiteral("LIBELLE"), QStringLiteral("MONTANT"), QStringLiteral("FAMILLE")}, owner)
    , modele_(TblEcoPart.SQLText())
{
    // modele_ took its copy of the SQL in the initializer list, while %s was still there. The
    // query itself needs valid SQL before any search, hence the same text without the mark.
    TblEcoPart.SetSQL(QString(modele_).replace(QStringLiteral("%s"), QString()));
    DsEcoPart.AutoEdit = false;
    DeclarerLecture(QrTestEP, QStringLiteral("QrTestEP"), QStringLiteral("SELECT CODE FROM ECO_PART WHERE CODE = :CODE"));
    DeclarerProcedure(SpSuppEP, QStringLiteral("SpSuppEP"), QStringLiteral("SUPP_ECO_PART"));
    DeclarerChamps(TblEcoPart,
        {{"CODE", ftString, 15, "Code"}, {"LIBELLE", ftString, 50, "Libellé"}, {"MONTANT", ftFloat, 0, "Montant éco participation"},
            {"FAMILLE", ftString, 50, "Famille"}});
    // FAMILLE gets no starting value, and the checks before the post do not ask for it.
    TblEcoPart.OnNewRecord = [](TDataSet& ds) {
        ds.FieldByName(QStringLiteral("CODE")).SetAsString(QString(QStringLiteral("")));
        ds.FieldByName(QStringLiteral("LIBELLE")).SetAsString(QString(QStringLiteral("")));
        ds.FieldByName(QStringLiteral("MONTANT")).SetAsFloat(0);
    };
    TblEcoPart.BeforePost = [this](TDataSet& ds) { TblEcoPartBeforePost(ds); };
    TblEcoPart.BeforeDelete = [this](TDataSet& ds) { TblEcoPartBeforeDelete(ds); };
}

TMdEcoPart::~TMdEcoPart()
{
    // Another instance may have taken the global pointer since; only its current holder clears it.
    if (MdEcoPart == this)
        MdEcoPart = nullptr;
}

// "aucun" and "Aucun" are reserved, but "AUCUN " with a trailing space is not, since nothing is
// trimmed.
bool TMdEcoPart::CodeReserve(const QString& Code)
{
    return Code.toUpper() == QStringLiteral("AUCUN");
}

void TMdEcoPart::Rechercher(const QString& Code, const QString& Libelle)
{
    TConditionsRecherche recherche;
    recherche.Contient(QStringLiteral("CODE"), QStringLiteral("RECH_CODE"), Code, true);
    recherche.Contient(QStringLiteral("LIBELLE"), QStringLiteral("RECH_LIBELLE"), Libelle);
    // replace changes the string it is called on, so it works on a copy: modele_ must keep its %s
    // for the next search.
    recherche.Preparer(TblEcoPart, QString(modele_).replace(QStringLiteral("%s"), QStringLiteral("%1")));
    Ouvrir();
}

void TMdEcoPart::TblEcoPartBeforePost(TDataSet& ds)
{
    Obligatoire("CODE", QStringLiteral("EdCode"));
    Obligatoire("LIBELLE", QStringLiteral("EdLibelle"));
    if (ErreurChampNumNonRenseigne(ds.FieldByName(QStringLiteral("MONTANT")))) {
        Focus(QStringLiteral("EdMontant"));
        Abort();
    }
    // Only an insertion is tested, because a row being edited would find itself in the table.
    if (ds.State() == dsInsert && Trouve(QrTestEP, {{"CODE", ds.FieldByName(QStringLiteral("CODE")).AsString()}}))
        Refuser(QStringLiteral("Le code existe déjà, veuillez vérifier votre saisie"));
}

void TMdEcoPart::TblEcoPartBeforeDelete(TDataSet& ds)
{
    const QString code = ds.FieldByName(QStringLiteral("CODE")).AsString();
    // Tested before the procedure is called, so SUPP_ECO_PART is not meant to run for the reserved
    // code.
    if (CodeReserve(code))
        Refuser(QStringLiteral("Il vous est impossible de supprimer ce code"));
    ExecuterProcedure(SpSuppEP, {{"CODE", code}});
    // Only 'F' refuses; with any other answer the deletion goes on.
    if (SpSuppEP.ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == QStringLiteral("F"))
        Refuser(QStringLiteral("Cette éco-participation est utilisée dans "
                               "l'application, <B>suppression impossible</B>"));
}
