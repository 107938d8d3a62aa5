/*
 * Asks URSSAF for the account state of clients and writes each answer to the database through
 * stored procedures. MajStatutsClients walks the list and hands each client to ObtenirStatut,
 * which calls the service and passes a readable answer to ReadJSONStatutClient, or records the
 * refusal itself. The token is an argument throughout, so a refusal text returned by
 * JetonEntreprise has to be caught before a run begins. ProposerResultatsStatuts belongs after the
 * run, as it decides by the counter the run has raised.
 */
#include "StatutClient.h"

#include "DbError.h"
#include "FenetresComplement.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "OutilsRequetes.h"
#include "SecretChamp.h"

#include <QFile>
#include <QJsonObject>

#include <initializer_list>
#include <utility>

namespace {

using donnees::Champ;
using donnees::Rouvrir;

// Binds the given values by name once the procedure is prepared, then runs it. A parameter left
// out of the list is not set here, so each caller has to name those its procedure needs.
void Executer(TStoredProc& Procedure, std::initializer_list<std::pair<const char*, QVariant>> Entrees)
{
    Procedure.UnPrepare();
    Procedure.Prepare();
    for (const auto& [nom, valeur] : Entrees)
        Procedure.ParamByName(QString::fromLatin1(nom)).SetValue(valeur);
    Procedure.ExecProc();
}

// An invalid date is passed as a null value, so a state without an activation moment carries no
// date.
void MajStatut(const QString& IdClient, const QString& Etat, const QString& Code, const QString& Message, const QDateTime& Date)
{
    // The column holds two characters: a longer state from the service must not stop the run.
    Executer(Complement::MdBaseFactDev->SpMajStatutClient,
        {{"ID_CLIENT", IdClient}, {"STATUT_DP", Etat.left(2)}, {"STATUT_CODE_DP", Code}, {"STATUT_MESSAGE_DP", Message},
            {"DATE_DP", Date.isValid() ? QVariant(Date) : QVariant()}});
}

// Chooses both the operation announced to the service layer and the treatment of a client the
// service does not know.
enum class TAppelant { Liste, Demarrage };

void ObtenirStatut(TAppelant Appelant, const TServiceUrssaf& Service, const QString& Jeton, const QString& IdClient, const QString& StatutAvant,
    const TJournalUrssaf& Journal, const QString& CodeClient)
{
    const TOperationUrssaf operation
        = Appelant == TAppelant::Liste ? TOperationUrssaf::StatutClientListe : TOperationUrssaf::StatutClientDemarrage;
    const TReponseHttp reponse = AppelUrssaf(Service, operation, "GET", CheminStatutClient + IdClient.toUtf8(), Jeton);
    switch (SuiteStatut(operation, reponse)) {
    case TSuiteUrssaf::Lire:
        ReadJSONStatutClient(LireReponseUrssaf(reponse), StatutAvant, Journal);
        break;
    case TSuiteUrssaf::Erreurs400:
        // The service no longer knows the client: a change of state for the run's count.
        if (Appelant == TAppelant::Liste) {
            // A client already "KO" is not counted again, so a second run over the same unknown
            // client reports no change, although its row is written again.
            if (StatutAvant != QLatin1String("KO"))
                ++xCompteurMajCompte;
            MajStatut(IdClient, QStringLiteral("KO"), QStringLiteral("PARTICULIER_INCONNU"), QStringLiteral("Erreur compte particulier"), {});
        } else {
            // This branch counts without comparing states, and designates the client by its own
            // code instead of its URSSAF identifier.
            ++xCompteurMajCompte;
            Executer(Complement::MdBaseFactDev->SpMajStatutClientDesinscrit, {{"CLI_CODE", CodeClient}});
            MessageDlgInfo(QStringLiteral("Votre client N°") + CodeClient
                + QStringLiteral(" s'est désinscrit du service de l'avance immédiate de crédit d'impôt, pour continuer à réaliser des "
                                 "prestations pour son compte, vous devrez le réinscrire"));
        }
        break;
    case TSuiteUrssaf::Erreurs500: // told and aborted by the frame for a client state
        break;
    }
}

} // namespace

QDateTime DateActivationStatut(const QString& Description)
{
    const qsizetype barre = Description.indexOf(QLatin1Char('/'));
    // Covers a text without a slash, where indexOf gives -1, and one too short before it to hold a
    // two-digit day.
    if (barre < 2)
        return {};
    // The format is 19 characters long. In "Activé le 05/03/2024 14:07:09" the first slash is at
    // 12, so the cut starts at 10 and takes the date and time exactly.
    return QDateTime::fromString(Description.mid(barre - 2, 19), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

void ObtenirStatutClient(const TServiceUrssaf& Service, const QString& Jeton, const QString& IdClient, const QString& StatutAvant,
    const TJournalUrssaf& Journal, const QString& CodeClient)
{
    ObtenirStatut(TAppelant::Liste, Service, Jeton, IdClient, StatutAvant, Journal, CodeClient);
}

void ObtenirStatutClientPrincipale(const TServiceUrssaf& Service, const QString& Jeton, const QString& IdClient, const QString& StatutAvant,
    const TJournalUrssaf& Journal, const QString& CodeClient)
{
    ObtenirStatut(TAppelant::Demarrage, Service, Jeton, IdClient, StatutAvant, Journal, CodeClient);
}

void ReadJSONStatutClient(const QJsonValue& Reponse, const QString& StatutAvant, const TJournalUrssaf& Journal)
{
    const QJsonObject reponse = Reponse.toObject();
    if (!reponse.value(QStringLiteral("statut")).isObject()) {
        MessageDlgErreur(UrssafIllisible);
        Abort();
    }
    const QString idClient = reponse.value(QStringLiteral("idClient")).toString();
    const QJsonObject statut = reponse.value(QStringLiteral("statut")).toObject();
    const QString etat = statut.value(QStringLiteral("etat")).toString();
    const QString code = statut.value(QStringLiteral("code")).toString();
    const QString description = statut.value(QStringLiteral("description")).toString();
    // The description is searched for a moment only in the "OK" state; any other state passes an
    // invalid date on to MajStatut.
    const QDateTime activation = etat == QLatin1String("OK") ? DateActivationStatut(description) : QDateTime();
    if (etat != StatutAvant) {
        ++xCompteurMajCompte;
        TQuery& client = Complement::MdBaseFactDev->QrRechClientSAP;
        // This search serves the log line only; the update below works from the identifier in the
        // answer.
        Rouvrir(client, {{"ID_CLIENT_URSSAF", idClient}});
        Journal.Ligne(QStringLiteral("Client : ") + Champ(client, "CLI_CODE").AsString() + QLatin1Char(' ') + Champ(client, "PRENOMS").AsString()
            + QLatin1Char(' ') + Champ(client, "NOMUSAGE").AsString() + QStringLiteral(" - Statut avant mise à jour : ") + StatutAvant
            + QStringLiteral(" - Statut après mise à jour : ") + etat);
    }
    // Written even when the state is the same, because the code or the description may have
    // changed under it.
    MajStatut(idClient, etat, code, description, activation);
}

QString JetonEntreprise(const TServiceUrssaf& Service)
{
    TQuery& servPers = Complement::MdBaseFactDev->QrServPers;
    Rouvrir(servPers);
    return accestoken(Service, Champ(servPers, "CLIENT_ID").AsString().trimmed(), SecretClair(Champ(servPers, "CLIENT_SECRET")));
}

void MajStatutsClients(bool Demarrage, const TServiceUrssaf& Service, const QString& Jeton, const TJournalUrssaf& Journal,
    const std::function<void(int Faits, int Total)>& Avancement)
{
    Complement::TMdBaseFactDev& module = *Complement::MdBaseFactDev;
    Rouvrir(module.QrSAPParam);
    // Read once before the loop, so the setting holds for the whole run.
    const bool koSeulement = Champ(module.QrSAPParam, "SAP_COMPTE_KO").AsString() == donnees::oui;
    TQuery& clients = module.QrClientSAP;
    Rouvrir(clients);
    // Read whole first: the updates below change the rows the list holds.
    QStringList codes;
    for (clients.First(); !clients.Eof(); clients.Next())
        codes << Champ(clients, "CLI_CODE").AsString();
    int faits = 0;
    for (const QString& code : codes) {
        // Each client is read again at its turn, so the identifier and the state compared are
        // current rather than those of the moment the list was read.
        Rouvrir(module.QrCliSAPMAJ, {{"CLI_CODE", code}});
        const QString id = Champ(module.QrCliSAPMAJ, "ID_CLIENT_URSSAF").AsString();
        const QString etat = Champ(module.QrCliSAPMAJ, "STATUT_DP").AsString();
        // A client without an identifier is skipped in both modes. With the restriction on, a
        // client in state "OK" is skipped too, while an empty state or "KO" is still asked.
        if (!id.trimmed().isEmpty() && (!koSeulement || etat.isEmpty() || etat == QLatin1String("KO"))) {
            if (Demarrage)
                ObtenirStatutClientPrincipale(Service, Jeton, id, etat, Journal, code);
            else
                ObtenirStatutClient(Service, Jeton, id, etat, Journal, code);
        }
        // Skipped clients count as done, so the progress reaches its total: with three clients,
        // one of them skipped, it still goes 1, 2, 3 out of 3.
        ++faits;
        if (Avancement)
            Avancement(faits, static_cast<int>(codes.size()));
    }
}

void ProposerResultatsStatuts(const TJournalUrssaf& Journal)
{
    if (xCompteurMajCompte < 1) {
        MessageDlgInfo(QStringLiteral("Aucun changement de statut pour vos clients"));
        return;
    }
    if (!MessageDlgInfoAsk(QStringLiteral("Voulez-vous afficher les résultats du traitement ?")))
        return;
    QFile fichier(Journal.Fichier());
    // Gives the viewer an existing file to open. The existence test matters, since opening a log
    // already there with WriteOnly would empty it.
    if (!fichier.exists() && fichier.open(QIODevice::WriteOnly))
        fichier.close();
    FenetresComplement::AfficherJournal(Journal.Fichier(), QStringLiteral("résultat de la mise à jour de vos comptes clients"));
}
