#pragma once
// Next customer and worker codes, and the saves under automatic codes: a save under an automatic
// code goes through EnregistrerSousCodeAutomatique, which computes another one when a workstation
// took it meanwhile.

#include "Query.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class TNumerotationCodes {
public:
    // The base data module's queries, which get their statement here at each call.
    TNumerotationCodes(TQuery& QrRechNbClient, TQuery& QrRechNbIntervenant);
    TNumerotationCodes(const TNumerotationCodes&) = delete;
    TNumerotationCodes& operator=(const TNumerotationCodes&) = delete;

    // From the customer-code settings of ParamGeneraux.
    void NouveauCodeClient(QString& Code);
    // "IN" followed by five digits.
    void NouveauCodeIntervenant(QString& Code);

private:
    TQuery& rechNbClient;
    TQuery& rechNbIntervenant;
};

// Saves new records under automatic codes: the first under Code, which Calculer
// (NouveauCodeClient, NouveauCodeIntervenant, the next tariff number) gave it, and each of the
// Nombre - 1 others under the counter after the one before. Enregistrer writes the whole of them,
// numbered so from the code it is given, in one transaction, or throws with nothing written. When
// another workstation took one of those codes meanwhile (the engine refuses it as a duplicate of
// the key made of the columns of Communes, with the values the records share, then Colonne), the
// code is computed again, past the one taken, and the records saved again from it; Code ends as
// the first code saved. Any other failure travels on, as does the last refusal after a few tries.
void EnregistrerSousCodeAutomatique(QString& Code, const QString& Colonne, const std::function<void(QString&)>& Calculer,
    const std::function<void(const QString&)>& Enregistrer, int Nombre = 1, const std::vector<std::pair<QString, QString>>& Communes = {});

// Rewrites, through Ecrire, each row of DataSet inserted since it was read, in their order, Ecrire
// given the rank of the row among them from 0: a save under a new automatic code puts it on the
// rows it brings. The checks of an entry passed already, so the dataset's entry and scroll events
// stay out of it; the current row stays current.
void EcrireLignesInserees(TDataSet& DataSet, const std::function<void(int Rang)>& Ecrire);
