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

// What a workbook the imports read may hold at most. Past it the file is refused while it is read,
// before a grid or an import meets its rows: a crafted sheet (one cell at XFD1048576, a million
// rows) would otherwise take the memory of the machine.
constexpr qint64 OctetsMaxClasseur = 20 * 1024 * 1024; // the file; its sheet's XML, ten times that
constexpr int LignesMaxClasseur = 65536;
constexpr int ColonnesMaxClasseur = 256;
constexpr qint64 CellulesMaxClasseur = 4000000; // the cells up to each row's last value, all rows together
// The rows a preview shows at most: enough to choose the columns, the import reading them all.
constexpr int LignesApercuClasseur = 100;

enum class TRefusClasseur {
    Aucun,
    Illisible, // not a workbook that can be read: damaged, protected, without a sheet, missing
    TropGrand, // past the limits above
};

// Nothing when the file is not a workbook that can be read or is past the limits; Refus, when
// given, says which.
std::optional<TFeuilleLue> LirePremiereFeuille(const QString& Fichier, TRefusClasseur* Refus = nullptr);

// The box's text for a file past the limits: its name and the limits.
QString TexteClasseurTropGrand(const QString& Fichier);

// LirePremiereFeuille with its refusal told: TexteClasseurTropGrand for a file past the limits,
// TexteIllisible for any other that cannot be read.
std::optional<TFeuilleLue> LireClasseurImport(const QString& Fichier, const QString& TexteIllisible);

// The cell at row and column (both from 0), empty beyond the cells read.
TCelluleLue CelluleLue(const TFeuilleLue& Feuille, int Ligne, int Colonne);

// A cell's number: a number cell's value; a text whose spaces are dropped and whose decimal mark
// is "," or ".". Nothing for any other text.
std::optional<double> NombreCellule(const TCelluleLue& Cellule);
