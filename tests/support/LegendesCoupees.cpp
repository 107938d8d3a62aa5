#include "LegendesCoupees.h"

#include <QPushButton>

QStringList LegendesCoupees(const QWidget& Fenetre)
{
    QStringList coupees;
    for (const QPushButton* bouton : Fenetre.findChildren<QPushButton*>())
        if (bouton->isVisibleTo(&Fenetre) && bouton->width() < bouton->sizeHint().width())
            coupees << QStringLiteral("%1 « %2 »").arg(bouton->objectName(), bouton->text());
    return coupees;
}
