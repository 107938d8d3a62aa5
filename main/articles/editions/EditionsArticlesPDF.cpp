/*
 * Registers how two article reports, AT and TA, are built for PDF export from the article data
 * module.
 */
#include "EditionsArticlesPDF.h"

#include "EditionsAutres.h"
#include "FEArticlesPDF.h"
#include "FEArticles_TousPDF.h"
#include "MArticles.h"

namespace {

using TExporter = std::function<void(TQuickRep& Rapport)>;

// A layout of the article data module the values carry.
template <class TEdition, class TMembre> TConstruireEditionPDF Articles(TMembre Rapport)
{
    // The edition lives only for this call, so Exporter must be done with the report, a member of
    // it, before it returns.
    return [Rapport](const TValeursEdition& v, bool NoirEtBlanc, const TExporter& Exporter) {
        TEdition edition(ModuleEdition<TMdArticles>(v), NoirEtBlanc);
        Exporter(edition.*Rapport);
    };
}

} // namespace

void DefinirEditionsArticlesPDF()
{
    DefinirConstructionPDF(QStringLiteral("AT"), Articles<TFrmEArticlesPDF>(&TFrmEArticlesPDF::QrEArticles));
    DefinirConstructionPDF(QStringLiteral("TA"), Articles<TFrmEArticles_TousPDF>(&TFrmEArticles_TousPDF::QrEArticles));
}
