#include "MenuLateral.h"

#include "ComposantsComplement.h"

#include <QImage>
#include <QPainter>

namespace {

// The first and last columns of the picture holding a pixel darker than the white it was drawn
// on, a greyed caption's included; none when the last is before the first.
std::pair<int, int> Encre(const QImage& Image)
{
    int gauche = Image.width(), droite = -1;
    for (int x = 0; x < Image.width(); ++x)
        for (int y = 0; y < Image.height(); ++y)
            if (qGray(Image.pixel(x, y)) < 230) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    return {gauche, droite};
}

} // namespace

QStringList IconesVides(const TCategoryButtons& Menu)
{
    QStringList vides;
    for (const TBoutonCategorie* bouton : Menu.Boutons()) {
        QImage icone(24, 24, QImage::Format_ARGB32);
        icone.fill(Qt::white);
        QPainter(&icone).drawPixmap(0, 0, bouton->icon().pixmap(24, 24));
        const auto [gauche, droite] = Encre(icone);
        if (droite < gauche)
            vides << bouton->objectName();
    }
    return vides;
}

QStringList LegendesMenuCoupees(const TCategoryButtons& Menu, int LargeurCompacte)
{
    QStringList coupees;
    for (TBoutonCategorie* bouton : Menu.Boutons()) {
        QImage image(bouton->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        bouton->render(&image);
        const auto [gauche, droite] = Encre(image.copy(LargeurCompacte, 0, image.width() - LargeurCompacte, image.height()));
        // A caption cut at the button's edge leaves its last letter's ink against it.
        if (droite < gauche || LargeurCompacte + droite >= image.width() - 3)
            coupees << bouton->text();
    }
    return coupees;
}
