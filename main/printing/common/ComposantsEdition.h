#pragma once
// What the regions of a layout do to a component by its name: each step is skipped once the
// component was removed.

#include <QColor>
#include <QString>

#include <initializer_list>

class TEditionVente;
class TQRPrintable;
class TQRLabel;

// The fixed text of that name, null when it is gone (or is no fixed text).
TQRLabel* Etiquette(const TEditionVente& E, const char* Nom);
void Legende(const TEditionVente& E, const char* Nom, const QString& Texte);
// A shape takes the fill; a label the background and, when valid, the text colour.
void Colorer(const TEditionVente& E, const char* Nom, const QColor& Fond, const QColor& Texte = QColor());
// The bottom of a component: its top + its height.
int Bas(const TQRPrintable& C);
// The first of the names that still exists, null when none does.
TQRPrintable* Premier(const TEditionVente& E, std::initializer_list<const char*> Noms);
