#pragma once
// The moment the contribution rules read (which year is current, whether a relief has ended):
// the machine's clock, unless a test set another.

#include <QDateTime>

#include <functional>

inline std::function<QDateTime()> HorlogeCharges;

inline QDateTime Maintenant()
{
    return HorlogeCharges ? HorlogeCharges() : QDateTime::currentDateTime();
}
