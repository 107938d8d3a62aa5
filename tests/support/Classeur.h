#pragma once
// The one workbook reader of the tests: a written .xlsx read back by openpyxl, as another program
// than ours reads it; and the workbooks another program writes for our imports to read.

#include <QJsonArray>
#include <QString>
#include <QStringList>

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
