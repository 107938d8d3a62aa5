#include "ValeurSql.h"

#include "Query.h"

QVariant ValeurSql(TDatabase& Base, const QString& Select, const ParametresSql& Parametres)
{
    TQuery q;
    q.SetDatabase(&Base);
    q.SetSQL(Select);
    for (const auto& [nom, valeur] : Parametres)
        q.ParamByName(nom).SetValue(valeur);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}
