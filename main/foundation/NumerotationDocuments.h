#pragma once
// Next numbers of the sales documents from the patterns of table PREFIXE, and next customer and
// worker codes. Nothing is written: the caller stores the number within its own save. A number
// that cannot be computed comes back empty, after the error box, and the caller then asks the
// user for it. A save under an automatic code goes through EnregistrerSousCodeAutomatique, which
// computes another one when a workstation took it meanwhile.

#include "Query.h"

#include <QDate>
#include <QString>

#include <functional>

// The counter of a stored DF_NUM: its text after its last "-", the whole number when it has none.
// The numbering asks the engine for IIF(<it> SIMILAR TO '[0-9]{1,18}', CAST(<it> AS BIGINT), NULL):
// a descending index of FACTDEV and of FACTACT computed by that very expression lets it read a few
// index pages instead of every number of the series.
extern const QString CompteurNumeroSQL;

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

// Saves a new record under the automatic code Code, which Calculer (NouveauCodeClient,
// NouveauCodeIntervenant) gave it. Enregistrer writes the whole record under the code it is
// given, in one transaction, or throws with nothing written. When another workstation took the
// code meanwhile (the engine refuses it as a duplicate of the key Colonne alone), the code is
// computed again, past the one taken, and the record saved again under it; Code ends as the code
// the record was saved under. Any other failure travels on, as does the last refusal after a few
// tries.
void EnregistrerSousCodeAutomatique(
    QString& Code, const QString& Colonne, const std::function<void(QString&)>& Calculer, const std::function<void(const QString&)>& Enregistrer);
