/*
 * The query on TYPE_DEPENSE is set up here with its default values, its checks and the lookups
 * that the list and the entry window rely on. A new row gets its defaults from OnNewRecord, its
 * account from ChoisirCompte, and is checked in BeforePost; a deletion first asks a stored
 * procedure. The object registers itself in MdTypeDepense, where the windows find it, so it has to
 * be created before them.
 */
#include "MTypeDepense.h"

#include "DeclarationModule.h"

namespace {

const QString Oui = QStringLiteral("T");

} // namespace

TMdTypeDepense::TMdTypeDepense(QObject* owner)
    : TDonneesReference(QStringLiteral("QrTypeDepense"), QStringLiteral("SELECT * FROM TYPE_DEPENSE ORDER BY CODE_TYP_DEP"),
        QStringLiteral("TYPE_DEPENSE"), {QStringLiteral("CODE_TYP_DEP")},
        {QStringLiteral("CODE_TYP_DEP"), QStringLiteral("LIB_TYP_DEP"), QStringLiteral("SUPP_POSS"), QStringLiteral("SAISIE_ACHAT"),
            QStringLiteral("COMPTE"), QStringLiteral("NOM_A_AFFICHER")},
        owner)
{
    setObjectName(QStringLiteral("MdTypeDepense"));
    DeclarerChamps(QrTypeDepense,
        {{"CODE_TYP_DEP", ftString, 10, "Code"}, {"LIB_TYP_DEP", ftString, 30, "Libellé"}, {"SUPP_POSS", ftString, 1},
            {"SAISIE_ACHAT", ftString, 1, "Type de saisie"}, {"COMPTE", ftString, 10}, {"NOM_A_AFFICHER", ftString, 100}});
    QrTypeDepense.OnNewRecord = [](TDataSet& DataSet) {
        // The four texts start as empty strings rather than null. SUPP_POSS at "T" is what makes a
        // type entered here modifiable and deletable from the list.
        for (const char* champ : {"CODE_TYP_DEP", "LIB_TYP_DEP", "COMPTE", "NOM_A_AFFICHER"})
            DataSet.FieldByName(QString::fromLatin1(champ)).SetAsString(QString());
        DataSet.FieldByName(QStringLiteral("SUPP_POSS")).SetAsString(Oui);
        DataSet.FieldByName(QStringLiteral("SAISIE_ACHAT")).SetAsString(Oui);
    };
    QrTypeDepense.BeforePost = [this](TDataSet& DataSet) { QrTypeDepenseBeforePost(DataSet); };
    QrTypeDepense.BeforeDelete = [this](TDataSet& DataSet) { QrTypeDepenseBeforeDelete(DataSet); };

    DeclarerLecture(QrTestTypeDepense, QStringLiteral("QrTestTypeDepense"),
        QStringLiteral("SELECT CODE_TYP_DEP FROM TYPE_DEPENSE WHERE CODE_TYP_DEP = :CODE_TYP_DEP"));
    DeclarerProcedure(SpSuppTypeDep, QStringLiteral("SpSuppTypeDep"), QStringLiteral("SUPP_TYPE_DEP"));
    // The number comes second in the sort so that accounts with the same name keep a fixed order.
    DeclarerLecture(QrPlanComptable, QStringLiteral("QrPlanComptable"),
        QStringLiteral("SELECT NUMERO, NOM_A_AFFICHER FROM PLAN_COMPTABLE WHERE TYPE_COMPTE = 'Dépenses' ORDER BY NOM_A_AFFICHER, NUMERO"));
    DeclarerChamps(QrPlanComptable, {{"NUMERO", ftString, 10}, {"NOM_A_AFFICHER", ftString, 100}});
    DsPlanComptable.SetDataSet(&QrPlanComptable);
    // Several accounts may share a name, and the lowest number is then taken: with 606100 and
    // 606300 under one name, the type gets 606100. The numbers are texts, so they compare
    // character by character.
    DeclarerLecture(QrRechCompte, QStringLiteral("QrRechCompte"),
        QStringLiteral("SELECT FIRST 1 NUMERO FROM PLAN_COMPTABLE WHERE TYPE_COMPTE = 'Dépenses' AND NOM_A_AFFICHER = :NOM_A_AFFICHER "
                       "ORDER BY NUMERO"));
    DeclarerChamps(QrRechCompte, {{"NUMERO", ftString, 10}});
    // The latest module built replaces the former in this pointer; code that still needs the
    // former must keep it aside first.
    MdTypeDepense = this;
}

TMdTypeDepense::~TMdTypeDepense()
{
    if (MdTypeDepense == this)
        MdTypeDepense = nullptr;
}

bool TMdTypeDepense::TypeModifiable() const
{
    // The order of the tests matters: the flag is read only once the query is known to be open and
    // to have a row.
    return QrTypeDepense.Active() && !QrTypeDepense.IsEmpty() && QrTypeDepense.FieldByName(QStringLiteral("SUPP_POSS")).AsString() == Oui;
}

void TMdTypeDepense::NouveauType()
{
    // The query must be open before a row can be appended; OnNewRecord then fills in the defaults.
    Ouvrir();
    QrTypeDepense.Append();
}

void TMdTypeDepense::OuvrirComptes()
{
    QrPlanComptable.Close();
    QrPlanComptable.Open();
}

void TMdTypeDepense::ChoisirCompte(const QString& NomAAfficher)
{
    // The number is looked up before the row is touched. A name that no expense account bears
    // gives an empty number, so COMPTE doesn't keep the number of the account chosen before.
    const QString numero
        = Trouve(QrRechCompte, {{"NOM_A_AFFICHER", NomAAfficher}}) ? QrRechCompte.FieldByName(QStringLiteral("NUMERO")).AsString() : QString();
    // A row already being inserted or edited keeps its state, so a new type remains an insertion
    // and still goes through the duplicate test on post.
    if (QrTypeDepense.State() != dsInsert && QrTypeDepense.State() != dsEdit)
        QrTypeDepense.Edit();
    QrTypeDepense.FieldByName(QStringLiteral("NOM_A_AFFICHER")).SetAsString(NomAAfficher);
    QrTypeDepense.FieldByName(QStringLiteral("COMPTE")).SetAsString(numero);
}

void TMdTypeDepense::QrTypeDepenseBeforePost(TDataSet& DataSet)
{
    // Only an insertion is tested: on a modification the query would find the row's own code and
    // take it for a duplicate.
    if (DataSet.State() == dsInsert && Trouve(QrTestTypeDepense, {{"CODE_TYP_DEP", DataSet.FieldByName(QStringLiteral("CODE_TYP_DEP")).AsString()}}))
        Refuser(QStringLiteral("Le type de dépense saisi existe déjà, veuillez vérifier votre saisie"), QStringLiteral("EdCodeTypDep"));
    Obligatoire("CODE_TYP_DEP", QStringLiteral("EdCodeTypDep"));
    Obligatoire("LIB_TYP_DEP", QStringLiteral("EdLibelleTypDep"));
}

void TMdTypeDepense::QrTypeDepenseBeforeDelete(TDataSet& DataSet)
{
    // The procedure answers in SUPP_POSSIBLE, and only "F" refuses; another value, even an empty
    // one, lets the deletion continue.
    ExecuterProcedure(SpSuppTypeDep, {{"CODE_TYP_DEP", DataSet.FieldByName(QStringLiteral("CODE_TYP_DEP")).AsString()}});
    if (SpSuppTypeDep.ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == QStringLiteral("F"))
        Refuser(QStringLiteral("Ce type de dépense est utilisé dans l'application, <B>suppression impossible</B>"));
}
