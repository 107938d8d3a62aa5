// The print roads of deposit invoices and of credit notes on deposits: the print dialog of a viewed
// invoice's deposits, the print choice by the paid state, the checks and the save before a print
// from a deposit entry screen, and the print buttons on every deposit screen.
#include "AcomptesSaisieFixture.h"

#include "FFactures_AA.h"
#include "FFactures_AC.h"
#include "FImpAcompte.h"
#include "FAjoutModFacture_AC.h"
#include "Globales.h"
#include "Grille.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "Poppler.h"
#include "UClassesParam.h"
#include "ScriptedMessages.h"
#include "UStdCom1Fiche.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>

namespace {

using Kind = ScriptedMessages::Kind;

// Ground of the print tests: deposits, credit notes and number prefixes, with helpers that queue
// the windows a print opens. The helpers that only queue, apercuFerme and choixAnnule, must be
// called before the command that opens their window.
struct ImpressionAcompte : AcomptesSaisie {
    void SetUp() override
    {
        AcomptesSaisie::SetUp();
        if (HasFatalFailure())
            return;
        prefixes();
        // An UPDATE changes only rows already stored, so it has to follow prefixes().
        sql(QStringLiteral("UPDATE PREFIXE SET PREF_FACT_AA = 'AA-AAAA-', PREF_FACT_D = 'AC-AAAA-'"));
    }
    void TearDown() override
    {
        // The duplicate stamp is a global that several tests set to true; without this reset it
        // would carry over into the next test.
        ImpDuplicata = false;
        AcomptesSaisie::TearDown();
    }
    // The deposits dialog the viewed invoice opens, for the action.
    void dialogue(ModalAction Action)
    {
        // Three windows are nested here: the invoice's entry screen, the deposits dialog its
        // button opens, and whatever Action opens. The step is queued before the click because the
        // click opens a modal window. saisie() then closes the invoice and checks that no queued
        // step is left.
        saisie([Action](QWidget* f) {
            OnNextModal(QStringLiteral("FrmImpAcompte"), Action);
            ClickButton(f, QStringLiteral("BtnFactAC"));
        });
        // The dialog must have cleared its global pointer on closing, whichever way Action closed
        // it.
        EXPECT_EQ(FrmImpAcompte, nullptr);
    }
    // First, previous, next and last: "1" for each one enabled.
    static QString navigation(QWidget* Fenetre)
    {
        QString etats;
        // On the first of two rows this gives 0011, on the last 1100, and 0000 when the list is
        // empty.
        for (const char* nom : {"BtnFirst", "BtnPrec", "BtnSuiv", "BtnLast"})
            etats += Control<QWidget>(Fenetre, QString::fromLatin1(nom))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return etats;
    }
    static bool actif(QWidget* Fenetre, const char* Nom) { return Control<QWidget>(Fenetre, QString::fromLatin1(Nom))->isEnabled(); }
    // Gives an empty name when nothing has the focus, so a comparison fails cleanly instead of
    // reading a null pointer.
    static QString focus(QWidget* Fenetre) { return Fenetre->focusWidget() ? Fenetre->focusWidget()->objectName() : QString(); }
    // Reads the row the deposits query stands on, so it can be called only while MdFactures_AC
    // exists and the query is open.
    static QString courant() { return MdFactures_AC->QrFactureAC.FieldByName(QStringLiteral("DF_NUM")).AsString(); }
    // The preview of a layout, closed at once.
    static void apercuFerme()
    {
        OnNextModal(QStringLiteral("FrmEdition"), [](QWidget* a) { ClickButton(a, QStringLiteral("BtnQuitter")); });
    }
    // The print choice: whether it offers the duplicate box, then cancelled.
    static void choixAnnule(bool Duplicata)
    {
        OnNextModal(QStringLiteral("FrmImpAper"), [Duplicata](QWidget* c) {
            // isHidden() reads the box's own state. isVisible() would also depend on the windows
            // around it being shown.
            EXPECT_EQ(Control<QWidget>(c, QStringLiteral("CbxDuplicata"))->isHidden(), !Duplicata);
            ClickButton(c, QStringLiteral("BtnAnnuler"));
        });
    }
    // A deposit with its payment mode and treasury account.
    void acompteRegle(const QString& Num, const char* Creation, const QString& Attachee, double Montant, const char* Banque, const char* Mode)
    {
        // acompte() stores neither the account nor the payment mode, so they are added by an
        // update; the deposit is left unpaid.
        acompte(Num, Creation, Attachee, Montant);
        sql(QStringLiteral("UPDATE FACTACT SET BANQUE = :B, DF_MODE_PAIEMENT = :M WHERE DF_NUM = :N"),
            {{QStringLiteral("B"), QString::fromLatin1(Banque)}, {QStringLiteral("M"), QString::fromLatin1(Mode)}, {QStringLiteral("N"), Num}});
    }
    // The deposits list as the main window opens it, on its first row.
    std::unique_ptr<TFrmFactures_AC> listeAcomptes()
    {
        // The current document type is a global, set before the list is built so that it opens for
        // deposits.
        TypeDFCourant = QStringLiteral("AC");
        auto l = std::make_unique<TFrmFactures_AC>();
        // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed
        // twice.
        l->setAttribute(Qt::WA_DeleteOnClose, false);
        l->show();
        return l;
    }
    // A credit note on a deposit of the fiscal year, validated, paid or not.
    void avoir(const char* Num, const char* Reglee)
    {
        // Only the number and the paid state vary, so a difference between two credit notes in a
        // test comes from DF_REGLEE.
        document(QString::fromLatin1(Num), QStringLiteral("AA"), {},
            {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QString::fromLatin1(Reglee)},
                {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
                {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("DF_MONTANT"), 150.0}});
    }
};

} // namespace

TEST_F(ImpressionAcompte, AViewedInvoiceListsItsOwnDepositsInThePrintDialogAndEscapeClosesIt)
{
    // A validated invoice is only viewed, so its button opens the print dialog. One not yet
    // validated leads to FrmSelAcompte instead, as in the print buttons test.
    facture(0, {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}});
    acompte(QStringLiteral("AC-1"), "A", Facture, 100);
    acompte(QStringLiteral("AC-2"), "A", Facture, 200, "T");
    // Same customer but attached to no invoice, so it must not appear in the dialog.
    acompte(QStringLiteral("AC-3"), "M", NumTempo, 50);
    dialogue([](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Sélectionner l'acompte à imprimer"));
        const QAbstractItemModel* m = Control<TGrille>(d, QStringLiteral("DbgAcompte"))->model();
        QStringList titres, numeros;
        for (int c = 0; c < m->columnCount(); ++c)
            titres << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        for (int r = 0; r < m->rowCount(); ++r)
            numeros << m->index(r, 0).data().toString();
        EXPECT_EQ(titres,
            (QStringList{QStringLiteral("N° Acompte"), QStringLiteral("Montant"), QStringLiteral("Validé"), QStringLiteral("Réglé"),
                QStringLiteral("Le..."), QStringLiteral("Annulé"), QStringLiteral("N° Avoir")}));
        EXPECT_EQ(numeros, (QStringList{QStringLiteral("AC-1"), QStringLiteral("AC-2")}));
        // Two rows, standing on the first. With only two, one step back from the last is the first
        // again, hence the same 0011 after BtnPrec.
        EXPECT_EQ(navigation(d), QStringLiteral("0011"));
        // A listed deposit can be printed.
        EXPECT_TRUE(actif(d, "BtnImprimer"));
        ClickButton(d, QStringLiteral("BtnLast"));
        EXPECT_EQ(navigation(d), QStringLiteral("1100"));
        ClickButton(d, QStringLiteral("BtnPrec"));
        EXPECT_EQ(navigation(d), QStringLiteral("0011"));
        EXPECT_EQ(courant(), QStringLiteral("AC-1"));
        // Escape closes the deposits dialog alone; the invoice behind it is then closed by its own
        // button in saisie().
        PressKey(d, Qt::Key_Escape);
    });
}

TEST_F(ImpressionAcompte, AViewedInvoiceAskingADepositWithoutOneOpensAnEmptyDialog)
{
    // The invoice asks for 100.00 but no deposit is stored, so the dialog opens with nothing in
    // it.
    facture(100, {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}});
    dialogue([](QWidget* d) {
        EXPECT_EQ(navigation(d), QStringLiteral("0000"));
        // The button is off, so the command is called directly below to reach its own check for an
        // empty list.
        EXPECT_FALSE(actif(d, "BtnImprimer"));
        // Nothing to print: no choice opens.
        qobject_cast<TFrmImpAcompte*>(d)->Imprimer();
        ClickButton(d, QStringLiteral("BtnFermer"));
    });
}

TEST_F(ImpressionAcompte, TheDialogOffersTheDuplicateForAPaidDepositOnlyAndACancelledChoiceKeepsItOpen)
{
    // The invoice is paid while AC-1 is not, which tells apart the two states the duplicate box
    // could follow.
    facture(0, {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    acompte(QStringLiteral("AC-1"), "A", Facture, 100);
    acompte(QStringLiteral("AC-2"), "A", Facture, 200, "T");
    dialogue([](QWidget* d) {
        auto* impression = qobject_cast<TFrmImpAcompte*>(d);
        // The deposit's own state decides, not its paid invoice; a stamp left over is cleared.
        ImpDuplicata = true;
        choixAnnule(false);
        impression->Imprimer();
        // The choice was cancelled, so the stamp was cleared by the print command itself and not
        // by a finished print.
        EXPECT_FALSE(ImpDuplicata);
        EXPECT_TRUE(d->isVisible());

        // Moves to AC-2, the paid deposit, for which the box must now be offered.
        ClickButton(d, QStringLiteral("BtnLast"));
        choixAnnule(true);
        impression->Imprimer();
        // A confirmed preview shows the deposit alone, then the list comes back whole on it.
        OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* c) {
            ClickButton(c, QStringLiteral("RgChoixImpression1"));
            // Queued before BtnValider, since validating the choice opens the preview at once.
            apercuFerme();
            ClickButton(c, QStringLiteral("BtnValider"));
        });
        impression->Imprimer();
        ExpectModalStepsDone();
        // During the print the query holds the one deposit; afterwards it must hold both again and
        // stand on AC-2, not go back to the first row.
        EXPECT_EQ(MdFactures_AC->QrFactureAC.RecordCount(), 2);
        EXPECT_EQ(courant(), QStringLiteral("AC-2"));
        EXPECT_TRUE(d->isVisible());
        ClickButton(d, QStringLiteral("BtnFermer"));
    });
}

// The deposit previewed from its print dialog: the preview's PDF button writes the deposit's PDF
// into the deposits' folder under its number.
TEST_F(ImpressionAcompte, ADepositsPreviewWritesItsPdfIntoTheDepositsFolder)
{
    // The folder lies under the test's own home and ends with a slash, since the file name is
    // added straight after it.
    const QString dossier = home.path() + QStringLiteral("/Acomptes/");
    Chemins->SetChemAcompte(dossier);
    facture(0, {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}});
    acompte(QStringLiteral("AC-1"), "A", Facture, 100);
    // Declared outside the nested steps, which fill it by reference, and checked once all the
    // windows are closed.
    bool pdfActif = false;
    dialogue([&pdfActif](QWidget* d) {
        OnNextModal(QStringLiteral("FrmImpAper"), [&pdfActif](QWidget* c) {
            ClickButton(c, QStringLiteral("RgChoixImpression1"));
            OnNextModal(QStringLiteral("FrmEdition"), [&pdfActif](QWidget* a) {
                pdfActif = Control<QWidget>(a, QStringLiteral("BtnPdf"))->isEnabled();
                // The file is written while the preview is still open; the preview is then left by
                // its own button.
                ClickButton(a, QStringLiteral("BtnPdf"));
                ClickButton(a, QStringLiteral("BtnQuitter"));
            });
            ClickButton(c, QStringLiteral("BtnValider"));
        });
        qobject_cast<TFrmImpAcompte*>(d)->Imprimer();
        ClickButton(d, QStringLiteral("BtnFermer"));
    });
    EXPECT_TRUE(pdfActif);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
    // The number and the amount are looked for in the text of the file, so an empty page under the
    // right name would not pass.
    const QString texte = PdfTexte(PdfVerifie(dossier + QStringLiteral("AC-1.pdf")));
    EXPECT_TRUE(texte.contains(QStringLiteral("AC-1"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("100,00"))) << texte.toStdString();
}

// Visits the screens one after the other: the deposits of an invoice being entered, the deposits
// list, a deposit opened from it for viewing, and the list of credit notes.
TEST_F(ImpressionAcompte, ThePrintButtonsAreOnWhereADepositShows)
{
    facture(100);
    // Created for the customer alone, then attached to the invoice. This is why it shows both in
    // the invoice's window and, from the list, in FrmAjoutModFacture_ACC.
    acompteRegle(QStringLiteral("AC-1"), "M", Facture, 100, "BNP", "CHQ");
    saisie([this](QWidget* f) {
        OnNextModal(QStringLiteral("FrmSelAcompte"), [](QWidget* s) {
            EXPECT_EQ(MdFactures_AC->QrFactureAC.RecordCount(), 1);
            EXPECT_TRUE(actif(s, "BtnImprimer"));
            EXPECT_TRUE(actif(s, "LblImprimer"));
            ClickButton(s, QStringLiteral("BtnFermer"));
        });
        // The invoice is saved before its deposits show.
        messages.answer(true);
        // The answer to the question asked about saving is queued before this click; the deposits
        // window opens after it.
        ClickButton(f, QStringLiteral("BtnFactAC"));
    });
    {
        // The block destroys the deposits list before the current document type changes to credit
        // notes.
        const auto liste = listeAcomptes();
        EXPECT_TRUE(liste->BtnConfirmer->isEnabled());
        EXPECT_TRUE(liste->BtnImprimer->isEnabled());
        EXPECT_TRUE(liste->LblImprimer->isEnabled());
        OnNextModal(QStringLiteral("FrmAjoutModFacture_ACC"), [](QWidget* s) {
            EXPECT_TRUE(actif(s, "BtnImprimer"));
            ClickButton(s, QStringLiteral("BtnFermer"));
        });
        liste->Visualiser();
        ExpectModalStepsDone();
    }
    avoir("AA-1", "F");
    TypeDFCourant = QStringLiteral("AA");
    TFrmFactures_AA avoirs;
    // The window is a local object, so Qt must not delete it on closing.
    avoirs.setAttribute(Qt::WA_DeleteOnClose, false);
    avoirs.show();
    // The credit notes on deposits have theirs.
    EXPECT_TRUE(avoirs.BtnSupprimer->isEnabled());
    EXPECT_TRUE(avoirs.BtnImprimer->isEnabled());
    EXPECT_TRUE(avoirs.LblImprimer->isEnabled());
}

// Each case leaves one of the three values missing and expects its own message, the focus on the
// field at fault, the screen still open and nothing stored.
TEST_F(ImpressionAcompte, APrintFromADepositScreenChecksAmountAccountAndModeFirst)
{
    struct Cas {
        const char* Montant;
        const char* Banque;
        const char* Mode;
        const char* Message;
        const char* Focus;
    };
    // The first case empties the amount by typing 0; the other two type a valid 250, so that only
    // the account or the mode is missing.
    const Cas cas[] = {
        {"0", "BNP", "CHQ", "Le montant de l'acompte doit être renseigné pour imprimer une facture d'acompte", "EdAcompte"},
        {"250", "", "CHQ", "Le poste de trésorerie doit être renseigné pour imprimer une facture d'acompte", "EdBanque"},
        {"250", "BNP", "", "Le mode de paiement doit être renseigné pour imprimer une facture d'acompte", "EdModePaiement"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Message);
        // The cases share one database, so the deposit of the previous one goes first; AC-1 could
        // otherwise be there twice.
        sql(QStringLiteral("DELETE FROM FACTACT"));
        acompteRegle(QStringLiteral("AC-1"), "M", NumTempo, 100, c.Banque, c.Mode);
        messages.clear();
        const auto liste = listeAcomptes();
        OnNextModal(QStringLiteral("FrmAjoutModFacture_ACC"), [&c](QWidget* s) {
            // The field is left after typing, so its value is taken in before the print command
            // checks it.
            TypeText(s, QStringLiteral("EdAcompte"), QString::fromLatin1(c.Montant), AfterTyping::Leave);
            // No print choice opens: the driver fails the test on a window no step waits for.
            ExecuterCommande([s] { qobject_cast<TFrmSaisieAcompte*>(s)->Imprimer(); });
            EXPECT_EQ(focus(s), QString::fromLatin1(c.Focus));
            EXPECT_TRUE(s->isVisible());
            ClickButton(s, QStringLiteral("BtnFermer"));
        });
        liste->Modifier();
        ExpectModalStepsDone();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.Message)});
        // The stored amount is still 100.00, that is 10000 cents: neither the 0 nor the 250 typed
        // was saved by the refused print or by closing the screen.
        EXPECT_EQ(cents(valeur(QStringLiteral("SELECT DF_MONTANT FROM FACTACT")).toDouble()), 10000);
    }
}

// The stored values are read from inside the print choice, which proves that the save comes before
// the choice is answered. Reading them afterwards could not tell a save made on closing.
TEST_F(ImpressionAcompte, APrintFromADepositScreenSavesTheDepositAndItsInvoiceBeforeTheChoice)
{
    facture(0);
    // A deposit created for an invoice opens in FrmAjoutModFacture_AC, while one made for the
    // customer alone opens in FrmAjoutModFacture_ACC.
    acompteRegle(QStringLiteral("AC-1"), "A", Facture, 100, "BNP", "CHQ");
    const auto liste = listeAcomptes();
    OnNextModal(QStringLiteral("FrmAjoutModFacture_AC"), [this](QWidget* s) {
        TypeText(s, QStringLiteral("EdAcompte"), QStringLiteral("250"), AfterTyping::Leave);
        OnNextModal(QStringLiteral("FrmImpAper"), [this](QWidget* c) {
            EXPECT_EQ(cents(valeur(QStringLiteral("SELECT DF_MONTANT FROM FACTACT")).toDouble()), 25000);
            // The invoice was stored with a deposit of 0 and now carries the 250.00 typed, so the
            // print saves both records together.
            EXPECT_EQ(acompteStocke(), 25000);
            // Cancelling the choice does not undo the save; it only gives up the print.
            ClickButton(c, QStringLiteral("BtnAnnuler"));
        });
        ExecuterCommande([s] { qobject_cast<TFrmSaisieAcompte*>(s)->Imprimer(); });
        EXPECT_TRUE(s->isVisible());
        // Still on its deposit once the print is over.
        EXPECT_EQ(courant(), QStringLiteral("AC-1"));
        ClickButton(s, QStringLiteral("BtnFermer"));
    });
    liste->Modifier();
    ExpectModalStepsDone();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(ImpressionAcompte, TheCreditNotesListOffersTheDuplicateForAPaidRowOnly)
{
    avoir("AA-1", "T");
    avoir("AA-2", "F");
    TypeDFCourant = QStringLiteral("AA");
    TFrmFactures_AA liste;
    liste.setAttribute(Qt::WA_DeleteOnClose, false);
    liste.show();
    TSQuery& avoirs = liste.Module->TblFactureAA;
    // Printing works on the current row, so the test places the list on the credit note first.
    // ASSERT stops the test there, since a print from another row would mean nothing.
    ASSERT_TRUE(avoirs.Locate(QStringLiteral("DF_NUM"), QStringLiteral("AA-1")));
    choixAnnule(true);
    liste.Imprimer();
    ASSERT_TRUE(avoirs.Locate(QStringLiteral("DF_NUM"), QStringLiteral("AA-2")));
    // The stamp is set as if left by an earlier print. The unpaid credit note must clear it
    // although its choice is cancelled.
    ImpDuplicata = true;
    choixAnnule(false);
    liste.Imprimer();
    EXPECT_FALSE(ImpDuplicata);
    ExpectModalStepsDone();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // What the layouts of the credit note read.
    EXPECT_EQ(liste.Module->QrClient.FieldByName(QStringLiteral("CLI_CODE")).AsString(), QStringLiteral("CL00001"));
    // The last print was that of AA-2, so the shared header query must stand on it and not on
    // AA-1.
    EXPECT_EQ(MdBaseFactDev->QrFacture.FieldByName(QStringLiteral("DF_NUM")).AsString(), QStringLiteral("AA-2"));
    const std::pair<TSQuery*, const char*> lectures[] = {{&liste.Module->QrClientMail, "CLI_CODE"}, {&liste.Module->QrAvoirRbt_Edt, "DF_AVOIR"}};
    for (const auto& [requete, parametre] : lectures) {
        // No customer or refund is stored under this value, so each query has to open without
        // failing and come back empty.
        requete->ParamByName(QString::fromLatin1(parametre)).SetAsString(QStringLiteral("AA-2"));
        requete->Open();
        EXPECT_TRUE(requete->IsEmpty());
    }
}

// Prints an unpaid then a paid deposit of the same invoice from the list. While the choice is open
// it checks what the layouts read, and after the preview that the list is whole again.
TEST_F(ImpressionAcompte, TheDepositsListReadsTheInvoiceOfTheDepositAndOffersTheDuplicateForAPaidOneOnly)
{
    facture(0);
    acompte(QStringLiteral("AC-1"), "A", Facture, 100);
    acompte(QStringLiteral("AC-2"), "A", Facture, 200, "T");
    const auto liste = listeAcomptes();
    TSQuery& acomptes = liste->ModuleAC->TblFactureAC;
    struct Cas {
        const char* Num;
        bool Duplicata;
    };
    for (const Cas c : {Cas{"AC-1", false}, Cas{"AC-2", true}}) {
        SCOPED_TRACE(c.Num);
        ASSERT_TRUE(acomptes.Locate(QStringLiteral("DF_NUM"), QString::fromLatin1(c.Num)));
        // Set again for each case, so the clearing is checked for the paid deposit as well as for
        // the unpaid one.
        ImpDuplicata = true;
        OnNextModal(QStringLiteral("FrmImpAper"), [&](QWidget* d) {
            EXPECT_EQ(Control<QWidget>(d, QStringLiteral("CbxDuplicata"))->isHidden(), !c.Duplicata);
            // The headers the layouts read hold the deposit's invoice.
            EXPECT_EQ(liste->Module->TblFactures.FieldByName(QStringLiteral("DF_NUM")).AsString(), Facture);
            // Two modules each hold the invoice's header for the layouts; both must be on the
            // deposit's invoice before the choice is validated.
            EXPECT_EQ(liste->ModuleAC->QrFacture.FieldByName(QStringLiteral("DF_NUM")).AsString(), Facture);
            ClickButton(d, QStringLiteral("RgChoixImpression1"));
            apercuFerme();
            ClickButton(d, QStringLiteral("BtnValider"));
        });
        liste->Imprimer();
        ExpectModalStepsDone();
        EXPECT_EQ(ImpDuplicata, false);
        // The preview works on one deposit, and the query must then give back both, or the next
        // case would start from a shortened list.
        EXPECT_EQ(liste->ModuleAC->QrFactureAC.RecordCount(), 2);
    }
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}
