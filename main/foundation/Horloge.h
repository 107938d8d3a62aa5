#pragma once
// The moment the business rules read (today's date of a new document, which year is current,
// whether a relief has ended): the machine's clock, unless a test set another.

#include <QDateTime>

#include <functional>

inline std::function<QDateTime()> HorlogeProgramme;

inline QDateTime Maintenant()
{
    return HorlogeProgramme ? HorlogeProgramme() : QDateTime::currentDateTime();
}

inline QDate Aujourdhui()
{
    return Maintenant().date();
}
