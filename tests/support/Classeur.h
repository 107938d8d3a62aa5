#pragma once
// The one workbook reader of the tests: a written .xlsx read back by openpyxl, as another program
// than ours reads it.

#include <QJsonArray>
#include <QString>

// Each cell as its value alone, or as the pair [value, openpyxl's data type] ("s" text, "n" number).
enum class CellulesLues { Valeurs, AvecTypes };

// The rows of the workbook's active sheet.
QJsonArray LuParOpenpyxl(const QString& Fichier, CellulesLues Cellules = CellulesLues::Valeurs);
