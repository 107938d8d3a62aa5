#pragma once
// The first sheet of an Excel 97-2003 workbook.

#include "LectureClasseur.h"

// Nothing when it cannot be read, Refus then saying whether it is past the limits.
std::optional<TFeuilleLue> LireFeuilleXls(const QString& Fichier, TRefusClasseur& Refus);
