#pragma once
// Controls of the settings screens, created with their object names, which code and tests use to
// find them.

#include <QString>
#include <QStringList>

class QButtonGroup;
class QEvent;
class QCheckBox;
class TFieldBinder;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

QLineEdit* Saisie(const char* Nom, QWidget* Parent);
// A date entry bound to its column: the date-key filter as typed and the date check on leaving,
// as in the wizard. A refused date keeps the focus and is not written.
QLineEdit* SaisieDate(const char* Nom, QWidget* Parent, TFieldBinder& Liaison, const char* Colonne);
// A focus-out that leaves the field: a popup or another window taking the focus is none.
bool SortieDeChamp(const QEvent& Evenement);
QCheckBox* Case(const char* Nom, const QString& Texte, QWidget* Parent);
QPushButton* Bouton(const char* Nom, const QString& Texte, QWidget* Parent);
QLabel* Libelle(const char* Nom, const QString& Texte, QWidget* Parent);
// Radio buttons named Nom0, Nom1, ... in a group named Nom; -1 when none is chosen.
QButtonGroup* GroupeChoix(const char* Nom, const QStringList& Textes, QWidget* Parent);
