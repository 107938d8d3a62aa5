/*
 * Gives the entry of an invoice a deposit module to work on, then opens in it the deposits that
 * match the kind asked for. OuvrirAcomptesFacture uses MdFactures_AC without testing it, so a
 * TModuleAcomptes or an open list must be keeping it alive.
 */
#include "AcomptesFacture.h"

#include "ConditionsRecherche.h"

TModuleAcomptes::TModuleAcomptes()
{
    if (!MdFactures_AC) {
        propre_ = std::make_unique<TMdFactures_AC>();
        MdFactures_AC = propre_.get();
    }
}

TModuleAcomptes::~TModuleAcomptes()
{
    // The global is cleared before propre_ destroys the module, which happens after this body; a
    // module borrowed from an open list is left in place.
    if (propre_ && MdFactures_AC == propre_.get())
        MdFactures_AC = nullptr;
}

void OuvrirAcomptesFacture(TAcomptesOfferts Offerts, const QString& Client, const QString& Num)
{
    const std::pair<QString, QVariant> client = {QStringLiteral("CLI_CODE"), Client};
    const std::pair<QString, QVariant> libre = {QStringLiteral("NUM_TEMPO"), NumTempo};
    const std::pair<QString, QVariant> facture = {QStringLiteral("DF_NUM"), Num};
    TConditionsRecherche conditions;
    switch (Offerts) {
    case TAcomptesOfferts::Libres:
        conditions.Ajouter(QStringLiteral("A.CLI_CODE = :CLI_CODE And A.DF_FACT_ASS = :NUM_TEMPO"), {client, libre});
        break;
    case TAcomptesOfferts::LibresEtRattaches:
        // Attached deposits are matched by invoice number alone, free ones by customer as well,
        // since NUM_TEMPO marks the free deposits of all customers.
        conditions.Ajouter(
            QStringLiteral("(A.DF_FACT_ASS = :DF_NUM Or (A.CLI_CODE = :CLI_CODE And A.DF_FACT_ASS = :NUM_TEMPO))"), {facture, client, libre});
        break;
    case TAcomptesOfferts::Rattaches:
        conditions.Ajouter(QStringLiteral("A.DF_FACT_ASS = :DF_NUM"), {facture});
        break;
    }
    MdFactures_AC->OuvrirAcomptes(conditions);
}
