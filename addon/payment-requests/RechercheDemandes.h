#pragma once
// The searches of the URSSAF service for the state of the payment requests already sent: by
// invoice number, or over a period for the listed requests, ten identifiers a call. Each state
// found is written on the request first, then on its invoice: validated, paid by a receipt of the
// transfer when the add-on is set to do so, or cancelled by a credit note. Each call writes its
// own "search_demandes" log; an answer that is not the JSON expected is told and nothing of it
// is written.

#include "ServiceUrssaf.h"

#include <QDate>
#include <QJsonValue>
#include <QString>

namespace Complement {
class TMdBaseFactDev;
}
class TIdentifiantsDemandes;
class TJournalUrssaf;
class TValeurJSON;

class TRechercheDemandes {
public:
    explicit TRechercheDemandes(Complement::TMdBaseFactDev& Module, const TServiceUrssaf& Service = ServiceUrssaf());

    void ObtenirDdePaiementNumFact(const QString& Jeton, const QString& NumFacture);
    // One call over the period with the next identifiers not yet asked, or with none at all when
    // tracing errors.
    void ObtenirDdePaiement(const QString& Jeton, const QDate& Debut, const QDate& Fin, bool TracerErreurs, TIdentifiantsDemandes& Identifiants);
    // As many calls over the period as it takes to ask every identifier listed; their number.
    int RechercherPeriode(const QString& Jeton, const QDate& Debut, const QDate& Fin, TIdentifiantsDemandes& Identifiants);

    // Writes the states of a search answer, told by invoice numbers or by period.
    void ReadJSONOP(const QJsonValue& Reponse, const TJournalUrssaf& Journal, bool ParFacture);

private:
    void rechercher(TOperationUrssaf Operation, const QString& Jeton, const TValeurJSON& Corps, const TJournalUrssaf& Journal, bool TracerErreurs);
    bool paiementAutomatique();

    Complement::TMdBaseFactDev& module_;
    TServiceUrssaf service_;
};
