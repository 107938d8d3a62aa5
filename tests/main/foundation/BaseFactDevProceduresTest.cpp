// The stored procedures behind the base data module and the methods around them, on small sets of
// documents, receipts and credit notes written here; expected amounts are worked out by hand.
#include "BaseFixture.h"
#include "Globales.h"
#include "UStdCom1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

using Kind = ScriptedMessages::Kind;
using Ligne = ParametresSql;

// Adds short writers for the tables the procedures read. They store rows exactly as asked, without
// the checks of the screens, so a test can also create states that the program would not produce.
struct Procedures : BaseFixture {
    void SetUp() override
    {
        BaseFixture::SetUp();
        // A fatal failure only leaves the base SetUp, not this one. The test stops here so that
        // nothing below runs on a half-built fixture.
        if (HasFatalFailure())
            return;
        // These two are globals that several methods of the module read and some tests change, so
        // each test starts again from year 1 and the kind FA.
        IdExerciceCourant = 1;
        TypeDFCourant = QStringLiteral("FA");
    }

    // A line of the credit note being typed, at 20 %, entered excluding VAT.
    void ligneEnSaisie(double prixHT, double quantite)
    {
        // The line lives in the module's in-memory data set only; LIGNE_DF is not touched. The set
        // is created at the first call and later calls add to it. A price of 20.00 in quantity 1
        // stores 20.00 excluding VAT, and code 03 leads to 4.00 of VAT.
        TClientDataSet& lignes = module->CdsLigFact;
        if (!lignes.Active())
            lignes.CreateDataSet();
        lignes.Append();
        lignes.FieldByName(QStringLiteral("FACTURER_TTC")).SetAsString(QStringLiteral("F"));
        lignes.FieldByName(QStringLiteral("ART_PU_HT")).SetAsFloat(prixHT);
        lignes.FieldByName(QStringLiteral("ART_QTE")).SetAsFloat(quantite);
        lignes.FieldByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(QStringLiteral("03"));
        lignes.FieldByName(QStringLiteral("DF_MNT_LIG_HT")).SetAsFloat(prixHT * quantite);
        lignes.Post();
    }

    // Shorthand for queries that return a single whole number, mostly COUNT(*).
    int compte(const QString& sql, const ParametresSql& params = {}) { return valeur(sql, params).toInt(); }

    // Inserts a document of year 1 and customer C1, unpaid, not validated, not cancelled, without
    // discount and entered excluding VAT. The caller names only the columns that differ.
    void document(const char* numero, const char* type, const Ligne& autres = {})
    {
        Ligne colonnes{{"DF_NUM", QString::fromLatin1(numero)}, {"DF_TYPE", QString::fromLatin1(type)}, {"ID_EXERCICE", 1},
            {"DF_TYPE_REMISE", QStringLiteral("A")}, {"DF_REMISE", 0.0}, {"FACTURER_TTC", QStringLiteral("F")}, {"DF_DEBOURS", QStringLiteral("F")},
            {"DF_REGLEE", QStringLiteral("F")}, {"DF_VALIDE", QStringLiteral("F")}, {"DF_ANNULEE", QStringLiteral("F")},
            {"DF_DEV_FACT", QStringLiteral("F")}, {"DF_DEV_BDC", QStringLiteral("F")}, {"CLI_CODE", QStringLiteral("C1")}};
        for (const auto& autre : autres) {
            // A column given by the caller replaces its default instead of being added after it,
            // because an INSERT that names a column twice is refused. A column with no default is
            // appended.
            auto it = std::find_if(colonnes.begin(), colonnes.end(), [&](const auto& c) { return c.first == autre.first; });
            if (it == colonnes.end())
                colonnes.push_back(autre);
            else
                it->second = autre.second;
        }
        inserer("FACTDEV", colonnes);
    }
    // A line with its price typed excluding VAT (ht) or including it, and its line discount.
    void ligne(const char* numero, const char* type, int rang, double qte, double pu, const char* tva, bool ttc = false, const char* typeRemise = "A",
        double remise = 0, const char* typeArt = "Services")
    {
        // Code 01 means 5.5 %, code 00 means 0 and any other code is taken as 20 %. The rates are
        // repeated here, so they must agree with those of the TVA table that the procedures read.
        const double taux = QStringLiteral("01") == QString::fromLatin1(tva) ? 5.5 : QStringLiteral("00") == QString::fromLatin1(tva) ? 0 : 20;
        // One price is typed and the other derived from it: 12.00 including VAT at 20 % gives
        // 10.00 excluding, and 10.00 excluding gives 12.00 including.
        const double puHT = ttc ? pu / (1 + taux / 100) : pu;
        const double puTTC = ttc ? pu : pu * (1 + taux / 100);
        // The line amounts are quantity times price, before the line discount. The discount only
        // goes into its own columns, so it is the procedures that have to apply it.
        inserer("LIGNE_DF",
            {{"DF_NUM", QString::fromLatin1(numero)}, {"DF_TYPE", QString::fromLatin1(type)}, {"DF_LIG", rang}, {"DF_NB_LIG", rang},
                {"ID_EXERCICE", 1}, {"ART_CODE", QStringLiteral("ART%1").arg(rang)}, {"ART_QTE", qte}, {"ART_PU", puTTC}, {"ART_PU_HT", puHT},
                {"DF_MNT_LIG", qte * puTTC}, {"DF_MNT_LIG_HT", qte * puHT}, {"DF_TYPE_REMISE", QString::fromLatin1(typeRemise)},
                {"DF_REMISE", remise}, {"DF_TYPE_TVA", QString::fromLatin1(tva)}, {"TYPE_ART", QString::fromLatin1(typeArt)}});
    }
    void options(const char* numero, const char* type, double port, double dossier, const char* remFdp = "F", const char* remFdd = "F")
    {
        // Both fees take VAT code 03. REM_FDP and REM_FDD tell whether the document's global
        // discount also covers shipping and file fees; by default it covers neither.
        inserer("FACTOPT",
            {{"DF_NUM", QString::fromLatin1(numero)}, {"DF_TYPE", QString::fromLatin1(type)}, {"DF_FRAIS_PORT", port}, {"DF_FRAIS_DOSSIER", dossier},
                {"REM_FDP", QString::fromLatin1(remFdp)}, {"REM_FDD", QString::fromLatin1(remFdd)}, {"DF_TYPE_TVA_PORT", QStringLiteral("03")},
                {"DF_TYPE_TVA_DOSSIER", QStringLiteral("03")}});
    }
    void recette(int exercice, int id, int ordre, const char* type, const char* numero, const QVariant& montant, const QVariant& ht,
        const QVariant& tva, const QDate& date = QDate(2024, 3, 1), const char* client = "C1")
    {
        // A receipt line is identified by year, receipt number and line order. The amounts are
        // passed as variants so that a test can store a NULL, and nothing checks that the amount
        // is the sum of the other two.
        inserer("RECETTE",
            {{"ID_EXERCICE", exercice}, {"ID", id}, {"ORDER_ID", ordre}, {"TYPE_DF", QString::fromLatin1(type)},
                {"DF_NUM", QString::fromLatin1(numero)}, {"RC_CLI_CODE", QString::fromLatin1(client)}, {"RC_MONTANT", montant}, {"RC_MONTANT_HT", ht},
                {"RC_MONTANT_TVA", tva}, {"RC_DATE", QDateTime(date, QTime(0, 0))}, {"RC_TYP_REC", QStringLiteral("RECETTE")},
                {"RC_PAIEMENT", QStringLiteral("CHEQUE")}, {"DF_DEBOURS", QStringLiteral("F")}});
    }
    void acompte(const char* numero, const char* facture, double montant, const char* reglee, const char* annulee = "F")
    {
        // A deposit is tied to its invoice by DF_FACT_ASS. This writes no receipt: the money
        // received on it comes from a separate call to recette with the kind AC and the deposit's
        // number.
        inserer("FACTACT",
            {{"DF_NUM", QString::fromLatin1(numero)}, {"DF_FACT_ASS", QString::fromLatin1(facture)}, {"DF_MONTANT", montant},
                {"DF_REGLEE", QString::fromLatin1(reglee)}, {"DF_ANNULEE", QString::fromLatin1(annulee)}, {"CLI_CODE", QStringLiteral("C1")}});
    }
    void avoirClient(
        const char* client, const char* facture, const char* avoir, double mnt, double tva, double remb, double rembTva, const char* rbt = "F")
    {
        // A credit note held by a customer, with the part already refunded. What remains is
        // MNT_AVOIR less MNT_REMBOURSE: 50.0 with 20.0 refunded leaves 30.0. DF_RBT set to T marks
        // it as refunded.
        inserer("CLI_AVOIR",
            {{"CLI_CODE", QString::fromLatin1(client)}, {"DF_NUM", QString::fromLatin1(facture)}, {"DF_AVOIR", QString::fromLatin1(avoir)},
                {"MNT_AVOIR", mnt}, {"MNT_AVOIR_TVA", tva}, {"MNT_REMBOURSE", remb}, {"MNT_REMBOURSE_TVA", rembTva},
                {"DF_RBT", QString::fromLatin1(rbt)}});
    }
};

// Parameters as RDB$PROCEDURE_PARAMETERS lists them: name and kind of value, in order.
QStringList parametres(TDatabase& base, const QString& procedure, int sens)
{
    TQuery q;
    q.SetDatabase(&base);
    // A parameter only names its field, so its type is found by joining RDB$FIELDS. TRIM removes
    // the padding of the system tables' names, which would otherwise break the comparison. SENS is
    // 0 for the inputs and 1 for the outputs.
    q.SetSQL(QStringLiteral("SELECT TRIM(P.RDB$PARAMETER_NAME), F.RDB$FIELD_TYPE FROM RDB$PROCEDURE_PARAMETERS P "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                            "WHERE P.RDB$PROCEDURE_NAME = :NOM AND P.RDB$PARAMETER_TYPE = :SENS ORDER BY P.RDB$PARAMETER_NUMBER"));
    q.ParamByName(QStringLiteral("NOM")).SetAsString(procedure);
    q.ParamByName(QStringLiteral("SENS")).SetAsInteger(sens);
    q.Open();
    // Fixed and variable length texts both read as "text", so a change between the two, or of
    // length, goes unnoticed. A type outside the map shows as "?" and fails the comparison.
    static const std::map<int, QString> types{{7, QStringLiteral("smallint")}, {8, QStringLiteral("integer")}, {27, QStringLiteral("double")},
        {14, QStringLiteral("text")}, {37, QStringLiteral("text")}, {12, QStringLiteral("date")}, {35, QStringLiteral("timestamp")},
        {16, QStringLiteral("bigint")}};
    QStringList resultat;
    for (q.First(); !q.Eof(); q.Next()) {
        const auto type = types.find(q.Fields(1).AsInteger());
        resultat << q.Fields(0).AsString() + QChar(' ') + (type == types.end() ? QStringLiteral("?") : type->second);
    }
    return resultat;
}

// Turns plain literals into a QStringList, to keep the expected tables readable.
QStringList liste(std::initializer_list<const char*> elements)
{
    QStringList resultat;
    for (const char* e : elements)
        resultat << QString::fromLatin1(e);
    return resultat;
}

} // namespace

TEST_F(Procedures, EveryProcedureExistsWithItsInputsAndOutputs)
{
    struct Attendu {
        const char* nom;
        QStringList entrees;
        QStringList sorties;
    };
    // Shapes shared by several procedures are named once; a procedure whose parameters change
    // needs its own list in the table below.
    const QStringList document = liste({"DF_NUM text", "DF_TYPE text"});
    const QStringList documentMode = liste({"DF_NUM text", "DF_TYPE text", "FACTURER_TTC text"});
    const QStringList montants = liste({"MONTANT double", "MONTANT_TVA double"});
    const QStringList numero = liste({"X integer"});
    const QStringList vente = liste(
        {"EXERCICE integer", "CLIENT text", "DF_NUM text", "TYPE_DF text", "RECETTE_ID integer", "RECETTE_ORDER_ID integer", "REGLEMENT text"});
    // Names, types and order are all compared, because the module sets and reads the parameters by
    // these names.
    const Attendu attendus[] = {
        {"ID_RECETTE", liste({"ID_EXERCICE smallint"}), numero},
        {"ID_REC_ENCA", liste({"ID_EXERCICE smallint", "ID_RECETTE integer"}), liste({"Y integer"})},
        {"ID_ACHAT", liste({"ID_EXERCICE smallint"}), numero},
        {"NUM_EXERCICE", {}, numero},
        {"ID_LIEN_DEV_FACT", {}, numero},
        {"ID_LIEN_DEV_BDC", {}, numero},
        {"NUM_TACHE", {}, numero},
        {"REC_TAUX_TVA", liste({"DF_TYPE_TVA text"}),
            liste({"WTAUX_TVA double", "WCODETVACOLLDEBIT text", "WCODETVADEDUDEBIT text", "WCODETVACOLLENCAISS text", "WCODETVADEDUENCAISS text"})},
        {"REC_COMPTE_ART_TVA", liste({"DF_TYPE_TVA text", "TYPE_PRODUIT text"}), liste({"WCOMPTE text"})},
        {"MONTANTS_DOCUMENT", documentMode,
            liste({"EXISTE text", "SAISIE_TTC text", "BRUT_LIGNES double", "REMISE_LIGNES double", "HT_LIGNES_AVANT_REMISE double",
                "TVA_LIGNES_AVANT_REMISE double", "TTC_LIGNES_AVANT_REMISE double", "HT_LIGNES double", "TVA_LIGNES double", "TTC_LIGNES double",
                "HT_DOSSIER double", "TVA_DOSSIER double", "TTC_DOSSIER double", "HT_PORT double", "TVA_PORT double", "TTC_PORT double", "HT double",
                "TOTAL_TVA double", "TOTAL_TTC double"})},
        {"CALCUL_MONTANT_FACT", document, liste({"MONTANT_HT double", "MONTANT_TVA double"})},
        {"CALCUL_MNTTVATTCREM", document, liste({"MONTANT_HT double", "MONTANT_TVA double", "MONTANT_TTC double"})},
        {"CALCUL_MONTANT_HT", documentMode, liste({"MONTANT_HT double", "MONTANT_TVA double", "MONTANT_TTC double"})},
        {"CALCUL_MONTANT_TVA", documentMode,
            liste({"MONTANT_HT_LIGNE double", "MONTANT_HT double", "MONTANT_HT_PORT double", "MONTANT_HT_DOSSIER double", "MONTANT_TVA double",
                "MONTANT_TTC double", "MONTANT_TVA_DOSSIER double", "MONTANT_TVA_PORT double", "MONTANT_TTC_DOSSIER double",
                "MONTANT_TTC_PORT double", "MONTANT_TTC_LIGNE double"})},
        {"CALCUL_MONTANT_FACT_HORS_REM", document, liste({"MONTANT double"})},
        {"CALCUL_REMISE", liste({"DF_NUM text", "DF_TYPE text", "FACTURER_TTC text", "ID_EXERCICE smallint", "DF_TYPE_TVA text"}),
            liste({"MONTANT_REM double"})},
        {"MNT_BIENS_SERV", liste({"NUM_FACT text", "TYPE_FACT text", "TYPE_REM_FACT text", "REM_FACT double"}),
            liste({"MNT_BIENS double", "MNT_SERV double"})},
        {"MNT_BIENS_SERV_EDT", liste({"NUM_FACT text", "TYPE_FACT text"}), liste({"MNT_BIENS double", "MNT_SERV double"})},
        {"REC_FDP_FDD", liste({"NUM_FACT text"}), liste({"MNT_FDP double", "MNT_FDD double"})},
        {"CALCUL_MONTANT_HT_BDC", liste({"DF_NUM text"}), liste({"MONTANT_HT double"})},
        {"CALCUL_MONTANT_REGLE", liste({"DF_NUM text"}), montants},
        {"MNT_REGLE_EDT_HACPT", liste({"NUM_FACT text"}), montants},
        {"MNT_REGLE", liste({"NUM_FACT text"}), liste({"MONTANT double", "MONTANT_TVA double", "ACOMPTE integer"})},
        {"CALCUL_MONTANT_REGLE_ACPT_2", document, montants},
        {"MNT_REGLE_ACPTE_EDT_2", liste({"NUM_FACT text"}), liste({"ACOMPTE double"})},
        {"MNT_AVOIR_REMB", liste({"NUM_FACT text"}), montants},
        {"MNT_AVOIR_CLIENT", liste({"CLI_CODE text", "NUM_FACT text"}), montants},
        {"MNT_AVOIR_CLIENT_AV", liste({"EXERCICE smallint", "CLI_CODE text", "NUM_FACT text", "TYPE_DF text"}),
            liste({"MONTANT_HT double", "MONTANT_TVA double", "EXISTE text"})},
        {"CALCUL_CA_INIT", liste({"DATE_DEB date", "DATE_FIN date", "ENTITE_RAISOC text"}),
            liste({"MNT_CA_INIT_BIENS double", "MNT_CA_INIT_SERV double", "MNT_CA_INIT_BIENS_TVA double", "MNT_CA_INIT_SERV_TVA double"})},
        {"CALCUL_CA_INIT_DEP", liste({"DATE_DEB date", "DATE_FIN date", "ENTITE_RAISOC text"}),
            liste({"MNT_CA_INIT_DEP double", "MNT_CA_INIT_DEP_TVA double"})},
        {"RECH_NB_DEVIS_FACT", liste({"NUM_DEVIS text", "TYPE_DEVIS text"}), numero},
        {"COPIER_DOCUMENT", liste({"NUM_SOURCE text", "TYPE_SOURCE text", "NUM_CIBLE text", "TYPE_CIBLE text", "EXERCICE integer"}), {}},
        {"DUPLI_DEVIS", liste({"NUM_DEVIS text", "NUM_FACT text", "EXERCICE integer", "TYPE_DEVIS text"}), {}},
        {"DUPLI_DEVIS_2", liste({"NUM_DEVIS text", "NUM_BDC text", "EXERCICE integer"}), {}},
        {"MISE_A_JOUR_DEVIS", liste({"NUM_DEVIS text", "FACTURE text", "TYPE_DEVIS text"}), {}},
        {"SUPP_AVOIR", liste({"NUM_FACT text"}), liste({"SUPP_POSSIBLE text"})},
        {"MOD_NUM_FACT", liste({"ANC_NUM_FACT text", "NEW_NUM_FACT text", "DF_TYPE text"}), {}},
        {"SUPP_DEVIS", liste({"NUM_DEVIS text", "EXERCICE integer", "TYPE_DEVIS text"}), {}},
        {"LIGNES_MONTANTS_DOCUMENT", documentMode,
            liste({"EXISTE text", "SAISIE_TTC text", "GENRE text", "DF_LIG smallint", "BIENS text", "DF_TYPE_TVA text", "CODE_COMPTA text",
                "COMPTE_TVA text", "BRUT double", "AVANT_REMISE double", "TVA_AVANT_REMISE double", "MONTANT_HT double", "MONTANT_TVA double",
                "MONTANT_TTC double"})},
        {"PURGE_ERREUR_TRANSFERT", {}, {}},
        {"TRANSFERT_COMPTA_VENTE_VAL", vente, {}},
        {"TRANSFERT_COMPTA_VENTE_VAL_ACPT", vente, {}},
        {"TRANSFERT_COMPTA_VENTE_ANNUL", liste({"EXERCICE integer", "CLIENT text", "DF_NUM text", "TYPE_DF text", "JOUR date"}), {}},
        {"COHERENCE_FACTURE", {}, {}},
        {"PURGE_TMP_TB", {}, {}},
    };
    for (const Attendu& a : attendus) {
        const QString nom = QString::fromLatin1(a.nom);
        SCOPED_TRACE(a.nom);
        // Existence is checked apart from the parameters: a missing procedure lists no parameter,
        // which would pass for one such as PURGE_TMP_TB that has none.
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :NOM"), {{QStringLiteral("NOM"), nom}}), 1);
        EXPECT_EQ(parametres(module->VaDovuzADO, nom, 0), a.entrees);
        EXPECT_EQ(parametres(module->VaDovuzADO, nom, 1), a.sorties);
    }
}

TEST_F(Procedures, ReceiptNumbersFollowTheYearGivenOrTheCurrentOne)
{
    recette(1, 1, 1, "FA", "FA1", 10.0, 10.0, 0.0);
    recette(1, 3, 1, "FA", "FA2", 10.0, 10.0, 0.0);
    recette(1, 3, 2, "FA", "FA3", 10.0, 10.0, 0.0);
    recette(2, 7, 1, "FA", "FA4", 10.0, 10.0, 0.0);
    // The link of a receipt is written before its line: its number is taken already.
    inserer("LIEN_FACT_RECETTE",
        {{"ID_EXERCICE", 1}, {"ID", 4}, {"ID_ORDER", 1}, {"DF_NUM", QStringLiteral("FA5")}, {"DF_TYPE", QStringLiteral("FA")},
            {"CLI_CODE", QStringLiteral("C1")}});

    int id = 0;
    // Year 1 has receipts 1 and 3 and a link numbered 4, so the next number is 5. Counting the
    // receipts alone would give 4 again and clash with the link.
    module->IdRecette(id);
    EXPECT_EQ(id, 5);
    module->IdRecetteExercice(id, 2);
    EXPECT_EQ(id, 8);
    // A year without any receipt starts at 1.
    module->IdRecetteExercice(id, 3);
    EXPECT_EQ(id, 1);

    int ordre = 0;
    module->IdRecetteOrdre(3, ordre);
    EXPECT_EQ(ordre, 3);
    module->IdRecetteOrdre(7, ordre); // receipt 7 is of year 2, not of the current year
    EXPECT_EQ(ordre, 1);
    module->IdRecetteOrdreExercice(2, 7, ordre);
    EXPECT_EQ(ordre, 2);
    // Receipt 4 exists only through its link, whose order 1 counts as taken; the next one is 2.
    module->IdRecetteOrdreExercice(1, 4, ordre);
    EXPECT_EQ(ordre, 2);
    // A receipt number beyond the small integers still draws its next line.
    recette(1, 40000, 1, "FA", "FA6", 10.0, 10.0, 0.0);
    module->IdRecetteOrdre(40000, ordre);
    EXPECT_EQ(ordre, 2);
}

TEST_F(Procedures, ExpenseAndFiscalYearNumbersAreTheNextFreeOnes)
{
    for (int id : {1, 4})
        inserer("ACHAT", {{"ID_EXERCICE", 1}, {"ID", id}, {"ORDER_ID", 1}, {"AC_MONTANT", 12.0}});
    // With 1 and 4 stored the answer is 5: the number follows the highest one and the gap at 2 is
    // not filled.
    EXPECT_EQ(module->IdAchat(), 5);
    IdExerciceCourant = 2;
    // Expenses are numbered year by year, and year 2 has none yet.
    EXPECT_EQ(module->IdAchat(), 1);

    exercice(1, QDate(2023, 1, 1), QDate(2023, 12, 31));
    exercice(2, QDate(2024, 1, 1), QDate(2024, 12, 31));
    // The procedure is run directly: prepared first, then executed, and its output is read like a
    // parameter. Years 1 and 2 give 3.
    module->SpNumExercice.Prepare();
    module->SpNumExercice.ExecProc();
    EXPECT_EQ(module->SpNumExercice.ParamByName(QStringLiteral("X")).AsInteger(), 3);
}

TEST_F(Procedures, LinkAndTaskNumbersAreNeverGivenTwice)
{
    inserer("LIEN_DEV_FACT", {{"ID", 10}, {"NUM_DEVIS", QStringLiteral("DV1")}, {"NUM_FACT", QStringLiteral("FA1")}});
    // Starts above the stored link 10, although that one was inserted without drawing a number.
    EXPECT_EQ(module->IdLienDevFact(), 11);
    EXPECT_EQ(module->IdLienDevFact(), 12); // the first one is not stored yet
    // Links to orders have their own series: the numbers drawn for invoices do not move it.
    EXPECT_EQ(module->IdLienDevBdC(), 1);
    EXPECT_EQ(module->IdLienDevBdC(), 2);

    // Task keys are texts padded with zeros. The highest is inserted first, so taking the last row
    // instead of the highest would give 8 instead of 42.
    inserer("NOTES", {{"ID", QStringLiteral("0000041")}, {"TERMINEE", QStringLiteral("F")}, {"STATUS", 0}});
    inserer("NOTES", {{"ID", QStringLiteral("0000007")}, {"TERMINEE", QStringLiteral("F")}, {"STATUS", 0}});
    EXPECT_EQ(module->NumTache(), 42);
    EXPECT_EQ(module->NumTache(), 43);
}

TEST_F(Procedures, FollowUpTypeNumbersCatchUpWithTheStoredTypesAndAreNeverGivenTwice)
{
    // Compared here with its input and output in the same way as the procedures of the large
    // table.
    EXPECT_EQ(parametres(module->VaDovuzADO, QStringLiteral("ID_SUIVI"), 0), QStringList());
    EXPECT_EQ(parametres(module->VaDovuzADO, QStringLiteral("ID_SUIVI"), 1), liste({"X integer"}));
    EXPECT_EQ(module->IdSuivi(), 1);

    // Types brought by an older database, numbered without the sequence.
    inserer("SUIVI", {{"ID", 9}, {"SUIVI", QStringLiteral("Visite")}});
    inserer("SUIVI", {{"ID", 3}, {"SUIVI", QStringLiteral("Appel")}});
    // The counter stood at 1 and type 9 is stored, so the next number jumps to 10. Inserting type
    // 3 afterwards does not bring it back.
    EXPECT_EQ(module->IdSuivi(), 10);
    EXPECT_EQ(module->IdSuivi(), 11); // the type numbered 10 is not stored yet
}

TEST_F(Procedures, DocumentAmountsFollowTheDiscountsFeesAndEntryMode)
{
    // HT entry, 3 x 10.00 at 20 %, global discount of 10 %: 27.00 + 5.40.
    document("FA1", "FA", {{"DF_TYPE_REMISE", QStringLiteral("P")}, {"DF_REMISE", 10.0}});
    // The line stores 30.00 before the discount; the 10 % exists only on the document, so the
    // procedure has to take it off.
    ligne("FA1", "FA", 1, 3, 10.00, "03");
    // TTC entry, two lines of 60.00 at 20 %, an amount of 12.00 off: 10 % of each line.
    document("FA2", "FA", {{"DF_TYPE_REMISE", QStringLiteral("M")}, {"DF_REMISE", 12.0}, {"FACTURER_TTC", QStringLiteral("T")}});
    // The 12.00 off 120.00 is spread as 10 %, leaving 54.00 on each line. The 108.00 including VAT
    // splits into 90.00 and 18.00.
    ligne("FA2", "FA", 1, 1, 60.00, "03", true);
    ligne("FA2", "FA", 2, 1, 60.00, "03", true);
    options("FA2", "FA", 0, 0);
    // The same with 10 % off and shipping of 6.00 the discount covers: 5.40 of which 0.90 VAT.
    document("FA3", "FA", {{"DF_TYPE_REMISE", QStringLiteral("P")}, {"DF_REMISE", 10.0}, {"FACTURER_TTC", QStringLiteral("T")}});
    ligne("FA3", "FA", 1, 1, 60.00, "03", true);
    ligne("FA3", "FA", 2, 1, 60.00, "03", true);
    // The flag T puts shipping under the discount: 108.00 of lines and 5.40 of shipping make
    // 113.40, that is 94.50 and 18.90. Without it shipping would count for its full 6.00.
    options("FA3", "FA", 6.00, 0, "T");
    // No line, file fees of 10.00 at 20 % in HT entry.
    document("FA4", "FA");
    // A document with no line must still give its fees, 10.00 and 2.00, instead of nothing or
    // NULL.
    options("FA4", "FA", 0, 10.00);
    // A disbursement document is in TTC entry whatever its flag: 2 x 12.00 at 20 %.
    document("FA5", "FA", {{"DF_DEBOURS", QStringLiteral("T")}});
    // FACTURER_TTC stays F here, yet the 24.00 is read as including VAT and gives 20.00 and 4.00.
    ligne("FA5", "FA", 1, 2, 12.00, "03", true);

    struct Cas {
        const char* numero;
        double ht, tva;
    };
    for (const Cas& c :
        {Cas{"FA1", 27.00, 5.40}, Cas{"FA2", 90.00, 18.00}, Cas{"FA3", 94.50, 18.90}, Cas{"FA4", 10.00, 2.00}, Cas{"FA5", 20.00, 4.00}}) {
        SCOPED_TRACE(c.numero);
        // The amounts start at -1, a value no case expects, so an output left unwritten shows up.
        double ht = -1, tva = -1, ttc = -1;
        ASSERT_TRUE(module->MontantFacture(QString::fromLatin1(c.numero), QStringLiteral("FA"), ht, tva));
        EXPECT_NEAR(ht, c.ht, 1e-9);
        EXPECT_NEAR(tva, c.tva, 1e-9);
        // The second method runs into the same variables and must reach the same two amounts; the
        // total including VAT has to be their sum.
        ASSERT_TRUE(module->MontantFactureTTC(QString::fromLatin1(c.numero), QStringLiteral("FA"), ht, tva, ttc));
        EXPECT_NEAR(ht, c.ht, 1e-9);
        EXPECT_NEAR(tva, c.tva, 1e-9);
        EXPECT_NEAR(ttc, c.ht + c.tva, 1e-9);
    }
    EXPECT_TRUE(messages.calls().empty());

    // The detail of the file fees and the lines before the global discount.
    TSStoredProc& detail = module->SpMontantTVA;
    // Prepare comes first, then the inputs by name, then the execution; the outputs are read
    // afterwards through the same ParamByName.
    detail.Prepare();
    detail.ParamByName(QStringLiteral("DF_NUM")).SetAsString(QStringLiteral("FA4"));
    detail.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(QStringLiteral("FA"));
    detail.ParamByName(QStringLiteral("FACTURER_TTC")).SetAsString(QStringLiteral("F"));
    detail.ExecProc();
    // The document has no line, so the total excluding VAT is the fee alone: 10.00, with 2.00 of
    // VAT and 12.00 in all.
    EXPECT_NEAR(detail.ParamByName(QStringLiteral("MONTANT_HT")).AsFloat(), 10.00, 1e-9);
    EXPECT_NEAR(detail.ParamByName(QStringLiteral("MONTANT_TVA_DOSSIER")).AsFloat(), 2.00, 1e-9);
    EXPECT_NEAR(detail.ParamByName(QStringLiteral("MONTANT_TTC_DOSSIER")).AsFloat(), 12.00, 1e-9);
    TSStoredProc& lignes = module->SpMontantHT;
    lignes.Prepare();
    lignes.ParamByName(QStringLiteral("DF_NUM")).SetAsString(QStringLiteral("FA3"));
    lignes.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(QStringLiteral("FA"));
    lignes.ParamByName(QStringLiteral("FACTURER_TTC")).SetAsString(QStringLiteral("T"));
    lignes.ExecProc();
    // The lines of FA3 before the 10 % and without the shipping: twice 60.00 including VAT, of
    // which 20.00 is VAT.
    EXPECT_NEAR(lignes.ParamByName(QStringLiteral("MONTANT_TTC")).AsFloat(), 120.00, 1e-9);
    EXPECT_NEAR(lignes.ParamByName(QStringLiteral("MONTANT_TVA")).AsFloat(), 20.00, 1e-9);
    EXPECT_NEAR(lignes.ParamByName(QStringLiteral("MONTANT_HT")).AsFloat(), 100.00, 1e-9);
}

TEST_F(Procedures, LineDiscountsAndTheGoodsAndServicesParts)
{
    // 3 x 10.00 less 5.00 gives 25.00; 3 x 10.00 less 10 % gives 27.00; goods 20.00 without discount.
    document("FA1", "FA", {{"DF_TYPE_REMISE", QStringLiteral("P")}, {"DF_REMISE", 10.0}});
    // The three lines are worth 30.00, 30.00 and 20.00 before discounts. One loses an amount, one
    // a percentage and one nothing, so each form of discount is covered.
    ligne("FA1", "FA", 1, 3, 10.00, "03", false, "M", 5.0);
    ligne("FA1", "FA", 2, 3, 10.00, "03", false, "P", 10.0);
    ligne("FA1", "FA", 3, 2, 10.00, "01", false, "A", 0, "Biens");

    TSStoredProc& horsRemise = module->SpMontantHTHorsRem;
    horsRemise.Prepare();
    horsRemise.ParamByName(QStringLiteral("DF_NUM")).SetAsString(QStringLiteral("FA1"));
    horsRemise.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(QStringLiteral("FA"));
    horsRemise.ExecProc();
    // 30.00 + 30.00 + 20.00, with neither the line discounts nor the 10 % of the document.
    EXPECT_NEAR(horsRemise.ParamByName(QStringLiteral("MONTANT")).AsFloat(), 80.00, 1e-9);

    TSStoredProc& remise = module->SpCalculRemiseLigne;
    remise.Prepare();
    remise.ParamByName(QStringLiteral("DF_NUM")).SetAsString(QStringLiteral("FA1"));
    remise.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(QStringLiteral("FA"));
    remise.ParamByName(QStringLiteral("FACTURER_TTC")).SetAsString(QStringLiteral("F"));
    remise.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(1);
    remise.ExecProc();
    // Only the line discounts: 5.00 as an amount and 3.00 as 10 % of 30.00. The global discount
    // does not enter into it.
    EXPECT_NEAR(remise.ParamByName(QStringLiteral("MONTANT_REM")).AsFloat(), 8.00, 1e-9);

    // After the 10 % off the whole document: goods 18.00, services 46.80.
    TSStoredProc& parts = module->SpMntBiensServ;
    parts.Prepare();
    parts.ParamByName(QStringLiteral("NUM_FACT")).SetAsString(QStringLiteral("FA1"));
    parts.ParamByName(QStringLiteral("TYPE_FACT")).SetAsString(QStringLiteral("FA"));
    // The global discount is passed in by the caller, so what is given here has to match the
    // document. Services are 25.00 + 27.00 = 52.00, less 10 % makes 46.80; goods are 20.00, less
    // 10 % makes 18.00.
    parts.ParamByName(QStringLiteral("TYPE_REM_FACT")).SetAsString(QStringLiteral("P"));
    parts.ParamByName(QStringLiteral("REM_FACT")).SetAsFloat(10);
    parts.ExecProc();
    EXPECT_NEAR(parts.ParamByName(QStringLiteral("MNT_BIENS")).AsFloat(), 18.00, 1e-9);
    EXPECT_NEAR(parts.ParamByName(QStringLiteral("MNT_SERV")).AsFloat(), 46.80, 1e-9);
}

TEST_F(Procedures, AMissingDocumentIsReportedByOneWrapperAndSilentInTheOther)
{
    // Three distinct marks, so that an output overwritten on failure can be told from one left
    // alone.
    double ht = 7, tva = 8, ttc = 9;
    EXPECT_FALSE(module->MontantFacture(QStringLiteral("FA9"), QStringLiteral("FA"), ht, tva));
    ASSERT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).first().contains(QStringLiteral("Document introuvable : FA9 (FA)")));
    // On failure the caller's variables keep their values, so a caller that ignores the returned
    // flag would go on with old amounts.
    EXPECT_EQ(ht, 7);
    EXPECT_EQ(tva, 8);

    messages.clear();
    // This method returns false in the same way but shows nothing; telling the user is left to its
    // caller.
    EXPECT_FALSE(module->MontantFactureTTC(QStringLiteral("FA9"), QStringLiteral("FA"), ht, tva, ttc));
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(ttc, 9);
}

TEST_F(Procedures, InvoicesOfferedForValidationShowTheirAmountExcludingVAT)
{
    document("FA1", "FA", {{"DF_TYPE_REMISE", QStringLiteral("P")}, {"DF_REMISE", 10.0}});
    ligne("FA1", "FA", 1, 3, 10.00, "03");
    document("FA2", "FA", {{"FACTURER_TTC", QStringLiteral("T")}});
    ligne("FA2", "FA", 1, 2, 12.00, "03", true);

    TClientDataSet& valid = module->CdsFactValid;
    valid.CreateDataSet();
    // Only the number and the entry mode are filled in. DF_MONTANT is not set here: the data set
    // works it out from the stored document when the row is read.
    for (const auto& [numero, ttc] : {std::pair{"FA1", "F"}, std::pair{"FA2", "T"}, std::pair{"FA9", "F"}}) {
        valid.Append();
        valid.FieldByName(QStringLiteral("DF_NUM")).SetAsString(QString::fromLatin1(numero));
        valid.FieldByName(QStringLiteral("FACTURER_TTC")).SetAsString(QString::fromLatin1(ttc));
        valid.Post();
    }
    std::vector<double> montants;
    for (valid.First(); !valid.Eof(); valid.Next())
        montants.push_back(valid.FieldByName(QStringLiteral("DF_MONTANT")).AsFloat());
    // The size is asserted before the indexed reads below, which would otherwise run past the end
    // if rows were missing.
    ASSERT_EQ(montants.size(), 3u);
    // FA1 is 30.00 less 10 %. FA2 is 24.00 including VAT, shown as 20.00: the column excludes VAT
    // whatever the entry mode.
    EXPECT_NEAR(montants[0], 27.00, 1e-9);
    EXPECT_NEAR(montants[1], 20.00, 1e-9);
    // The missing invoice keeps its row with an amount of 0 and does not stop the reading of the
    // list.
    EXPECT_EQ(montants[2], 0.0);
    EXPECT_FALSE(messages.textsOf(Kind::Erreur).isEmpty()); // the missing invoice was reported
}

TEST_F(Procedures, SettledAmountsOfADocumentAndOfItsDeposits)
{
    document("FA1", "FA");
    // FA1 receives 10.0 + 2.0 directly and 5.0 + 1.0 through its deposit AC1. FA2 gets a receipt
    // of its own that must not leak into either.
    recette(1, 1, 1, "FA", "FA1", 12.0, 10.0, 2.0);
    acompte("AC1", "FA1", 6.0, "T");
    recette(1, 2, 1, "AC", "AC1", 6.0, 5.0, 1.0);
    acompte("AC2", "FA1", 100.0, "T", "T"); // cancelled: what it received does not count
    recette(1, 3, 1, "AC", "AC2", 100.0, 100.0, 0.0);
    recette(1, 4, 1, "FA", "FA2", 50.0, 50.0, 0.0);
    // A line of an older receipt has no amount excluding VAT: its amount less its VAT stands for it.
    recette(1, 5, 1, "FA", "FA3", 24.0, QVariant(), 4.0);

    double montant = 0, tva = 0;
    // Direct receipts and live deposits together: 10.0 + 5.0 and 2.0 + 1.0. The 100.0 received on
    // the cancelled AC2 stays out.
    module->MontantRegle(QStringLiteral("FA1"), montant, tva);
    EXPECT_NEAR(montant, 15.0, 1e-9);
    EXPECT_NEAR(tva, 3.0, 1e-9);
    module->MontantRegle(QStringLiteral("FA3"), montant, tva);
    // 24.0 less its 4.0 of VAT gives 20.0; adding up the NULL column would have given no amount at
    // all.
    EXPECT_NEAR(montant, 20.0, 1e-9);
    EXPECT_NEAR(tva, 4.0, 1e-9);
    // An unknown invoice writes zeros over the 20.0 and 4.0 left by the previous call, so a
    // variable can be used again safely from one call to the next.
    module->MontantRegle(QStringLiteral("FA8"), montant, tva);
    EXPECT_EQ(montant, 0.0);
    EXPECT_EQ(tva, 0.0);

    // The same invoice without its deposits: only the receipt entered on FA1 itself.
    module->MontantRegleHorsAcompte(QStringLiteral("FA1"), montant, tva);
    EXPECT_NEAR(montant, 10.0, 1e-9);
    EXPECT_NEAR(tva, 2.0, 1e-9);

    // The complement of the previous call: only the deposits of the invoice, 5.0 and 1.0, which
    // added to 10.0 and 2.0 give the settled amounts.
    module->MontantRegleAcompte(QStringLiteral("FA1"), QStringLiteral("FA"), montant, tva);
    EXPECT_NEAR(montant, 5.0, 1e-9);
    EXPECT_NEAR(tva, 1.0, 1e-9);
    // Asked about a deposit itself, it returns that deposit's own receipts, even though AC2 is
    // cancelled and does not count for its invoice.
    module->MontantRegleAcompte(QStringLiteral("AC2"), QStringLiteral("AC"), montant, tva);
    EXPECT_NEAR(montant, 100.0, 1e-9);
    EXPECT_EQ(tva, 0.0);

    // This amount includes VAT, and it is found by the invoice's number as well as by the
    // deposit's own.
    EXPECT_NEAR(module->MontantAcompteEdition(QStringLiteral("FA1")), 6.0, 1e-9);
    EXPECT_NEAR(module->MontantAcompteEdition(QStringLiteral("AC1")), 6.0, 1e-9);

    TSStoredProc& paye = module->SpMntPaye;
    paye.Prepare();
    paye.ParamByName(QStringLiteral("NUM_FACT")).SetAsString(QStringLiteral("FA1"));
    paye.ExecProc();
    // The amounts leave the deposit out, 10.0 and 2.0, and the deposit is signalled apart by
    // ACOMPTE.
    EXPECT_NEAR(paye.ParamByName(QStringLiteral("MONTANT")).AsFloat(), 10.0, 1e-9);
    EXPECT_NEAR(paye.ParamByName(QStringLiteral("MONTANT_TVA")).AsFloat(), 2.0, 1e-9);
    EXPECT_EQ(paye.ParamByName(QStringLiteral("ACOMPTE")).AsInteger(), 1);
}

TEST_F(Procedures, InvoiceConsistencyLeavesEveryDocumentPaidOrNotAndADateOnlyOnAPaidOne)
{
    const QDateTime paye(QDate(2024, 3, 1), QTime(0, 0));
    // Three states: no paid flag at all, unpaid but with a payment date, and properly paid. Only
    // the last one may come through unchanged.
    document("FA1", "FA", {{"DF_REGLEE", QVariant()}});
    document("FA2", "FA", {{"DF_REGLEE", QStringLiteral("F")}, {"DF_DATE_REGLEE", paye}});
    document("FA3", "FA", {{"DF_REGLEE", QStringLiteral("T")}, {"DF_DATE_REGLEE", paye}});
    acompte("AC1", "FA3", 6.0, "T");
    // The deposit is put in a state with both faults, no flag and a date, which the helper cannot
    // write.
    module->VaDovuzADO.ExecSQL(QStringLiteral("UPDATE FACTACT SET DF_REGLEE = NULL, DF_DATE_REGLEE = CURRENT_DATE"));

    module->CoherenceFacture();

    EXPECT_EQ(
        compte(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_NUM IN ('FA1', 'FA2') AND DF_REGLEE = 'F' AND DF_DATE_REGLEE IS NULL")), 2);
    // The paid invoice keeps its exact payment date: the repair must not clear or rewrite dates
    // that are right.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_DATE_REGLEE FROM FACTDEV WHERE DF_NUM = 'FA3'")).toDateTime(), paye);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM FACTACT WHERE DF_REGLEE = 'F' AND DF_DATE_REGLEE IS NULL")), 1);
}

TEST_F(Procedures, TheDashboardWorkTableIsEmptiedForThisConnectionOnly)
{
    // A second connection to the same database, opened with the location and parameters of the
    // first one.
    TSDataBase autre;
    autre.Location = module->VaDovuzADO.Location;
    autre.Params = module->VaDovuzADO.Params;
    autre.Open();
    const QString ajout = QStringLiteral("INSERT INTO TMP_TB (NATURE, MNT_BIENS) VALUES ('CA', 10)");
    // The same row is added by each connection, so each has one of its own to lose.
    module->VaDovuzADO.ExecSQL(ajout);
    autre.ExecSQL(ajout);

    module->PurgeTmpTB();

    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TMP_TB")), 0);
    // Exactly one row is left for the other connection: its own survived the purge, and it does
    // not see the first connection's rows.
    EXPECT_EQ(ValeurSql(autre, QStringLiteral("SELECT COUNT(*) FROM TMP_TB"), {}).toInt(), 1);
}

TEST_F(Procedures, CreditNotesRefundedOnAnInvoiceAreRoundedToCents)
{
    // 19.996 and 4.004 fall just beside whole cents; AV2, with nothing refunded, adds zero, and
    // AV3 belongs to another invoice.
    avoirClient("C1", "FA1", "AV1", 50.0, 10.0, 19.996, 4.004);
    avoirClient("C1", "FA1", "AV2", 30.0, 6.0, 0.0, 0.0);
    avoirClient("C1", "FA2", "AV3", 40.0, 8.0, 40.0, 8.0, "T");
    double montant = 0, tva = 0;
    module->MontantAvoirRembourse(QStringLiteral("FA1"), montant, tva);
    // Exact equality is intended here: 19.996 must come back as 20.00, which a tolerance would
    // blur.
    EXPECT_EQ(montant, 20.0);
    EXPECT_EQ(tva, 4.0);
    // No credit note on this invoice: zeros replace the 20.0 and 4.0 of the call before.
    module->MontantAvoirRembourse(QStringLiteral("FA7"), montant, tva);
    EXPECT_EQ(montant, 0.0);
    EXPECT_EQ(tva, 0.0);
}

TEST_F(Procedures, CreditNotesADocumentDeductsDependOnTheKindBeingEdited)
{
    // AV1 still has 30.0 and 6.0 to give after its refund of 20.0 and 4.0, and AV2 has its full
    // 30.0 and 6.0. The other two must be left out, one being refunded and one held by C2.
    avoirClient("C1", "FA1", "AV1", 50.0, 10.0, 20.0, 4.0);
    avoirClient("C1", "FA5", "AV2", 30.0, 6.0, 0.0, 0.0);
    avoirClient("C1", "FA6", "AV3", 40.0, 8.0, 40.0, 8.0, "T");
    avoirClient("C2", "FA8", "AV4", 99.0, 9.0, 0.0, 0.0);
    document("AV2", "AV");
    // A line in memory worth 20.00 and 4.00, different from the 30.0 and 6.0 left on AV2, so each
    // result shows which source was used.
    ligneEnSaisie(20.00, 1);

    struct Cas {
        const char* kind;
        const char* avoirDevis;
        const char* reglee;
        const char* numero;
        double ht, tva;
    };
    // The sign depends on the kind: negative on an invoice, a quote or an order, which deduct it,
    // and positive on the credit note itself. A paid document gives zero, and so does the kind CO.
    const Cas cas[] = {
        // What the customer still holds, as a deduction: 30 + 30 and 6 + 6 (AV3 is refunded, AV4 is another customer's).
        {"FA", "T", "F", "FA7", -60.0, -12.0},
        {"DV", "T", "F", "DV1", -60.0, -12.0},
        {"BC", "T", "F", "BC1", -60.0, -12.0},
        {"FA", "F", "F", "FA7", 0.0, 0.0},
        // The credit note being edited: stored, what remains to refund of it, or else its lines in memory.
        {"AV", "T", "F", "AV2", 30.0, 6.0},
        {"AV", "F", "F", "AV9", 20.0, 4.0},
        {"AV", "T", "T", "AV2", 0.0, 0.0},
        {"CO", "T", "F", "CO1", 0.0, 0.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.numero);
        // The kind is not a parameter: the method reads this global, so forgetting to set it
        // before the call gives the figures of another kind.
        TypeDFCourant = QString::fromLatin1(c.kind);
        // Starting from 5 shows that the zero cases really write zero and do not merely leave the
        // variables alone.
        double ht = 5, tva = 5;
        module->MontantAvoirClient(
            QString::fromLatin1(c.avoirDevis), QString::fromLatin1(c.reglee), QStringLiteral("C1"), QString::fromLatin1(c.numero), ht, tva);
        EXPECT_NEAR(ht, c.ht, 1e-9);
        EXPECT_NEAR(tva, c.tva, 1e-9);
    }
}

TEST_F(Procedures, APaidDocumentDeductsNoCreditNoteAndRunsNoProcedure)
{
    // The customer holds 50.0 that could be deducted, so the zeros below come from the paid flag
    // and not from an empty table.
    avoirClient("C1", "FA1", "AV1", 50.0, 10.0, 0.0, 0.0);
    for (const char* kind : {"FA", "AV"}) {
        TypeDFCourant = QString::fromLatin1(kind);
        double ht = 5, tva = 5;
        module->MontantAvoirClient(QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("C1"), QStringLiteral("FA2"), ht, tva);
        EXPECT_EQ(ht, 0.0);
        EXPECT_EQ(tva, 0.0);
    }
    // The amounts are zeroed before any work: neither procedure has even been prepared. This holds
    // because nothing else in the test uses them.
    EXPECT_FALSE(module->SpAvoirClient.Prepared());
    EXPECT_FALSE(module->SpClientAvoirAV.Prepared());
}

TEST_F(Procedures, ACreditNoteOfAnotherYearIsTakenFromItsLinesInMemory)
{
    avoirClient("C1", "FA1", "AV2", 30.0, 6.0, 0.0, 0.0);
    document("AV2", "AV"); // stored in year 1
    TypeDFCourant = QStringLiteral("AV");
    // The current year no longer matches the stored credit note, so the 30.0 and 6.0 recorded for
    // it must not be used.
    IdExerciceCourant = 2;
    double ht = 0, tva = 0;
    module->MontantAvoirClient(QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("C1"), QStringLiteral("AV2"), ht, tva);
    EXPECT_EQ(ht, 0.0); // no line typed yet
    EXPECT_EQ(tva, 0.0);
    // Two at 3.75 make 7.50, and 20 % of that is 1.50: the typed line is read at the next call.
    ligneEnSaisie(3.75, 2);
    module->MontantAvoirClient(QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("C1"), QStringLiteral("AV2"), ht, tva);
    EXPECT_NEAR(ht, 7.50, 1e-9);
    EXPECT_NEAR(tva, 1.50, 1e-9);
}

TEST_F(Procedures, ACreditNoteIsDeletedOnlyWhenNothingWasRefundedOnIt)
{
    // Each case sets the two traces of a refund separately: a receipt line on the credit note, or
    // an amount in CLI_AVOIR. Either one is enough to refuse.
    struct Cas {
        const char* numero;
        const char* type;
        bool refundLine;
        double rembourse;
        bool attendu;
    };
    for (const Cas& c : {Cas{"AA1", "AA", false, 0, true}, Cas{"AV5", "AV", true, 0, false}, Cas{"AV6", "AV", false, 5, false}}) {
        SCOPED_TRACE(c.numero);
        const QString numero = QString::fromLatin1(c.numero);
        document(c.numero, c.type);
        ligne(c.numero, c.type, 1, 1, 40.0, "03");
        options(c.numero, c.type, 0, 0);
        avoirClient("C1", "FA1", c.numero, 40.0, 8.0, c.rembourse, 0.0);
        // A deposit that refers to the credit note through DF_AC_AV_ASS. Deleting the note has to
        // undo this reference as well.
        inserer("FACTACT", {{"DF_NUM", QStringLiteral("AC_") + numero}, {"DF_AC_AV_ASS", numero}, {"DF_REGLEE", QStringLiteral("F")}});
        // The refund is a receipt of the credit note's own kind with negative amounts: -8.33 and
        // -1.67 make -10.0.
        if (c.refundLine)
            recette(1, 9, 1, c.type, c.numero, -10.0, -8.33, -1.67);

        // Counts what still refers to the credit note in five places: the document, its lines, its
        // options, the customer's credit and the deposit's link.
        const auto restes = [&] {
            const std::vector<std::pair<QString, QVariant>> n{{QStringLiteral("N"), numero}};
            return std::vector<int>{compte(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_NUM = :N"), n),
                compte(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = :N"), n),
                compte(QStringLiteral("SELECT COUNT(*) FROM FACTOPT WHERE DF_NUM = :N"), n),
                compte(QStringLiteral("SELECT COUNT(*) FROM CLI_AVOIR WHERE DF_AVOIR = :N"), n),
                compte(QStringLiteral("SELECT COUNT(*) FROM FACTACT WHERE DF_AC_AV_ASS = :N"), n)};
        };
        EXPECT_EQ(module->SuppAvoir(numero), c.attendu);
        // All or nothing: five zeros after a deletion, five ones after a refusal. A mix would mean
        // that a refused deletion had already removed something.
        const std::vector<int> attendus(5, c.attendu ? 0 : 1);
        EXPECT_EQ(restes(), attendus);
        if (c.attendu) {
            // The deposit is not deleted with the credit note; only its link is emptied, which is
            // why the count by DF_AC_AV_ASS drops to 0.
            const QVariant lien = valeur(
                QStringLiteral("SELECT DF_AC_AV_ASS FROM FACTACT WHERE DF_NUM = :N"), {{QStringLiteral("N"), QStringLiteral("AC_") + numero}});
            EXPECT_EQ(lien, QVariant(QString()));
        }
    }
    // A number that does not exist is answered with false, not with an exception.
    EXPECT_FALSE(module->SuppAvoir(QStringLiteral("AV99")));
}

TEST_F(Procedures, AQuoteCopiedIntoAnInvoiceOrAnOrder)
{
    document("DV1", "DV");
    ligne("DV1", "DV", 1, 2, 15.0, "03", false, "P", 10.0);
    ligne("DV1", "DV", 2, 1, 40.0, "01");
    options("DV1", "DV", 6.0, 3.0, "T");
    // The target belongs to year 2 while the quote is of year 1, so the copied lines show which
    // year they are given.
    document("FA10", "FA", {{"ID_EXERCICE", 2}});
    ligne("FA10", "FA", 1, 1, 100.0, "03"); // already on the invoice: stays first

    module->DupliDevis(QStringLiteral("DV1"), QStringLiteral("DV"), QStringLiteral("FA10"), 2);
    TQuery lignes;
    lignes.SetDatabase(&module->VaDovuzADO);
    lignes.SetSQL(QStringLiteral("SELECT DF_LIG, DF_NB_LIG, ID_EXERCICE, ART_QTE, ART_PU_HT, DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA FROM LIGNE_DF "
                                 "WHERE DF_NUM = 'FA10' AND DF_TYPE = 'FA' ORDER BY DF_LIG"));
    lignes.Open();
    QStringList vues;
    for (lignes.First(); !lignes.Eof(); lignes.Next()) {
        QStringList v;
        // Each line becomes one text with its columns separated by bars, so a whole row is
        // compared at once.
        for (int i = 0; i < lignes.FieldCount(); ++i)
            v << lignes.Fields(i).AsString();
        vues << v.join(QChar('|'));
    }
    // The copied lines take ranks 2 and 3 after the existing one and the year of the call. The
    // quantity, price, discount and VAT code are those of the quote.
    EXPECT_EQ(vues, liste({"1|1|1|1|100|A|0|03", "2|2|2|2|15|P|10|03", "3|3|2|1|40|A|0|01"}));
    // FA10 had no options of its own before the copy; the fees of the quote are brought along with
    // its lines.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_FRAIS_PORT FROM FACTOPT WHERE DF_NUM = 'FA10' AND DF_TYPE = 'FA'")).toDouble(), 6.0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_FRAIS_DOSSIER FROM FACTOPT WHERE DF_NUM = 'FA10' AND DF_TYPE = 'FA'")).toDouble(), 3.0);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = 'DV1'")), 2); // the quote keeps its lines

    // No document BC1 was inserted beforehand: the copy writes lines and options and leaves the
    // document itself to the caller.
    module->DupliDevisBdC(QStringLiteral("DV1"), QStringLiteral("BC1"), 1);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = 'BC1' AND DF_TYPE = 'BC' AND ID_EXERCICE = 1")), 2);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM FACTOPT WHERE DF_NUM = 'BC1' AND DF_TYPE = 'BC'")), 1);

    // An invoice is made from an order too; an order from a quote only.
    document("BC2", "BC");
    ligne("BC2", "BC", 1, 1, 10.0, "03");
    module->DupliDevis(QStringLiteral("BC2"), QStringLiteral("BC"), QStringLiteral("FA11"), 1);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = 'FA11' AND DF_TYPE = 'FA'")), 1);
    // Three refusals: an order used as the source of an order, a quote that does not exist, and an
    // order's number given with the kind DV. The kind takes part in finding the source, so the
    // last one finds nothing.
    EXPECT_THROW(module->DupliDevisBdC(QStringLiteral("BC2"), QStringLiteral("BC3"), 1), fb::Error);
    EXPECT_THROW(module->DupliDevis(QStringLiteral("DV9"), QStringLiteral("DV"), QStringLiteral("FA12"), 1), fb::Error);
    EXPECT_THROW(module->DupliDevis(QStringLiteral("BC2"), QStringLiteral("DV"), QStringLiteral("FA12"), 1), fb::Error);
    // A refused copy leaves no line behind under the target numbers.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM IN ('BC3', 'FA12')")), 0);
}

TEST_F(Procedures, AQuoteIsMarkedByWhatWasMadeFromItAndItsInvoicesCounted)
{
    document("DV1", "DV");
    document("DV2", "DV");
    // The flag chooses the mark: true says that an invoice was made from the quote, false that an
    // order was.
    module->MiseAJourDevis(QStringLiteral("DV1"), QStringLiteral("DV"), true);
    module->MiseAJourDevis(QStringLiteral("DV2"), QStringLiteral("DV"), false);
    // Joins the invoice mark and the order mark in that order, so TF means invoiced and not
    // ordered.
    const auto drapeaux = [&](const char* numero) {
        const std::vector<std::pair<QString, QVariant>> n{{QStringLiteral("N"), QString::fromLatin1(numero)}};
        return valeur(QStringLiteral("SELECT DF_DEV_FACT || DF_DEV_BDC FROM FACTDEV WHERE DF_NUM = :N"), n).toString();
    };
    EXPECT_EQ(drapeaux("DV1"), QStringLiteral("TF"));
    EXPECT_EQ(drapeaux("DV2"), QStringLiteral("FT"));

    // These links carry no TYPE_DEVIS, and they are counted as links of a quote below.
    for (const auto& [id, facture] : {std::pair{1, "FA1"}, std::pair{2, "FA2"}})
        inserer("LIEN_DEV_FACT", {{"ID", id}, {"NUM_DEVIS", QStringLiteral("DV1")}, {"NUM_FACT", QString::fromLatin1(facture)}});
    // An order of the quote's number and its invoice count for the order alone.
    document("DV1", "BC");
    inserer("LIEN_DEV_FACT",
        {{"ID", 3}, {"NUM_DEVIS", QStringLiteral("DV1")}, {"NUM_FACT", QStringLiteral("FA3")}, {"TYPE_DEVIS", QStringLiteral("BC")}});
    // Number DV1 has three links in all. Asked as a quote it gives 2, asked as an order 1, so the
    // number alone is not enough to tell them apart.
    EXPECT_EQ(module->NbDevisPourFacture(QStringLiteral("DV1"), QStringLiteral("DV")), 2);
    EXPECT_EQ(module->NbDevisPourFacture(QStringLiteral("DV1"), QStringLiteral("BC")), 1);
    EXPECT_EQ(module->NbDevisPourFacture(QStringLiteral("DV2"), QStringLiteral("DV")), 0);
}

TEST_F(Procedures, ShippingFeesAccountsAndRatesOfReference)
{
    document("FA1", "FA");
    options("FA1", "FA", 6.5, 10.0);
    double port = -1, dossier = -1;
    module->RechFraisPortDossier(QStringLiteral("FA1"), port, dossier);
    EXPECT_EQ(port, 6.5);
    EXPECT_EQ(dossier, 10.0);
    // Without options the fees are written as 0 over the 6.5 and 10.0 of the previous call.
    module->RechFraisPortDossier(QStringLiteral("FA2"), port, dossier);
    EXPECT_EQ(port, 0.0);
    EXPECT_EQ(dossier, 0.0);

    struct Cas {
        const char* tva;
        const char* produit;
        const char* compte;
    };
    // The account depends on both the VAT code and the kind of product: 03 with S and 03 with P
    // differ. An unknown kind or an unknown code gives an empty account.
    for (const Cas& c :
        {Cas{"03", "S", "7060300000"}, Cas{"03", "P", "7010300000"}, Cas{"01", "M", "7070100000"}, Cas{"03", "X", ""}, Cas{"99", "S", ""}}) {
        SCOPED_TRACE(std::string(c.tva) + c.produit);
        // The starting text shows that an account not found is emptied, not left as it was.
        QString compte = QStringLiteral("avant");
        module->RechCompteArticleTVA(QString::fromLatin1(c.tva), QString::fromLatin1(c.produit), compte);
        EXPECT_EQ(compte, QString::fromLatin1(c.compte));
    }

    TSStoredProc& taux = module->SpRecTauxTVA;
    taux.Prepare();
    taux.ParamByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(QStringLiteral("03"));
    taux.ExecProc();
    // No rate is inserted in this test: it reads the TVA table that comes with the database, so
    // changing a shipped rate or account shows here.
    EXPECT_EQ(taux.ParamByName(QStringLiteral("WTAUX_TVA")).AsFloat(), 20.0);
    EXPECT_EQ(taux.ParamByName(QStringLiteral("WCODETVACOLLDEBIT")).AsString(), QStringLiteral("4457110000"));
    EXPECT_EQ(taux.ParamByName(QStringLiteral("WCODETVADEDUENCAISS")).AsString(), QStringLiteral("4456610000"));
}

TEST_F(Procedures, OpeningTurnoverAndExpensesOfAPeriod)
{
    // One row holds a whole year, with a pair of columns per month for goods, services and
    // expenses, the VAT apart. Months left out stay empty and must count as zero. The second row
    // belongs to one entity and the first to none.
    inserer("INIT_CA",
        {{"ANNEE", 2024}, {"BIENS_01", 100.0}, {"BIENS_01_TVA", 20.0}, {"BIENS_02", 50.0}, {"SERV_02", 200.0}, {"SERV_02_TVA", 40.0},
            {"SERV_12", 10.0}, {"DEP_01", 30.0}, {"DEP_01_TVA", 6.0}, {"DEP_03", 10.0}});
    inserer("INIT_CA", {{"ANNEE", 2024}, {"ENTITE_RAISOC", QStringLiteral("L'Atelier")}, {"BIENS_01", 1000.0}, {"DEP_01", 1.0}});

    struct Cas {
        QDate debut, fin;
        double ca, depenses;
    };
    // Each amount is taken with its VAT: January goods are 100 + 20, February services 200 + 40.
    // Over the full year the turnover is 1420 and the expenses are 47, both rows included.
    const Cas cas[] = {
        {QDate(2024, 1, 1), QDate(2024, 12, 31), 120 + 50 + 240 + 10 + 1000, 36 + 10 + 1},
        {QDate(2024, 2, 15), QDate(2024, 2, 28), 50 + 240, 0}, // the month in which the period starts counts
        {QDate(2024, 4, 1), QDate(2024, 11, 30), 0, 0},
        {QDate(2025, 1, 1), QDate(2025, 12, 31), 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.debut.toString(Qt::ISODate).toStdString());
        EXPECT_NEAR(module->CAInitial(c.debut, c.fin), c.ca, 1e-9);
        EXPECT_NEAR(module->CAInitialDepenses(c.debut, c.fin), c.depenses, 1e-9);
    }

    // One entity, as the lists pass it: its quotes doubled and one quote more.
    TSStoredProc& ca = module->SpCalculInitCA;
    // Returns the goods with their VAT and the VAT of the services, enough to tell which rows of
    // INIT_CA were added up.
    const auto parEntite = [&](const QString& entite) {
        ca.Prepare();
        ca.ParamByName(QStringLiteral("DATE_DEB")).SetAsDate(QDate(2024, 1, 1));
        ca.ParamByName(QStringLiteral("DATE_FIN")).SetAsDate(QDate(2024, 12, 31));
        ca.ParamByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(entite);
        ca.ExecProc();
        return std::pair{
            ca.ParamByName(QStringLiteral("MNT_CA_INIT_BIENS")).AsFloat(), ca.ParamByName(QStringLiteral("MNT_CA_INIT_SERV_TVA")).AsFloat()};
    };
    // The procedure has to turn this text back into L'Atelier to find the row; its 1000.0 of goods
    // comes out alone, with no services.
    EXPECT_EQ(parEntite(QStringLiteral("L''Atelier'")), (std::pair{1000.0, 0.0}));
    // TOUTES stands for no filter: 120 + 50 of the first row and 1000 of the entity make 1170.
    EXPECT_EQ(parEntite(QStringLiteral("TOUTES")), (std::pair{1170.0, 40.0}));
    EXPECT_EQ(parEntite(QString(QStringLiteral(""))), (std::pair{170.0, 40.0}));
    // The entity of the last call does not follow into the next one, which covers all of them.
    parEntite(QStringLiteral("L''Atelier'"));
    // 1170.0 of goods and 250.0 of services, both rows together. Left over from the call above,
    // the entity would have cut this to 1000.0.
    EXPECT_NEAR(module->CAInitial(QDate(2024, 1, 1), QDate(2024, 12, 31)), 1420.0, 1e-9);
}

TEST_F(Procedures, EveryQueryOfTheCatalogueOpensOnTheDatabase)
{
    TMdBaseFactDev& m = *module;
    // The list is kept by hand: a query added to the module is tested only once it is added here.
    // Opening a query is enough to catch wrong SQL and names of tables or columns that do not
    // exist.
    TQuery* requetes[] = {
        &m.QrEntreprise,
        &m.QrParamGene,
        &m.QrParamGeneSR,
        &m.QrParamGeneAppli,
        &m.QrPrefixe,
        &m.QrPrefixe2,
        &m.QrRechPref,
        &m.QrTypeArt,
        &m.QrImpression,
        &m.TblParamMessagerie,
        &m.QrLiens,
        &m.QrRechIndexSiteWeb,
        &m.QrTVA,
        &m.QrPays,
        &m.QrListeEntites,
        &m.QrEntite,
        &m.QrRechParamSP,
        &m.QrRechCommission,
        &m.QrPaiement,
        &m.QrPaiement2,
        &m.QrBanque,
        &m.QrBanqueEdt,
        &m.QrBanqueEdt_2,
        &m.QrCptBqe,
        &m.QrSeuilExercice,
        &m.QrExercice,
        &m.QrRechExercice,
        &m.QrEXInitCA,
        &m.QrPeriode,
        &m.QrPeriode2,
        &m.QrPeriodes,
        &m.QrContFormPro,
        &m.QrValeurCA,
        &m.QrSeuilsTVA,
        &m.QrAccre,
        &m.TblInitCA,
        &m.QrCalcCA,
        &m.QrRechCA,
        &m.QrRechCA2016,
        &m.QrRechCA2017,
        &m.QrRechCA2018,
        &m.QrRechCA2019,
        &m.QrRechCA2020,
        &m.QrREchCA2021,
        &m.QrRechCA2022,
        &m.QrRechCA2023,
        &m.QrRgltCharges,
        &m.QrRechRgltChrg,
        &m.QrRechDecla,
        &m.QrFacture,
        &m.QrFactureAss,
        &m.QrFactureAV,
        &m.QrAlerteFactures,
        &m.QrListeDevis,
        &m.QrListeBdC,
        &m.QrFactValid,
        &m.QrTopEcheance,
        &m.QrNbDevis,
        &m.QrNbBdC,
        &m.QrNbFactures,
        &m.TblFactures,
        &m.QrRechFacture,
        &m.QrRechRemise,
        &m.QrRechRem,
        &m.QrRechRemCF,
        &m.QrRechUnite,
        &m.QrRechUniteCF,
        &m.QrRechServPers,
        &m.QrRechRensArtDF,
        &m.QrRechRensArtCF,
        &m.QrLigneDF,
        &m.QrFactureOpt,
        &m.TblFactOpt,
        &m.QrRechEscompte,
        &m.QrRechLienDevFact,
        &m.QrRechLienDevBdC,
        &m.QrTypePaiementFact,
        &m.QrTypePaiementCli,
        &m.QrControleCoherence,
        &m.QrFactureAC,
        &m.QrFactureAC2,
        &m.QrFactValidAcpt,
        &m.QrRechAcompte,
        &m.QrRechAvoirAcompte,
        &m.TblFactACTempo,
        &m.QrTypePaiementFActAC,
        &m.QrNewRecette,
        &m.QrRecetteEcart,
        &m.QrMajRecette,
        &m.QrRgltRecette,
        &m.QrRecette,
        &m.QrDeValidRec,
        &m.QrLienRecFact,
        &m.QrERecette,
        &m.QrTotalRecette,
        &m.QrCliAvoir,
        &m.QrCliAvoir_2,
        &m.QrTopClients,
        &m.QrNewAchat,
        &m.TblAchat,
        &m.TblAchatEcheance,
        &m.QrAchats,
        &m.QrTotalAchat,
        &m.TblEcheancier,
        &m.QrTransfertCompta,
        &m.QrRechTransfertCompta,
        &m.TblClient,
        &m.TblContactCli,
        &m.QrClient,
        &m.QrRechClient,
        &m.QrRechClientAdr,
        &m.QrRechNbClient,
        &m.QrNbClient,
        &m.QrNbClients,
        &m.QrClientProspect,
        &m.QrNbArticles,
        &m.QrNbProduits,
        &m.QrNbPrestations,
        &m.QrArtPU,
        &m.QrRechStock,
        &m.QrAlerteStock,
        &m.QrAlerteStock2,
        &m.QrTopVentes,
        &m.QrNotes,
        &m.QrClientNote,
        &m.TblResto,
        &m.QrFicRestoSupp,
        &m.TblBdc,
        &m.QrLigBdcFour,
        &m.TblBdcLIV,
        &m.QrFouAdr,
        &m.QrFournisseur,
    };
    // A failure is recorded with the SQL text of its query and the loop goes on, so one run
    // reports the whole set of broken queries.
    for (TQuery* q : requetes) {
        SCOPED_TRACE(q->SQLText().toStdString());
        // The screens fill the markers with their conditions; none here.
        QString texte = q->SQLText();
        // The changed text is put back into the module's own query, which is fine as the module is
        // not used after this loop.
        q->SetSQL(texte.replace(QStringLiteral("%s"), QString()));
        EXPECT_NO_THROW(q->Open());
        q->Close();
    }
}

TEST_F(Procedures, FiscalYearOfADateIsAnOpenOneBoundsIncluded)
{
    // The first year is closed, so a date inside it must find nothing although the year exists.
    exercice(1, QDate(2023, 1, 1), QDate(2023, 12, 31), Clos);
    exercice(2, QDate(2024, 1, 1), QDate(2024, 12, 31));
    struct Cas {
        QDateTime date;
        QVariant annee;
    };
    // Both bounds count: midnight on the first day, and 15:30 on the last day, which a plain
    // comparison with midnight of 31 December would miss. The first moment of 2025 is outside.
    const Cas cas[] = {{QDateTime(QDate(2023, 6, 1), QTime(9, 0)), QVariant()}, {QDateTime(QDate(2024, 1, 1), QTime(0, 0)), 2},
        {QDateTime(QDate(2024, 12, 31), QTime(15, 30)), 2}, {QDateTime(QDate(2025, 1, 1), QTime(0, 0)), QVariant()}};
    TSQuery& q = module->QrRechExercice;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        // The query is closed before its parameter changes, so that opening it runs it again with
        // the new date.
        q.Close();
        q.ParamByName(QStringLiteral("DAT_EXE")).SetAsDateTime(c.date);
        q.Open();
        // No row is turned into an invalid variant, which keeps "no year" distinct from a year
        // numbered 0.
        EXPECT_EQ(q.IsEmpty() ? QVariant() : QVariant(q.FieldByName(QStringLiteral("ID")).AsInteger()), c.annee);
    }
}

TEST_F(Procedures, TasksDueWithinThreeDaysAndNotFinished)
{
    const QDate jour(2026, 6, 15);
    struct Tache {
        const char* id;
        QDateTime echeance;
        const char* terminee;
        int status;
    };
    // Tasks 1, overdue, and 2, due exactly at the limit, are the ones to count. Task 3 is due ten
    // hours after the limit, task 4 is finished, and task 5 is left out by its status 3 even
    // though its box is still F.
    for (const Tache& t : {Tache{"0000001", QDateTime(jour.addDays(-1), QTime(8, 0)), "F", 0},
             Tache{"0000002", QDateTime(jour.addDays(3), QTime(0, 0)), "F", 1}, Tache{"0000003", QDateTime(jour.addDays(3), QTime(10, 0)), "F", 0},
             Tache{"0000004", QDateTime(jour.addDays(-5), QTime(8, 0)), "T", 3}, Tache{"0000005", QDateTime(jour, QTime(8, 0)), "F", 3}})
        inserer("NOTES",
            {{"ID", QString::fromLatin1(t.id)}, {"DATE_ECHEANCE", t.echeance}, {"TERMINEE", QString::fromLatin1(t.terminee)}, {"STATUS", t.status}});
    // The limit is the day three days ahead, at its start: a task due later that day waits.
    module->QrNotes.ParamByName(QStringLiteral("LIMITE")).SetAsDateTime(jour.addDays(3).startOfDay());
    module->QrNotes.Open();
    // The query returns a count, not the tasks themselves; 2 stands for tasks 1 and 2.
    EXPECT_EQ(module->QrNotes.Fields(0).AsInteger(), 2);
}

TEST_F(Procedures, InvoicesToValidateAndValidated)
{
    // FA1 and FA2 differ only by validation. Each of the others fails one more condition: already
    // paid, cancelled, of another year, or not an invoice.
    document("FA1", "FA");
    document("FA2", "FA", {{"DF_VALIDE", QStringLiteral("T")}});
    document("FA3", "FA", {{"DF_VALIDE", QStringLiteral("T")}, {"DF_REGLEE", QStringLiteral("T")}});
    document("FA4", "FA", {{"DF_ANNULEE", QStringLiteral("T")}});
    document("FA5", "FA", {{"ID_EXERCICE", 2}});
    document("DV1", "DV");
    TSQuery& q = module->QrFactValid;
    // Runs the same query for either state. It is closed first so that the new parameters take
    // effect.
    const auto numeros = [&](const char* valide) {
        q.Close();
        q.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(1);
        q.ParamByName(QStringLiteral("DF_VALID")).SetAsString(QString::fromLatin1(valide));
        q.Open();
        QStringList n;
        for (q.First(); !q.Eof(); q.Next())
            n << q.FieldByName(QStringLiteral("DF_NUM")).AsString();
        return n;
    };
    EXPECT_EQ(numeros("F"), liste({"FA1"}));
    // FA3 is validated too but already paid, so it is no longer listed.
    EXPECT_EQ(numeros("T"), liste({"FA2"}));
}

TEST_F(Procedures, BestCustomersAndBestSellingArticlesOfAPeriod)
{
    for (const auto& [code, nom] : {std::pair{"C1", "Alpha"}, std::pair{"C2", "Beta"}, std::pair{"C3", "Gamma"}})
        inserer("CLIENT", {{"CLI_CODE", QString::fromLatin1(code)}, {"CLI_RAISOC", QString::fromLatin1(nom)}});
    // C2 reaches 100 in one receipt and C1 in two of 50, which checks the grouping by customer.
    // The two end level.
    recette(1, 1, 1, "FA", "FA1", 120.0, 100.0, 20.0, QDate(2024, 2, 1), "C2");
    recette(1, 2, 1, "FA", "FA2", 60.0, 50.0, 10.0, QDate(2024, 2, 1), "C1");
    recette(1, 3, 1, "FA", "FA3", 60.0, 50.0, 10.0, QDate(2024, 3, 1), "C1");
    recette(1, 4, 1, "FA", "FA4", 60.0, 50.0, 10.0, QDate(2024, 3, 1), "C3");
    recette(1, 5, 1, "FA", "FA5", 600.0, 500.0, 100.0, QDate(2023, 3, 1), "C3"); // before the period
    recette(1, 6, 1, "FA", "FA6", 600.0, 500.0, 100.0, QDate(2024, 3, 1), "C9"); // no such customer
    // Turns the 50.0 of receipt 4 into a disbursement, which is not turnover: C3 is left with the
    // 10.0 of receipt 7.
    module->VaDovuzADO.ExecSQL(QStringLiteral("UPDATE RECETTE SET DF_DEBOURS = 'T' WHERE ID = 4"));
    recette(1, 7, 1, "FA", "FA7", 12.0, 10.0, 2.0, QDate(2024, 3, 1), "C3");

    TSQuery& clients = module->QrTopClients;
    clients.ParamByName(QStringLiteral("DATE_DEB")).SetAsDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    clients.ParamByName(QStringLiteral("DATE_FIN")).SetAsDateTime(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    clients.Open();
    QStringList vus;
    for (clients.First(); !clients.Eof(); clients.Next())
        vus << clients.FieldByName(QStringLiteral("RC_CLI_CODE")).AsString() + QChar(' ') + clients.FieldByName(QStringLiteral("MNT_CA")).AsString();
    // The amounts exclude VAT. The receipt of 2023 and that of the unknown customer C9 are both
    // left out, although 500 would have put either of them first.
    EXPECT_EQ(vus, liste({"C1 100", "C2 100", "C3 10"}));

    inserer("ARTICLES", {{"ART_CODE", QStringLiteral("ART1")}, {"ART_LIBCOURT", QStringLiteral("Conseil")}});
    inserer("ARTICLES", {{"ART_CODE", QStringLiteral("ART2")}, {"ART_LIBCOURT", QStringLiteral("Formation")}});
    // Sales are placed in the period by this payment date, so an unpaid document has no place in
    // it.
    const QDateTime paye(QDate(2024, 5, 2), QTime(0, 0));
    document("FA1", "FA", {{"DF_REGLEE", QStringLiteral("T")}, {"DF_DATE_REGLEE", paye}});
    document("AV1", "AV", {{"DF_REGLEE", QStringLiteral("T")}, {"DF_DATE_REGLEE", paye}});
    document("AV2", "AV", {{"DF_REGLEE", QStringLiteral("T")}, {"DF_DATE_REGLEE", paye}});
    document("FA2", "FA"); // not paid
    // Writes a line with just the columns the ranking needs: the article and its amount excluding
    // VAT.
    const auto vente = [&](const char* numero, const char* type, int rang, const char* article, double ht) {
        inserer("LIGNE_DF",
            {{"DF_NUM", QString::fromLatin1(numero)}, {"DF_TYPE", QString::fromLatin1(type)}, {"DF_LIG", rang},
                {"ART_CODE", QString::fromLatin1(article)}, {"DF_MNT_LIG_HT", ht}});
    };
    vente("FA1", "FA", 1, "ART1", 100.0);
    vente("AV1", "AV", 1, "ART1", 20.0);
    vente("AV2", "AV", 1, "ART2", 30.0);
    vente("FA2", "FA", 1, "ART2", 500.0);
    TSQuery& ventes = module->QrTopVentes;
    ventes.ParamByName(QStringLiteral("DATE_DEB")).SetAsDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    ventes.ParamByName(QStringLiteral("DATE_FIN")).SetAsDateTime(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    ventes.Open();
    vus.clear();
    for (ventes.First(); !ventes.Eof(); ventes.Next())
        vus << ventes.FieldByName(QStringLiteral("ART_CODE")).AsString() + QChar(' ') + ventes.FieldByName(QStringLiteral("MNT_CA")).AsString();
    // The amounts of credit notes are stored positive and turned negative by the query. They stay
    // on a line of their own: ART1 shows 100 and -20, not 80. The 500 of the unpaid FA2 is
    // ignored.
    EXPECT_EQ(vus, liste({"ART1 100", "ART1 -20", "ART2 -30"}));
}

TEST_F(Procedures, ReceiptsBookListsRefundedCreditNotesAsNegativeLines)
{
    exercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    inserer("CLIENT", {{"CLI_CODE", QStringLiteral("C1")}, {"CLI_RAISOC", QStringLiteral("Alpha")}});
    // The receipts store only the code of the means of payment; the label in the last column comes
    // from this table.
    inserer("TYPE_PAIEMENT", {{"CODE", QStringLiteral("CHEQUE")}, {"LIBELLE", QStringLiteral("Chèque")}});
    recette(1, 1, 1, "FA", "FA1", 120.0, 100.0, 20.0, QDate(2024, 3, 1));
    recette(1, 2, 1, "FA", "FA2", 30.0, 25.0, 5.0, QDate(2024, 3, 2));
    // Gives receipt 2 another kind, which the book leaves out: FA2 does not appear among the
    // expected lines.
    module->VaDovuzADO.ExecSQL(QStringLiteral("UPDATE RECETTE SET RC_TYP_REC = 'GAINSDIV' WHERE ID = 2"));
    document("AV1", "AV", {{"CLI_RAISOC", QStringLiteral("Alpha")}});
    // The refund of a credit note is recorded as an expense of kind AVOIR with positive amounts;
    // the book has to change their sign.
    const auto remboursement = [&](int id, const char* rbt) {
        inserer("ACHAT",
            {{"ID_EXERCICE", 1}, {"ID", id}, {"ORDER_ID", 1}, {"AC_TYPE_DEP", QStringLiteral("AVOIR")}, {"DF_NUM", QStringLiteral("AV1")},
                {"DF_NUM_RBT", QString::fromLatin1(rbt)}, {"AC_DATE", QDateTime(QDate(2024, 4, 1), QTime(0, 0))}, {"AC_MONTANT", 24.0},
                {"AC_MONTANT_HT", 20.0}, {"AC_MONTANT_TVA", 4.0}, {"AC_PAIEMENT", QStringLiteral("CHEQUE")}});
    };
    remboursement(1, "");
    remboursement(2, "FA1"); // refund linked to an invoice: left out
    // One file attached to receipt 1 makes NB_DOC 1 on its line, while the refund has none and
    // shows 0.
    inserer("DOCUMENTS", {{"ID_EXERCICE", 1}, {"ID_RECETTE", 1}, {"FICHIER", QStringLiteral("scan.pdf")}});

    TQuery& livre = module->QrERecette;
    // The query carries a marker for extra conditions; it is removed so that the SQL can run
    // without any.
    livre.SetSQL(QString(livre.SQLText()).replace(QStringLiteral("%s"), QString()));
    livre.ParamByName(QStringLiteral("DATE_DEB_EX")).SetAsDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    livre.ParamByName(QStringLiteral("DATE_FIN_EX")).SetAsDateTime(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    livre.Open();
    QStringList vus;
    for (livre.First(); !livre.Eof(); livre.Next()) {
        QStringList v;
        for (const char* champ : {"DF_NUM", "SUM", "HT", "TVA", "RC_TYP_REC", "TYPE_DF", "CLI_RAISOC", "NB_DOC", "LIBELLE"})
            v << livre.FieldByName(QString::fromLatin1(champ)).AsString();
        vus << v.join(QChar('|'));
    }
    // The lines are sorted here, so the test says nothing of the order in which the book lists
    // them.
    vus.sort();
    EXPECT_EQ(
        vus, (QStringList{QStringLiteral("AV1|-24|-20|-4|AVOIR|AV|Alpha|0|Chèque"), QStringLiteral("FA1|120|100|20|RECETTE|FA|Alpha|1|Chèque")}));
}

TEST_F(Procedures, TurnoverOfACalendarYearWhateverTheFiscalYears)
{
    // The two receipts of 2019 are filed under different fiscal years and on the first and last
    // day of the calendar year; the other two fall one day outside it.
    recette(1, 1, 1, "FA", "FA1", 100.0, 100.0, 0.0, QDate(2019, 1, 1));
    recette(2, 1, 1, "FA", "FA2", 50.0, 50.0, 0.0, QDate(2019, 12, 31));
    // Three quarters of a day moves FA2 to 18:00 on 31 December, which an upper bound at midnight
    // would lose.
    module->VaDovuzADO.ExecSQL(QStringLiteral("UPDATE RECETTE SET RC_DATE = RC_DATE + 0.75 WHERE DF_NUM = 'FA2'"));
    recette(1, 2, 1, "FA", "FA3", 7.0, 7.0, 0.0, QDate(2018, 12, 31));
    recette(2, 2, 1, "FA", "FA4", 9.0, 9.0, 0.0, QDate(2020, 1, 1));
    module->QrRechCA2019.Open();
    EXPECT_EQ(module->QrRechCA2019.FieldByName(QStringLiteral("SOMME")).AsFloat(), 150.0);
    module->QrREchCA2021.Open();
    // A year without receipts gives a NULL sum and not 0, so whoever reads it has to allow for
    // that.
    EXPECT_TRUE(module->QrREchCA2021.FieldByName(QStringLiteral("SOMME")).IsNull());
}

TEST_F(Procedures, AChangedReceiptLineLeavesTheOtherLinesOfItsReceiptAlone)
{
    // Both lines share the year and receipt number 1; only ORDER_ID tells them apart.
    recette(1, 1, 1, "FA", "FA1", 60.0, 50.0, 10.0);
    recette(1, 1, 2, "FA", "FA2", 36.0, 30.0, 6.0);
    TSQuery& ecart = module->QrRecetteEcart;
    ecart.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(1);
    ecart.Open();
    // The cursor must be on the second line before Edit, which changes the current row. The
    // assertion stops the test if that line is missing.
    ASSERT_TRUE(ecart.Locate(QStringLiteral("ORDER_ID"), 2));
    ecart.Edit();
    ecart.FieldByName(QStringLiteral("RC_MONTANT_ECART")).SetAsFloat(3.0);
    ecart.Post();
    // Post keeps the change in the data set; this call sends it to the table, which is then read
    // by a separate query.
    ASSERT_TRUE(ValiderMisesAJour(module->VaDovuzADO, {&ecart}));
    TQuery lignes;
    lignes.SetDatabase(&module->VaDovuzADO);
    lignes.SetSQL(
        QStringLiteral("SELECT ORDER_ID, DF_NUM, RC_MONTANT, RC_MONTANT_ECART FROM RECETTE WHERE ID_EXERCICE = 1 AND ID = 1 ORDER BY ORDER_ID"));
    lignes.Open();
    QStringList vues;
    for (lignes.First(); !lignes.Eof(); lignes.Next())
        vues << QStringLiteral("%1|%2|%3|%4")
                    .arg(lignes.Fields(0).AsString(), lignes.Fields(1).AsString(), lignes.Fields(2).AsString(), lignes.Fields(3).AsString());
    EXPECT_EQ(vues, liste({"1|FA1|60|", "2|FA2|36|3"}));
}

TEST_F(Procedures, AQuoteAndAnOrderOfOneNumberAreCopiedAndMarkedEachByItsKind)
{
    // The quote and the order share the number X1 but have different lines, one at 100.0 and three
    // at 7.0, so the copy shows where it came from.
    document("X1", "DV");
    ligne("X1", "DV", 1, 1, 100.0, "03");
    document("X1", "BC");
    ligne("X1", "BC", 1, 3, 7.0, "03");
    module->DupliDevis(QStringLiteral("X1"), QStringLiteral("BC"), QStringLiteral("FA20"), 1);
    // A single entry proves that only the order was copied; mixing the kinds would add 1x100 to
    // the list.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CAST(ART_QTE AS INTEGER) || 'x' || CAST(ART_PU_HT AS INTEGER)) FROM LIGNE_DF "
                                    "WHERE DF_NUM = 'FA20' AND DF_TYPE = 'FA'"))
                  .toString(),
        QStringLiteral("3x7"));
    module->MiseAJourDevis(QStringLiteral("X1"), QStringLiteral("BC"), true);
    // Sorted by kind, the order comes first with its mark T and the quote follows, still at F.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(DF_TYPE || DF_DEV_FACT, ' ') FROM (SELECT * FROM FACTDEV WHERE DF_NUM = 'X1' ORDER BY DF_TYPE)"))
                  .toString(),
        QStringLiteral("BCT DVF"));
}

// Validated, a credit note is numbered and posted, on an invoice as on a deposit.
TEST_F(Procedures, AValidatedCreditNoteIsNeverDeleted)
{
    // The two kinds of credit note are tried because the deletion has to refuse them alike.
    for (const char* type : {"AA", "AV"}) {
        SCOPED_TRACE(type);
        const QString numero = QString::fromLatin1(type) + QStringLiteral("2");
        const std::vector<std::pair<QString, QVariant>> n{{QStringLiteral("N"), numero}};
        document(numero.toLatin1().constData(), type, {{"DF_VALIDE", QStringLiteral("T")}, {"TRANSFERT_COMPTA", QStringLiteral("T")}});
        // Nothing has been refunded on it and no receipt exists, so the refusal can only come from
        // the validation; an AA note that was not validated is deleted in the earlier test.
        avoirClient("C1", "FA1", numero.toLatin1().constData(), 40.0, 8.0, 0.0, 0.0);
        inserer("FACTACT", {{"DF_NUM", QStringLiteral("AC_") + numero}, {"DF_AC_AV_ASS", numero}, {"DF_REGLEE", QStringLiteral("F")}});
        EXPECT_FALSE(module->SuppAvoir(numero));
        // After the refusal the document, the customer's credit and the deposit's link are each
        // checked, so the method may not undo part of them before giving up.
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_NUM = :N"), n), 1);
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM CLI_AVOIR WHERE DF_AVOIR = :N"), n), 1);
        EXPECT_EQ(
            valeur(QStringLiteral("SELECT DF_AC_AV_ASS FROM FACTACT WHERE DF_NUM = :A"), {{QStringLiteral("A"), QStringLiteral("AC_") + numero}})
                .toString(),
            numero);
    }
}
