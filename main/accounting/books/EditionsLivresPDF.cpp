/*
 * Registers, under a code for each book, the function that builds its PDF layout and hands the
 * report to an exporter. Nothing is built at registration; each call creates a new edition from
 * the values it receives.
 */
#include "EditionsLivresPDF.h"

#include "EditionsAutres.h"
#include "FEAchatsPDF.h"
#include "FERecettePDF.h"
#include "FETresoPDF.h"
#include "MTreso.h"

namespace {

template <class TEdition, class TMembre> TConstruireEditionPDF Livre(TMembre Rapport)
{
    return [Rapport](const TValeursEdition& v, bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Exporter) {
        const auto& m = v.Montants;
        // The edition is local and owns the report, so Exporter must be done with the report when
        // it returns.
        TEdition edition(v.DateDebut, v.DateFin, NoirEtBlanc, v.Debours, m[0], m[1], m[2], m[3], m[4], m[5]);
        Exporter(edition.*Rapport);
    };
}

} // namespace

void DefinirEditionsLivresPDF()
{
    DefinirConstructionPDF(QStringLiteral("R"), Livre<TFrmERecettePDF>(&TFrmERecettePDF::QrRecette));
    DefinirConstructionPDF(QStringLiteral("A"), Livre<TFrmEAchatsPDF>(&TFrmEAchatsPDF::QrAchats));
    // The treasury layout takes its lines and three totals instead of the six amounts, so the
    // template above does not fit it.
    DefinirConstructionPDF(QStringLiteral("T1"), [](const TValeursEdition& v, bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Exporter) {
        TFrmETresoPDF edition(
            ModuleEdition<TMdTreso>(v).CdsTreso, v.DateDebut, v.DateFin, v.TotalRecettes, v.TotalDepenses, v.SoldeFinal, NoirEtBlanc);
        Exporter(edition.QrTreso);
    });
}
