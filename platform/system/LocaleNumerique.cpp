#include "LocaleNumerique.h"

#include <clocale>

void NombresSansLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}
