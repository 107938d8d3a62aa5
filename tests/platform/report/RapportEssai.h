#pragma once
// The small report of these tests, built as a layout builds one: A4 portrait, 10 mm margins, a
// page header with a title, a column header, a group per family, a detail per line with a child
// band for its web link, a group footer, a summary at the foot of the last page, and a page
// footer that reads "Page N / M" with the page count of the previous pass, as the layouts print
// it.

#include "Bande.h"
#include "Etiquettes.h"
#include "QuickRep.h"

#include <QString>

class TDataSet;

class TRapportEssai {
public:
    explicit TRapportEssai(TDataSet& Lignes);

    // The pass whose page count the next pass prints.
    void Preparer();

    TQuickRep Rapport;
    int NombrePagesDocument = 0;
    int PassesDuRapport = 0; // runs of the report's before-print handler

    TQRBand& Entete;
    TQRBand& Colonnes;
    TQRBand& EnteteGroupe;
    TQRBand& Detail;
    TQRBand& Lien;
    TQRBand& PiedGroupe;
    TQRBand& Resume;
    TQRBand& PiedPage;
};

// Where the bands of a page begin and where their room ends above the page footer, in layout
// pixels from the paper's top (the report's margins and footer height as they stand).
double HautPage(const TQuickRep& Rapport);
double BasPage(const TQuickRep& Rapport);
