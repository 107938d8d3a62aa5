/*
 * Translates a status through a constant table, looked up by its exact spelling.
 */
#include "StatutsTrajet.h"

#include <QHash>

QString TexteStatutTrajet(const QString& Statut)
{
    // Built at the first call and kept for the following ones.
    static const QHash<QString, QString> textes = {
        {QStringLiteral("INVALID_REQUEST"), QStringLiteral("Requête invalide")},
        {QStringLiteral("MAX_WAYPOINTS_EXCEEDED"), QStringLiteral("Maximum waypoint atteint")},
        {QStringLiteral("NOT_FOUND"), QStringLiteral("Non trouvé")},
        {QStringLiteral("OK"), QStringLiteral("OK")},
        {QStringLiteral("OVER_QUERY_LIMIT"),
            QStringLiteral("Demande au-delà de la limite - Google limitation - relancez le calcul manuellement via la fiche client")},
        {QStringLiteral("REQUEST_DENIED"), QStringLiteral("Requête refusée")},
        {QStringLiteral("UNKNOWN_ERROR"), QStringLiteral("Erreur inconnue")},
        {QStringLiteral("ZERO_RESULTS"), QStringLiteral("Aucun résultat")},
    };
    // The status doubles as the default value: "OK" is found, while "ok" is not and comes back as
    // written.
    return textes.value(Statut, Statut);
}
