/*
 * Builds a named, captioned button and keeps its colour in step with the mouse through an event
 * filter attached to it. The filter holds both colours, so nothing has to be remembered by the
 * screen that asks for the button.
 */
#include "BoutonsClient.h"

#include "UClassesRegles.h"

#include <QEvent>
#include <QPushButton>

namespace {

class Survol : public QObject {
public:
    Survol(QObject* parent, TColor repos, TColor survol) : QObject(parent), repos_(repos), survol_(survol) {}

protected:
    bool eventFilter(QObject* objet, QEvent* event) override
    {
        // Show counts as a leave, so a button hidden while under the mouse comes back in its
        // resting colour.
        if (event->type() == QEvent::Enter)
            CouleurBoutonSurvol(objet, survol_);
        else if (event->type() == QEvent::Leave || event->type() == QEvent::Show)
            CouleurBoutonSurvol(objet, repos_);
        // False lets the button go on handling the event itself.
        return false;
    }

private:
    TColor repos_;
    TColor survol_;
};

} // namespace

QPushButton* BoutonVerre(QWidget* Parent, const QString& Nom, const QString& Libelle, TColor Repos, TColor Survol, const QString& Bulle)
{
    auto* bouton = new QPushButton(Libelle, Parent);
    bouton->setObjectName(Nom);
    bouton->setToolTip(Bulle);
    bouton->setAutoDefault(false);
    bouton->setMinimumSize(110, 32);
    // As a child of the button, the filter is destroyed with it. The leading :: is needed because
    // the parameter Survol hides the class name.
    bouton->installEventFilter(new ::Survol(bouton, Repos, Survol));
    CouleurBoutonSurvol(bouton, Repos);
    return bouton;
}
