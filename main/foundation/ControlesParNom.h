#pragma once
// The controls of a window reached by their object names, as the data modules name them through
// their views: widgets and actions alike. A name the window does not hold is ignored.

#include <QString>

class QAction;
class QKeySequence;
class QLineEdit;
class QWidget;

void ActiverParNom(QWidget& Fenetre, const QString& Nom, bool Actif);
void MontrerParNom(QWidget& Fenetre, const QString& Nom, bool Visible);
// The text of a label, an edit, a button or a check box.
void AfficherParNom(QWidget& Fenetre, const QString& Nom, const QString& Texte);
void CocherParNom(QWidget& Fenetre, const QString& Nom, bool Coche);
bool EstCocheParNom(const QWidget& Fenetre, const QString& Nom);

// A new control of the window, under its object name.
template <class T> T* Nomme(QWidget* Parent, const char* Nom)
{
    auto* controle = new T(Parent);
    controle->setObjectName(QString::fromLatin1(Nom));
    return controle;
}

// A search box of a picker under its object name: its hint, and a button that empties it.
QLineEdit* ChampRecherche(QWidget* Parent, const char* Nom, const QString& Bulle);

// A command of the window under its object name, run by its short cut wherever the focus is in it.
QAction* ActionFenetre(QWidget* Parent, const QString& Nom, const QString& Libelle, const QKeySequence& Raccourci);
