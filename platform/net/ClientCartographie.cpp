/*
 * Queries a mapping service over HTTP and converts its JSON answers into routes and coordinates.
 * Both kinds of query go through one blocking GET built from the settings, which throws when the
 * transfer itself fails and otherwise hands back the HTTP status and body. Refusals and malformed
 * bodies are then sorted out by the caller, in its own way for routes and for addresses. A route's
 * line arrives as compact text, decoded into points with the longitude as x.
 */
#include "ClientCartographie.h"

#include "AppSettings.h"
#include "TransfertHTTP.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <utility>

namespace {

// The default serves when the setting is absent; one that is present but empty comes back empty.
QString Reglage(const char* Nom, const QString& Defaut)
{
    return OuvrirRegistre()->value(QStringLiteral("Installation/") + QLatin1StringView(Nom), Defaut).toString().trimmed();
}

// libcurl may deliver a body in several pieces, hence the append. Returning a count other than the
// one received would make it abort the transfer.
size_t Recevoir(char* Donnees, size_t Taille, size_t Nombre, void* Corps)
{
    static_cast<QByteArray*>(Corps)->append(Donnees, qsizetype(Taille * Nombre));
    return Taille * Nombre;
}

struct TReponseHttp {
    long Statut = 0;
    QByteArray Corps;
};

// One GET of the service; every value, the key included, goes percent-encoded. The failure's
// text is libcurl's own, which never quotes the address (and its key).
TReponseHttp Demander(const char* Chemin, QList<std::pair<QString, QString>> Parametres)
{
    QString base = Reglage("ServiceCartes", QStringLiteral("https://maps.googleapis.com"));
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // Parametres is taken by value, so the key joins this request's own copy and not the caller's
    // list.
    if (const QString cle = Reglage("CleServiceCartes", {}); !cle.isEmpty())
        Parametres.append({QStringLiteral("key"), cle});
    QByteArray adresse = QUrl(base).toEncoded() + Chemin;
    char separateur = '?';
    for (const auto& [nom, valeur] : Parametres) {
        // Encoding keeps a value from breaking the query: "A&B" becomes "A%26B" and does not open
        // a new parameter.
        adresse += separateur + QUrl::toPercentEncoding(nom) + '=' + QUrl::toPercentEncoding(valeur);
        separateur = '&';
    }
    CURL* transfert = curl_easy_init();
    if (transfert == nullptr)
        throw EServiceInjoignable("libcurl cannot start a transfer");
    TReponseHttp reponse;
    PreparerTransfert(transfert, adresse);
    // The service's refusals are answers too: a quota comes as 429.
    curl_easy_setopt(transfert, CURLOPT_FAILONERROR, 0L);
    // This limit covers the whole transfer, connection included, in seconds.
    curl_easy_setopt(transfert, CURLOPT_TIMEOUT, DelaiReseau());
    curl_easy_setopt(transfert, CURLOPT_WRITEFUNCTION, &Recevoir);
    curl_easy_setopt(transfert, CURLOPT_WRITEDATA, &reponse.Corps);
    const CURLcode resultat = curl_easy_perform(transfert);
    // The status has to be read before the cleanup frees the handle, and the cleanup comes before
    // the throw so that a failed transfer releases it as well.
    curl_easy_getinfo(transfert, CURLINFO_RESPONSE_CODE, &reponse.Statut);
    curl_easy_cleanup(transfert);
    if (resultat != CURLE_OK)
        throw EServiceInjoignable(curl_easy_strerror(resultat));
    return reponse;
}

// Keeps the result within StatutsItineraire: OVER_DAILY_LIMIT, absent from that list, joins the
// quota status, and other unlisted values become UNKNOWN_ERROR.
QString StatutConnu(const QString& Statut)
{
    if (Statut == QLatin1String("OVER_DAILY_LIMIT"))
        return QStringLiteral("OVER_QUERY_LIMIT");
    return StatutsItineraire.contains(Statut) ? Statut : QStringLiteral("UNKNOWN_ERROR");
}

// A missing or mistyped field gives 0 or an empty text, without an error.
TTroncon Troncon(const QJsonObject& Troncon)
{
    const QJsonObject distance = Troncon.value(QLatin1String("distance")).toObject();
    const QJsonObject duree = Troncon.value(QLatin1String("duration")).toObject();
    return {distance.value(QLatin1String("value")).toDouble(), distance.value(QLatin1String("text")).toString(),
        duree.value(QLatin1String("value")).toDouble(), duree.value(QLatin1String("text")).toString()};
}

class TClientHttp : public TClientCartographie {
public:
    std::optional<TReponseItineraires> Itineraires(const QString& Depart, const QString& Arrivee) override
    {
        const TReponseHttp http = Demander("/maps/api/directions/json",
            {{QStringLiteral("origin"), Depart}, {QStringLiteral("destination"), Arrivee}, {QStringLiteral("alternatives"), QStringLiteral("true")},
                {QStringLiteral("language"), QStringLiteral("fr")}});
        // Tested before the parsing, so a quota refusal is recognised whatever its body holds.
        if (http.Statut == 429)
            return TReponseItineraires{QStringLiteral("OVER_QUERY_LIMIT"), {}};
        const QJsonObject racine = QJsonDocument::fromJson(http.Corps).object();
        // A body that is not JSON parses to an empty object, so it also ends here, as no answer at
        // all. A refusal with a status goes on and usually yields an empty list of routes.
        if (!racine.value(QLatin1String("status")).isString())
            return std::nullopt;
        TReponseItineraires reponse{StatutConnu(racine.value(QLatin1String("status")).toString()), {}};
        for (const QJsonValue route : racine.value(QLatin1String("routes")).toArray()) {
            TItineraire itineraire;
            for (const QJsonValue troncon : route.toObject().value(QLatin1String("legs")).toArray())
                itineraire.Troncons << Troncon(troncon.toObject());
            itineraire.Trace = DecoderTrace(
                route.toObject().value(QLatin1String("overview_polyline")).toObject().value(QLatin1String("points")).toString().toLatin1());
            reponse.Itineraires << itineraire;
        }
        return reponse;
    }

    QList<QPointF> Geocoder(const QString& Adresse) override
    {
        const TReponseHttp http
            = Demander("/maps/api/geocode/json", {{QStringLiteral("address"), Adresse}, {QStringLiteral("language"), QStringLiteral("fr")}});
        const QJsonObject racine = QJsonDocument::fromJson(http.Corps).object();
        QList<QPointF> points;
        // Any other status, a quota refusal or an unreadable body included, gives an empty list,
        // so the caller cannot tell these cases from an unknown address.
        if (racine.value(QLatin1String("status")).toString() != QLatin1String("OK"))
            return points;
        for (const QJsonValue resultat : racine.value(QLatin1String("results")).toArray()) {
            const QJsonObject lieu = resultat.toObject().value(QLatin1String("geometry")).toObject().value(QLatin1String("location")).toObject();
            // Without this check a missing coordinate would read as 0 and produce a false point.
            if (lieu.value(QLatin1String("lat")).isDouble() && lieu.value(QLatin1String("lng")).isDouble())
                points << QPointF(lieu.value(QLatin1String("lng")).toDouble(), lieu.value(QLatin1String("lat")).toDouble());
        }
        return points;
    }
};

} // namespace

std::unique_ptr<TClientCartographie> CreerClientCartographie()
{
    return std::make_unique<TClientHttp>();
}

QList<QPointF> DecoderTrace(const QByteArray& Encodee)
{
    QList<QPointF> points;
    qsizetype i = 0;
    long long latitude = 0, longitude = 0;
    // One offset, or false when the text ends inside it or holds a character out of the code.
    const auto decalage = [&](long long& Valeur) {
        long long lu = 0;
        int rang = 0;
        int morceau = 0;
        do {
            // Seven characters at most, at shifts 0 to 30, make up one offset, which keeps the
            // shift well within 64 bits.
            if (i >= Encodee.size() || rang > 30)
                return false;
            morceau = Encodee.at(i++) - 63;
            if (morceau < 0)
                return false;
            // The low five bits are data, least significant group first; bit 0x20 announces
            // another character. "_A" gives 32 then 2, so lu is 2 << 5 = 64.
            lu |= static_cast<long long>(morceau & 0x1f) << rang;
            rang += 5;
        } while (morceau >= 0x20);
        // The lowest bit holds the sign: 64 gives +32, while 1 gives ~0, which is -1.
        Valeur += (lu & 1) ? ~(lu >> 1) : (lu >> 1);
        return true;
    };
    // Latitude comes first in the text, and a point is added once both offsets are read. "_A@"
    // gives latitude 0.00032 and longitude -0.00001; a latitude left without its longitude adds
    // nothing.
    while (i < Encodee.size() && decalage(latitude) && decalage(longitude))
        points << QPointF(double(longitude) / 1e5, double(latitude) / 1e5);
    return points;
}
