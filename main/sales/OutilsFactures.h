#pragma once
// Small pieces every file of the sales data module uses: the flag values, a field by its Latin-1
// name, and the debug trace.

#include "DataSet.h"
#include "UClasses.h"

#include <QString>

namespace factures {

inline const QString oui = QStringLiteral("T");
inline const QString non = QStringLiteral("F");

inline TField& Champ(const TDataSet& DataSet, const char* Nom)
{
    return DataSet.FieldByName(QString::fromLatin1(Nom));
}

// One line of the debug log, written only while the debug flag is on.
inline void Journal(const QString& Texte)
{
    if (ModeDebug)
        LogDebug(Texte, CheminLogDebug());
}

} // namespace factures
