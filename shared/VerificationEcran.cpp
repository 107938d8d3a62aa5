/*
 * Accepts 1024 by 600 itself; one dimension falling short is enough for the box.
 */
#include "VerificationEcran.h"

#include "Messages.h"

bool VerifierEcran(const QSize& taille)
{
    if (taille.width() >= 1024 && taille.height() >= 600)
        return true;
    MessageDlgErreur(QStringLiteral("Les propriétés de l'écran doivent être au minimum de 1024 * 600"));
    return false;
}
