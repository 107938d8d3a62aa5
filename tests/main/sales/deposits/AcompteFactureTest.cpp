// The deposit of an invoice from its entry screen: the deposit invoice its save makes or attaches
// when the invoice asks for a deposit, and the deposits button with its refusal and its save
// first. Amounts are compared in cents.
#include "AcomptesSaisieFixture.h"

#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Kind = ScriptedMessages::Kind;

// Asked when the customer has no free deposit; the next text is asked instead when there is one to
// attach. The tests compare the message word for word.
const QString Creer = QStringLiteral("Vous avez saisi un montant d'acompte, souhaitez-vous créer la facture associée ?");
const QString Rattacher
    = QStringLiteral("Vous avez saisi un montant d'acompte, souhaitez-vous rattacher le ou les acomptes de ce client à cette facture ?");

// Gives deposit invoices their number prefix and the company its default VAT code. TearDown puts
// the global flag for numbers typed by hand back to false, so that a test that sets it doesn't
// change the next one.
struct AcompteFacture : AcomptesSaisie {
    void SetUp() override
    {
        AcomptesSaisie::SetUp();
        if (HasFatalFailure())
            return;
        prefixes();
        // The AAAA part becomes the year: the first deposit dated in 2026 is AC-2026-00001.
        sql(QStringLiteral("UPDATE PREFIXE SET PREF_FACT_D = 'AC-AAAA-'"));
        // This code is expected back in DF_TYPE_TVA of the deposit invoice the save makes.
        Entreprise->SetTVADefault(QStringLiteral("03"));
    }
    void TearDown() override
    {
        WSaisieManuelleAC = false;
        AcomptesSaisie::TearDown();
    }
    // The date of the new deposit invoice, chosen in its dialog: 12/03/2026.
    static void dateAcompte()
    {
        // Serves one opening of the dialog, so it must be called before the click that leads to it
        // and before the step of any dialog that follows. The field is left after typing so that
        // the date is taken in before "BtnValider".
        OnNextModal(QStringLiteral("FrmSelectionDateFactAC"), [](QWidget* d) {
            TypeText(d, QStringLiteral("EdDateDebut"), QStringLiteral("12/03/2026"), AfterTyping::Leave);
            ClickButton(d, QStringLiteral("BtnValider"));
        });
    }
    QStringList erreurs() const { return messages.textsOf(Kind::Erreur); }
    // Counts every deposit in the table, whatever its invoice or customer.
    int nombreAcomptes() { return valeur(QStringLiteral("SELECT COUNT(*) FROM FACTACT")).toInt(); }
};

TEST_F(AcompteFacture, TheSaveOfAnInvoiceAskingADepositMakesItsDepositInvoiceAndOpensIt)
{
    facture(100);
    saisie([this](QWidget* f) {
        // Accepts the question about creating the deposit invoice. The steps then follow the order
        // of the windows: the date first, the detail of the new deposit next.
        messages.answer(true);
        dateAcompte();
        OnNextModal(QStringLiteral("FrmAjoutModFacture_AC3"), [](QWidget* e) {
            EXPECT_EQ(e->windowTitle(), QStringLiteral("Détail de la facture d'acompte"));
            // Naming QDialog in the call goes straight to its own done and passes by any override
            // in the window, so the detail closes without running checks of its own. The deposit
            // stays as the save made it.
            static_cast<QDialog*>(e)->QDialog::done(QDialog::Rejected);
        });
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{Creer});
    EXPECT_TRUE(erreurs().isEmpty()) << erreurs().join(QLatin1Char('|')).toStdString();
    // The columns of a row are joined by spaces into one text. Amounts are rounded to cents in the
    // query: the deposit of 100 gives 10000 in total and net, and 0 in the amount subject to VAT.
    // The deposit is still a draft and unpaid, and tied to FA-2026-1.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM, CREATION, DF_TYPE_TVA, DF_FACT_ASS, CLI_CODE, CAST(DF_DATE_ACT AS VARCHAR(10)), "
                                    "CAST(ROUND(DF_MONTANT * 100) AS BIGINT), CAST(ROUND(DF_MONTANT_HT * 100) AS BIGINT), "
                                    "CAST(ROUND(DF_MONTANT_SOUMIS_TVA * 100) AS BIGINT), DF_VALIDE, DF_REGLEE, ENTITE_RAISOC FROM FACTACT")),
        QStringList{QStringLiteral("AC-2026-00001 A 03 FA-2026-1 CL00001 2026-03-12 10000 10000 0 F F Atelier Brenvo")});
    EXPECT_EQ(acompteStocke(), 10000);
}

TEST_F(AcompteFacture, TheDetailOfTheNewDepositIsCheckedBeforeItIsConfirmedAndEscapeKeepsItAsMade)
{
    facture(100);
    saisie([this](QWidget* f) {
        messages.answer(true);
        dateAcompte();
        OnNextModal(QStringLiteral("FrmAjoutModFacture_AC3"), [this](QWidget* e) {
            EXPECT_FALSE(Control<QLineEdit>(e, QStringLiteral("EdAcompte"))->isEnabled());
            EXPECT_EQ(Control<QPushButton>(e, QStringLiteral("BtnFermer"))->text(), QStringLiteral("Aide"));
            // Changes the row without storing it, so the end of the test can tell whether Escape
            // dropped the change.
            TypeText(e, QStringLiteral("EdAcompteNonSoumis"), QStringLiteral("40"), AfterTyping::Leave);
            // No payment mode yet: the detail stays open.
            ClickButton(e, QStringLiteral("BtnEnregistrer"));
            EXPECT_TRUE(e->isVisible());
            // The refusal comes from the payment mode alone, and the 40 typed above is not
            // written.
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le champ \"<B>DF_MODE_PAIEMENT</B>\" est obligatoire")});
            PressKey(e, Qt::Key_Escape);
        });
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    // The typed 40 is gone, and the deposit is still there with its full 100.
    EXPECT_EQ(
        lignes(QStringLiteral("SELECT CAST(ROUND(DF_MONTANT_NON_SOUMIS_TVA * 100) AS BIGINT), CAST(ROUND(DF_MONTANT * 100) AS BIGINT) FROM FACTACT")),
        QStringList{QStringLiteral("0 10000")});
}

// "Imprimer" on the detail writes the deposit with its invoice first, so its print finds it.
TEST_F(AcompteFacture, PrintingTheDetailOfTheNewDepositSavesItAndPrintsIt)
{
    facture(100);
    // A payment mode and a bank are added so that both lists of the detail have something to
    // choose; the detail can't be saved without a payment mode.
    inserer(QStringLiteral("TYPE_PAIEMENT"),
        {{QStringLiteral("CODE"), QStringLiteral("CHQ")}, {QStringLiteral("LIBELLE"), QStringLiteral("Chèque")},
            {QStringLiteral("PAIEMENT"), QStringLiteral("Chèque")}, {QStringLiteral("CHOIX"), 0}, {QStringLiteral("JOURS"), 0}});
    inserer(QStringLiteral("BANQUE"), {{QStringLiteral("RBA_NOM"), QStringLiteral("BNP")}, {QStringLiteral("RBA_LIB"), QStringLiteral("Compte courant")}});
    // Counts the previews opened, which proves at the end that the print went through exactly
    // once.
    int apercus = 0;
    saisie([this, &apercus](QWidget* f) {
        messages.answer(true);
        dateAcompte();
        OnNextModal(QStringLiteral("FrmAjoutModFacture_AC3"), [&apercus](QWidget* e) {
            TypeText(e, QStringLiteral("EdAcompteNonSoumis"), QStringLiteral("100"), AfterTyping::Leave);
            for (const char* nom : {"EdModePaiement", "EdBanque"}) {
                auto* liste = Control<QComboBox>(e, QString::fromLatin1(nom));
                // A fatal assertion inside a lambda only leaves the lambda. It does keep itemText
                // from being asked for entry -1 of an empty list.
                ASSERT_GT(liste->count(), 0);
                ChooseText(liste, liste->itemText(liste->count() - 1));
            }
            // The steps are nested in the order of the windows, each registered just before the
            // click that opens its own: the print choice first, then the preview, which is closed
            // at once.
            OnNextModal(QStringLiteral("FrmImpAper"), [&apercus](QWidget* c) {
                ClickButton(c, QStringLiteral("RgChoixImpression1"));
                OnNextModal(QStringLiteral("FrmEdition"), [&apercus](QWidget* a) {
                    ++apercus;
                    ClickButton(a, QStringLiteral("BtnQuitter"));
                });
                ClickButton(c, QStringLiteral("BtnValider"));
            });
            // "Valider" follows the deposit's row: in edit until the print writes it.
            EXPECT_TRUE(Control<QPushButton>(e, QStringLiteral("BtnEnregistrer"))->isEnabled());
            ClickButton(e, QStringLiteral("BtnImprimer"));
            // The button is now disabled, which shows that the print has stored the row. Escape
            // therefore has nothing left to drop.
            EXPECT_FALSE(Control<QPushButton>(e, QStringLiteral("BtnEnregistrer"))->isEnabled());
            PressKey(e, Qt::Key_Escape);
        });
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    EXPECT_TRUE(erreurs().isEmpty()) << erreurs().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(apercus, 1);
    // The last column gives T only when payment mode and bank are both filled in. A null or empty
    // value fails the comparison and gives F.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM, DF_FACT_ASS, CAST(ROUND(DF_MONTANT_NON_SOUMIS_TVA * 100) AS BIGINT), "
                                    "CASE WHEN DF_MODE_PAIEMENT > '' AND BANQUE > '' THEN 'T' ELSE 'F' END FROM FACTACT")),
        QStringList{QStringLiteral("AC-2026-00001 FA-2026-1 10000 T")});
    EXPECT_EQ(acompteStocke(), 10000);
}

TEST_F(AcompteFacture, ADepositNumberNotGivenMakesNoDepositInvoice)
{
    // Makes the save ask for the number of the deposit invoice in a dialog of its own, after the
    // date.
    WSaisieManuelleAC = true;
    facture(100);
    saisie([this](QWidget* f) {
        messages.answer(true);
        dateAcompte();
        // Cancelling the number gives up the deposit invoice but not the save of the invoice
        // itself.
        OnNextModal(QStringLiteral("FrmNumFact"), [](QWidget* n) { ClickButton(n, QStringLiteral("BtnAnnuler")); });
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    EXPECT_EQ(nombreAcomptes(), 0);
    EXPECT_TRUE(erreurs().isEmpty()) << erreurs().join(QLatin1Char('|')).toStdString();
    // The invoice was stored before its deposit was asked.
    EXPECT_EQ(acompteStocke(), 10000);
}

TEST_F(AcompteFacture, DecliningTheDepositInvoiceStoresAnInvoiceAskingNone)
{
    struct Cas {
        bool Libre; // the customer has a deposit attached to no invoice
        QString Question;
    };
    // The same refusal is tried on both questions; which one is asked depends only on whether the
    // customer has a free deposit.
    const Cas cas[] = {{false, Creer}, {true, Rattacher}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Libre);
        sql(QStringLiteral("DELETE FROM FACTACT"));
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        sql(QStringLiteral("DELETE FROM LIGNE_DF"));
        facture(100);
        // A deposit under NumTempo belongs to no invoice yet, which makes it free to attach.
        if (c.Libre)
            acompte(QStringLiteral("AC-1"), "M", NumTempo, 40);
        messages.clear();
        // No answer is prepared, and the question then counts as declined.
        saisie([](QWidget* f) { ClickButton(f, QStringLiteral("BtnEnregistrer")); });
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{c.Question});
        // The invoice asked for 100 when it was opened. Declining brings the stored amount to 0,
        // so the invoice no longer asks for a deposit it doesn't have.
        EXPECT_EQ(acompteStocke(), 0);
        // Declining neither makes a deposit nor deletes the free one, which also stays unattached.
        EXPECT_EQ(nombreAcomptes(), c.Libre ? 1 : 0);
        if (c.Libre) {
            EXPECT_EQ(attachee(QStringLiteral("AC-1")), NumTempo);
        }
        // Closes the list before the next case empties the tables under it.
        liste.reset();
    }
}

TEST_F(AcompteFacture, AcceptingOffersTheCustomersFreeDepositsInThePicker)
{
    facture(100);
    acompte(QStringLiteral("AC-1"), "M", NumTempo, 40);
    saisie([this](QWidget* f) {
        // Agrees to attach a deposit. The second answer is prepared only inside the picker, where
        // "BtnLierFacture" needs its own.
        messages.answer(true);
        OnNextModal(QStringLiteral("FrmSelAcompte"), [this](QWidget* s) {
            EXPECT_EQ(MdFactures_AC->QrFactureAC.RecordCount(), 1);
            messages.answer(true);
            ClickButton(s, QStringLiteral("BtnLierFacture"));
            ClickButton(s, QStringLiteral("BtnFermer"));
        });
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    // Other questions may follow in the picker, so only the first one is compared.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).value(0), Rattacher);
    EXPECT_TRUE(erreurs().isEmpty()) << erreurs().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(attachee(QStringLiteral("AC-1")), Facture);
    // The attached 40 is taken off the 100 the invoice asked for, which leaves 60.00.
    EXPECT_EQ(acompteStocke(), 6000);
}

TEST_F(AcompteFacture, TheDepositInvoiceOfTheInvoiceFollowsItsCustomerWithoutAQuestion)
{
    client(QStringLiteral("CL00002"), QStringLiteral("Martin"));
    facture(100);
    acompte(QStringLiteral("AC-1"), "A", Facture, 100);
    // Moves the deposit to the other customer behind the program's back, while it stays tied to
    // the invoice of CL00001.
    sql(QStringLiteral("UPDATE FACTACT SET CLI_CODE = 'CL00002'"));
    saisie([](QWidget* f) { ClickButton(f, QStringLiteral("BtnEnregistrer")); });
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
    EXPECT_TRUE(erreurs().isEmpty()) << erreurs().join(QLatin1Char('|')).toStdString();
    // The save has given the deposit the customer of its invoice again and left the link alone.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM, CLI_CODE, DF_FACT_ASS FROM FACTACT")), QStringList{QStringLiteral("AC-1 CL00001 FA-2026-1")});
    // The deposit was already attached before the save, so its 100 is not taken off the invoice's
    // amount.
    EXPECT_EQ(acompteStocke(), 10000);
}

TEST_F(AcompteFacture, TheDepositsButtonRefusesADocumentWithoutDepositAndAViewedOneOpensItsPrintDialog)
{
    struct Cas {
        const char* Nom;
        double Acompte;
        const char* Valide;
        const char* Attachee; // the customer's deposit, none when null
        bool Refus;
    };
    const QString aucun = QStringLiteral("Aucun acompte n'a été saisi, vous ne pouvez pas éditer de facture d'acompte");
    // Either an amount asked or a deposit attached to the invoice itself is enough to open the
    // print dialog. A free deposit of the same customer is not: the second case has one and is
    // still refused. The third has no amount at all and passes on its own deposit.
    const Cas cas[] = {
        {"draft without any", 0, "F", nullptr, true},
        {"validated with a free deposit only", 0, "T", "NUM_TEMPO", true},
        {"validated with its own deposit", 0, "T", "FA-2026-1", false},
        {"validated asking a deposit", 100, "T", nullptr, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        sql(QStringLiteral("DELETE FROM FACTACT"));
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        sql(QStringLiteral("DELETE FROM LIGNE_DF"));
        facture(c.Acompte, {{QStringLiteral("DF_VALIDE"), QString::fromLatin1(c.Valide)}});
        if (c.Attachee)
            acompte(QStringLiteral("AC-1"), "M", QString::fromLatin1(c.Attachee), 40);
        messages.clear();
        // No picker opens: the driver fails the test on a window no step waits for.
        saisie([&c](QWidget* f) {
            // A refusal opens no window, so no step is registered for it.
            if (!c.Refus)
                OnNextModal(QStringLiteral("FrmImpAcompte"), [](QWidget* d) { ClickButton(d, QStringLiteral("BtnFermer")); });
            ClickButton(f, QStringLiteral("BtnFactAC"));
        });
        EXPECT_EQ(erreurs(), c.Refus ? QStringList{aucun} : QStringList{});
        // These screens were opened and not changed, so the button must not offer to save first.
        EXPECT_FALSE(messages.textsOf(Kind::InfoAsk).contains(QStringLiteral("Attention, la facture n'a pas été enregistré")));
        liste.reset();
    }
}

TEST_F(AcompteFacture, AnUnsavedInvoiceIsSavedBeforeItsDepositsAreShown)
{
    // B1 is the stored value that shows, after each attempt, whether the save took place.
    facture(100, {{QStringLiteral("NUM_BDC_CLIENT"), QStringLiteral("B1")}});
    acompte(QStringLiteral("AC-1"), "M", NumTempo, 40);
    // Declined: nothing is stored and the picker stays closed.
    saisie([this](QWidget* f) {
        TypeText(f, QStringLiteral("EdNumBdcClient"), QStringLiteral("B2"), AfterTyping::Leave);
        // No answer is prepared, so the question about saving is declined.
        ClickButton(f, QStringLiteral("BtnFactAC"));
        const auto questions = messages.callsOf(Kind::InfoAsk);
        // Fatal, because the lines below read the first question and would go past the end of an
        // empty list.
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].texts.value(0), QStringLiteral("Attention, la facture n'a pas été enregistré"));
        EXPECT_EQ(questions[0].texts.value(1), QStringLiteral("Voulez-vous enregistrer la facture ?"));
        EXPECT_TRUE(erreurs().isEmpty());
    });
    EXPECT_EQ(valeur(QStringLiteral("SELECT NUM_BDC_CLIENT FROM FACTDEV")).toString(), QStringLiteral("B1"));
    // Closes the first screen with its unsaved B2, so that the second attempt starts from the
    // stored invoice.
    liste.reset();

    // Accepted: the save asks nothing of the deposit, the picker offers the free one.
    messages.clear();
    saisie([this](QWidget* f) {
        TypeText(f, QStringLiteral("EdNumBdcClient"), QStringLiteral("B2"), AfterTyping::Leave);
        // The only answer needed: it accepts the save. The picker must then open without a further
        // question.
        messages.answer(true);
        OnNextModal(QStringLiteral("FrmSelAcompte"), [](QWidget* s) {
            EXPECT_EQ(MdFactures_AC->QrFactureAC.RecordCount(), 1);
            ClickButton(s, QStringLiteral("BtnFermer"));
        });
        ClickButton(f, QStringLiteral("BtnFactAC"));
    });
    // The invoice asks for 100 and the customer has a free deposit, yet the question about
    // attaching it is not asked, since the picker is about to open anyway.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Attention, la facture n'a pas été enregistré")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT NUM_BDC_CLIENT FROM FACTDEV")).toString(), QStringLiteral("B2"));
    // Looking at the picker and closing it attaches nothing.
    EXPECT_EQ(attachee(QStringLiteral("AC-1")), NumTempo);
}

} // namespace
