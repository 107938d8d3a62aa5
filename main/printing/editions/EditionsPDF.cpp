#include "EditionsPDF.h"

#include "EditionsAutres.h"
#include "FDatesFacturesPDF.h"
#include "FEAlerteFacturesPDF.h"
#include "FEAlerteStockPDF.h"
#include "FEArticlesPDF.h"
#include "FEArticles_TousPDF.h"
#include "FEHistoClientPDF.h"
#include "MArticles.h"
#include "MClient.h"

namespace {

using TExporter = std::function<void(TQuickRep& Rapport)>;

// A layout made of the black-and-white flag alone, exported by its report Rapport.
template <class TEdition, class TMembre> TConstruireEditionPDF Simple(TMembre Rapport)
{
    return [Rapport](const TValeursEdition&, bool NoirEtBlanc, const TExporter& Exporter) {
        TEdition edition(NoirEtBlanc);
        Exporter(edition.*Rapport);
    };
}

// A layout of the article data module the values carry.
template <class TEdition, class TMembre> TConstruireEditionPDF Articles(TMembre Rapport)
{
    return [Rapport](const TValeursEdition& v, bool NoirEtBlanc, const TExporter& Exporter) {
        TEdition edition(ModuleEdition<TMdArticles>(v), NoirEtBlanc);
        Exporter(edition.*Rapport);
    };
}

QString Jour(const QDate& Date)
{
    return Date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

void DefinirEditionsListesPDF()
{
    DefinirConstructionPDF(QStringLiteral("AT"), Articles<TFrmEArticlesPDF>(&TFrmEArticlesPDF::QrEArticles));
    DefinirConstructionPDF(QStringLiteral("TA"), Articles<TFrmEArticles_TousPDF>(&TFrmEArticles_TousPDF::QrEArticles));
    DefinirConstructionPDF(QStringLiteral("AF"), Simple<TFrmEAlerteFacturesPDF>(&TFrmEAlerteFacturesPDF::QrEFactures));
    DefinirConstructionPDF(QStringLiteral("AS"), Simple<TFrmEAlerteStockPDF>(&TFrmEAlerteStockPDF::QrEStock));
    DefinirConstructionPDF(QStringLiteral("DF"), [](const TValeursEdition& v, bool NoirEtBlanc, const TExporter& Exporter) {
        TFrmEDatesFacturesPDF edition(NoirEtBlanc, Jour(v.DateDebut), Jour(v.DateFin));
        Exporter(edition.QrEDatesFactures);
    });
    DefinirConstructionPDF(QStringLiteral("HC"), [](const TValeursEdition& v, bool NoirEtBlanc, const TExporter& Exporter) {
        TFrmEHistoClientPDF edition(
            ModuleEdition<TMdClient>(v), v.CliCode, v.RaisonSociale, v.DateDebut, v.DateFin, v.EnAttente, v.Solde, NoirEtBlanc);
        Exporter(edition.QrHistoClient);
    });
}
