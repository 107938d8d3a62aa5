// The deposit data module: the defaults of a new deposit, the rules that keep its split and its VAT,
// the checks of the entry screen open, the write with the amount its invoice expects, the
// validation with its posting, the picker's attach and detach buttons and the deposits list.
// Amounts are compared in cents.
#include "FacturesFixture.h"

#include "AutrePoste.h"
#include "FbClient.h"
#include "Globales.h"
#include "MFactures_AC.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <optional>

namespace {

using Kind = ScriptedMessages::Kind;

// Stands in for the entry screen. The module asks Ecran() which screen is open and applies that
// screen's checks, so a test picks the rules by setting ecran. The recording base supplies focus
// and resultatsAnnules, which the refusal test reads.
struct SaisieAcompteEnregistree : ControlesEnregistres<TVueSaisieAcompte> {
    TEcranAcompte ecran = TEcranAcompte::ACC_BT;
    TEcranAcompte Ecran() const override { return ecran; }
};

// Counts the calls that refresh the list's buttons. A test only asks for more than zero, so
// opening the list may refresh them several times.
struct ListeAcomptesEnregistree : TVueListeAcomptes {
    int activations = 0;
    void ActiverBoutons() override { ++activations; }
};

// Owns a fresh deposit module for each test and also publishes it through the global
// MdFactures_AC, which does not own it.
struct Acomptes : Factures {
    void SetUp() override
    {
        // A save on a row held by another workstation is refused once the wait is over: a short one.
        home.reglerAttenteVerrou(1);
        Factures::SetUp();
        // A fatal assertion in the base SetUp leaves that function only. Without this check the
        // customer and the module would be set up on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The apostrophe in the name matters: the list test searches for it and so shows that a
        // quote does not break the query.
        client(QStringLiteral("CL00001"), QStringLiteral("Dupont d'Arc"));
        ac = std::make_unique<TMdFactures_AC>();
        MdFactures_AC = ac.get();
    }
    void TearDown() override
    {
        // The global goes first so that it never points to a destroyed module, and the module goes
        // before the base fixture, in the reverse order of SetUp.
        MdFactures_AC = nullptr;
        ac.reset();
        Factures::TearDown();
    }

    // Reads or writes the current row of QrFactureAC, so the same call reaches another deposit
    // once the cursor has moved.
    TField& champ(const char* Nom) { return ac->QrFactureAC.FieldByName(QString::fromLatin1(Nom)); }

    // A new deposit in QrFactureAC with the values the deposits list gives one: none of its
    // amounts yet, its payment mode and treasury account chosen.
    void nouveau(const char* Creation, const QString& Facture = NumTempo, const QString& Num = QStringLiteral("AC-1"))
    {
        // The dataset has to be open before Append. The row is left in insert state: the caller
        // either saves it with enregistrer or drops it with Cancel. With the default Facture,
        // NumTempo, the deposit belongs to no invoice.
        ac->OuvrirAcomptes();
        ac->QrFactureAC.Append();
        const auto texte = [&](const char* nom, const QString& valeur) { champ(nom).SetAsString(valeur); };
        texte("DF_NUM", Num);
        texte("CLI_CODE", QStringLiteral("CL00001"));
        texte("CLI_RAISOC", QStringLiteral("Dupont d'Arc"));
        champ("ID_EXERCICE").SetAsInteger(IdExerciceCourant);
        champ("DF_DATE_ACT").SetAsDateTime(QDateTime(Jour, QTime()));
        texte("DF_FACT_ASS", Facture);
        // The tests use "A" for a deposit made from an invoice and "M" for one of a customer
        // alone. The split rules and the attach and detach buttons depend on it.
        texte("CREATION", QString::fromLatin1(Creation));
        texte("BANQUE", QStringLiteral("BNP"));
        texte("DF_MODE_PAIEMENT", QStringLiteral("CHQ"));
        for (const char* drapeau : {"DF_REGLEE", "DF_VALIDE", "DF_ANNULEE"})
            texte(drapeau, QStringLiteral("F"));
        champ("RECETTE_ID").SetAsInteger(0);
        texte("DESCRIPTION", QStringLiteral("Acompte"));
    }

    // Amount, subject part, part not subject, VAT and amount without VAT of the current deposit.
    QString montants()
    {
        // Whole cents make the doubles comparable as text: 100.00 at 20 % VAT included reads
        // "10000 10000 0 1667 8333".
        QStringList m;
        for (const char* nom : {"DF_MONTANT", "DF_MONTANT_SOUMIS_TVA", "DF_MONTANT_NON_SOUMIS_TVA", "DF_MONTANT_TVA", "DF_MONTANT_HT"})
            m << QString::number(cents(champ(nom).AsFloat()));
        return m.join(QLatin1Char(' '));
    }
    // The same of the stored deposit, with its VAT code.
    QStringList stocke(const QString& Num = QStringLiteral("AC-1"))
    {
        // Rounding in SQL before the cast avoids a cent lost to truncation. This reads the table
        // and not the dataset, so it proves what was written; a row reads like "30000 0 30000 0 0
        // 00".
        return lignes(QStringLiteral("SELECT CAST(ROUND(DF_MONTANT * 100) AS BIGINT), CAST(ROUND(DF_MONTANT_SOUMIS_TVA * 100) AS BIGINT), "
                                     "CAST(ROUND(DF_MONTANT_NON_SOUMIS_TVA * 100) AS BIGINT), CAST(ROUND(DF_MONTANT_TVA * 100) AS BIGINT), "
                                     "CAST(ROUND(DF_MONTANT_HT * 100) AS BIGINT), DF_TYPE_TVA FROM FACTACT WHERE DF_NUM = :N"),
            {{QStringLiteral("N"), Num}});
    }
    // Counts the whole table, so a test that loops over cases has to empty FACTACT before each
    // one.
    int nombreAcomptes() { return valeur(QStringLiteral("SELECT COUNT(*) FROM FACTACT")).toInt(); }
    // Reads the invoice in the database, not in MdBaseFactDev, whose dataset could hold a change
    // not yet written.
    double acompteFacture(const QString& Num = QStringLiteral("FA-1"))
    {
        return valeur(QStringLiteral("SELECT DF_ACOMPTE FROM FACTDEV WHERE DF_NUM = :N AND DF_TYPE = 'FA'"), {{QStringLiteral("N"), Num}}).toDouble();
    }
    // Runs the save as a command of the screen: a refusal comes back as false, with its text in
    // messages, so the tests can check both. ValiderAcompte is called without this wrapper, and
    // its failures arrive as exceptions.
    bool enregistrer(bool ReporterSurFacture = false)
    {
        return ExecuterCommande([&] { ac->EnregistrerAcompte(ReporterSurFacture); });
    }
    // A stored deposit of 100.00 made the way given, attached to that invoice.
    void acompteStocke(const QString& Num, const char* Creation, const QString& Facture)
    {
        // Inserts straight into the table, so none of the module's rules run: the split, the VAT
        // and the company name are not filled in here. It suits tests of the list and the buttons
        // only.
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
                {QStringLiteral("DF_DATE_ACT"), Jour}, {QStringLiteral("DF_MONTANT"), 100.0},
                {QStringLiteral("CREATION"), QString::fromLatin1(Creation)}, {QStringLiteral("DF_FACT_ASS"), Facture},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("F")}});
    }

    std::unique_ptr<TMdFactures_AC> ac;
};

} // namespace

TEST_F(Acomptes, ANewDepositTakesTheCodeWithoutVATTheCompanyNameAndTheSplitOfTheActivity)
{
    struct Cas {
        int activite;
        // Three outcomes are told apart: a named split, a split set to an empty text, and a field
        // never touched.
        const char* repartition; // nullptr: left as it was
    };
    // Codes 0 and 65 give "Biens", 3 and 67 "Services", 1 and 66 an empty text; 8 and 99 stand for
    // activities that set nothing.
    const Cas cas[] = {{0, "Biens"}, {65, "Biens"}, {1, ""}, {66, ""}, {3, "Services"}, {67, "Services"}, {8, nullptr}, {99, nullptr}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.activite);
        Entreprise->SetActivite(c.activite);
        ac->OuvrirAcomptes();
        // The defaults are expected right after Append, with no other call, so the activity has to
        // be set before the row is created.
        ac->QrFactureAC.Append();
        EXPECT_EQ(champ("DF_TYPE_TVA").AsString(), QStringLiteral("00"));
        EXPECT_EQ(champ("TRANSFERT_COMPTA").AsString(), QStringLiteral("F"));
        EXPECT_EQ(champ("ENTITE_RAISOC").AsString(), QStringLiteral("Atelier Brenvo"));
        if (c.repartition) {
            // The null check stands apart from the text check because the empty split of codes 1
            // and 66 must not pass for the null of 8 and 99.
            EXPECT_FALSE(champ("TYPE_ART").IsNull());
            EXPECT_EQ(champ("TYPE_ART").AsString(), QString::fromUtf8(c.repartition));
        } else {
            EXPECT_TRUE(champ("TYPE_ART").IsNull());
        }
        // The default code is no change of code: the amounts are left to the creating screen.
        EXPECT_TRUE(champ("DF_MONTANT_NON_SOUMIS_TVA").IsNull());
        EXPECT_TRUE(champ("DF_MONTANT_TVA").IsNull());
        ac->QrFactureAC.Cancel();
    }
}

TEST_F(Acomptes, TheAmountRulesKeepTheSplitItsVATAndItsAmountWithoutVAT)
{
    // One assignment to a field of the deposit. Each one sets off the module's rules, so the order
    // of the steps is part of the case.
    struct Etape {
        const char* champ;
        QVariant valeur;
        const char* source = nullptr; // the value of that field at this step instead
    };
    struct Cas {
        const char* nom;
        const char* creation;
        std::vector<Etape> etapes;
        const char* attendu; // amount, subject, not subject, VAT, without VAT
    };
    // Amounts include VAT. At code 03 (20 %), 100.00 holds 100 × 20 / 120 = 16.67 of VAT; with
    // 40.00 not subject, the other 60.00 holds 10.00 and leaves 50.00. At code 01 (5.5 %), 30.00
    // holds 1.56 and leaves 28.44. The amount without VAT covers the subject part only. Changing
    // the code clears the part not subject on an "M" deposit and keeps it on an "A" one.
    const Cas cas[] = {
        {"an amount is all subject", "M", {{"DF_TYPE_TVA", QStringLiteral("03")}, {"DF_MONTANT", 100.0}}, "10000 10000 0 1667 8333"},
        {"a part not subject typed", "A", {{"DF_TYPE_TVA", QStringLiteral("03")}, {"DF_MONTANT", 100.0}, {"DF_MONTANT_NON_SOUMIS_TVA", 40.0}},
            "10000 6000 4000 1000 5000"},
        {"a subject part typed", "A", {{"DF_TYPE_TVA", QStringLiteral("03")}, {"DF_MONTANT", 100.0}, {"DF_MONTANT_SOUMIS_TVA", 30.0}},
            "10000 3000 7000 500 2500"},
        {"a code changed on a deposit of a customer alone", "M",
            {{"DF_TYPE_TVA", QStringLiteral("03")}, {"DF_MONTANT", 100.0}, {"DF_MONTANT_SOUMIS_TVA", 30.0}, {"DF_TYPE_TVA", QStringLiteral("01")}},
            "10000 3000 0 156 2844"},
        {"a code changed on a deposit of an invoice", "A",
            {{"DF_TYPE_TVA", QStringLiteral("03")}, {"DF_MONTANT", 100.0}, {"DF_MONTANT_SOUMIS_TVA", 30.0}, {"DF_TYPE_TVA", QStringLiteral("01")}},
            "10000 3000 7000 156 2844"},
        // The save of the goods screen before 2023, in its order: each assignment reads what the
        // one before left.
        {"goods before 2023 at the code without VAT", "M",
            {{"DF_MONTANT", 500.0}, {"DF_MONTANT_SOUMIS_TVA", 0.0}, {"DF_MONTANT_NON_SOUMIS_TVA", {}, "DF_MONTANT_HT"},
                {"DF_MONTANT", {}, "DF_MONTANT_HT"}, {"DF_TYPE_TVA", QStringLiteral("00")}},
            "50000 50000 0 0 50000"},
        {"goods before 2023 that held a code at 20 %", "M",
            {{"DF_TYPE_TVA", QStringLiteral("03")}, {"DF_MONTANT", 120.0}, {"DF_MONTANT_SOUMIS_TVA", 0.0},
                {"DF_MONTANT_NON_SOUMIS_TVA", {}, "DF_MONTANT_HT"}, {"DF_MONTANT", {}, "DF_MONTANT_HT"}, {"DF_TYPE_TVA", QStringLiteral("00")}},
            "10000 10000 0 0 10000"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        nouveau(c.creation);
        // A source is read when its step runs, after the earlier rules. In the last case 120.00 at
        // 20 % is 100.00 without VAT; subject 0 makes that 0; copying this 0 into the part not
        // subject makes all 120.00 subject again, so 100.00 without VAT. That becomes the amount,
        // and code 00 then removes its VAT: 100.00 subject, 100.00 without VAT.
        for (const Etape& e : c.etapes)
            champ(e.champ).SetValue(e.source ? champ(e.source).Value() : e.valeur);
        EXPECT_EQ(montants(), QString::fromLatin1(c.attendu));
        ac->QrFactureAC.Cancel();
    }
}

TEST_F(Acomptes, TheOpenEntryScreenRefusesAMissingFieldWithItsLabelAndKeepsTheDeposit)
{
    struct Cas {
        const char* nom;
        // Empty means that no entry screen is open: the module then gets a null VueSaisie and
        // writes the deposit unchecked.
        std::optional<TEcranAcompte> ecran;
        const char* creation;
        double montant;
        const char* mode;
        const char* banque;
        const char* repartition;
        const char* message; // nullptr: written
        const char* focus;
    };
    // The cases also fix the order and the reach of the checks: the ACC screen asks for the split
    // before the amount, ACC_S accepts an empty split, and a payment mode made of spaces counts as
    // missing.
    const Cas cas[] = {
        {"no amount, invoice screen", TEcranAcompte::AC, "A", 0, "CHQ", "BNP", "", "Le champ \"<B>Montant</B>\" est obligatoire", "EdAcompte"},
        {"no amount, goods since 2023", TEcranAcompte::ACC_BT, "M", 0, "CHQ", "BNP", "Biens", "Le champ \"<B>Montant</B>\" est obligatoire",
            "EdAcompte"},
        {"a payment mode of spaces", TEcranAcompte::ACC_S, "M", 100, "   ", "BNP", "Services", "Le champ \"<B>DF_MODE_PAIEMENT</B>\" est obligatoire",
            "EdModePaiement"},
        {"no treasury account", TEcranAcompte::ACC_B, "M", 100, "CHQ", "", "Biens", "Le champ \"<B>BANQUE</B>\" est obligatoire", "EdBanque"},
        {"no split, asked before the amount", TEcranAcompte::ACC, "M", 0, "CHQ", "BNP", "", "Le champ \"<B>Répartition acompte</B>\" est obligatoire",
            "EdTypeArt"},
        {"a split but no amount", TEcranAcompte::ACC, "M", 0, "CHQ", "BNP", "Biens", "Le champ \"<B>Montant</B>\" est obligatoire", "EdAcompte"},
        {"no split where none is chosen", TEcranAcompte::ACC_S, "M", 100, "CHQ", "BNP", "", nullptr, nullptr},
        {"no screen open checks nothing", std::nullopt, "M", 0, "", "", "", nullptr, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case expects exactly zero or one deposit, and one message at most, so neither rows
        // nor messages may remain from the case before.
        sql(QStringLiteral("DELETE FROM FACTACT"));
        messages.clear();
        // A new view for each case starts with no focus and no cancelled result recorded, which is
        // what lets the checks below expect exact values.
        SaisieAcompteEnregistree vue;
        if (c.ecran)
            vue.ecran = *c.ecran;
        ac->VueSaisie = c.ecran ? &vue : nullptr;
        nouveau(c.creation);
        champ("DF_MONTANT").SetAsFloat(c.montant);
        champ("DF_MODE_PAIEMENT").SetAsString(QString::fromLatin1(c.mode));
        champ("BANQUE").SetAsString(QString::fromLatin1(c.banque));
        champ("TYPE_ART").SetAsString(QString::fromUtf8(c.repartition));

        EXPECT_EQ(enregistrer(), c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(vue.focus, QStringList{QString::fromLatin1(c.focus)});
            EXPECT_EQ(vue.resultatsAnnules, 1);
            // A refusal comes before anything is posted: the row is still being inserted and keeps
            // the amount typed, so the user can correct it and save again.
            EXPECT_EQ(ac->QrFactureAC.State(), dsInsert);
            EXPECT_EQ(cents(champ("DF_MONTANT").AsFloat()), cents(c.montant));
            EXPECT_EQ(nombreAcomptes(), 0);
            ac->QrFactureAC.Cancel();
        } else {
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList());
            EXPECT_EQ(nombreAcomptes(), 1);
        }
        // The view dies at the end of this round, so the module must let go of it first.
        ac->VueSaisie = nullptr;
    }
}

TEST_F(Acomptes, TheInvoiceScreenWithoutVATMakesADepositOfAnInvoiceWhollyNotSubjectAndLeavesAnotherOnesSplit)
{
    struct Cas {
        const char* creation;
        // The day the company becomes liable to VAT, or a null date for never. The deposit is
        // dated Jour: a start on the next day leaves it without VAT, a start on Jour itself
        // already makes it liable.
        QDate assujetti;
        QStringList attendu;
    };
    // A deposit of a customer alone, or one dated once the company is liable, keeps amount =
    // subject + not subject.
    const Cas cas[] = {{"A", QDate(), {QStringLiteral("10000 0 10000 0 0 00")}}, {"A", Jour.addDays(1), {QStringLiteral("10000 0 10000 0 0 00")}},
        {"A", Jour, {QStringLiteral("10000 10000 0 1667 8333 03")}}, {"M", QDate(), {QStringLiteral("10000 10000 0 1667 8333 03")}}};
    SaisieAcompteEnregistree vue;
    vue.ecran = TEcranAcompte::AC;
    ac->VueSaisie = &vue;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.creation) + " " + c.assujetti.toString(Qt::ISODate).toStdString());
        assujetti(c.assujetti);
        sql(QStringLiteral("DELETE FROM FACTACT"));
        // FA-1 does not exist here. That is enough because enregistrer is called without
        // ReporterSurFacture, so the save has no invoice to update.
        nouveau(c.creation, QStringLiteral("FA-1"));
        champ("DF_TYPE_TVA").SetAsString(QStringLiteral("03"));
        // Before the save each case holds 100.00 wholly subject at code 03. The first two expected
        // rows therefore show the save itself moving the amount to the part not subject and the
        // code to 00.
        champ("DF_MONTANT").SetAsFloat(100);
        EXPECT_TRUE(enregistrer());
        EXPECT_EQ(stocke(), c.attendu);
    }
    ac->VueSaisie = nullptr;
}

TEST_F(Acomptes, AnInvoiceTakesItsDepositsAmountWithTheDepositOnlyOnceItsChecksPassed)
{
    // The invoice starts with 500.00 expected as deposit, a value different from the 300.00 saved
    // below, so an early write would show.
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 1000, 1200}}, {{QStringLiteral("DF_ACOMPTE"), 500.0}});
    SaisieAcompteEnregistree vue;
    vue.ecran = TEcranAcompte::AC;
    ac->VueSaisie = &vue;
    nouveau("A", QStringLiteral("FA-1"));
    champ("DF_MONTANT").SetAsFloat(300);
    // The missing payment mode makes the AC screen's check fail while the amount is valid.
    champ("DF_MODE_PAIEMENT").SetAsString(QString());

    EXPECT_FALSE(enregistrer(true));
    EXPECT_EQ(nombreAcomptes(), 0);
    EXPECT_EQ(cents(acompteFacture()), 50000);
    // The refusal may come before the invoice dataset was ever opened, hence Active() first; if it
    // is open, it must hold no change waiting.
    EXPECT_FALSE(MdBaseFactDev->QrFacture.Active() && MdBaseFactDev->QrFacture.UpdatesPending());

    // The refused row is still in edit, so correcting the one field and saving again is enough.
    champ("DF_MODE_PAIEMENT").SetAsString(QStringLiteral("CHQ"));
    EXPECT_TRUE(enregistrer(true));
    EXPECT_EQ(stocke(), QStringList{QStringLiteral("30000 0 30000 0 0 00")});
    // The deposit's amount replaces the one the invoice expected, 300.00 in place of 500.00; it is
    // not added to it.
    EXPECT_EQ(cents(acompteFacture()), 30000);

    // A save that is not to change the invoice leaves it, as does a deposit of no invoice.
    ac->QrFactureAC.Edit();
    champ("DF_MONTANT").SetAsFloat(250);
    EXPECT_TRUE(enregistrer(false));
    EXPECT_EQ(stocke(), QStringList{QStringLiteral("25000 0 25000 0 0 00")});
    EXPECT_EQ(cents(acompteFacture()), 30000);
    ac->QrFactureAC.Edit();
    // The deposit, now at 250.00, is detached before a save that does ask for the invoice to be
    // updated. FA-1 stays at 300.00 because NumTempo names no invoice.
    champ("DF_FACT_ASS").SetAsString(NumTempo);
    EXPECT_TRUE(enregistrer(true));
    EXPECT_EQ(cents(acompteFacture()), 30000);
    ac->VueSaisie = nullptr;
}

TEST_F(Acomptes, ADepositWhoseInvoiceIsHeldElsewhereIsNotWrittenAndIsWrittenWithItOnceFree)
{
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 1000, 1200}}, {{QStringLiteral("DF_ACOMPTE"), 500.0}});
    // VueSaisie is left null here, so no screen check can refuse the save and only the lock can.
    nouveau("A", QStringLiteral("FA-1"));
    champ("DF_MONTANT").SetAsFloat(300);
    TDatabase autre;
    // A second connection updates the invoice and keeps its transaction open, which holds the row
    // until the Rollback below.
    VerrouillerAutrePoste(autre, base().Location, QStringLiteral("UPDATE FACTDEV SET DF_COM = 'ailleurs' WHERE DF_NUM = 'FA-1'"));

    EXPECT_FALSE(enregistrer(true));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Enregistrement verrouillé par un autre poste")});
    // Frees the invoice for the second save. Its update was never committed, so FA-1 is as it was.
    autre.Rollback();
    EXPECT_EQ(nombreAcomptes(), 0);
    EXPECT_EQ(cents(acompteFacture()), 50000);
    // The invoice shows what is stored; the deposit waits to be written.
    EXPECT_EQ(cents(MdBaseFactDev->QrFacture.FieldByName(QStringLiteral("DF_ACOMPTE")).AsFloat()), 50000);
    EXPECT_FALSE(MdBaseFactDev->QrFacture.UpdatesPending());
    // The deposit was posted to the dataset but not to the table. The next call to enregistrer
    // therefore succeeds without any field being set again.
    EXPECT_TRUE(ac->QrFactureAC.UpdatesPending());

    EXPECT_TRUE(enregistrer(true));
    EXPECT_EQ(nombreAcomptes(), 1);
    EXPECT_EQ(cents(acompteFacture()), 30000);
    EXPECT_FALSE(ac->QrFactureAC.UpdatesPending());
}

TEST_F(Acomptes, AValidatedDepositIsPostedWhenTheCompanyIsLiableToVAT)
{
    struct Cas {
        const char* nom;
        bool assujetti;
        const char* code;
        QStringList comptes; // debit, credit and VAT base by account, in cents
        const char* transfert;
        const char* erreur; // what the database recorded, nullptr for none
    };
    // For 1200.00 at 20 %, the customer account is debited 1200.00, the deposits account credited
    // 1000.00 and the VAT account 200.00 on a base of 1000.00; "-" marks a line with no base. A
    // company not liable has its deposit validated with no entry, so the transfer flag stays "F".
    const Cas cas[] = {
        {"liable", true, "03",
            {QStringLiteral("4110000000 120000 0 -"), QStringLiteral("4191000000 0 100000 -"), QStringLiteral("4457110000 0 20000 100000")}, "T",
            nullptr},
        {"not liable", false, "03", {}, "F", nullptr},
        {"a code without a collected VAT account", true, "21", {}, "F", "compte de TVA manquant pour le code 21"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Every case reuses the number AC-1, so its entries, links and recorded errors must go
        // along with the deposit.
        for (const char* table : {"FACTACT", "TRANSFERT_COMPTA", "LIEN_FACT_ECR_COMPTA", "TRANSFERT_VENTES_ERREUR"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        messages.clear();
        assujetti(c.assujetti ? QDate(2020, 1, 1) : QDate());
        SaisieAcompteEnregistree vue;
        ac->VueSaisie = &vue;
        nouveau("M");
        champ("TYPE_ART").SetAsString(QStringLiteral("Biens"));
        champ("DF_MONTANT").SetAsFloat(1200);
        champ("DF_TYPE_TVA").SetAsString(QString::fromLatin1(c.code));
        EXPECT_TRUE(enregistrer());
        ac->VueSaisie = nullptr;

        // A deposit the database cannot post stays a draft, and the reason reaches the user.
        QString erreur;
        // Called directly, so a failed posting arrives here as an exception; an empty erreur
        // afterwards means that none was thrown.
        try {
            EXPECT_TRUE(ac->ValiderAcompte(QStringLiteral("AC-1"), QDateTime(Jour, QTime(11, 0))));
        } catch (const std::exception& e) {
            erreur = QString::fromUtf8(e.what());
        }
        // The + binds tighter than the ?:, so the transfer flag is added to the validated row
        // only. "F - F" is a draft with no validation date and no transfer.
        EXPECT_EQ(lignes(QStringLiteral("SELECT DF_VALIDE, CAST(DF_DATE_VALID AS VARCHAR(10)), TRANSFERT_COMPTA FROM FACTACT")),
            QStringList{c.erreur ? QStringLiteral("F - F") : QStringLiteral("T 2026-03-10 ") + QString::fromLatin1(c.transfert)});
        EXPECT_EQ(parCompte(QStringLiteral("AC-1")), c.comptes);
        // Only the start and the end of the text are fixed: the module's sentence with the
        // document number, then the reason recorded by the database.
        if (c.erreur)
            EXPECT_TRUE(erreur.startsWith(QStringLiteral("Le document N° AC-1 ne peut être transféré en comptabilité : "))
                && erreur.endsWith(QString::fromLatin1(c.erreur)))
                << erreur.toStdString();
        else
            EXPECT_EQ(erreur, QString());
        EXPECT_TRUE(messages.calls().empty());
    }
}

TEST_F(Acomptes, ADepositIsValidatedWithItsPostingOrNotAtAll)
{
    // Without this date the deposit would be validated with no posting, and the entry number taken
    // below would never be met.
    assujetti(QDate(2020, 1, 1));
    nouveau("M");
    champ("DF_TYPE_TVA").SetAsString(QStringLiteral("03"));
    champ("DF_MONTANT").SetAsFloat(1200);
    ASSERT_TRUE(enregistrer());
    // An entry number taken already makes the posting fail after the deposit was marked.
    inserer(QStringLiteral("LIEN_FACT_ECR_COMPTA"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-9")},
            {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}});

    EXPECT_THROW(ac->ValiderAcompte(QStringLiteral("AC-1"), QDateTime(Jour, QTime())), std::exception);
    // The mark on the deposit and its posting share one fate: the failure takes back the flag and
    // the date already set, and no transfer row remains.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_VALIDE, DF_DATE_VALID, TRANSFERT_COMPTA FROM FACTACT")), QStringList{QStringLiteral("F - F")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")).toInt(), 0);
    // The dataset has to follow the database back to the draft, with nothing pending, or a later
    // save could write the validation without its posting.
    EXPECT_EQ(champ("DF_VALIDE").AsString(), QStringLiteral("F"));
    EXPECT_FALSE(ac->QrFactureAC.UpdatesPending());

    // A number of no deposit validates nothing.
    EXPECT_FALSE(ac->ValiderAcompte(QStringLiteral("AC-9"), QDateTime(Jour, QTime())));
}

TEST_F(Acomptes, OnlyADepositOfACustomerAloneCanBeAttachedWhileFreeOrDetachedOnceAttached)
{
    // The four rows cross how the deposit was made with whether it has an invoice: "A" attached,
    // "A" free, "M" free, "M" attached. Only the two "M" rows offer a button.
    acompteStocke(QStringLiteral("AC-1"), "A", QStringLiteral("FA-1"));
    acompteStocke(QStringLiteral("AC-2"), "A", NumTempo);
    acompteStocke(QStringLiteral("AC-3"), "M", NumTempo);
    acompteStocke(QStringLiteral("AC-4"), "M", QStringLiteral("FA-1"));
    OptionsEnregistrees picker;
    ac->VueSelection = &picker;
    // Gives for instance "11 00" when the attach button and its caption are enabled and the two
    // for detaching are not, so a button that differs from its caption shows.
    const auto boutons = [&] {
        return QStringLiteral("%1%2 %3%4")
            .arg(picker.actif(QStringLiteral("BtnLierFacture")))
            .arg(picker.actif(QStringLiteral("LblLierFacture")))
            .arg(picker.actif(QStringLiteral("BtnDetacher")))
            .arg(picker.actif(QStringLiteral("LblDetacher")));
    };
    struct Cas {
        const char* boutons; // attach button and caption, detach button and caption
        bool rattacher, detacher;
    };
    // In the order of AC-1 to AC-4, since the loop moves one row on for each case; the dataset
    // must give the deposits in number order.
    const Cas cas[] = {{"00 00", false, false}, {"00 00", false, false}, {"11 00", true, false}, {"00 11", false, true}};
    ac->OuvrirAcomptes();
    for (const Cas& c : cas) {
        SCOPED_TRACE(ac->QrFactureAC.FieldByName(QStringLiteral("DF_NUM")).AsString().toStdString());
        EXPECT_EQ(boutons(), QString::fromLatin1(c.boutons));
        // LiensAcompte answers from the current row and must agree with the buttons the picker was
        // given.
        EXPECT_EQ(ac->LiensAcompte().Rattacher, c.rattacher);
        EXPECT_EQ(ac->LiensAcompte().Detacher, c.detacher);
        ac->QrFactureAC.Next();
    }

    // A cancelled change gives the buttons of the deposit as it is.
    ac->QrFactureAC.Edit();
    // The last Next found no fifth row, so the cursor is still on AC-4, attached to FA-1. Without
    // an invoice it would be offered for attaching.
    champ("DF_FACT_ASS").SetAsString(NumTempo);
    // Forgets the states recorded so far, so the buttons checked next can only come from the
    // Cancel.
    picker.actifs.clear();
    ac->QrFactureAC.Cancel();
    EXPECT_EQ(boutons(), QStringLiteral("00 11"));
    ac->VueSelection = nullptr;
}

TEST_F(Acomptes, TheListHoldsTheDepositsOfThePeriodNewestFirstAndAFreeOneShowsNoInvoice)
{
    acompteStocke(QStringLiteral("AC-1"), "M", NumTempo);
    acompteStocke(QStringLiteral("AC-2"), "A", QStringLiteral("FA-1"));
    acompteStocke(QStringLiteral("AC-3"), "M", NumTempo);
    // One day before the period opened below, so AC-3 must be missing from the list.
    sql(QStringLiteral("UPDATE FACTACT SET DF_DATE_ACT = '2025-12-31' WHERE DF_NUM = 'AC-3'"));
    sql(QStringLiteral("UPDATE FACTACT SET DF_MONTANT = 0 WHERE DF_NUM = 'AC-1'"));
    client(QStringLiteral("CL00002"), QStringLiteral("Martin"));
    acompteStocke(QStringLiteral("AC-4"), "M", NumTempo);
    // acompteStocke writes each deposit for CL00001, so the customer is changed afterwards. The
    // search by name then has a row to leave out.
    sql(QStringLiteral("UPDATE FACTACT SET CLI_CODE = 'CL00002' WHERE DF_NUM = 'AC-4'"));
    ListeAcomptesEnregistree liste;
    ac->VueListe = &liste;
    // Walks the whole list and gives a line such as "AC-2 [FA-1] Dupont d'Arc 100,00". The invoice
    // and the amount are taken as displayed, which is where NumTempo becomes empty and a zero
    // amount becomes "-".
    const auto lues = [&] {
        QStringList l;
        TSQuery& t = ac->TblFactureAC;
        for (t.First(); !t.Eof(); t.Next())
            l << QStringLiteral("%1 [%2] %3 %4")
                     .arg(t.FieldByName(QStringLiteral("DF_NUM")).AsString(), t.FieldByName(QStringLiteral("DF_FACT_ASS")).DisplayText(),
                         t.FieldByName(QStringLiteral("CLI_RAISOC")).AsString(), t.FieldByName(QStringLiteral("DF_MONTANT")).DisplayText());
        return l;
    };

    // The three deposits left share one date, so their order comes from the number, highest first.
    ac->OuvrirListe(QDate(2026, 1, 1), QDate(2026, 12, 31));
    EXPECT_EQ(lues(),
        (QStringList{
            QStringLiteral("AC-4 [] Martin 100,00"), QStringLiteral("AC-2 [FA-1] Dupont d'Arc 100,00"), QStringLiteral("AC-1 [] Dupont d'Arc -")}));
    EXPECT_GT(liste.activations, 0);

    // A search keeps the period: a name with a quote is found as typed.
    TConditionsRecherche recherche;
    // Typed in capitals, it still finds "Dupont d'Arc". AC-3 has that customer too but stays out,
    // which shows that the search is added to the period and does not replace it.
    recherche.Contient(QStringLiteral("C.CLI_RAISOC"), QStringLiteral("RAISOC"), QStringLiteral("D'ARC"));
    ac->OuvrirListe(QDate(2026, 1, 1), QDate(2026, 12, 31), recherche);
    EXPECT_EQ(lues(), (QStringList{QStringLiteral("AC-2 [FA-1] Dupont d'Arc 100,00"), QStringLiteral("AC-1 [] Dupont d'Arc -")}));
    ac->VueListe = nullptr;

    // The edited deposits show no invoice number for a free one either.
    ASSERT_TRUE(ac->PositionnerAcompte(QStringLiteral("AC-3")));
    EXPECT_EQ(champ("DF_FACT_ASS").DisplayText(), QString());
    EXPECT_EQ(champ("CLI_RAISOC").AsString(), QStringLiteral("Dupont d'Arc"));
}

TEST_F(Acomptes, EveryQueryOfTheModuleReadsTheDatabase)
{
    // Opening a query is enough to make the database check its tables and columns against the
    // schema. The test sets no parameter, so what the queries return is not checked here, except
    // for the two below.
    for (TSQuery* q : {&ac->QrRechAcpt, &ac->QrRechFact, &ac->QrRechFactAdr, &ac->QrFacture, &ac->QrClient, &ac->QrCliAdrFact, &ac->QrCliAdrSiege,
             &ac->QrClientMail, &ac->QrTVA, &ac->QrRechLigneTVA, &ac->QrLigDF, &ac->QrExercice, &ac->QrTypePaiement, &ac->QrBanque,
             &ac->Comptabilisation.QrErreurTransfert}) {
        // Names the query in the failure message, as the loop would otherwise not tell which one
        // could not be opened.
        SCOPED_TRACE(q->objectName().toStdString());
        EXPECT_NO_THROW(q->Open());
    }
    EXPECT_EQ(ac->QrExercice.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    EXPECT_EQ(ac->QrTVA.FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString(), QStringLiteral("00"));
}
