#pragma once
// What a list window shows, read as the user reads it: the texts of one column of a grid, top
// down, and which of the four moving buttons can be pressed.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The column's values in the grid of that name; fails the test when the window has no such grid.
QStringList TextesColonne(QWidget* Fenetre, const QString& Grille, int Colonne, int Role = Qt::DisplayRole);
// BtnFirst, BtnPrec, BtnSuiv and BtnLast, in that order: true where the button is enabled.
QList<bool> EtatsNavigation(QWidget* Fenetre);
