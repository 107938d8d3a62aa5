// The recapitulative CA12 report's window: it opens on the current year's report, a typed amount
// recomputes the totals on screen at once, a run puts it back to 0, and a click on an amount
// lists what lies behind it or says why nothing does.
#include "ClientDataSet.h"
#include "FRapportRecapTVA_CA12.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "RapportRecapCA12Fixture.h"
#include "TitresCA12Lus.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// Adds the real window to the report fixture. The fixture's own module is released in SetUp, so a
// test here must not use md, calculer or caseRapport. It posts its lines first, then calls ouvrir
// and reads the controls. The window is a raw pointer owned by this struct, so ouvrir is meant to
// run once per test.
struct FRapportRecapCA12 : RapportRecapCA12Fixture {
    void SetUp() override
    {
        RapportRecapCA12Fixture::SetUp();
        md.reset();
    }
    void TearDown() override
    {
        // Goes before the base teardown, so the window never outlives the fixture it reads from.
        // Deleting a null pointer does nothing, which covers a test that never called ouvrir.
        delete fenetre;
        RapportRecapCA12Fixture::TearDown();
    }
    void ouvrir()
    {
        fenetre = new TFrmRapportRecapTVA_CA12;
        fenetre->show();
    }
    // Reads the Qt property by name on a plain QWidget, so one helper serves both the labels and
    // the edit boxes.
    QString montant(const char* Controle) const { return Control<QWidget>(fenetre, QString::fromLatin1(Controle))->property("text").toString(); }
    void cliquer(const char* Controle) { QTest::mouseClick(Control<QLabel>(fenetre, QString::fromLatin1(Controle)), Qt::LeftButton); }

    TFrmRapportRecapTVA_CA12* fenetre = nullptr;
};

TEST_F(FRapportRecapCA12, OpensOnTheCurrentYearsReport)
{
    ligneTVA(Avec(LigneSur("4457110000", "03", 0, 8000), [](LigneTVA& l) { l.Base = 40000; }));
    ouvrir();
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Rapport récapitulatif TVA CA 12"));
    EXPECT_EQ(Control<QComboBox>(fenetre, QStringLiteral("EdPeriodeTVA"))->currentText(), QStringLiteral("Année courante"));
    EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("EdAcDate"))->text(), QStringLiteral("01/01/2025"));
    EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("DBPlannerDatePicker1"))->text(), QStringLiteral("31/12/2025"));
    EXPECT_EQ(montant("EdCase5A"), QStringLiteral("40 000,00"));
    EXPECT_EQ(montant("EdCase5AT"), QStringLiteral("8 000,00"));
    EXPECT_EQ(montant("EdCase21"), QStringLiteral("80,00"));
    EXPECT_EQ(montant("EdCase28"), QStringLiteral("7 920,00"));
    EXPECT_EQ(montant("EdCase02"), QStringLiteral("-"));
}

TEST_F(FRapportRecapCA12, ATypedAmountRecomputesTheTotalsAtOnceAndARunPutsItBack)
{
    ouvrir();
    fenetre->activateWindow();
    // The focus check further down only holds in an active window, so the test stops here if
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    TypeText(fenetre, QStringLiteral("EdCase24"), QStringLiteral("1 000"), AfterTyping::Enter);
    EXPECT_EQ(montant("EdCase26"), QStringLiteral("1 000,00"));
    EXPECT_EQ(montant("EdCase29"), QStringLiteral("1 000,00"));
    EXPECT_EQ(montant("EdCase35"), QStringLiteral("1 000,00"));
    // Return moved on to the next box.
    EXPECT_TRUE(Control<QLineEdit>(fenetre, QStringLiteral("EdCase25"))->hasFocus());
    TypeText(fenetre, QStringLiteral("EdCase17"), QStringLiteral("1500,5"), AfterTyping::Leave);
    EXPECT_EQ(montant("EdCase19"), QStringLiteral("1 500,50"));
    EXPECT_EQ(montant("EdCase28"), QStringLiteral("500,50"));
    EXPECT_EQ(montant("EdCase29"), QStringLiteral("-"));
    ClickButton(fenetre, QStringLiteral("BtnNouveau"));
    for (const char* controle : {"EdCase24", "EdCase17", "EdCase26", "EdCase28", "EdCase35"})
        EXPECT_EQ(montant(controle), QStringLiteral("-")) << controle;
}

TEST_F(FRapportRecapCA12, AClickOnAnAmountOpensTheWindowOfItsKind)
{
    ligneTVA(Avec(LigneSur("4456610000", "03", 80, 0), [](LigneTVA& l) { l.Achat = 3; }));
    ouvrir();
    QString nom, solde;
    // Registered before the click, because a modal window keeps the click from returning until it
    // is closed. The step copies what the test needs into locals, then closes the window itself.
    OnNextModal([&](QWidget* detail) {
        nom = detail->objectName();
        solde = Control<QLabel>(detail, QStringLiteral("LblSolde"))->text();
        ClickButton(detail, QStringLiteral("BtnFermer"));
    });
    cliquer("EdCase20");
    // Without this check, a click that opened no window would show up only as two empty strings
    // below.
    ExpectModalStepsDone();
    EXPECT_EQ(nom, QStringLiteral("FrmDetailDeclaTVA_TVA"));
    EXPECT_EQ(solde, QStringLiteral("- 80,00"));
}

TEST_F(FRapportRecapCA12, TheAmountsNothingIsComputedForSaySo)
{
    ouvrir();
    const std::pair<const char*, QString> cas[] = {
        {"EdCase01", QStringLiteral("Aucune donnée pour cette rubrique")},
        {"EdCase5AT", QStringLiteral("Aucune donnée pour cette rubrique")},
        {"EdCase36T", QStringLiteral("Non calculé dans cette version")},
        {"EdCase4A", QStringLiteral("Non calculé dans cette version")},
    };
    for (const auto& [controle, message] : cas) {
        SCOPED_TRACE(controle);
        // Emptied before each click, so the comparison demands exactly one information message
        // from this click, not one left by the previous box.
        messages.clear();
        cliquer(controle);
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{message});
    }
}

TEST_F(FRapportRecapCA12, TheOtherTaxesStandUnderTheirColumnTitlesWithTheirLegalCaptions)
{
    ouvrir();
    VerifierTitresCA12(*fenetre);
    QStringList libelles;
    for (const QLabel* l : fenetre->findChildren<QLabel*>())
        libelles << l->text();
    // Only the line 8B is its number alone, as the form has it.
    EXPECT_EQ(libelles.filter(QRegularExpression(QStringLiteral("^Case \\w+$"))), QStringList{QStringLiteral("Case 8B")});
}

} // namespace
