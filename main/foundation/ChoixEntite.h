#pragma once
// The entity box of the main window and of the screens that work on its documents: "TOUTES" (no
// filter), then, with several entities kept, the company name and the entities in French
// alphabetical order. The screens start on the main window's entry.

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QWidget;

inline const QString ToutesEntites = QStringLiteral("TOUTES");

QStringList EntreesChoixEntite();

// Fills the box on the main window's entry; with a single entity the box and its label are hidden.
// True when several entities are kept.
bool RemplirChoixEntite(QComboBox* EdEntite, QWidget* LblEntite);

// The screen's "Entité" panel named Nom: the label LblEntite and the box EdEntite side by side,
// filled as above, the panel shown only when several entities are kept.
QWidget* PanneauEntite(QWidget* parent, const QString& Nom, QLabel*& LblEntite, QComboBox*& EdEntite);
