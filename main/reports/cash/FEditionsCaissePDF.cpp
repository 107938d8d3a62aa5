/*
 * Registers, under three codes, a function that builds the matching PDF layout on the module of
 * the values received and passes its report to the exporter.
 */
#include "FEditionsCaissePDF.h"

#include "EditionsAutres.h"
#include "FECAClient.h"
#include "FEdtResultat.h"
#include "MCAClient.h"
#include "MEdtResultat.h"

namespace {

// The turnover layouts take their dates as text, whereas the receipts and expenses layout takes
// dates and formats them itself.
QString TextePeriode(const QDate& D)
{
    return D.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

void DefinirEditionsCaissePDF()
{
    DefinirConstructionPDF(QStringLiteral("E"), [](const TValeursEdition& v, bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Exporter) {
        // The layout is a local object: Exporter has to finish with the report before returning,
        // as it is destroyed right after. The two other codes work alike.
        TFrmEdtResultatPDF edition(ModuleEdition<TMdEdtResultat>(v), v.DateDebut, v.DateFin, NoirEtBlanc);
        Exporter(edition.Rapport);
    });
    DefinirConstructionPDF(QStringLiteral("CL"), [](const TValeursEdition& v, bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Exporter) {
        TFrmECAClientPDF edition(ModuleEdition<TMdCAClient>(v).CdsCAClient, TextePeriode(v.DateDebut), TextePeriode(v.DateFin), NoirEtBlanc);
        Exporter(edition.Rapport);
    });
    DefinirConstructionPDF(QStringLiteral("MO"), [](const TValeursEdition& v, bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Exporter) {
        TFrmECAModPaiPDF edition(ModuleEdition<TMdCAClient>(v).CdsCAModPai, TextePeriode(v.DateDebut), TextePeriode(v.DateFin), NoirEtBlanc);
        Exporter(edition.Rapport);
    });
}
