#pragma once
// The mark printed on documents that bill personal services: drawn by the program, so that no
// picture file has to ship with it.

#include <QImage>

// 60 by 51 pixels: a rounded frame with "Services à la personne" in three lines.
QImage LogoServicesPersonne();
