#pragma once
// A control of a page laid out in a grid, read as the user reads it: the caption at the head of
// its line and the title over its column.

#include <QString>

class QWidget;

// The text of the first label of the control's line; empty when it has none.
QString LibelleDeLigne(const QWidget& Controle);
// The nearest label above the control in its column that is neither a control nor an amount (a
// label without a name); empty when there is none.
QString TitreDeColonne(const QWidget& Controle);
