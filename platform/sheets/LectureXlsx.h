#pragma once
// The first sheet of an Office Open XML workbook.

#include "LectureClasseur.h"

// Nothing when it cannot be read, Refus then saying whether it is past the limits.
std::optional<TFeuilleLue> LireFeuilleXlsx(const QString& Fichier, TRefusClasseur& Refus);
