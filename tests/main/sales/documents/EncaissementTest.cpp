// The payment buttons of the sales screens on a real database: the documents list, the entry
// screen, the deposits list and the list of credit notes on deposits; the questions they ask, the
// drafts they validate, and the payment windows they open with what each is given.
#include "SaisieFixture.h"

#include "FAjoutModFactures_Light.h"
#include "FbClient.h"
#include "FFactures_AA.h"
#include "FFactures_AC.h"
#include "FNewEncaiss.h"
#include "RegistreRempli.h"
#include "ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

using Kind = ScriptedMessages::Kind;

// Expected word for word as the first text of the question in the invoice tests, from the list and
// from the entry screen alike, so a change of wording in either screen shows up here.
const QString Brouillon = QStringLiteral("La facture est toujours à l'état \"brouillon\", vous devez la valider avant de générer "
                                         "l'encaissement de la facture");

// The rows are written straight into the database, a list is opened on them, the modal windows to
// come are scripted, and then the button is clicked. That order matters: the click does not return
// while a payment window is open, so the steps that close it must be queued beforehand.
struct Encaissement : Saisie {
    // The deposit choice and the payment window are the payments folder's.
    const TRegistreRempli registre;
    // Both lists belong to the fixture, and each helper that opens one replaces the previous
    // instance.
    std::unique_ptr<TFrmFactures_AC> acomptes;
    std::unique_ptr<TFrmFactures_AA> avoirsAcompte;

    void SetUp() override
    {
        Saisie::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the inserts below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        prefixes();
        client(QStringLiteral("CL00001"), QStringLiteral("Alpha"));
        // A question without a scripted answer gets "no". The tests that decline a validation
        // therefore script nothing, and those that accept call messages.answer(true) first.
        messages.setDefaultQuestion(false);
    }
    void TearDown() override
    {
        // As members, the lists would otherwise live until the fixture's destructor, after the
        // base TearDown has run.
        acomptes.reset();
        avoirsAcompte.reset();
        // This is a global that outlives the test. Left true by the closed year test, it would
        // make the following tests in the same process start in a closed year.
        ExerciceCourantCloture = false;
        Saisie::TearDown();
    }
    // A document of 125.00 of CL00001 in that state (validated, paid, cancelled), asking a cheque.
    void piece(const QString& Num, const QString& Type, const char* Etat)
    {
        // Etat is read by position: 0 validated, 1 paid, 2 cancelled. "TFF" is thus a validated,
        // unpaid, live document. The string must have at least three characters, as index 2 is
        // always read.
        const auto drapeau = [&](int i) { return QString(QLatin1Char(Etat[i])); };
        // One at 100 and one at 25 add up to the 125.0 stored in DF_MONTANT, with both charges at
        // zero. The payment mode CHQ differs from the VIR of the deposits, which lets a test tell
        // whose mode a window received.
        document(Num, Type, {{1, 100, 100}, {1, 25, 25}},
            {{QStringLiteral("DF_VALIDE"), drapeau(0)}, {QStringLiteral("DF_REGLEE"), drapeau(1)}, {QStringLiteral("DF_ANNULEE"), drapeau(2)},
                {QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")}, {QStringLiteral("COD_CIV"), QStringLiteral("SARL")},
                {QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("DF_MONTANT"), 125.0}},
            {{QStringLiteral("DF_FRAIS_PORT"), 0.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 0.0}});
    }
    // A deposit of 50.00 of CL00001 in that state, made for that invoice ("A") or, without one, for
    // the customer alone ("M"), asking a transfer.
    void acompte(const char* Num, const char* Etat, const char* Facture = nullptr)
    {
        // Same three positions as for an invoice, but the flags land in FACTACT rather than
        // FACTDEV.
        const auto drapeau = [&](int i) { return QString(QLatin1Char(Etat[i])); };
        // CREATION and DF_FACT_ASS both follow from Facture and must stay in step: with "FA-1" the
        // row holds "A" and FA-1, with a null pointer it holds "M" and the placeholder NUM_TEMPO.
        // The 50.0 is entirely in the part not subject to VAT, so the amount excluding VAT is the
        // same 50.0.
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("DF_NUM"), QString::fromLatin1(Num)}, {QStringLiteral("ID_EXERCICE"), 1},
                {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DATE_ACT"), Jour}, {QStringLiteral("DF_MONTANT"), 50.0},
                {QStringLiteral("DF_MONTANT_HT"), 50.0}, {QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), 50.0},
                {QStringLiteral("DF_MONTANT_SOUMIS_TVA"), 0.0}, {QStringLiteral("DF_MONTANT_TVA"), 0.0},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("00")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Services")},
                {QStringLiteral("CREATION"), QString::fromLatin1(Facture ? "A" : "M")},
                {QStringLiteral("DF_FACT_ASS"), Facture ? QString::fromLatin1(Facture) : QStringLiteral("NUM_TEMPO")},
                {QStringLiteral("DF_VALIDE"), drapeau(0)}, {QStringLiteral("DF_REGLEE"), drapeau(1)}, {QStringLiteral("DF_ANNULEE"), drapeau(2)},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}, {QStringLiteral("DF_MODE_PAIEMENT"), QStringLiteral("VIR")}});
    }
    // A credit note on a deposit in that state, crediting AC-9.
    void avoirAcompte(const char* Num, const char* Etat)
    {
        const auto drapeau = [&](int i) { return QString(QLatin1Char(Etat[i])); };
        // The credit note itself is a FACTDEV document of type AA, created without lines; its
        // amount comes from DF_MONTANT alone.
        document(QString::fromLatin1(Num), QStringLiteral("AA"), {},
            {{QStringLiteral("DF_VALIDE"), drapeau(0)}, {QStringLiteral("DF_REGLEE"), drapeau(1)}, {QStringLiteral("DF_ANNULEE"), drapeau(2)},
                {QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")}, {QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("CHQ")},
                {QStringLiteral("DF_MONTANT"), 50.0}});
        // The credited deposit points back to the credit note through DF_AC_AV_ASS. Its number is
        // fixed, so a test that makes a second credit note empties FACTACT first.
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("DF_NUM"), QStringLiteral("AC-9")}, {QStringLiteral("ID_EXERCICE"), 1},
                {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_AC_AV_ASS"), QString::fromLatin1(Num)}});
    }
    // Gives the stored flags in the order that piece() takes them, so "TFF" written can be
    // compared with "TFF" read. In SQL a concatenation with NULL is NULL, so a missing flag or a
    // missing row yields an empty string, which matches no expected state.
    QString etat(const QString& Num, const QString& Type)
    {
        return valeur(QStringLiteral("SELECT DF_VALIDE || DF_REGLEE || DF_ANNULEE FROM FACTDEV WHERE DF_NUM = :N AND DF_TYPE = :T"),
            {{QStringLiteral("N"), Num}, {QStringLiteral("T"), Type}})
            .toString();
    }
    // Two flags here, not three: a draft deposit reads "FF" and a validated one "TF". The
    // cancelled flag is left out.
    QString etatAcompte(const char* Num)
    {
        return valeur(
            QStringLiteral("SELECT DF_VALIDE || DF_REGLEE FROM FACTACT WHERE DF_NUM = :N"), {{QStringLiteral("N"), QString::fromLatin1(Num)}})
            .toString();
    }
    // The documents list of invoices on that one.
    void surFacture(const QString& Num)
    {
        ouvrir(QStringLiteral("FA"));
        // A failed ASSERT leaves this helper but not the test that called it; the failure is
        // recorded and the caller carries on.
        ASSERT_TRUE(liste->Module->TblFactures.Locate(QStringLiteral("DF_NUM"), Num));
        // The row was changed by Locate, so the buttons are worked out again for the document now
        // current before a test looks at them or clicks.
        liste->MajBoutons();
    }
    void listeAcomptes(const char* Num)
    {
        // One list at a time: a list gives back, when it closes, the modules it found open.
        acomptes.reset();
        // The current document kind is a global that the screens share, so it is set before the
        // list is built.
        TypeDFCourant = QStringLiteral("AC");
        acomptes = std::make_unique<TFrmFactures_AC>();
        // With this attribute on, Qt would delete the window when it closes and the unique_ptr
        // would then delete it a second time.
        acomptes->setAttribute(Qt::WA_DeleteOnClose, false);
        acomptes->show();
        ASSERT_TRUE(acomptes->ModuleAC->TblFactureAC.Locate(QStringLiteral("DF_NUM"), QString::fromLatin1(Num)));
    }
    void listeAvoirsAcompte()
    {
        // The explicit reset is needed because make_unique builds the new list before the
        // assignment destroys the old one, and the two would exist together for a moment.
        avoirsAcompte.reset();
        TypeDFCourant = QStringLiteral("AA");
        avoirsAcompte = std::make_unique<TFrmFactures_AA>();
        avoirsAcompte->setAttribute(Qt::WA_DeleteOnClose, false);
        avoirsAcompte->show();
    }
    // The choice of what to pay, confirmed with those boxes, or cancelled.
    static void choisir(bool Acompte, bool Reglement)
    {
        // The step is queued here and runs later, once the window is up. The two booleans are
        // captured by value because this function has returned by then.
        OnNextModal(QStringLiteral("FrmChoixEncais"), [=](QWidget* w) {
            Control<QCheckBox>(w, QStringLiteral("CbxAcompte"))->setChecked(Acompte);
            Control<QCheckBox>(w, QStringLiteral("CbxReglement"))->setChecked(Reglement);
            ClickButton(w, QStringLiteral("BtnValider"));
        });
    }
    static void annulerChoix()
    {
        // Must be called before the click that opens the choice, like choisir().
        OnNextModal(QStringLiteral("FrmChoixEncais"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnAnnuler")); });
    }
    // What a payment window was given: its kind, customer, customer name, payment mode ("-" for
    // none), whether it came from the deposits list and whether for a deposit of no invoice.
    static QString demande(const TDemandePaiement& D)
    {
        const auto drapeau = [](bool b) { return b ? QStringLiteral("T") : QStringLiteral("F"); };
        // Six fields joined by a space: "AC CL00001 Alpha VIR T F" is a deposit of Alpha paid by
        // transfer, opened from the deposits list, for an invoice. The "-" keeps the number of
        // fields constant when there is no payment mode.
        return QStringList{D.TypeDocument, D.CliCode, D.CliRaisoc, D.ModePaiement.isEmpty() ? QStringLiteral("-") : D.ModePaiement,
            drapeau(D.DepuisAcomptes), drapeau(D.AcompteSansFacture)}
            .join(QLatin1Char(' '));
    }
    // The next payment window: what it was given is noted, Pendant runs on it, and it is closed.
    void payer(std::function<void(const TDemandePaiement&)> Pendant = {})
    {
        // Pendant is copied into the step, which outlives this call. Each call serves one window,
        // so a test that expects two windows calls payer() twice.
        OnNextModal(QStringLiteral("FrmNewEncaiss"), [this, Pendant](QWidget* w) {
            auto* fenetre = dynamic_cast<TFrmNewEncaiss*>(w);
            ASSERT_NE(fenetre, nullptr);
            // Noted before Pendant runs, so the window is on record even if a check inside Pendant
            // fails.
            fenetres << demande(fenetre->Demande);
            // The window is still open at this point. What Pendant reads from the database is
            // therefore what had been stored before the window appeared, not what the screen
            // writes after it.
            if (Pendant)
                Pendant(fenetre->Demande);
            // Closing as rejected saves no payment, and it lets the blocked click return.
            fenetre->done(QDialog::Rejected);
        });
    }
    // Grows in the order the windows open. A test that clicks several times clears it between
    // clicks, or the earlier windows would count again.
    QStringList fenetres;

    // Runs the command; a payment window or a choice of what to pay opened meanwhile fails the
    // test and is closed, so that the test cannot wait on it.
    static void sansPaiement(const std::function<void()>& Commande)
    {
        // The timer fires from the event loop that a modal window runs inside Commande, which is
        // how it can act while the command is blocked. It is a local object, so the watch ends
        // when this function returns.
        QTimer garde;
        QObject::connect(&garde, &QTimer::timeout, [] {
            // The active modal widget is null when no window is open, and qobject_cast passes the
            // null on, hence the test on d.
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Other modal windows are left alone, among them the entry screen from which the
            // button may have been pressed.
            if (d && (d->objectName() == QLatin1String("FrmNewEncaiss") || d->objectName() == QLatin1String("FrmChoixEncais"))) {
                ADD_FAILURE() << "window opened: " << d->objectName().toStdString();
                d->done(QDialog::Rejected);
            }
        });
        // The check repeats every 200 ms, so a second window opened after the first was closed is
        // caught too.
        garde.start(200);
        Commande();
    }
    // Another workstation settles the document meanwhile, in its own attachment.
    void regleAilleurs(const char* Table, const QString& Num)
    {
        // A separate attachment to the same database file, with its own transaction, changes the
        // row without the open screen being told. The screen keeps showing the document as unpaid.
        fb::ConnectParams acces;
        acces.location = base().Location;
        auto autrePoste = fb::Attachment::attach(acces);
        auto transaction = autrePoste->startTransaction();
        // A table name cannot be a bound parameter, so it goes into the text, while the document
        // number is bound.
        fb::Statement maj(*autrePoste, *transaction, QStringLiteral("UPDATE %1 SET DF_REGLEE = 'T' WHERE DF_NUM = :N").arg(QLatin1String(Table)));
        maj.bind(QStringLiteral("N"), Num);
        maj.execute();
        // Until the commit, the change would be invisible to the connection of the screen under
        // test.
        transaction->commit();
    }
};

TEST_F(Encaissement, TheListOffersThePaymentOfAnInvoiceUntilItIsPaidOrCancelled)
{
    // The draft FA-1 counts as payable: the button stays enabled and the click then offers to
    // validate it. Paid or cancelled disables the button even though the document is validated.
    const struct {
        const char* numero;
        const char* etat;
        bool payable;
    } cas[] = {{"FA-1", "FFF", true}, {"FA-2", "TFF", true}, {"FA-3", "TTF", false}, {"FA-4", "TFT", false}};
    // The four documents exist before the first list opens, so the button has to follow the
    // current row and not merely the content of the list.
    for (const auto& c : cas)
        piece(QString::fromLatin1(c.numero), QStringLiteral("FA"), c.etat);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.numero);
        surFacture(QString::fromLatin1(c.numero));
        EXPECT_EQ(liste->BtnEncaisser->isEnabled(), c.payable);
    }
}

TEST_F(Encaissement, ADraftInvoiceLeftUnvalidatedFromTheListOpensNoWindowAndStaysADraft)
{
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "FFF");
    surFacture(QStringLiteral("FA-1"));
    // No answer and no payment step are scripted: the question gets the default "no".
    liste->BtnEncaisser->click();

    const auto questions = messages.callsOf(Kind::InfoAsk);
    ASSERT_EQ(questions.size(), 1u);
    // The first two texts of the call are compared, the statement and the question; whatever else
    // the call carries is ignored.
    EXPECT_EQ(questions[0].texts.mid(0, 2),
        (QStringList{Brouillon, QStringLiteral("Voulez vous valider la facture (attention, cette opération est irréversible) ?")}));
    EXPECT_EQ(etat(QStringLiteral("FA-1"), QStringLiteral("FA")), QStringLiteral("FFF"));
}

TEST_F(Encaissement, ACancelledChoiceOfWhatToPayLeavesTheDraftInvoiceUntouched)
{
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "FFF");
    // The deposit is validated and unpaid, which is what makes the list ask what to pay.
    acompte("AC-1", "TFF", "FA-1");
    surFacture(QStringLiteral("FA-1"));
    annulerChoix();
    liste->BtnEncaisser->click();

    // No message at all: from the list, the choice comes before the question on the draft, so
    // cancelling it ends the command before any validation is proposed. The entry screen works in
    // the opposite order.
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(etat(QStringLiteral("FA-1"), QStringLiteral("FA")), QStringLiteral("FFF"));
}

TEST_F(Encaissement, ADepositIsPaidOnlyOnceItsInvoiceIsValidated)
{
    // The deposit itself is validated and could be paid; it is the draft state of FA-1 that blocks
    // it.
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "FFF");
    acompte("AC-1", "TFF", "FA-1");
    listeAcomptes("AC-1");
    acomptes->BtnEncaisser->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La facture d'origine de l'acompte n'est pas validé, il est nécessaire de valider la facture N°FA-1 avant "
                                   "d'encaisser cet acompte.")});
}

TEST_F(Encaissement, ADraftDepositLeftUnvalidatedIsNotPaid)
{
    // Made without an invoice, so the refusal tied to a draft invoice cannot come into play and
    // the question concerns the deposit alone.
    acompte("AC-1", "FFF");
    listeAcomptes("AC-1");
    acomptes->BtnEncaisser->click();
    const auto questions = messages.callsOf(Kind::InfoAsk);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].texts.mid(0, 2),
        (QStringList{QStringLiteral("La facture d'acompte est toujours à l'état \"brouillon\", vous devez la valider avant de générer "
                                    "l'encaissement de la facture"),
            QStringLiteral("Voulez vous valider la facture ?")}));
    EXPECT_EQ(etatAcompte("AC-1"), QStringLiteral("FF"));
}

TEST_F(Encaissement, NoCreditNoteOnADepositIsRefundedInAClosedYear)
{
    avoirAcompte("AA-1", "TFF");
    listeAvoirsAcompte();
    // Set after the list is shown: the closed year is checked when the button is pressed, and the
    // credit note would otherwise be refundable.
    ExerciceCourantCloture = true;
    avoirsAcompte->BtnEncaisser->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Opération interdite sur un exercice clôturé")});
    EXPECT_EQ(etat(QStringLiteral("AA-1"), QStringLiteral("AA")), QStringLiteral("TFF"));
}

TEST_F(Encaissement, TheListOpensOneWindowPerKindToPayWithTheInvoicesCustomerAndMode)
{
    // The deposit's window is expected with CHQ, the invoice's mode, although the deposit row
    // holds VIR. Opened from the deposits list, the same deposit is given VIR.
    const QString pourFacture = QStringLiteral("FA CL00001 Alpha CHQ F F"), pourAcompte = QStringLiteral("AC CL00001 Alpha CHQ F F");
    // The invoice's deposit in its state ("" for none), the boxes ticked in the choice (none asked
    // without a deposit to pay, "-" for a cancelled choice), the windows opened.
    const struct {
        const char* depot;
        const char* choix;
        QStringList fenetres;
    } cas[] = {
        {"", "", {pourFacture}},
        {"TTF", "", {pourFacture}}, // its deposit is paid already
        {"TFT", "", {pourFacture}}, // its deposit is cancelled
        {"TFF", "AF", {pourAcompte, pourFacture}},
        {"TFF", "A", {pourAcompte}},
        {"TFF", "F", {pourFacture}},
        {"TFF", "-", {}},
    };
    int n = 0;
    for (const auto& c : cas) {
        // The trace shows n before it is incremented, so trace 0 is the case of FA-1.
        SCOPED_TRACE(n);
        const QString numero = QStringLiteral("FA-%1").arg(++n);
        piece(numero, QStringLiteral("FA"), "TFF");
        // An empty string starts with its terminating zero, which means no deposit. The temporary
        // byte arrays live until the end of the whole call, so the pointers taken from them stay
        // valid while acompte() uses them.
        if (*c.depot)
            acompte(QStringLiteral("AC-%1").arg(n).toLatin1().constData(), c.depot, numero.toLatin1().constData());
        surFacture(numero);
        // "AF" ticks both boxes and "A" the deposit alone. An empty string scripts no choice,
        // because none should be asked.
        const QString choix = QString::fromLatin1(c.choix);
        if (choix == QLatin1String("-"))
            annulerChoix();
        else if (!choix.isEmpty())
            choisir(choix.contains(QLatin1Char('A')), choix.contains(QLatin1Char('F')));
        // One step is queued for each expected window. With both boxes ticked the deposit comes
        // first, then the invoice, and the comparison checks that order.
        for (qsizetype i = 0; i < c.fenetres.size(); ++i)
            payer();
        fenetres.clear();
        liste->BtnEncaisser->click();
        EXPECT_EQ(fenetres, c.fenetres);
        // A scripted step still waiting would mean that an expected window never opened.
        ExpectModalStepsDone();
        // The next turn opens a list of its own, so this one is closed first.
        liste.reset();
    }
}

TEST_F(Encaissement, EachWindowOfTheListDrawsNoReceiptNumberBeforeItsSave)
{
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "TFF");
    acompte("AC-1", "TFF", "FA-1");
    surFacture(QStringLiteral("FA-1"));
    choisir(true, true);
    // Whatever the windows left unsaved, the next receipt saved takes the first number.
    payer();
    payer();
    liste->BtnEncaisser->click();
    EXPECT_EQ(fenetres.size(), 2);
    int id = 0;
    // Asks for the next receipt number through id. Had either window reserved one on opening, the
    // result would be above 1.
    MdBaseFactDev->IdRecette(id);
    EXPECT_EQ(id, 1);
}

TEST_F(Encaissement, ADraftInvoiceValidatedFromTheListIsStoredValidatedBeforeItsWindowOpens)
{
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "FFF");
    surFacture(QStringLiteral("FA-1"));
    // Replaces the default "no" so that the draft is validated; the validation date window that
    // follows is scripted on the next line.
    messages.answer(true);
    dateValidation(QDate(2026, 3, 12));
    QString pendant;
    payer([this, &pendant](const TDemandePaiement&) {
        // Flags and validation date are joined into one string, "TFF" followed by "2026-03-12".
        // The inner cast drops the time of day and the outer one gives the ten character date.
        pendant = etat(QStringLiteral("FA-1"), QStringLiteral("FA"))
            + valeur(QStringLiteral("SELECT CAST(CAST(DF_DATE_VALID AS DATE) AS VARCHAR(10)) FROM FACTDEV WHERE DF_NUM = 'FA-1'")).toString();
    });
    liste->BtnEncaisser->click();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).value(0), Brouillon);
    EXPECT_EQ(fenetres, QStringList{QStringLiteral("FA CL00001 Alpha CHQ F F")});
    EXPECT_EQ(pendant, QStringLiteral("TFF2026-03-12"));
}

TEST_F(Encaissement, TheEntryScreenPaysItsInvoiceOrCreditNoteAndStaysOpenInViewMode)
{
    const struct {
        const char* type;
        const char* fenetre;
    } cas[] = {{"FA", "FA CL00001 Alpha CHQ F F"}, {"AV", "AV CL00001 Alpha CHQ F F"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.type);
        const QString type = QString::fromLatin1(c.type);
        piece(type + QStringLiteral("-1"), type, "TFF");
        ouvrir(type);
        fenetres.clear();
        // Starts false, so the test also fails if the step inside the entry screen never runs.
        bool vue = false;
        ouvrirDocument(type + QStringLiteral("-1"), [this, &vue](QWidget* w) {
            // Queued from inside the entry screen's own step, so that it applies to the next modal
            // window, the one the button opens.
            payer();
            ClickButton(w, QStringLiteral("BtnEncaisser"));
            // Read after the payment window has closed and before the entry screen is: the screen
            // must still be visible and now in view mode.
            vue = w->isVisible() && liste->Module->ModeVisualisation;
            ClickButton(w, QStringLiteral("BtnFermer"));
        });
        EXPECT_EQ(fenetres, QStringList{QString::fromLatin1(c.fenetre)});
        EXPECT_TRUE(vue);
        liste.reset();
    }
}

TEST_F(Encaissement, TheEntryScreenAsksTheChoiceAfterValidatingADraftInvoiceWithADeposit)
{
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "FFF");
    acompte("AC-1", "TFF", "FA-1");
    ouvrir(QStringLiteral("FA"));
    ouvrirDocument(QStringLiteral("FA-1"), [this](QWidget* w) {
        // The scripted order is that of the screen: the draft question, the validation date, the
        // choice, then one window for the deposit and one for the invoice.
        messages.answer(true);
        dateValidation(Jour);
        choisir(true, true);
        payer();
        payer();
        ClickButton(w, QStringLiteral("BtnEncaisser"));
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).contains(Brouillon));
    EXPECT_EQ(etat(QStringLiteral("FA-1"), QStringLiteral("FA")), QStringLiteral("TFF"));
    EXPECT_EQ(fenetres, (QStringList{QStringLiteral("AC CL00001 Alpha CHQ F F"), QStringLiteral("FA CL00001 Alpha CHQ F F")}));
}

TEST_F(Encaissement, TheEntryScreensDeclinedValidationOpensNoWindowButShowsTheDocument)
{
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "FFF");
    ouvrir(QStringLiteral("FA"));
    bool vue = false;
    ouvrirDocument(QStringLiteral("FA-1"), [this, &vue](QWidget* w) {
        // The draft question gets the default "no", so no payment window is scripted.
        ClickButton(w, QStringLiteral("BtnEncaisser"));
        // Declining still switches the screen to view mode, although the invoice stays a draft.
        vue = liste->Module->ModeVisualisation;
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).contains(Brouillon));
    EXPECT_TRUE(vue);
    EXPECT_EQ(etat(QStringLiteral("FA-1"), QStringLiteral("FA")), QStringLiteral("FFF"));
}

TEST_F(Encaissement, TheDepositsListPaysADepositFromTheDepositsWithItsOwnMode)
{
    // Validated, because a draft invoice would block the payment of its deposit AC-1.
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "TFF");
    acompte("AC-1", "TFF", "FA-1");
    acompte("AC-2", "TFF");
    // Both carry VIR, their own mode, and T for coming from the deposits list. The last flag sets
    // them apart: F for AC-1, made for FA-1, and T for AC-2, which has no invoice.
    const struct {
        const char* numero;
        const char* fenetre;
    } cas[] = {{"AC-1", "AC CL00001 Alpha VIR T F"}, {"AC-2", "AC CL00001 Alpha VIR T T"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.numero);
        listeAcomptes(c.numero);
        fenetres.clear();
        payer();
        acomptes->BtnEncaisser->click();
        EXPECT_EQ(fenetres, QStringList{QString::fromLatin1(c.fenetre)});
    }
}

TEST_F(Encaissement, ADraftDepositValidatedAtItsPaymentIsStoredValidatedAndPosted)
{
    // The liability starts well before the deposit's date, and the validation is then expected to
    // post the deposit.
    assujetti(QDate(2020, 1, 1));
    acompte("AC-1", "FFF");
    listeAcomptes("AC-1");
    messages.answer(true);
    dateValidation(Jour);
    QString pendant;
    payer([this, &pendant](const TDemandePaiement&) {
        pendant = etatAcompte("AC-1") + valeur(QStringLiteral("SELECT TRANSFERT_COMPTA FROM FACTACT WHERE DF_NUM = 'AC-1'")).toString();
    });
    acomptes->BtnEncaisser->click();
    // Not the three flags of a document: "TF" is validated and unpaid, and the final T is
    // TRANSFERT_COMPTA. The posting is thus already stored when the payment window opens.
    EXPECT_EQ(pendant, QStringLiteral("TFT"));
    EXPECT_EQ(fenetres, QStringList{QStringLiteral("AC CL00001 Alpha VIR T T")});
}

TEST_F(Encaissement, ACreditNoteOnADepositIsRefundedWithoutPaymentModeADraftOnceValidated)
{
    avoirAcompte("AA-1", "TFF");
    listeAvoirsAcompte();
    payer();
    avoirsAcompte->BtnEncaisser->click();
    // The credit note holds CHQ in DF_TYPE_PAIEMENT, yet its window is given no payment mode,
    // shown as "-".
    EXPECT_EQ(fenetres, QStringList{QStringLiteral("AA CL00001 Alpha - F F")});

    // A draft: "Non" refunds nothing; "Oui" validates it first.
    sql(QStringLiteral("DELETE FROM FACTACT"));
    avoirAcompte("AA-2", "FFF");
    listeAvoirsAcompte();
    // AA-1 is still in FACTDEV and in the list, so the row has to be chosen explicitly.
    ASSERT_TRUE(avoirsAcompte->Module->TblFactureAA.Locate(QStringLiteral("DF_NUM"), QStringLiteral("AA-2")));
    fenetres.clear();
    avoirsAcompte->BtnEncaisser->click();
    EXPECT_TRUE(fenetres.isEmpty());
    // The latest question is taken, since the messages have not been cleared since the start of
    // the test.
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk).back().texts.mid(0, 2),
        (QStringList{QStringLiteral("L'avoir est toujours à l'état \"brouillon\", vous devez le valider avant de générer le remboursement de "
                                    "l'avoir"),
            QStringLiteral("Voulez vous valider l'avoir ?")}));
    messages.answer(true);
    dateValidation(Jour);
    QString pendant;
    // Read while the refund window is open, to show that the validation was stored before it.
    payer([this, &pendant](const TDemandePaiement&) { pendant = etat(QStringLiteral("AA-2"), QStringLiteral("AA")); });
    avoirsAcompte->BtnEncaisser->click();
    EXPECT_EQ(pendant, QStringLiteral("TFF"));
    EXPECT_EQ(fenetres, QStringList{QStringLiteral("AA CL00001 Alpha - F F")});
}

TEST_F(Encaissement, AScreenShowingADocumentPaidMeanwhileOnAnotherWorkstationRefusesToPayItAgain)
{
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "TFF");
    piece(QStringLiteral("AV-1"), QStringLiteral("AV"), "TFF");
    acompte("AC-1", "TFF", "FA-1");
    avoirAcompte("AA-1", "TFF");
    const QString facture = QStringLiteral("La facture N°FA-1 a déjà été réglée, <B>encaissement impossible</B>");
    // The entry screen of the document of that kind numbered 1.
    const auto saisie = [&](const QString& Type) {
        const QString numero = Type + QStringLiteral("-1");
        ouvrir(Type);
        // Capturing by reference is sound here because the entry screen is modal: ouvrirDocument()
        // returns after the step has run, while numero is still alive.
        ouvrirDocument(numero, [&](QWidget* w) {
            // The payment elsewhere happens once the screen is filled, so the screen still holds
            // the unpaid copy when its button is pressed.
            regleAilleurs("FACTDEV", numero);
            // For FA-1 this also rules out the choice window: its deposit AC-1 is still unpaid,
            // but the refusal must come before anything is asked.
            sansPaiement([&] { ClickButton(w, QStringLiteral("BtnEncaisser")); });
            EXPECT_FALSE(Control<QPushButton>(w, QStringLiteral("BtnEncaisser"))->isEnabled());
            ClickButton(w, QStringLiteral("BtnFermer"));
        });
    };
    // Each screen is filled first; the document is paid elsewhere before its button is pressed.
    // The button then follows the document.
    const struct {
        const char* nom;
        std::function<void()> cas;
        QString refus;
    } cas[] = {
        {"documents list",
            [&] {
                surFacture(QStringLiteral("FA-1"));
                // Shows that the list still believed the invoice unpaid before the other
                // workstation acted, without which the refusal would prove nothing.
                ASSERT_TRUE(liste->BtnEncaisser->isEnabled());
                regleAilleurs("FACTDEV", QStringLiteral("FA-1"));
                sansPaiement([&] { liste->BtnEncaisser->click(); });
                EXPECT_FALSE(liste->BtnEncaisser->isEnabled());
            },
            facture},
        {"entry screen", [&] { saisie(QStringLiteral("FA")); }, facture},
        {"entry screen of a credit note", [&] { saisie(QStringLiteral("AV")); },
            QStringLiteral("L'avoir N°AV-1 a déjà été remboursé, <B>remboursement impossible</B>")},
        {"deposits list",
            [&] {
                listeAcomptes("AC-1");
                ASSERT_TRUE(acomptes->BtnEncaisser->isEnabled());
                regleAilleurs("FACTACT", QStringLiteral("AC-1"));
                sansPaiement([&] { acomptes->BtnEncaisser->click(); });
                EXPECT_FALSE(acomptes->BtnEncaisser->isEnabled());
            },
            QStringLiteral("La facture d'acompte N°AC-1 a déjà été réglée, <B>encaissement impossible</B>")},
        {"credit notes on deposits list",
            [&] {
                listeAvoirsAcompte();
                ASSERT_TRUE(avoirsAcompte->BtnEncaisser->isEnabled());
                regleAilleurs("FACTDEV", QStringLiteral("AA-1"));
                sansPaiement([&] { avoirsAcompte->BtnEncaisser->click(); });
                EXPECT_FALSE(avoirsAcompte->BtnEncaisser->isEnabled());
            },
            QStringLiteral("L'avoir N°AA-1 a déjà été remboursé, <B>remboursement impossible</B>")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases share their documents, FA-1 being paid in two of them, so the paid flags are
        // put back before each one.
        sql(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = 'F'"));
        sql(QStringLiteral("UPDATE FACTACT SET DF_REGLEE = 'F'"));
        // Each case is compared with exactly one refusal, so those of the previous case have to
        // go.
        messages.clear();
        c.cas();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.refus});
        EXPECT_TRUE(messages.callsOf(Kind::InfoAsk).empty());
        // The deposits and credit note lists are replaced by their own helpers; the documents list
        // is closed here.
        liste.reset();
    }
}

} // namespace
