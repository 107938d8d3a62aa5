#pragma once
// Next numbers of the sales documents from the patterns of table PREFIXE, and next customer and
// worker codes. The caller stores the number within its own save. A document number drawn inside
// the save's open transaction locks its series (kind and expanded prefix) for that transaction
// first, waiting a few seconds for another workstation's save in the series to end: two saves
// never get one number, and a save rolled back gives its number back. Drawn outside a
// transaction, the number is only the next one as things stand. A number that cannot be computed
// comes back empty, after the error box, and the caller then asks the user for it; within a
// transaction it is thrown as ENumerotationImpossible instead, so that the caller shows its box
// once the transaction is given up and no series stays locked while the box waits. A save under
// an automatic code goes through EnregistrerSousCodeAutomatique, which computes another one when
// a workstation took it meanwhile.

#include "Query.h"

#include <QDate>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// The counter of a stored DF_NUM: its text after its last "-", the whole number when it has none.
// The numbering asks the engine for IIF(<it> SIMILAR TO '[0-9]{1,18}', CAST(<it> AS BIGINT), NULL):
// a descending index of FACTDEV and of FACTACT computed by that very expression lets it read a few
// index pages instead of every number of the series.
extern const QString CompteurNumeroSQL;

// A document number the pattern cannot give, met within a transaction: the kind's failure message.
struct ENumerotationImpossible {
    QString Message;
};

class TNumerotationDocuments {
public:
    // The base data module's queries: QrRechPref reads every column of PREFIXE; the three others
    // get their statement here at each call.
    TNumerotationDocuments(TQuery& QrRechPref, TQuery& QrRechNbFact, TQuery& QrRechNbClient, TQuery& QrRechNbIntervenant);
    TNumerotationDocuments(const TNumerotationDocuments&) = delete;
    TNumerotationDocuments& operator=(const TNumerotationDocuments&) = delete;

    // Kinds "FA", "DV", "BC", "CO", "AV" and "AA" (the last one with the credit-note pattern).
    void Num_Fact(const QString& Kind, QString& Numero, const QDate& DateDoc);
    void Num_Fact_AV(QString& Numero, const QDate& DateDoc);
    void Num_Fact_AA(QString& Numero, const QDate& DateDoc);
    void Num_Fact_AC(QString& Numero, const QDate& DateDoc);

    // From the customer-code settings of ParamGeneraux.
    void NouveauCodeClient(QString& Code);
    // "IN" followed by five digits.
    void NouveauCodeIntervenant(QString& Code);

private:
    struct Recherche {
        QString colonnePrefixe; // empty: no pattern, the bare counter
        QString table;
        QString type; // DF_TYPE of the rows searched, empty for the deposits
        QString messageEchec;
    };
    QString ProchainNumero(const Recherche& recherche, const QDate& DateDoc);

    TQuery& rechPref;
    TQuery& rechNbFact;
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
