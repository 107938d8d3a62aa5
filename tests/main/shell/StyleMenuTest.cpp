/*
 * Drives the menu style window as a user would, cancelling once and validating once, and after
 * each checks the stored number and the menu bar's style sheet. A second test calls the styling
 * function directly on a bare menu bar, with numbers at and beyond the ends of the table.
 */
#include "FStyleMenu.h"
#include "PrincipaleFixture.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UStdCom1Fiche.h"

#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

class StyleMenu : public FenetrePrincipaleTest {
protected:
    // Reads the column with its own query, so the check sees the database and not the value held
    // by ParamGeneraux.
    int StyleStocke()
    {
        TQuery q;
        q.SetDatabase(&module->VaDovuzADO);
        q.SetSQL(QStringLiteral("SELECT MENU_STYLE FROM PARAM_GENE_APPLI"));
        q.Open();
        return q.Fields(0).AsInteger();
    }
};

} // namespace

TEST_F(StyleMenu, ValiderAppliesAndStoresTheStyleAnnulerChangesNothing)
{
    sql(QStringLiteral("DELETE FROM PARAM_GENE_APPLI"));
    sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, MENU_STYLE) VALUES (1, 2)"));
    // The row was written by direct SQL, so the parameter object is given the same 2 before the
    // window is built.
    ParamGeneraux->SetMenuStyle(2);
    TFrmPrincipale& fenetre = Fenetre();
    const QString avant = fenetre.menuBar()->styleSheet();

    int ouvertSur = -1;
    OnNextModal([&](QWidget* f) {
        auto* liste = f->findChild<QListWidget*>(QStringLiteral("ListeStyle"));
        ouvertSur = liste->currentRow();
        liste->setCurrentRow(14);
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BtnAnnuler")), Qt::LeftButton);
    });
    CreerFicheSelect(FrmStyleMenu);
    EXPECT_EQ(ouvertSur, 2);
    EXPECT_EQ(StyleStocke(), 2);
    EXPECT_EQ(fenetre.menuBar()->styleSheet(), avant);

    OnNextModal([](QWidget* f) {
        f->findChild<QListWidget*>(QStringLiteral("ListeStyle"))->setCurrentRow(14);
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("BtnValider")), Qt::LeftButton);
    });
    CreerFicheSelect(FrmStyleMenu);
    EXPECT_EQ(StyleStocke(), 14);
    EXPECT_EQ(ParamGeneraux->WMenuStyle(), 14);
    EXPECT_NE(fenetre.menuBar()->styleSheet(), avant);
    EXPECT_TRUE(messages.calls().empty());
}

TEST(StyleMenuLook, ANumberOutsideTheTableChangesNothing)
{
    QMenuBar barre;
    AppliquerStyleMenu(&barre, 0);
    const QString ombrix = barre.styleSheet();
    EXPECT_FALSE(ombrix.isEmpty());
    // With 22 names the valid numbers run from 0 to 21: 22 is the first past the end.
    AppliquerStyleMenu(&barre, 22);
    AppliquerStyleMenu(&barre, -1);
    EXPECT_EQ(barre.styleSheet(), ombrix);
    EXPECT_EQ(NomsStylesMenu().size(), 22);
    EXPECT_EQ(NomsStylesMenu().front(), QStringLiteral("Ombrix"));
    EXPECT_EQ(NomsStylesMenu().back(), QStringLiteral("Vista"));
}
