#pragma once
// The document folders of both programs, from the section "Chemins" of the settings store.

#include "ProprieteParam.h"

#include <QString>
#include <QStringList>

class QSettings;

// The folder of a kind of document ("DV", "FA", ... "CO"), or the data folder when the settings
// store has no "Chemins" section or the kind is unknown.
QString RechercherChemin(const QString& Genre);

// The eleven folders both programs write in "Chemins", in their order ("Contrats" is read only).
const QStringList& NomsChemins();

// Completes the section "Chemins" of that store with the data folder: all eleven values when it
// has none, none when it has eleven (whichever they are), otherwise each one empty or missing.
void CompleterChemins(QSettings& Registre);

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
