/*
 * Gives a button two colours by means of a small event filter that lives as its child. The filter
 * holds the pair of colours and applies one or the other as the mouse enters or leaves. Its object
 * name lets later calls find it again, so a button has one filter however often it is coloured.
 */
#include "BoutonVerre.h"

#include "Legende.h"
#include "UClassesRegles.h"

#include <QEvent>
#include <QPushButton>

namespace {

// Recolours its button as the mouse comes and goes.
class SurvolBouton : public QObject {
public:
    // Being a child of the button, the filter is deleted with it and needs no other owner.
    SurvolBouton(QWidget* bouton, TColor repos, TColor survol)
        : QObject(bouton)
        , repos_(repos)
        , survol_(survol)
    {
        setObjectName(QStringLiteral("SurvolBouton"));
        bouton->installEventFilter(this);
    }
    TColor Repos() const { return repos_; }
    void Changer(TColor repos, TColor survol)
    {
        repos_ = repos;
        survol_ = survol;
    }

    bool eventFilter(QObject* objet, QEvent* event) override
    {
        if (event->type() == QEvent::Enter)
            CouleurBoutonSurvol(objet, survol_);
        else if (event->type() == QEvent::Leave)
            CouleurBoutonSurvol(objet, repos_);
        // The event is only observed: returning true would keep the button from handling it.
        return false;
    }

private:
    TColor repos_;
    TColor survol_;
};

} // namespace

void ColorerBouton(QWidget* Bouton, TColor Repos, TColor Survol)
{
    auto* survol = Bouton->findChild<SurvolBouton*>(QStringLiteral("SurvolBouton"), Qt::FindDirectChildrenOnly);
    if (survol == nullptr)
        survol = new SurvolBouton(Bouton, Repos, Survol);
    // The colour comes from the filter, not from Repos, so a repeated call paints the first
    // resting colour again.
    CouleurBoutonSurvol(Bouton, survol->Repos());
}

void RecolorerBouton(QWidget* Bouton, TColor Repos, TColor Survol)
{
    // Makes sure the filter exists, so the search on the next line cannot return null.
    ColorerBouton(Bouton, Repos, Survol);
    Bouton->findChild<SurvolBouton*>(QStringLiteral("SurvolBouton"), Qt::FindDirectChildrenOnly)->Changer(Repos, Survol);
    CouleurBoutonSurvol(Bouton, Repos);
}

QPushButton* BoutonVerre(QWidget* Parent, const QString& Nom, const QString& Libelle, TColor Repos, TColor Survol, const QString& Bulle)
{
    auto* bouton = new QPushButton(Parent);
    DefinirLegende(bouton, Libelle);
    bouton->setObjectName(Nom);
    bouton->setToolTip(Bulle);
    // Keeps Enter in a dialog from pressing this button merely because it has the focus.
    bouton->setAutoDefault(false);
    bouton->setMinimumSize(110, 32);
    ColorerBouton(bouton, Repos, Survol);
    return bouton;
}
