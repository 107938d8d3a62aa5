/*
 * Finds the controls of a window by object name, at any depth below it, and changes or reads their
 * state. The setters try one class after another and act on the first match only; a name that
 * matches nothing changes nothing. The last two functions create controls under such names, so
 * that these lookups can find them later.
 */
#include "ControlesParNom.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

void ActiverParNom(QWidget& Fenetre, const QString& Nom, bool Actif)
{
    // A QAction is not a QWidget, so it needs its own search, made only when no widget bears the
    // name.
    if (auto* w = Fenetre.findChild<QWidget*>(Nom))
        w->setEnabled(Actif);
    else if (auto* a = Fenetre.findChild<QAction*>(Nom))
        a->setEnabled(Actif);
}

void MontrerParNom(QWidget& Fenetre, const QString& Nom, bool Visible)
{
    if (auto* w = Fenetre.findChild<QWidget*>(Nom))
        w->setVisible(Visible);
    else if (auto* a = Fenetre.findChild<QAction*>(Nom))
        a->setVisible(Visible);
}

void AfficherParNom(QWidget& Fenetre, const QString& Nom, const QString& Texte)
{
    if (auto* l = Fenetre.findChild<QLabel*>(Nom))
        l->setText(Texte);
    else if (auto* e = Fenetre.findChild<QLineEdit*>(Nom))
        e->setText(Texte);
    else if (auto* b = Fenetre.findChild<QAbstractButton*>(Nom))
        b->setText(Texte);
}

void CocherParNom(QWidget& Fenetre, const QString& Nom, bool Coche)
{
    if (auto* b = Fenetre.findChild<QAbstractButton*>(Nom))
        b->setChecked(Coche);
}

bool EstCocheParNom(const QWidget& Fenetre, const QString& Nom)
{
    const auto* b = Fenetre.findChild<QAbstractButton*>(Nom);
    // A missing button reads as not ticked.
    return b && b->isChecked();
}

QLineEdit* ChampRecherche(QWidget* Parent, const char* Nom, const QString& Bulle)
{
    auto* edit = Nomme<QLineEdit>(Parent, Nom);
    edit->setToolTip(Bulle);
    edit->setClearButtonEnabled(true);
    return edit;
}

QAction* ActionFenetre(QWidget* Parent, const QString& Nom, const QString& Libelle, const QKeySequence& Raccourci)
{
    auto* action = new QAction(Libelle, Parent);
    action->setObjectName(Nom);
    action->setShortcut(Raccourci);
    action->setShortcutContext(Qt::WindowShortcut);
    // The short cut works only once the action is added to a widget; being its parent is not
    // enough.
    Parent->addAction(action);
    return action;
}
