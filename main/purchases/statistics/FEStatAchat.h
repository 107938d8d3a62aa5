#pragma once
// The purchase statistics on paper, A4 portrait, from the statistics data module's CdsStat: a
// section for each fiscal year with its total, within it a band for each expense type with its
// total, then the current year's opening expenses and the grand total.

#include "EditionStatistiques.h"

#include <QString>

class TFrmStatAchat;

class TFrmEStatAchat : public TEditionStatistiques {
public:
    // LibellePoste and LibelleFournisseur as they print after their captions (": Tous",
    // ": F001 - ..."); Total: the statement rows added up; MontantInit: the opening expenses. The
    // statistics data module must be open with its rows.
    TFrmEStatAchat(TFrmStatAchat* Owner, const QString& LibellePoste, const QString& LibelleFournisseur, double Total, double MontantInit);
    ~TFrmEStatAchat() override;

    TQuickRep& QrEStatAchat;

protected:
    // The layout without the fiscal-year sections.
    struct TSansExercice { };
    TFrmEStatAchat(TSansExercice, const QString& LibellePoste, const QString& LibelleFournisseur, double Total, double MontantInit);
};
