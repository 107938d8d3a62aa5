#pragma once
// The units of a layout: positions and sizes in layout pixels, 96 to the inch, whatever the
// device; page values in millimetres.

constexpr double PixelsParPouce = 96.0;

constexpr double MmEnPixels(double Millimetres)
{
    return Millimetres * PixelsParPouce / 25.4;
}
