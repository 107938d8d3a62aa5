#pragma once
// The preview of the other editions (books, statements, VAT summaries, lists, statistics, letters,
// slips, attestations, alerts): a prepared report with its edition code and the selection values
// it was built from. The PDF button renders the edition again from the code and the values into
// the results folder; for "SA1", "SR1", "T2", "T3" and "T4" it exports the report shown, which the
// caller keeps alive until the entry returns. It is disabled while the code has no layout.
//
// Each entry prepares the report (twice, with its page count in NombrePagesDocument, but the
// general ledger and the trial balances, prepared once), shows it until the user closes the
// window, and returns true; the caller owns the report and frees its layout afterwards.

#include "EditionsAutres.h"
#include "FApercu.h"

class TFrmEditionOther : public TFrmApercu {
    Q_OBJECT
public:
    TFrmEditionOther(const TQuickRep& Rapport, const TValeursEdition& Valeurs, QWidget* parent = nullptr);

    const TValeursEdition Valeurs;

    void BtnPDFClick() override;
};

// The selection values of a period.
TValeursEdition ValeursPeriode(const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin);

bool ApercuEditionValeurs(TQuickRep& Report, const TValeursEdition& Valeurs);
bool ApercuEdition(TQuickRep& Report, const QString& Code);
bool ApercuEditionPeriode(TQuickRep& Report, const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin);
bool ApercuEditionLivre(TQuickRep& Report, const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin, bool Debours,
    double Montant1, double Montant2, double Montant3, double Montant4, double Montant5, double Montant6);
bool ApercuEditionLivreRecettes(TQuickRep& Report, const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin,
    bool Debours, double Montant1, double Montant2, double Montant3, double Montant4, double Montant5, double Montant6);
bool ApercuEditionClient(TQuickRep& Report, const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin,
    const QString& CliCode, const QString& RaisonSociale, bool EnAttente, double Solde);
bool ApercuEditionGrandLivre(TQuickRep& Report, const QString& Code, const QDate& DateDebut, const QDate& DateFin, double Valeur1, double Valeur2);
bool ApercuEditionBalance(TQuickRep& Report, const QString& Code, const QDate& DateDebut, const QDate& DateFin, double Valeur1, double Valeur2,
    double Valeur3, double Valeur4, double Valeur5);
