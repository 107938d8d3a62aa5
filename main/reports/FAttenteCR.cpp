/*
 * Lays out two centred captions and a progress bar on a 420 by 130 window, on top of what the base
 * class provides.
 */
#include "FAttenteCR.h"

TFrmAttenteCR::TFrmAttenteCR(QWidget* parent)
    : TAttentePourcentage(QSize(420, 130), parent)
{
    setObjectName(QStringLiteral("FrmAttenteCR"));
    const QString patienter = QStringLiteral("Veuillez patienter quelques instants...");
    setWindowTitle(patienter);
    NouveauLabel(QStringLiteral("Label1"), patienter, QRect(16, 12, 388, 22), Qt::AlignCenter);
    NouveauLabel(QStringLiteral("Label2"), QStringLiteral("Calcul en cours..."), QRect(16, 40, 388, 22), Qt::AlignCenter);
    PBCalcul = new QProgressBar(this);
    PBCalcul->setObjectName(QStringLiteral("PBCalcul"));
    PBCalcul->setGeometry(16, 80, 388, 22);
    // The bar has to exist before the base class can be given it.
    PlacerBarre(PBCalcul);
}
