/*
 * Registers one builder per edition code. Each builder makes its layout as a local object and
 * hands the report to the exporter, which must finish with it before returning, because the layout
 * is destroyed right after.
 */
#include "EditionsPDF.h"

#include "EditionsAutres.h"
#include "FDatesFacturesPDF.h"
#include "FEAlerteFacturesPDF.h"
#include "FEAlerteStockPDF.h"

namespace {

using TExporter = std::function<void(TQuickRep& Rapport)>;

// A layout made of the black-and-white flag alone, exported by its report Rapport.
template <class TEdition, class TMembre> TConstruireEditionPDF Simple(TMembre Rapport)
{
    // The member's type is deduced because QrEFactures, named through the PDF class, belongs to
    // its base class.
    return [Rapport](const TValeursEdition&, bool NoirEtBlanc, const TExporter& Exporter) {
        TEdition edition(NoirEtBlanc);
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
    DefinirConstructionPDF(QStringLiteral("AF"), Simple<TFrmEAlerteFacturesPDF>(&TFrmEAlerteFacturesPDF::QrEFactures));
    DefinirConstructionPDF(QStringLiteral("AS"), Simple<TFrmEAlerteStockPDF>(&TFrmEAlerteStockPDF::QrEStock));
    // This layout also needs the two dates as text, so Simple does not fit.
    DefinirConstructionPDF(QStringLiteral("DF"), [](const TValeursEdition& v, bool NoirEtBlanc, const TExporter& Exporter) {
        TFrmEDatesFacturesPDF edition(NoirEtBlanc, Jour(v.DateDebut), Jour(v.DateFin));
        Exporter(edition.QrEDatesFactures);
    });
}
