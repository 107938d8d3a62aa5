// Windows on the smallest screen the program accepts, which every test program runs on: a tall
// body scrolls above buttons that stay in view, a wide strip scrolls sideways, and a window that
// does not fit fails the test that shows it.
#include "PetitEcran.h"
#include "TailleEcran.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A column of labels far taller than the screen, above a row of two buttons.
void ConstruireHaute(QDialog& Fenetre, QPushButton*& Valider)
{
    auto* colonne = new QVBoxLayout(&Fenetre);
    for (int i = 0; i < 60; ++i)
        colonne->addWidget(new QLabel(QStringLiteral("Ligne %1").arg(i), &Fenetre));
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    // Handed back to the caller, which later needs to find where this button ends up.
    Valider = new QPushButton(QStringLiteral("Valider"), &Fenetre);
    boutons->addWidget(Valider);
    boutons->addWidget(new QPushButton(QStringLiteral("Annuler"), &Fenetre));
    // The button row comes last in the column, below the lines that are expected to scroll.
    colonne->addLayout(boutons);
}

// Keeps the content tiny, so that only the size and position chosen by the test decide whether the
// window fits.
void ConstruireBoutons(QDialog& Fenetre)
{
    auto* colonne = new QVBoxLayout(&Fenetre);
    colonne->addWidget(new QPushButton(QStringLiteral("Fermer"), &Fenetre));
}

} // namespace

TEST(TailleEcran, TheTestsRunOnTheSmallestScreenAccepted)
{
    // The other tests rely on this size, both in their figures and in the expected failure texts.
    EXPECT_EQ(QGuiApplication::primaryScreen()->size(), TaillePetitEcran);
}

TEST(TailleEcran, AWindowTallerThanTheScreenFailsTheTestThatShowsIt)
{
    QDialog fenetre;
    QPushButton* valider = nullptr;
    ConstruireHaute(fenetre, valider);
    // The check runs during show() itself. The macro expects exactly one non-fatal failure
    // containing this text, so a window that passed silently would fail here.
    EXPECT_NONFATAL_FAILURE(fenetre.show(), "sur un écran de 1024 x 600");
}

TEST(TailleEcran, AWindowPlacedPartlyOffTheScreenFailsTheTestThatShowsIt)
{
    QDialog fenetre;
    ConstruireBoutons(fenetre);
    fenetre.resize(400, 300);
    // The height alone would fit, but 400 + 300 puts the bottom edge at 700 on a screen 600 high.
    fenetre.move(0, 400);
    EXPECT_NONFATAL_FAILURE(fenetre.show(), "hors de l'écran");
}

TEST(TailleEcran, AWindowCentredOnTheScreenIsInsideIt)
{
    QDialog fenetre;
    ConstruireBoutons(fenetre);
    // Leaves 24 pixels across and 40 down on a 1024 x 600 screen for the window frame.
    TaillerFenetre(fenetre, {1000, 560});
    CentrerFenetre(fenetre);
    fenetre.show();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(fenetre.frameGeometry()));
    const QPoint milieu = QGuiApplication::primaryScreen()->availableGeometry().center() - fenetre.frameGeometry().center();
    // Centres are whole pixels, so rounding may shift each axis by one.
    EXPECT_LE(milieu.manhattanLength(), 2);
}

TEST(TailleEcran, AFieldReachedOnlyBySideScrollingFailsTheTestThatShowsIt)
{
    // With its sideways scroll bar, or without it (the field is out of reach all the same).
    const std::pair<Qt::ScrollBarPolicy, const char*> cas[]
        = {{Qt::ScrollBarAsNeeded, "Zone défile de côté"}, {Qt::ScrollBarAlwaysOff, "Zone défile de côté"}};
    for (const auto& [politique, message] : cas) {
        QDialog fenetre;
        auto* colonne = new QVBoxLayout(&fenetre);
        auto* corps = new QWidget;
        auto* ligne = new QHBoxLayout(corps);
        // Pushes the field past 900 pixels in a window 400 wide, so it starts out of view.
        ligne->addSpacing(900);
        auto* champ = new QLineEdit(corps);
        champ->setObjectName(QStringLiteral("EdLoin"));
        ligne->addWidget(champ);
        auto* zone = new QScrollArea(&fenetre);
        zone->setObjectName(QStringLiteral("Zone"));
        // The body follows the width of the area but not below its own minimum, which the spacing
        // keeps above 900, so it still overflows.
        zone->setWidgetResizable(true);
        zone->setHorizontalScrollBarPolicy(politique);
        zone->setWidget(corps);
        colonne->addWidget(zone);
        fenetre.resize(400, 300);
        EXPECT_NONFATAL_FAILURE(fenetre.show(), message);
    }
}

TEST(TailleEcran, APageTreeThatCutsANameFailsAndOneSizedToItsNamesPasses)
{
    const QString longue = QStringLiteral("Coordonnées de l'entreprise et complément d'informations");
    QDialog etroite;
    auto* colonne = new QVBoxLayout(&etroite);
    auto* arbre = new QTreeWidget(&etroite);
    arbre->setObjectName(QStringLiteral("TreeView"));
    arbre->setHeaderHidden(true);
    new QTreeWidgetItem(arbre, {longue});
    // Far too narrow for the long name, which the tree has to cut.
    arbre->setFixedWidth(85);
    colonne->addWidget(arbre);
    EXPECT_NONFATAL_FAILURE(etroite.show(), "TreeView coupe ses libellés");

    QDialog large;
    auto* autre = new QVBoxLayout(&large);
    auto* pages = new QTreeWidget(&large);
    pages->setHeaderHidden(true);
    new QTreeWidgetItem(pages, {longue});
    LargeurArbre(*pages);
    autre->addWidget(pages);
    large.show();
    // Read after show(), once the layout has given the viewport its real width. The cast is needed
    // because QTreeView makes this method protected while its base class leaves it public; the
    // call still reaches the tree's own version.
    EXPECT_GE(pages->viewport()->width(), static_cast<const QAbstractItemView*>(pages)->sizeHintForColumn(0));
}

TEST(TailleEcran, ATallBodyScrollsAndItsButtonsStayInView)
{
    QDialog fenetre;
    QPushButton* valider = nullptr;
    ConstruireHaute(fenetre, valider);
    // Measured before the body is made to scroll, because the hint no longer reflects the full
    // column afterwards.
    const int hauteurVoulue = fenetre.sizeHint().height();
    DefilerCorps(fenetre);
    fenetre.show();
    // Makes sure the content really was too tall; otherwise the checks below would prove nothing.
    ASSERT_GT(hauteurVoulue, TaillePetitEcran.height());
    EXPECT_LE(fenetre.frameGeometry().height(), TaillePetitEcran.height());
    // The button may sit inside a nested widget, so its position is converted to window
    // coordinates before the comparison.
    const QRect place(valider->mapTo(&fenetre, QPoint(0, 0)), valider->size());
    EXPECT_TRUE(fenetre.rect().contains(place));
    // Every line is still there, in the scrolling body.
    EXPECT_EQ(fenetre.findChildren<QLabel*>().size(), 60);
}

TEST(TailleEcran, ASmallWindowKeepsItsDesignedSize)
{
    QDialog fenetre;
    auto* colonne = new QVBoxLayout(&fenetre);
    colonne->addWidget(new QLabel(QStringLiteral("Corps"), &fenetre));
    colonne->addWidget(new QPushButton(QStringLiteral("Fermer"), &fenetre));
    DefilerCorps(fenetre);
    TaillerFenetre(fenetre, {500, 300});
    EXPECT_EQ(fenetre.size(), QSize(500, 300));
    // Asks for more than the screen in both directions: the size has to be cut down, where 500 x
    // 300 was kept exactly.
    TaillerFenetre(fenetre, {1300, 900});
    EXPECT_LE(fenetre.frameGeometry().width(), TaillePetitEcran.width());
    EXPECT_LE(fenetre.frameGeometry().height(), TaillePetitEcran.height());
}

TEST(TailleEcran, AStripWiderThanTheWindowScrollsSidewaysAndGrowsByItsScrollBarOnly)
{
    QWidget fenetre;
    auto* colonne = new QVBoxLayout(&fenetre);
    auto* bande = new QWidget;
    bande->setFixedSize(1500, 124);
    QWidget* defilante = BandeDefilante(bande, &fenetre);
    colonne->addWidget(defilante);
    // Takes the spare height, so that the strip's height reflects its own needs.
    colonne->addStretch();
    TaillerFenetre(fenetre, {1400, 500});
    fenetre.show();
    // Lets the pending layout and scroll bar updates run before the heights are read.
    QApplication::processEvents();
    EXPECT_LE(fenetre.frameGeometry().width(), TaillePetitEcran.width());
    EXPECT_GT(defilante->height(), 124);
    // The strip may grow only by the thickness of a scroll bar: more than 124, yet under 164.
    EXPECT_LT(defilante->height(), 124 + 40);

    // Now narrower than the window, the strip needs no scroll bar and must give back the extra
    // height.
    bande->setFixedSize(300, 124);
    QApplication::processEvents();
    fenetre.layout()->activate();
    EXPECT_EQ(defilante->height(), 124);
}
