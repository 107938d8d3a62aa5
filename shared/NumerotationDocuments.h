#pragma once
// Next numbers of the sales documents from the patterns of table PREFIXE, one routine for both
// programs, so that the main program and the add-on give the same number on the same data. The
// caller stores the number within its own save. A document number drawn inside the save's open
// transaction locks its series (kind and expanded prefix) for that transaction first, waiting a
// few seconds for another workstation's save in the series to end: two saves never get one
// number, and a save rolled back gives its number back. Drawn outside a transaction, the number is
// only the next one as things stand. A number that cannot be computed comes back empty, after the
// error box, and the caller then asks the user for it; within a transaction it is thrown as
// ENumerotationImpossible instead, so that the caller shows its box once the transaction is given
// up and no series stays locked while the box waits.

#include "Query.h"

#include <QDate>
#include <QString>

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
    // The base data module's queries: QrRechPref reads every column of PREFIXE; QrRechNbFact gets
    // its statement here at each call.
    TNumerotationDocuments(TQuery& QrRechPref, TQuery& QrRechNbFact);
    TNumerotationDocuments(const TNumerotationDocuments&) = delete;
    TNumerotationDocuments& operator=(const TNumerotationDocuments&) = delete;

    // Kinds "FA", "DV", "BC", "CO", "AV" and "AA" (the last one with the credit-note pattern).
    void Num_Fact(const QString& Kind, QString& Numero, const QDate& DateDoc);
    void Num_Fact_AV(QString& Numero, const QDate& DateDoc);
    void Num_Fact_AA(QString& Numero, const QDate& DateDoc);
    void Num_Fact_AC(QString& Numero, const QDate& DateDoc);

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
};
