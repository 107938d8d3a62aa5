#pragma once
// The data module of the two payments lists: the invoices and deposit invoices still awaited,
// with what was received of each; and, for the current fiscal year, what payments, deposits and
// credit notes settled of each invoice, and the receipts of deposits whose invoice is not paid.
// It reads and writes nothing else. Every list is read for one entity, or for all of them.

#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>
#include <QString>

// The sums shown under the pending list.
struct TTotauxAttente {
    double Montant = 0;
    double Regle = 0;
    double EnAttente = 0;
};

// The sums shown under the pages of the received list: the invoices' totals, their settlements
// by payments and by deposits, the credit notes on them and on their deposits (signs reversed),
// and the receipts of deposits.
struct TTotauxEffectues {
    double Facture = 0;
    double Regle = 0;
    double RegleAcompte = 0;
    double AvoirFacture = 0;
    double AvoirAcompte = 0;
    double Acomptes = 0;
};

class TMdListeReglement : public QObject {
    Q_OBJECT
public:
    explicit TMdListeReglement(QObject* owner = nullptr);

    // The validated, uncancelled, unpaid invoices of the fiscal years up to the current one, and
    // the unpaid deposit invoices of unpaid invoices: DF_NUM, DF_TYPE ("AC" for a deposit),
    // DF_REF, DF_DATE, CLI_RAISOC, DF_MONTANT, CLI_CODE, DF_ACOMPTE, AC_MONTANT_TVA, AC_MONTANT_HT,
    // AC_MONTANT_SOUMIS_TVA, AC_MONTANT_NON_SOUMIS_TVA, ENTITE_RAISOC.
    TSQuery TblFactures;
    // The pending list: DF_DATE, DF_NUM, DF_TYPE, DF_REF, CLI_RAISOC, DF_MONTANT_HT,
    // DF_MONTANT_TVA, DF_MONTANT, DF_DEJA_REGLE, DF_RESTE, CLI_CODE, ENTITE_RAISOC.
    TClientDataSet CdsFactures;
    TSDataSource DsFactures;

    // The validated, uncancelled invoices of the fiscal year, by number.
    TSQuery QrReglementEff;
    TSStoredProc SpReglement_Eff;
    // Page "Vuvovuda": RC_DATE, DF_NUM, CLI_RAISOC, DF_TOT_FACT, DF_MNT_REGLE, DF_MNT_REGLE_ACPT,
    // DF_MNT_AVOIR_FACT, DF_MNT_AVOIR_ACPT, TYPE_DF, RC_REF, DF_RESTE.
    TClientDataSet CdsRgltEff;
    TSDataSource DsRgltEff;

    // The receipts of deposit invoices of the fiscal year whose invoice is not paid.
    TSQuery QrReglementEffAcpt;
    // Page "Acomptes": RC_DATE, DF_FACT_ASS, DF_NUM, CLI_RAISOC, RC_NATURE, DF_TOT_FACT,
    // DF_MNT_REGLE, ID, TYPE_DF, DF_RESTE.
    TClientDataSet CdsRgltAcpt;
    TSDataSource DsRgltAcpt;

    // What the lists hold, summed as their rows are read: a load that fails midway leaves the
    // rows read so far and their sums.
    TTotauxAttente TotauxAttente;
    TTotauxEffectues TotauxEffectues;

    // Fills the pending list for the entity (ToutesEntites: all of them), on its first row. An
    // invoice whose amounts the database cannot give shows 0 after the error's message.
    void ChargerReglementsEnAttente(const QString& Entite);
    // Fills both pages of the received list for the entity, each on its first row.
    void ChargerReglementsEffectues(const QString& Entite);

private:
    void AjouterAttente();
    void AjouterReglement();
    void AjouterAcompte();
};

// The module of the open list, if any.
inline TMdListeReglement* MdListeReglement = nullptr;

// Runs the database's check of the receipts and reopens the base data module's
// QrControleCoherence on what it found, its two amounts shown with a dash for zero. True when it
// found an invoice whose receipts do not match it.
bool IncoherencesRecettes();
