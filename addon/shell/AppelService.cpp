/*
 * Sends the add-on's web service requests and turns line failures into messages followed by an
 * abort. DemanderJeton builds the token request and passes it to EnvoyerService, which applies the
 * service's limits and calls EnvoyerHttp. HTTP error statuses are not failures at this level: they
 * come back as ordinary answers for the caller to judge.
 */
#include "AppelService.h"

#include "AppSettings.h"
#include "DbError.h"
#include "Messages.h"

#include <QJsonDocument>
#include <QJsonObject>

QByteArray HoteReglage(const QString& Reglage, const QString& Defaut)
{
    // Trailing slashes are removed because Chemin is appended directly to the host: "hote//"
    // becomes "hote".
    QString hote = OuvrirRegistre()->value(Reglage, Defaut).toString().trimmed();
    while (hote.endsWith(QLatin1Char('/')))
        hote.chop(1);
    return hote.toUtf8();
}

TReponseHttp EnvoyerService(const TServiceWeb& Service, TRequeteHttp Requete, const TEchecsService& Echecs)
{
    // The service's limits replace whatever the caller had put in its own copy of the request.
    Requete.DelaiConnexion = Service.DelaiConnexion;
    Requete.DelaiReponse = Service.DelaiReponse;
    Requete.TailleMax = Service.TailleMax;
    try {
        return EnvoyerHttp(Requete);
    } catch (const EEchecHttp& e) {
        switch (e.nature) {
        case TEchecHttp::Delai:
            MessageDlgErreur(Echecs.SansReponse);
            break;
        case TEchecHttp::Certificat:
            MessageDlgErreur(Echecs.Certificat);
            break;
        case TEchecHttp::TropVolumineuse:
            MessageDlgErreur(Echecs.Illisible);
            break;
        case TEchecHttp::Injoignable:
            MessageDlgErreur(Echecs.Injoignable);
            break;
        }
        // Abort leaves by an exception, which is why no answer is returned on this path.
        Abort();
    }
}

QString DemanderJeton(const TServiceWeb& Service, const QByteArray& Chemin, const QString& Utilisateur, const QString& MotDePasse,
    const QByteArray& Formulaire, const TEchecsService& Echecs, const QString& SansAcces)
{
    TRequeteHttp requete;
    requete.Methode = "POST";
    requete.Adresse = Service.Hote + Chemin;
    requete.Utilisateur = Utilisateur;
    requete.MotDePasse = MotDePasse;
    requete.Entetes = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", AcceptLarge}, {"Accept-Charset", AcceptCharset}};
    requete.Corps = Formulaire;
    const TReponseHttp reponse = EnvoyerService(Service, requete, Echecs);
    if (reponse.Statut != 200)
        return QStringLiteral("Erreur code : ") + QString::number(reponse.Statut) + QLatin1Char(' ') + QString::fromUtf8(reponse.TexteStatut);
    // A body that is not JSON gives an empty object, so it ends in SansAcces just like a missing
    // or non-text token.
    const QJsonValue jeton = QJsonDocument::fromJson(reponse.Corps).object().value(QStringLiteral("access_token"));
    return jeton.isString() ? jeton.toString() : SansAcces;
}
