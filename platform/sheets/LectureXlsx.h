#pragma once
// The first sheet of an Office Open XML workbook.

#include "LectureClasseur.h"

std::optional<TFeuilleLue> LireFeuilleXlsx(const QString& Fichier);
