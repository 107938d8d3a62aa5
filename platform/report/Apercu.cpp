/*
 * Draws the report, captured by reference, on the printer of each paint request; destroying the
 * widget ends the connection.
 */
#include "Apercu.h"

#include "Sorties.h"

#include <QPrintPreviewWidget>
#include <QPrinter>

QMetaObject::Connection RelierApercu(QPrintPreviewWidget& Apercu, const TQuickRep& Rapport)
{
    return QObject::connect(
        &Apercu, &QPrintPreviewWidget::paintRequested, &Apercu, [&Rapport](QPrinter* Imprimante) { DessinerPages(Rapport, *Imprimante); });
}
