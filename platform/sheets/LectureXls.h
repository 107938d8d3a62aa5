#pragma once
// The first sheet of an Excel 97-2003 workbook.

#include "LectureClasseur.h"

std::optional<TFeuilleLue> LireFeuilleXls(const QString& Fichier);
