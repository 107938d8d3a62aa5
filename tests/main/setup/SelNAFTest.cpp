// The activity-code picker over the shipped CODE_NAF rows and over an empty table.
#include "BaseSetup.h"
#include "FSelNAF.h"
#include "Grille.h"
#include "ModalDriver.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using SelNAF = BaseSetup;

} // namespace

TEST_F(SelNAF, OpensOnTheFirstRowAndGivesBackTheChosenCode)
{
    // Set up before SelectCodeNAF, which returns only once the window is closed.
    OnNextModal(QStringLiteral("FrmSelNAF"), [](QWidget* w) {
        EXPECT_FALSE(Control<QPushButton>(w, "BtnFirst")->isEnabled());
        EXPECT_FALSE(Control<QPushButton>(w, "BtnPrec")->isEnabled());
        EXPECT_TRUE(Control<QPushButton>(w, "BtnLast")->isEnabled());
        // From row 1 to row 2: going back becomes possible, and Return then picks row 2, hence the
        // ROWS 2 TO 2 in the expected values.
        ClickButton(w, "BtnSuiv");
        EXPECT_TRUE(Control<QPushButton>(w, "BtnFirst")->isEnabled());
        QTest::keyClick(Control<QTableView>(w, "DbgExercice"), Qt::Key_Return);
    });
    QString code, libelle;
    EXPECT_TRUE(SelectCodeNAF(code, libelle));
    EXPECT_EQ(code, valeur(QStringLiteral("SELECT CODE FROM CODE_NAF ROWS 2 TO 2")).toString());
    EXPECT_EQ(libelle, valeur(QStringLiteral("SELECT LIBELLE FROM CODE_NAF ROWS 2 TO 2")).toString());
    EXPECT_EQ(Nombre(QStringLiteral("CODE_NAF")), 732);

    // Escape makes the call return false and must leave the caller's code as it was, here 9602A.
    OnNextModal(QStringLiteral("FrmSelNAF"), [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QString inchange = QStringLiteral("9602A");
    EXPECT_FALSE(SelectCodeNAF(inchange, libelle));
    EXPECT_EQ(inchange, QStringLiteral("9602A"));
}

TEST_F(SelNAF, AnEmptyTableGivesAnEmptyCode)
{
    sql(QStringLiteral("DELETE FROM CODE_NAF"));
    OnNextModal(QStringLiteral("FrmSelNAF"), [](QWidget* w) {
        // With no row there is nowhere to move, so all four buttons are disabled, yet BtnValider
        // still accepts: the call returns true with both strings empty.
        for (const char* b : {"BtnFirst", "BtnPrec", "BtnSuiv", "BtnLast"})
            EXPECT_FALSE(Control<QPushButton>(w, b)->isEnabled()) << b;
        ClickButton(w, "BtnValider");
    });
    QString code, libelle;
    EXPECT_TRUE(SelectCodeNAF(code, libelle));
    EXPECT_TRUE(code.isEmpty() && libelle.isEmpty());
}
