#pragma once
// The reads of the regeneration of a closed year's documents: the settled documents of the year
// by kind with their counts, the rows each layout reads for one document, the preparation of a
// document's lines in the base data module's print working set, and the treasury book's lines.

#include "QrSigma.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <utility>

// The kinds regenerated, in the order of the wait window.
enum class TGenreRegenere { Factures, Acomptes, Avoirs, AvoirsAcomptes };

class TMdRegeneration : public QObject {
    Q_OBJECT
public:
    explicit TMdRegeneration(QObject* owner = nullptr);

    // The validated and settled documents of the year ID: invoices, deposit invoices of the
    // year's invoices, credit notes and credit notes on deposits, each with its count.
    TSQuery QrFA_REGLEE, QrCptFA, QrAC_REGLEE, QrCptAC, QrAV_Reglee, QrCptAV, QRAA_Reglee, QrCptAVAA;
    // One document of DF_NUM and DF_TYPE (FACTDEV row), its lines, its options row.
    TSQuery QrDocument, QrLigDF, TblFactOpt;
    // The deposit DF_NUM with its customer's name.
    TSQuery QrFactureAC;
    // The customer CLI_CODE; the refunds of the credit note DF_AVOIR.
    TSQuery QrClient, QrAvoirRbt_Edt;

    // The list of the kind and its counter.
    TSQuery& Liste(TGenreRegenere Genre);
    int Nombre(TGenreRegenere Genre, int IdExercice);
    void OuvrirListe(TGenreRegenere Genre, int IdExercice);

    // The document, its options row and its customer, as its layout reads them.
    void OuvrirDocument(const QString& Numero, const QString& Type);
    // The deposit alone, with the invoice it belongs to in QrDocument and the customer.
    void OuvrirAcompte(const QString& Numero, const QString& Facture);
    void OuvrirRemboursements(const QString& Avoir);

    // CdsLigFact of the base data module made anew from the stored lines of QrDocument, each line
    // with the amounts the layouts print in the document's entry mode, and TabTVA the document's
    // breakdown by VAT code with its fees: a credit note too, whose VAT table prints it.
    void PreparerLignes();

private:
    // The list of the kind and its counter.
    std::pair<TSQuery*, TSQuery*> Requetes(TGenreRegenere Genre);
};
