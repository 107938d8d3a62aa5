#pragma once
// The displayed texts both readers give their number and date cells.

#include "LectureClasseur.h"

#include <QDate>

// A number in the French way: "," as decimal mark, no grouping, at most 15 significant digits.
TCelluleLue CelluleNombre(double Valeur);

// A date as "dd/MM/yyyy".
TCelluleLue CelluleDate(const QDate& Date);
