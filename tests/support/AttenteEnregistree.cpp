/*
 * Records each text shown; one showing without the wait cursor turns sablier false for good.
 */
#include "AttenteEnregistree.h"

#include <QGuiApplication>

void AttenteEnregistree::Afficher(const QString& Texte)
{
    textes << Texte;
    const QCursor* curseur = QGuiApplication::overrideCursor();
    sablier = sablier && curseur && curseur->shape() == Qt::WaitCursor;
    visible = true;
}
