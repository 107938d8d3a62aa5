/*
 * Declares the SQL, keys, fields and handlers that the accounting settings and the accounting
 * computation work with. The constructor sets everything up in three steps and opens nothing: the
 * code that drives the module opens the queries, gives them their parameters and runs the
 * procedures. Two queries can be edited, and a post on either is written to the database at once
 * by its AfterPost handler. Three in-memory datasets hold the choices of articles, the choices of
 * invoice lines and the list of events to post.
 */
#include "MParamComp.h"

#include "DbError.h"
#include "DeclarationModule.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UStdCom1.h"

namespace {

// Columns of PARAM_GENE_APPLI that the accounting settings never write.
const QStringList NonEcrites{QStringLiteral("PARAM_IK"), QStringLiteral("METHODE_PARAM_IK"), QStringLiteral("MONTANT_IK_KM"), QStringLiteral("IK_AR"),
    QStringLiteral("IK_INTER"), QStringLiteral("DATE_FACTURE"), QStringLiteral("PER_TVA_CPTR"), QStringLiteral("PER_TVA_SIG"),
    QStringLiteral("PER_TVA_BILAN"), QStringLiteral("PER_TVA_BALG"), QStringLiteral("PER_TVA_BALA"), QStringLiteral("PER_TVA_GL"),
    QStringLiteral("CALCUL_AUTO_COMPTA")};

} // namespace

TMdParamComp::TMdParamComp(QObject* owner)
    : QObject(owner)
{
    DefinirParametrage();
    DefinirCalcul();
    DefinirEvenements();
}

TMdParamComp::~TMdParamComp()
{
    // The global pointer is cleared only while it designates this object, so another instance
    // stored there is left in place.
    if (MdParamComp == this)
        MdParamComp = nullptr;
}

void TMdParamComp::DefinirParametrage()
{
    // No column list is given here: AfterOpen supplies it, because Select * reveals the columns
    // only once the table has been read.
    DeclarerModifiable(QrParamGene, QStringLiteral("QrParamGene"), QStringLiteral("Select * From PARAM_GENE_APPLI"),
        QStringLiteral("PARAM_GENE_APPLI"), {QStringLiteral("ID")});
    // The columns written are known once the table has been read.
    QrParamGene.AfterOpen = [this](TDataSet& g) {
        // The fields kept are those stored in the table, less the names in NonEcrites. A column
        // added to the table later is therefore written without a change here, while one managed
        // elsewhere has to be added to NonEcrites, or a post from here could put back an old
        // value.
        QStringList colonnes;
        for (int i = 0; i < g.FieldCount(); ++i)
            if (g.Fields(i).FieldKind() == fkData && !NonEcrites.contains(g.Fields(i).FieldName()))
                colonnes << g.Fields(i).FieldName();
        QrParamGene.UpdateObject->SetTable(QStringLiteral("PARAM_GENE_APPLI"), {QStringLiteral("ID")}, colonnes);
    };
    QrParamGene.AfterPost = [this](TDataSet& ds) { QrParamGeneAfterPost(ds); };
    DsParamGene.SetDataSet(&QrParamGene);
    DeclarerLecture(QrPeriodeTVA, QStringLiteral("QrPeriodeTVA"), QStringLiteral("Select DIF_LIB From PARAMS Where ZON_CODE = 'PERIODE_TVA'"));
    DsPeriodeTVA.SetDataSet(&QrPeriodeTVA);
    // These are the goods still to classify: TYPE_BIENS is null or holds something other than 0 or
    // 1, so -1 is included. The test for null is needed because Not In yields unknown on a null
    // and would drop the row.
    DeclarerLecture(QrArticles, QStringLiteral("QrArticles"),
        QStringLiteral("Select * From ARTICLES Where TYPE_ART = 'Biens' And (TYPE_BIENS Is Null Or TYPE_BIENS Not In (0, 1)) Order By ART_CODE"));
    // A narrower list than QrArticles: the value -1 alone, and with no condition on TYPE_ART.
    DeclarerLecture(
        QrRechArticles, QStringLiteral("QrRechArticles"), QStringLiteral("Select * From ARTICLES Where TYPE_BIENS = -1 Order By ART_CODE"));
    // A line whose TYPE_ART is null is left out, because a comparison with null is unknown in SQL
    // and not true.
    DeclarerLecture(QrLigneDF, QStringLiteral("QrLigneDF"),
        QStringLiteral("Select * From LIGNE_DF Where (CODE_COMPTA Is Null Or CODE_COMPTA = '') And TYPE_ART <> 'Services'"));

    // The two lists below live in memory and carry a SELECTION column that their tables lack, so a
    // choice can be marked without touching ARTICLES or LIGNE_DF.
    CdsArticles.AddField(QStringLiteral("ART_CODE"), ftString, 15);
    CdsArticles.AddField(QStringLiteral("ART_LIBCOURT"), ftString, 100);
    CdsArticles.AddField(QStringLiteral("SELECTION"), ftString, 1).Drapeau = true;
    DsArticles.SetDataSet(&CdsArticles);
    CdsFactures.AddField(QStringLiteral("DF_NUM"), ftString, 15);
    CdsFactures.AddField(QStringLiteral("ART_DESIGNATION"), ftString, 255);
    // The reference is used further down, after two more fields have been added, so it relies on
    // AddField leaving the existing fields where they are.
    TField& type = CdsFactures.AddField(QStringLiteral("DF_TYPE"), ftString, 2);
    CdsFactures.AddField(QStringLiteral("DF_LIG"), ftInteger);
    CdsFactures.AddField(QStringLiteral("SELECTION"), ftString, 1).Drapeau = true;
    DsFactures.SetDataSet(&CdsFactures);
    // The table is static because the two handlers read it long after this method has returned;
    // that also lets them use it without capturing it.
    static const std::pair<const char*, const char*> genres[] = {{"FA", "Facture"}, {"AV", "Avoir"}, {"AC", "Acompte"}, {"DV", "Rarod"}};
    // The field keeps the code and shows the word: FA is displayed as Facture. The text is emptied
    // first, so a code absent from the table shows as blank.
    type.OnGetText = [](TField& f, QString& texte, bool) {
        texte.clear();
        for (const auto& [code, mot] : genres)
            if (f.AsString() == QLatin1String(code))
                texte = QString::fromUtf8(mot);
    };
    // The reverse path: choosing Avoir stores AV. A text that matches no word changes nothing, so
    // the field keeps its former code.
    type.OnSetText = [](TField& f, const QString& texte) {
        for (const auto& [code, mot] : genres)
            if (texte == QString::fromUtf8(mot))
                f.SetAsString(QLatin1String(code));
    };

    DeclarerProcedure(SpMajArticles, QStringLiteral("SpMajArticles"), QStringLiteral("MAJ_ARTICLES"));
    DeclarerProcedure(SpMajArticles2, QStringLiteral("SpMajArticles2"), QStringLiteral("MAJ_ARTICLES_2"));
    DeclarerProcedure(SpMajFactures2, QStringLiteral("SpMajFactures2"), QStringLiteral("MAJ_LIGNE_DF"));
}

// Most of the reading queries for a pass take the year as :ID_EXERCICE and keep the rows whose
// flag is still F, so a row whose flag has changed drops out at the next opening. TblFactures
// gathers documents from five sources with Union, which removes duplicates: an unposted invoice
// with two unposted receipts comes out once, not three times. Its descending order on DF_TYPE puts
// the invoices, FA, before the credit notes, AV.
void TMdParamComp::DefinirCalcul()
{
    DeclarerProcedure(SpMajCompta, QStringLiteral("SpMajCompta"), QStringLiteral("MAJ_COMPTA"));
    DeclarerProcedure(SpMajErreurExercice, QStringLiteral("SpMajErreurExercice"), QStringLiteral("MAJ_ERREUR_EXERCICE"));
    DeclarerProcedure(SpDeleteFacture, QStringLiteral("SpDeleteFacture"), QStringLiteral("DELETE_FACTURE"));
    DeclarerProcedure(SpTransfertAchatSimple, QStringLiteral("SpTransfertAchatSimple"), QStringLiteral("TRANSFERT_COMPTA_ACHAT_SIMPLE"));
    DeclarerProcedure(SpTransfertVirement, QStringLiteral("SpTransfertVirement"), QStringLiteral("TRANSFERT_COMPTA_VIREMENT"));
    DeclarerProcedure(SpTransfertEcritures, QStringLiteral("SpTransfertEcritures"), QStringLiteral("TRANSFERT_COMPTA_ECRITURES"));
    DeclarerProcedure(SpTransfertComptaTVA, QStringLiteral("SpTransfertComptaTVA"), QStringLiteral("TRANSFERT_COMPTA_TVA"));
    DeclarerProcedure(SpTransfertComptaTVACA12, QStringLiteral("SpTransfertComptaTVACA12"), QStringLiteral("TRANSFERT_COMPTA_TVA_CA12"));
    DeclarerProcedure(SpEnregPaiementTVA, QStringLiteral("SpEnregPaiementTVA"), QStringLiteral("TRANSFERT_COMPTA_PAIEMENT_TVA"));
    DeclarerProcedure(SpEnregPaiementTVA_ACPT, QStringLiteral("SpEnregPaiementTVA_ACPT"), QStringLiteral("TRANSFERT_COMPTA_PMT_TVA_ACPT"));
    DeclarerProcedure(SpMajDeclaTVARglt, QStringLiteral("SpMajDeclaTVARglt"), QStringLiteral("MAJ_DECLA_TVA_RGLT"));
    DeclarerProcedure(SpMajDeclaTVARglt_Acpte, QStringLiteral("SpMajDeclaTVARglt_Acpte"), QStringLiteral("MAJ_DECLA_TVA_RGLT_ACOMPTE"));
    DeclarerProcedure(SpValidation, QStringLiteral("SpValidation"), QStringLiteral("TRANSFERT_COMPTA_VALIDATION"));
    // The closing relies on QrOuvrirCloture having been opened in the same transaction with the
    // same year: Firebird forgets a USER_TRANSACTION variable when the transaction ends, so a
    // commit in between would lose it.
    DeclarerProcedure(SpCloture, QStringLiteral("SpCloture"), QStringLiteral("CLOTURE_EXERCICE"));
    // Three queries share this text so that each keeps its own parameters and its own result. A
    // row must match on all four values, and a null in one of them matches nothing.
    const QString rechTC = QStringLiteral("Select * From TRANSFERT_COMPTA Where DATE_PIECE = :DATE_PIECE And JOURNAL = :JOURNAL "
                                          "And DATE_ECHEANCE = :DATE_ECHEANCE And DF_NUM = :DF_NUM");
    // Each pass reads the operations of its year still to post, through the indexes on the year
    // and the flag: the sales with a document, a deposit, a receipt or a credit note on a deposit
    // of the year not posted yet.
    DeclarerLecture(TblFactures, QStringLiteral("TblFactures"),
        QStringLiteral("Select F.DF_NUM, F.DF_TYPE, F.DF_DATE, F.CLI_CODE, F.DF_VALIDE, F.DF_ANNULEE, F.TRANSFERT_COMPTA From ("
                       "Select DF_NUM, DF_TYPE From FACTDEV Where ID_EXERCICE = :ID_EXERCICE And TRANSFERT_COMPTA = 'F' "
                       "And DF_TYPE In ('FA', 'AV') "
                       "Union Select DF_FACT_ASS, 'FA' From FACTACT Where ID_EXERCICE = :ID_EXERCICE And TRANSFERT_COMPTA = 'F' "
                       "And CREATION = 'A' "
                       "Union Select DF_NUM, TYPE_DF From RECETTE Where ID_EXERCICE = :ID_EXERCICE And TRANSFERT_COMPTA = 'F' "
                       "And TYPE_DF In ('FA', 'AV') "
                       "Union Select A.DF_FACT_ASS, 'FA' From RECETTE R Join FACTACT A On A.DF_NUM = R.DF_NUM "
                       "Where R.ID_EXERCICE = :ID_EXERCICE And R.TRANSFERT_COMPTA = 'F' And R.TYPE_DF = 'AC' And A.CREATION = 'A' "
                       "Union Select A.DF_FACT_ASS, 'FA' From FACTDEV C Join FACTACT A On A.DF_NUM = C.DF_FA_AV_ASS "
                       "Where C.ID_EXERCICE = :ID_EXERCICE And C.DF_TYPE = 'AA' And A.CREATION = 'A') K "
                       "Join FACTDEV F On F.DF_NUM = K.DF_NUM And F.DF_TYPE = K.DF_TYPE "
                       "Where F.DF_VALIDE = 'T' Order By F.DF_TYPE Desc, F.DF_DATE, F.DF_NUM"));
    // The receipts, deposits and credit notes on deposits are read once per pass, grouped by the
    // document they belong to, rather than once per document: a query per invoice cost more than
    // the invoice's posting.
    DeclarerLecture(TblRecette, QStringLiteral("TblRecette"),
        QStringLiteral("Select DF_NUM, TYPE_DF, ID, ORDER_ID, RC_DATE, RC_CLI_CODE From RECETTE Where ID_EXERCICE = :ID_EXERCICE "
                       "And TRANSFERT_COMPTA = 'F' Order By DF_NUM, TYPE_DF, ID, ORDER_ID"));
    // Unlike TblRecette, this has no condition on year or flag, because a deposit may belong to
    // another year than its invoice. The flag is returned with each row for the caller to test.
    // The order on DF_FACT_ASS keeps the deposits of one invoice next to each other, which the
    // grouping by document needs.
    DeclarerLecture(TblFactAC, QStringLiteral("TblFactAC"),
        QStringLiteral("Select DF_FACT_ASS, DF_NUM, DF_DATE_ACT, CLI_CODE, DF_VALIDE, DF_ANNULEE, TRANSFERT_COMPTA From FACTACT "
                       "Where CREATION = 'A' Order By DF_FACT_ASS, DF_NUM"));
    // The comparison with an empty text drops both the null and the empty links, so each row names
    // a document it is attached to. Within one document the credit notes follow by date, then by
    // number.
    DeclarerLecture(TblFacturesAV, QStringLiteral("TblFacturesAV"),
        QStringLiteral("Select DF_FA_AV_ASS, DF_NUM, DF_TYPE, DF_DATE, CLI_CODE, DF_VALIDE, DF_ANNULEE, TRANSFERT_COMPTA From FACTDEV "
                       "Where DF_FA_AV_ASS > '' And DF_TYPE = 'AA' Order By DF_FA_AV_ASS, DF_DATE, DF_NUM"));
    // The deposits typed by hand with something of the year to post: the deposit itself, one of its
    // receipts or a credit note on it. One attached to an invoice that the invoice's posting takes
    // along is found here too: posting it again does nothing.
    DeclarerLecture(TblFactACTempo, QStringLiteral("TblFactACTempo"),
        QStringLiteral("Select A.DF_NUM, A.DF_DATE_ACT, A.CLI_CODE, A.DF_VALIDE, A.DF_ANNULEE, A.TRANSFERT_COMPTA From ("
                       "Select DF_NUM From FACTACT Where ID_EXERCICE = :ID_EXERCICE And TRANSFERT_COMPTA = 'F' And CREATION = 'M' "
                       "Union Select DF_NUM From RECETTE Where ID_EXERCICE = :ID_EXERCICE And TRANSFERT_COMPTA = 'F' And TYPE_DF = 'AC' "
                       "Union Select DF_FA_AV_ASS From FACTDEV Where ID_EXERCICE = :ID_EXERCICE And DF_TYPE = 'AA') K "
                       "Join FACTACT A On A.DF_NUM = K.DF_NUM Where A.CREATION = 'M' Order By A.DF_DATE_ACT, A.DF_NUM"));
    // The deposits typed by hand for an invoice still to post, which its posting takes along.
    DeclarerLecture(QrRechAcompteM, QStringLiteral("QrRechAcompteM"),
        QStringLiteral("Select A.DF_FACT_ASS, A.DF_NUM, A.DF_DATE_ACT, A.CLI_CODE, A.DF_VALIDE, A.DF_ANNULEE, A.TRANSFERT_COMPTA From FACTACT A "
                       "Where A.CREATION = 'M' And Exists (Select 1 From FACTDEV F Where F.DF_NUM = A.DF_FACT_ASS "
                       "And F.DF_TYPE In ('FA', 'AV') And F.TRANSFERT_COMPTA Is Distinct From 'T') Order By A.DF_FACT_ASS, A.DF_NUM"));
    // The one query of the computation that can be edited. Its rows are addressed by number and
    // type together, so a document of another type with the same number is not touched by the
    // update.
    DeclarerModifiable(QrFactureAA, QStringLiteral("QrFactureAA"), QStringLiteral("Select * From FACTDEV Where DF_TYPE = 'AA'"),
        QStringLiteral("FACTDEV"), {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")});
    DeclarerLecture(QrFactureAC, QStringLiteral("QrFactureAC"), QStringLiteral("Select * From FACTACT Where DF_NUM = :DF_NUM"));
    // Purchases carry their flag in BASCULE_COMPTA, where the other operations use
    // TRANSFERT_COMPTA. The order by date, then by the two identifiers, makes the sequence of
    // posting the same from one run to the next.
    DeclarerLecture(TblAchat, QStringLiteral("TblAchat"),
        QStringLiteral("Select ID, ORDER_ID, AC_DATE From ACHAT Where ID_EXERCICE = :ID_EXERCICE And BASCULE_COMPTA = 'F' "
                       "Order By AC_DATE, ID, ORDER_ID"));
    // A transfer whose flag is null is not read, since only F is accepted. TblEcritures below
    // differs: with Is Distinct From 'T', a line whose flag is null also counts as not posted.
    DeclarerLecture(TblVirement, QStringLiteral("TblVirement"),
        QStringLiteral("Select ID_VIREMENT, DATE_VIR From VIREMENT Where ID_EXERCICE = :ID_EXERCICE And TRANSFERT_COMPTA = 'F' "
                       "Order By DATE_VIR, ID_VIREMENT"));
    // The manual entries with a line not posted yet.
    DeclarerLecture(TblEcritures, QStringLiteral("TblEcritures"),
        QStringLiteral("Select J.ID, J.NUM_PIECE, J.DATE_PIECE From ECRITURE_JOURNAL J Where J.ID_EXERCICE = :ID_EXERCICE "
                       "And (Exists (Select 1 From ECRITURES_DETAIL D Where D.ID_EXERCICE = J.ID_EXERCICE And D.ID = J.ID "
                       "And D.TRANSFERT_COMPTA Is Distinct From 'T') "
                       "Or Exists (Select 1 From ECRITURES_DETAIL_TVA T Where T.ID_EXERCICE = J.ID_EXERCICE And T.ID = J.ID "
                       "And T.TRANSFERT_COMPTA Is Distinct From 'T')) Order By J.DATE_PIECE, J.ID"));
    // The VAT queries that follow take no year, so they return the declarations of all years and
    // the caller has to sort out those that concern it. The inner join leaves out a form that has
    // no matching row in DECLA_TVA.
    DeclarerLecture(TblDeclaTVACA3, QStringLiteral("TblDeclaTVACA3"),
        QStringLiteral("Select * From DECLARATION_TVA_CA3 C Join DECLA_TVA D On D.ID = C.ID Order By C.ID"));
    DeclarerLecture(TblDeclaTVACA12, QStringLiteral("TblDeclaTVACA12"),
        QStringLiteral("Select * From DECLARATION_TVA_CA12 C Join DECLA_TVA D On D.ID = C.ID Order By C.ID"));
    // The same pattern for deposits: a payment is returned only with the deposit declaration it
    // refers to, and a declaration without a payment does not appear.
    DeclarerLecture(TblDeclaTVAACPT, QStringLiteral("TblDeclaTVAACPT"),
        QStringLiteral("Select * From DECLA_TVA_RGLT_ACOMPTE R Join DECLA_TVA_ACOMPTE A On A.ID = R.ID Order By R.ID"));
    DeclarerLecture(
        TblListeDeclaTVARglt, QStringLiteral("TblListeDeclaTVARglt"), QStringLiteral("Select * From DECLA_TVA_RGLT Where ID = :ID Order By ID Desc"));
    DeclarerLecture(QrRechTVACA12ACPT, QStringLiteral("QrRechTVACA12ACPT"),
        QStringLiteral("Select * From DECLA_TVA_RGLT_ACOMPTE Where ID_EX_RECETTE = :ID_EX_EXERCICE And ORDER_ID_ACHAT = :ORDER_ID_ACHAT"));
    DeclarerLecture(TblRechCA3TC, QStringLiteral("TblRechCA3TC"), rechTC);
    DeclarerLecture(TblRechCA12TC, QStringLiteral("TblRechCA12TC"), rechTC);
    DeclarerLecture(TblRechCA12_ATC, QStringLiteral("TblRechCA12_ATC"), rechTC);
    // Tells whether a date falls within a given year: one row if so, none otherwise. Both bounds
    // count: for a year from 1 January to 31 December 2023, the date 31 December 2023 gives a row
    // and 1 January 2024 gives none.
    DeclarerLecture(QrRechExercice, QStringLiteral("QrRechExercice"),
        QStringLiteral("Select ID From EXERCICES Where ID = :ID And :DATE_DECLA Between DT_DEB_EX And DT_FIN_EX"));
    DeclarerLecture(QrExercice, QStringLiteral("QrExercice"), QStringLiteral("Select * From EXERCICES Order By ID"));
    // An empty result means that the year is not closed or does not exist; the query does not tell
    // the two apart.
    DeclarerLecture(TblExercice, QStringLiteral("TblExercice"), QStringLiteral("Select * From EXERCICES Where ID = :ID And EX_CLOTURE = 'T'"));
    // Finds the entries that a closing has left under the journal RP and the number CLOTURE for
    // one date, so a non-empty result shows that they are already there.
    DeclarerLecture(QrRechRP, QStringLiteral("QrRechRP"),
        QStringLiteral("Select * From TRANSFERT_COMPTA Where JOURNAL = 'RP' And DF_NUM = 'CLOTURE' And DATE_PIECE = :DATE_PIECE"));
    QrFactureAA.AfterPost = [this](TDataSet& ds) { QrFactureAAAfterPost(ds); };
    // One row is enough to report a failure. The order makes it the error of the earliest year
    // identifier and, within it, of the lowest document number.
    DeclarerLecture(QrErreurVente, QStringLiteral("QrErreurVente"),
        QStringLiteral("Select First 1 MESSAGE_ERREUR From TRANSFERT_VENTES_ERREUR Order By ID_EXERCICE, DF_NUM"));
    // A closed year takes lines only from its own closing, which names it in the transaction.
    DeclarerLecture(QrOuvrirCloture, QStringLiteral("QrOuvrirCloture"),
        QStringLiteral("Select RDB$SET_CONTEXT('USER_TRANSACTION', 'CLOTURE_EXERCICE', Cast(:ID As VarChar(11))) From RDB$DATABASE"));
}

// Gives the event list its structure. One flat row serves sales, receipts, purchases and VAT
// declarations alike, so a given event fills only part of the columns and TYPE_ENREG is there to
// tell the kinds apart. The names are looked up as text elsewhere, so renaming one here breaks its
// users at run time and not at compile time.
void TMdParamComp::DefinirEvenements()
{
    // The columns of the event list, in order.
    DeclarerChamps(CdsParamComp,
        {
            {"ID_EXERCICE", ftInteger},
            {"DF_DATE", ftDateTime},
            {"CLI_CODE", ftString, 7},
            {"DF_TYPE", ftString, 2},
            {"DF_NUM", ftString, 15},
            {"DF_VALIDE", ftString, 1},
            {"DF_ANNULEE", ftString, 1},
            {"ID", ftInteger},
            {"ORDER_ID", ftInteger},
            {"REGLEMENT", ftBoolean},
            {"TYPE_ENREG", ftInteger},
            {"DATE_DEBUT", ftDateTime},
            {"DATE_FIN", ftDateTime},
            {"NATURE", ftString, 100},
            {"WMNT_CASE_32", ftFloat},
            {"WMNT_CASE_32A", ftFloat},
            {"WMNT_CASE_25", ftFloat},
            {"WMNT_CASE_25A", ftFloat},
            {"WMNT_CASE_26A", ftFloat},
            {"WMNT_CASE_27A", ftFloat},
            {"WMNT_BASE_HT_COLL", ftFloat},
            {"WMNT_BASE_HT_DEDU", ftFloat},
            {"DATE_PAIEMENT", ftDateTime},
            {"MONTANT", ftFloat},
            {"MOD_PAIEMENT", ftString, 10},
            {"RBA_CODE", ftString, 20},
            {"PAIEMENT", ftString, 1},
            {"DF_DATE_2", ftDateTime},
            {"WMNT_CASE_AC1", ftFloat},
            {"WMNT_CASE_AC2", ftFloat},
            {"WMNT_CASE_19_NA", ftFloat},
            {"WMNT_CASE_19", ftFloat},
            {"WMNT_CASE_26", ftFloat},
            {"WMNT_CASE_14", ftFloat},
            {"WMNT_CASE_14T", ftFloat},
            {"WMNT_CASE_49", ftFloat},
            {"WMNT_CASE_56", ftFloat},
            {"WMNT_DM_D", ftFloat},
            {"ID_TVA", ftInteger},
            {"WMNT_CASE_26_NA", ftFloat},
            {"TYPE_PAIEMENT", ftString, 10},
            {"WORDER_ID", ftInteger},
            {"WMNT_CASE_21", ftFloat},
            {"WMNT_CASE_22", ftFloat},
            {"WMNT_CASE_15", ftFloat},
            {"WMNT_CASE_20", ftFloat},
            {"WMNT_CASE_17", ftFloat},
            {"WMNT_CASE_18", ftFloat},
            {"WMNT_CASE_AD", ftFloat},
            {"WMNT_CASE_24", ftFloat},
            {"WMNT_CASE_AE", ftFloat},
            {"CASE_09T", ftFloat},
            {"CASE_09", ftFloat},
            {"CASE_08T", ftFloat},
            {"CASE_08", ftFloat},
            {"CASE_9B", ftFloat},
            {"CASE_9BT", ftFloat},
            {"CASE_20", ftFloat},
            {"CASE_20B", ftFloat},
            {"CASE_19", ftFloat},
            {"CASE_19B", ftFloat},
            {"CASE_10", ftFloat},
            {"CASE_10T", ftFloat},
            {"CASE_11", ftFloat},
            {"CASE_11T", ftFloat},
        });
    // Attached after the fields are declared; it runs for each row added, before the caller fills
    // in its own values.
    CdsParamComp.OnNewRecord = [this](TDataSet& ds) { CdsParamCompNewRecord(ds); };
}

void TMdParamComp::CdsParamCompNewRecord(TDataSet& e)
{
    // A name missing from the list in DefinirEvenements would fail here on the first new row, so
    // the two must be changed together.
    const auto ecrire = [&e](const char* c, const QVariant& v) { e.FieldByName(QLatin1String(c)).SetValue(v); };
    // Only the columns named in this method get a starting value. The others, such as the dates,
    // ID_TVA, WORDER_ID and the CASE_ amounts, stay unset until the caller writes them.
    for (const char* c : {"ID_EXERCICE", "ID", "ORDER_ID", "TYPE_ENREG"})
        ecrire(c, 0);
    // The text is built as empty but not null, so that these columns hold a real value that can be
    // compared with another text.
    for (const char* c : {"CLI_CODE", "DF_TYPE", "DF_NUM", "NATURE", "MOD_PAIEMENT", "RBA_CODE"})
        ecrire(c, QString(QStringLiteral("")));
    // These flags are the letters T and F, as in the tables, whereas REGLEMENT below is a true
    // boolean; the two kinds must not be tested the same way.
    for (const char* c : {"DF_VALIDE", "DF_ANNULEE", "PAIEMENT"})
        ecrire(c, QStringLiteral("F"));
    ecrire("REGLEMENT", false);
    for (const char* c : {"WMNT_CASE_32", "WMNT_CASE_32A", "WMNT_CASE_25", "WMNT_CASE_25A", "WMNT_CASE_26A", "WMNT_CASE_27A", "WMNT_BASE_HT_COLL",
             "WMNT_BASE_HT_DEDU", "MONTANT"})
        ecrire(c, 0.0);
}

void TMdParamComp::QrParamGeneAfterPost(TDataSet&)
{
    // The order of the test matters: the write is always tried, and the shared settings are
    // touched only when it succeeded and the object exists. A failed write thus leaves the running
    // program on its former VAT settings.
    if (!ValiderMisesAJour(*BasePrincipale(), {&QrParamGene}) || ParamGeneraux == nullptr)
        return;
    // These three values are held in memory by ParamGeneraux as well; without the copy the program
    // would go on with the old ones after the save.
    ParamGeneraux->SetGestionTVA(QrParamGene.FieldByName(QStringLiteral("GESTION_TVA")).AsString());
    ParamGeneraux->SetRegimeTVA(QrParamGene.FieldByName(QStringLiteral("REGIME_TVA")).AsString());
    ParamGeneraux->SetPeriodeTVA(QrParamGene.FieldByName(QStringLiteral("PERIODE_TVA")).AsString());
}

void TMdParamComp::QrFactureAAAfterPost(TDataSet&)
{
    // The changes get a transaction of their own, and Commit is reached only once the updates have
    // been applied. Abort leaves by exception before it, which also stops the caller that made the
    // post.
    TTransactionGuard transaction(*BasePrincipale());
    // A record its handler skipped was reported there: nothing is written and the posting stops.
    if (!transaction.ApplyUpdates({&QrFactureAA}))
        Abort();
    transaction.Commit();
}
