// The deposit picker of an invoice opened by the deposits button of its entry screen, driven by
// its control names: which deposits may be attached or detached, the attach and the detach with
// the amount the invoice still asks, the grid by the invoice's VAT status, and the opening of a
// deposit. Amounts are compared in cents.
#include "AcomptesSaisieFixture.h"

#include "FSelAcompte.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QPushButton>

namespace {

using Kind = ScriptedMessages::Kind;

// Drives the deposit picker from inside the invoice's entry screen, so the checks run two modal
// levels deep. A test stores an invoice with facture and its deposits with acompte, then selecteur
// opens the list, the invoice and the picker in turn, runs the action and closes the invoice
// unsaved. The current deposit is read from the query of MdFactures_AC and the invoice's open row
// from MdFactures. Comparing these with the stored values separates what is written at once from
// what waits for the invoice's save.
struct SelecteurAcompte : AcomptesSaisie {
    // The picker of the invoice, from its entry screen, for the action. A document opened to be
    // changed is saved first, when the user agrees.
    void selecteur(ModalAction Action)
    {
        ouvrir(QStringLiteral("FA"));
        ouvrirDocument(Facture, [this, Action](QWidget* f) {
            messages.answer(true);
            OnNextModal(QStringLiteral("FrmSelAcompte"), [this, Action](QWidget* s) {
                // Drops what was asked while the invoice was being saved, so a test sees only the
                // picker's own messages. The picker's questions then count as refused until a test
                // answers them, which the first click of the attachment test relies on.
                messages.clear();
                Action(s);
            });
            ClickButton(f, QStringLiteral("BtnFactAC"));
            // The attached deposits' amounts are the invoice's to save; the test does not.
            ClickButton(f, QStringLiteral("BtnFermer"));
        });
        ExpectModalStepsDone();
    }
    static bool actif(QWidget* Fenetre, const char* Nom) { return Control<QWidget>(Fenetre, QString::fromLatin1(Nom))->isEnabled(); }
    // Read from the module's query and not from a grid, so it holds whichever of the two grids is
    // shown.
    static QString courant() { return MdFactures_AC->QrFactureAC.FieldByName(QStringLiteral("DF_NUM")).AsString(); }
};

TEST_F(SelecteurAcompte, OnlyADepositOfTheCustomerAloneIsAttachedWhileFreeAndDetachedOnceAttached)
{
    struct Cas {
        const char* Num;
        // The two rights exclude each other. AC-3 has neither, because it was made for the
        // invoice, creation A; AC-4 shows that a payment does not prevent detaching.
        bool Lier, Detacher;
    };
    // In the order of their numbers: free of the customer alone, attached of the customer alone,
    // made for the invoice, paid and attached.
    const Cas cas[] = {{"AC-1", true, false}, {"AC-2", false, true}, {"AC-3", false, false}, {"AC-4", false, true}};
    facture(500);
    acompte(QStringLiteral("AC-1"), "M", NumTempo, 300);
    acompte(QStringLiteral("AC-2"), "M", Facture, 100);
    acompte(QStringLiteral("AC-3"), "A", Facture, 50);
    acompte(QStringLiteral("AC-4"), "M", Facture, 70, "T");
    // Neither another customer's free deposit nor another invoice's is offered.
    client(QStringLiteral("CL00002"), QStringLiteral("Martin"));
    // acompte takes no customer, so the deposit is stored first and moved to CL00002 by the update
    // that follows.
    acompte(QStringLiteral("AC-5"), "M", NumTempo, 10);
    sql(QStringLiteral("UPDATE FACTACT SET CLI_CODE = 'CL00002' WHERE DF_NUM = 'AC-5'"));
    acompte(QStringLiteral("AC-6"), "M", QStringLiteral("FA-2026-9"), 10);
    selecteur([&](QWidget* s) {
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Sélectionner l'acompte"));
        // Six deposits are stored. AC-5 belongs to another customer and AC-6 to another invoice,
        // which leaves four.
        EXPECT_EQ(MdFactures_AC->QrFactureAC.RecordCount(), 4);
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.Num);
            // The picker has to open on AC-1 and keep the order of the numbers, as each pass moves
            // one row on with BtnSuiv and expects the next case.
            EXPECT_EQ(courant(), QString::fromLatin1(c.Num));
            EXPECT_EQ(actif(s, "BtnLierFacture"), c.Lier);
            EXPECT_EQ(actif(s, "LblLierFacture"), c.Lier);
            EXPECT_EQ(actif(s, "BtnDetacher"), c.Detacher);
            EXPECT_EQ(actif(s, "LblDetacher"), c.Detacher);
            ClickButton(s, QStringLiteral("BtnSuiv"));
        }
        // A listed deposit can be printed.
        EXPECT_TRUE(actif(s, "BtnImprimer"));
        EXPECT_FALSE(Control<QWidget>(s, QStringLiteral("BtnSuivant"))->isVisibleTo(s));
        EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
        ClickButton(s, QStringLiteral("BtnFermer"));
    });
}

TEST_F(SelecteurAcompte, AttachingTakesTheDepositFromTheInvoiceAndDetachingGivesItBack)
{
    facture(500);
    acompte(QStringLiteral("AC-1"), "M", NumTempo, 300);
    selecteur([this](QWidget* s) {
        // Not confirmed: nothing changes.
        ClickButton(s, QStringLiteral("BtnLierFacture"));
        EXPECT_EQ(
            messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Confirmez-vous le rattachement de la facture d'acompte à votre facture ?")});
        EXPECT_EQ(attachee(QStringLiteral("AC-1")), NumTempo);
        // The header still asks the full 500.00 of the invoice.
        EXPECT_EQ(acompteEntete(), 50000);

        messages.answer(true);
        ClickButton(s, QStringLiteral("BtnLierFacture"));
        // The deposit is written at once; the invoice's amount waits for the invoice's save.
        EXPECT_EQ(attachee(QStringLiteral("AC-1")), Facture);
        // The invoice asked 500.00, and 300.00 now comes from the deposit, so the open row asks
        // 200.00.
        EXPECT_EQ(acompteEntete(), 20000);
        // The header is left in edit state with the new amount, while the stored one below stays
        // at 500.00 until the invoice is saved.
        EXPECT_EQ(MdFactures->TblFactures.State(), dsEdit);
        EXPECT_EQ(acompteStocke(), 50000);
        EXPECT_FALSE(actif(s, "BtnLierFacture"));
        EXPECT_TRUE(actif(s, "BtnDetacher"));

        // Removes the attachment's question, so the list compared after detaching holds one text
        // only.
        messages.clear();
        messages.answer(true);
        ClickButton(s, QStringLiteral("BtnDetacher"));
        EXPECT_EQ(
            messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Confirmez-vous le détachement de la facture d'acompte à votre facture ?")});
        EXPECT_EQ(attachee(QStringLiteral("AC-1")), NumTempo);
        // The 300.00 is given back: 200.00 + 300.00 makes the 500.00 asked at the start.
        EXPECT_EQ(acompteEntete(), 50000);
        EXPECT_TRUE(actif(s, "BtnLierFacture"));
        EXPECT_FALSE(actif(s, "BtnDetacher"));
        ClickButton(s, QStringLiteral("BtnFermer"));
    });
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(SelecteurAcompte, TheInvoiceSavedAfterAnAttachmentStoresWhatItStillAsks)
{
    facture(500);
    acompte(QStringLiteral("AC-1"), "M", NumTempo, 300);
    // selecteur is not used here because it closes the invoice without saving, and this test needs
    // the save that follows the picker.
    ouvrir(QStringLiteral("FA"));
    ouvrirDocument(Facture, [this](QWidget* f) {
        messages.answer(true);
        OnNextModal(QStringLiteral("FrmSelAcompte"), [this](QWidget* s) {
            messages.answer(true);
            ClickButton(s, QStringLiteral("BtnLierFacture"));
            ClickButton(s, QStringLiteral("BtnFermer"));
        });
        ClickButton(f, QStringLiteral("BtnFactAC"));
        // The entry screen shows the reduced amount, 500.00 less 300.00, as soon as the picker
        // closes and before anything is saved.
        EXPECT_EQ(Control<QLineEdit>(f, QStringLiteral("EdAcompte"))->text(), QStringLiteral("200,00"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        // Unlike a deposit's screen, the invoice's stays open after a save, so it is closed
        // explicitly.
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    ExpectModalStepsDone();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(acompteStocke(), 20000);
    EXPECT_EQ(attachee(QStringLiteral("AC-1")), Facture);
}

TEST_F(SelecteurAcompte, TheGridShowsTheVatSplitForAnInvoiceOfALiableCompanyAtItsDate)
{
    struct Cas {
        QDate Depuis; // null: not liable
        bool AvecTVA;
    };
    // The starting date is inclusive: liable from the invoice's own day shows the VAT grid, liable
    // from the day after does not. A null date means never liable.
    const Cas cas[] = {{{}, false}, {QDate(2026, 1, 1), true}, {Jour, true}, {Jour.addDays(1), false}};
    facture(500);
    // A liable company's invoice is saved with its lines' accounts.
    sql(QStringLiteral("UPDATE LIGNE_DF SET CODE_COMPTA = '7060000000'"));
    acompte(QStringLiteral("AC-1"), "M", NumTempo, 300);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Depuis.toString(Qt::ISODate).toStdString());
        assujetti(c.Depuis);
        selecteur([&](QWidget* s) {
            // Exactly one of the two grids is visible in each case, so the second check is the
            // negation of the first.
            EXPECT_EQ(Control<QWidget>(s, QStringLiteral("DbgAcompteTVA"))->isVisibleTo(s), c.AvecTVA);
            EXPECT_EQ(Control<QWidget>(s, QStringLiteral("DbgAcompte"))->isVisibleTo(s), !c.AvecTVA);
            ClickButton(s, QStringLiteral("BtnFermer"));
        });
        // The list is dropped so that the next case opens a new one under its own liability date.
        liste.reset();
    }
}

TEST_F(SelecteurAcompte, TheGridsNameTheirColumnsAndTickTheStates)
{
    facture(500);
    acompte(QStringLiteral("AC-1"), "M", Facture, 300, "T");
    selecteur([](QWidget* s) {
        const auto titres = [s](const char* Nom) {
            // Titles are read from the model, so the hidden grid can be checked as well as the
            // visible one.
            const QAbstractItemModel* m = Control<TGrille>(s, QString::fromLatin1(Nom))->model();
            QStringList t;
            for (int c = 0; c < m->columnCount(); ++c)
                t << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            return t;
        };
        // These columns end both grids, after one amount column or three: Valide is column 2 in
        // DbgAcompte and column 4 in DbgAcompteTVA.
        const QStringList etat
            = {QStringLiteral("Valide"), QStringLiteral("Réglé"), QStringLiteral("le..."), QStringLiteral("Annulé"), QStringLiteral("Facture avoir")};
        EXPECT_EQ(titres("DbgAcompte"), QStringList({QStringLiteral("N° Acompte"), QStringLiteral("Montant")}) + etat);
        EXPECT_EQ(titres("DbgAcompteTVA"),
            QStringList({QStringLiteral("N° Acompte"), QStringLiteral("Montant HT"), QStringLiteral("Montant TVA"), QStringLiteral("Montant TTC")})
                + etat);
        const QAbstractItemModel* m = Control<TGrille>(s, QStringLiteral("DbgAcompte"))->model();
        EXPECT_EQ(m->index(0, 1).data().toString().trimmed(), QStringLiteral("300,00"));
        // Column 2 is Valide and column 3 Réglé. The deposit was stored as paid only, so just the
        // second is ticked.
        EXPECT_EQ(m->index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        EXPECT_EQ(m->index(0, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        ClickButton(s, QStringLiteral("BtnFermer"));
    });
}

TEST_F(SelecteurAcompte, ADoubleClickOpensTheDepositInItsEntryScreen)
{
    facture(500);
    acompte(QStringLiteral("AC-1"), "M", NumTempo, 300);
    acompte(QStringLiteral("AC-2"), "M", Facture, 100);
    selecteur([](QWidget* s) {
        auto* grille = Control<TGrille>(s, QStringLiteral("DbgAcompte"));
        OnNextModal(QStringLiteral("FrmAjoutModFacture_AC"), [](QWidget* e) {
            EXPECT_EQ(MdFactures_AC->QrFactureAC.FieldByName(QStringLiteral("DF_NUM")).AsString(), QStringLiteral("AC-2"));
            // The qualified call bypasses any override of done, so the screen closes without
            // running closing steps of its own.
            static_cast<QDialog*>(e)->QDialog::done(QDialog::Rejected);
        });
        // Emitting doubleClicked does not press the mouse, so the current row would stay on AC-1;
        // this moves it to AC-2, the row of index 1.
        ClickButton(s, QStringLiteral("BtnSuiv"));
        Q_EMIT grille->doubleClicked(grille->model()->index(1, 0));
        ClickButton(s, QStringLiteral("BtnFermer"));
    });
}

} // namespace
