#pragma once
// The account state of a registered client, asked of the URSSAF service and written on its
// CLI_SAP row. Two callers: the registered-clients screen (a client the service does not know
// becomes "KO") and the add-on's start-up (such a client is recorded as having left the service,
// and the user is told). A status that ends the operation (429, 401, 403, 512, 500) is told and
// raises a silent abort, which also ends the caller's run over its clients.

#include "JournalUrssaf.h"
#include "ServiceUrssaf.h"

#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <functional>

// The clients whose state changed during an update run: the calling screen sets it to 0 before
// the run and reads it at the end.
inline int xCompteurMajCompte = 0;

// The state of the client of that URSSAF identifier, from the registered-clients screen.
void ObtenirStatutClient(const TServiceUrssaf& Service, const QString& Jeton, const QString& IdClient, const QString& StatutAvant,
    const TJournalUrssaf& Journal, const QString& CodeClient);
// The same at the add-on's start-up.
void ObtenirStatutClientPrincipale(const TServiceUrssaf& Service, const QString& Jeton, const QString& IdClient, const QString& StatutAvant,
    const TJournalUrssaf& Journal, const QString& CodeClient);

// Records a state answer: counted and logged when it differs from StatutAvant, written in any
// case. An answer without "statut" is told and aborts, nothing written.
void ReadJSONStatutClient(const QJsonValue& Reponse, const QString& StatutAvant, const TJournalUrssaf& Journal);

// The activation moment the description of an "OK" state carries ("dd/mm/yyyy hh:mm:ss", taken
// from two characters before its first "/"); invalid when it holds none.
QDateTime DateActivationStatut(const QString& Description);

// The token of the company's credentials (SERV_PERS), or the service's refusal, a text beginning
// with "Erreur".
QString JetonEntreprise(const TServiceUrssaf& Service);

// The state of each registered client (QrClientSAP), one call each, from the first; only those
// whose state is "KO" or empty when the settings ask so (SAP_COMPTE_KO). Avancement is told the
// clients done and their number after each one. A silent abort of a call ends the run.
void MajStatutsClients(bool Demarrage, const TServiceUrssaf& Service, const QString& Jeton, const TJournalUrssaf& Journal,
    const std::function<void(int Faits, int Total)>& Avancement = {});

// The end of a run: "no change" told, or the log offered for reading (empty when the changes of
// the run were told, not logged).
void ProposerResultatsStatuts(const TJournalUrssaf& Journal);
