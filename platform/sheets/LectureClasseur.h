#pragma once
// The first sheet of a workbook, .xlsx or Excel 97-2003 .xls, as the imports read it: each cell as
// its displayed text, a number cell keeping its value beside its text.

#include <QString>
#include <QVector>

#include <optional>

struct TCelluleLue {
    QString Texte;
    // A number cell (not a date), its value in Valeur.
    bool Nombre = false;
    double Valeur = 0;
};

// The rows from the sheet's first one to its last holding a value: row r of the sheet at index
// r - 1, an empty row or cell left empty.
using TFeuilleLue = QVector<QVector<TCelluleLue>>;

// Nothing when the file is not a workbook that can be read (damaged, protected, without a sheet).
std::optional<TFeuilleLue> LirePremiereFeuille(const QString& Fichier);

// The cell at row and column (both from 0), empty beyond the cells read.
TCelluleLue CelluleLue(const TFeuilleLue& Feuille, int Ligne, int Colonne);

// A cell's number: a number cell's value; a text whose spaces are dropped and whose decimal mark
// is "," or ".". Nothing for any other text.
std::optional<double> NombreCellule(const TCelluleLue& Cellule);
