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

// The moment as a record stores it and reads it back: to the second.
inline QDateTime MaintenantALaSeconde()
{
    QDateTime moment = Maintenant();
    moment.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    return moment;
}
inline QDate Aujourdhui()
{
    return Maintenant().date();
}
