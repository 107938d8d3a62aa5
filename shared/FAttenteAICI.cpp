/*
 * Lays out a fixed-size wait window and formats its two counters. The counters and the bar are
 * independent: setting a counter does not move the bar.
 */
#include "FAttenteAICI.h"

namespace {

// Zero gives "-", and the sign is dropped. One space goes before the last three digits: 1234 has
// four digits, so it is inserted at position 1 and gives "1 234", while 999 stays as it is.
QString Compteur(int nombre)
{
    if (nombre == 0)
        return QStringLiteral("-");
    // Widened to 64 bits before qAbs, because the lowest int has no positive counterpart in 32
    // bits.
    QString chiffres = QString::number(qAbs(static_cast<qint64>(nombre)));
    if (chiffres.length() > 3)
        chiffres.insert(chiffres.length() - 3, QLatin1Char(' '));
    return chiffres;
}

} // namespace

TFrmAttenteAICI::TFrmAttenteAICI(QWidget* parent)
    : TAttentePourcentage(QSize(640, 154), parent)
{
    auto* haut = new QWidget(this);
    haut->setObjectName(QStringLiteral("PnlTitre"));
    // A plain child widget does not paint its palette's background without this.
    haut->setAutoFillBackground(true);
    QPalette palette = haut->palette();
    palette.setColor(QPalette::Window, QColor(245, 245, 245));
    haut->setPalette(palette);
    haut->setGeometry(0, 0, 640, 57);

    LblTitre = new QLabel(QStringLiteral("Obtention des informations sur le statut de mes clients..."), haut);
    LblTitre->setObjectName(QStringLiteral("LblTitre"));
    LblTitre->setFont(QFont(QStringLiteral("Segoe UI"), 11));
    LblTitre->setAlignment(Qt::AlignCenter);
    LblTitre->setGeometry(0, 0, 640, 57);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(24, 80, 312, 22);
    PlacerBarre(ProgressBar);

    NouveauLabel(QStringLiteral("LblAction"), QStringLiteral("Nombre de lignes du fichier traitées"), QRect(24, 112, 312, 22),
        Qt::AlignLeft | Qt::AlignVCenter);
    // Both counters stay blank until they are first set. This one is aligned right and the total
    // left, so the numbers stay against the slash however many digits they have.
    LblAvancement = NouveauLabel(QStringLiteral("LblAvancement"), QString(), QRect(400, 80, 100, 22), Qt::AlignRight | Qt::AlignVCenter);
    NouveauLabel(QStringLiteral("LblSur"), QStringLiteral("/"), QRect(504, 80, 12, 22), Qt::AlignCenter);
    LblTotal = NouveauLabel(QStringLiteral("LblTotal"), QString(), QRect(520, 80, 96, 22), Qt::AlignLeft | Qt::AlignVCenter);
}

void TFrmAttenteAICI::SetAvancement(int nombre)
{
    LblAvancement->setText(Compteur(nombre));
}

void TFrmAttenteAICI::SetTotal(int nombre)
{
    LblTotal->setText(Compteur(nombre));
}
