#pragma once
// What the printed cash statements share: a list of lines under a heading and the period
// ("Période sélectionnée du :" start "au" end), the column captions over the lines, the page
// footer (version, edition date, page and page total), the heading and the captions coloured by
// the member's colour or in black and white. The PDF members print larger.

#include "EditionListe.h"
#include "QuickRep.h"

#include <QColor>
#include <QString>

#include <span>

class TDataSet;

class TFrmEditionCaisse {
public:
    TFrmEditionCaisse(const TFrmEditionCaisse&) = delete;
    TFrmEditionCaisse& operator=(const TFrmEditionCaisse&) = delete;
    virtual ~TFrmEditionCaisse();

    TQuickRep Rapport;
    const bool NoirEtBlanc;

protected:
    // Debut and Fin as they print. Lignes outlives the layout.
    TFrmEditionCaisse(const QString& TitreRapport, const QString& Entete, TDataSet& Lignes, std::span<const TColonne> Colonnes, const QString& Debut,
        const QString& Fin, bool NoirEtBlanc, const QColor& Couleur);

    // The captions, the lines, the period and the summary in larger type.
    void AgrandirPourPdf();
    // Run at the start of each pass, after the shared values are set.
    virtual void AvantImpression() { }

private:
    const QString debut_, fin_;
    const QColor couleur_;
};
