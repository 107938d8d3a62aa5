/*
 * Builds the row of four buttons and ties each to a move of the data set. A click runs the move,
 * records in borne_ whether it reached an end, refreshes the buttons, then calls ApresMouvement if
 * set. MajNavigation enables the buttons in one of two ways: from the last end reached, or from
 * the row number and the rows fetched. Moves made elsewhere do not pass through here, so the owner
 * calls MajNavigation after them.
 */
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
    // Inside a dialog, push buttons are auto-default and could be triggered by Enter.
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
        const bool arriere = mouvement == &TDataSet::First || mouvement == &TDataSet::Prior;
        // The move is captured by value because the loop variable is gone when the click comes.
        // The data set is read through this, so ChangerDataSet needs no new connections.
        connect(bouton, &QPushButton::clicked, this, [this, mouvement = mouvement, arriere] {
            (dataSet_->*mouvement)();
            if (arriere)
                borne_ = dataSet_->Bof() ? TBorne::Debut : TBorne::Milieu;
            else
                borne_ = dataSet_->Eof() ? TBorne::Fin : TBorne::Milieu;
            MajNavigation();
            if (ApresMouvement)
                ApresMouvement();
        });
    }
}

// Only the pointer changes; the buttons keep their state until MajNavigation runs.
void TNavigation::ChangerDataSet(TDataSet* DataSet)
{
    dataSet_ = DataSet;
}

void TNavigation::MajNavigation()
{
    if (ToujoursActifs)
        return;
    if (SelonBornes) {
        const bool vide = !dataSet_->Active() || dataSet_->IsEmpty();
        const bool debut = !vide && borne_ == TBorne::Debut;
        const bool fin = !vide && borne_ == TBorne::Fin;
        BtnFirst->setEnabled(!vide && !debut);
        BtnPrec->setEnabled(!vide && !debut);
        BtnSuiv->setEnabled(!vide && !fin);
        BtnLast->setEnabled(!vide && !fin);
        return;
    }
    // The rows read so far: a list read by packets is not read to its end to set the buttons.
    const int nombre = dataSet_->Active() ? dataSet_->FetchedCount() : 0;
    const int ligne = dataSet_->RecNo();
    const bool versDebut = nombre > 0 && ligne > 1;
    // With 50 rows fetched and the caret on row 50, next and last stay on while more can be
    // fetched, and go off once nothing is left.
    const bool versFin = nombre > 0 && (ligne < nombre || dataSet_->CanFetchMore());
    BtnFirst->setEnabled(versDebut);
    BtnPrec->setEnabled(versDebut);
    BtnSuiv->setEnabled(versFin);
    BtnLast->setEnabled(versFin);
}
