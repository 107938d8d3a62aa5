/*
 * Holds the data behind the schedule list and its entry window: the schedules, the lists offered
 * by the boxes, and the rules that keep a row consistent. The constructor declares the fields,
 * then attaches handlers that compute amounts, find the account number and reload the VAT codes as
 * values change. OuvrirListes has to run before the boxes have choices, and
 * TblEcheancierBeforePost checks the row before it is stored. The flag calcul_ keeps the amount
 * handlers from calling each other.
 */
#include "MEcheancePai.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <QScopeGuard>

namespace {

// Shared by the list offered and by the check before posting, so both apply the same conditions to
// a VAT code.
const QString SqlAchats
    = QStringLiteral("SELECT * FROM TVA WHERE DF_CODE_ACTIF = 'T' AND ACTIF = 'T' AND TVA_ACHAT = 'T' AND LIEU_OPER = :LIEU_OPER");

} // namespace

// The join brings in the label of the periodicity, and LIBELLE is left out of the column list
// because it belongs to PERIODICITE. Being an inner join, it hides a schedule whose PERIODE has no
// match there.
TMdEcheancePai::TMdEcheancePai(QObject* owner)
    : TDonneesReference(QStringLiteral("TblEcheancier"),
        QStringLiteral("SELECT E.*, P.LIBELLE FROM ECHEANCIER E INNER JOIN PERIODICITE P ON P.PERIODE = E.PERIODE ORDER BY E.ID DESC"),
        QStringLiteral("ECHEANCIER"), {QStringLiteral("ID")},
        {QStringLiteral("ID"), QStringLiteral("PERIODE"), QStringLiteral("DATE_DEBUT"), QStringLiteral("DATE_FIN"), QStringLiteral("AC_TYPE_DEP"),
            QStringLiteral("AC_REF"), QStringLiteral("AC_FOU_CODE"), QStringLiteral("AC_NATURE"), QStringLiteral("RBA_NOM"),
            QStringLiteral("AC_PAIEMENT"), QStringLiteral("AC_MONTANT"), QStringLiteral("DATE_DERN_ECHEANCE"), QStringLiteral("DF_TYPE_TVA"),
            QStringLiteral("TVA_RECUP"), QStringLiteral("TAUX_RECUP_TVA"), QStringLiteral("AC_MONTANT_HT"), QStringLiteral("COMPTE"),
            QStringLiteral("NOM_A_AFFICHER"), QStringLiteral("ENTITE_RAISOC"), QStringLiteral("LIEU_OPER")},
        owner)
{
    setObjectName(QStringLiteral("MdEcheancePai"));
    // The declaration comes first, since the formats and handlers below are attached to fields
    // found by name.
    DeclarerChamps(TblEcheancier,
        {{"ID", ftInteger}, {"PERIODE", ftString, 2, "Périodicité"}, {"DATE_DEBUT", ftDateTime, 0, "Date début"}, {"DATE_FIN", ftDateTime},
            {"AC_TYPE_DEP", ftString, 10, "Type dépense"}, {"AC_REF", ftString, 40, "Référence"}, {"AC_FOU_CODE", ftString, 7, "Code fournisseur"},
            {"AC_NATURE", ftString, 60, "Nature dépense"}, {"RBA_NOM", ftString, 20, "Poste de trésorerie"},
            {"AC_PAIEMENT", ftString, 20, "Mode de paiement"}, {"AC_MONTANT", ftFloat, 0, "Montant"}, {"DATE_DERN_ECHEANCE", ftDateTime},
            {"DF_TYPE_TVA", ftString, 10}, {"TVA_RECUP", ftString, 1}, {"TAUX_RECUP_TVA", ftFloat}, {"AC_MONTANT_HT", ftFloat},
            {"COMPTE", ftString, 10}, {"NOM_A_AFFICHER", ftString, 100}, {"ENTITE_RAISOC", ftString, 64}, {"LIEU_OPER", ftString, 15},
            {"LIBELLE", ftString, 40}});
    for (const char* champ : {"DATE_DEBUT", "DATE_FIN", "DATE_DERN_ECHEANCE"})
        FormaterDate(TblEcheancier.FieldByName(QString::fromLatin1(champ)));
    for (const char* champ : {"AC_MONTANT", "AC_MONTANT_HT", "TAUX_RECUP_TVA"})
        FormaterChamp(TblEcheancier.FieldByName(QString::fromLatin1(champ)), FormatMontantEcheance, QStringLiteral("0.00"));
    TblEcheancier.OnNewRecord = [this](TDataSet& DataSet) { TblEcheancierNewRecord(DataSet); };
    TblEcheancier.BeforePost = [this](TDataSet& DataSet) { TblEcheancierBeforePost(DataSet); };
    // A change of net amount or VAT code recomputes the gross; a change of gross recomputes the
    // net. The net amount is thus the one kept when the VAT code changes.
    TblEcheancier.FieldByName(QStringLiteral("AC_MONTANT_HT")).OnChange = [this](TField&) { Calculer(true); };
    TblEcheancier.FieldByName(QStringLiteral("AC_MONTANT")).OnChange = [this](TField&) { Calculer(false); };
    TblEcheancier.FieldByName(QStringLiteral("DF_TYPE_TVA")).OnChange = [this](TField&) { Calculer(true); };
    // Keeps the account number in step with the name chosen. A name that is not found leaves
    // COMPTE as it was.
    TblEcheancier.FieldByName(QStringLiteral("NOM_A_AFFICHER")).OnChange = [this](TField& Champ) {
        if (Trouve(QrRechCompte, {{"NOM_A_AFFICHER", Champ.AsString()}}))
            TblEcheancier.FieldByName(QStringLiteral("COMPTE")).SetAsString(QrRechCompte.FieldByName(QStringLiteral("NUMERO")).AsString());
    };
    // The VAT codes follow the place of the operation. A blank place keeps the list already open.
    TblEcheancier.FieldByName(QStringLiteral("LIEU_OPER")).OnChange = [this](TField& Champ) {
        if (!Champ.AsString().trimmed().isEmpty())
            OuvrirTVA(Champ.AsString());
    };

    // Each entry ties a query to its source, name and SQL. The detail query joins on both the
    // expense number and the fiscal year, so a number used in two years brings back only the
    // expense of the right one.
    const std::tuple<TSQuery*, TSDataSource*, const char*, const char*> listes[]
        = {{&QrTypePaiement, &DsTypePaiement, "QrTypePaiement", "SELECT CODE, LIBELLE FROM TYPE_PAIEMENT ORDER BY CODE"},
            {&QrFournisseur, &DsFournisseur, "QrFournisseur", "SELECT FOU_CODE, FOU_RAISOC FROM FOURNISSEUR ORDER BY FOU_RAISOC"},
            {&QrBanque, &DsBanque, "QrBanque", "SELECT RBA_NOM, RBA_DOMICI, RBA_LIB FROM BANQUE ORDER BY RBA_NOM"},
            {&QrTypDepense, &DsTypDepense, "QrTypDepense", "SELECT * FROM TYPE_DEPENSE ORDER BY CODE_TYP_DEP"},
            {&QrPeriodicite, &DsPeriodicite, "QrPeriodicite", "SELECT * FROM PERIODICITE ORDER BY PERIODE"},
            {&QrPlanComptable, &DsPlanComptable, "QrPlanComptable",
                "SELECT NUMERO, NOM_A_AFFICHER FROM PLAN_COMPTABLE WHERE TYPE_COMPTE = 'Dépenses' ORDER BY NOM_A_AFFICHER"},
            {&QrParams, &DsParams, "QrParams", "SELECT * FROM PARAMS WHERE ZON_CODE = 'LIEU_OPER'"},
            {&QrDetailEcheance, &DsDetailEcheance, "QrDetailEcheance",
                "SELECT A.ID_EXERCICE, A.AC_DATE, A.AC_REF, A.RBA_NOM, A.AC_MONTANT FROM ACHAT A INNER JOIN ECHEANCIER_DETAIL D "
                "ON D.AC_ID = A.ID AND D.EXERCICE = A.ID_EXERCICE WHERE D.ECHEANCE_ID = :ID_ECHEANCE ORDER BY D.EXERCICE DESC, A.AC_DATE DESC"}};
    for (const auto& [requete, source, nom, sql] : listes) {
        // The SQL holds accented text such as 'Dépenses', so it is decoded as UTF-8; fromLatin1
        // would turn the accent into two characters and the comparison would match nothing.
        DeclarerLecture(*requete, QString::fromLatin1(nom), QString::fromUtf8(sql));
        source->SetDataSet(requete);
    }
    DeclarerChamps(QrDetailEcheance,
        {{"ID_EXERCICE", ftSmallint}, {"AC_DATE", ftDateTime}, {"AC_REF", ftString, 40}, {"RBA_NOM", ftString, 20}, {"AC_MONTANT", ftFloat}});
    FormaterDate(QrDetailEcheance.FieldByName(QStringLiteral("AC_DATE")));
    FormaterChamp(QrDetailEcheance.FieldByName(QStringLiteral("AC_MONTANT")), FormatMontantEcheance, QString());
    DeclarerLecture(QrTVA, QStringLiteral("QrTVA"), SqlAchats + QStringLiteral(" ORDER BY DF_TYPE_TVA"));
    DsTVA.SetDataSet(&QrTVA);
    // The same selection narrowed to one code: a row found means that the code is valid for the
    // place.
    DeclarerLecture(QrCtrlTVA, QStringLiteral("QrCtrlTVA"), SqlAchats + QStringLiteral(" AND DF_TYPE_TVA = :DF_TYPE_TVA"));
    // If several expense accounts share a displayed name, the order and FIRST 1 settle on the
    // lowest NUMERO.
    DeclarerLecture(QrRechCompte, QStringLiteral("QrRechCompte"),
        QStringLiteral(
            "SELECT FIRST 1 NUMERO FROM PLAN_COMPTABLE WHERE TYPE_COMPTE = 'Dépenses' AND NOM_A_AFFICHER = :NOM_A_AFFICHER ORDER BY NUMERO"));
    DeclarerLecture(
        QrRechDetEche, QStringLiteral("QrRechDetEche"), QStringLiteral("SELECT ECHEANCE_ID FROM ECHEANCIER_DETAIL WHERE ECHEANCE_ID = :ECHEANCE_ID"));
    MdEcheancePai = this;
}

TMdEcheancePai::~TMdEcheancePai()
{
    // Another module may have registered since; its pointer must not be erased.
    if (MdEcheancePai == this)
        MdEcheancePai = nullptr;
}

void TMdEcheancePai::OuvrirListes(bool Creation)
{
    // A creation offers only the types open to purchase entry. A modification offers them all, so
    // that an older schedule still finds its own type in the list.
    QrTypDepense.SetSQL(Creation ? QStringLiteral("SELECT * FROM TYPE_DEPENSE WHERE SAISIE_ACHAT = 'T' ORDER BY CODE_TYP_DEP")
                                 : QStringLiteral("SELECT * FROM TYPE_DEPENSE ORDER BY CODE_TYP_DEP"));
    // Close then Open rereads the rows and applies the SQL just set. QrDetailEcheance is not among
    // them, as it needs a schedule number and is opened by OuvrirDetail.
    for (TSQuery* liste : {&QrTypePaiement, &QrFournisseur, &QrBanque, &QrTypDepense, &QrPeriodicite, &QrPlanComptable, &QrParams}) {
        liste->Close();
        liste->Open();
    }
    OuvrirTVA(TblEcheancier.Active() && !TblEcheancier.IsEmpty() ? TblEcheancier.FieldByName(QStringLiteral("LIEU_OPER")).AsString()
                                                                 : QStringLiteral("France"));
}

void TMdEcheancePai::OuvrirTVA(const QString& LieuOper)
{
    // The parameter counts only when the query is opened, so the list is closed and run again for
    // each place.
    QrTVA.Close();
    QrTVA.ParamByName(QStringLiteral("LIEU_OPER")).SetValue(LieuOper);
    QrTVA.Open();
}

// The confirmation is asked only if the settings require it. The refusal then depends on Refuser
// not returning, because Delete follows without a further test.
void TMdEcheancePai::Supprimer()
{
    if (ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de cette échéance ?")))
        return;
    // One generated instalment is enough to block the deletion; the detail rows refer to the
    // schedule by its ID.
    if (Trouve(QrRechDetEche, {{"ECHEANCE_ID", TblEcheancier.FieldByName(QStringLiteral("ID")).AsInteger()}}))
        Refuser(QStringLiteral("Des échéances automatiques ont été générées, pour mettre fin à cette échéance, vous devez renseigner la date de fin, "
                               "Suppression Impossible"));
    TblEcheancier.Delete();
}

void TMdEcheancePai::OuvrirDetail()
{
    // The result is ignored: a schedule that has generated nothing yet simply shows an empty list.
    Trouve(QrDetailEcheance, {{"ID_ECHEANCE", TblEcheancier.FieldByName(QStringLiteral("ID")).AsInteger()}});
}

bool TMdEcheancePai::TVARecuperable()
{
    // Any non-zero rate opens the recovery; without VAT there is nothing to recover.
    return MdBaseFactDev->RechTauxTVA(TblEcheancier.FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString()) != 0;
}

void TMdEcheancePai::TblEcheancierNewRecord(TDataSet& DataSet)
{
    // Raised so that the default amounts and VAT code do not start a calculation on a half-filled
    // row. The scope guard lowers it again even if an assignment throws.
    calcul_ = true;
    const auto reprise = qScopeGuard([this] { calcul_ = false; });
    for (const char* champ : {"PERIODE", "AC_TYPE_DEP", "AC_REF", "AC_FOU_CODE", "AC_NATURE", "RBA_NOM", "AC_PAIEMENT", "DF_TYPE_TVA"})
        DataSet.FieldByName(QString::fromLatin1(champ)).SetAsString(QString());
    // Cleared to null rather than given a value: the import reads a null end date as no end, and a
    // null last date as a schedule that has never run.
    for (const char* champ : {"DATE_DEBUT", "DATE_FIN", "DATE_DERN_ECHEANCE"})
        DataSet.FieldByName(QString::fromLatin1(champ)).Clear();
    for (const char* champ : {"AC_MONTANT", "TAUX_RECUP_TVA", "AC_MONTANT_HT"})
        DataSet.FieldByName(QString::fromLatin1(champ)).SetAsFloat(0);
    DataSet.FieldByName(QStringLiteral("TVA_RECUP")).SetAsString(QStringLiteral("F"));
    DataSet.FieldByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(Entreprise->WEntRaisoc());
    // Setting the place triggers its handler, which calcul_ does not block, so the VAT codes for
    // France are loaded at the same time.
    DataSet.FieldByName(QStringLiteral("LIEU_OPER")).SetAsString(QStringLiteral("France"));
}

// At a rate of 20 the factor is 1.2: a net of 100 gives 120.00, and a gross of 50 gives a net of
// 41.67.
void TMdEcheancePai::Calculer(bool DepuisHT)
{
    // Writing one amount fires the handler of the other, which ends here. Without this, a typed
    // gross could change: 10.05 / 1.2 is 8.375, and neither 8.37 nor 8.38 leads back to 10.05.
    if (calcul_)
        return;
    calcul_ = true;
    const auto reprise = qScopeGuard([this] { calcul_ = false; });
    const double facteur = MdBaseFactDev->RechTauxTVA(TblEcheancier.FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString()) / 100 + 1;
    TField& ht = TblEcheancier.FieldByName(QStringLiteral("AC_MONTANT_HT"));
    TField& ttc = TblEcheancier.FieldByName(QStringLiteral("AC_MONTANT"));
    if (DepuisHT)
        ttc.SetAsFloat(arrondi(ht.AsFloat() * facteur, 2));
    else
        ht.SetAsFloat(arrondi(ttc.AsFloat() / facteur, 2));
}

// The checks stop at the first failure and name the control concerned. Those names are the object
// names given in the entry window, so renaming a control there means changing it here. The end
// date and the supplier are not checked, as they are optional.
void TMdEcheancePai::TblEcheancierBeforePost(TDataSet& DataSet)
{
    Obligatoire("PERIODE", QStringLiteral("EdPeriodicite"));
    if (DataSet.FieldByName(QStringLiteral("DATE_DEBUT")).IsNull()) {
        ErreurChampAlphaNonRenseigne(DataSet.FieldByName(QStringLiteral("DATE_DEBUT")));
        Refuser(QString(), QStringLiteral("EdAcDate"));
    }
    Obligatoire("NOM_A_AFFICHER", QStringLiteral("EdCategorie"));
    Obligatoire("AC_TYPE_DEP", QStringLiteral("EdAcTypDep"));
    Obligatoire("AC_REF", QStringLiteral("EdReference"));
    Obligatoire("AC_NATURE", QStringLiteral("EdacNature"));
    Obligatoire("RBA_NOM", QStringLiteral("EdRbaNom"));
    Obligatoire("AC_PAIEMENT", QStringLiteral("EdModePaiement"));
    if (ErreurChampNumNonRenseigne(DataSet.FieldByName(QStringLiteral("AC_MONTANT"))))
        Refuser(QString(), QStringLiteral("EdAcMontant"));
    Obligatoire("DF_TYPE_TVA", QStringLiteral("EdTVA"));
    // The code is checked again with the place because changing the place reloads the list but
    // leaves the code already chosen in the row.
    if (!Trouve(QrCtrlTVA,
            {{"LIEU_OPER", DataSet.FieldByName(QStringLiteral("LIEU_OPER")).AsString()},
                {"DF_TYPE_TVA", DataSet.FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString()}}))
        Refuser(
            QStringLiteral("Le lieu de l'opération et le type de TVA sont incompatibles, veuillez vérifier votre saisie"), QStringLiteral("EdTVA"));
}
