/*
 * Runs the window as a modal local, destroyed once closed.
 */
#include "ListeEcritures.h"

#include "FListeEcritures.h"

void AfficherListeEcritures(QWidget* Proprietaire)
{
    TFrmListeEcritures liste(Proprietaire);
    liste.exec();
}
