#include "Navigation.h"

#include "DataSet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace {

QPushButton* Bouton(const QString& nom, QStyle::StandardPixmap icone, const QString& bulle, QWidget* parent)
{
    auto* bouton = new QPushButton(parent);
    bouton->setObjectName(nom);
    bouton->setIcon(parent->style()->standardIcon(icone));
    bouton->setToolTip(bulle);
    bouton->setFixedSize(30, 30);
    bouton->setAutoDefault(false);
    return bouton;
}

} // namespace

TNavigation::TNavigation(TDataSet* DataSet, QWidget* parent)
    : QWidget(parent)
    , dataSet_(DataSet)
{
    BtnFirst = Bouton(QStringLiteral("BtnFirst"), QStyle::SP_MediaSkipBackward, QStringLiteral("Premier enregistrement"), this);
    BtnPrec = Bouton(QStringLiteral("BtnPrec"), QStyle::SP_MediaSeekBackward, QStringLiteral("Enregistrement précédent"), this);
    BtnSuiv = Bouton(QStringLiteral("BtnSuiv"), QStyle::SP_MediaSeekForward, QStringLiteral("Enregistrement suivant"), this);
    BtnLast = Bouton(QStringLiteral("BtnLast"), QStyle::SP_MediaSkipForward, QStringLiteral("Dernier enregistrement"), this);
    auto* ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    const std::pair<QPushButton*, void (TDataSet::*)()> mouvements[]
        = {{BtnFirst, &TDataSet::First}, {BtnPrec, &TDataSet::Prior}, {BtnSuiv, &TDataSet::Next}, {BtnLast, &TDataSet::Last}};
    for (const auto& [bouton, mouvement] : mouvements) {
        ligne->addWidget(bouton);
        connect(bouton, &QPushButton::clicked, this, [this, mouvement = mouvement] {
            (dataSet_->*mouvement)();
            MajNavigation();
        });
    }
}

void TNavigation::MajNavigation()
{
    if (ToujoursActifs)
        return;
    // The rows read so far: a list read by packets is not read to its end to set the buttons.
    const int nombre = dataSet_->Active() ? dataSet_->FetchedCount() : 0;
    const int ligne = dataSet_->RecNo();
    const bool versDebut = nombre > 0 && ligne > 1;
    const bool versFin = nombre > 0 && (ligne < nombre || dataSet_->CanFetchMore() || (DebutAvantFin && ligne == 1));
    BtnFirst->setEnabled(versDebut);
    BtnPrec->setEnabled(versDebut);
    BtnSuiv->setEnabled(versFin);
    BtnLast->setEnabled(versFin);
}
