#include "MenuLateral.h"

#include "ComposantsComplement.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace {

// The first and last columns of the picture holding a pixel that stands out from the Fond it was
// drawn on, a greyed caption's included; none when the last is before the first.
std::pair<int, int> Encre(const QImage& Image, QColor Fond = Qt::white)
{
    int gauche = Image.width(), droite = -1;
    for (int x = 0; x < Image.width(); ++x)
        for (int y = 0; y < Image.height(); ++y)
            if (std::abs(qGray(Image.pixel(x, y)) - qGray(Fond.rgb())) > 25) {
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
        // Drawn on what sets its caption off, whatever colours the add-on's look gives it.
        const QColor texte = bouton->palette().color(QPalette::ButtonText);
        const QColor fond = qGray(texte.rgb()) > 128 ? QColor(Qt::black) : QColor(Qt::white);
        QImage image(bouton->size(), QImage::Format_ARGB32);
        image.fill(fond);
        bouton->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const auto [gauche, droite] = Encre(image.copy(LargeurCompacte, 0, image.width() - LargeurCompacte, image.height()), fond);
        // A caption cut at the button's edge leaves its last letter's ink against it.
        if (droite < gauche || LargeurCompacte + droite >= image.width() - 3)
            coupees << bouton->text();
    }
    return coupees;
}
