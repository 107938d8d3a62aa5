#pragma once
// Failed comparisons of Qt texts show the texts, not their bytes.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& Texte, std::ostream* Flux)
{
    *Flux << '"' << Texte.toStdString() << '"';
}
