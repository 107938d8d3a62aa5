#pragma once
// Controls of the settings screens, created with their object names, which code and tests use to
// find them.

#include "SaisieDate.h"

#include <QString>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

QLineEdit* Saisie(const char* Nom, QWidget* Parent);
QCheckBox* Case(const char* Nom, const QString& Texte, QWidget* Parent);
QPushButton* Bouton(const char* Nom, const QString& Texte, QWidget* Parent);
QLabel* Libelle(const char* Nom, const QString& Texte, QWidget* Parent);
// Radio buttons named Nom0, Nom1, ... in a group named Nom; -1 when none is chosen.
QButtonGroup* GroupeChoix(const char* Nom, const QStringList& Textes, QWidget* Parent);
