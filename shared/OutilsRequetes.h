#pragma once
// Small pieces every data module of both programs uses: the flag values, a text written in the
// source's UTF-8, a field by its Latin-1 name, a query read again.

#include "DataSet.h"
#include "Query.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace donnees {

inline const QString oui = QStringLiteral("T");
inline const QString non = QStringLiteral("F");

// A text of the source, written in UTF-8.
inline QString S(const char* Texte)
{
    return QString::fromUtf8(Texte);
}

inline TField& Champ(const TDataSet& DataSet, const char* Nom)
{
    return DataSet.FieldByName(QLatin1StringView(Nom));
}

// The query read again, with those parameters.
inline void Rouvrir(TQuery& Requete, std::initializer_list<std::pair<const char*, QVariant>> Parametres = {})
{
    Requete.Close();
    for (const auto& [nom, valeur] : Parametres)
        Requete.ParamByName(QString::fromLatin1(nom)).SetValue(valeur);
    Requete.Open();
}

} // namespace donnees
