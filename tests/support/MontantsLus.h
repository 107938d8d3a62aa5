#pragma once
// The numbers a window shows, read as the user reads them: the texts of its labels, its entries
// and the cells of its grids. An amount is written the French way: a comma before its two (or
// three) decimals and, where it is shown rather than typed, a space between thousands; an entry
// the user types into holds no thousands space.

#include <QStringList>

class QWidget;

// Each number shown that is not written so, as "control: text" (a grid cell as
// "grid[row,column]: text"); empty when every shown number is.
QStringList MontantsNonFrancais(QWidget* Fenetre);

// The same reading over any window, where a whole number without separators is a count, a year or
// a code and not an amount: each number written with a decimal or a thousands separator that is
// not written the French way.
QStringList DecimauxNonFrancais(QWidget* Fenetre);
