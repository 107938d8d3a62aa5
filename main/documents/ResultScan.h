#pragma once
// The PDF of a scanned page: one A4 portrait page, 10 mm margins, the picture as large as the
// printable area allows with its proportions kept, from the area's top left corner.

#include "UClassesPDF.h"

#include <QImage>

TRapport RapportScan(const QImage& Image);
