// The expense entry window: what it shows as the user types, its line buttons, the save that
// writes and posts, a save refused in a declared VAT period that keeps the window open, the views of
// a reconciled expense, and an unsaved copy that only the window's save writes.
#include "AchatsFixture.h"

#include "FAjoutModAchat2.h"
#include "FSelection.h"
#include "Globales.h"
#include "UClassesParam.h"
#include "ModalDriver.h"
#include "VclDerivControles.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the expense entry window with simulated keys and clicks, then checks what it shows and
// what reaches the tables. A test first puts the module md into a new, modified or copied expense,
// then hands OnNextModal a function, then calls SaisirAchat. That call blocks while the window is
// open, so the function must be registered beforehand and must end by closing the window. The
// result of SaisirAchat, true after a save and false after a cancel or Escape, and the row counts
// are checked once it has returned.
struct SaisieAchat : AchatsFixture {
    // The header of a new expense typed in the window, its first line on 100 excluding VAT.
    static void remplir(TFrmAjoutModAchat2* Saisie, const QString& Reglement = QStringLiteral("12/03/2025"))
    {
        // The combo boxes go through choisir, the text fields through TypeText. The category is
        // chosen before the amount of the line, and the amount comes last, so a caller can read
        // the computed amounts as soon as this returns.
        TypeText(Saisie->EdAcDateOpe, QStringLiteral("10/03/2025"), AfterTyping::Leave);
        choisir(Saisie->EdAcTypDep, QStringLiteral("FOURN"));
        TypeText(Saisie->EdReference, QStringLiteral("F-2025-17"), AfterTyping::Enter);
        TypeText(Saisie->EdacNature, QStringLiteral("Papier"), AfterTyping::Enter);
        choisir(Saisie->EdRbaNom, QStringLiteral("BANQUE"));
        choisir(Saisie->EdModePaiement, QStringLiteral("CHQ"));
        // Emptied first, so that the typed date is the whole content of the field whatever it held
        // before.
        Saisie->EdAcDate->clear();
        TypeText(Saisie->EdAcDate, Reglement, AfterTyping::Leave);
        choisir(Saisie->Lignes[0].CbxCategorie, QStringLiteral("Fournitures administratives"));
        TypeText(Saisie->Lignes[0].EdMontantHT, QStringLiteral("100"), AfterTyping::Enter);
    }
    // Selects an entry with the arrow keys, as a user would. Setting the index in code would not
    // make Qt emit activated, which it sends only for a choice made by the user.
    static void choisir(QComboBox* Liste, const QString& Texte)
    {
        // findText gives -1 for a text that is not in the list. The fatal assertion then leaves
        // only this helper: remplir carries on with its next field, so the first failure reported
        // is the one to read.
        const int index = Liste->findText(Texte);
        ASSERT_GE(index, 0) << Texte.toStdString();
        Liste->setFocus();
        if (Liste->currentIndex() < 0)
            QTest::keyClick(Liste, Qt::Key_Down);
        // One key press per step: from index 3 to index 1 it takes two presses of Up. The loop
        // ends only if the presses move the selection, so the list must be enabled when this is
        // called.
        while (Liste->currentIndex() != index)
            QTest::keyClick(Liste, Liste->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
};

// With the 20 % rate the line of 100 gives 20 of VAT and 120 including VAT, and as the only line
// it is also the sum paid.
TEST_F(SaisieAchat, TypingALineShowsItsAmountsAndTheSumPaidAndTheSaveWritesAndPosts)
{
    md->Creer();
    OnNextModal(QStringLiteral("FrmAjoutModAchat2"), [](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmAjoutModAchat2*>(fenetre);
        remplir(saisie);
        EXPECT_EQ(saisie->Lignes[0].EdMontantTVA->text(), QStringLiteral("20,00"));
        // The rate by its label, in full, not its code.
        EXPECT_EQ(saisie->Lignes[0].EdTVA->currentText(), QStringLiteral("TAUX NORMAL 20 %"));
        const QComboBox* taux = saisie->Lignes[0].EdTVA;
        // currentText returns the whole label even when the box is too narrow to draw it, so the
        // width is measured too: what the text leaves free must exceed half the height of the box,
        // to leave room for its arrow.
        EXPECT_GT(taux->width() - taux->fontMetrics().horizontalAdvance(taux->currentText()), taux->height() / 2);
        EXPECT_EQ(saisie->Lignes[0].EdMontantTTC->text(), QStringLiteral("120,00"));
        EXPECT_EQ(saisie->LblMontantRegle->text(), QStringLiteral("120,00"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        EXPECT_FALSE(fenetre->isVisible());
    });
    EXPECT_TRUE(SaisirAchat(*md, nullptr));
    // No message at all is expected, not just no error; the error texts are only printed to
    // explain a failure.
    EXPECT_TRUE(messages.calls().empty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT WHERE BASCULE_COMPTA = 'T' AND AC_MONTANT = 120 AND AC_MONTANT_HT = 100")), 1);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT_DETAIL WHERE COMPTE = '6064000000' AND MONTANT_TVA = 20")), 1);
    // Counted by distinct ID, so that several rows of one entry count once.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA WHERE JOURNAL = '60'")), 1);
}

TEST_F(SaisieAchat, TheLineButtonsKeepBetweenOneAndFiveLines)
{
    md->Creer();
    OnNextModal(QStringLiteral("FrmAjoutModAchat2"), [this](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmAjoutModAchat2*>(fenetre);
        // A new expense opens with one line, and that one cannot be removed.
        ClickButton(fenetre, QStringLiteral("BtnDeleteLigne"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous ne pouvez pas supprimer la 1ière ligne")});
        for (int i = 0; i < 4; ++i)
            ClickButton(fenetre, QStringLiteral("BtnAddLigne"));
        // One line plus four makes five, the last at index 4.
        EXPECT_TRUE(saisie->Lignes[4].EdMontantHT->isVisible());
        // Cleared so that the next comparison sees only the refusal of a sixth line, not the
        // earlier one about the first line.
        messages.clear();
        ClickButton(fenetre, QStringLiteral("BtnAddLigne"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList{QStringLiteral("Le maximum de lignes (5) est atteint, vous ne pouvez pas ajouter de ligne supplémentaire")});
        TypeText(saisie->Lignes[4].EdMontantHT, QStringLiteral("40"), AfterTyping::Enter);
        // 40 plus 20 % VAT, that is 40 + 8. The four empty lines above add nothing.
        EXPECT_EQ(saisie->LblMontantRegle->text(), QStringLiteral("48,00"));
        // The last line goes, its slot back to its defaults.
        ClickButton(fenetre, QStringLiteral("BtnDeleteLigne"));
        EXPECT_FALSE(saisie->Lignes[4].EdMontantHT->isVisible());
        // The buffer fields are numbered from 1 and Lignes from 0, so suffix 5 belongs to
        // Lignes[4]. Hiding the line is not enough: values left in its slot would come back with
        // the next line added.
        EXPECT_EQ(tampon("DF_TYPE_TVA_", 5).AsString(), QStringLiteral("03"));
        EXPECT_EQ(qRound(tampon("TAUX_RECUP_TVA_", 5).AsFloat()), 100);
        EXPECT_EQ(tampon("CONTROLE_DATA_", 5).AsString(), QStringLiteral("F"));
        // The removed line held the only amount, so the sum must be worked out again on removal.
        EXPECT_EQ(saisie->LblMontantRegle->text(), QStringLiteral("0,00"));
        PressKey(fenetre, Qt::Key_Escape);
    });
    EXPECT_FALSE(SaisirAchat(*md, nullptr));
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 0);
}

TEST_F(SaisieAchat, APaymentInADeclaredPeriodKeepsTheWindowOpenWithTheEntry)
{
    // Declared before the window opens; the payment date that remplir types by default,
    // 12/03/2025, falls in this period.
    declaration(QStringLiteral("Déclarée"));
    md->Creer();
    OnNextModal(QStringLiteral("FrmAjoutModAchat2"), [this](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmAjoutModAchat2*>(fenetre);
        remplir(saisie);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        // Exactly one error for the refused save, and the typed entry still there: the sum of 120
        // is read again to show that nothing was reset.
        EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
        EXPECT_TRUE(fenetre->isVisible());
        EXPECT_EQ(saisie->LblMontantRegle->text(), QStringLiteral("120,00"));
        // Paid in April, the same entry is accepted.
        messages.clear();
        // The field still holds the refused date, so it is emptied before the new one is typed.
        saisie->EdAcDate->clear();
        TypeText(saisie->EdAcDate, QStringLiteral("02/04/2025"), AfterTyping::Leave);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        EXPECT_FALSE(fenetre->isVisible());
    });
    EXPECT_TRUE(SaisirAchat(*md, nullptr));
    // The cast drops any time of day stored with the payment date, so the comparison is on the day
    // alone.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT WHERE CAST(AC_DATE AS DATE) = '2025-04-02'")), 1);
}

TEST_F(SaisieAchat, EscapeClosesWithoutTheQuestionThatAnnulerAsks)
{
    // Without this setting there would be no question to tell the two ways of closing apart.
    ParamGeneraux->SetConfAnnulation(true);
    md->Creer();
    OnNextModal(QStringLiteral("FrmAjoutModAchat2"), [this](QWidget* fenetre) {
        // The answer prepared is no, so BtnAnnuler asks and the window stays open.
        messages.answer(false);
        ClickButton(fenetre, QStringLiteral("BtnAnnuler"));
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 1);
        EXPECT_TRUE(fenetre->isVisible());
        PressKey(fenetre, Qt::Key_Escape);
        // Still one question, the one from the button: Escape closed the window without adding a
        // second.
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 1);
        EXPECT_FALSE(fenetre->isVisible());
    });
    EXPECT_FALSE(SaisirAchat(*md, nullptr));
    // Back in browse state: the new record begun by Creer was abandoned, not left open for a later
    // write.
    EXPECT_EQ(md->TblAchat.State(), dsBrowse);
}

TEST_F(SaisieAchat, AReconciledExpenseIsOnlyLookedAt)
{
    nouvelle();
    ligne(1, 100);
    const int id = enregistrer();
    // The mark is set straight in the table, so the book must be reopened for md to see it, then
    // placed on the row again before Modifier.
    sql(QStringLiteral("UPDATE ACHAT SET AC_POINTE = 'T' WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
    md->OuvrirLivre(DebutExerciceCourant, FinExerciceCourant);
    ASSERT_TRUE(md->TblAchat.Locate(QStringLiteral("ID"), id));
    md->Modifier();
    OnNextModal(QStringLiteral("FrmAjoutModAchat2"), [](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmAjoutModAchat2*>(fenetre);
        EXPECT_EQ(saisie->LblMontantRegle->text(), QStringLiteral("120,00"));
        for (QWidget* w : QList<QWidget*>{saisie->BtnEnregistrer, saisie->BtnAnnuler, saisie->EdacNature, saisie->CbxPointe,
                 saisie->Lignes[0].CbxCategorie, saisie->BtnAddLigne})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // Both buttons are off, so Escape is the way out.
        PressKey(fenetre, Qt::Key_Escape);
        EXPECT_FALSE(fenetre->isVisible());
    });
    EXPECT_FALSE(SaisirAchat(*md, nullptr));
}

TEST_F(SaisieAchat, InAClosedYearEveryInputAndBothButtonsAreOff)
{
    nouvelle();
    ligne(1, 100);
    enregistrer();
    md->OuvrirLivre(DebutExerciceCourant, FinExerciceCourant);
    md->Modifier();
    // Set only after the expense has been saved and opened for modification, so that the closed
    // year bears on the window alone.
    ExerciceCourantCloture = true;
    OnNextModal(QStringLiteral("FrmAjoutModAchat2"), [](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmAjoutModAchat2*>(fenetre);
        for (QWidget* w : QList<QWidget*>{saisie->EdAcDateOpe, saisie->EdAcDate, saisie->EdacNature, saisie->EdLieuOper, saisie->CbxPointe,
                 saisie->Lignes[0].CbxCategorie, saisie->Lignes[0].CbxRecupTVA, saisie->BtnAddLigne, saisie->BtnEnregistrer, saisie->BtnAnnuler})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        PressKey(fenetre, Qt::Key_Escape);
    });
    EXPECT_FALSE(SaisirAchat(*md, nullptr));
    // The flag is not local to this test and would otherwise stay set for the tests that run after
    // it.
    ExerciceCourantCloture = false;
}

TEST_F(SaisieAchat, AModificationKeepsTheStoredAmountsAndLocksWhatWasPosted)
{
    nouvelle();
    ligne(1, 100);
    const int id = enregistrer();
    // The rate changed since: the stored amounts stay.
    sql(QStringLiteral("UPDATE TVA SET DF_TVA_POURC = 25 WHERE DF_TYPE_TVA = '03'"));
    md->OuvrirLivre(DebutExerciceCourant, FinExerciceCourant);
    ASSERT_TRUE(md->TblAchat.Locate(QStringLiteral("ID"), id));
    md->Modifier();
    OnNextModal(QStringLiteral("FrmAjoutModAchat2"), [](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmAjoutModAchat2*>(fenetre);
        // Worked out again at 25 %, the line would show 125,00.
        EXPECT_EQ(saisie->Lignes[0].EdMontantTTC->text(), QStringLiteral("120,00"));
        // Once posted, the operation date, reference, amount and number of lines are locked, while
        // the nature, payment date and category can still be changed.
        for (QWidget* w : QList<QWidget*>{saisie->EdAcDateOpe, saisie->EdReference, saisie->Lignes[0].EdMontantHT, saisie->BtnAddLigne})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (QWidget* w : QList<QWidget*>{saisie->EdacNature, saisie->EdAcDate, saisie->Lignes[0].CbxCategorie, saisie->BtnEnregistrer})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        TypeText(saisie->EdacNature, QStringLiteral("Papier et encre"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        EXPECT_FALSE(fenetre->isVisible());
    });
    EXPECT_TRUE(SaisirAchat(*md, nullptr));
    // The amount is checked along with the new nature because the save too must leave it alone:
    // 120, not 125.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT WHERE AC_NATURE = 'Papier et encre' AND AC_MONTANT = 120")), 1);
}

TEST_F(SaisieAchat, ACancelledCopyLeavesTheBookUnchanged)
{
    nouvelle();
    ligne(1, 100);
    const int id = enregistrer();
    md->OuvrirLivre(DebutExerciceCourant, FinExerciceCourant);
    ASSERT_TRUE(md->TblAchat.Locate(QStringLiteral("ID"), id));
    // The copy exists only in memory at this point; its nature and sum, read in the window, come
    // from the saved expense.
    md->Dupliquer();
    OnNextModal(QStringLiteral("FrmAjoutModAchat2"), [](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmAjoutModAchat2*>(fenetre);
        EXPECT_EQ(saisie->EdacNature->text(), QStringLiteral("Papier"));
        EXPECT_EQ(saisie->LblMontantRegle->text(), QStringLiteral("120,00"));
        ClickButton(fenetre, QStringLiteral("BtnAnnuler"));
        EXPECT_FALSE(fenetre->isVisible());
    });
    EXPECT_FALSE(SaisirAchat(*md, nullptr));
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 1);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT_DETAIL")), 1);
    // The counts show that nothing was written; this shows that nothing is waiting either. Lines
    // of the copy left among the pending changes could go out with a later save.
    EXPECT_FALSE(md->TblAchatDet.UpdatesPending());
}

} // namespace
