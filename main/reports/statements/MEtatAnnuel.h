#pragma once
// What the data modules of the three statements of the year share: the period dialog's header,
// the sums by account of a period read once for each column, the one-row print record the
// layout reads, and the detail list of a rubric that the detail window shows.

#include "EnteteRapport.h"
#include "EtatsAnnuels.h"
#include "Rubriques.h"

class TMdEtatAnnuel : public TMdRapportPeriode {
    Q_OBJECT
public:
    // Moteur: the rubrics of the statement.
    TMdEtatAnnuel(const QString& Nom, const QString& ColonneDefaut, const TMoteurRubriques& Moteur, QObject* owner);

    TSQuery QrSoldesComptes;
    TClientDataSet CdsEdition;
    TClientDataSet CdsDetailRubrique;
    const TMoteurRubriques& Moteur;

    // The sums by account of the last computation: its period and the same dates a year earlier.
    TSoldesPeriode SoldesN, SoldesN1;

    // Reads the sums of both periods and opens the print record on one new row.
    void LireSoldes(const QDate& Debut, const QDate& Fin);
    const TSoldesPeriode& SoldesColonne(bool N1) const { return N1 ? SoldesN1 : SoldesN; }

    // The print record's field.
    void Ecrire(const QString& Champ, double Valeur);
    double Valeur(const QString& Champ) const;

    // The detail list emptied (created the first time) and filled with the rubric's accounts of
    // the column; false when no account of the rubric has lines in that period.
    bool RemplirDetail(const TRubrique& Rubrique, bool N1, double& Total);

protected:
    // The print record's fields, floats, before it is first opened.
    void DeclarerEdition(const QStringList& Champs);
};

// The sums by account of the period, as SOMMES_COMPTES_PERIODE gives them.
TSoldesPeriode LireSoldesComptes(TQuery& Requete, const QDate& Debut, const QDate& Fin);
TSoldesPeriode LireSoldesComptes(const QDate& Debut, const QDate& Fin);
