// Disabled commands look disabled: a glass button and a menu entry are drawn apart from the same
// control enabled, in every colour and every menu look.
#include "BoutonVerre.h"
#include "UClassesRegles.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QSet<QRgb> Couleurs(const QImage& Image)
{
    QSet<QRgb> couleurs;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            couleurs.insert(Image.pixel(x, y));
    return couleurs;
}

// The entry's row as the menu draws it.
QImage ImageLigne(QMenu& Menu, QAction* Action)
{
    return Menu.grab(Menu.actionGeometry(Action)).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(EtatDesactive, ADisabledGlassButtonKeepsNoneOfItsColours)
{
    const std::pair<TColor, TColor> couleurs[] = {{RougeRepos, RougeSurvol}, {BleuRepos, BleuSurvol}, {GrisRepos, GrisSurvol}};
    for (const auto& [repos, survol] : couleurs) {
        QWidget fenetre;
        QPushButton* actif = BoutonVerre(&fenetre, QStringLiteral("BtnActif"), QStringLiteral("Import"), repos, survol);
        QPushButton* inactif = BoutonVerre(&fenetre, QStringLiteral("BtnInactif"), QStringLiteral("Import"), repos, survol);
        inactif->setEnabled(false);
        for (QPushButton* b : {actif, inactif})
            b->resize(120, 32);
        const QImage imageActif = actif->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage imageInactif = inactif->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb fondActif = imageActif.pixel(4, 4);
        const QSet<QRgb> inactives = Couleurs(imageInactif);
        EXPECT_FALSE(inactives.contains(fondActif)) << repos;
        // The caption's colour: the one that covers the most pixels after the background.
        QHash<QRgb, int> nombre;
        for (int y = 0; y < imageActif.height(); ++y)
            for (int x = 0; x < imageActif.width(); ++x)
                ++nombre[imageActif.pixel(x, y)];
        nombre.remove(fondActif);
        nombre.remove(imageActif.pixel(0, 0));
        ASSERT_FALSE(nombre.isEmpty()) << repos;
        const QRgb legende = std::max_element(nombre.cbegin(), nombre.cend()).key();
        EXPECT_FALSE(inactives.contains(legende)) << repos;
        actif->setEnabled(false);
        EXPECT_EQ(actif->grab().toImage().convertToFormat(QImage::Format_RGB32), imageInactif) << repos;
    }
}

TEST(EtatDesactive, ADisabledMenuEntryIsDrawnApartInEveryLook)
{
    for (int style = 0; style < NomsStylesMenu().size(); ++style) {
        QMenuBar barre;
        auto* menu = new QMenu(QStringLiteral("Paramétrage Paiement"), &barre);
        barre.addMenu(menu);
        QAction* premier = menu->addAction(QStringLiteral("Mode de paiement"));
        QAction* second = menu->addAction(QStringLiteral("Mode de paiement"));
        QAction* inactif = menu->addAction(QStringLiteral("Mode de paiement"));
        inactif->setEnabled(false);
        AppliquerStyleMenu(&barre, style);
        menu->ensurePolished();
        menu->resize(menu->sizeHint());
        const QString nom = NomsStylesMenu().at(style);
        // Two enabled entries are drawn alike, so what sets the third apart is its state.
        EXPECT_EQ(ImageLigne(*menu, premier), ImageLigne(*menu, second)) << nom.toStdString();
        EXPECT_NE(ImageLigne(*menu, premier), ImageLigne(*menu, inactif)) << nom.toStdString();
    }
}
