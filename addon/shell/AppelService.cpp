#include "AppelService.h"

#include "AppSettings.h"
#include "DbError.h"
#include "Messages.h"

QByteArray HoteReglage(const QString& Reglage, const QString& Defaut)
{
    QString hote = OuvrirRegistre()->value(Reglage, Defaut).toString().trimmed();
    while (hote.endsWith(QLatin1Char('/')))
        hote.chop(1);
    return hote.toUtf8();
}

TReponseHttp EnvoyerService(const TServiceWeb& Service, TRequeteHttp Requete, const TEchecsService& Echecs)
{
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
        Abort();
    }
}
