#pragma once
// The initial turnover and expenses (table INIT_CA): one row per year and entity of monthly
// amounts for the months before the program was used. A company without entities has one row
// whose entity is the empty text; every row is written and deleted by its year and its entity
// together, so that no change reaches the rows of another entity.

#include "QrSigma.h"

#include <QString>

// Set when an amount of the initial figures changed; the main window then recomputes its
// turnover-threshold panel.
inline bool MajCANecessaire = false;

// The monthly columns: BIENS_mm, SERV_mm, FACT_mm, DEP_mm and the VAT ones BIENS_mm_TVA,
// SERV_mm_TVA, DEP_mm_TVA.
QString ColonneMois(const char* Prefixe, int Mois, bool TVA = false);

// Amounts shown with two decimals and spaces between thousands; any change of a monthly figure
// raises MajCANecessaire.
void PreparerChampsInitCA(TDataSet& InitCA);

// Every row of INIT_CA, edited in cache and written by ANNEE and ENTITE_RAISOC.
void DefinirInitCA(TSQuery& QrInitCA);
// A new row: the year, the entity and the 84 monthly figures at 0.
void NouvelleLigneInitCA(TDataSet& Ligne, int Annee, const QString& Entite);

// The start year of the first fiscal year (ID 1), 0 when there is none.
int AnneePremierExercice(TSQuery& QrExercice);

// Which columns of the turnover grid take an entry, for the company's activity and VAT start.
struct TSaisieCA {
    bool Biens = true;
    bool Services = true;
    // The first month whose VAT may be entered: 1 to 12, 13 when none.
    int PremierMoisTVA = 13;
};
// Annee: the start year of the first fiscal year. A company not liable to VAT enters no VAT.
TSaisieCA SaisieCA(int Activite, bool AssujettiTVA, const QDate& DebutTVA, int Annee);
// The first month whose expense VAT may be entered: every month for a company not liable to VAT.
int PremierMoisTVADepenses(bool AssujettiTVA, const QDate& DebutTVA, int Annee);

// "Annuler" of an entry: the question when the general parameters ask for it; true to go on.
bool ConfirmerAnnulationInitCA();
