/*
 * Registers, for each edition code, a builder that creates the report object as a local, hands its
 * report to the exporter and destroys it on return. The exporter must therefore have finished with
 * the report before it returns, and the registration has to run before one of these codes is asked
 * for.
 */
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
    // The flag is captured by value because the builder is called long after Note has returned.
    return [FromClient](const TValeursEdition&, bool NoirEtBlanc, const TExporter& Exporter) {
        TFrmENotesPDF edition(FromClient, NoirEtBlanc);
        Exporter(edition.QrENotes);
    };
}

} // namespace

void DefinirEditionsSuivisPDF()
{
    // The file takes the customer's code, the report the title the user typed.
    DefinirConstructionPDF(QStringLiteral("RI"), [](const TValeursEdition& v, bool NoirEtBlanc, const TExporter& Exporter) {
        TFrmESuiviPDF edition(ModuleEdition<TMdClient>(v), v.Titre, NoirEtBlanc);
        Exporter(edition.QrESuivi);
    });
    DefinirConstructionPDF(QStringLiteral("NO"), Note(true));
    DefinirConstructionPDF(QStringLiteral("NO2"), Note(false));
    DefinirConstructionPDF(QStringLiteral("N2"), [](const TValeursEdition&, bool NoirEtBlanc, const TExporter& Exporter) {
        TFrmESelNotePDF edition(NoirEtBlanc);
        Exporter(edition.QRFactDev);
    });
}
