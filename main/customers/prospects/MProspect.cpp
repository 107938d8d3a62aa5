/*
 * Holds the data behind the prospect screens: the list of codes, the customers of one code and the
 * workbook export. The figures come from a stored procedure that writes them in the database, so
 * Recalculer has to run before QrProspect is read for them to be current. Checks on a code hang on
 * the dataset's BeforePost and BeforeDelete events, and the forms reach them simply by posting or
 * deleting. The forms find the module through the global MdProspect, set at the end of
 * construction.
 */
#include "MProspect.h"

#include "DeclarationModule.h"
#include "ExportClasseur.h"
#include "FormatNombre.h"
#include "JournalExport.h"
#include "OutilsDonnees.h"

using namespace donnees;

namespace {

// "Nothing invoiced" shows a dash; a net credit keeps its sign.
const QString FormatMontantProspect = QStringLiteral("### ##0.00;-### ##0.00;-");

} // namespace

TMdProspect::TMdProspect(QObject* owner)
    : TDonneesReference(QStringLiteral("QrProspect"), QStringLiteral("Select * From PROSPECT Order By LIBELLE"), QStringLiteral("PROSPECT"),
        {QStringLiteral("LIBELLE")},
        {QStringLiteral("LIBELLE"), QStringLiteral("CLIENT_ASSOCIES"), QStringLiteral("MONTANT"), QStringLiteral("CLIENT_FACTURES")}, owner)
{
    setObjectName(QStringLiteral("MdProspect"));
    DeclarerChamps(
        QrProspect, {{"LIBELLE", ftString, 20, "Prospect"}, {"CLIENT_ASSOCIES", ftSmallint}, {"MONTANT", ftFloat}, {"CLIENT_FACTURES", ftSmallint}});
    FormaterChamp(Champ(QrProspect, "MONTANT"), FormatMontantProspect, QStringLiteral("0.00"));
    // A new code starts with its three figures at 0 rather than null; they are filled by the
    // recalculation, not by the user.
    QrProspect.OnNewRecord = [](TDataSet& DataSet) {
        Champ(DataSet, "LIBELLE").SetAsString(QString(QStringLiteral("")));
        for (const char* chiffre : {"CLIENT_ASSOCIES", "MONTANT", "CLIENT_FACTURES"})
            Champ(DataSet, chiffre).SetAsFloat(0);
    };
    QrProspect.BeforePost = [this](TDataSet& DataSet) { Controler(DataSet); };
    QrProspect.BeforeDelete = [this](TDataSet& DataSet) { ControlerSuppression(DataSet); };
    DeclarerLecture(QrTestProspect, QStringLiteral("QrTestProspect"), QStringLiteral("Select LIBELLE From PROSPECT Where LIBELLE = :LIBELLE"));
    // The four figure queries of a customer, read with its row.
    DeclarerLecture(QrClient, QStringLiteral("QrClient"),
        QStringLiteral("Select C.CLI_CODE, C.CLI_RAISOC, "
                       "COALESCE((Select SUM(R.RC_MONTANT) From RECETTE R Where R.RC_CLI_CODE = C.CLI_CODE), 0) As MONTANT, "
                       "(Select COUNT(*) From FACTDEV F Where F.CLI_CODE = C.CLI_CODE And F.DF_TYPE = 'FA') As FACTURES, "
                       "(Select COUNT(*) From FACTDEV F Where F.CLI_CODE = C.CLI_CODE And F.DF_TYPE = 'DV') As DEVIS, "
                       "(Select COUNT(*) From FACTDEV F Where F.CLI_CODE = C.CLI_CODE And F.DF_TYPE = 'BC') As BDC "
                       "From CLIENT C Where C.CODE_PROSPECT = :PROSPECT Order By C.CLI_CODE"));
    DeclarerProcedure(SpCalculProspect, QStringLiteral("SpCalculProspect"), QStringLiteral("CALCUL_PROSPECT"));
    DeclarerProcedure(SpSuppProspect, QStringLiteral("SpSuppProspect"), QStringLiteral("SUPP_PROSPECT"));
    // These names must match the columns of QrClient, because RemplirDetail copies the fields by
    // name. A new column has to be added to the query, to this declaration and to the list in that
    // loop.
    DeclarerChamps(CdsDetail,
        {{"CLI_CODE", ftString, 7}, {"CLI_RAISOC", ftString, 60}, {"MONTANT", ftFloat}, {"FACTURES", ftInteger}, {"DEVIS", ftInteger},
            {"BDC", ftInteger}});
    FormaterChamp(Champ(CdsDetail, "MONTANT"), QStringLiteral("### ##0.00;-### ##0.00;0.00"), QStringLiteral("0.00"));
    DsDetail.SetDataSet(&CdsDetail);
    // The latest module built takes the global, and the destructor clears it only if no other has
    // replaced it since.
    MdProspect = this;
}

TMdProspect::~TMdProspect()
{
    if (MdProspect == this)
        MdProspect = nullptr;
}

void TMdProspect::Controler(TDataSet& DataSet)
{
    Obligatoire("LIBELLE", QStringLiteral("EdLibelle"));
    // The lookup is limited to insertion: a row being edited is already in the table and would
    // find itself. The mandatory check comes first, ahead of the query.
    if (DataSet.State() == dsInsert && Trouve(QrTestProspect, {{"LIBELLE", Champ(DataSet, "LIBELLE").AsString()}}))
        Refuser(QStringLiteral("Le prospect saisi existe déjà, veuillez vérifier votre saisie"), QStringLiteral("EdLibelle"));
}

void TMdProspect::ControlerSuppression(TDataSet& DataSet)
{
    // The procedure must run before its output parameter is read. Only the value "F" leads to a
    // refusal; another value lets the deletion go on.
    ExecuterProcedure(SpSuppProspect, {{"LIB", Champ(DataSet, "LIBELLE").AsString()}});
    if (SpSuppProspect.ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == QStringLiteral("F"))
        Refuser(QStringLiteral("Ce prospect est utilisé dans le fichier client, <B>suppression impossible</B>"));
}

void TMdProspect::Recalculer()
{
    // The procedure takes no argument and covers the codes as a whole. QrProspect is not reopened
    // here, so rows it has already read keep their old figures.
    ExecuterProcedure(SpCalculProspect, {});
}

bool TMdProspect::RemplirDetail(const QString& Prospect)
{
    // The set is emptied before the query runs, so a code without customers returns false with no
    // rows left over from the previous code.
    ViderOuCreer(CdsDetail);
    Rouvrir(QrClient, {{"PROSPECT", Prospect}});
    if (QrClient.IsEmpty())
        return false;
    for (; !QrClient.Eof(); QrClient.Next()) {
        CdsDetail.Append();
        for (const char* champ : {"CLI_CODE", "CLI_RAISOC", "MONTANT", "FACTURES", "DEVIS", "BDC"})
            Champ(CdsDetail, champ).SetValue(Champ(QrClient, champ).Value());
        CdsDetail.Post();
    }
    // Appending leaves the set on its last row; the window should open on the first.
    CdsDetail.First();
    return true;
}

QString TMdProspect::Exporter()
{
    TExportClasseur export_;
    export_.NomClasseur = QStringLiteral("prospects-");
    export_.NomLog = QStringLiteral("prospect");
    export_.Operation = QStringLiteral(" D'EXPORT DES PROSPECTS ");
    export_.LibelleCompte = QStringLiteral("Nombre de prospects exportés         : ");
    export_.TitreLog = QStringLiteral("Résultat de l'exportation des prospects");
    export_.TitreAttente = QStringLiteral("Traitement de l'export  des prospects");
    export_.Entetes
        = {QStringLiteral("Prospect"), QStringLiteral("Clients Associés"), QStringLiteral("Montants Facturés"), QStringLiteral("Clients Facturés")};
    // A closed query exports zero lines instead of being counted.
    export_.Lignes = QrProspect.Active() ? QrProspect.RecordCount() : 0;
    export_.Ecrire = [this](TClasseurXlsx& Classeur, int Ligne) {
        QrProspect.WithRecord(Ligne - 1, [&] {
            Classeur.Texte(Ligne, 0, Champ(QrProspect, "LIBELLE").AsString());
            Classeur.Nombre(Ligne, 1, Champ(QrProspect, "CLIENT_ASSOCIES").AsFloat());
            Classeur.Nombre(Ligne, 2, Chiffres(Champ(QrProspect, "MONTANT").AsFloat()));
            Classeur.Nombre(Ligne, 3, Champ(QrProspect, "CLIENT_FACTURES").AsFloat());
        });
    };
    return ExporterClasseur(export_);
}
