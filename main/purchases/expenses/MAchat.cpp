/*
 * Reads the book of expenses for a period with its totals, and prepares, computes, checks and
 * writes one expense at a time. Creer, Modifier or Dupliquer first sets TblAchat on its row and
 * opens the lines; ChargerTampon then spreads them over the numbered slots of CdsAchatDet, where
 * field changes drive the amounts and the header's sums. Enregistrer checks the entry, copies the
 * slots back to TblAchatDet and posts TblAchat, whose AfterPost handler writes both caches before
 * the accounting transfer runs. The flags Creation, ValidateursSuspendus and calcul_ decide
 * whether the field handlers compute, restore or stay quiet.
 */
#include "MAchat.h"

#include "ChoixEntite.h"
#include "ConditionsRecherche.h"
#include "DeclarationModule.h"
#include "EntiteNouvelle.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "TransactionGuard.h"
#include "UStdCom1.h"

#include <algorithm>
#include <string>
#include <utility>

// The filters are parameters of the procedure, bound in ChargerAchats: an empty ENTITE stands for
// all entities, NOM is passed in capitals and HORS_DEBOURS as "T" or "F".
const QString SqlLivreAchats = QStringLiteral("SELECT * FROM LIVRE_ACHATS(:DATE_DEB, :DATE_FIN, :ENTITE, :NOM, :HORS_DEBOURS)");

namespace {

// Flags are stored as these one-letter texts, in the tables as well as in the buffer's
// CONTROLE_DATA_n, so they are compared as strings.
const QString oui = QStringLiteral("T");
const QString non = QStringLiteral("F");

// The columns written to ACHAT, in the order of its write statements.
const QStringList colonnesAchat = {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID"), QStringLiteral("AC_REF"), QStringLiteral("AC_FOU_CODE"),
    QStringLiteral("AC_NATURE"), QStringLiteral("AC_MONTANT"), QStringLiteral("AC_PAIEMENT"), QStringLiteral("AC_DATE"), QStringLiteral("AC_DETAIL"),
    QStringLiteral("AC_POINTE"), QStringLiteral("RBA_NOM"), QStringLiteral("AC_NUM_PIECE"), QStringLiteral("AC_TYPE_DEP"), QStringLiteral("DF_NUM"),
    QStringLiteral("DF_NUM_AV"), QStringLiteral("DF_NUM_RBT"), QStringLiteral("GEN_AUTO_ECH"), QStringLiteral("ID_ECHEANCE"),
    QStringLiteral("AC_MONTANT_TVA"), QStringLiteral("DF_TYPE_TVA"), QStringLiteral("TVA_RECUP"), QStringLiteral("TAUX_RECUP_TVA"),
    QStringLiteral("AC_MONTANT_HT"), QStringLiteral("ORDER_ID"), QStringLiteral("BASCULE_COMPTA"), QStringLiteral("LIEU_OPER"),
    QStringLiteral("ENTITE_RAISOC"), QStringLiteral("AC_DATE_OPE")};
// ACHAT and ACHAT_DETAIL are both addressed by these three columns, but ORDER_ID differs in
// meaning: a new header gets 1, while a line carries the number of its slot.
const QStringList clesAchat = {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID"), QStringLiteral("ORDER_ID")};
const QStringList colonnesLigne = {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID"), QStringLiteral("ORDER_ID"), QStringLiteral("COMPTE"),
    QStringLiteral("MONTANT_HT"), QStringLiteral("DF_TYPE_TVA"), QStringLiteral("MONTANT_TVA"), QStringLiteral("MONTANT_TTC"),
    QStringLiteral("RECUP_TVA"), QStringLiteral("TAUX_RECUP_TVA")};
// The values of a line, copied between the buffer's slot and the stored line.
const char* const valeursLigne[] = {"COMPTE", "MONTANT_HT", "DF_TYPE_TVA", "MONTANT_TVA", "MONTANT_TTC", "RECUP_TVA", "TAUX_RECUP_TVA"};

// Serves the editable lines and the read-only copy used by Dupliquer, so both see the same columns
// in the same order.
const QString sqlLignes = QStringLiteral("SELECT * FROM ACHAT_DETAIL WHERE ID_EXERCICE = :ID_EXERCICE AND ID = :ID ORDER BY ORDER_ID");

double arrondi2(double Valeur)
{
    return arrondi(Valeur, 2);
}

// Builds the object name that the entry window gives the control: "CbxCategorie" and 3 make
// "CbxCategorie3". Refuser receives it to designate the control concerned.
QString controleLigne(const char* Prefixe, int n)
{
    return QString::fromLatin1(Prefixe) + QString::number(n);
}

// Leaves the flag set for the time of a step, whatever ends it.
class TSuspension {
public:
    // std::exchange raises the flag and returns its former value in one step. Keeping that value
    // makes nesting work: an inner suspension puts back true, and only the outermost one puts back
    // false.
    explicit TSuspension(bool& Drapeau)
        : drapeau_(Drapeau)
        , avant_(std::exchange(Drapeau, true))
    {
    }
    ~TSuspension() { drapeau_ = avant_; }
    // A copy would restore the flag a second time, possibly after another step had raised it, so
    // copying is ruled out.
    TSuspension(const TSuspension&) = delete;
    TSuspension& operator=(const TSuspension&) = delete;

private:
    // Held by reference: the flag must outlive the suspension, which holds for the module's
    // members it is used on.
    bool& drapeau_;
    bool avant_;
};

// The book of the period, newest first, read by packets: the expenses paid in the period then
// the receipts of an expense type, merged by the database in date order. Column ORIGINE is "A" on
// an expense, "R" on a receipt.
const QString sqlLivre = SqlLivreAchats;
// The receipts of the totals with their conditions (%2).
const QString sourcesRecette
    = QStringLiteral("FROM RECETTE R LEFT JOIN CLIENT C ON C.CLI_CODE = R.RC_CLI_CODE JOIN EXERCICES E ON E.ID = R.ID_EXERCICE "
                     "JOIN TYPE_DEPENSE T ON T.CODE_TYP_DEP = R.RC_TYP_REC "
                     "WHERE R.RC_DATE BETWEEN :DATE_DEB_EX_2 AND :DATE_FIN_EX_2 AND R.RC_TYP_REC NOT IN ('PERTE', 'DEBOURS', 'TVA')%2 ");
// The sums of the same rows: a receipt lowers the amount paid only. The expenses are read year by
// year and type by type through their index, so that the period is neither sorted nor looked up
// row by row; a search on the supplier's name looks its name up for each row.
const QString nomFournisseur = QStringLiteral("(SELECT F.FOU_RAISOC FROM FOURNISSEUR F WHERE F.FOU_CODE = A.AC_FOU_CODE)");
// Yields two rows, expenses then receipts, each with its own pair of date parameters. %1 and %2
// take the search conditions of each part. The PLAN names IX_ACHAT_EXERCICE_TYPE, so the statement
// cannot be prepared if that index is dropped or renamed. The inner join on TYPE_DEPENSE leaves
// out an expense whose type has no row there.
const QString sqlTotalAchat
    = QStringLiteral("SELECT COALESCE(SUM(A.AC_MONTANT), 0), COALESCE(SUM(A.AC_MONTANT_HT), 0), COALESCE(SUM(A.AC_MONTANT_TVA), 0) "
                     "FROM EXERCICES E CROSS JOIN TYPE_DEPENSE Y JOIN ACHAT A ON A.ID_EXERCICE = E.ID AND A.AC_TYPE_DEP = Y.CODE_TYP_DEP "
                     "WHERE A.AC_DATE BETWEEN :DATE_DEB_EX_1 AND :DATE_FIN_EX_1 AND A.AC_TYPE_DEP <> 'AVOIR'%1 "
                     "PLAN JOIN (E NATURAL, Y NATURAL, A INDEX (IX_ACHAT_EXERCICE_TYPE)) "
                     "UNION ALL SELECT -COALESCE(SUM(R.RC_MONTANT), 0), 0, 0 ")
    + sourcesRecette;

} // namespace

// The total without search conditions. It must stay below sqlTotalAchat, because objects of one
// source file are initialised in the order of their definitions.
const QString SqlTotauxAchats = sqlTotalAchat.arg(QString(), QString());

namespace {

// The conditions of one part of the book, every value bound.
TConditionsRecherche Conditions(const TFiltresLivre& Filtres, const QString& Alias, const QString& Nom, const QString& Debours)
{
    // An empty entity and ToutesEntites both mean no condition on it. Alias is the table's letter
    // in the statement, "A" for expenses and "R" for receipts, so the same code serves both halves
    // of the union.
    TConditionsRecherche conditions;
    if (!Filtres.Entite.isEmpty() && Filtres.Entite != ToutesEntites)
        conditions.Ajouter(
            QStringLiteral("%1.ENTITE_RAISOC = Cast(:ENTITE As VarChar(200))").arg(Alias), {{QStringLiteral("ENTITE"), Filtres.Entite}});
    conditions.Contient(Nom, QStringLiteral("NOM"), Filtres.Nom.trimmed(), true);
    // An empty Debours text means that this part needs no such condition; the receipts use that.
    if (Filtres.HorsDebours && !Debours.isEmpty())
        conditions.Ajouter(Debours);
    return conditions;
}

// Covers both halves of the union, from the start of the first day to the end of the last. An
// expense stored on the closing day at 14:30 is therefore still counted.
void Periode(TQuery& Requete, const QDate& Debut, const QDate& Fin)
{
    for (const char* n : {"1", "2"}) {
        Requete.ParamByName(QStringLiteral("DATE_DEB_EX_") + QLatin1String(n)).SetValue(Debut.startOfDay());
        Requete.ParamByName(QStringLiteral("DATE_FIN_EX_") + QLatin1String(n)).SetValue(Fin.endOfDay());
    }
}

} // namespace

TMdAchat::TMdAchat(QObject* owner)
    : TDonneesReference(QStringLiteral("TblAchat"), sqlLivre, QStringLiteral("ACHAT"), clesAchat, colonnesAchat, owner)
{
    setObjectName(QStringLiteral("MdAchat"));
    // A year of expenses is read by packets as the grid reaches its rows.
    TblAchat.PacketRecords = 100;
    // FOU_RAISOC, NB_DOC, DT_DEB_EX, DT_FIN_EX, EXERCICE and ORIGINE are declared for reading;
    // they are missing from colonnesAchat and so are not among the columns written to ACHAT. A new
    // stored column has to be added to both lists.
    DeclarerChamps(TblAchat,
        {{"ID_EXERCICE", ftInteger}, {"ID", ftInteger}, {"AC_DATE", ftDateTime, 0, "Date achat"}, {"AC_DETAIL", ftString, 1},
            {"AC_REF", ftString, 40}, {"AC_NATURE", ftString, 60, "Nature"}, {"AC_FOU_CODE", ftString, 7, "Code Fournisseur"},
            {"DT_DEB_EX", ftDateTime}, {"DT_FIN_EX", ftDateTime}, {"EXERCICE", ftInteger}, {"AC_MONTANT", ftFloat, 0, "Montant"},
            {"AC_POINTE", ftString, 1, "Pointage", true}, {"FOU_RAISOC", ftString, 60}, {"AC_PAIEMENT", ftString, 20, "Mode de paiement"},
            {"RBA_NOM", ftString, 20, "Compte bancaire"}, {"AC_NUM_PIECE", ftString, 20, "Numéro de la pièce (ex : N° Chèque)"},
            {"AC_TYPE_DEP", ftString, 10, "Type d'achat ou dépense"}, {"DF_NUM", ftString, 15}, {"DF_NUM_AV", ftString, 15},
            {"DF_NUM_RBT", ftString, 15}, {"GEN_AUTO_ECH", ftString, 1}, {"ID_ECHEANCE", ftInteger}, {"AC_MONTANT_TVA", ftFloat},
            {"DF_TYPE_TVA", ftString, 2}, {"TVA_RECUP", ftString, 1}, {"TAUX_RECUP_TVA", ftFloat}, {"AC_MONTANT_HT", ftFloat},
            {"ORDER_ID", ftInteger}, {"LIEU_OPER", ftString, 15}, {"BASCULE_COMPTA", ftString, 1}, {"ENTITE_RAISOC", ftString, 64},
            {"NB_DOC", ftInteger}, {"AC_DATE_OPE", ftDateTime}, {"ORIGINE", ftString, 1}});
    for (const char* date : {"AC_DATE", "AC_DATE_OPE"})
        FormaterDate(TblAchat.FieldByName(QLatin1String(date)));
    for (const char* montant : {"AC_MONTANT", "AC_MONTANT_TVA", "AC_MONTANT_HT"})
        FormaterChamp(TblAchat.FieldByName(QLatin1String(montant)), FormatMontant, QStringLiteral("0.00"));
    FormaterChamp(TblAchat.FieldByName(QStringLiteral("TAUX_RECUP_TVA")), QStringLiteral("##0.00;-##0.00;0.00"), QStringLiteral("0.00"));
    TblAchat.OnNewRecord = [this](TDataSet& DataSet) { TblAchatNewRecord(DataSet); };
    // Posting is the whole write path: BeforePost checks the header and AfterPost sends the caches
    // to the database. Code that posts TblAchat for another purpose sets off both.
    TblAchat.BeforePost = [this](TDataSet& DataSet) { TblAchatBeforePost(DataSet); };
    TblAchat.AfterPost = [this](TDataSet&) { TblAchatAfterPost(); };
    TblAchat.AfterDelete = [this](TDataSet&) { TblAchatAfterPost(); };
    // These two run on assignments made by code too, such as the defaults of a new row; that is
    // why both handlers return on an empty value.
    TblAchat.FieldByName(QStringLiteral("AC_PAIEMENT")).OnChange = [this](TField& Sender) { TblAchatAC_PAIEMENTValidate(Sender); };
    TblAchat.FieldByName(QStringLiteral("LIEU_OPER")).OnChange = [this](TField& Sender) { TblAchatLIEU_OPERValidate(Sender); };
    // With AutoEdit off, a bound control does not open the row for editing by itself; the methods
    // here and in the entry window call Edit where they need it.
    DsAchat.AutoEdit = false;

    DeclarerModifiable(TblAchatDet, UpdAchatDet, QStringLiteral("TblAchatDet"), sqlLignes, QStringLiteral("ACHAT_DETAIL"), clesAchat, colonnesLigne);
    DsAchatDet.SetDataSet(&TblAchatDet);
    DsAchatDet.AutoEdit = false;
    // A second reader of the same lines lets Dupliquer walk the source expense without disturbing
    // TblAchatDet.
    DeclarerLecture(TblAchatDet2, QStringLiteral("TblAchatDet2"), sqlLignes);

    CdsAchatDet.setObjectName(QStringLiteral("CdsAchatDet"));
    // The buffer holds one record for the whole expense, with a numbered set of fields for each
    // slot, so the lines can be shown side by side as plain bound controls. Slot 2 uses
    // MONTANT_HT_2, CATEGORIE_2 and so on.
    for (int n = 1; n <= NbLignesAchat; ++n) {
        const QString s = QString::number(n);
        CdsAchatDet.AddField(QStringLiteral("ORDER_ID_") + s, ftInteger);
        CdsAchatDet.AddField(QStringLiteral("COMPTE_") + s, ftString, 10);
        // The handler captures n by value and so knows its slot; a captured reference to the loop
        // variable would dangle once the constructor ends.
        CdsAchatDet.AddField(QStringLiteral("CATEGORIE_") + s, ftString, 100).OnChange = [this, n](TField&) { Categorie(n); };
        CdsAchatDet.AddField(QStringLiteral("MONTANT_HT_") + s, ftFloat).OnChange = [this, n](TField&) { Calculer(n, Saisie::HT); };
        CdsAchatDet.AddField(QStringLiteral("DF_TYPE_TVA_") + s, ftString, 2).OnChange = [this, n](TField&) { Calculer(n, Saisie::CodeTVA); };
        // Has no change handler because it is a result: VAT is derived from HT, TTC and the code,
        // and is not a starting point for Calculer.
        CdsAchatDet.AddField(QStringLiteral("MONTANT_TVA_") + s, ftFloat);
        CdsAchatDet.AddField(QStringLiteral("MONTANT_TTC_") + s, ftFloat).OnChange = [this, n](TField&) { Calculer(n, Saisie::TTC); };
        CdsAchatDet.AddField(QStringLiteral("RECUP_TVA_") + s, ftString, 1);
        CdsAchatDet.AddField(QStringLiteral("TAUX_RECUP_TVA_") + s, ftFloat);
        CdsAchatDet.AddField(QStringLiteral("CONTROLE_DATA_") + s, ftString, 1);
        for (const char* montant : {"MONTANT_HT_", "MONTANT_TVA_", "MONTANT_TTC_"})
            FormaterChamp(Tampon(montant, n), FormatMontant, QStringLiteral("0.00"));
        FormaterChamp(Tampon("TAUX_RECUP_TVA_", n), QStringLiteral("##0.00;-##0.00;0.00"), QStringLiteral("0.00"));
    }
    DsCdsAchatDet.SetDataSet(&CdsAchatDet);

    DeclarerLecture(QrTypePaiement, QStringLiteral("QrTypePaiement"), QStringLiteral("SELECT CODE, LIBELLE FROM TYPE_PAIEMENT ORDER BY CODE"));
    DeclarerLecture(QrFournisseur, QStringLiteral("QrFournisseur"), QStringLiteral("SELECT FOU_CODE, FOU_RAISOC FROM FOURNISSEUR ORDER BY FOU_CODE"));
    DeclarerLecture(QrBanque, QStringLiteral("QrBanque"), QStringLiteral("SELECT RBA_NOM, RBA_DOMICI, RBA_LIB FROM BANQUE ORDER BY RBA_NOM"));
    DeclarerLecture(QrTypDepense, QStringLiteral("QrTypDepense"), QStringLiteral("SELECT * FROM TYPE_DEPENSE ORDER BY CODE_TYP_DEP"));
    // Depends on LIEU_OPER, so the list must be reopened when the place of operation changes;
    // OuvrirSaisie and the LIEU_OPER handler both do it.
    DeclarerLecture(QrTVA, QStringLiteral("QrTVA"),
        QStringLiteral(
            "SELECT * FROM TVA WHERE DF_CODE_ACTIF = 'T' AND ACTIF = 'T' AND TVA_ACHAT = 'T' AND LIEU_OPER = :LIEU_OPER ORDER BY DF_TYPE_TVA"));
    DeclarerLecture(QrPlanComptable, QStringLiteral("QrPlanComptable"),
        QStringLiteral("SELECT NUMERO, NOM_A_AFFICHER FROM PLAN_COMPTABLE WHERE COMPTE_DEPENSE = 'T' ORDER BY NOM_A_AFFICHER, NUMERO"));
    DeclarerLecture(QrParams, QStringLiteral("QrParams"), QStringLiteral("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'LIEU_OPER'"));
    DsTypePaiement.SetDataSet(&QrTypePaiement);
    DsFournisseur.SetDataSet(&QrFournisseur);
    DsBanque.SetDataSet(&QrBanque);
    DsTypeDepense.SetDataSet(&QrTypDepense);
    DsTVA.SetDataSet(&QrTVA);
    DsPlanComptable.SetDataSet(&QrPlanComptable);
    DsParams.SetDataSet(&QrParams);
    // The first account of that name, whatever its kind: a line reopened finds the account it had.
    DeclarerLecture(QrRechCompte, QStringLiteral("QrRechCompte"),
        QStringLiteral("SELECT NUMERO FROM PLAN_COMPTABLE WHERE NOM_A_AFFICHER = :NOM_A_AFFICHER ORDER BY NUMERO"));
    DeclarerLecture(
        QrRechCategorie, QStringLiteral("QrRechCategorie"), QStringLiteral("SELECT NOM_A_AFFICHER FROM PLAN_COMPTABLE WHERE NUMERO = :NUMERO"));
    DeclarerLecture(QrModePaiement, QStringLiteral("QrModePaiement"),
        QStringLiteral("SELECT CODE, JOURS, FIN_MOIS, CHOIX, FIN_MOIS_2 FROM TYPE_PAIEMENT WHERE CODE = :DF_TYPE_PAIEMENT"));
    // The same day is bound to both parameters to find the declarations whose span includes it;
    // the lowest ID comes first.
    DeclarerLecture(QrDeclaTVA, QStringLiteral("QrDeclaTVA"),
        QStringLiteral("SELECT * FROM DECLA_TVA WHERE DATE_DEBUT <= :DATE_ACHAT_1 AND DATE_FIN >= :DATE_ACHAT_2 ORDER BY ID"));
    DeclarerLecture(QrRechAchat, QStringLiteral("QrRechAchat"),
        QStringLiteral("SELECT ID FROM DOCUMENTS WHERE ID_EXERCICE = :ID_EXERCICE AND ID_ACHAT = :ID_ACHAT"));
    // Only asks whether a validated entry is linked to this expense: one row is enough, and
    // VALIDDATE filled in is what marks the validation.
    DeclarerLecture(QrEcritureValidee, QStringLiteral("QrEcritureValidee"),
        QStringLiteral(
            "SELECT FIRST 1 1 FROM LIEN_ACHAT_ECR_COMPTA L JOIN TRANSFERT_COMPTA T ON T.ID_EXERCICE = L.EXERCICE_COMPTA AND T.ID = L.ID_COMPTA "
            "WHERE L.ID_EXERCICE = :ID_EXERCICE AND L.ID = :ID AND L.ORDER_ID = :ORDER_ID AND T.VALIDDATE IS NOT NULL"));
    DeclarerProcedure(SpSuppAchat, QStringLiteral("SpSuppAchat"), QStringLiteral("SUPP_ACHAT"));
    DeclarerProcedure(SpCalculInitCADep, QStringLiteral("SpCalculInitCADep"), QStringLiteral("CALCUL_CA_INIT_DEP"));
    // Starts with the text without conditions; ChargerAchats replaces it at each load.
    DeclarerLecture(QrTotalAchat, QStringLiteral("QrTotalAchat"), SqlTotauxAchats);
}

TMdAchat::~TMdAchat() = default;

// Joins prefix and slot number into the field name: "MONTANT_HT_" and 2 give MONTANT_HT_2. The
// prefix must end with its underscore and n run from 1 to NbLignesAchat, the range the constructor
// declares.
TField& TMdAchat::Tampon(const char* Champ, int n)
{
    return CdsAchatDet.FieldByName(QString::fromLatin1(Champ) + QString::number(n));
}

// Decided by the header, so it holds for every slot of the expense at once.
bool TMdAchat::UE() const
{
    return TblAchat.FieldByName(QStringLiteral("LIEU_OPER")).AsString() == QLatin1String("UE");
}

// The unfiltered book: all entities, no supplier name, disbursements included.
void TMdAchat::OuvrirLivre(const QDate& Debut, const QDate& Fin)
{
    ChargerAchats({Debut, Fin, ToutesEntites, {}, false});
}

// Reads the rows and the totals as two separate queries over the same filters, then adds the
// opening expenses. A filter added here has to reach both the parameters of the procedure and the
// conditions of the total, or the totals would no longer match the rows shown.
void TMdAchat::ChargerAchats(const TFiltresLivre& Filtres)
{
    // Lines left by a cancelled entry are forgotten with it.
    TblAchatDet.CancelUpdates();
    TblAchatDet.Close();
    const TConditionsRecherche achats = Conditions(Filtres, QStringLiteral("A"), nomFournisseur, QStringLiteral("A.AC_TYPE_DEP <> 'DEBOURS'"));
    // The receipts get no disbursement condition, since the fixed text of their query already
    // leaves out 'DEBOURS'.
    const TConditionsRecherche recettes = Conditions(Filtres, QStringLiteral("R"), QStringLiteral("C.CLI_RAISOC"), QString());
    // Cleared before the queries, so that a load that fails midway does not leave the totals of
    // the previous period.
    Totaux = {};
    TblAchat.Close();
    TblAchat.ParamByName(QStringLiteral("DATE_DEB")).SetValue(Filtres.Debut.startOfDay());
    TblAchat.ParamByName(QStringLiteral("DATE_FIN")).SetValue(Filtres.Fin.endOfDay());
    TblAchat.ParamByName(QStringLiteral("ENTITE")).SetValue(Filtres.Entite == ToutesEntites ? QString() : Filtres.Entite);
    // No name of 200 characters or more fits the 60 of a name column: a longer text finds nothing either way.
    TblAchat.ParamByName(QStringLiteral("NOM")).SetValue(Filtres.Nom.trimmed().toUpper().left(200));
    TblAchat.ParamByName(QStringLiteral("HORS_DEBOURS")).SetValue(Filtres.HorsDebours ? QStringLiteral("T") : QStringLiteral("F"));
    QrTotalAchat.Close();
    // The two-argument form of arg fills both places in a single pass, so a percent sign inside
    // the first condition cannot be taken for the second placeholder. Setting the text comes
    // before the binding, because the parameters depend on it.
    QrTotalAchat.SetSQL(sqlTotalAchat.arg(achats.Suite(), recettes.Suite()));
    Periode(QrTotalAchat, Filtres.Debut, Filtres.Fin);
    achats.Lier(QrTotalAchat);
    recettes.Lier(QrTotalAchat);
    TblAchat.Open();
    TblAchat.First();
    QrTotalAchat.Open();
    double ttc = 0, ht = 0, tva = 0;
    // Adds the two rows of the union. With expenses of 500 paid and receipts of 80, the second row
    // brings -80, 0 and 0: ttc ends at 420 while ht and tva stay those of the expenses.
    for (QrTotalAchat.First(); !QrTotalAchat.Eof(); QrTotalAchat.Next()) {
        ttc += QrTotalAchat.Fields(0).AsFloat();
        ht += QrTotalAchat.Fields(1).AsFloat();
        tva += QrTotalAchat.Fields(2).AsFloat();
    }
    QrTotalAchat.Close();

    // The procedure takes the entity as a plain name, bound.
    SpCalculInitCADep.UnPrepare();
    // The procedure is given a name even when no entity is chosen, namely ToutesEntites, unlike
    // the book's own parameter, which is left empty in that case.
    ExecuterProcedure(SpCalculInitCADep,
        {{"DATE_DEB", Filtres.Debut}, {"DATE_FIN", Filtres.Fin}, {"ENTITE_RAISOC", Filtres.Entite.isEmpty() ? ToutesEntites : Filtres.Entite}});
    const double initTTC = SpCalculInitCADep.ParamByName(QStringLiteral("MNT_CA_INIT_DEP")).AsFloat();
    const double initTVA = SpCalculInitCADep.ParamByName(QStringLiteral("MNT_CA_INIT_DEP_TVA")).AsFloat();
    Totaux.InitTTC = initTTC;
    Totaux.InitTVA = initTVA;
    // The procedure returns the amount with VAT and the VAT; the amount without is the difference.
    // 1200 and 200 give 1000.
    Totaux.InitHT = arrondi2(initTTC - initTVA);
    // Tells an opening of zero from one to show: a single non-zero figure is enough.
    Totaux.AvecInit = initTTC != 0 || initTVA != 0;
    // The three totals include the opening figures: an opening of 1000 and expenses of 350.50
    // without VAT give 1350.50. Rounding comes last, after the addition.
    Totaux.HT = arrondi2(ht + Totaux.InitHT);
    Totaux.TVA = arrondi2(tva + initTVA);
    Totaux.TTC = arrondi2(ttc + initTTC);
}

// False on a closed or empty book. Any ORIGINE other than "A" counts as a receipt, which is why a
// new row must be given "A".
bool TMdAchat::LigneRecette() const
{
    return TblAchat.Active() && !TblAchat.IsEmpty() && TblAchat.FieldByName(QStringLiteral("ORIGINE")).AsString() != QLatin1String("A");
}

// Called by the actions that write. Modifier does not call it, so that an expense of a closed year
// can still be opened for viewing.
void TMdAchat::RefuserExerciceClos()
{
    if (ExerciceCourantCloture)
        Refuser(QStringLiteral("Opération interdite sur un exercice clôturé"));
}

// Guards the actions on an existing row, the empty list included, so its callers may read the key
// fields right after it.
void TMdAchat::RefuserRecette()
{
    // A receipt's key would address the expense that bears the same one.
    if (TblAchat.IsEmpty() || LigneRecette())
        Abort();
}

// Flips the reconciled mark of the current row and writes it at once. The post goes through the
// header checks as well, so a row whose dates lie outside the current fiscal year is refused here
// too.
void TMdAchat::Pointer()
{
    RefuserRecette();
    RefuserExerciceClos();
    TField& pointe = TblAchat.FieldByName(QStringLiteral("AC_POINTE"));
    TblAchat.Edit();
    // "F" becomes "T"; any other value, an empty one included, becomes "F".
    pointe.SetAsString(pointe.AsString() == non ? oui : non);
    try {
        TblAchat.Post();
    } catch (...) {
        // A refused or failed write leaves the row as it was, nothing pending.
        if (TblAchat.State() == dsEdit)
            TblAchat.Cancel();
        // Needed besides Cancel: when the checks pass but the write fails, the row has already
        // left edit state and its change waits in the cache, where the next post would send it
        // again.
        TblAchat.CancelUpdates();
        throw;
    }
}

// The conditions are tested from the row itself to its links: receipt, closed year, confirmation,
// declared VAT period, then document number. The question is supplied by the caller and asked only
// if the general parameters want it; a refusal ends the deletion.
void TMdAchat::SupprimerAchat(bool (*Confirmer)())
{
    RefuserRecette();
    RefuserExerciceClos();
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !Confirmer())
        Abort();
    // Tested on the payment date AC_DATE, not on the operation date.
    if (PeriodeDeclaree(TblAchat.FieldByName(QStringLiteral("AC_DATE")).AsDateTime().date()))
        Refuser(QStringLiteral("Suppression de cette opération interdite, elle a été intégrée dans une déclaration de TVA, vous devez faire un "
                               "régularisation sur votre prochaine déclaration via le passage d'une écriture comptable"));
    // An expense with a DF_NUM is refused whatever its date.
    if (!TblAchat.FieldByName(QStringLiteral("DF_NUM")).AsString().isEmpty())
        Refuser(QStringLiteral("Suppression de cette opération interdite"));
    Supprimer();
}

// Takes its keys from the current row, so TblAchat must already stand on the expense. Reopening
// drops the lines of the expense shown before.
void TMdAchat::OuvrirLignes()
{
    TblAchatDet.Close();
    TblAchatDet.ParamByName(QStringLiteral("ID_EXERCICE")).SetValue(TblAchat.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger());
    TblAchatDet.ParamByName(QStringLiteral("ID")).SetValue(TblAchat.FieldByName(QStringLiteral("ID")).AsInteger());
    TblAchatDet.Open();
}

void TMdAchat::Creer()
{
    RefuserExerciceClos();
    // Set before the entry window opens, which reads it to choose the list of types, the enabled
    // controls and the way amounts are computed.
    Creation = true;
    TblAchat.Append();
    // Comes after Append so that the keys are those of the new row. It has no ID from
    // TblAchatNewRecord; the set is opened to take the lines that EcrireLignes adds.
    OuvrirLignes();
}

void TMdAchat::Modifier()
{
    RefuserRecette();
    // With Creation off, Calculer restores stored amounts instead of computing them, and the entry
    // window locks the fields that determine them.
    Creation = false;
    OuvrirLignes();
    TblAchat.Edit();
}

// Reads the source header and lines into memory first, since Append moves the current row to the
// copy. Document numbers, the due date link, the reconciled mark and the accounting flag are not
// in the list, so the copy gets the defaults of a new row for them.
void TMdAchat::Dupliquer()
{
    RefuserRecette();
    RefuserExerciceClos();
    // What the copy keeps: the header but its keys, its links and its states, and every line.
    QVariantMap entete;
    for (const char* champ : {"AC_REF", "AC_FOU_CODE", "AC_NATURE", "AC_MONTANT", "AC_PAIEMENT", "AC_DATE", "RBA_NOM", "AC_NUM_PIECE", "AC_TYPE_DEP",
             "AC_MONTANT_TVA", "DF_TYPE_TVA", "TVA_RECUP", "TAUX_RECUP_TVA", "AC_MONTANT_HT", "LIEU_OPER", "ENTITE_RAISOC", "AC_DATE_OPE"})
        entete.insert(QLatin1String(champ), TblAchat.FieldByName(QLatin1String(champ)).Value());
    TblAchatDet2.Close();
    TblAchatDet2.ParamByName(QStringLiteral("ID_EXERCICE")).SetValue(TblAchat.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger());
    TblAchatDet2.ParamByName(QStringLiteral("ID")).SetValue(TblAchat.FieldByName(QStringLiteral("ID")).AsInteger());
    TblAchatDet2.Open();
    QList<QVariantMap> lignes;
    for (TblAchatDet2.First(); !TblAchatDet2.Eof(); TblAchatDet2.Next()) {
        // The line keeps its ORDER_ID, so a copied line lands in the same slot as in the source.
        QVariantMap ligne{{QStringLiteral("ORDER_ID"), TblAchatDet2.FieldByName(QStringLiteral("ORDER_ID")).Value()}};
        for (const char* champ : valeursLigne)
            ligne.insert(QLatin1String(champ), TblAchatDet2.FieldByName(QLatin1String(champ)).Value());
        lignes << ligne;
    }
    TblAchatDet2.Close();

    Creation = true;
    TblAchat.Append();
    for (auto it = entete.cbegin(); it != entete.cend(); ++it)
        TblAchat.FieldByName(it.key()).SetValue(it.value());
    OuvrirLignes();
    for (const QVariantMap& ligne : lignes) {
        TblAchatDet.Append();
        TblAchatDet.FieldByName(QStringLiteral("ID_EXERCICE")).SetValue(TblAchat.FieldByName(QStringLiteral("ID_EXERCICE")).Value());
        // The copy may not have its number yet. EcrireLignes sets ID again on the lines in use
        // once Enregistrer has numbered the header.
        TblAchatDet.FieldByName(QStringLiteral("ID")).SetValue(TblAchat.FieldByName(QStringLiteral("ID")).Value());
        for (auto it = ligne.cbegin(); it != ligne.cend(); ++it)
            TblAchatDet.FieldByName(it.key()).SetValue(it.value());
        // Goes to the cache of TblAchatDet; the lines reach the database together with the header
        // when the save posts it.
        TblAchatDet.Post();
    }
}

// Closes and reopens each list, which makes it fit for a second call: the entry window uses it at
// its start and after a type, supplier, bank account or payment mode has been added.
void TMdAchat::OuvrirSaisie()
{
    for (TSQuery* requete : {&QrTypePaiement, &QrFournisseur, &QrBanque}) {
        requete->Close();
        requete->Open();
    }
    // A type hidden from new entries stays shown on an expense that has it.
    QrTypDepense.Close();
    QrTypDepense.SetSQL(Creation ? QStringLiteral("SELECT * FROM TYPE_DEPENSE WHERE SAISIE_ACHAT = 'T' ORDER BY CODE_TYP_DEP")
                                 : QStringLiteral("SELECT * FROM TYPE_DEPENSE ORDER BY CODE_TYP_DEP"));
    QrTypDepense.Open();
    QrTVA.Close();
    // Reads the current header row, so the row must be prepared before the lists are opened.
    QrTVA.ParamByName(QStringLiteral("LIEU_OPER")).SetValue(TblAchat.FieldByName(QStringLiteral("LIEU_OPER")).AsString());
    QrTVA.Open();
    for (TSQuery* requete : {&QrPlanComptable, &QrParams}) {
        requete->Close();
        requete->Open();
    }
}

// Resets the buffer to one record of default slots, then lays the stored or copied lines over it,
// and returns the number of lines to show. Two lines with ORDER_ID 1 and 2 fill slots 1 and 2,
// leave the others marked "F" and give 2. An expense without lines gives 1, so that the first slot
// is open for entry.
int TMdAchat::ChargerTampon()
{
    if (!CdsAchatDet.Active())
        CdsAchatDet.CreateDataSet();
    CdsAchatDet.EmptyDataSet();
    {
        // The defaults would otherwise set off the category lookup and Calculer for each slot, and
        // write sums into the header while the slots are half filled.
        const TSuspension suspension(ValidateursSuspendus);
        CdsAchatDet.Append();
        for (int n = 1; n <= NbLignesAchat; ++n) {
            Tampon("ORDER_ID_", n).SetAsInteger(n);
            SlotVide(n);
            Tampon("CONTROLE_DATA_", n).SetAsString(n == 1 ? oui : non);
        }
        CdsAchatDet.Post();
    }
    int lignes = 0;
    if (!TblAchatDet.Active())
        return 1;
    for (TblAchatDet.First(); !TblAchatDet.Eof(); TblAchatDet.Next()) {
        const int n = TblAchatDet.FieldByName(QStringLiteral("ORDER_ID")).AsInteger();
        // A line outside the slots has no place in the buffer and is passed over.
        if (n < 1 || n > NbLignesAchat)
            continue;
        ++lignes;
        // Repeated for each line, because the Post that ends the previous one has left edit state.
        CdsAchatDet.Edit();
        const QString compte = TblAchatDet.FieldByName(QStringLiteral("COMPTE")).AsString();
        Tampon("COMPTE_", n).SetAsString(compte);
        QrRechCategorie.Close();
        QrRechCategorie.ParamByName(QStringLiteral("NUMERO")).SetValue(compte);
        QrRechCategorie.Open();
        Tampon("CATEGORIE_", n).SetAsString(QrRechCategorie.IsEmpty() ? QString() : QrRechCategorie.Fields(0).AsString());
        QrRechCategorie.Close();
        // The code must be in place before the amount: the change of MONTANT_HT_n below computes
        // with the rate of this code. Calculer may search TblAchatDet by ORDER_ID meanwhile; it
        // finds the very line being read, so the loop keeps its place.
        Tampon("DF_TYPE_TVA_", n).SetValue(TblAchatDet.FieldByName(QStringLiteral("DF_TYPE_TVA")).Value());
        Tampon("RECUP_TVA_", n).SetValue(TblAchatDet.FieldByName(QStringLiteral("RECUP_TVA")).Value());
        Tampon("TAUX_RECUP_TVA_", n).SetValue(TblAchatDet.FieldByName(QStringLiteral("TAUX_RECUP_TVA")).Value());
        // VAT and TTC are not copied here; they follow from this assignment. For a copy they are
        // computed, 100 at 20 % giving 20 and 120; for a stored expense Calculer fetches them from
        // the line.
        Tampon("MONTANT_HT_", n).SetValue(TblAchatDet.FieldByName(QStringLiteral("MONTANT_HT")).Value());
        Tampon("CONTROLE_DATA_", n).SetAsString(oui);
        CdsAchatDet.Post();
    }
    return std::max(lignes, 1);
}

// Keeps the account number in step with the chosen category name. If several accounts bear the
// name, the first in order of NUMERO is taken; an unknown name leaves COMPTE_n as it was.
void TMdAchat::Categorie(int n)
{
    if (ValidateursSuspendus)
        return;
    QrRechCompte.Close();
    QrRechCompte.ParamByName(QStringLiteral("NOM_A_AFFICHER")).SetValue(Tampon("CATEGORIE_", n).AsString());
    QrRechCompte.Open();
    if (!QrRechCompte.IsEmpty())
        Tampon("COMPTE_", n).SetAsString(QrRechCompte.Fields(0).AsString());
    QrRechCompte.Close();
}

// Source tells which field was entered, so the others are derived from it and it is left alone. A
// creation computes with the rate of the code, a stored expense gets its stored figures back, and
// in both cases the header's sums are renewed at the end.
void TMdAchat::Calculer(int n, Saisie Source)
{
    if (ValidateursSuspendus || calcul_)
        return;
    // Assigning HT or TTC below fires their own handlers. Without the flag an entered HT would set
    // TTC, which would compute HT back from the rounded value, and so on.
    const TSuspension suspension(calcul_);
    TField& ht = Tampon("MONTANT_HT_", n);
    TField& tva = Tampon("MONTANT_TVA_", n);
    TField& ttc = Tampon("MONTANT_TTC_", n);
    if (Creation) {
        const double taux = MdBaseFactDev->RechTauxTVA(Tampon("DF_TYPE_TVA_", n).AsString());
        if (UE()) {
            // For "UE" there is no VAT in the slot: HT and TTC are made equal, starting from the
            // one entered. An HT of 250 gives a TTC of 250.
            tva.SetAsFloat(0);
            (Source == Saisie::TTC ? ht : ttc).SetAsFloat((Source == Saisie::TTC ? ttc : ht).AsFloat());
        } else if (Source == Saisie::HT) {
            // VAT is rounded before it is added: 83.33 at 20 % gives 16.67 and a TTC of 100.00.
            tva.SetAsFloat(arrondi2(ht.AsFloat() * taux / 100));
            ttc.SetAsFloat(arrondi2(tva.AsFloat() + ht.AsFloat()));
        } else if (Source == Saisie::CodeTVA) {
            // A change of code keeps HT and moves the other two: HT 100 from 20 % to 10 % takes
            // TTC from 120 to 110 and VAT from 20 to 10.
            ttc.SetAsFloat(arrondi2(ht.AsFloat() * (taux / 100 + 1)));
            tva.SetAsFloat(arrondi2(ttc.AsFloat() - ht.AsFloat()));
        } else {
            // HT is rounded first and VAT takes the rest, so the two add up to the amount typed:
            // 100 at 20 % gives 83.33 and 16.67.
            ht.SetAsFloat(arrondi2(ttc.AsFloat() / (taux / 100 + 1)));
            tva.SetAsFloat(arrondi2(ttc.AsFloat() - ht.AsFloat()));
        }
    } else if (TblAchatDet.Active() && TblAchatDet.Locate(QStringLiteral("ORDER_ID"), n)) {
        // An expense already written keeps the amounts it was stored with.
        (Source == Saisie::TTC ? ht : ttc)
            .SetValue(TblAchatDet.FieldByName(Source == Saisie::TTC ? QStringLiteral("MONTANT_HT") : QStringLiteral("MONTANT_TTC")).Value());
        tva.SetValue(TblAchatDet.FieldByName(QStringLiteral("MONTANT_TVA")).Value());
    }
    CalculerTotaux();
}

// Adds up the slots without looking at their marks, which works because an unused slot is kept at
// 0 by SlotVide. Two lines of 120 and 60 give an AC_MONTANT of 180. The buffer must hold its
// record, and the header goes into edit state if it was only browsed.
double TMdAchat::CalculerTotaux()
{
    double ht = 0, tva = 0, ttc = 0;
    for (int n = 1; n <= NbLignesAchat; ++n) {
        ht += Tampon("MONTANT_HT_", n).AsFloat();
        tva += Tampon("MONTANT_TVA_", n).AsFloat();
        ttc += Tampon("MONTANT_TTC_", n).AsFloat();
    }
    if (TblAchat.State() == dsBrowse)
        TblAchat.Edit();
    TblAchat.FieldByName(QStringLiteral("AC_MONTANT")).SetAsFloat(ttc);
    TblAchat.FieldByName(QStringLiteral("AC_MONTANT_HT")).SetAsFloat(ht);
    TblAchat.FieldByName(QStringLiteral("AC_MONTANT_TVA")).SetAsFloat(tva);
    return ttc;
}

// Puts a slot back to its defaults. The caller must have the buffer in edit or insert state, and
// sets CONTROLE_DATA_n itself, because a new entry keeps slot 1 in use.
void TMdAchat::SlotVide(int n)
{
    Tampon("COMPTE_", n).SetAsString(QString());
    Tampon("CATEGORIE_", n).SetAsString(QString());
    Tampon("MONTANT_HT_", n).SetAsFloat(0);
    Tampon("DF_TYPE_TVA_", n).SetAsString(QStringLiteral("03"));
    Tampon("MONTANT_TVA_", n).SetAsFloat(0);
    Tampon("MONTANT_TTC_", n).SetAsFloat(0);
    Tampon("RECUP_TVA_", n).SetAsString(oui);
    Tampon("TAUX_RECUP_TVA_", n).SetAsFloat(100);
}

void TMdAchat::ViderLigne(int n)
{
    if (CdsAchatDet.State() == dsBrowse)
        CdsAchatDet.Edit();
    SlotVide(n);
    // The "F" makes Enregistrer skip the slot and EcrireLignes delete the line it may already
    // have, as for a copied line dropped before the save.
    Tampon("CONTROLE_DATA_", n).SetAsString(non);
    CdsAchatDet.Post();
    CalculerTotaux();
}

// Looks at the first declaration, by ID, whose dates include the day, and is true for the two
// states compared below. No declaration, another state or an invalid date gives false. The texts
// must match ETAT letter for letter, accents included.
bool TMdAchat::PeriodeDeclaree(const QDate& Jour)
{
    if (!Jour.isValid())
        return false;
    QrDeclaTVA.Close();
    QrDeclaTVA.ParamByName(QStringLiteral("DATE_ACHAT_1")).SetValue(Jour.startOfDay());
    // The start of the day is bound here too: a declaration that ends on 31 March at midnight
    // still includes an expense of 31 March.
    QrDeclaTVA.ParamByName(QStringLiteral("DATE_ACHAT_2")).SetValue(Jour.startOfDay());
    QrDeclaTVA.Open();
    QrDeclaTVA.First();
    const QString etat = QrDeclaTVA.IsEmpty() ? QString() : QrDeclaTVA.FieldByName(QStringLiteral("ETAT")).AsString();
    QrDeclaTVA.Close();
    return etat == QStringLiteral("Déclarée") || etat == QStringLiteral("Déclarée et payée");
}

void TMdAchat::ControlerEnregistrement()
{
    // Only a row in edit state is looked up; one being inserted has no accounting entry of its own
    // yet.
    if (TblAchat.State() == dsEdit
        && Trouve(QrEcritureValidee,
            {{"ID_EXERCICE", TblAchat.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger()},
                {"ID", TblAchat.FieldByName(QStringLiteral("ID")).AsInteger()},
                {"ORDER_ID", TblAchat.FieldByName(QStringLiteral("ORDER_ID")).AsInteger()}}))
        Refuser(QStringLiteral("Opération interdite sur une écriture validée"));
    // The date as stored too: an expense of a declared period is never moved out of it.
    const TField& date = TblAchat.FieldByName(QStringLiteral("AC_DATE"));
    // An expense moved from a declared March to an open April is refused because of its old date,
    // even though the new one is free. A row without an old date passes that half, since an
    // invalid date is not declared.
    if (PeriodeDeclaree(date.AsDateTime().date()) || PeriodeDeclaree(date.OldValue().toDateTime().date()))
        Refuser(QStringLiteral("Création ou suppression d'une opération interdite, une déclaration de TVA a été effectuée sur la période incluant la "
                               "date de l'opération de cette dépense, vous devez faire une régularisation via le passage d'une écriture comptable"),
            QStringLiteral("EdAcDate"));
}

// Brings TblAchatDet into line with the slots: a slot marked "T" updates its line or adds one,
// another slot loses its line if there is one. The changes stay in the cache until the header's
// AfterPost. The header must be numbered first, because the keys are copied from it.
void TMdAchat::EcrireLignes()
{
    const int exercice = TblAchat.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger();
    const int id = TblAchat.FieldByName(QStringLiteral("ID")).AsInteger();
    if (!TblAchatDet.Active())
        OuvrirLignes();
    for (int n = NbLignesAchat; n >= 1; --n) {
        const bool existe = TblAchatDet.Locate(QStringLiteral("ORDER_ID"), n);
        if (Tampon("CONTROLE_DATA_", n).AsString() != oui) {
            if (existe)
                TblAchatDet.Delete();
            continue;
        }
        if (existe)
            TblAchatDet.Edit();
        else
            TblAchatDet.Append();
        TblAchatDet.FieldByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(exercice);
        TblAchatDet.FieldByName(QStringLiteral("ID")).SetAsInteger(id);
        TblAchatDet.FieldByName(QStringLiteral("ORDER_ID")).SetAsInteger(n);
        for (const char* champ : valeursLigne)
            TblAchatDet.FieldByName(QLatin1String(champ)).SetValue(Tampon((std::string(champ) + "_").c_str(), n).Value());
        TblAchatDet.Post();
    }
}

// Goes from checks to writes: the entry as a whole, the used slots, the header, then the number,
// the lines, the post and the accounting transfer. A refusal on the way leaves before a number is
// taken or a line is touched.
void TMdAchat::Enregistrer()
{
    // After a refused write the row waits in the cache: it is checked and written again.
    if (TblAchat.State() == dsBrowse)
        TblAchat.Edit();
    ControlerEnregistrement();
    {
        const TSuspension suspension(ValidateursSuspendus);
        // Ends an edit still open in the buffer, so that the checks read what was last entered.
        // The suspension around it keeps the field handlers from recomputing meanwhile.
        if (CdsAchatDet.State() == dsEdit || CdsAchatDet.State() == dsInsert)
            CdsAchatDet.Post();
        CdsAchatDet.First();
        for (int n = 1; n <= NbLignesAchat; ++n) {
            // A slot not in use holds defaults with an empty category, which the checks below
            // would reject.
            if (Tampon("CONTROLE_DATA_", n).AsString() != oui)
                continue;
            if (ErreurChampAlphaNonRenseigne(Tampon("CATEGORIE_", n)))
                Refuser(QString(), controleLigne("CbxCategorie", n));
            if (ErreurChampAlphaNonRenseigne(Tampon("DF_TYPE_TVA_", n)))
                Refuser(QString(), controleLigne("EdTVA", n));
            // A negative amount is a credit: only 0 is refused.
            if (ErreurChampNumNonRenseigne(Tampon("MONTANT_HT_", n)))
                Refuser(QString(), controleLigne("EdMontantHT", n));
        }
        // The header's checks before its number, which its lines carry.
        TblAchatBeforePost(TblAchat);
        // Must stand between the header's checks and EcrireLignes: earlier, a refused entry would
        // use up a number; later, the lines would be keyed without it.
        Numeroter("ID", [] { return MdBaseFactDev->IdAchat(); });
        EcrireLignes();
    }
    // Runs the header checks a second time through BeforePost, then AfterPost writes lines and
    // header. Everything before this line has changed only the local caches.
    TblAchat.Post();
    Comptabiliser();
}

// Hands the expense to the accounting transfer by its three keys. It comes after the post because
// the procedure works in the database, where the row must already be written.
void TMdAchat::Comptabiliser()
{
    TStoredProc& transfert = MdBaseFactDev->SpTransfertCompta;
    transfert.UnPrepare();
    ExecuterProcedure(transfert,
        {{"EXERCICE", TblAchat.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger()},
            {"ACHAT_ID", TblAchat.FieldByName(QStringLiteral("ID")).AsInteger()},
            {"ACHAT_ORDER_ID", TblAchat.FieldByName(QStringLiteral("ORDER_ID")).AsInteger()}});
}

// Deletes through the database procedure and not through the data set, so AfterDelete does not run
// and the row stays in the open TblAchat until the book is read again. An empty book returns
// without doing anything.
void TMdAchat::Supprimer()
{
    if (TblAchat.IsEmpty())
        return;
    TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
    ExecuterProcedure(SpSuppAchat,
        {{"ID", TblAchat.FieldByName(QStringLiteral("ID")).AsInteger()},
            {"ID_EXERCICE", TblAchat.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger()},
            {"ORDER_ID", TblAchat.FieldByName(QStringLiteral("ORDER_ID")).AsInteger()}});
    // Reached only when the procedure has ended without an exception.
    transaction.Commit();
}

// Gives a new row its defaults, which Dupliquer then overwrites in part. ID is left out, since
// Enregistrer numbers the row at the save. Both dates start empty, so the user has to give them.
void TMdAchat::TblAchatNewRecord(TDataSet& DataSet)
{
    const auto texte = [&DataSet](const char* Champ, const QString& Valeur) { DataSet.FieldByName(QLatin1String(Champ)).SetAsString(Valeur); };
    DataSet.FieldByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
    DataSet.FieldByName(QStringLiteral("ORDER_ID")).SetAsInteger(1);
    DataSet.FieldByName(QStringLiteral("AC_DATE_OPE")).Clear();
    DataSet.FieldByName(QStringLiteral("AC_DATE")).Clear();
    for (const char* vide :
        {"AC_REF", "AC_NATURE", "AC_FOU_CODE", "AC_PAIEMENT", "RBA_NOM", "DF_NUM", "AC_NUM_PIECE", "AC_TYPE_DEP", "DF_NUM_AV", "DF_NUM_RBT"})
        texte(vide, QString());
    for (const char* zero : {"AC_MONTANT", "ID_ECHEANCE", "AC_MONTANT_TVA", "TAUX_RECUP_TVA", "AC_MONTANT_HT"})
        DataSet.FieldByName(QLatin1String(zero)).SetAsFloat(0);
    for (const char* faux : {"AC_DETAIL", "AC_POINTE", "GEN_AUTO_ECH", "TVA_RECUP", "BASCULE_COMPTA"})
        texte(faux, non);
    texte("DF_TYPE_TVA", Entreprise ? Entreprise->WTVADefault() : QString());
    // This assignment also runs the LIEU_OPER handler, which loads the VAT codes of that place.
    texte("LIEU_OPER", QStringLiteral("France"));
    texte("ENTITE_RAISOC", EntiteNouvelleFiche());
    texte("ORIGINE", QStringLiteral("A"));
}

// Checks required fields and dates in turn, and the first failure stops the post. Each refusal
// names a control of the entry window by its object name, so renaming a control there means
// changing it here. Enregistrer also calls it directly, ahead of the numbering.
void TMdAchat::TblAchatBeforePost(TDataSet& DataSet)
{
    const QString controleOpe = QStringLiteral("EdAcDateOpe");
    TField& operation = DataSet.FieldByName(QStringLiteral("AC_DATE_OPE"));
    if (ErreurChampAlphaNonRenseigne(operation))
        Refuser(QString(), controleOpe);
    const QDate jourOpe = operation.AsDateTime().date();
    // Both limits are included: for a year from 1 January to 31 December, 31 December passes and
    // the next 1 January is refused. Only the day is compared, so a stored time does not matter.
    if (jourOpe < DebutExerciceCourant || jourOpe > FinExerciceCourant)
        Refuser(QStringLiteral("La date de l'opération doit être comprise dans la période de l'exercice comptable"), controleOpe);
    Obligatoire("AC_TYPE_DEP", QStringLiteral("EdAcTypDep"));
    Obligatoire("AC_REF", QStringLiteral("EdReference"));
    Obligatoire("AC_NATURE", QStringLiteral("EdacNature"));
    Obligatoire("RBA_NOM", QStringLiteral("EdRbaNom"));
    Obligatoire("AC_PAIEMENT", QStringLiteral("EdModePaiement"));
    const QString controleDate = QStringLiteral("EdAcDate");
    TField& reglement = DataSet.FieldByName(QStringLiteral("AC_DATE"));
    if (ErreurChampAlphaNonRenseigne(reglement))
        Refuser(QString(), controleDate);
    const QDate jour = reglement.AsDateTime().date();
    if (jour < DebutExerciceCourant || jour > FinExerciceCourant)
        Refuser(QStringLiteral("La date de de règlement doit être comprise dans la période de l'exercice comptable"), controleDate);
}

// Bound to both AfterPost and AfterDelete, so the reconciled mark and the save need no separate
// call to write. The lines take part only when their set is open; the mark can be flipped without
// it.
void TMdAchat::TblAchatAfterPost()
{
    // The lines before their header, in one transaction: all of it lands, or none.
    std::vector<TDataSet*> caches;
    if (TblAchatDet.Active())
        caches.push_back(&TblAchatDet);
    caches.push_back(&TblAchat);
    if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, caches))
        Abort();
}

// Proposes the payment date from the operation date and the terms of the chosen mode. It needs
// both: with no mode or no valid operation date, AC_DATE is left as it is, and likewise when no
// due date can be computed.
void TMdAchat::TblAchatAC_PAIEMENTValidate(TField& Sender)
{
    const QDate operation = TblAchat.FieldByName(QStringLiteral("AC_DATE_OPE")).AsDateTime().date();
    if (Sender.AsString().isEmpty() || !operation.isValid())
        return;
    QrModePaiement.Close();
    QrModePaiement.ParamByName(QStringLiteral("DF_TYPE_PAIEMENT")).SetValue(Sender.AsString());
    QrModePaiement.Open();
    // A mode without its row is paid on the day.
    const bool trouve = !QrModePaiement.IsEmpty();
    const QDate echeance = CalculDateEcheance(Sender.AsString(), trouve ? QrModePaiement.FieldByName(QStringLiteral("FIN_MOIS")).AsString() : non,
        trouve ? QrModePaiement.FieldByName(QStringLiteral("FIN_MOIS_2")).AsString() : non, operation,
        trouve ? QrModePaiement.FieldByName(QStringLiteral("JOURS")).AsInteger() : 0,
        trouve ? QrModePaiement.FieldByName(QStringLiteral("CHOIX")).AsInteger() : 0);
    QrModePaiement.Close();
    if (echeance.isValid())
        TblAchat.FieldByName(QStringLiteral("AC_DATE")).SetAsDateTime(echeance.startOfDay());
}

// Reloads the VAT codes offered in the slots for the new place of operation. An empty place keeps
// the list that was open.
void TMdAchat::TblAchatLIEU_OPERValidate(TField& Sender)
{
    if (Sender.AsString().isEmpty())
        return;
    QrTVA.Close();
    QrTVA.ParamByName(QStringLiteral("LIEU_OPER")).SetValue(Sender.AsString());
    QrTVA.Open();
}
