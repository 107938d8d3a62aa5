#pragma once
// The one workbook reader of the tests: a written .xlsx read back by openpyxl, as another program
// than ours reads it; and the workbooks another program writes for our imports to read.

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Each cell as its value alone, or as the pair [value, openpyxl's data type] ("s" text, "n" number).
enum class CellulesLues { Valeurs, AvecTypes };

// The rows of the workbook's active sheet.
QJsonArray LuParOpenpyxl(const QString& Fichier, CellulesLues Cellules = CellulesLues::Valeurs);

// Runs a script of Debian's python3 (the one its openpyxl and xlwt packages serve) with the output
// file as its first argument, then the others given; false, its errors shown, when it failed.
bool EcritParPython(const QString& Script, const QString& Fichier, const QStringList& Autres = {});

// The rows (arrays of texts, numbers or nulls) as the first sheet of Fichier: an .xls written by
// xlwt when the name ends with ".xls", an .xlsx written by openpyxl otherwise.
bool ClasseurEcrit(const QString& Fichier, const QJsonArray& Lignes);

// A file an import must refuse with a box before any row is read, and how it is refused.
struct ClasseurHostile {
    std::string cas;
    QString fichier; // its full path
    bool tropGrand; // refused for its size, the box stating the limits; otherwise as unreadable
};

// Made in that folder, each under the extension an import offers: a text file, a workbook cut in
// half, a password-protected workbook, an empty file, a text in Windows-1252 instead of a
// workbook, a workbook whose one cell is at XFD1048576, and one of a million rows (its sheet's XML
// written whole, compressed, rather than a million cells through a library).
std::vector<ClasseurHostile> ClasseursHostiles(const QString& Dossier);
