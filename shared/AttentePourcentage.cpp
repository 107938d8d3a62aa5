#include "AttentePourcentage.h"

#include "UComponentsFiche.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

void CentrerSurEcran(QWidget* fenetre)
{
    if (QScreen* ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen())
        fenetre->move(ecran->availableGeometry().center() - QPoint(fenetre->width() / 2, fenetre->height() / 2));
}

TAttentePourcentage::TAttentePourcentage(QSize taille, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setFixedSize(taille);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

QLabel* TAttentePourcentage::NouveauLabel(const QString& nom, const QString& texte, const QRect& place, Qt::Alignment alignement)
{
    auto* label = new QLabel(texte, this);
    label->setObjectName(nom);
    label->setGeometry(place);
    label->setAlignment(alignement);
    return label;
}

void TAttentePourcentage::PlacerBarre(QProgressBar* barre)
{
    barre_ = barre;
    barre_->setTextVisible(false);
    barre_->setRange(0, 100);
}

void TAttentePourcentage::SetupProgress([[maybe_unused]] int AArticleCount)
{
    barre_->setMaximum(100);
    barre_->setValue(0);
    QCoreApplication::processEvents();
}

void TAttentePourcentage::StepProgress(int Position)
{
    // Qt ignores a value outside the range; a bar held at its end says more than a frozen one.
    barre_->setValue(std::clamp(Position, barre_->minimum(), barre_->maximum()));
    QCoreApplication::processEvents();
}

void TAttentePourcentage::Progress(int AArticleCount)
{
    SetupProgress(AArticleCount);
    show();
}

void TAttentePourcentage::showEvent(QShowEvent* event)
{
    StylerComplement(*this);
    CentrerSurEcran(this);
    QWidget::showEvent(event);
}
