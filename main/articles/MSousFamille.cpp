/*
 * Keeps the list of sub-families, whose key is the pair of family code and sub-family code. A new
 * row starts with the family in FamilleImposee, and the checks before the post refuse a pair
 * already in the table or a blank field. A second query supplies the families to choose from.
 */
#include "MSousFamille.h"

#include "DeclarationModule.h"

TMdSousFamille::TMdSousFamille(QObject* owner)
    : TDonneesReference(QStringLiteral("QrSousFamille"),
        QStringLiteral("SELECT * FROM SOUS_FAMILLE ORDER BY CODE_FAMILLE, "
                       "CODE_SOUS_FAMILLE DESC"),
        QStringLiteral("SOUS_FAMILLE"), {QStringLiteral("CODE_FAMILLE"), QStringLiteral("CODE_SOUS_FAMILLE")},
        {QStringLiteral("CODE_FAMILLE"), QStringLiteral("CODE_SOUS_FAMILLE"), QStringLiteral("LIB_SOUS_FAM")}, owner)
{
    // Despite its name, QrTestFam looks in SOUS_FAMILLE, and for both codes: 01 under family A
    // does not prevent 01 under family B.
    DeclarerLecture(QrTestFam, QStringLiteral("QrTestFam"),
        QStringLiteral("SELECT CODE_FAMILLE FROM SOUS_FAMILLE WHERE CODE_FAMILLE = :CODE_FAMILLE AND CODE_SOUS_FAMILLE = :CODE_SOUS_FAMILLE"));
    DeclarerLecture(QrFamille, QStringLiteral("QrFamille"), QStringLiteral("SELECT * FROM FAMILLE ORDER BY CODE_FAMILLE"));
    DsFamille.SetDataSet(&QrFamille);
    DeclarerChamps(QrSousFamille,
        {{"CODE_FAMILLE", ftString, 7, "Code famille"}, {"CODE_SOUS_FAMILLE", ftString, 7, "Code sous-famille"},
            {"LIB_SOUS_FAM", ftString, 40, "Libellé sous-famille"}});
    QrSousFamille.OnNewRecord = [this](TDataSet& ds) {
        // Read each time a row is created, so FamilleImposee has to be set before the insertion;
        // left empty, the user has to give the family.
        ds.FieldByName(QStringLiteral("CODE_FAMILLE")).SetAsString(FamilleImposee);
        ds.FieldByName(QStringLiteral("CODE_SOUS_FAMILLE")).SetAsString(QString(QStringLiteral("")));
        ds.FieldByName(QStringLiteral("LIB_SOUS_FAM")).SetAsString(QString(QStringLiteral("")));
    };
    QrSousFamille.BeforePost = [this](TDataSet& ds) { QrSousFamilleBeforePost(ds); };
}

TMdSousFamille::~TMdSousFamille()
{
    if (MdSousFamille == this)
        MdSousFamille = nullptr;
}

void TMdSousFamille::QrSousFamilleBeforePost(TDataSet& ds)
{
    // Both halves of the key are passed, and only for a new row, as an edited one would find
    // itself. This test precedes the mandatory fields.
    if (ds.State() == dsInsert
        && Trouve(QrTestFam,
            {{"CODE_FAMILLE", ds.FieldByName(QStringLiteral("CODE_FAMILLE")).AsString()},
                {"CODE_SOUS_FAMILLE", ds.FieldByName(QStringLiteral("CODE_SOUS_FAMILLE")).AsString()}}))
        Refuser(QStringLiteral("Le code saisi existe déjà, veuillez vérifier votre saisie"));
    Obligatoire("CODE_FAMILLE", QStringLiteral("EdCodeFamille"));
    Obligatoire("CODE_SOUS_FAMILLE", QStringLiteral("EdCodeSousFamille"));
    Obligatoire("LIB_SOUS_FAM", QStringLiteral("EdLibSousFamille"));
}
