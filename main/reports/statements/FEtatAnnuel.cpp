/*
 * Provides the frame of the statement screens: heading, scrolling grid, buttons, and amounts that
 * can be clicked. A derived constructor fills the grid through Legende, Valeur and ValeurRubrique.
 * The first show event writes the heading and calls the derived Calculer, which puts the figures
 * into the labels. A click on a rubric's amount has the module list its accounts and opens the
 * detail window on the result.
 */
#include "FEtatAnnuel.h"

#include "BoutonVerre.h"
#include "EnteteRapport.h"
#include "FDetailRubrique.h"
#include "MEtatAnnuel.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

void MettreEnGras(QWidget* Texte, bool Gras)
{
    QFont f = Texte->font();
    f.setBold(Gras);
    Texte->setFont(f);
}

} // namespace

TLblValeur::TLblValeur(const QString& Nom, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(Nom);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMinimumWidth(70);
}

// The hand cursor appears only on amounts given an action, so the user can tell which ones open a
// detail.
void TLblValeur::DefinirClic(std::function<void()> Clic)
{
    clic_ = std::move(Clic);
    setCursor(Qt::PointingHandCursor);
}

void TLblValeur::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Other buttons do nothing, and neither does an amount without an action, such as a total.
    if (clic_ && event->button() == Qt::LeftButton)
        ExecuterCommande(clic_);
}

TFrmEtatAnnuel::TFrmEtatAnnuel(const QString& Nom, const QString& Titre, TMdEtatAnnuel& Module, const QDate& Debut, const QDate& Fin, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , DateDebut(Debut)
    , DateFin(Fin)
    , module_(Module)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    setStyleSheet(QStringLiteral("QDialog, QScrollArea > QWidget > QWidget { background: white; }"));

    LblTitre = new QLabel(Titre, this);
    LblTitre->setObjectName(QStringLiteral("LblTitre"));
    QFont grand = LblTitre->font();
    grand.setBold(true);
    grand.setPointSize(grand.pointSize() + 4);
    LblTitre->setFont(grand);
    LblEntreprise = new QLabel(this);
    LblEntreprise->setObjectName(QStringLiteral("LblEntreprise"));
    LblEdition = new QLabel(this);
    LblEdition->setObjectName(QStringLiteral("LblEdition"));

    // Created without a parent because the scroll area takes ownership in setWidget. The captions
    // and amounts added later get it as parent through Corps->parentWidget().
    auto* corps = new QWidget;
    Corps = new QGridLayout(corps);
    Corps->setVerticalSpacing(2);
    auto* defilement = new QScrollArea(this);
    defilement->setWidgetResizable(true);
    defilement->setWidget(corps);

    BtnImprimer = BoutonVerre(this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    for (QPushButton* b : {BtnImprimer, BtnFermer}) {
        // Otherwise Enter in the dialog could start a print.
        b->setAutoDefault(false);
        b->setMinimumSize(120, 32);
    }
    // Imprimer is virtual and resolved at the click, when the derived screen is complete.
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Imprimer(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::close);

    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnImprimer);
    bas->addWidget(BtnFermer);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(LblTitre, 0, Qt::AlignHCenter);
    colonne->addWidget(LblEntreprise);
    colonne->addWidget(LblEdition);
    // The stretch gives all spare height to the scrolling body; heading and buttons keep their
    // own.
    colonne->addWidget(defilement, 1);
    colonne->addLayout(bas);
    resize(1000, 580);
}

QLabel* TFrmEtatAnnuel::Legende(int Ligne, int Colonne, const QString& Texte, bool Gras)
{
    auto* l = new QLabel(Texte, Corps->parentWidget());
    // Long captions wrap, so that both sides fit a small screen.
    l->setWordWrap(true);
    MettreEnGras(l, Gras);
    Corps->addWidget(l, Ligne, Colonne);
    return l;
}

TLblValeur* TFrmEtatAnnuel::Valeur(int Ligne, int Colonne, const QString& Nom, bool Gras)
{
    auto* l = new TLblValeur(Nom, Corps->parentWidget());
    MettreEnGras(l, Gras);
    Corps->addWidget(l, Ligne, Colonne);
    return l;
}

// The click keeps a reference to the rubric, not a copy, so the rubric passed must outlive the
// label; a temporary would not do. N1 is copied and tells the detail which of the two periods was
// clicked.
TLblValeur* TFrmEtatAnnuel::ValeurRubrique(int Ligne, int Colonne, const QString& Nom, const TRubrique& Rubrique, bool N1, bool Gras)
{
    TLblValeur* l = Valeur(Ligne, Colonne, Nom, Gras);
    l->DefinirClic([this, &Rubrique, N1] { DetailRubrique(Rubrique, N1); });
    return l;
}

// Computing waits for the first show because Calculer is pure virtual here and cannot be reached
// from the base constructor. The flag is set before the work, so showing the window again, even
// during the computation, does not start a second one. A computation that fails is therefore not
// tried again on a later show.
void TFrmEtatAnnuel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (calcule_)
        return;
    calcule_ = true;
    LblEntreprise->setText(QStringLiteral("Entreprise : ") + (Entreprise != nullptr ? Entreprise->WEntRaisoc() : QString()));
    LblEdition->setText(QStringLiteral("Edition du ") + JourRapport(module_.DateDebut()) + QStringLiteral(" au ") + JourRapport(module_.DateFin()));
    ExecuterCommande([this] { Calculer(); });
}

void TFrmEtatAnnuel::DetailRubrique(const TRubrique& Rubrique, bool N1)
{
    double total = 0;
    // Fills the module's shared detail dataset and the total together. The window below is modal,
    // so the user cannot click another amount and refill that dataset while it is on view.
    if (!module_.RemplirDetail(Rubrique, N1, total)) {
        MessageDlgInfo(QStringLiteral("Aucune donnée pour cette rubrique"));
        return;
    }
    (new EtatsAnnuels::TFrmDetailRubrique(this, total, module_.CdsDetailRubrique))->exec();
}
