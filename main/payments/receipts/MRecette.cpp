/*
 * Reads the receipts book, computes its totals and guards the writing of its rows. Preparer turns
 * one set of filters into conditions for both halves of a union, receipts and refunds of credit
 * notes, and serves the list, the sums and the printed book alike. ORDER_ID tells the halves apart
 * afterwards: 0 marks a refund, which is never edited as a receipt. The entry form works on a row
 * that Creer or Modifier has prepared; field handlers keep the three amounts consistent, and the
 * checks before posting refuse an incomplete row. The last filters are kept so that a
 * reconciliation can reload the same list.
 */
#include "MRecette.h"

#include "ChoixEntite.h"
#include "ConditionsRecherche.h"
#include "DeclarationModule.h"
#include "EntiteNouvelle.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

namespace {

const QString oui = QStringLiteral("T");

// One list row per stored row: the receipts by date and key, then the refunds of credit notes as
// negative amounts (their stored amounts kept as they are). A refund carries the customer and the
// disbursement flag of its credit note. The receipts are read walking their date index, so that the
// grid's first rows come at once instead of after the whole period.
const QString colonnesRecettes = QStringLiteral(
    "R.ID_EXERCICE, R.ID, R.ORDER_ID, R.RC_DATE, R.RC_REF, C.CLI_RAISOC, R.RC_NATURE, "
    "IIF(R.RC_MONTANT_TVA IS NULL, 0, COALESCE(R.RC_MONTANT, 0) - R.RC_MONTANT_TVA) AS SUM_2, COALESCE(R.RC_MONTANT_TVA, 0) AS SUM_1, "
    "COALESCE(R.RC_MONTANT, 0) AS \"SUM\", R.RC_POINTE, "
    "(SELECT COUNT(*) FROM DOCUMENTS D WHERE D.ID_EXERCICE = R.ID_EXERCICE AND D.ID_RECETTE = R.ID) AS NB_DOC, "
    "COALESCE(R.RC_MONTANT_HT, 0) AS HT, COALESCE(R.RC_MONTANT_TVA, 0) AS TVA, R.RC_CLI_CODE, R.DF_NUM, R.RC_PAIEMENT, R.RBA_NOM, "
    "R.RC_NUM_PIECE, R.RC_TYP_REC, R.TYPE_DF, R.RC_DETAIL, R.RC_MONTANT, R.RC_MONTANT_HT, R.RC_MONTANT_TVA, R.ENTITE_RAISOC, "
    "R.TRANSFERT_COMPTA, R.DF_DEBOURS, E.DT_DEB_EX, E.DT_FIN_EX");
// A UNION pairs columns by position, so this list must keep the order and number of
// colonnesRecettes. The constant 0 stands in the place of ORDER_ID and is what LigneRemboursement
// tests. A credit note of 120 with 20 of VAT shows as -100, -20 and -120, while its stored amounts
// further on stay 120 and 20.
const QString colonnesRemboursements
    = QStringLiteral("A.ID_EXERCICE, A.ID, 0, A.AC_DATE, A.AC_REF, F.CLI_RAISOC, A.AC_NATURE, "
                     "-IIF(A.AC_MONTANT_TVA IS NULL, 0, COALESCE(A.AC_MONTANT, 0) - A.AC_MONTANT_TVA), -COALESCE(A.AC_MONTANT_TVA, 0), "
                     "-COALESCE(A.AC_MONTANT, 0), A.AC_POINTE, "
                     "(SELECT COUNT(*) FROM DOCUMENTS D WHERE D.ID_EXERCICE = A.ID_EXERCICE AND D.ID_ACHAT = A.ID), "
                     "-COALESCE(A.AC_MONTANT_HT, 0), -COALESCE(A.AC_MONTANT_TVA, 0), F.CLI_CODE, A.DF_NUM, A.AC_PAIEMENT, A.RBA_NOM, "
                     "A.AC_NUM_PIECE, 'AVOIR', 'AV', A.AC_DETAIL, A.AC_MONTANT, A.AC_MONTANT_HT, A.AC_MONTANT_TVA, A.ENTITE_RAISOC, "
                     "A.BASCULE_COMPTA, F.DF_DEBOURS, E.DT_DEB_EX, E.DT_FIN_EX");
// %1 the receipts' conditions, %2 the refunds'.
const QString sourcesRecettes
    = QStringLiteral(" FROM RECETTE R JOIN EXERCICES E ON E.ID = R.ID_EXERCICE JOIN TYPE_RECETTE T ON T.CODE_TYP_REC = R.RC_TYP_REC "
                     "LEFT JOIN CLIENT C ON C.CLI_CODE = R.RC_CLI_CODE%1");
// The outer join keeps a refund whose credit note is not found in the same fiscal year; its
// customer and disbursement flag are then null.
const QString sourcesRemboursements = QStringLiteral(
    " FROM ACHAT A JOIN EXERCICES E ON E.ID = A.ID_EXERCICE LEFT JOIN FACTDEV F ON F.DF_NUM = A.DF_NUM AND F.ID_EXERCICE = A.ID_EXERCICE%2");

// The ORDER BY sits inside the first half and so sorts the receipts only, in the order of the
// index the PLAN walks. The indexes are named in the text: dropping or renaming one makes the
// statement fail. The %1 marker falls before the PLAN, and %2 ends the statement, which lets
// Preparer append a final sort.
const QString sqlRecettes = QStringLiteral("SELECT * FROM (SELECT ") + colonnesRecettes + sourcesRecettes
    + QStringLiteral(" PLAN JOIN (JOIN (JOIN (R ORDER IX_RECETTE_DATE_CLE, E INDEX (PK_EXERCICES)), T INDEX (PK_TYPE_RECETTE)), C INDEX (PK_CLIENT)) "
                     "ORDER BY R.RC_DATE, R.ID_EXERCICE, R.ID, R.ORDER_ID) UNION ALL SELECT ")
    + colonnesRemboursements + sourcesRemboursements;
// The customer's name of a receipt: joined for the list, looked up for the sums only when searched.
const QString clientJoint = QStringLiteral("C.CLI_RAISOC");
// The sums do not join CLIENT, so the joined column's name would be unknown there; this expression
// takes its place in the conditions.
const QString clientCherche = QStringLiteral("(SELECT C.CLI_RAISOC FROM CLIENT C WHERE C.CLI_CODE = R.RC_CLI_CODE)");
// The sums of the same rows. The receipts are read year by year and type by type through their
// index, so that the period is neither sorted nor looked up row by row.
const QString sqlTotalRecettes
    = QStringLiteral("SELECT COALESCE(SUM(M), 0), COALESCE(SUM(H), 0), COALESCE(SUM(T), 0) FROM ("
                     "SELECT R.RC_MONTANT M, R.RC_MONTANT_HT H, R.RC_MONTANT_TVA T FROM EXERCICES E CROSS JOIN TYPE_RECETTE Y "
                     "JOIN RECETTE R ON R.ID_EXERCICE = E.ID AND R.RC_TYP_REC = Y.CODE_TYP_REC%1 "
                     "PLAN JOIN (E NATURAL, Y NATURAL, R INDEX (IX_RECETTE_EXERCICE_TYPE)) "
                     "UNION ALL SELECT -COALESCE(A.AC_MONTANT, 0), -COALESCE(A.AC_MONTANT_HT, 0), -COALESCE(A.AC_MONTANT_TVA, 0)")
    + sourcesRemboursements + QStringLiteral(")");

// The conditions of one selection: the period on its date column, the entity, the customer name
// (containing the text, or starting with it) and the disbursement flag, every value bound.
TConditionsRecherche Conditions(
    const TFiltresLivre& Filtres, bool Commence, const QString& Date, const QString& Alias, const QString& Client, const QString& Debours)
{
    TConditionsRecherche conditions;
    // The upper bound is the start of the following day, excluded: for 1 to 31 January, a row of
    // the 31st at 18:00 is kept and one of 1 February at 00:00 is not.
    conditions.Ajouter(QStringLiteral("%1 >= :DATE_DEB And %1 < :DATE_FIN_SUIV").arg(Date),
        {{QStringLiteral("DATE_DEB"), Filtres.Debut.startOfDay()}, {QStringLiteral("DATE_FIN_SUIV"), Filtres.Fin.addDays(1).startOfDay()}});
    // The alias tells which half is being filtered. Two receipt types stay out of the book, and an
    // expense counts as a refund only if it is an 'AVOIR' whose DF_NUM_RBT is null or empty.
    if (Alias == QLatin1String("R"))
        conditions.Ajouter(QStringLiteral("R.RC_TYP_REC Not In ('GAINSDIV', 'PERTE')"));
    else
        conditions.Ajouter(QStringLiteral("A.AC_TYPE_DEP = 'AVOIR' And Coalesce(A.DF_NUM_RBT, '') = ''"));
    // An empty entity and the "all entities" entry both mean no condition at all.
    if (!Filtres.Entite.isEmpty() && Filtres.Entite != ToutesEntites)
        conditions.Ajouter(
            QStringLiteral("%1.ENTITE_RAISOC = Cast(:ENTITE As VarChar(200))").arg(Alias), {{QStringLiteral("ENTITE"), Filtres.Entite}});
    if (Commence)
        conditions.CommencePar(Client, QStringLiteral("CLIENT"), Filtres.Nom.trimmed());
    else
        conditions.Contient(Client, QStringLiteral("CLIENT"), Filtres.Nom.trimmed(), true);
    // A null flag does not equal 'F', so a refund whose credit note was not found is left out
    // here.
    if (Filtres.HorsDebours)
        conditions.Ajouter(Debours + QStringLiteral(" = 'F'"));
    return conditions;
}

// Leaves the query closed, with its text and values set; the caller opens it.
void Preparer(TQuery& Requete, const QString& Modele, const TFiltresLivre& Filtres, bool Commence, const QString& Client, const QString& Fin = {})
{
    const TConditionsRecherche recettes
        = Conditions(Filtres, Commence, QStringLiteral("R.RC_DATE"), QStringLiteral("R"), Client, QStringLiteral("R.DF_DEBOURS"));
    const TConditionsRecherche remboursements = Conditions(
        Filtres, Commence, QStringLiteral("A.AC_DATE"), QStringLiteral("A"), QStringLiteral("F.CLI_RAISOC"), QStringLiteral("F.DF_DEBOURS"));
    Requete.Close();
    // The two-argument form of arg() replaces both markers in a single pass, so nothing inside the
    // first clause can be taken for the second marker.
    Requete.SetSQL(Modele.arg(recettes.Clause(), remboursements.Clause()) + Fin);
    // Both halves use the same parameter names with values from the same filters, so the second
    // binding repeats the first and changes nothing.
    recettes.Lier(Requete);
    remboursements.Lier(Requete);
}

double Montant(TQuery& Requete, int Colonne)
{
    return Requete.Fields(Colonne).AsFloat();
}

} // namespace

// The two lists name the key and the stored columns of RECETTE; what the query computes or joins,
// such as SUM, NB_DOC or CLI_RAISOC, is left out of them.
TMdRecette::TMdRecette(QObject* owner)
    : TDonneesReference(QStringLiteral("TblRecette"), sqlRecettes.arg(QString(), QString()), QStringLiteral("RECETTE"),
        {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID"), QStringLiteral("ORDER_ID")},
        {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID"), QStringLiteral("ORDER_ID"), QStringLiteral("TYPE_DF"), QStringLiteral("RC_CLI_CODE"),
            QStringLiteral("RC_MONTANT"), QStringLiteral("RC_PAIEMENT"), QStringLiteral("RC_DETAIL"), QStringLiteral("RC_POINTE"),
            QStringLiteral("RC_DATE"), QStringLiteral("RBA_NOM"), QStringLiteral("RC_NUM_PIECE"), QStringLiteral("RC_TYP_REC"),
            QStringLiteral("DF_NUM"), QStringLiteral("RC_REF"), QStringLiteral("RC_NATURE"), QStringLiteral("RC_MONTANT_TVA"),
            QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("RC_MONTANT_HT"), QStringLiteral("ENTITE_RAISOC"), QStringLiteral("DF_DEBOURS")},
        owner)
{
    setObjectName(QStringLiteral("MdRecette"));
    // Rows are fetched a hundred at a time, which goes with the query's index walk: the first
    // screen need not wait for the whole period.
    TblRecette.PacketRecords = 100;
    DeclarerChamps(TblRecette,
        {{"ID_EXERCICE", ftInteger}, {"ID", ftInteger}, {"ORDER_ID", ftInteger}, {"RC_DATE", ftDateTime, 0, "Date"},
            {"RC_REF", ftString, 50, "Référence"}, {"CLI_RAISOC", ftString, 60}, {"RC_NATURE", ftString, 100, "Nature"}, {"SUM_2", ftFloat},
            {"SUM_1", ftFloat}, {"SUM", ftFloat}, {"RC_POINTE", ftString, 1, "", true}, {"NB_DOC", ftInteger}, {"HT", ftFloat}, {"TVA", ftFloat},
            {"RC_CLI_CODE", ftString, 7}, {"DF_NUM", ftString, 15}, {"RC_PAIEMENT", ftString, 20}, {"RBA_NOM", ftString, 20, "Compte bancaire"},
            {"RC_NUM_PIECE", ftString, 20}, {"RC_TYP_REC", ftString, 10}, {"TYPE_DF", ftString, 2}, {"RC_DETAIL", ftString, 1},
            {"RC_MONTANT", ftFloat}, {"RC_MONTANT_HT", ftFloat}, {"RC_MONTANT_TVA", ftFloat}, {"ENTITE_RAISOC", ftString, 64},
            {"TRANSFERT_COMPTA", ftString, 1}, {"DF_DEBOURS", ftString, 1}, {"DT_DEB_EX", ftDateTime}, {"DT_FIN_EX", ftDateTime}});
    FormaterDate(TblRecette.FieldByName(QStringLiteral("RC_DATE")));
    for (const char* montant : {"SUM_2", "SUM_1", "SUM", "RC_MONTANT", "RC_MONTANT_HT", "RC_MONTANT_TVA"})
        FormaterChamp(TblRecette.FieldByName(QLatin1String(montant)), FormatMontant, QStringLiteral("0.00"));
    // Only the displayed text changes: the field keeps its number, which NombreDocuments reads.
    TblRecette.FieldByName(QStringLiteral("NB_DOC")).OnGetText
        = [](TField& Sender, QString& Text, bool) { Text = Sender.AsInteger() == 0 ? QStringLiteral("-") : QString::number(Sender.AsInteger()); };
    TblRecette.OnNewRecord = [this](TDataSet& DataSet) { TblRecetteNewRecord(DataSet); };
    TblRecette.BeforePost = [this](TDataSet& DataSet) { TblRecetteBeforePost(DataSet); };
    TblRecette.FieldByName(QStringLiteral("RC_MONTANT")).OnChange = [this](TField& Sender) { TblRecetteRC_MONTANTValidate(Sender); };
    TblRecette.FieldByName(QStringLiteral("RC_MONTANT_HT")).OnChange = [this](TField& Sender) { TblRecetteRC_MONTANT_HTValidate(Sender); };
    TblRecette.FieldByName(QStringLiteral("RC_MONTANT_TVA")).OnChange = [this](TField& Sender) { TblRecetteRC_MONTANT_TVAValidate(Sender); };
    // Nobody edits the list's rows in place: only the entry form and the reconciliation do.
    DsRecette.AutoEdit = false;

    DeclarerLecture(QrTypeRecette, QStringLiteral("QrTypeRecette"),
        QStringLiteral("SELECT CODE_TYP_REC, LIB_TYP_REC FROM TYPE_RECETTE WHERE :TOUS = 'T' OR SUPP_POSS = 'T' ORDER BY CODE_TYP_REC"));
    DeclarerLecture(QrTypePaiement, QStringLiteral("QrTypePaiement"), QStringLiteral("SELECT CODE, LIBELLE FROM TYPE_PAIEMENT ORDER BY CODE"));
    DeclarerLecture(QrClient, QStringLiteral("QrClient"), QStringLiteral("SELECT CLI_CODE, CLI_RAISOC FROM CLIENT ORDER BY CLI_CODE"));
    DeclarerLecture(QrBanque, QStringLiteral("QrBanque"), QStringLiteral("SELECT RBA_NOM, RBA_DOMICI, RBA_LIB FROM BANQUE ORDER BY RBA_NOM"));
    DsTypeRecette.SetDataSet(&QrTypeRecette);
    DsTypePaiement.SetDataSet(&QrTypePaiement);
    DsClient.SetDataSet(&QrClient);
    DsBanque.SetDataSet(&QrBanque);
    DeclarerProcedure(SpIdRecette, QStringLiteral("SpIdRecette"), QStringLiteral("ID_RECETTE"));
    DeclarerProcedure(SpCalculInitCA, QStringLiteral("SpCalculInitCA"), QStringLiteral("CALCUL_CA_INIT"));
    DeclarerLecture(QrRechRecette, QStringLiteral("QrRechRecette"),
        QStringLiteral("SELECT ID FROM DOCUMENTS WHERE ID_EXERCICE = :ID_EXERCICE AND ID_RECETTE = :ID_RECETTE"));
    DeclarerModifiable(TblAchat, UpdAchat, QStringLiteral("TblAchat"),
        QStringLiteral("SELECT ID_EXERCICE, ID, ORDER_ID, AC_POINTE FROM ACHAT WHERE DF_NUM = :DF_NUM"), QStringLiteral("ACHAT"),
        {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID"), QStringLiteral("ORDER_ID")}, {QStringLiteral("AC_POINTE")});
    // Each expense row flagged is written at once, as a receipt is.
    TblAchat.AfterPost = [this](TDataSet&) {
        // Aborting here also stops the loop in Pointer at the first expense row that could not be
        // written.
        if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&TblAchat}))
            Abort();
    };
    // Opened only by CalculerTotaux, after Preparer has put the real conditions in place of the
    // empty ones.
    DeclarerLecture(QrTotalRecette, QStringLiteral("QrTotalRecette"), sqlTotalRecettes.arg(QString(), QString()));
    MdRecette = this;
}

TMdRecette::~TMdRecette()
{
    if (MdRecette == this)
        MdRecette = nullptr;
}

TTotauxLivre TMdRecette::CalculerTotaux(const TFiltresLivre& Filtres, bool Commence)
{
    Preparer(QrTotalRecette, sqlTotalRecettes, Filtres, Commence, clientCherche);
    QrTotalRecette.Open();
    const double ttc = arrondi(Montant(QrTotalRecette, 0), 2);
    const double ht = arrondi(Montant(QrTotalRecette, 1), 2);
    const double tva = arrondi(Montant(QrTotalRecette, 2), 2);
    QrTotalRecette.Close();

    // The procedure takes the entity as a plain name, bound.
    SpCalculInitCA.UnPrepare();
    // The procedure is given the "all entities" name when the filter is empty, never an empty
    // text.
    ExecuterProcedure(SpCalculInitCA,
        {{"DATE_DEB", Filtres.Debut}, {"DATE_FIN", Filtres.Fin}, {"ENTITE_RAISOC", Filtres.Entite.isEmpty() ? ToutesEntites : Filtres.Entite}});
    const double b = SpCalculInitCA.ParamByName(QStringLiteral("MNT_CA_INIT_BIENS")).AsFloat();
    const double s = SpCalculInitCA.ParamByName(QStringLiteral("MNT_CA_INIT_SERV")).AsFloat();
    const double bt = SpCalculInitCA.ParamByName(QStringLiteral("MNT_CA_INIT_BIENS_TVA")).AsFloat();
    const double st = SpCalculInitCA.ParamByName(QStringLiteral("MNT_CA_INIT_SERV_TVA")).AsFloat();
    TTotauxLivre totaux;
    totaux.InitTTC = b + s;
    totaux.InitTVA = bt + st;
    // The opening amounts include VAT. With goods 1000 and services 500, of which VAT 200 and 100,
    // the opening total is 1500, its VAT 300 and its net 1200. Receipts of 120, made of 100 and
    // 20, then give 1620, 1300 and 320.
    totaux.InitHT = b + s - bt - st;
    // The four amounts are tested one by one, because amounts of opposite sign could cancel out in
    // the sums.
    totaux.AvecInit = b != 0 || s != 0 || bt != 0 || st != 0;
    totaux.HT = arrondi(ht + totaux.InitHT, 2);
    totaux.TVA = arrondi(tva + totaux.InitTVA, 2);
    totaux.TTC = arrondi(ttc + totaux.InitTTC, 2);
    return totaux;
}

void TMdRecette::ChargerRecettes(const TFiltresLivre& Filtres)
{
    // Kept for Pointer, which reloads the list without going back to the screen.
    filtres_ = Filtres;
    // Cleared first, so that a failing query leaves no totals of the previous selection.
    Totaux = {};
    Preparer(TblRecette, sqlRecettes, Filtres, false, clientJoint);
    TblRecette.Open();
    TblRecette.First();
    Totaux = CalculerTotaux(Filtres, false);
}

bool TMdRecette::PreparerImpression(const TFiltresLivre& Filtres, TTotauxLivre& Imprime)
{
    TQuery& impression = MdBaseFactDev->QrERecette;
    // Sorts the whole union by position: date, fiscal year, ID, then ORDER_ID. The refunds thus
    // take their place among the receipts by date, whereas the list on screen shows them after.
    // The customer name must start with the text here, while the list accepts it anywhere in the
    // name.
    Preparer(impression, sqlRecettes, Filtres, true, clientJoint, QStringLiteral(" ORDER BY 4, 1, 2, 3"));
    impression.Open();
    if (impression.IsEmpty()) {
        impression.Close();
        return false;
    }
    // The totals follow the same "starts with" rule as the printed rows, so they may differ from
    // those on the screen.
    Imprime = CalculerTotaux(Filtres, true);
    return true;
}

bool TMdRecette::LigneRemboursement() const
{
    // A row being created is not mistaken for a refund, since TblRecetteNewRecord gives it
    // ORDER_ID 1.
    return TblRecette.Active() && !TblRecette.IsEmpty() && TblRecette.FieldByName(QStringLiteral("ORDER_ID")).AsInteger() == 0;
}

int TMdRecette::NombreDocuments() const
{
    return TblRecette.Active() && !TblRecette.IsEmpty() ? TblRecette.FieldByName(QStringLiteral("NB_DOC")).AsInteger() : 0;
}

void TMdRecette::RefuserExerciceClos()
{
    if (ExerciceCourantCloture)
        Refuser(QStringLiteral("Opération interdite sur un exercice clôturé"));
}

void TMdRecette::Creer()
{
    // Checked before the row is appended, so that a refusal leaves the list without a pending
    // insert.
    RefuserExerciceClos();
    Creation = true;
    TblRecette.Append();
}

void TMdRecette::Modifier()
{
    RefuserExerciceClos();
    // A refund is an expense row: the book never writes it as a receipt.
    if (LigneRemboursement() || TblRecette.IsEmpty())
        Abort();
    Creation = false;
    TblRecette.Edit();
}

void TMdRecette::OuvrirSaisie()
{
    // Reopened for each entry, so that a customer or an account added meanwhile is offered.
    for (TSQuery* requete : {&QrTypePaiement, &QrClient, &QrBanque}) {
        requete->Close();
        requete->Open();
    }
    QrTypeRecette.Close();
    // On creation only the types whose SUPP_POSS is 'T' are offered. On modification all of them
    // are, because the receipt may already carry a system type, which the list must be able to
    // show.
    QrTypeRecette.ParamByName(QStringLiteral("TOUS")).SetValue(Creation ? QStringLiteral("F") : oui);
    QrTypeRecette.Open();
}

int TMdRecette::IdRecette()
{
    ExecuterProcedure(SpIdRecette, {{"ID_EXERCICE", IdExerciceCourant}});
    return SpIdRecette.ParamByName(QStringLiteral("X")).AsInteger();
}

// Runs on Append, before the form opens. The date and the amounts are not given a value, so the
// checks before posting can tell that they were not entered.
void TMdRecette::TblRecetteNewRecord(TDataSet& DataSet)
{
    const auto texte = [&DataSet](const char* Champ, const QString& Valeur) { DataSet.FieldByName(QLatin1String(Champ)).SetAsString(Valeur); };
    DataSet.FieldByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
    DataSet.FieldByName(QStringLiteral("ORDER_ID")).SetAsInteger(1);
    for (const char* vide : {"RC_REF", "RC_NATURE", "RC_CLI_CODE", "RC_PAIEMENT", "RC_NUM_PIECE", "RC_TYP_REC", "DF_NUM"})
        texte(vide, QString());
    texte("RC_DETAIL", QStringLiteral("F"));
    texte("RC_POINTE", QStringLiteral("F"));
    texte("RBA_NOM", Entreprise ? Entreprise->WBanqueDefaut() : QString());
    texte("TYPE_DF", QStringLiteral("SA"));
    // A receipt entered by hand settles no document: it is no disbursement.
    texte("DF_DEBOURS", QStringLiteral("F"));
    texte("ENTITE_RAISOC", EntiteNouvelleFiche());
}

void TMdRecette::TblRecetteBeforePost(TDataSet& DataSet)
{
    const QString controleDate = QStringLiteral("EdRcDate");
    TField& date = DataSet.FieldByName(QStringLiteral("RC_DATE"));
    if (ErreurChampAlphaNonRenseigne(date)) {
        Focus(controleDate);
        Abort();
    }
    // Only the day is compared, so a time on the last day of the fiscal year does not push the
    // receipt out of it.
    const QDate jour = date.AsDateTime().date();
    if (jour < DebutExerciceCourant || jour > FinExerciceCourant)
        Refuser(QStringLiteral("La date de recette doit être comprise dans la période de l'exercice comptable"), controleDate);
    Obligatoire("RC_TYP_REC", QStringLiteral("EdRcTypRec"));
    Obligatoire("RC_REF", QStringLiteral("EdReference"));
    Obligatoire("RC_NATURE", QStringLiteral("EdRcNature"));
    Obligatoire("RBA_NOM", QStringLiteral("EdRbaNom"));
    Obligatoire("RC_PAIEMENT", QStringLiteral("EdModePaiement"));
    if (ErreurChampNumNonRenseigne(DataSet.FieldByName(QStringLiteral("RC_MONTANT"))))
        Refuser(QString(), QStringLiteral("EdRcMontant"));
    // The numbering comes after the checks, so a refused entry does not call the numbering
    // procedure.
    Numeroter("ID", [this] { return IdRecette(); });
}

// The three amount handlers keep total = net + VAT, and each sets another amount, which would fire
// that one's handler in turn; regle_ makes the nested call return at once. Here the VAT is held
// and the net follows: a total of 120 with 20 of VAT gives 100.
void TMdRecette::TblRecetteRC_MONTANTValidate(TField& Sender)
{
    if (regle_)
        return;
    regle_ = true;
    TField& tva = TblRecette.FieldByName(QStringLiteral("RC_MONTANT_TVA"));
    TblRecette.FieldByName(QStringLiteral("RC_MONTANT_HT")).SetAsFloat(Sender.AsFloat() - tva.AsFloat());
    regle_ = false;
}

// The VAT is held and the total follows: a net changed to 200 with 20 of VAT gives 220.
void TMdRecette::TblRecetteRC_MONTANT_HTValidate(TField& Sender)
{
    if (regle_)
        return;
    regle_ = true;
    TblRecette.FieldByName(QStringLiteral("RC_MONTANT"))
        .SetAsFloat(Sender.AsFloat() + TblRecette.FieldByName(QStringLiteral("RC_MONTANT_TVA")).AsFloat());
    regle_ = false;
}

// The net is held and the total follows: VAT changed to 10 on a net of 100 gives 110.
void TMdRecette::TblRecetteRC_MONTANT_TVAValidate(TField& Sender)
{
    if (regle_)
        return;
    regle_ = true;
    TblRecette.FieldByName(QStringLiteral("RC_MONTANT"))
        .SetAsFloat(TblRecette.FieldByName(QStringLiteral("RC_MONTANT_HT")).AsFloat() + Sender.AsFloat());
    regle_ = false;
}

void TMdRecette::Pointer()
{
    if (TblRecette.IsEmpty())
        return;
    const QString type = TblRecette.FieldByName(QStringLiteral("TYPE_DF")).AsString();
    // Receipts of these three kinds are flagged on their own row. Refunds and the other kinds go
    // on to the expense rows bearing the same document number.
    if (!LigneRemboursement() && (type == QLatin1String("FA") || type == QLatin1String("AC") || type == QLatin1String("SA"))) {
        TblRecette.Edit();
        TblRecette.FieldByName(QStringLiteral("RC_POINTE")).SetAsString(oui);
        try {
            // Posting runs the checks of TblRecetteBeforePost here too, so a receipt dated outside
            // the current fiscal year is refused.
            TblRecette.Post();
        } catch (...) {
            // A refused or failed reconciliation leaves the row as it was, nothing pending.
            if (TblRecette.State() == dsEdit)
                TblRecette.Cancel();
            TblRecette.CancelUpdates();
            throw;
        }
        return;
    }
    TblAchat.Close();
    TblAchat.ParamByName(QStringLiteral("DF_NUM")).SetValue(TblRecette.FieldByName(QStringLiteral("DF_NUM")).AsString());
    TblAchat.Open();
    // All the expense rows of the document are flagged, not just the one shown; each Post writes
    // its row through AfterPost.
    for (TblAchat.First(); !TblAchat.Eof(); TblAchat.Next()) {
        TblAchat.Edit();
        TblAchat.FieldByName(QStringLiteral("AC_POINTE")).SetAsString(oui);
        TblAchat.Post();
    }
    // The flags were written through another dataset, so the list shows them only once its query
    // has run again.
    ChargerRecettes(filtres_);
}
