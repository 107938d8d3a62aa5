/*
 * Builds the wait window with its title band, bar and counters, and styles it once everything is
 * in place. The widgets are reachable by derived windows and callers, which can change the texts.
 * The counters are plain labels and leave the bar untouched.
 */
#include "FAttenteFactures.h"

#include "UComponentsFiche.h"

TFrmAttenteFactures::TFrmAttenteFactures(QWidget* parent)
    : TAttentePourcentage(QSize(464, 160), parent)
{
    setWindowTitle(QStringLiteral("Veuillez patienter quelques instants..."));

    PnlTitre = new QWidget(this);
    PnlTitre->setObjectName(QStringLiteral("PnlTitre"));
    // Needed for the band to paint the grey set in its palette.
    PnlTitre->setAutoFillBackground(true);
    QPalette palette = PnlTitre->palette();
    palette.setColor(QPalette::Window, QColor(224, 224, 224));
    PnlTitre->setPalette(palette);
    PnlTitre->setGeometry(0, 0, 464, 57);

    LblTitre = new QLabel(QStringLiteral("Veuillez patienter quelques instants.... Export Excel en cours"), PnlTitre);
    LblTitre->setObjectName(QStringLiteral("LblTitre"));
    LblTitre->setFont(QFont(QStringLiteral("Segoe UI"), 10));
    LblTitre->setAlignment(Qt::AlignCenter);
    // Lets a longer title take a second line within the 57-pixel band.
    LblTitre->setWordWrap(true);
    LblTitre->setGeometry(8, 0, 448, 57);

    PBCalcul = new QProgressBar(this);
    PBCalcul->setObjectName(QStringLiteral("PBCalcul"));
    PBCalcul->setGeometry(20, 80, 267, 22);
    PlacerBarre(PBCalcul);

    LblAction = NouveauLabel(QStringLiteral("LblAction"), QStringLiteral("Nombre de lignes du fichier traitées"), QRect(20, 112, 300, 22),
        Qt::AlignLeft | Qt::AlignVCenter);
    LblAvancement = NouveauLabel(QStringLiteral("LblAvancement"), QString(), QRect(296, 80, 70, 22), Qt::AlignRight | Qt::AlignVCenter);
    LblSur = NouveauLabel(QStringLiteral("LblSur"), QStringLiteral("/"), QRect(368, 80, 12, 22), Qt::AlignCenter);
    LblTotal = NouveauLabel(QStringLiteral("LblTotal"), QString(), QRect(382, 80, 62, 22), Qt::AlignLeft | Qt::AlignVCenter);
    // Comes last so that the window is passed with all the children created above. Labels a
    // derived window adds in its own constructor do not exist yet at this point.
    StylerComplement(*this);
}

void TFrmAttenteFactures::SetAvancement(int nombre)
{
    // Digits are written without grouping, and zero shows as "0": 1234 reads "1234".
    LblAvancement->setText(QString::number(nombre));
}

void TFrmAttenteFactures::SetTotal(int nombre)
{
    LblTotal->setText(QString::number(nombre));
}
