// The refresh of the registered clients' account states when the main window shows.
#include "FPrincipale.h"

#include "FAttenteAICI.h"
#include "FMemoImport.h"
#include "Horloge.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "OutilsRequetes.h"
#include "SecretChamp.h"
#include "StatutClient.h"

#include <QFile>

#include <cmath>

namespace Complement {

namespace {

using donnees::oui;
using donnees::Rouvrir;

QString Colonne(TQuery& Requete, const char* Nom)
{
    return Requete.FieldByName(QString::fromLatin1(Nom)).AsString();
}

} // namespace

void TFrmPrincipale::MajStatutsClients()
{
    TMdBaseFactDev& module = *MdBaseFactDev;
    xCompteurMajCompte = 0;
    const TJournalUrssaf journal(LogMajStatutClient, Maintenant());
    Rouvrir(module.QrServPers);
    const QString idClient = Colonne(module.QrServPers, "CLIENT_ID").trimmed();
    if (idClient.isEmpty())
        return;
    TQuery& clients = module.QrClientSAP;
    Rouvrir(clients);
    // Nobody to refresh: no token asked, nothing told.
    if (clients.IsEmpty() || !MessageDlgInfoAsk(QStringLiteral("Voulez-vous mettre à jour le statut des comptes de vos clients ? ")))
        return;
    const TServiceUrssaf service = ServiceUrssaf();
    const QString jeton = accestoken(service, idClient, SecretClair(module.QrServPers.FieldByName(QStringLiteral("CLIENT_SECRET"))));
    if (jeton.left(6) == QLatin1String("Erreur")) {
        MessageDlgErreur(jeton + QStringLiteral(" ERR-SAPMAJCPT-CLI Abandon de la mise à jour des comptes client"));
        Abort();
    }
    const TGrisement grisement(*this);
    {
        const int total = clients.RecordCount();
        const auto attente = std::make_unique<TFrmAttenteAICI>();
        attente->setAttribute(Qt::WA_DeleteOnClose, false);
        attente->Progress(100);
        attente->SetAvancement(0);
        attente->SetTotal(total);
        attente->repaint();
        Rouvrir(module.QrSAPParam);
        const bool koSeuls = Colonne(module.QrSAPParam, "SAP_COMPTE_KO") == oui;
        int traites = 0;
        clients.First();
        while (!clients.Eof()) {
            const QString code = Colonne(clients, "CLI_CODE");
            TQuery& client = module.QrCliSAPMAJ;
            Rouvrir(client, {{"CLI_CODE", code}});
            const QString id = Colonne(client, "ID_CLIENT_URSSAF");
            const QString etat = Colonne(client, "STATUT_DP");
            if (!id.isEmpty() && (!koSeuls || etat == QLatin1String("KO") || etat.isEmpty()))
                ObtenirStatutClientPrincipale(service, jeton, id, etat, journal, code);
            ++traites;
            attente->StepProgress(int(std::nearbyint(traites * 100.0 / total)));
            clients.Next();
            attente->SetAvancement(traites);
            attente->repaint();
        }
    }
    if (xCompteurMajCompte < 1) {
        MessageDlgInfo(QStringLiteral("Aucun changement de statut pour vos clients"));
        return;
    }
    if (!MessageDlgInfoAsk(QStringLiteral("Voulez-vous afficher les résultats du traitement ?")))
        return;
    // A client that left the service is told, not logged: the log may have no line yet.
    QFile fichier(journal.Fichier());
    if (!fichier.exists() && fichier.open(QIODevice::WriteOnly))
        fichier.close();
    FrmMemoImport = new TFrmMemoImport(this, journal.Fichier(), QStringLiteral("résultat de la mise à jour de vos comptes clients"));
    FrmMemoImport->exec();
}

} // namespace Complement
