// Windows on the smallest screen the program accepts, which every test program runs on: a tall
// body scrolls above buttons that stay in view, a wide strip scrolls sideways, and a window that
// does not fit fails the test that shows it.
#include "PetitEcran.h"
#include "TailleEcran.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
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
    Valider = new QPushButton(QStringLiteral("Valider"), &Fenetre);
    boutons->addWidget(Valider);
    boutons->addWidget(new QPushButton(QStringLiteral("Annuler"), &Fenetre));
    colonne->addLayout(boutons);
}

} // namespace

TEST(TailleEcran, TheTestsRunOnTheSmallestScreenAccepted)
{
    EXPECT_EQ(QGuiApplication::primaryScreen()->size(), TaillePetitEcran);
}

TEST(TailleEcran, AWindowTallerThanTheScreenFailsTheTestThatShowsIt)
{
    QDialog fenetre;
    QPushButton* valider = nullptr;
    ConstruireHaute(fenetre, valider);
    EXPECT_NONFATAL_FAILURE(fenetre.show(), "sur un écran de 1024 x 600");
}

TEST(TailleEcran, ATallBodyScrollsAndItsButtonsStayInView)
{
    QDialog fenetre;
    QPushButton* valider = nullptr;
    ConstruireHaute(fenetre, valider);
    const int hauteurVoulue = fenetre.sizeHint().height();
    DefilerCorps(fenetre);
    fenetre.show();
    ASSERT_GT(hauteurVoulue, TaillePetitEcran.height());
    EXPECT_LE(fenetre.frameGeometry().height(), TaillePetitEcran.height());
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
    colonne->addStretch();
    TaillerFenetre(fenetre, {1400, 500});
    fenetre.show();
    QApplication::processEvents();
    EXPECT_LE(fenetre.frameGeometry().width(), TaillePetitEcran.width());
    EXPECT_GT(defilante->height(), 124);
    EXPECT_LT(defilante->height(), 124 + 40);

    bande->setFixedSize(300, 124);
    QApplication::processEvents();
    fenetre.layout()->activate();
    EXPECT_EQ(defilante->height(), 124);
}
