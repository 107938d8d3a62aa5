#pragma once
// The chart of accounts (table PLAN_COMPTABLE): the accounts listed by the window's search, their
// names changed one row at a time, their balance over a period and their active flag computed and
// set by the database.

#include "DonneesReference.h"

#include <QDate>

class TMdPlanComptable : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdPlanComptable(QObject* owner = nullptr);
    ~TMdPlanComptable() override;

    TSQuery& QrPlanComptable = Requete;
    TSUpdateSQL& UpdPlanComptable = Maj;
    TSDataSource& DsPlanComptable = Source;
    TSQuery QrRechNomAfficher;
    TSStoredProc SpCalculPC;
    TSStoredProc SpCompteActif;

    // The query text, "%1" standing for the search's conditions.
    static const QString RequeteModele;

    // SOLDE_VARN of every account over the period.
    void CalculerSoldes(const QDate& Debut, const QDate& Fin);
    // The accounts whose number and display name contain the texts, whatever their case; Etat 1
    // keeps the active accounts, 2 the inactive ones, 0 every one.
    void Rechercher(const QString& Numero, const QString& Nom, int Etat);
    // Switches the current account active or inactive.
    void BasculerActif();

private:
    void QrPlanComptableBeforePost(TDataSet& DataSet);
};

inline TMdPlanComptable* MdPlanComptable = nullptr;
