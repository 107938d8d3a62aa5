// Opening a form: the open form of its class is shown again rather than a second one made.
#include "CreerFiche.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class FichePlanningEssai : public QDialog { };

TEST(CreerFiche, MaxSizeShowsOneResizableFormWithoutWaiting)
{
    FichePlanningEssai* fiche = nullptr;
    CreerFicheSelectMaxSize(fiche);
    ASSERT_NE(fiche, nullptr);
    const QPointer<FichePlanningEssai> premiere(fiche);
    EXPECT_TRUE(fiche->isVisible());
    EXPECT_FALSE(fiche->isModal());
    EXPECT_TRUE(fiche->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(fiche->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(fiche->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));

    FichePlanningEssai* encore = nullptr;
    CreerFicheSelectMaxSize(encore);
    EXPECT_EQ(encore, premiere.data());

    // The modal opening finds the same open form too, makes it modal, and frees it when it closes.
    FichePlanningEssai* modale = nullptr;
    QWidget* vue = nullptr;
    QTimer::singleShot(0, [&] {
        vue = QApplication::activeModalWidget();
        if (premiere)
            premiere->accept();
    });
    EXPECT_EQ(CreerFicheSelect(modale), QDialog::Accepted);
    EXPECT_EQ(vue, static_cast<QWidget*>(fiche));
    EXPECT_TRUE(premiere.isNull());
    EXPECT_EQ(modale, nullptr);
}

TEST(CreerFiche, MinimisedFormStaysMinimisedWhenOpenedWithoutWaiting)
{
    FichePlanningEssai* fiche = nullptr;
    CreerFicheSelectMaxSize(fiche);
    fiche->showMinimized();
    FichePlanningEssai* encore = nullptr;
    CreerFicheSelectMaxSize(encore);
    EXPECT_EQ(encore, fiche);
    EXPECT_TRUE(encore->isMinimized());
    delete fiche;
}

} // namespace
