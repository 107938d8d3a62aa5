#include "EditionsSuivisPDF.h"

#include "EditionsAutres.h"
#include "FENotes.h"
#include "FESelNote.h"
#include "FESuivi.h"
#include "MClient.h"

namespace {

using TExporter = std::function<void(TQuickRep& Rapport)>;

TConstruireEditionPDF Note(bool FromClient)
{
    return [FromClient](const TValeursEdition&, bool NoirEtBlanc, const TExporter& Exporter) {
        TFrmENotesPDF edition(FromClient, NoirEtBlanc);
        Exporter(edition.QrENotes);
    };
}

} // namespace

void DefinirEditionsSuivisPDF()
{
    // The report takes the reference for its title, as the preview hands it over.
    DefinirConstructionPDF(QStringLiteral("RI"), [](const TValeursEdition& v, bool NoirEtBlanc, const TExporter& Exporter) {
        TFrmESuiviPDF edition(ModuleEdition<TMdClient>(v), v.Reference, NoirEtBlanc);
        Exporter(edition.QrESuivi);
    });
    DefinirConstructionPDF(QStringLiteral("NO"), Note(true));
    DefinirConstructionPDF(QStringLiteral("NO2"), Note(false));
    DefinirConstructionPDF(QStringLiteral("N2"), [](const TValeursEdition&, bool NoirEtBlanc, const TExporter& Exporter) {
        TFrmESelNotePDF edition(NoirEtBlanc);
        Exporter(edition.QRFactDev);
    });
}
