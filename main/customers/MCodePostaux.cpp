/*
 * Keeps the list of postcodes and towns, from its search to the checks that guard a change. The
 * constructor wires the base class's query: its events lead to Controler before a post and to
 * ControlerSuppression before a deletion. Selectionner rebuilds the same query from the shared SQL
 * template to narrow the rows. The latest instance is also reachable through the global pointer
 * MdCodePostaux.
 */
#include "MCodePostaux.h"

#include "ConditionsRecherche.h"
#include "DeclarationModule.h"

namespace {

// Only the rows of a known country are listed.
const QString ModeleSQL = QStringLiteral(
    "Select CP.CODE_POSTAL, CP.VILLE, CP.PAYS, CP.CODE_INSEE, CP.DEPARTEMENT, CP.REGION, CP.STATUT, CP.CODE_COMMUNE, CP.CODE_CANTON, "
    "CP.CODE_ARRONDISSEMENT, CP.CODE_DEPARTEMENT, CP.CODE_REGION, CP.LATITUDE, CP.LONGITUDE, CP.COMMUNE_INSEE, P.LIB_PAYS "
    "From CODE_POSTAUX CP Join PAYS P On P.CODE_ISO = CP.PAYS%1 Order by CP.CODE_POSTAL, CP.VILLE");

// The columns of CODE_POSTAUX itself; LIB_PAYS is read through the join and belongs to PAYS, so it
// stays out of this list.
const QStringList Colonnes = {QStringLiteral("CODE_POSTAL"), QStringLiteral("VILLE"), QStringLiteral("PAYS"), QStringLiteral("CODE_INSEE"),
    QStringLiteral("DEPARTEMENT"), QStringLiteral("REGION"), QStringLiteral("STATUT"), QStringLiteral("CODE_COMMUNE"), QStringLiteral("CODE_CANTON"),
    QStringLiteral("CODE_ARRONDISSEMENT"), QStringLiteral("CODE_DEPARTEMENT"), QStringLiteral("CODE_REGION"), QStringLiteral("LATITUDE"),
    QStringLiteral("LONGITUDE"), QStringLiteral("COMMUNE_INSEE")};

} // namespace

// Filling %1 with an empty text gives the statement without conditions, so the list starts
// unfiltered. A row is identified by postcode and town together, since one postcode can serve
// several towns.
TMdCodePostaux::TMdCodePostaux(QObject* owner)
    : TDonneesReference(QStringLiteral("TblCodePostaux"), ModeleSQL.arg(QString()), QStringLiteral("CODE_POSTAUX"),
        {QStringLiteral("CODE_POSTAL"), QStringLiteral("VILLE")}, Colonnes, owner)
{
    setObjectName(QStringLiteral("MdCodePostaux"));
    DeclarerChamps(TblCodePostaux, {{"CODE_POSTAL", ftString, 10}, {"VILLE", ftString, 50, "Commune"}, {"PAYS", ftString, 3, "Pays"}});
    // Towns are entered in upper case, as they are stored and looked up.
    TblCodePostaux.FieldByName(QStringLiteral("VILLE")).OnSetText = [](TField& Champ, const QString& Texte) { Champ.SetAsString(Texte.toUpper()); };
    TblCodePostaux.OnNewRecord = [](TDataSet& DataSet) { DataSet.FieldByName(QStringLiteral("PAYS")).SetAsString(QStringLiteral("FR")); };
    TblCodePostaux.BeforePost = [this](TDataSet& DataSet) { Controler(DataSet); };
    TblCodePostaux.BeforeDelete = [this](TDataSet& DataSet) { ControlerSuppression(DataSet); };

    DeclarerLecture(QrPays, QStringLiteral("QrPays"), QStringLiteral("Select CODE_ISO, LIB_PAYS From PAYS Order by LIB_PAYS"));
    // Both sides are put in upper case, so "Paris" is found as a duplicate of "PARIS".
    DeclarerLecture(QrRechCPVille, QStringLiteral("QrRechCPVille"),
        QStringLiteral("Select CODE_POSTAL From CODE_POSTAUX Where upper(CODE_POSTAL) = upper(:CODE_POSTAL) And upper(VILLE) = upper(:VILLE)"));
    DeclarerProcedure(SpSuppCP, QStringLiteral("SpSuppCP"), QStringLiteral("SUPP_CODE_POSTAL"));
    MdCodePostaux = this;
}

TMdCodePostaux::~TMdCodePostaux()
{
    // Cleared only if it still points here, so destroying an older instance does not drop a newer
    // one.
    if (MdCodePostaux == this)
        MdCodePostaux = nullptr;
}

void TMdCodePostaux::Selectionner(const QString& CodePostal, const QString& Ville)
{
    TConditionsRecherche recherche;
    recherche.CommencePar(QStringLiteral("CP.CODE_POSTAL"), QStringLiteral("CODE_POSTAL"), CodePostal);
    recherche.Contient(QStringLiteral("CP.VILLE"), QStringLiteral("VILLE"), Ville);
    // The template is passed with its %1 still open, as the place for the conditions gathered
    // above.
    recherche.Preparer(TblCodePostaux, ModeleSQL);
    TblCodePostaux.Open();
    TblCodePostaux.First();
}

// The required fields come first, so the duplicate search has both halves of the key.
void TMdCodePostaux::Controler(TDataSet& DataSet)
{
    Obligatoire("CODE_POSTAL", QStringLiteral("EdCodePostal"));
    Obligatoire("VILLE", QStringLiteral("EdVille"));
    Obligatoire("PAYS", QStringLiteral("CbxPays"));
    // Only a new row is searched for: one being changed is already in the table and would find
    // itself.
    if (DataSet.State() == dsInsert
        && Trouve(QrRechCPVille,
            {{"CODE_POSTAL", DataSet.FieldByName(QStringLiteral("CODE_POSTAL")).AsString()},
                {"VILLE", DataSet.FieldByName(QStringLiteral("VILLE")).AsString()}}))
        Refuser(QStringLiteral("Le code postal et la ville saisis existent déjà, veuillez vérifier votre saisie"), QStringLiteral("EdCodePostal"));
}

void TMdCodePostaux::ControlerSuppression(TDataSet& DataSet)
{
    ExecuterProcedure(SpSuppCP,
        {{"CODE_POSTAL", DataSet.FieldByName(QStringLiteral("CODE_POSTAL")).AsString()},
            {"VILLE", DataSet.FieldByName(QStringLiteral("VILLE")).AsString()}});
    // The procedure gives its verdict in an output parameter; only "F" stops the deletion. No
    // control is named, as no entry is at fault.
    if (SpSuppCP.ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == QStringLiteral("F"))
        Refuser(QStringLiteral("Ce code postal est utilisé dans l'application, <B>suppression impossible</B>"));
}
