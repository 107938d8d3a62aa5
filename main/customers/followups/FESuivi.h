#pragma once
// The intervention report of one follow-up: the company's letterhead, the title the user typed, the
// customer block, the summary and the rich-text comment, from the print table CdsImpSuivi and the
// current follow-up of the customer data module.

#include "ClientDataSet.h"
#include "QuickRep.h"

#include <QColor>
#include <QSize>
#include <QString>

class TMdClient;

class TFrmESuivi {
public:
    TFrmESuivi(TMdClient& Module, const QString& Titre, bool NoirEtBlanc);
    TFrmESuivi(const TFrmESuivi&) = delete;
    TFrmESuivi& operator=(const TFrmESuivi&) = delete;
    virtual ~TFrmESuivi();

    TQuickRep QrESuivi;
    const QString Titre;
    const bool NoirEtBlanc;
    const QColor CouleurTitre;

    void QrESuiviBeforePrint();

protected:
    // The frame the logo is fitted in.
    virtual QSize TailleLogo() const { return {97, 94}; }

private:
    void SupprimerLogo();
    void SupprimerEntete();
    // The name, the activity lines and the address block beside the logo from Gauche; the bottom.
    int PlacerActivites(int Gauche);
    int PlacerCoordonnees(int Gauche, int Haut);

    TMdClient& md_;
    // The comment, one record per paragraph, so that it goes on from page to page.
    TClientDataSet blocs_;
    int entetes_ = 0;
    int premiereCoordonnee_ = 0; // the first letterhead line after the activity lines
};

// The PDF twin: its logo frame is lower and wider.
class TFrmESuiviPDF : public TFrmESuivi {
public:
    using TFrmESuivi::TFrmESuivi;

protected:
    QSize TailleLogo() const override { return {100, 74}; }
};
