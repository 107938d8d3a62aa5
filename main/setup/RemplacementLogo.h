#pragma once
// Installs a logo from a picture file: the picture is written as the logo file (a JPEG beside
// which the previous logo is kept as ".tmp" during the operation) and fitted to the maximum
// width. When it cannot be written or fitted, the previous logo comes back, and only the copy
// this very operation took of it: a ".tmp" left over from an earlier run never replaces anything.

#include <QString>

class QWidget;

// True when the new logo is in place.
bool RemplacerLogo(const QString& Source, const QString& Logo, int LargeurMax, int HauteurMax);

// The picture dialog of the logo buttons: the chosen JPEG file, empty when cancelled.
QString ChoisirImageLogo(QWidget* Parent);

// The source of "Appliquer format": refused, with its message, when no logo was ever loaded or when
// the file is gone.
bool SourceLogoDisponible(const QString& Source);
