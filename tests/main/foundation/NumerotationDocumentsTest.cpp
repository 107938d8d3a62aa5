// Next numbers of sales documents from the company's patterns, and next customer and worker codes,
// on a fresh database with the numbers already stored.
#include "Globales.h"
#include "NumerotationCodes.h"
#include "NumerotationDocuments.h"
#include "ParametersFixture.h"
#include "TransactionGuard.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// Replaces the query held by q with a new one and returns a bare pointer to it; ownership stays
// with q. The database is given by name here, whereas compte binds its query to the fixture's own
// database object. Without a second argument the query gets an empty text.
TQuery* requete(std::unique_ptr<TQuery>& q, const QString& sql = {})
{
    q = std::make_unique<TQuery>();
    q->DatabaseName = QStringLiteral("ravozezu.gdb");
    q->SetSQL(sql);
    return q.get();
}

// The queries are declared before the two numbering objects, which receive references to them.
// Members are destroyed in reverse order, so each query outlives the object using it; keep that
// order when adding a member.
struct Numerotation : ParametersFixture {
    std::unique_ptr<TQuery> qrRechPref, qrRechNbFact, qrRechNbClient, qrRechNbIntervenant;
    std::unique_ptr<TNumerotationDocuments> numeros;
    std::unique_ptr<TNumerotationCodes> codes;

    void SetUp() override
    {
        // A code another workstation is still saving is refused once the wait is over: a short one.
        home.reglerAttenteVerrou(1);
        // A fatal assertion in the base SetUp only leaves that function, not this one. The test
        // below therefore stops the setup before anything uses a database that did not open.
        ParametersFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The first query carries its text from the start, while the one that looks for stored
        // numbers is handed over empty, like both queries of the code object.
        numeros = std::make_unique<TNumerotationDocuments>(*requete(qrRechPref, QStringLiteral("SELECT * FROM PREFIXE")), *requete(qrRechNbFact));
        codes = std::make_unique<TNumerotationCodes>(*requete(qrRechNbClient), *requete(qrRechNbIntervenant));
        // This gives motif a row to update. Its pattern columns are not filled in, so a test
        // starts without a pattern until it sets one.
        sql(QStringLiteral("INSERT INTO PREFIXE (ID) VALUES (1)"));
    }
    // The column name is pasted into the statement because SQL takes no parameter for an
    // identifier; the value itself is bound. There is no WHERE clause, since PREFIXE holds the
    // single row inserted by SetUp.
    void motif(const char* colonne, const char* valeur)
    {
        sql(QStringLiteral("UPDATE PREFIXE SET %1 = :MOTIF").arg(QLatin1String(colonne)), {{QStringLiteral("MOTIF"), QString::fromUtf8(valeur)}});
    }
    // Stores a number exactly as given, without going through the numbering, so that tests can
    // also plant numbers it would never produce.
    void document(const char* type, const char* numero, int exercice = 1)
    {
        sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE) VALUES (:N, :T, :E)"),
            {{QStringLiteral("N"), QString::fromUtf8(numero)}, {QStringLiteral("T"), QString::fromUtf8(type)}, {QStringLiteral("E"), exercice}});
    }
    // Deposits have their own table, and no type is stored with them.
    void acompte(const char* numero, int exercice)
    {
        sql(QStringLiteral("INSERT INTO FACTACT (DF_NUM, ID_EXERCICE) VALUES (:N, :E)"),
            {{QStringLiteral("N"), QString::fromUtf8(numero)}, {QStringLiteral("E"), exercice}});
    }
    // COUNT(*) returns one row even on an empty table, so the first field can be read without
    // testing for an empty result.
    qlonglong compte(const char* table)
    {
        TQuery q;
        q.SetDatabase(&base());
        q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        q.Open();
        return q.Fields(0).AsLargeInt();
    }
};

enum class Routine { Fact, AV, AA, AC };

// Calls the chosen routine and returns what it left in its output argument. The genre reaches
// Num_Fact only; the other three routines have their kind built in.
QString appeler(TNumerotationDocuments& n, Routine routine, const QString& genre, const QDate& date)
{
    // A starting text that no case expects, so a routine that leaves its argument untouched cannot
    // be mistaken for one that empties it.
    QString numero = QStringLiteral("inchangé");
    switch (routine) {
    case Routine::Fact:
        n.Num_Fact(genre, numero, date);
        break;
    case Routine::AV:
        n.Num_Fact_AV(numero, date);
        break;
    case Routine::AA:
        n.Num_Fact_AA(numero, date);
        break;
    case Routine::AC:
        n.Num_Fact_AC(numero, date);
        break;
    }
    return numero;
}

struct Stocke {
    const char* type; // "AC" goes to the deposit table
    const char* numero;
    int exercice;
};

// One numbering scenario: the patterns in force, the numbers already stored, the call to make and
// the number it must give.
struct CasNumero {
    const char* nom;
    // Pairs of PREFIXE column and pattern. AAAA in a pattern stands for the year of the date and
    // MM for its month, so "DV-AAAAMM-" on 5 November 2024 becomes "DV-202411-". Columns not
    // listed stay NULL.
    std::vector<std::pair<const char*, const char*>> motifs;
    std::vector<Stocke> stockes;
    // The routine matters even for one kind of document. With the same patterns and rows,
    // Num_Fact_AA follows PREF_FACT_AA and gives AA-00003, while Num_Fact with "AA" follows
    // PREF_FACT_AV and gives AV-00006.
    Routine routine;
    const char* genre;
    QDate date;
    // The counter takes five digits after a pattern ending in a hyphen, seven after "FA", eight
    // after "FA-2024", and has no leading zeros when there is no pattern at all, as in "4".
    const char* attendu;
};

const QDate mars2024(2024, 3, 15);

// The next number is the greatest counter among stored numbers of the same kind that start with
// the expanded pattern, plus one. With "FA-AAAA-" in March 2024, 00001 and 00007 give
// FA-2024-00008; in January 2025 nothing starts with FA-2025-, so the counter restarts at 00001. A
// pattern without a date never restarts. The width is a minimum: 99999 is followed by 100000. An
// underscore matches only itself, so FA-00009 is left out for "F_-".
const CasNumero casNumeros[] = {
    {"premiere facture de l'annee", {{"PREF_FACT", "FA-AAAA-"}}, {}, Routine::Fact, "FA", mars2024, "FA-2024-00001"},
    {"suite du plus grand compteur", {{"PREF_FACT", "FA-AAAA-"}}, {{"FA", "FA-2024-00001", 1}, {"FA", "FA-2024-00007", 1}}, Routine::Fact, "FA",
        mars2024, "FA-2024-00008"},
    {"nouvelle annee, nouveau compteur", {{"PREF_FACT", "FA-AAAA-"}}, {{"FA", "FA-2024-00001", 1}, {"FA", "FA-2024-00007", 1}}, Routine::Fact, "FA",
        QDate(2025, 1, 2), "FA-2025-00001"},
    {"compteur par mois", {{"PREF_DEV", "DV-AAAAMM-"}}, {{"DV", "DV-202410-00004", 1}}, Routine::Fact, "DV", QDate(2024, 11, 5), "DV-202411-00001"},
    {"mois avant l'annee", {{"PREF_DEV", "DV-MMAAAA-"}}, {{"DV", "DV-112024-00002", 1}}, Routine::Fact, "DV", QDate(2024, 11, 5), "DV-112024-00003"},
    {"sans date, le compteur court sur les exercices", {{"PREF_FACT", "FA-"}}, {{"FA", "FA-00042", 1}}, Routine::Fact, "FA", QDate(2025, 6, 1),
        "FA-00043"},
    {"un compteur plus long s'ecrit en entier", {{"PREF_FACT", "FA-"}}, {{"FA", "FA-99999", 1}}, Routine::Fact, "FA", mars2024, "FA-100000"},
    {"les autres genres ne comptent pas", {{"PREF_FACT", "FA-AAAA-"}}, {{"DV", "FA-2024-00050", 1}, {"AV", "FA-2024-00051", 1}}, Routine::Fact, "FA",
        mars2024, "FA-2024-00001"},
    {"un _ du motif n'est pas un joker", {{"PREF_FACT", "F_-"}}, {{"FA", "FA-00009", 1}, {"FA", "F_-00002", 1}}, Routine::Fact, "FA", mars2024,
        "F_-00003"},
    {"bon de commande", {{"PREF_BDC", "BC-AAAA-"}}, {{"BC", "BC-2024-00011", 1}}, Routine::Fact, "BC", mars2024, "BC-2024-00012"},
    {"contrat", {{"PREF_CONTRAT", "CO-"}}, {}, Routine::Fact, "CO", mars2024, "CO-00001"},
    {"avoir", {{"PREF_FACT_AV", "AV-AAAA-"}}, {{"AV", "AV-2024-00003", 1}}, Routine::AV, "", mars2024, "AV-2024-00004"},
    {"avoir d'acompte par son propre motif", {{"PREF_FACT_AV", "AV-"}, {"PREF_FACT_AA", "AA-"}}, {{"AA", "AA-00002", 1}, {"AA", "AV-00005", 1}},
        Routine::AA, "", mars2024, "AA-00003"},
    {"avoir d'acompte par le motif des avoirs", {{"PREF_FACT_AV", "AV-"}, {"PREF_FACT_AA", "AA-"}}, {{"AA", "AA-00002", 1}, {"AA", "AV-00005", 1}},
        Routine::Fact, "AA", mars2024, "AV-00006"},
    {"acomptes de tous les exercices", {{"PREF_FACT_D", "AC-"}}, {{"AC", "AC-00003", 1}, {"AC", "AC-00011", 2}, {"AC", "AX-00090", 2}}, Routine::AC,
        "", mars2024, "AC-00012"},
    {"genre sans motif : le compteur seul", {}, {{"CF", "CF-00003", 1}}, Routine::Fact, "CF", mars2024, "4"},
    {"motif sans tiret", {{"PREF_FACT", "FA"}}, {{"FA", "FA0000041", 1}}, Routine::Fact, "FA", mars2024, "FA0000042"},
    {"motif qui se poursuit apres son tiret tient dans le numero", {{"PREF_FACT", "FA-AAAA"}}, {{"FA", "FA-202400000009", 1}}, Routine::Fact, "FA",
        mars2024, "FA-202400000010"},
};

} // namespace

// The same numbering object serves all the cases while the patterns change under it, so the result
// is right only if each call reads the patterns afresh.
TEST_F(Numerotation, NextNumberFromPatternAndStoredNumbers)
{
    for (const CasNumero& cas : casNumeros) {
        SCOPED_TRACE(cas.nom);
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        sql(QStringLiteral("DELETE FROM FACTACT"));
        // Clears each column that a case of the table sets. A new case using another column must
        // add it here, or its pattern would leak into the cases that follow.
        sql(QStringLiteral("UPDATE PREFIXE SET PREF_FACT = NULL, PREF_DEV = NULL, PREF_BDC = NULL, PREF_CONTRAT = NULL, PREF_FACT_AV = NULL, "
                           "PREF_FACT_AA = NULL, PREF_FACT_D = NULL"));
        for (const auto& [colonne, valeur] : cas.motifs)
            motif(colonne, valeur);
        for (const Stocke& s : cas.stockes)
            std::string_view(s.type) == "AC" ? acompte(s.numero, s.exercice) : document(s.type, s.numero, s.exercice);

        // The message list is not cleared between cases, so a message shown by one case also fails
        // the check below in the later ones.
        EXPECT_EQ(appeler(*numeros, cas.routine, QString::fromLatin1(cas.genre), cas.date), QString::fromUtf8(cas.attendu));
        EXPECT_TRUE(messages.calls().empty());
    }
}

// The number is neither reserved nor stored by the computation. Two calls in a row therefore give
// the same FA-2024-00002; had the first one left a trace, the second would give 00003. The caller
// has to save the document to use the number up.
TEST_F(Numerotation, ComputingANumberWritesNothing)
{
    motif("PREF_FACT", "FA-AAAA-");
    document("FA", "FA-2024-00001");
    QString numero;
    numeros->Num_Fact(QStringLiteral("FA"), numero, mars2024);
    numeros->Num_Fact(QStringLiteral("FA"), numero, mars2024);
    EXPECT_EQ(numero, QStringLiteral("FA-2024-00002"));
    EXPECT_EQ(compte("FACTDEV"), 1);
}

namespace {

// One stored number that cannot be counted on from, with the routine that meets it and the exact
// message expected.
struct CasEchec {
    Routine routine;
    const char* genre;
    const char* colonne;
    Stocke stocke;
    const char* message;
};

// Every case runs with the pattern "FA-AAAA-", so what remains after "FA-2024-" is "12B", nothing,
// "1 2", "X" or "3.5": none is made of digits alone. Each routine has its own wording, compared in
// full down to the final full stop that only one of them has. A quote shares the invoice wording
// because it goes through Num_Fact.
const CasEchec casEchecs[] = {
    {Routine::Fact, "FA", "PREF_FACT", {"FA", "FA-2024-12B", 1},
        "Calcul impossible du numéro de facture, vous allez être redirigé vers la saisie manuelle du numéro de facture"},
    {Routine::Fact, "DV", "PREF_DEV", {"DV", "FA-2024-", 1},
        "Calcul impossible du numéro de facture, vous allez être redirigé vers la saisie manuelle du numéro de facture"},
    {Routine::AV, "", "PREF_FACT_AV", {"AV", "FA-2024-1 2", 1},
        "Calcul impossible du numéro de bon de l'avoir, vous allez être redirigé vers la saisie manuelle du numéro de l'avoir"},
    {Routine::AA, "", "PREF_FACT_AA", {"AA", "FA-2024-X", 1},
        "Calcul impossible du numéro de l'avoir d'acompte, vous allez être redirigé vers la saisie manuelle du numéro de l'avoir d'acompte."},
    {Routine::AC, "", "PREF_FACT_D", {"AC", "FA-2024-3.5", 1},
        "Calcul impossible du numéro de la facture d'acompte, vous allez être redirigé vers la saisie manuelle du numéro de l'acompte"},
};

} // namespace

// Each case runs twice on the same rows: first outside a transaction, where the routine shows the
// message itself and empties the number, then inside one, where it throws instead.
TEST_F(Numerotation, HandTypedNumberSendsToManualEntry)
{
    for (const CasEchec& cas : casEchecs) {
        SCOPED_TRACE(cas.colonne);
        // The list of errors is compared as a whole further down, so what the previous case showed
        // must be gone.
        messages.clear();
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        sql(QStringLiteral("DELETE FROM FACTACT"));
        motif(cas.colonne, "FA-AAAA-");
        // A well-formed invoice number is there as well. In the first case it has the same kind as
        // the faulty one, and the computation still fails instead of passing over the bad number
        // and going on from 00004.
        document("FA", "FA-2024-00004");
        std::string_view(cas.stocke.type) == "AC" ? acompte(cas.stocke.numero, 1) : document(cas.stocke.type, cas.stocke.numero);

        EXPECT_EQ(appeler(*numeros, cas.routine, QString::fromLatin1(cas.genre), mars2024), QString());
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(cas.message)});

        // Within a transaction the reason travels to the caller, which shows it once the
        // transaction, and the lock of the series with it, is given up.
        messages.clear();
        // Opened only now, so that the preparation and the first call ran outside it. It lasts
        // until the end of this pass of the loop.
        TTransactionGuard transaction(base());
        try {
            appeler(*numeros, cas.routine, QString::fromLatin1(cas.genre), mars2024);
            // Reached only when the call returns normally, which would otherwise let the test pass
            // without having checked anything.
            ADD_FAILURE() << "no failure thrown";
        } catch (const ENumerotationImpossible& e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(cas.message));
        }
        EXPECT_TRUE(messages.calls().empty());
    }
}

namespace {

struct CasClient {
    const char* nom;
    const char* prefixeActif;
    const char* prefixe;
    // The width of the whole code, prefix included: 5 with "C" leaves four digits, as in C0011. A
    // greater counter overflows it, so CL999 is followed by CL1000.
    int longueur;
    // The starting number counts only while the customer table is empty: 100 then gives C0100.
    // Once any customer exists it is ignored, even if no code can be counted.
    int premier;
    std::vector<const char*> codes;
    const char* attendu;
};

// A code counts when it starts with the prefix and the rest is digits. "CABCD" fails that but
// still makes the table non-empty, so the result is C0001 and not C0100. The last case guards the
// overflow: with CL1000 stored next to CL999, reading only three digits would propose CL1000
// again, where CL1001 is due.
const CasClient casClients[] = {
    {"avec prefixe", "T", "C", 5, 1, {"C0009", "C0010"}, "C0011"},
    {"premier client", "T", "C", 5, 100, {}, "C0100"},
    {"le premier numero ne joue plus une fois un client cree", "T", "C", 5, 100, {"C0003"}, "C0004"},
    {"sans prefixe, les codes non numeriques sont ignores", "F", "", 6, 1, {"ABC", "000041"}, "000042"},
    {"sans prefixe, le prefixe enregistre est ignore", "F", "C", 6, 1, {"000007"}, "000008"},
    {"seuls les codes du prefixe comptent", "T", "C", 5, 1, {"D0099", "C0003"}, "C0004"},
    {"un _ du prefixe n'est pas un joker", "T", "C_", 5, 1, {"CA099", "C_003"}, "C_004"},
    {"tous les codes ignores", "T", "C", 5, 100, {"CABCD"}, "C0001"},
    {"au-dela de la largeur", "T", "CL", 5, 1, {"CL998", "CL999"}, "CL1000"},
    {"chaque chiffre apres le prefixe compte", "T", "CL", 5, 1, {"CL999", "CL1000"}, "CL1001"},
};

} // namespace

TEST_F(Numerotation, NextCustomerCodeFromTheCustomerSettings)
{
    for (const CasClient& cas : casClients) {
        SCOPED_TRACE(cas.nom);
        sql(QStringLiteral("DELETE FROM CLIENT"));
        sql(QStringLiteral("DELETE FROM PARAM_GENE_APPLI"));
        sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, PREF_CLI, PREF_CLI_VAL, PREF_CLI_NB, NUM_DEP_CLI) VALUES (1, :A, :P, :N, :D)"),
            {{QStringLiteral("A"), QString::fromLatin1(cas.prefixeActif)}, {QStringLiteral("P"), QString::fromLatin1(cas.prefixe)},
                {QStringLiteral("N"), cas.longueur}, {QStringLiteral("D"), cas.premier}});
        for (const char* code : cas.codes)
            sql(QStringLiteral("INSERT INTO CLIENT (CLI_CODE) VALUES (:C)"), {{QStringLiteral("C"), QString::fromLatin1(code)}});
        // The settings row has just been rewritten by direct SQL, so the parameters in memory are
        // reloaded before a code is computed from them.
        relireParametres();

        QString code;
        codes->NouveauCodeClient(code);
        EXPECT_EQ(code, QString::fromLatin1(cas.attendu));
    }
    EXPECT_TRUE(messages.calls().empty());
}

// Worker codes need no settings: the prefix "IN" and five digits apply as they are, starting from
// 1 on an empty table. INXYZ01 has no numeric counter and is passed over, so 3 and 10 lead to
// IN00011.
TEST_F(Numerotation, NextWorkerCode)
{
    QString code;
    codes->NouveauCodeIntervenant(code);
    EXPECT_EQ(code, QStringLiteral("IN00001"));

    for (const char* stocke : {"IN00003", "IN00010", "INXYZ01"})
        sql(QStringLiteral("INSERT INTO INTERVENANT (INT_CODE) VALUES (:C)"), {{QStringLiteral("C"), QString::fromLatin1(stocke)}});
    codes->NouveauCodeIntervenant(code);
    EXPECT_EQ(code, QStringLiteral("IN00011"));

    // A code typed by hand outside the "IN" series is no worker counter.
    sql(QStringLiteral("INSERT INTO INTERVENANT (INT_CODE) VALUES ('AB00500')"));
    // The counter of the foreign code, 500, is higher than 10, so taking it into account would
    // show at once in the result.
    codes->NouveauCodeIntervenant(code);
    EXPECT_EQ(code, QStringLiteral("IN00011"));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Numerotation, AWorkerCodeTakenMeanwhileOnAnotherWorkstationIsComputedAgain)
{
    // The other workstation has saved IN00004, or is saving it: its transaction is still open.
    for (const bool enCours : {false, true}) {
        SCOPED_TRACE(enCours ? "en cours" : "enregistre");
        sql(QStringLiteral("DELETE FROM INTERVENANT"));
        sql(QStringLiteral("INSERT INTO INTERVENANT (INT_CODE, INT_NOM) VALUES ('IN00003', 'Ancien')"));
        QString code;
        // The code is computed before the other connection takes it, which is the situation of a
        // form filled in on two workstations.
        codes->NouveauCodeIntervenant(code);
        ASSERT_EQ(code, QStringLiteral("IN00004"));

        // A second connection to the same database file, since a transaction of our own connection
        // would not compete with itself for the code.
        fb::ConnectParams acces;
        acces.location = base().Location;
        auto autrePoste = fb::Attachment::attach(acces);
        auto transaction = autrePoste->startTransaction();
        fb::Statement autre(*autrePoste, *transaction, QStringLiteral("INSERT INTO INTERVENANT (INT_CODE, INT_NOM) VALUES ('IN00004', 'Autre')"));
        autre.execute();
        // In the other pass the transaction stays open during the save below, so our insert first
        // waits for it, for the short time set in SetUp, before being refused.
        if (!enCours)
            transaction->commit();

        // Keeps each code tried, in order, to prove that the computed code is tried first and that
        // one new computation is enough.
        QStringList essais;
        // The helper saves under the code it is given and, when that code is taken, has it
        // computed again and retries. In the open-transaction pass the row IN00004 cannot be seen
        // from our connection, so the stored rows alone would suggest IN00004 again; the expected
        // second try is nevertheless IN00005.
        EnregistrerSousCodeAutomatique(
            code, QStringLiteral("INT_CODE"), [this](QString& Code) { codes->NouveauCodeIntervenant(Code); },
            [&](const QString& Code) {
                essais << Code;
                sql(QStringLiteral("INSERT INTO INTERVENANT (INT_CODE, INT_NOM) VALUES (:C, 'Nous')"), {{QStringLiteral("C"), Code}});
            });
        EXPECT_EQ(essais, (QStringList{QStringLiteral("IN00004"), QStringLiteral("IN00005")}));
        EXPECT_EQ(code, QStringLiteral("IN00005"));
        // Committed now so that the query below sees the other row, and so that no lock is left
        // for the clean-up of the next pass.
        if (enCours)
            transaction->commit();
        // The rows are sorted inside the subquery to give the joined text a fixed order. It shows
        // that both workers were kept, each under its own code.
        EXPECT_EQ(
            valeur(QStringLiteral("SELECT LIST(INT_CODE || '=' || INT_NOM, ' ') FROM (SELECT * FROM INTERVENANT ORDER BY INT_CODE)")).toString(),
            QStringLiteral("IN00003=Ancien IN00004=Autre IN00005=Nous"));
    }
}

TEST_F(Numerotation, AFailureOtherThanTheCodeTakenIsNotRetried)
{
    sql(QStringLiteral("INSERT INTO INTERVENANT (INT_CODE) VALUES ('IN00003')"));
    fb::ConnectParams acces;
    acces.location = base().Location;
    auto autrePoste = fb::Attachment::attach(acces);
    const QString insertion = QStringLiteral("INSERT INTO INTERVENANT (INT_CODE, INT_NOM) VALUES (:C, :N)");
    // A way for the save to fail, and the number of tries it should lead to.
    struct Cas {
        const char* nom;
        std::function<void(const QString&)> enregistrer;
        int essais;
    };
    // The first failure is also a duplicate in INT_CODE, but of IN00003 and not of the code being
    // tried, so a new code would not cure it. A name of 41 characters fails for its length. Both
    // stop after one try. In the last case the other connection takes each code just before we
    // insert it, until the limit of 20 tries.
    const Cas cas[] = {
        {"un autre code en double",
            [&](const QString&) {
                sql(insertion, {{QStringLiteral("C"), QStringLiteral("IN00003")}});
            },
            1},
        {"un nom trop long",
            [&](const QString& Code) {
                sql(insertion, {{QStringLiteral("C"), Code}, {QStringLiteral("N"), QString(41, QLatin1Char('x'))}});
            },
            1},
        // Each try loses its code again: the save gives up and says why.
        {"un code toujours pris",
            [&](const QString& Code) {
                autrePoste->executeImmediate(insertion, {{QStringLiteral("C"), Code}});
                sql(insertion, {{QStringLiteral("C"), Code}});
            },
            20},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Still free at the start of each case, because the failures before it store nothing.
        QString code = QStringLiteral("IN00004");
        int essais = 0;
        EXPECT_THROW(EnregistrerSousCodeAutomatique(
                         code, QStringLiteral("INT_CODE"), [this](QString& Code) { codes->NouveauCodeIntervenant(Code); },
                         [&](const QString& Code) {
                             // Counted before the save, which leaves by an exception.
                             ++essais;
                             c.enregistrer(Code);
                         }),
            fb::Error);
        EXPECT_EQ(essais, c.essais);
    }
    // IN00003 plus the 20 codes inserted by the other connection; none of our own inserts remains.
    EXPECT_EQ(compte("INTERVENANT"), 21);
}
