#pragma once
// The receipts statistics on paper, A4 landscape, from the statistics data module's CdsStat: a
// section on a page of its own for each fiscal year with its total, within it a band for each run
// of one receipt type with its total, then the current year's opening turnover and the grand total.

#include "EditionStatistiques.h"

#include <QString>

class TFrmStatRecette;

class TFrmEStatRecette : public TEditionStatistiques {
public:
    // LibellePoste and LibelleClient as they print after their captions (": Tous", ": C12 - ...");
    // Total: the statement rows added up; MontantInit: the opening turnover. The statistics data
    // module must be open with its rows.
    TFrmEStatRecette(TFrmStatRecette* Owner, const QString& LibellePoste, const QString& LibelleClient, double Total, double MontantInit);
    ~TFrmEStatRecette() override;

    TQuickRep& QrEStatRecette;

protected:
    // The layout without the fiscal-year sections (the statement without sub-totals).
    struct TSansExercice { };
    TFrmEStatRecette(TSansExercice, const QString& LibellePoste, const QString& LibelleClient, double Total, double MontantInit);
};
