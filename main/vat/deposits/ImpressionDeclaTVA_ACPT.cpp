/*
 * Opens the notice of one deposit and sends its layout to the shared printing code, and registers
 * the same layout for the PDF made from the preview.
 */
#include "ImpressionDeclaTVA_ACPT.h"

#include "EditionsAutres.h"
#include "FEDeclaTVA_ACPT.h"
#include "ImpressionEdition.h"
#include "MDeclaTVA_ACPT.h"
#include "Messages.h"
#include "OutilsDonnees.h"

bool ImprimerDeclaTVA_ACPT(TMdDeclaTVA_ACPT& Module, int Id)
{
    TValeursEdition valeurs;
    valeurs.Code = QStringLiteral("CA12A");
    valeurs.Module = &Module;
    bool imprime = false;
    ImprimerEdition(valeurs, [&](bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Sortir) {
        donnees::Rouvrir(Module.TblDeclaTVARecap, {{"ID", Id}});
        // Leaving here keeps imprime false, so the caller learns that nothing came out.
        if (Module.TblDeclaTVARecap.IsEmpty()) {
            MessageDlgInfo(donnees::S("Aucun rapport de TVA à éditer"));
            return;
        }
        TFrmEDeclaTVA_ACPT edition(Module.TblDeclaTVARecap, NoirEtBlanc);
        Sortir(edition.QrERapportTVA);
        imprime = true;
    });
    return imprime;
}

void DefinirEditionCA12APDF()
{
    DefinirConstructionPDF(
        QStringLiteral("CA12A"), [](const TValeursEdition& Valeurs, bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Exporter) {
            // No query is run here: the layout reads TblDeclaTVARecap as the print left it, so
            // that dataset must still be open.
            TFrmEDeclaTVA_ACPT edition(ModuleEdition<TMdDeclaTVA_ACPT>(Valeurs).TblDeclaTVARecap, NoirEtBlanc);
            Exporter(edition.QrERapportTVA);
        });
}
