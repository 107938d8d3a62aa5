// The deposit entry screens driven by their control names on the deposit of the current row: the
// setup by opener and state, the save with its checks (the model's description, the split of a
// deposit of an invoice against that invoice's VAT), the goods deposit before 2023, the cancel and
// the close. Amounts are compared in cents.
#include "FacturesFixture.h"

#include "FAjoutModFacture_AC.h"
#include "Globales.h"
#include "MFactures_AC.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "UClassesParam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Kind = ScriptedMessages::Kind;

// Seeds a liable company, a customer and a deposit module on top of the invoice fixture, and holds
// the steps the tests share for driving a deposit screen. A test first puts a deposit in the
// module's query: nouveau leaves an unsaved row there, while stocke inserts one by SQL and
// PositionnerAcompte then moves to it. ouvrir queues the typing and clicks and opens the modal
// screen, so the checks in the lambda run while the screen is up. Once it has closed, ecrit reads
// the table back. ac and the global MdFactures_AC are the same object throughout a test.
struct SaisiesAcompte : Factures {
    void SetUp() override
    {
        Factures::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // tested here before using what the base was to prepare.
        if (HasFatalFailure())
            return;
        assujetti(QDate(2020, 1, 1));
        // The apostrophe in the name would end a quoted SQL literal early wherever the name was
        // pasted into a statement unescaped.
        client(QStringLiteral("CL00001"), QStringLiteral("Dupont d'Arc"));
        ac = std::make_unique<TMdFactures_AC>();
        // SaisirAcompte receives no module, so the global has to point at this instance before a
        // screen is opened.
        MdFactures_AC = ac.get();
    }
    void TearDown() override
    {
        // The global is cleared before the object it points at is destroyed, so it never dangles.
        // The base is torn down last, in the reverse order of SetUp.
        MdFactures_AC = nullptr;
        ac.reset();
        Factures::TearDown();
    }

    // Gives a reference into the current row, so a test can fill an unsaved deposit and also read
    // what the screen wrote to it before any save.
    TField& champ(const char* Nom) { return ac->QrFactureAC.FieldByName(QString::fromLatin1(Nom)); }

    // A new deposit of a customer alone in QrFactureAC as the deposits list starts one: its
    // payment mode and treasury account chosen, no amount yet.
    void nouveau()
    {
        // The dataset has to be open before Append can start a row. Nothing reaches FACTACT until
        // a screen saves, which is why a refused save on this row leaves ecrit empty.
        ac->OuvrirAcomptes();
        ac->QrFactureAC.Append();
        const auto texte = [&](const char* nom, const QString& valeur) { champ(nom).SetAsString(valeur); };
        texte("DF_NUM", QStringLiteral("AC-1"));
        texte("CLI_CODE", QStringLiteral("CL00001"));
        champ("ID_EXERCICE").SetAsInteger(IdExerciceCourant);
        // An invalid QTime beside a valid date gives midnight, so the field holds the day alone.
        champ("DF_DATE_ACT").SetAsDateTime(QDateTime(Jour, QTime()));
        // NumTempo stands where an invoice number would be and marks a deposit attached to no
        // invoice.
        texte("DF_FACT_ASS", NumTempo);
        texte("CREATION", QStringLiteral("M"));
        texte("BANQUE", QStringLiteral("BNP"));
        texte("DF_MODE_PAIEMENT", QStringLiteral("CHQ"));
        // The state flags are text, T or F. The row starts neither paid, validated nor cancelled.
        for (const char* drapeau : {"DF_REGLEE", "DF_VALIDE", "DF_ANNULEE"})
            texte(drapeau, QStringLiteral("F"));
        champ("RECETTE_ID").SetAsInteger(0);
    }
    // A stored deposit of 1 000.00 of that invoice, made the way given, its parts and code.
    void stocke(const char* Creation, const QString& Facture, const ParametresSql& Autres = {})
    {
        // The whole 1 000.00 starts as not subject to VAT under code 00, so the row reads back
        // through ecrit as "100000 0 100000 0 0 00".
        ParametresSql colonnes = {{QStringLiteral("DF_NUM"), QStringLiteral("AC-1")}, {QStringLiteral("ID_EXERCICE"), IdExerciceCourant},
            {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DATE_ACT"), Jour}, {QStringLiteral("DF_MONTANT"), 1000.0},
            {QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), 1000.0}, {QStringLiteral("DF_MONTANT_SOUMIS_TVA"), 0.0},
            {QStringLiteral("DF_MONTANT_TVA"), 0.0}, {QStringLiteral("DF_MONTANT_HT"), 0.0}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("00")},
            {QStringLiteral("CREATION"), QString::fromLatin1(Creation)}, {QStringLiteral("DF_FACT_ASS"), Facture},
            {QStringLiteral("BANQUE"), QStringLiteral("BNP")}, {QStringLiteral("DF_MODE_PAIEMENT"), QStringLiteral("CHQ")},
            {QStringLiteral("DESCRIPTION"), QStringLiteral("Acompte")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("F")},
            {QStringLiteral("DF_REGLEE"), QStringLiteral("F")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}};
        // Merged before the insert, so a case names only the columns in which its deposit differs
        // from the defaults above.
        remplacer(colonnes, Autres);
        inserer(QStringLiteral("FACTACT"), colonnes);
    }
    // The screen of that kind on the current deposit, the action run on it once it is up.
    static void ouvrir(TEcranAcompte Ecran, const char* Nom, ModalAction Action, bool Visualisation = false,
        TOuvreurAcompte Ouvreur = TOuvreurAcompte::Liste, bool AcompteRegle = false)
    {
        // The action has to be queued before SaisirAcompte, which returns only when the modal
        // screen has closed. Nom completes the window's object name: ACC_BT gives
        // FrmAjoutModFacture_ACC_BT.
        OnNextModal(QStringLiteral("FrmAjoutModFacture_") + QString::fromLatin1(Nom), std::move(Action));
        SaisirAcompte(Ecran, Ouvreur, Visualisation, AcompteRegle);
    }
    // Amount, subject part, part not subject, VAT, amount without VAT and code as stored.
    QStringList ecrit()
    {
        // Rounding to whole cents in SQL keeps floating-point noise out of the comparisons. A row
        // comes back as one string with spaces between the columns, and an empty table as an empty
        // list. There is no ORDER BY, since the tests keep at most one deposit in the table.
        return lignes(QStringLiteral("SELECT CAST(ROUND(DF_MONTANT * 100) AS BIGINT), CAST(ROUND(DF_MONTANT_SOUMIS_TVA * 100) AS BIGINT), "
                                     "CAST(ROUND(DF_MONTANT_NON_SOUMIS_TVA * 100) AS BIGINT), CAST(ROUND(DF_MONTANT_TVA * 100) AS BIGINT), "
                                     "CAST(ROUND(DF_MONTANT_HT * 100) AS BIGINT), DF_TYPE_TVA FROM FACTACT"));
    }
    // The deposit amount held on the invoice itself, apart from the deposit's own row, so a test
    // can tell whether a save reached both tables.
    long long acompteFacture() { return cents(valeur(QStringLiteral("SELECT DF_ACOMPTE FROM FACTDEV WHERE DF_NUM = 'FA-1'")).toDouble()); }

    static void choisir(QWidget* Fenetre, const char* Nom, const QString& Cle)
    {
        auto* combo = Control<QComboBox>(Fenetre, QString::fromLatin1(Nom));
        const int i = combo->findData(Cle);
        // Stops before an index of -1, which would empty the combo instead of choosing. The
        // assertion leaves only this helper; the calling test goes on.
        ASSERT_GE(i, 0) << Cle.toStdString();
        combo->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // Emitting it here makes handlers on that signal run as for a real pick.
        Q_EMIT combo->activated(i);
    }
    static bool actif(QWidget* Fenetre, const char* Nom) { return Control<QWidget>(Fenetre, QString::fromLatin1(Nom))->isEnabled(); }
    // isVisibleTo tells whether the control itself was hidden within the window, whatever the
    // state of the window on the display.
    static bool visible(QWidget* Fenetre, const char* Nom) { return Control<QWidget>(Fenetre, QString::fromLatin1(Nom))->isVisibleTo(Fenetre); }
    // Without a focused control the name is empty, so a wrong focus shows up as a failed
    // comparison and not as a null dereference.
    static QString focus(QWidget* Fenetre) { return Fenetre->focusWidget() ? Fenetre->focusWidget()->objectName() : QString(); }

    std::unique_ptr<TMdFactures_AC> ac;
};

} // namespace

// Two saves in one session of the screen: the first is refused for the blank description and
// leaves the screen open with nothing written, the second passes once the text is typed.
TEST_F(SaisiesAcompte, TheModelRefusesABlankDescriptionThenStoresTheVATOfItsCode)
{
    nouveau();
    ouvrir(TEcranAcompte::ACC_BT, "ACC_BT", [this](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Facture d'acompte - Vente de marchandises"));
        TypeText(f, QStringLiteral("EdAcompte"), QStringLiteral("1200"), AfterTyping::Leave);
        choisir(f, "EdTVA", QStringLiteral("03"));
        // The amount is typed with VAT included: at 20 % under code 03, 1 200.00 holds 1 000.00
        // without VAT and 200.00 of VAT.
        EXPECT_EQ(Control<QLabel>(f, QStringLiteral("SDBText5"))->text(), QStringLiteral("200,00"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        EXPECT_EQ(
            messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le champ Description est obligatoire, veuillez vérifier votre saisie")});
        EXPECT_EQ(focus(f), QStringLiteral("EdDescription"));
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(ecrit().isEmpty());
        TypeText(f, QStringLiteral("EdDescription"), QStringLiteral("Acompte cuisine"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    ExpectModalStepsDone();
    EXPECT_EQ(ecrit(), QStringList{QStringLiteral("120000 120000 0 20000 100000 03")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT DESCRIPTION FROM FACTACT")).toString(), QStringLiteral("Acompte cuisine"));
    // Both pointers to the screen have to be null once it has closed, or later code could reach a
    // window that is gone.
    EXPECT_EQ(FrmAjoutModFacture_ACC_BT, nullptr);
    EXPECT_EQ(ac->VueSaisie, nullptr);
}

TEST_F(SaisiesAcompte, TheModelRefusesAMissingPaymentModeWithTheModulesMessage)
{
    nouveau();
    // Has to follow nouveau, which chose CHQ. The description is filled in just below, so the
    // payment mode is the one thing the save lacks.
    champ("DF_MODE_PAIEMENT").Clear();
    champ("DESCRIPTION").SetAsString(QStringLiteral("Acompte"));
    ouvrir(TEcranAcompte::ACC_BT, "ACC_BT", [this](QWidget* f) {
        TypeText(f, QStringLiteral("EdAcompte"), QStringLiteral("100"), AfterTyping::Leave);
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        // The size is asserted first because the next line reads element 0.
        ASSERT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
        EXPECT_TRUE(messages.textsOf(Kind::Erreur)[0].contains(QStringLiteral("Le champ")));
        EXPECT_EQ(focus(f), QStringLiteral("EdModePaiement"));
        EXPECT_TRUE(f->isVisible());
        // A refused save leaves the screen up, so the action has to close it or ouvrir would not
        // return.
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    ExpectModalStepsDone();
    EXPECT_TRUE(ecrit().isEmpty());
}

TEST_F(SaisiesAcompte, GoodsBefore2023StoreTheWholeAmountWithoutVAT)
{
    nouveau();
    champ("DESCRIPTION").SetAsString(QStringLiteral("Acompte"));
    ouvrir(TEcranAcompte::ACC_B, "ACC_B", [](QWidget* f) {
        // The VAT code control does not exist on this screen, as opposed to being hidden.
        // findChild returns null for an absent object, which is what is checked.
        EXPECT_FALSE(f->findChild<QWidget*>(QStringLiteral("EdTVA")));
        EXPECT_EQ(Control<QLabel>(f, QStringLiteral("LblAcompte"))->text(), QStringLiteral("Montant HT *"));
        TypeText(f, QStringLiteral("EdAcompte"), QStringLiteral("500"), AfterTyping::Leave);
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    ExpectModalStepsDone();
    // The 500.00 typed goes in as the amount, as the subject part and as the amount without VAT,
    // with no VAT and code 00.
    EXPECT_EQ(ecrit(), QStringList{QStringLiteral("50000 50000 0 0 50000 00")});
}

// Each case builds one invoice of one line and one deposit of 1 000.00, saves from the screen, and
// expects either the stored split or a single refusal with the focus on the control to correct.
TEST_F(SaisiesAcompte, TheSplitOfADepositOfAnInvoiceIsCheckedAgainstThatInvoice)
{
    struct Cas {
        const char* nom;
        double ligneHT; // the invoice's one line at 20 %
        const char* nonSoumis; // typed, nullptr: the stored split as it is
        const char* code; // chosen, nullptr: none
        ParametresSql stocke;
        const char* message; // nullptr: written
        const char* focus;
        // The row expected from ecrit after an accepted save. It is set exactly when message is
        // null, so each case has one outcome or the other.
        const char* attendu;
    };
    // In the first case 1 000 less 400 leaves 600 subject to VAT, which at 20 % is 500 plus 100 of
    // VAT. The invoice line of 500 bears exactly 100, and equality is accepted. With a line of 400
    // the invoice bears only 80, so the same 100 is refused. The stored parts of the second case
    // make 400 + 500 = 900, short of the 1 000.
    const Cas cas[] = {
        {"a split at a code of the invoice", 500, "400", "03", {}, nullptr, nullptr, "100000 60000 40000 10000 50000 03"},
        {"parts that do not make the amount", 500, nullptr, nullptr,
            {{QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), 400.0}, {QStringLiteral("DF_MONTANT_SOUMIS_TVA"), 500.0},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}},
            "La somme des montants de TVA soumis et non soumis doit être égale au montant de l'acompte", "EdAcompteNonSoumis", nullptr},
        {"a code no line of the invoice uses", 500, "400", "01", {},
            "Le code de TVA renseigné doit être utilisé dans la facture associée à l'acompte, veuillez vérifier votre saisie", "EdTVA", nullptr},
        {"more VAT than the invoice bears at the code", 400, "400", "03", {},
            "Le montant de TVA de l'acompte est supérieur au montant de la TVA dans la facture, veuillez vérifier votre saisie", "EdTVA", nullptr},
        {"a subject part without a code bearing VAT", 500, "400", nullptr, {},
            "Le code de TVA est obligatoire lorsque vous saisissez un montant soumis à TVA, veuillez vérifier votre saisie", "EdTVA", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The rows of one case are still there in the next, so the tables are emptied before FA-1
        // and AC-1 are inserted again under the same numbers.
        sql(QStringLiteral("DELETE FROM FACTACT"));
        sql(QStringLiteral("DELETE FROM LIGNE_DF"));
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, c.ligneHT, c.ligneHT * 1.2, "03"}});
        stocke("A", QStringLiteral("FA-1"), c.stocke);
        // The deposit was inserted by SQL, past the module, so the query has to be moved to it
        // before a screen opens on the current row.
        ASSERT_TRUE(ac->PositionnerAcompte(QStringLiteral("AC-1")));
        // Messages of the previous case would otherwise appear in the exact lists compared below.
        messages.clear();
        ouvrir(TEcranAcompte::AC4, "AC4", [&](QWidget* f) {
            EXPECT_FALSE(visible(f, "EdDateReglee"));
            if (c.nonSoumis)
                TypeText(f, QStringLiteral("EdAcompteNonSoumis"), QString::fromLatin1(c.nonSoumis), AfterTyping::Leave);
            if (c.code)
                choisir(f, "EdTVA", QString::fromLatin1(c.code));
            ClickButton(f, QStringLiteral("BtnEnregistrer"));
            // An accepted save closes the screen by itself, so the action ends here. Only a
            // refusal goes on to look at the open screen and close it by hand.
            if (!c.message)
                return;
            // The expected text holds accented letters, so it is decoded as UTF-8; fromLatin1
            // would turn each of them into two characters.
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(focus(f), QString::fromLatin1(c.focus));
            EXPECT_TRUE(f->isVisible());
            ClickButton(f, QStringLiteral("BtnFermer"));
        });
        ExpectModalStepsDone();
        if (c.attendu) {
            EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
            EXPECT_EQ(ecrit(), QStringList{QString::fromLatin1(c.attendu)});
            // The accepted save also carries the deposit to its invoice, with the full 1 000.00
            // and not just the part subject to VAT.
            EXPECT_EQ(acompteFacture(), 100000);
        } else {
            // Neither the deposit nor its invoice changed.
            EXPECT_EQ(ecrit().value(0).section(QLatin1Char(' '), 0, 0), QStringLiteral("100000"));
            EXPECT_EQ(acompteFacture(), 0);
        }
    }
}

TEST_F(SaisiesAcompte, AReverseChargedInvoiceTakesItsDepositWithoutVAT)
{
    // The invoice line has the same amount with and without VAT, 500, under code 00, as the
    // customer accounts for the tax.
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 500, 500, "00"}}, {{QStringLiteral("AUTO_LIQUIDATION"), QStringLiteral("T")}});
    // The stored code deliberately disagrees with the invoice, so that the change made by the
    // screen can be seen.
    stocke("A", QStringLiteral("FA-1"), {{QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}});
    ASSERT_TRUE(ac->PositionnerAcompte(QStringLiteral("AC-1")));
    ouvrir(TEcranAcompte::AC4, "AC4", [this](QWidget* f) {
        EXPECT_EQ(Control<QLabel>(f, QStringLiteral("LblAcompte"))->text(), QStringLiteral("Montant acompte HT"));
        EXPECT_EQ(Control<QLabel>(f, QStringLiteral("LblAcompteSoumis"))->text(), QStringLiteral("Montant acompte HT soumis à TVA"));
        EXPECT_TRUE(Control<QCheckBox>(f, QStringLiteral("CbAutoLiquidation"))->isChecked());
        // The deposit was stored with 03, so finding 00 before any click shows that opening the
        // screen already corrected the current row.
        EXPECT_EQ(champ("DF_TYPE_TVA").AsString(), QStringLiteral("00"));
        EXPECT_TRUE(actif(f, "EdAcompte"));
        EXPECT_TRUE(actif(f, "EdAcompteNonSoumis"));
        EXPECT_FALSE(actif(f, "EdAcompteSoumis"));
        EXPECT_FALSE(actif(f, "EdTVA"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    ExpectModalStepsDone();
    // The whole 1 000.00 stays in the part not subject to VAT, and the VAT and the amount without
    // VAT are both 0.
    EXPECT_EQ(ecrit(), QStringList{QStringLiteral("100000 0 100000 0 0 00")});
}

TEST_F(SaisiesAcompte, TheSetupFollowsTheOpenerAndTheStateOfTheDeposit)
{
    struct Cas {
        const char* nom;
        TEcranAcompte ecran;
        const char* fenetre;
        TOuvreurAcompte ouvreur;
        bool visualisation;
        bool acompteRegle;
        ParametresSql etat;
        // saisie covers the amount and, on the model's screen, the description. paiement covers
        // the account, the payment mode and the button that adds an account. enregistrement covers
        // whether the save and cancel buttons are shown.
        bool saisie, paiement, enregistrement;
        const char* annulation; // nullptr: hidden
        bool avoir; // the credit note's number shown
    };
    // Paid is represented by both flags, since the case viewed as unpaid is validated too: only
    // DF_REGLEE separates the two.
    const ParametresSql regle = {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}};
    const ParametresSql avoir = {{QStringLiteral("DF_AC_AV_ASS"), QStringLiteral("AA-1")}};
    const ParametresSql annule = {{QStringLiteral("DF_ANNULEE"), QStringLiteral("T")}};
    const auto L = TOuvreurAcompte::Liste;
    const auto S = TOuvreurAcompte::Selecteur;
    // Viewing an unpaid deposit locks its amount but leaves the payment open, so it can still be
    // saved; once paid, nothing can. On the model's screen a credit note's number shows the long
    // label and the number, while the cancelled flag alone shows the short label. On the invoice
    // screen from the picker, the flag alone is enough for the long label and the number's
    // control.
    const Cas cas[] = {
        {"model, create or modify", TEcranAcompte::ACC_BT, "ACC_BT", L, false, false, {}, true, true, true, nullptr, false},
        {"model, view unpaid", TEcranAcompte::ACC_BT, "ACC_BT", L, true, false, {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}}, false, true,
            true, nullptr, false},
        {"model, view paid", TEcranAcompte::ACC_BT, "ACC_BT", L, true, false, regle, false, false, false, nullptr, false},
        {"model, credited", TEcranAcompte::ACC_BT, "ACC_BT", L, false, false, avoir, false, false, false, "ACOMPTE ANNULE, AVOIR N° : ", true},
        {"model, cancelled", TEcranAcompte::ACC_BT, "ACC_BT", L, false, false, annule, false, false, false, "ACOMPTE ANNULE", false},
        {"invoice screen from the picker, unpaid", TEcranAcompte::AC, "AC", S, false, false, {}, true, true, true, nullptr, false},
        {"invoice screen from the picker, paid", TEcranAcompte::AC, "AC", S, false, true, regle, false, false, false, nullptr, false},
        {"invoice screen from the picker, paid and cancelled", TEcranAcompte::AC, "AC", S, false, true, annule, false, false, false,
            "ACOMPTE ANNULE, AVOIR N°", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        sql(QStringLiteral("DELETE FROM FACTACT"));
        // The invoice screen gets a deposit made for FA-1, creation A; the model's screen gets one
        // of the customer alone, creation M with NumTempo.
        stocke(c.ecran == TEcranAcompte::AC ? "A" : "M", c.ecran == TEcranAcompte::AC ? QStringLiteral("FA-1") : NumTempo, c.etat);
        ASSERT_TRUE(ac->PositionnerAcompte(QStringLiteral("AC-1")));
        ouvrir(
            c.ecran, c.fenetre,
            [&](QWidget* f) {
                EXPECT_EQ(actif(f, "EdAcompte"), c.saisie);
                if (c.ecran == TEcranAcompte::ACC_BT) {
                    EXPECT_EQ(actif(f, "EdDescription"), c.saisie);
                    // The VAT code stays enabled in every state, even where the amount is locked
                    // and saving is hidden, so it does not follow saisie.
                    EXPECT_TRUE(actif(f, "EdTVA"));
                }
                EXPECT_EQ(actif(f, "EdBanque"), c.paiement);
                EXPECT_EQ(actif(f, "EdModePaiement"), c.paiement);
                EXPECT_EQ(visible(f, "BtnEnregistrer"), c.enregistrement);
                EXPECT_EQ(visible(f, "BtnAnnuler"), c.enregistrement);
                EXPECT_EQ(visible(f, "LblAnnulation"), c.annulation != nullptr);
                if (c.annulation) {
                    EXPECT_EQ(Control<QLabel>(f, QStringLiteral("LblAnnulation"))->text(), QString::fromUtf8(c.annulation));
                }
                EXPECT_EQ(visible(f, "EdAnnulation"), c.avoir);
                EXPECT_EQ(actif(f, "BtnAjoutBanque"), c.paiement);
                // Every deposit shown can be printed.
                EXPECT_TRUE(actif(f, "BtnImprimer"));
                ClickButton(f, QStringLiteral("BtnFermer"));
            },
            c.visualisation, c.ouvreur, c.acompteRegle);
        ExpectModalStepsDone();
    }
}

TEST_F(SaisiesAcompte, ThePlusBesideTheAccountOffersTheAccountItAdded)
{
    const TRegistreRempli registre;
    nouveau();
    ouvrir(TEcranAcompte::ACC_BT, "ACC_BT", [this](QWidget* f) {
        // Declared outside the nested action because the account's dialog has closed by the time
        // the name is compared.
        QString entree;
        // The account's own save is the treasury's business: here the row is written as it would be.
        OnNextModal([&](QWidget* e) {
            // This action was queued without a window name, so it takes whichever dialog opens
            // next; the name is kept to check that it was the right one.
            entree = e->objectName();
            sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB, CODE_COMPTA, JOURNAL) VALUES ('CAISSE', 'Caisse', '5311000000', 'CAI')"));
            // The dialog is refused, and the new account must still be offered afterwards, so the
            // screen has to reload its list whatever result the dialog returns.
            static_cast<QDialog*>(e)->reject();
        });
        ClickButton(f, QStringLiteral("BtnAjoutBanque"));
        EXPECT_EQ(entree, QStringLiteral("FrmAjoutModBanque"));
        EXPECT_GE(Control<QComboBox>(f, QStringLiteral("EdBanque"))->findData(QStringLiteral("CAISSE")), 0);
        // The added account is only offered. The deposit keeps the one it had until the user picks
        // another.
        EXPECT_EQ(champ("BANQUE").AsString(), QStringLiteral("BNP"));
        EXPECT_EQ(focus(f), QStringLiteral("EdBanque"));
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    ExpectModalStepsDone();
}

TEST_F(SaisiesAcompte, CancellingAsksWhenTheSettingSaysSoAndDropsTheEntry)
{
    // Turns on the confirmation, so the question asked on cancelling can be observed.
    ParamGeneraux->SetConfAnnulation(true);
    nouveau();
    ouvrir(TEcranAcompte::ACC_BT, "ACC_BT", [this](QWidget* f) {
        TypeText(f, QStringLiteral("EdAcompte"), QStringLiteral("300"), AfterTyping::Leave);
        // The answer has to be set before the click, because the question is asked and answered
        // inside it.
        messages.answer(false);
        ClickButton(f, QStringLiteral("BtnAnnuler"));
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")});
        EXPECT_TRUE(f->isVisible());
        messages.answer(true);
        // Escape follows the same path as the cancel button: it asks again and, once confirmed,
        // closes the screen.
        PressKey(f, Qt::Key_Escape);
    });
    ExpectModalStepsDone();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 2);
    // The row nouveau appended has to be cancelled with the screen; left pending, it would keep
    // the dataset out of browse state and could still be posted later.
    EXPECT_EQ(ac->QrFactureAC.State(), dsBrowse);
    EXPECT_TRUE(ecrit().isEmpty());
    EXPECT_EQ(FrmAjoutModFacture_ACC_BT, nullptr);
}

TEST_F(SaisiesAcompte, ClosingWritesNothing)
{
    stocke("M", NumTempo);
    ASSERT_TRUE(ac->PositionnerAcompte(QStringLiteral("AC-1")));
    ouvrir(TEcranAcompte::ACC, "ACC", [](QWidget* f) {
        // The typed amount leaves its control, so it has been taken in by the screen before the
        // close; the test is not about text still being edited.
        TypeText(f, QStringLiteral("EdAcompte"), QStringLiteral("250"), AfterTyping::Leave);
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    ExpectModalStepsDone();
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
    // The first column of the row is the amount in cents. Had the close written the entry, it
    // would read 25000.
    EXPECT_EQ(ecrit().value(0).section(QLatin1Char(' '), 0, 0), QStringLiteral("100000"));
}
