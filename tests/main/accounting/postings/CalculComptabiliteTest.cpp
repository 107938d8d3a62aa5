// The recomputation of the accounting lines on a real database filled with each kind of
// operation: what it collects and in which order it posts, the closed years, the failures, and the
// procedures it runs before (the fiscal year of unposted documents, the abandoned drafts). The
// manual entries are written here as their window stores them.
#include "AttenteEnregistree.h"
#include "AutrePoste.h"
#include "CalculComptabilite.h"
#include "ComptabilisationVente.h"
#include "DeclarationModule.h"
#include "EcrituresControle.h"
#include "Horloge.h"
#include "MParamComp.h"
#include "ParametersFixture.h"

#include <QCryptographicHash>
#include <QDate>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <random>

// Texts as the user reads them in the failure messages.
inline void PrintTo(const QString& Texte, std::ostream* os)
{
    *os << '"' << Texte.toStdString() << '"';
}

namespace {

using Kind = ScriptedMessages::Kind;

// Bounds of the 2025 fiscal year. Tests that need an earlier year insert 2024 under ID 1 and these
// dates under ID 2; the others use them for ID 1, the default Exercice of the insertion helpers.
const QDate Debut(2025, 1, 1);
const QDate Fin(2025, 12, 31);

// Month first, then day: J(3, 10) is 10 March 2025. Dates of 2024 have to be written out with
// QDate.
QDate J(int Mois, int Jour)
{
    return QDate(2025, Mois, Jour);
}

// The settings windows as a test answers them.
struct VueScriptee : TVueCalculComptabilite {
    // Answers false, as a user who cancels: the run must then stop before posting. The two other
    // windows return nothing, so a run goes on after them, and demandes keeps the order in which
    // the windows were asked for.
    bool SaisirParametrageTVA() override
    {
        demandes << QStringLiteral("TVA");
        return false;
    }
    void ChoisirTypeProduits() override { demandes << QStringLiteral("Produits"); }
    void CompleterLignesFactures() override { demandes << QStringLiteral("Lignes"); }
    QStringList demandes;
};

// Fixture that writes raw rows, runs the computation and reads back what it stored. The helpers
// insert operations with their posted flag at 'F', which is what makes a run pick them up. The
// order of the calls in a test is free as far as posting goes, since the expected lists follow
// dates and kinds of operation.
class Recalcul : public ParametersFixture {
protected:
    // A row with a VAT basis lets runs post without asking for the settings;
    // WithoutVATBasisAndTheSettingsCancelledOnlyThePreliminaryStepsRun takes the basis away to
    // reach that question.
    void lignesDeDepart() override { sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA) VALUES (1, 'D', 'F')")); }
    void SetUp() override
    {
        ParametersFixture::SetUp();
        // module_ owns the data module and the global MdParamComp only points to it. The tests and
        // the helpers reach the stored procedures and the event list through the global, so both
        // have to be set before any run.
        module_ = std::make_unique<TMdParamComp>();
        MdParamComp = module_.get();
        // Sales are posted only for a company liable to VAT, so the fixture starts from a liable
        // one and the two tests about the other case switch it off themselves.
        Entreprise->SetAssujettiTVA(true);
        SetVueCalculComptabilite(&vue);
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('CAISSE', '5311000000', 'CA')"));
        // A bank without an account: any expense or transfer drawn on SANS fails to post with a
        // known message. The failure tests use it to break a run at a chosen operation.
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('SANS', NULL, 'BQ')"));
    }
    void TearDown() override
    {
        // The view is a member of this fixture, so the pointer registered in SetUp is withdrawn
        // before the object goes. The module is then released before the base fixture tears down
        // what it stands on.
        SetVueCalculComptabilite(nullptr);
        module_.reset();
        ParametersFixture::TearDown();
    }

    // EX_CLOTURE is 'F' for an open year and 'T' for a closed one. The tests insert years open,
    // add their operations and close them afterwards with cloturer().
    void annee(int Id, const QDate& D, const QDate& F, const char* Close = "F")
    {
        inserer(QStringLiteral("EXERCICES"),
            {{QStringLiteral("ID"), Id}, {QStringLiteral("DT_DEB_EX"), D}, {QStringLiteral("DT_FIN_EX"), F},
                {QStringLiteral("EX_CLOTURE"), QString::fromLatin1(Close)}});
    }
    // Sets the flag and nothing else: no closing entry is written and no line is validated. A year
    // closed this way is one the next run still has to post, validate and close, unless SpCloture
    // was run on it first.
    void cloturer(int Id) { sql(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = %1").arg(Id)); }
    // A validated service sold at 20 % VAT.
    void facture(const QString& Num, const QDate& Date, int Exercice = 1, const char* Type = "FA", const char* Compte = "7060300000")
    {
        // One sale of 100 plus 20 of VAT, 120 in all, due on its own date. DF_MONTANT is the
        // amount before VAT here, whereas in FACTACT the column of the same name includes it.
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QString::fromLatin1(Type)}, {QStringLiteral("DF_DATE"), Date},
                {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Dupont")},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}, {QStringLiteral("ID_EXERCICE"), Exercice},
                {QStringLiteral("DF_MONTANT"), 100.0}, {QStringLiteral("DF_MONTANT_TVA"), 20.0}, {QStringLiteral("DF_MONTANT_TTC"), 120.0},
                {QStringLiteral("DF_DATE_ECHEANCE"), Date}});
        inserer(QStringLiteral("LIGNE_DF"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QString::fromLatin1(Type)}, {QStringLiteral("DF_LIG"), 1},
                {QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ART_QTE"), 1.0}, {QStringLiteral("ART_PU_HT"), 100.0},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Services")},
                {QStringLiteral("CODE_COMPTA"), QString::fromLatin1(Compte)}});
    }
    // A validated deposit of 60 with its VAT, attached to an invoice (or to none: NUM_TEMPO).
    void acompte(const QString& Num, const QDate& Date, const QString& Facture, const char* Creation = "A", int Exercice = 1)
    {
        // DF_MONTANT includes the VAT: 50 + 10 = 60. Creation changes the place of the deposit: in
        // EveryKindOfOperationIsPostedAsBefore, AC-2M, created 'M' and dated two days before its
        // invoice, is posted before it, while AC-1, created 'A' and also dated before its invoice,
        // is posted after.
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DATE_ACT"), Date},
                {QStringLiteral("DF_FACT_ASS"), Facture}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
                {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("CREATION"), QString::fromLatin1(Creation)},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Services")},
                {QStringLiteral("DF_MONTANT"), 60.0}, {QStringLiteral("DF_MONTANT_TVA"), 10.0}, {QStringLiteral("DF_MONTANT_HT"), 50.0},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}, {QStringLiteral("ID_EXERCICE"), Exercice}});
    }
    // Num is the document being paid and Type says which kind it is: "AC" for a deposit, "FA" for
    // an invoice, "AV" or "AA" for credit notes, whose refunds are passed as negative amounts. An
    // amount of 0 gives a receipt that is marked as posted without writing any line.
    void recette(int Id, const QString& Num, const char* Type, const QDate& Date, double Montant = 60, int Exercice = 1)
    {
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QString::fromLatin1(Type)}, {QStringLiteral("RC_CLI_CODE"), QStringLiteral("CL00001")},
                {QStringLiteral("RC_MONTANT"), Montant}, {QStringLiteral("RC_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("RC_DATE"), Date},
                {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")}, {QStringLiteral("DF_NUM"), Num},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    }
    // An expense of 100 plus 20 of fully recoverable VAT. Its reference F-Id is the piece that
    // ecritures() shows, and its posted flag is BASCULE_COMPTA, not TRANSFERT_COMPTA as in the
    // other tables. Ids start again in each year, so the same Id may be used in two years.
    void depense(int Id, const QDate& Date, int Exercice = 1, const char* Banque = "BANQUE")
    {
        inserer(QStringLiteral("ACHAT"),
            {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("AC_REF"), QStringLiteral("F-%1").arg(Id)}, {QStringLiteral("AC_NATURE"), QStringLiteral("Fournitures")},
                {QStringLiteral("AC_MONTANT"), 120.0}, {QStringLiteral("AC_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("AC_DATE"), Date},
                {QStringLiteral("RBA_NOM"), QString::fromLatin1(Banque)}, {QStringLiteral("BASCULE_COMPTA"), QStringLiteral("F")}});
        // The detail repeats the total of the header, 100 + 20 = 120. A test that changes the
        // amount of an expense has to update both tables.
        inserer(QStringLiteral("ACHAT_DETAIL"),
            {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("COMPTE"), QStringLiteral("6064000000")}, {QStringLiteral("MONTANT_HT"), 100.0},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("MONTANT_TVA"), 20.0}, {QStringLiteral("MONTANT_TTC"), 120.0},
                {QStringLiteral("RECUP_TVA"), QStringLiteral("T")}, {QStringLiteral("TAUX_RECUP_TVA"), 100.0}});
    }
    // Moves 30 from Depart to CAISSE, and shows as VIR-Id in ecritures(). Passing "SANS" as Depart
    // makes the posting fail.
    void virement(int Id, const QDate& Date, const char* Depart = "BANQUE", int Exercice = 1)
    {
        inserer(QStringLiteral("VIREMENT"),
            {{QStringLiteral("ID_VIREMENT"), Id}, {QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("DATE_VIR"), Date},
                {QStringLiteral("RBA_NOM_DEB"), QString::fromLatin1(Depart)}, {QStringLiteral("RBA_NOM_CRED"), QStringLiteral("CAISSE")},
                {QStringLiteral("VIR_MONTANT"), 30.0}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    }
    // A manual entry of two lines, as the journal-entry window stores it.
    void ecriture(int Id, const QDate& Date, int Exercice = 1)
    {
        // The header has no posted flag: that of a manual entry is on its detail lines, which is
        // why the tests look for it in ECRITURES_DETAIL.
        inserer(QStringLiteral("ECRITURE_JOURNAL"),
            {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("NUM_PIECE"), QStringLiteral("E-%1").arg(Id)},
                {QStringLiteral("REFERENCE"), QStringLiteral("Achat comptant")}, {QStringLiteral("JOURNAL"), QStringLiteral("OD")},
                {QStringLiteral("DATE_PIECE"), Date}});
        // One signed figure gives both columns: 50 is stored as DEBIT 50 and CREDIT 0, -50 as
        // DEBIT 0 and CREDIT 50. The two figures must cancel out for the entry to balance.
        for (const auto& [ordre, compte, debit] : {std::tuple{1, "6064000000", 50.0}, std::tuple{2, "5121000000", -50.0}})
            inserer(QStringLiteral("ECRITURES_DETAIL"),
                {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), ordre},
                    {QStringLiteral("COMPTE"), QString::fromLatin1(compte)}, {QStringLiteral("DEBIT"), debit > 0 ? debit : 0.0},
                    {QStringLiteral("CREDIT"), debit < 0 ? -debit : 0.0}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    }

    // The first quarter's CA3 return, filed and paid, with its payment, as the VAT window stores it.
    void declarationCA3Payee()
    {
        // The amounts are fixed and do not follow the documents a test inserts. They match two
        // sales of 100 and one expense of 100: 200 of sales give 40 of VAT, less 20 on the
        // expense, leaves 20 to pay.
        const QDateTime debut = J(1, 1).startOfDay(), fin = J(3, 31).startOfDay(), depot = J(4, 20).startOfDay();
        inserer(QStringLiteral("DECLA_TVA"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), debut}, {QStringLiteral("DATE_FIN"), fin},
                {QStringLiteral("DATE_DECLARATION"), depot}, {QStringLiteral("ETAT"), QString::fromUtf8("Déclarée et payée")}});
        inserer(QStringLiteral("DECLARATION_TVA_CA3"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), debut}, {QStringLiteral("DATE_FIN"), fin},
                {QStringLiteral("DATE_DECLARATION"), depot}, {QStringLiteral("CASE_08"), 200.0}, {QStringLiteral("CASE_08T"), 40.0},
                {QStringLiteral("CASE_20"), 20.0}, {QStringLiteral("CASE_32"), 20.0}, {QStringLiteral("CASE_32A"), 20.0}});
        // Paid on 25 April, after the quarter and after the filing of 20 April. The run turns this
        // row into an expense of type 'TVA' posted in journal 60.
        inserer(QStringLiteral("DECLA_TVA_RGLT"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("TYPE_RGLT"), QStringLiteral("Paiement")}, {QStringLiteral("MONTANT_REGLE"), 20.0},
                {QStringLiteral("DATE_PAIEMENT"), J(4, 25).startOfDay()}, {QStringLiteral("RBA_CODE"), QStringLiteral("BANQUE")},
                {QStringLiteral("TYPE_PAIEMENT"), QStringLiteral("VIR")}});
    }

    // The rows of a query, their columns joined by a blank.
    QStringList lignes(const QString& Select)
    {
        // AsString gives the text form of a column. Where decimals or dates matter, the callers
        // cast them in the query so that the expected text is fixed. The rows come in the order of
        // the query, so a caller that expects several needs an ORDER BY.
        TSQuery q;
        DeclarerLecture(q, QStringLiteral("Lignes"), Select);
        q.Open();
        QStringList resultat;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList colonnes;
            for (int i = 0; i < q.FieldCount(); ++i)
                colonnes << q.Fields(i).AsString();
            resultat << colonnes.join(QLatin1Char(' '));
        }
        return resultat;
    }
    // The entries written, in the order of their numbers: journal and piece.
    QStringList ecritures()
    {
        // Each entry has several lines, and ORDER_ID = 1 keeps one of them. As numbers are given
        // in the order of posting, the list also shows that order: "1 BQ VIR-1" is year 1, journal
        // BQ, piece VIR-1.
        return lignes(QStringLiteral("SELECT ID_EXERCICE, JOURNAL, DF_NUM FROM TRANSFERT_COMPTA WHERE ORDER_ID = 1 ORDER BY ID_EXERCICE, ID"));
    }
    // The event list of the last year's pass: kind, number and posting date.
    QStringList evenements()
    {
        // The list stays in the data module after a run, and this walk leaves its cursor at the
        // end. DF_DATE_2 may differ from the date of the document: a deposit of 1 March can show
        // 2025-03-11. An event without a number leaves two blanks in a row, as in "8  2025-03-31".
        TClientDataSet& c = MdParamComp->CdsParamComp;
        QStringList resultat;
        for (c.First(); !c.Eof(); c.Next())
            resultat << QStringLiteral("%1 %2 %3")
                            .arg(c.FieldByName(QStringLiteral("TYPE_ENREG")).AsString(), c.FieldByName(QStringLiteral("DF_NUM")).AsString(),
                                c.FieldByName(QStringLiteral("DF_DATE_2")).AsDateTime().date().toString(Qt::ISODate));
        return resultat;
    }
    // Table is pasted into the FROM clause as it is, so a bracketed sub-query with an alias works
    // too. The default condition keeps the WHERE clause valid when all the rows are to be counted.
    int nombre(const QString& Table, const QString& Condition = QStringLiteral("1 = 1"))
    {
        return valeur(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(Table, Condition)).toInt();
    }

    VueScriptee vue;
    // Held by pointer because the module has to be created after the database is ready and
    // released before it closes, within SetUp and TearDown. Poste also replaces it during a test.
    std::unique_ptr<TMdParamComp> module_;
};

} // namespace

// The five operations share one date and are inserted in exactly the reverse of the expected
// order, so neither the dates nor the order of insertion can produce the result: only the rank
// given to each kind of operation does.
TEST_F(Recalcul, SameDateOperationsArePostedTransfersEntriesSalesManualDepositsThenPurchases)
{
    annee(1, Debut, Fin);
    const QDate jour = J(3, 10);
    depense(1, jour);
    acompte(QStringLiteral("AC-M"), jour, QStringLiteral("NUM_TEMPO"), "M");
    facture(QStringLiteral("FA-1"), jour);
    ecriture(1, jour);
    virement(1, jour);

    CalculComptabilite();

    // Counts messages of every kind, not just errors: a run that goes well tells the user nothing.
    EXPECT_EQ(messages.calls().size(), 0u);
    EXPECT_EQ(ecritures(), (QStringList{"1 BQ VIR-1", "1 OD E-1", "1 70 FA-1", "1 70 AC-M", "1 60 F-1"}));
    // Each source row must be marked as posted, in its own table and under its own flag. IS
    // DISTINCT FROM also counts a row whose flag is NULL, which a plain <> would let through.
    for (const auto& [table, drapeau] : {std::pair{"FACTDEV", "TRANSFERT_COMPTA"}, std::pair{"FACTACT", "TRANSFERT_COMPTA"},
             std::pair{"ACHAT", "BASCULE_COMPTA"}, std::pair{"VIREMENT", "TRANSFERT_COMPTA"}, std::pair{"ECRITURES_DETAIL", "TRANSFERT_COMPTA"}})
        EXPECT_EQ(nombre(QLatin1String(table), QStringLiteral("%1 IS DISTINCT FROM 'T'").arg(QLatin1String(drapeau))), 0) << table;
}

// The posting date is the later of the operation's own date and the one it depends on. AC-21, of 1
// March, moves to 11 March, the day after FA-2, and its receipt of 2 March moves with it. AC-22
// keeps 20 March. The receipts of FA-2, of 15 and 5 March, both wait for that last deposit and
// land on 20 March.
TEST_F(Recalcul, DepositsAndReceiptsNeverPostBeforeWhatTheyFollow)
{
    annee(1, Debut, Fin);
    facture(QStringLiteral("FA-2"), J(3, 10));
    acompte(QStringLiteral("AC-21"), J(3, 1), QStringLiteral("FA-2")); // before its invoice: the day after it
    recette(1, QStringLiteral("AC-21"), "AC", J(3, 2)); // before the invoice too
    acompte(QStringLiteral("AC-22"), J(3, 20), QStringLiteral("FA-2"));
    recette(2, QStringLiteral("FA-2"), "FA", J(3, 15), 0.0); // before the last deposit's posting date
    recette(3, QStringLiteral("FA-2"), "FA", J(3, 5), 0.0); // before the invoice itself

    CalculComptabilite();

    EXPECT_EQ(messages.calls().size(), 0u);
    // The leading figure is the kind of event: here 1 is the sale, 2 a deposit, 3 the receipt of a
    // deposit and 4 the receipt of an invoice.
    EXPECT_EQ(evenements(),
        (QStringList{
            "1 FA-2 2025-03-10", "2 AC-21 2025-03-11", "3 AC-21 2025-03-11", "2 AC-22 2025-03-20", "4 FA-2 2025-03-20", "4 FA-2 2025-03-20"}));
    EXPECT_EQ(ecritures(), (QStringList{"1 70 FA-2", "1 70 AC-21", "1 BQ AC-21", "1 70 AC-22"}));
    // The receipts of nothing post no line but are done with.
    EXPECT_EQ(nombre(QStringLiteral("RECETTE"), QStringLiteral("TRANSFERT_COMPTA = 'T'")), 3);
}

TEST_F(Recalcul, AReceiptOfADepositIsPostedWhateverTheYearOfItsDeposit)
{
    annee(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    annee(2, Debut, Fin);
    facture(QStringLiteral("FA-3"), QDate(2024, 12, 1), 1);
    acompte(QStringLiteral("AC-3"), QDate(2024, 11, 20), QStringLiteral("FA-3"), "A", 1);
    // This first run posts the invoice and its deposit, so the second one meets a receipt whose
    // deposit is already posted and belongs to another year. The receipt must still be collected,
    // and posted in its own year, 2.
    CalculComptabilite();
    recette(1, QStringLiteral("AC-3"), "AC", J(1, 5), 60, 2);

    CalculComptabilite();

    EXPECT_EQ(ecritures(), (QStringList{"1 70 FA-3", "1 70 AC-3", "2 BQ AC-3"}));
}

// The presence of closing lines is what protects the year. They are written here by the procedures
// themselves, before the flag is set, whereas cloturer() alone would leave a year that the run
// still has to post.
TEST_F(Recalcul, AClosedYearWithItsClosingLinesIsLeftUntouched)
{
    annee(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    annee(2, Debut, Fin);
    depense(1, QDate(2024, 6, 1), 1);
    // Posts expense 1 directly, without a run, so that the closing below has something to close.
    ExecuterProcedure(MdParamComp->SpTransfertAchatSimple, {{"EXERCICE", 1}, {"ACHAT_ID", 1}, {"ACHAT_ORDER_ID", 1}});
    ExecuterProcedure(MdParamComp->SpCloture,
        {{"DATE_DEB", QDateTime(QDate(2024, 1, 1), QTime())}, {"DATE_FIN", QDateTime(QDate(2024, 12, 31), QTime())}, {"WEXERCICE", 1},
            {"ETAPE_CLOTURE", 1}, {"DATE_JOUR", QDateTime(QDate(2025, 1, 10), QTime())}});
    depense(2, QDate(2024, 7, 1), 1); // left unposted by the year's own closing
    cloturer(1);
    depense(3, J(6, 1), 2);
    // Read without a filter on the year because only year 1 has lines at this point. The check
    // after the run filters on year 1, since expense 3 has by then added lines to year 2.
    const QStringList avant = lignes(QStringLiteral("SELECT * FROM TRANSFERT_COMPTA ORDER BY ID, ORDER_ID"));

    CalculComptabilite();

    EXPECT_EQ(messages.calls().size(), 0u);
    EXPECT_EQ(lignes(QStringLiteral("SELECT * FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 1 ORDER BY ID, ORDER_ID")), avant);
    // The expense left out of the closed year stays unposted, and it is the only one: expense 3,
    // in the open year, went through.
    EXPECT_EQ(lignes(QStringLiteral("SELECT ID_EXERCICE, ID FROM ACHAT WHERE BASCULE_COMPTA = 'F'")), QStringList{QStringLiteral("1 2")});
    EXPECT_EQ(ecritures(), (QStringList{"1 60 F-1", "1 RP CLOTURE", "2 60 F-3"}));
}

TEST_F(Recalcul, AYearBroughtClosedWithoutItsClosingIsPostedValidatedAndClosedAtOnce)
{
    annee(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    depense(1, QDate(2024, 6, 1), 1);
    // Dated on the last day of the year, which must still belong to it and be closed with it.
    facture(QStringLiteral("FA-4"), QDate(2024, 12, 31), 1);
    cloturer(1);

    CalculComptabilite();

    EXPECT_EQ(messages.calls().size(), 0u);
    // There is no following year here, so no opening entry is expected.
    // AfterAClosingTheRecomputationWritesBackTheFirstDaysExpenses has one and finds "2 AN
    // A-NOUVEAUX" as well.
    EXPECT_EQ(ecritures(), (QStringList{"1 60 F-1", "1 70 FA-4", "1 RP CLOTURE"}));
    EXPECT_EQ(nombre(QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("VALIDDATE IS NULL")), 0);
    // The operations are validated at the end of the year, whatever the day of the run. The
    // closing lines, in journal RP, are left out of this check but must have a validation date
    // too, by the check above.
    EXPECT_EQ(nombre(QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("JOURNAL <> 'RP' AND VALIDDATE <> '2024-12-31'")), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT EX_CLOTURE FROM EXERCICES WHERE ID = 1")).toString(), QStringLiteral("T"));

    // Nothing more the next time.
    CalculComptabilite();
    // The closing entry written by the first run now marks the year as done, so the second run
    // leaves it alone.
    EXPECT_EQ(ecritures(), (QStringList{"1 60 F-1", "1 70 FA-4", "1 RP CLOTURE"}));
}

// Every kind of operation in one closed year and one open year: the lines written, with all their
// columns, and the flags of the operations posted, as the recomputation has always written them
// (the digest of what it wrote when it posted one operation per statement, its errors read after
// each sale).
TEST_F(Recalcul, EveryKindOfOperationIsPostedAsBefore)
{
    // The digest covers every column of the entries, so the clock is held still to keep the
    // current day out of it. The chosen day is after the end of 2024, without which closing that
    // year would be refused.
    HorlogeProgramme = [] { return QDateTime(QDate(2025, 12, 20), QTime(10, 0)); };
    annee(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    annee(2, Debut, Fin);
    depense(1, QDate(2024, 5, 2), 1);
    facture(QStringLiteral("FA-0"), QDate(2024, 11, 5), 1);
    recette(1, QStringLiteral("FA-0"), "FA", QDate(2024, 11, 20), 120, 1);
    // Only the flag is set, so the run below posts 2024 whole, then writes its closing entry and
    // the opening entry of 2025.
    cloturer(1);

    facture(QStringLiteral("FA-1"), J(3, 10), 2);
    acompte(QStringLiteral("AC-1"), J(3, 1), QStringLiteral("FA-1"), "A", 2);
    recette(1, QStringLiteral("AC-1"), "AC", J(3, 2), 60, 2);
    recette(2, QStringLiteral("FA-1"), "FA", J(3, 25), 60, 2);
    facture(QStringLiteral("FA-2"), J(4, 3), 2);
    acompte(QStringLiteral("AC-2M"), J(4, 1), QStringLiteral("FA-2"), "M", 2);
    // NUM_TEMPO stands for a deposit without an invoice: it is posted at its own date, 6 May, and
    // its receipt follows on 8 May.
    acompte(QStringLiteral("AC-T"), J(5, 6), QStringLiteral("NUM_TEMPO"), "M", 2);
    recette(3, QStringLiteral("AC-T"), "AC", J(5, 8), 60, 2);
    facture(QStringLiteral("AV-1"), J(6, 1), 2, "AV");
    recette(4, QStringLiteral("AV-1"), "AV", J(6, 4), -120, 2);
    acompte(QStringLiteral("AC-3"), J(6, 10), QStringLiteral("FA-3"), "A", 2);
    facture(QStringLiteral("FA-3"), J(6, 12), 2);
    // The deposit and its credit note name each other: AC-3 holds AA-3 in DF_AC_AV_ASS and AA-3
    // holds AC-3 in DF_FA_AV_ASS. AA-3 is inserted without amounts because the run copies them
    // from the deposit before posting.
    sql(QStringLiteral("UPDATE FACTACT SET DF_REGLEE = 'T', DF_AC_AV_ASS = 'AA-3' WHERE DF_NUM = 'AC-3'"));
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("AA-3")}, {QStringLiteral("DF_TYPE"), QStringLiteral("AA")}, {QStringLiteral("DF_DATE"), J(6, 20)},
            {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_FA_AV_ASS"), QStringLiteral("AC-3")},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
            {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}, {QStringLiteral("ID_EXERCICE"), 2}});
    recette(5, QStringLiteral("AA-3"), "AA", J(6, 22), -60, 2);
    // Expenses 2, 3 and 4 fall on 15 February, 15 March and 15 April, so that purchases are spread
    // among the sales rather than grouped.
    for (int i = 2; i <= 4; ++i)
        depense(i, J(i, 15), 2);
    virement(1, J(2, 16), "BANQUE", 2);
    ecriture(1, J(2, 17), 2);
    declarationCA3Payee();

    CalculComptabilite();
    // The clock is shared by the whole program, so the real one is put back before any check and
    // before the tests that follow.
    HorlogeProgramme = nullptr;

    EXPECT_EQ(messages.calls().size(), 0u);
    // Every column as the engine gives it, whatever the locale.
    QStringList ecrit;
    // Most of these queries are sorted on their keys because the digest depends on the order of
    // the rows. The flags are read along with the entries, so an operation posted but not marked
    // changes the digest too.
    for (const char* requete : {"SELECT * FROM TRANSFERT_COMPTA ORDER BY ID_EXERCICE, ID, ORDER_ID",
             "SELECT DF_NUM, DF_TYPE, TRANSFERT_COMPTA FROM FACTDEV ORDER BY DF_NUM", "SELECT DF_NUM, TRANSFERT_COMPTA FROM FACTACT ORDER BY DF_NUM",
             "SELECT ID_EXERCICE, ID, TRANSFERT_COMPTA FROM RECETTE ORDER BY ID_EXERCICE, ID",
             "SELECT ID_EXERCICE, ID, BASCULE_COMPTA FROM ACHAT ORDER BY ID_EXERCICE, ID", "SELECT * FROM TRANSFERT_VENTES_ERREUR"}) {
        TSQuery q;
        DeclarerLecture(q, QStringLiteral("Ecrit"), QString::fromLatin1(requete));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList colonnes;
            for (int i = 0; i < q.FieldCount(); ++i)
                colonnes << q.Fields(i).Value().toString();
            ecrit << colonnes.join(QLatin1Char('|'));
        }
    }
    // Checked before the digest because it can be read: a change in order shows here by name. The
    // VAT return takes its place at 31 March, and its payment comes right after it although it is
    // dated 25 April, ahead of the documents of early April.
    EXPECT_EQ(ecritures(),
        (QStringList{"1 60 F-1", "1 70 FA-0", "1 BQ FA-0", "1 RP CLOTURE", "2 AN A-NOUVEAUX", "2 60 F-2", "2 BQ VIR-1", "2 OD E-1", "2 70 FA-1",
            "2 70 AC-1", "2 BQ AC-1", "2 60 F-3", "2 BQ FA-1", "2 OD TVA-CA3", "2 60 TVA-CA3", "2 70 AC-2M", "2 70 FA-2", "2 60 F-4", "2 70 AC-T",
            "2 BQ AC-T", "2 70 AV-1", "2 BQ AV-1", "2 70 FA-3", "2 70 AC-3", "2 70 AA-3", "2 BQ AA-3"}));
    // Only the first 16 hexadecimal digits of the SHA-1 are compared. A mismatch prints the whole
    // text, to be set against that of a run known to be right. Since the entries are read with
    // SELECT *, changing the test data or adding a column to TRANSFERT_COMPTA changes the digest
    // as well.
    EXPECT_EQ(
        QCryptographicHash::hash(ecrit.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex().left(16), QByteArray("d426dff5b0fc151f"))
        << ecrit.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Recalcul, AYearClosedBeforeItsEndIsNotClosedAgainBeforeTheDayAfter)
{
    annee(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    depense(1, QDate(2024, 6, 1), 1);
    cloturer(1);
    // Six in the evening of the last day: the year is not over yet, and closing is allowed only
    // from the next day, 1 January 2025.
    HorlogeProgramme = [] { return QDateTime(QDate(2024, 12, 31), QTime(18, 0)); };
    CalculComptabilite();
    HorlogeProgramme = nullptr;

    const QStringList erreurs = messages.textsOf(Kind::Erreur);
    // Stops the test here if there is no message, as the next check reads the first one.
    ASSERT_EQ(erreurs.size(), 1);
    EXPECT_TRUE(erreurs[0].endsWith(QStringLiteral("L'exercice ne peut être clôturé qu'après sa date de fin, le 31/12/2024")))
        << erreurs[0].toStdString();
    // The expense could have been posted by itself, but a closed year is kept whole or not at all:
    // as the closing is refused, the posting is undone and the flag goes back.
    EXPECT_EQ(nombre(QStringLiteral("TRANSFERT_COMPTA")), 0);
    EXPECT_EQ(nombre(QStringLiteral("ACHAT"), QStringLiteral("BASCULE_COMPTA = 'T'")), 0);
}

// Expense 1 is valid and comes before the failing one, yet it is undone with it, and expense 3 of
// the open year is not reached. In an open year the operations posted before a failure are kept,
// as AFailedPostingStopsTheRunKeepsWhatWasPostedAndTheNextRunGoesOn shows.
TEST_F(Recalcul, AClosedYearThatCannotBePostedWholeKeepsNothing)
{
    annee(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    annee(2, Debut, Fin);
    depense(1, QDate(2024, 3, 1), 1);
    depense(2, QDate(2024, 6, 1), 1, "SANS");
    depense(3, J(1, 10), 2);
    cloturer(1);

    CalculComptabilite();

    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La comptabilisation de la dépense n° 2 du 01/06/2024 a échoué :\n"
                                   "Le compte bancaire SANS n'a pas de compte comptable")});
    EXPECT_EQ(nombre(QStringLiteral("TRANSFERT_COMPTA")), 0);
    EXPECT_EQ(nombre(QStringLiteral("ACHAT"), QStringLiteral("BASCULE_COMPTA = 'T'")), 0);
}

// The first day of the year after a closing holds the opening entry, validated: that day's own
// expenses still post, and the recomputation, which deletes them first, writes them back.
TEST_F(Recalcul, AfterAClosingTheRecomputationWritesBackTheFirstDaysExpenses)
{
    annee(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    annee(2, Debut, Fin);
    depense(1, QDate(2024, 6, 1), 1);
    cloturer(1);
    CalculComptabilite();
    // Starting point of the test: the opening entry is in place in year 2 before any expense of
    // its first day is typed.
    ASSERT_EQ(ecritures(), (QStringList{"1 60 F-1", "1 RP CLOTURE", "2 AN A-NOUVEAUX"}));

    depense(2, J(1, 1), 2);
    depense(3, J(1, 1), 2);
    CalculComptabilite();
    // The expense is already posted for 120 when it becomes 110 + 22 = 132. CalculComptabilite
    // posts only what is not posted yet and would leave the old lines; LancerCalculComptabilite,
    // the menu command, deletes the postings first and so picks up the new amount.
    sql(QStringLiteral("UPDATE ACHAT SET AC_MONTANT = 132 WHERE ID_EXERCICE = 2 AND ID = 2"));
    sql(QStringLiteral("UPDATE ACHAT_DETAIL SET MONTANT_HT = 110, MONTANT_TVA = 22, MONTANT_TTC = 132 WHERE ID_EXERCICE = 2 AND ID = 2"));
    LancerCalculComptabilite();

    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList());
    EXPECT_EQ(ecritures(), (QStringList{"1 60 F-1", "1 RP CLOTURE", "2 AN A-NOUVEAUX", "2 60 F-2", "2 60 F-3"}));
    // The credit on the bank account shows that F-2 was written again with its new total, 132,
    // while F-3 came back unchanged at 120.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM, SUM(MONTANT_CREDIT) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 2 AND JOURNAL = '60' "
                                    "AND CODE_COMPTE = '5121000000' GROUP BY DF_NUM ORDER BY DF_NUM")),
        (QStringList{"F-2 132", "F-3 120"}));
}

// A validated period ends where the user ended it, not on its last entry: no posting goes into it,
// by the recomputation nor by an expense's own posting, and a shorter validation later keeps it.
// An entry left unvalidated inside it stays through a recomputation, which could not write it back.
TEST_F(Recalcul, AValidatedPeriodTakesNoPostingUpToItsEndAndKeepsWhatItHolds)
{
    annee(1, Debut, Fin);
    depense(1, J(2, 10));
    CalculComptabilite();
    // Validates up to 31 March although the only entry is of 10 February. The second call
    // validates January alone, later on, and must not bring the limit back to 31 January.
    ExecuterProcedure(MdParamComp->SpValidation,
        {{"DATE_DEBUT", J(1, 1).startOfDay()}, {"DATE_FIN", J(3, 31).startOfDay()}, {"DATE_VAL", J(4, 2).startOfDay()}});
    ExecuterProcedure(MdParamComp->SpValidation,
        {{"DATE_DEBUT", J(1, 1).startOfDay()}, {"DATE_FIN", J(1, 31).startOfDay()}, {"DATE_VAL", J(4, 3).startOfDay()}});

    // All these dates follow the last entry, so a limit taken from the entries would accept them.
    // 20 February, 20 March and 31 March are refused, the last day being part of the period, and 1
    // April is the first day that posts.
    const struct {
        int Id;
        QDate Jour;
        bool Poste;
    } cas[] = {{2, J(2, 20), false}, {3, J(3, 20), false}, {4, J(3, 31), false}, {5, J(4, 1), true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Id);
        depense(c.Id, c.Jour);
        QString erreur;
        try {
            ExecuterProcedure(MdParamComp->SpTransfertAchatSimple, {{"EXERCICE", 1}, {"ACHAT_ID", c.Id}, {"ACHAT_ORDER_ID", 1}});
        } catch (const std::exception& e) {
            // Each case goes through the expense's own procedure, whose refusal arrives as an
            // exception. An accepted expense leaves this text empty, and its flag, checked below,
            // tells that it was really posted.
            erreur = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(erreur.contains(QStringLiteral("Opération interdite sur une écriture validée")), !c.Poste) << erreur.toStdString();
        EXPECT_EQ(nombre(QStringLiteral("ACHAT"), QStringLiteral("ID = %1 AND BASCULE_COMPTA = 'T'").arg(c.Id)), c.Poste ? 1 : 0);
    }
    // The refused expenses are still unposted, and the runs below would collect them and stop at
    // the first one.
    for (const char* table : {"ACHAT_DETAIL", "ACHAT"})
        sql(QStringLiteral("DELETE FROM %1 WHERE ID IN (2, 3, 4)").arg(QLatin1String(table)));

    // April posted, then May validated: April's entry, not validated, lies in the validated part.
    depense(6, J(4, 10));
    depense(7, J(5, 10));
    CalculComptabilite();
    // The validated part now reaches 31 May, so F-5 of 1 April and F-6 of 10 April lie inside it
    // without a validation date of their own.
    ExecuterProcedure(MdParamComp->SpValidation,
        {{"DATE_DEBUT", J(5, 1).startOfDay()}, {"DATE_FIN", J(5, 31).startOfDay()}, {"DATE_VAL", J(6, 2).startOfDay()}});
    const QString ecrit = QStringLiteral(
        "SELECT ID, ORDER_ID, DATE_PIECE, CODE_COMPTE, MONTANT_DEBIT, MONTANT_CREDIT, VALIDDATE FROM TRANSFERT_COMPTA ORDER BY ID, ORDER_ID");
    // The entry numbers and the validation dates are part of the comparison, so it also shows that
    // no entry was renumbered or validated by the recomputation.
    const QStringList avant = lignes(ecrit);
    LancerCalculComptabilite();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList());
    EXPECT_EQ(lignes(ecrit), avant);
    EXPECT_EQ(ecritures(), (QStringList{"1 60 F-1", "1 60 F-5", "1 60 F-6", "1 60 F-7"}));
}

// The transfer of 2 February fails between two valid operations: the sale of the day before stays
// posted and the expense of the day after is not attempted.
TEST_F(Recalcul, AFailedPostingStopsTheRunKeepsWhatWasPostedAndTheNextRunGoesOn)
{
    annee(1, Debut, Fin);
    facture(QStringLiteral("FA-5"), J(2, 1));
    virement(1, J(2, 2), "SANS");
    depense(1, J(2, 3));

    CalculComptabilite();

    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La comptabilisation du virement n° 1 du 02/02/2025 a échoué :\n"
                                   "Le compte bancaire SANS n'a pas de compte comptable")});
    EXPECT_EQ(ecritures(), QStringList{QStringLiteral("1 70 FA-5")});

    // Forgets the first run's error, so that the count below concerns the second run alone. That
    // run takes up the transfer and the expense without posting FA-5 again.
    messages.clear();
    sql(QStringLiteral("UPDATE VIREMENT SET RBA_NOM_DEB = 'BANQUE'"));
    CalculComptabilite();
    EXPECT_EQ(messages.calls().size(), 0u);
    EXPECT_EQ(ecritures(), (QStringList{"1 70 FA-5", "1 BQ VIR-1", "1 60 F-1"}));
}

TEST_F(Recalcul, ASaleThatCannotBePostedStopsTheRunWithItsReason)
{
    annee(1, Debut, Fin);
    // The sale is the earliest operation, so nothing is posted at all and the expense of 3
    // February waits. The reason shown to the user names the document and its line.
    facture(QStringLiteral("FA-6"), J(2, 1), 1, "FA", "");
    depense(1, J(2, 3));

    CalculComptabilite();

    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La comptabilisation de la facture n° FA-6 du 01/02/2025 a échoué :\n"
                                   "Facture FA-6 : compte de vente manquant pour la ligne 1")});
    EXPECT_EQ(nombre(QStringLiteral("TRANSFERT_COMPTA")), 0);
}

// The sales of a lot are checked once it is posted: a sale that could not post, among other
// operations, still stops the run at itself, what came before it kept and nothing after it, and
// is named even when a later operation of the lot fails too.
namespace {

// One case of the test below: what is made to fail, and what must remain after the run.
struct VenteEnEchec {
    const char* BanqueApres; // of the expense posted last
    const char* CompteFA5; // of the sale posted first
    const char* Echec; // the sale named
    int Depenses; // posted
    QStringList Ecritures;
};

// GoogleTest finds this function through the type of its argument, so it has to stay in the same
// namespace as the struct. It names the case in the results instead of dumping its bytes.
void PrintTo(const VenteEnEchec& c, std::ostream* os)
{
    *os << c.Echec << " (banque " << c.BanqueApres << ")";
}

class RecalculVenteEnEchec : public Recalcul, public ::testing::WithParamInterface<VenteEnEchec> { };

} // namespace

// In order of posting: E-1, FA-5 and F-1 on 1 February, then FA-6, its receipt and expense 2 on
// the three following days. FA-6 fails in each case, so FA-5 or the last bank decides whether
// another failure comes before or after it.
TEST_P(RecalculVenteEnEchec, StopsTheRunAtTheFirstSaleThatCannotBePosted)
{
    const VenteEnEchec& c = GetParam();
    annee(1, Debut, Fin);
    ecriture(1, J(2, 1));
    depense(1, J(2, 1));
    facture(QStringLiteral("FA-5"), J(2, 1), 1, "FA", c.CompteFA5);
    facture(QStringLiteral("FA-6"), J(2, 2), 1, "FA", "");
    recette(1, QStringLiteral("FA-6"), "FA", J(2, 3), 120);
    depense(2, J(2, 4), 1, c.BanqueApres);

    CalculComptabilite();

    // The date in the message depends on the sale that is named: FA-5 is of 1 February, FA-6 of 2
    // February.
    const QString echec = QString::fromLatin1(c.Echec);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La comptabilisation de la facture n° %1 du %2 a échoué :\nFacture %1 : compte de vente manquant pour la ligne 1")
                        .arg(echec, echec == QLatin1String("FA-5") ? QStringLiteral("01/02/2025") : QStringLiteral("02/02/2025"))});
    EXPECT_EQ(ecritures(), c.Ecritures);
    EXPECT_EQ(nombre(QStringLiteral("ACHAT"), QStringLiteral("BASCULE_COMPTA = 'T'")), c.Depenses);
    // The receipt belongs to FA-6, which is not posted in any of the cases, so it must stay
    // waiting even where its own posting would have been possible.
    EXPECT_EQ(nombre(QStringLiteral("RECETTE"), QStringLiteral("TRANSFERT_COMPTA = 'T'")), 0);
}

// First case: FA-6 fails alone. Second: expense 2 fails as well, but the earlier sale is the one
// named. Third: FA-5 fails first, so F-1, which follows it on the same day, is not kept and the
// number of posted expenses falls to 0.
INSTANTIATE_TEST_SUITE_P(Lot, RecalculVenteEnEchec,
    ::testing::Values(VenteEnEchec{"BANQUE", "7060300000", "FA-6", 1, {"1 OD E-1", "1 70 FA-5", "1 60 F-1"}},
        VenteEnEchec{"SANS", "7060300000", "FA-6", 1, {"1 OD E-1", "1 70 FA-5", "1 60 F-1"}}, VenteEnEchec{"BANQUE", "", "FA-5", 0, {"1 OD E-1"}}));

TEST_F(Recalcul, AReceiptOfASaleThatFailedToPostWaitsForItAndIsPostedWithItsVatOnceTheSaleIs)
{
    annee(1, Debut, Fin);
    facture(QStringLiteral("FA-8"), J(2, 1), 1, "FA", "");
    recette(1, QStringLiteral("FA-8"), "FA", J(2, 10), 120);
    // Calls the posting of sales directly, without a run, since a run would stop at the failing
    // sale and not try its receipt. This first call is for the sale itself, which stays unposted.
    TComptabilisationVente ventes;
    ventes.ComptabiliserExercice(
        1, {QStringLiteral("CL00001"), QStringLiteral("FA"), QStringLiteral("FA-8")}, QStringLiteral("T"), QStringLiteral("F"));

    // Posted on its own, the receipt would leave its sale's VAT undated for ever: it posts nothing.
    ventes.ComptabiliserExercice(
        1, {QStringLiteral("CL00001"), QStringLiteral("FA"), QStringLiteral("FA-8"), 1, 1, true}, QStringLiteral("T"), QStringLiteral("F"));
    // Only the error of the last call is in the table, with the number of the receipt, 1 1. It
    // names the document that has to be posted first.
    EXPECT_EQ(
        lignes(QStringLiteral("SELECT ID_EXERCICE, DF_NUM, CLI_CODE, RECETTE_ID, RECETTE_ORDER_ID, MESSAGE_ERREUR FROM TRANSFERT_VENTES_ERREUR")),
        QStringList{QStringLiteral("1 FA-8 CL00001 1 1 Règlement Facture FA-8 : le document FA-8 n'est pas encore comptabilisé")});
    EXPECT_EQ(nombre(QStringLiteral("TRANSFERT_COMPTA")), 0);
    // The flag stays at 'F', which is what lets the next run collect the receipt once its sale can
    // be posted.
    EXPECT_EQ(nombre(QStringLiteral("RECETTE"), QStringLiteral("TRANSFERT_COMPTA = 'F'")), 1);

    sql(QStringLiteral("UPDATE LIGNE_DF SET CODE_COMPTA = '7060300000' WHERE DF_NUM = 'FA-8'"));
    CalculComptabilite();

    EXPECT_EQ(messages.calls().size(), 0u);
    EXPECT_EQ(ecritures(), (QStringList{"1 70 FA-8", "1 BQ FA-8"}));
    // The receipt settles the whole sale: 120 received at 20 % gives 20 of VAT on a base of 100,
    // dated 10 February, the day of the receipt. The casts fix the number of decimals and the form
    // of the date.
    EXPECT_EQ(lignes(QStringLiteral(
                  "SELECT CAST(CAST(MONTANT_CREDIT AS NUMERIC(9, 2)) AS VARCHAR(12)) || ' ' || CAST(CAST(BASE_HT AS NUMERIC(9, 2)) AS VARCHAR(12)) "
                  "|| ' ' || CAST(CAST(DATE_ECHEANCE AS DATE) AS VARCHAR(10)) FROM TRANSFERT_COMPTA WHERE RECETTE_ID = 1 AND CODE_COMPTE STARTING "
                  "WITH '445' AND DATE_ECHEANCE IS NOT NULL")),
        QStringList{QStringLiteral("20.00 100.00 2025-02-10")});
    EXPECT_EQ(nombre(QStringLiteral("RECETTE"), QStringLiteral("TRANSFERT_COMPTA = 'T'")), 1);
}

TEST_F(Recalcul, ACompanyNotLiableToVATPostsEverythingButItsSales)
{
    annee(1, Debut, Fin);
    facture(QStringLiteral("FA-7"), J(4, 1));
    recette(1, QStringLiteral("FA-7"), "FA", J(4, 2), 120);
    depense(1, J(4, 3));
    virement(1, J(4, 4));
    ecriture(1, J(4, 5));
    // Changed after the documents are inserted, so the sale exists but the run must pass over it
    // and its receipt. This is no failure: no message is shown, and the other operations are
    // posted in date order.
    Entreprise->SetAssujettiTVA(false);

    CalculComptabilite();

    EXPECT_EQ(messages.calls().size(), 0u);
    EXPECT_EQ(ecritures(), (QStringList{"1 60 F-1", "1 BQ VIR-1", "1 OD E-1"}));
    // The sale stays marked as not posted, not as done, although the run ended normally.
    EXPECT_EQ(valeur(QStringLiteral("SELECT TRANSFERT_COMPTA FROM FACTDEV")).toString(), QStringLiteral("F"));
}

TEST_F(Recalcul, ASecondRecomputationPostsNothingNew)
{
    annee(1, Debut, Fin);
    facture(QStringLiteral("FA-8"), J(5, 1));
    acompte(QStringLiteral("AC-8"), J(4, 20), QStringLiteral("FA-8"));
    recette(1, QStringLiteral("AC-8"), "AC", J(4, 21));
    recette(2, QStringLiteral("FA-8"), "FA", J(5, 10), 60);
    depense(1, J(5, 2));
    virement(1, J(5, 3));
    ecriture(1, J(5, 4));
    CalculComptabilite();
    const QStringList premiere = lignes(QStringLiteral("SELECT * FROM TRANSFERT_COMPTA ORDER BY ID_EXERCICE, ID, ORDER_ID"));
    // Seven entries: the sale, its deposit, the receipt of each, the expense, the transfer and the
    // manual entry. This makes sure that the comparison below is not between two empty lists.
    ASSERT_EQ(ecritures().size(), 7);

    CalculComptabilite();
    EXPECT_EQ(lignes(QStringLiteral("SELECT * FROM TRANSFERT_COMPTA ORDER BY ID_EXERCICE, ID, ORDER_ID")), premiere);

    // From the menu: the lines go and come back the same, marked as no VAT adjustment by the
    // run that follows the computation under the monthly or quarterly regime.
    LancerCalculComptabilite();
    EXPECT_EQ(messages.calls().size(), 0u);
    EXPECT_EQ(nombre(QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("AJUSTEMENT_TVA IS DISTINCT FROM 'F'")), 0);
    // The first reading was made before the lines were marked, so the mark is removed to compare
    // all the other columns, entry numbers included.
    sql(QStringLiteral("UPDATE TRANSFERT_COMPTA SET AJUSTEMENT_TVA = NULL"));
    EXPECT_EQ(lignes(QStringLiteral("SELECT * FROM TRANSFERT_COMPTA ORDER BY ID_EXERCICE, ID, ORDER_ID")), premiere);
}

// The refusal belongs to the menu command alone: CalculComptabilite, called directly, does run for
// such a company and posts all but its sales. The expense here shows that nothing at all is
// computed.
TEST_F(Recalcul, TheMenuRefusesACompanyNotLiableToVAT)
{
    annee(1, Debut, Fin);
    depense(1, J(5, 2));
    Entreprise->SetAssujettiTVA(false);

    LancerCalculComptabilite();

    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{QStringLiteral("Le calcul de comptabilité ne peut être exécuté que si vous êtes redevable de la TVA")});
    EXPECT_EQ(nombre(QStringLiteral("TRANSFERT_COMPTA")), 0);
}

TEST_F(Recalcul, EachYearShowsItsProgress)
{
    annee(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    annee(2, Debut, Fin);
    depense(1, QDate(2024, 6, 1), 1);
    // The same Id as in 2024 is allowed because expenses are numbered within their year.
    depense(1, J(6, 1), 2);
    depense(2, J(6, 2), 2);
    // Created before the run so that it records the waiting window while the computation uses it.
    AttenteEnregistree attente;

    CalculComptabilite();

    EXPECT_EQ(attente.textes,
        (QStringList{QStringLiteral("Calcul comptabilité... Veuillez patienter quelques instants...\nExercice du 01/01/2024 au 31/12/2024"),
            QStringLiteral("Calcul comptabilité... Veuillez patienter quelques instants...\nExercice du 01/01/2025 au 31/12/2025")}));
    // Each pair is a position and a total, and the count starts again with each year: one
    // operation in 2024 gives 1 of 1, two in 2025 give 1 of 2 then 2 of 2.
    EXPECT_EQ(attente.etapes, (QList<QPair<int, int>>{{1, 1}, {1, 2}, {2, 2}}));
    EXPECT_FALSE(attente.visible);
    EXPECT_TRUE(attente.sablier);
}

TEST_F(Recalcul, WithoutVATBasisAndTheSettingsCancelledOnlyThePreliminaryStepsRun)
{
    annee(1, Debut, Fin);
    depense(1, J(6, 1));
    facture(QStringLiteral("FA-9"), J(6, 1), 2); // typed in a year that does not hold its date
    acompte(QStringLiteral("AC-9"), J(6, 1), QStringLiteral("FA-9"));
    // The credit note starts with a wrong amount, 1, so the check below proves that the run
    // replaces it with those of its deposit rather than just filling a gap.
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("AA-9")}, {QStringLiteral("DF_TYPE"), QStringLiteral("AA")},
            {QStringLiteral("DF_FA_AV_ASS"), QStringLiteral("AC-9")}, {QStringLiteral("DF_MONTANT"), 1.0}});
    // Takes away the basis given in lignesDeDepart. The run then asks the VAT window, and the
    // scripted view cancels it.
    ParamGeneraux->SetGestionTVA(QString());

    CalculComptabilite();

    EXPECT_EQ(vue.demandes, QStringList{QStringLiteral("TVA")});
    EXPECT_EQ(nombre(QStringLiteral("TRANSFERT_COMPTA")), 0);
    // FA-9 was inserted in year 2 but is dated 1 June 2025, so it moves to year 1. This correction
    // comes before the question about VAT and stays although nothing is posted.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID_EXERCICE FROM FACTDEV WHERE DF_NUM = 'FA-9'")).toInt(), 1);
    // The amounts of the deposit AC-9, read in hundredths to avoid decimals in the text: 50 before
    // VAT, 10 of VAT, 60 in all.
    EXPECT_EQ(lignes(QStringLiteral("SELECT CAST(DF_MONTANT * 100 AS INTEGER), CAST(DF_MONTANT_TVA * 100 AS INTEGER), "
                                    "CAST(DF_MONTANT_TTC * 100 AS INTEGER) FROM FACTDEV WHERE DF_NUM = 'AA-9'")),
        QStringList{QStringLiteral("5000 1000 6000")});
}

TEST_F(Recalcul, InvoiceLinesWithoutAccountAskTheirSettingsEachYear)
{
    annee(1, Debut, Fin);
    facture(QStringLiteral("FA-10"), J(6, 1));
    // The sale becomes goods without an account, and the article below has a TYPE_BIENS of -1.
    // Together they make the run ask for the type of the products first, then for the lines to be
    // completed.
    sql(QStringLiteral("UPDATE LIGNE_DF SET TYPE_ART = 'Biens', CODE_COMPTA = NULL"));
    sql(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, TYPE_ART, TYPE_BIENS) VALUES ('VIS', 'Biens', -1)"));

    CalculComptabilite();

    EXPECT_EQ(vue.demandes, (QStringList{QStringLiteral("Produits"), QStringLiteral("Lignes")}));
}

TEST_F(Recalcul, AbandonedDraftsGoWithEveryRowKeyedOnTheirNumber)
{
    // Two identical sets of rows, one under the draft number and one under a real number, so that
    // the test sees both what is deleted and what must stay. The first five characters give the
    // deposits the numbers AC-NUM_T and AC-FA-11.
    for (const QString& num : {QStringLiteral("NUM_TEMPORAIRE"), QStringLiteral("FA-11")}) {
        facture(num, J(6, 1));
        inserer(QStringLiteral("FACTOPT"), {{QStringLiteral("DF_NUM"), num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}});
        acompte(QStringLiteral("AC-") + num.left(5), J(5, 1), num);
    }
    // A second draft with the same number but another type: the deletion goes by the number,
    // whatever the type.
    inserer(
        QStringLiteral("FACTDEV"), {{QStringLiteral("DF_NUM"), QStringLiteral("NUM_TEMPORAIRE")}, {QStringLiteral("DF_TYPE"), QStringLiteral("DV")}});

    ExecuterDeleteFacture();

    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM, DF_TYPE FROM FACTDEV")), QStringList{QStringLiteral("FA-11 FA")});
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM FROM LIGNE_DF UNION ALL SELECT DF_NUM FROM FACTOPT")),
        (QStringList{QStringLiteral("FA-11"), QStringLiteral("FA-11")}));
    // The deposit of the draft is not deleted: it is detached, with NUM_TEMPO in place of the
    // invoice number, and can still be posted as a deposit without an invoice.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM, DF_FACT_ASS FROM FACTACT ORDER BY DF_NUM")),
        (QStringList{QStringLiteral("AC-FA-11 FA-11"), QStringLiteral("AC-NUM_T NUM_TEMPO")}));
}

TEST_F(Recalcul, ACreditNoteOnAPostedDepositIsPostedWithItsRefund)
{
    annee(1, Debut, Fin);
    facture(QStringLiteral("FA-12"), J(6, 1));
    acompte(QStringLiteral("AC-12"), J(5, 20), QStringLiteral("FA-12"));
    // Posts the invoice and the deposit first, so that the credit note below cancels a deposit
    // that is already in the accounts.
    CalculComptabilite();
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("AA-12")}, {QStringLiteral("DF_TYPE"), QStringLiteral("AA")},
            {QStringLiteral("DF_DATE"), J(6, 10)}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
            {QStringLiteral("DF_FA_AV_ASS"), QStringLiteral("AC-12")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
            {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")},
            {QStringLiteral("ID_EXERCICE"), 1}});
    // The deposit has to name the credit note too and be marked as settled; there is only one
    // deposit in the base, hence no WHERE.
    sql(QStringLiteral("UPDATE FACTACT SET DF_AC_AV_ASS = 'AA-12', DF_REGLEE = 'T'"));
    recette(1, QStringLiteral("AA-12"), "AA", J(6, 12), -60);

    CalculComptabilite();

    EXPECT_EQ(messages.calls().size(), 0u);
    // Only the two new operations are in the list of this run. The refund, typed on 12 June, is
    // listed at the date of its credit note, 10 June, and so comes right after it.
    EXPECT_EQ(evenements(), (QStringList{"5 AA-12 2025-06-10", "6 AA-12 2025-06-10"}));
    EXPECT_EQ(ecritures(), (QStringList{"1 70 FA-12", "1 70 AC-12", "1 70 AA-12", "1 BQ AA-12"}));
}

TEST_F(Recalcul, TheDepositsTypedForAnInvoiceGoWithItButACancelledOneIsNotPosted)
{
    annee(1, Debut, Fin);
    facture(QStringLiteral("FA-13"), J(6, 1));
    acompte(QStringLiteral("AC-13"), J(6, 5), QStringLiteral("FA-13"), "M");
    acompte(QStringLiteral("AC-13X"), J(5, 1), QStringLiteral("FA-13"), "M");
    // The only difference that matters between the two deposits: AC-13X is validated and attached
    // to the same invoice, but cancelled, so it gets no entry and its flag stays at 'F'.
    sql(QStringLiteral("UPDATE FACTACT SET DF_ANNULEE = 'T' WHERE DF_NUM = 'AC-13X'"));

    CalculComptabilite();

    EXPECT_EQ(messages.calls().size(), 0u);
    EXPECT_EQ(ecritures(), (QStringList{"1 70 FA-13", "1 70 AC-13"}));
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM, TRANSFERT_COMPTA FROM FACTACT ORDER BY DF_NUM")), (QStringList{"AC-13 T", "AC-13X F"}));
}

namespace {

// Printed by the other workstation just before it computes and awaited by the test that kills it.
// Both sides use this constant, so the delay before the kill is counted from the same point.
const QString DebutCalcul = QStringLiteral("debut du calcul");

// The expenses and transfers whose stored rows do not go together: posted without exactly one
// entry (and its link), or not posted with one; the entries of no operation, and those that do not
// balance.
QStringList DefautsComptabilisation(TDatabase& Base)
{
    // Each query lists the numbers at fault and gives nothing when all is well. For an expense the
    // flag, as 1 or 0, must equal the number of its links that lead to an entry: posted with two
    // links is 1 against 2, a fault. The last query knows only expenses and transfers as origins,
    // so it suits a base without sales or manual entries.
    const std::pair<const char*, const char*> controles[] = {
        {"dépenses",
            "SELECT LIST(A.ID, ' ') FROM ACHAT A WHERE IIF(A.BASCULE_COMPTA = 'T', 1, 0) <> "
            "(SELECT COUNT(*) FROM LIEN_ACHAT_ECR_COMPTA L WHERE L.ID_EXERCICE = A.ID_EXERCICE AND L.ID = A.ID AND L.ORDER_ID = A.ORDER_ID "
            "AND EXISTS (SELECT 1 FROM TRANSFERT_COMPTA T WHERE T.ID_EXERCICE = L.ID_EXERCICE AND T.ID = L.ID_COMPTA))"},
        {"virements",
            "SELECT LIST(V.ID_VIREMENT, ' ') FROM VIREMENT V WHERE IIF(V.TRANSFERT_COMPTA = 'T', 1, 0) <> "
            "IIF(EXISTS (SELECT 1 FROM TRANSFERT_COMPTA T WHERE T.ID_EXERCICE = V.ID_EXERCICE AND T.ID = V.ID_ECRITURE), 1, 0)"},
        {"écritures sans origine",
            "SELECT LIST(T.ID, ' ') FROM TRANSFERT_COMPTA T WHERE T.ORDER_ID = 1 AND NOT EXISTS "
            "(SELECT 1 FROM LIEN_ACHAT_ECR_COMPTA L WHERE L.ID_EXERCICE = T.ID_EXERCICE AND L.ID_COMPTA = T.ID) "
            "AND NOT EXISTS (SELECT 1 FROM VIREMENT V WHERE V.ID_EXERCICE = T.ID_EXERCICE AND V.ID_ECRITURE = T.ID)"},
    };
    QStringList d;
    // LIST over no row gives NULL, which reads as an empty text, so a line is added only for a
    // control that found something.
    for (const auto& [nom, sql] : controles)
        if (const QString fautes = ValeurSql(Base, QString::fromUtf8(sql)).toString(); !fautes.isEmpty())
            d << QString::fromUtf8(nom) + QStringLiteral(" : ") + fautes;
    d << defautsEcritures(Base.Attachment());
    return d;
}

} // namespace

// The other workstation: one recomputation, told as it starts, until it ends or is killed.
TEST_F(Recalcul, AFiledVatReturnWithoutItsEntryIsPostedWithItsPaymentAndOnlyOnce)
{
    annee(1, Debut, Fin);
    facture(QStringLiteral("FA-1"), J(2, 10));
    // With FA-1 and the expense below, the quarter holds 40 of VAT on sales and 20 on purchases,
    // the very figures of the return.
    facture(QStringLiteral("FA-2"), J(2, 11));
    depense(1, J(3, 1));
    declarationCA3Payee();

    CalculComptabilite();
    // The return is dated at the end of its quarter, not on the day it was filed, and has no
    // document number, hence the two blanks.
    EXPECT_TRUE(evenements().contains(QStringLiteral("8  2025-03-31")));
    const QStringList declaree = lignes(QStringLiteral("SELECT JOURNAL, CODE_COMPTE, MONTANT_DEBIT, MONTANT_CREDIT FROM TRANSFERT_COMPTA "
                                                       "WHERE DF_NUM = 'TVA-CA3' ORDER BY JOURNAL, CODE_COMPTE"));
    // Both entries balance. In OD, the 40 collected are cleared against 20 deductible and 20 owed;
    // in 60, the 20 owed are cleared by the bank, which leaves account 4455100000 at zero.
    EXPECT_EQ(declaree,
        (QStringList{QStringLiteral("60 4455100000 20 0"), QStringLiteral("60 5121000000 0 20"), QStringLiteral("OD 4455100000 0 20"),
            QStringLiteral("OD 4456610000 0 20"), QStringLiteral("OD 4457110000 40 0")}));
    EXPECT_EQ(nombre(QStringLiteral("ACHAT"), QStringLiteral("AC_TYPE_DEP = 'TVA'")), 1);
    // The VAT lines of the quarter, those of the sales and of the expense included, must bear the
    // number of the return, 1.
    EXPECT_EQ(nombre(QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("CODE_COMPTE IN ('4457110000', '4456610000') AND PER_DECLA_TVA <> 1")), 0);

    // The postings deleted and computed again: the return and its payment stay, once.
    const int lignesEcrites = nombre(QStringLiteral("TRANSFERT_COMPTA"));
    // Deletes the postings without the menu command, so that the next run has to build them again.
    // The totals below would grow if the return or its payment were added a second time.
    ExecuterProcedure(MdBaseFactDev->SpCalculCompta, {});
    CalculComptabilite();
    EXPECT_EQ(nombre(QStringLiteral("TRANSFERT_COMPTA")), lignesEcrites);
    EXPECT_EQ(nombre(QStringLiteral("ACHAT"), QStringLiteral("AC_TYPE_DEP = 'TVA'")), 1);
    // Three lines for the return and two for its payment, as listed above.
    EXPECT_EQ(nombre(QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("DF_NUM = 'TVA-CA3'")), 5);
}

TEST_F(Recalcul, Poste)
{
    // This test is the body of a second process. In an ordinary run no task has been given to it,
    // so it skips itself; the tests that follow start it by its name, Recalcul.Poste, which
    // therefore cannot be changed alone.
    if (TacheAutrePoste(base()).isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the test below";
    // Replaces the module made by SetUp. The new one is built before the old one is destroyed, so
    // the global has to be pointed at it afterwards.
    module_ = std::make_unique<TMdParamComp>();
    MdParamComp = module_.get();
    std::printf("%s\n", qUtf8Printable(DebutCalcul));
    // Output to a pipe is buffered: without the flush, the marker could reach the waiting process
    // long after the computation had begun.
    std::fflush(stdout);
    // The summary is printed only if the count of finished computations has moved, so one that
    // stopped early does not show the figures of an earlier one. The test that adds up the
    // summaries then fails for want of a match.
    const int finis = CalculsComptabiliteFinis();
    CalculComptabilite();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    if (CalculsComptabiliteFinis() != finis)
        std::printf("%s\n", qUtf8Printable(BilanDernierCalcul()));
}

// Two workstations recomputing the same invoices at once: the second one waits for each sale the
// first one is posting and leaves it to it, so that each sale is posted once, the customers owe
// what was invoiced, and what each one says it wrote adds up to the sales.
TEST_F(Recalcul, TwoWorkstationsRecomputingTheSameInvoicesPostEachOfThemOnce)
{
    // Two processes have to share one database, which takes a local server; without one the test
    // is skipped rather than failed.
    if (const QString sans = SansServeurLocal(); !sans.isEmpty())
        GTEST_SKIP() << sans.toStdString();
    PlacerSurServeurLocal(base());
    annee(1, Debut, Fin);
    constexpr int Factures = 1500;
    // Built in one block on the server, as inserting 1500 sales one by one would be slow. MOD(I,
    // 365) keeps the dates within 2025: sale 1 is on 2 January, sale 365 on 1 January, so each day
    // has at least four sales for the workstations to compete for.
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J TIMESTAMP; DECLARE N VARCHAR(15); BEGIN WHILE (I <= %1) DO BEGIN "
                       "J = DATEADD(MOD(I, 365) DAY TO CAST('2025-01-01' AS TIMESTAMP)); N = 'FA-2025-' || LPAD(I, 5, '0'); "
                       "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_DATE, CLI_CODE, CLI_RAISOC, DF_VALIDE, DF_ANNULEE, TRANSFERT_COMPTA, ID_EXERCICE, "
                       "DF_MONTANT, DF_MONTANT_TVA, DF_MONTANT_TTC, DF_DATE_ECHEANCE) VALUES (:N, 'FA', :J, 'CL00001', 'Dupont', 'T', 'F', 'F', 1, "
                       "100, 20, 120, :J); "
                       "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ID_EXERCICE, ART_QTE, ART_PU_HT, DF_TYPE_TVA, TYPE_ART, CODE_COMPTA) "
                       "VALUES (:N, 'FA', 1, 1, 1, 100, '03', 'Services', '7060300000'); "
                       "I = I + 1; END END")
            .arg(Factures));
    // Both are started before either is waited for, so that their computations overlap.
    auto a = DemarrerAutrePoste(base().Location, "Recalcul.Poste", {QStringLiteral("calculer")});
    auto b = DemarrerAutrePoste(base().Location, "Recalcul.Poste", {QStringLiteral("calculer")});
    int ecrites = 0;
    for (QProcess* poste : {a.get(), b.get()}) {
        ASSERT_TRUE(poste->waitForFinished(-1));
        const QString sortie = QString::fromUtf8(poste->readAll());
        EXPECT_EQ(poste->exitCode(), 0) << sortie.toStdString();
        const QRegularExpression bilan(QStringLiteral("Calcul de comptabilité terminé : (\\d+|aucune) écriture"));
        const QRegularExpressionMatch dit = bilan.match(sortie);
        ASSERT_TRUE(dit.hasMatch()) << sortie.toStdString();
        // A workstation that posted nothing says "aucune", which toInt() turns into 0, so the sum
        // holds even if the other one did all the work.
        ecrites += dit.captured(1).toInt();
    }
    EXPECT_EQ(ecrites, Factures);
    EXPECT_EQ(nombre(QStringLiteral("LIEN_FACT_ECR_COMPTA")), Factures);
    EXPECT_EQ(nombre(QStringLiteral("FACTDEV"), QStringLiteral("TRANSFERT_COMPTA = 'T'")), Factures);
    // The total number of links could be right with one sale posted twice and another missing, so
    // duplicates are looked for separately.
    EXPECT_EQ(nombre(QStringLiteral("(SELECT DF_NUM FROM LIEN_FACT_ECR_COMPTA GROUP BY DF_NUM HAVING COUNT(*) > 1) D")), 0);
    // What the customers owe must equal what was invoiced: 1500 x 120 = 180000. Both sides have
    // the same cast, so they can be compared as text.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CAST(SUM(MONTANT_DEBIT - MONTANT_CREDIT) AS NUMERIC(18, 2)) FROM TRANSFERT_COMPTA "
                                    "WHERE CODE_COMPTE = '4110000000'"))
                  .toString(),
        valeur(QStringLiteral("SELECT CAST(SUM(DF_MONTANT_TTC) AS NUMERIC(18, 2)) FROM FACTDEV")).toString());
    EXPECT_EQ(nombre(QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("ORDER_ID = 1")), Factures);
}

TEST_F(Recalcul, EachOperationIsPostedWholeOrNotAtAllWhateverTheMomentOfAKill)
{
    if (const QString sans = SansServeurLocal(); !sans.isEmpty())
        GTEST_SKIP() << sans.toStdString();
    PlacerSurServeurLocal(base());
    annee(1, Debut, Fin);
    // 2000 expenses and, at each fourth one, a transfer, 500 in all. There are no sales or manual
    // entries, as DefautsComptabilisation would report their entries as having no origin.
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J TIMESTAMP; BEGIN WHILE (I <= 2000) DO BEGIN "
                       "J = DATEADD(MOD(I, 365) DAY TO CAST('2025-01-01' AS TIMESTAMP)); "
                       "INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_REF, AC_NATURE, AC_MONTANT, AC_PAIEMENT, AC_DATE, RBA_NOM, BASCULE_COMPTA) "
                       "VALUES (1, :I, 1, 'F-' || :I, 'Fournitures', 120, 'CHQ', :J, 'BANQUE', 'F'); "
                       "INSERT INTO ACHAT_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE, MONTANT_HT, DF_TYPE_TVA, MONTANT_TVA, MONTANT_TTC, RECUP_TVA, "
                       "TAUX_RECUP_TVA) VALUES (1, :I, 1, '6064000000', 100, '03', 20, 120, 'T', 100); "
                       "IF (MOD(I, 4) = 0) THEN INSERT INTO VIREMENT (ID_VIREMENT, ID_EXERCICE, DATE_VIR, RBA_NOM_DEB, RBA_NOM_CRED, VIR_MONTANT, "
                       "TRANSFERT_COMPTA) VALUES (:I, 1, :J, 'BANQUE', 'CAISSE', 30, 'F'); "
                       "I = I + 1; END END"));
    // The same moments on every run: once the run has started, up to a part of its length more.
    std::mt19937 hasard(130);
    std::uniform_int_distribution<int> delai(0, 2500);
    constexpr int Tours = 10;
    for (int tour = 1; tour <= Tours; ++tour) {
        const int ms = delai(hasard);
        SCOPED_TRACE(QStringLiteral("tour %1 : %2 ms").arg(tour).arg(ms).toStdString());
        // Each round goes on with the base as the previous kill left it, so the kills fall at
        // different stages of the same work. The control after each one requires that no operation
        // be half posted.
        CouperAutrePoste(base().Location, "Recalcul.Poste", {QStringLiteral("calculer")}, DebutCalcul, ms);
        EXPECT_EQ(DefautsComptabilisation(base()), QStringList());
    }
    // What the kills left is posted by the next run.
    CalculComptabilite();
    EXPECT_EQ(DefautsComptabilisation(base()), QStringList());
    EXPECT_EQ(nombre(QStringLiteral("ACHAT"), QStringLiteral("BASCULE_COMPTA = 'F'")), 0);
    EXPECT_EQ(nombre(QStringLiteral("VIREMENT"), QStringLiteral("TRANSFERT_COMPTA = 'F'")), 0);
}
