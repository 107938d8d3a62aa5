// The forced values window of a CA12 return: typed figures checked on saving with the focus on
// the offending box, a refused save keeps the window and its edits, "Retour" asks first.

#include "FDeclaTVACA12_Forcer.h"
#include "FenetresCA12Fixture.h"
#include "ModalDriver.h"
#include "TitresCA12Lus.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>

using Kind = ScriptedMessages::Kind;

namespace {

// Adds nothing to the base fixture; the separate type gives these tests a suite name of their own.
struct FDeclaTVACA12_ForcerTest : FenetresCA12Fixture { };

TEST_F(FDeclaTVACA12_ForcerTest, ARefusedSaveKeepsTheWindowWithTheFocusOnTheBoxAndACorrectedOneSaves)
{
    // The script is registered before ForcerDeclaTVACA12 is called, because the window opens
    // inside that call and the script has to be waiting for it.
    OnNextModal(QStringLiteral("FrmDeclaTVACA12_Forcer"), [this](QWidget* w) {
        EXPECT_EQ(Control<QLabel>(w, QStringLiteral("LblRegimeTVA"))->text(), QString::fromUtf8("Débit"));
        EXPECT_EQ(Control<QLabel>(w, QStringLiteral("LblEntreprise"))->text(), QStringLiteral("Entreprise : Essai"));
        TypeText(Control<QLineEdit>(w, QStringLiteral("EdCase5A")), QStringLiteral("1000"), AfterTyping::Leave);
        // 199 is one euro below 20 % of the 1000 typed in EdCase5A, so the save below must refuse
        // it. Leaving the box already carries the figure into box 16, before any check.
        TypeText(Control<QLineEdit>(w, QStringLiteral("EdCase5AT")), QStringLiteral("199"), AfterTyping::Leave);
        EXPECT_EQ(Control<QLabel>(w, QStringLiteral("LblCase16"))->text(), QStringLiteral("199"));
        ClickButton(w, QStringLiteral("BtnGenerer"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->focusWidget(), Control<QLineEdit>(w, QStringLiteral("EdCase5AT")));
        // Read from the table, not from the window: the refused save must have stored nothing.
        EXPECT_EQ(enregistre("CASE_5AT"), 0);
        // Only the tax is typed again. The base of 1000 is still in its box from the first
        // attempt, so 200 now agrees with it and the second click can save.
        TypeText(Control<QLineEdit>(w, QStringLiteral("EdCase5AT")), QStringLiteral("200"), AfterTyping::Leave);
        EXPECT_EQ(Control<QLabel>(w, QStringLiteral("LblTVADue"))->text().trimmed(), QStringLiteral("200"));
        ClickButton(w, QStringLiteral("BtnGenerer"));
    });
    ForcerDeclaTVACA12(nullptr, *md, *md12, 1);
    // An assertion that stops the test, because the next line takes the first message and would
    // read past the end of an empty list.
    ASSERT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).at(0).contains(QStringLiteral("(case 5AT)")));
    EXPECT_EQ(messages.textsOf(Kind::Info).size(), 1);
    EXPECT_EQ(enregistre("CASE_5AT"), 200);
    // Box 56 was never typed: its 200 comes from the recalculated totals, and the same save
    // carries it to MONTANT_DU in the list row.
    EXPECT_EQ(enregistre("CASE_56"), 200);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MONTANT_DU FROM DECLA_TVA WHERE ID = 1")).toDouble(), 200);
    // The script never closes the window itself, so a null pointer here shows that the accepted
    // save ended it.
    EXPECT_EQ(FrmDeclaTVACA12_Forcer, nullptr);
}

TEST_F(FDeclaTVACA12_ForcerTest, RetourAsksBeforeItDropsTheTypedFigures)
{
    // The answers are queued in the order of the clicks: the first "Retour" is answered no, the
    // second yes. Both must be ready before the window opens.
    messages.answer(false);
    messages.answer(true);
    OnNextModal(QStringLiteral("FrmDeclaTVACA12_Forcer"), [](QWidget* w) {
        TypeText(Control<QLineEdit>(w, QStringLiteral("EdCase06")), QStringLiteral("1010"), AfterTyping::Leave);
        ClickButton(w, QStringLiteral("BtnRetour"));
        // After the no, the window stays open and still holds the typed 1010.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Control<QLineEdit>(w, QStringLiteral("EdCase06"))->text(), QStringLiteral("1010"));
        ClickButton(w, QStringLiteral("BtnRetour"));
    });
    ForcerDeclaTVACA12(nullptr, *md, *md12, 1);
    // One question per click: the same text must appear twice, which shows that a first refusal
    // does not silence the second request.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{QString::fromUtf8("Etes-vous certain de vouloir annuler vos modifications ?"),
            QString::fromUtf8("Etes-vous certain de vouloir annuler vos modifications ?")}));
    EXPECT_EQ(enregistre("CASE_06"), 0);
    // The dataset belongs to md12 and outlives the window, so it must have left edit mode;
    // otherwise the dropped figures would still be pending in it.
    EXPECT_EQ(md12->TblDeclaTVACA12Forcer.State(), dsBrowse);
}

TEST_F(FDeclaTVACA12_ForcerTest, EachBoxStandsUnderItsColumnTitleWithTheFormsCaption)
{
    // Texts are copied out while the window exists, since the checks after the call can no longer
    // read its labels.
    QStringList cartouches;
    OnNextModal(QStringLiteral("FrmDeclaTVACA12_Forcer"), [&](QWidget* w) {
        VerifierTitresCA12(*w,
            {{"EdCase5AT", "Taxe due", "Case 5A Taux normal 20%"}, {"EdCase76A", "Base impos.", "Case 76A Prélèvement au profit de l'État"},
                {"EdCase51", "Montant", "Case 51 Crédit à reporter"}});
        // Only labels inside the scroll area are gathered, so a title placed elsewhere in the
        // window cannot satisfy the checks below.
        for (const QLabel* libelle : w->findChild<QScrollArea*>()->widget()->findChildren<QLabel*>())
            cartouches << libelle->text();
        ClickButton(w, QStringLiteral("BtnRetour"));
    });
    messages.answer(true);
    ForcerDeclaTVACA12(nullptr, *md, *md12, 1);
    // No box of the form is shown by its number alone.
    EXPECT_EQ(cartouches.filter(QRegularExpression(QStringLiteral("^Case \\w+ \\.+$"))), QStringList());
    for (const char* titre : {"Nb. Actes", "Nb. passagers", "Nb. Tonnes", "Nb. Etab.", "Taxe déductible", "Montant"})
        EXPECT_TRUE(cartouches.contains(QString::fromUtf8(titre))) << titre;
}

TEST_F(FDeclaTVACA12_ForcerTest, AReturnWithoutItsRecordOpensNothing)
{
    // The fixture inserts return 1 only, so 7 matches no record. No script is registered because
    // no window is expected.
    ForcerDeclaTVACA12(nullptr, *md, *md12, 7);
    EXPECT_EQ(FrmDeclaTVACA12_Forcer, nullptr);
}

} // namespace
