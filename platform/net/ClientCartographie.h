#pragma once
// The mapping service the distance computation speaks to: routes between two address texts and
// the coordinates of an address, over the service's HTTP API (the directions and geocoding
// answers in JSON, with a status among the eight below). Its base address and key are settings:
// Installation/ServiceCartes (https://maps.googleapis.com by default) and
// Installation/CleServiceCartes (none by default: a service without a key is asked without one).

#include <QList>
#include <QPointF>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

// The statuses of a directions answer; any other the service gives counts as UNKNOWN_ERROR, and
// a quota answer of HTTP (429) as OVER_QUERY_LIMIT.
inline const QStringList StatutsItineraire
    = {QStringLiteral("INVALID_REQUEST"), QStringLiteral("MAX_WAYPOINTS_EXCEEDED"), QStringLiteral("NOT_FOUND"), QStringLiteral("OK"),
        QStringLiteral("OVER_QUERY_LIMIT"), QStringLiteral("REQUEST_DENIED"), QStringLiteral("UNKNOWN_ERROR"), QStringLiteral("ZERO_RESULTS")};

struct TTroncon {
    double DistanceMetres = 0;
    QString DistanceTexte;
    double DureeSecondes = 0;
    QString DureeTexte;
};

struct TItineraire {
    QList<TTroncon> Troncons;
    QList<QPointF> Trace; // the route's points, x the longitude and y the latitude
};

struct TReponseItineraires {
    QString Statut;
    QList<TItineraire> Itineraires; // in the service's order
};

// The service could not be reached at all (no connection, a name that does not resolve, a
// silence beyond the network delay).
class EServiceInjoignable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TClientCartographie {
public:
    virtual ~TClientCartographie() = default;
    // The routes from Depart to Arrivee, alternatives included; none when the service answered
    // something that is not a directions answer. Throws EServiceInjoignable.
    virtual std::optional<TReponseItineraires> Itineraires(const QString& Depart, const QString& Arrivee) = 0;
    // The coordinates the service finds for the address (x the longitude, y the latitude), best
    // first; empty when it finds none or does not answer as a geocoder. Throws EServiceInjoignable.
    virtual QList<QPointF> Geocoder(const QString& Adresse) = 0;
};

// The client of the service the settings name.
std::unique_ptr<TClientCartographie> CreerClientCartographie();

// The points of a route's line as the service encodes them (five bits a character, offsets from
// the point before, in hundred-thousandths of a degree); the points read before a fault.
QList<QPointF> DecoderTrace(const QByteArray& Encodee);
