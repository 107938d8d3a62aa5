#pragma once
// The document folders of both programs, from the section "Chemins" of the settings store.

#include "ProprieteParam.h"

#include <QString>

// The folder of a kind of document ("DV", "FA", ... "CO"), or the data folder when the settings
// store has no "Chemins" section or the kind is unknown.
QString RechercherChemin(const QString& Genre);

// The folder of each kind of document, from the section "Chemins" of the settings store.
class TChemins {
public:
    TChemins();

    PROPRIETE_PARAM(QString, ChemDevis)
    PROPRIETE_PARAM(QString, ChemFacture)
    PROPRIETE_PARAM(QString, ChemAvoir)
    PROPRIETE_PARAM(QString, ChemAcompte)
    PROPRIETE_PARAM(QString, ChemAAcompte)
    PROPRIETE_PARAM(QString, ChemResultat)
    PROPRIETE_PARAM(QString, ChemContact)
    PROPRIETE_PARAM(QString, ChemSauveg)
    PROPRIETE_PARAM(QString, ChemBdC)
    PROPRIETE_PARAM(QString, ChemBdCFou)
    PROPRIETE_PARAM(QString, ChemExportXls)
    PROPRIETE_PARAM(QString, ChemContrat)
};
