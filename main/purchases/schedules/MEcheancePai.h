#pragma once
// The payment schedules (table ECHEANCIER), written at once after each post or delete, with the
// lookups of their entry window and the instalments each one generated. Periodicity and start
// date are fixed once the schedule exists; a schedule with instalments is ended by an end date,
// never deleted.

#include "DonneesReference.h"

// The amounts of the schedules and of their instalments on screen.
inline const QString FormatMontantEcheance = QStringLiteral("### ##0.00;-###0.00;0.00");

class TMdEcheancePai : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdEcheancePai(QObject* owner = nullptr);
    ~TMdEcheancePai() override;

    TSQuery& TblEcheancier = Requete;
    TSUpdateSQL& UpdEcheancier = Maj;
    TSDataSource& DsEcheancier = Source;
    TSQuery QrTypePaiement, QrFournisseur, QrBanque, QrTypDepense, QrPeriodicite, QrTVA, QrPlanComptable, QrParams;
    TSDataSource DsTypePaiement, DsFournisseur, DsBanque, DsTypDepense, DsPeriodicite, DsTVA, DsPlanComptable, DsParams;
    TSQuery QrRechCompte, QrCtrlTVA, QrRechDetEche, QrDetailEcheance;
    TSDataSource DsDetailEcheance;

    // Opens the lookups of the entry window; a new schedule is offered only the types of the
    // expense entry, an existing one keeps every type.
    void OuvrirListes(bool Creation);
    // The VAT codes of purchases offered for that place of operation.
    void OuvrirTVA(const QString& LieuOper);
    // Deletes the current schedule, after the question when the setting asks for it; refused
    // while it has generated instalments.
    void Supprimer();
    // The expenses generated from the current schedule.
    void OuvrirDetail();
    // The rate of the current VAT code is not 0: the recoverable share may be given.
    bool TVARecuperable();

private:
    void TblEcheancierNewRecord(TDataSet& DataSet);
    void TblEcheancierBeforePost(TDataSet& DataSet);
    // One amount written from the other at the current rate, the other's handler held meanwhile.
    void Calculer(bool DepuisHT);

    bool calcul_ = false;
};

inline TMdEcheancePai* MdEcheancePai = nullptr;
