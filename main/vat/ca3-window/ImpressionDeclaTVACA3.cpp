/*
 * Connects the CA3 layout to the shared printing and PDF routines. ImprimerDeclaTVACA3 opens the
 * boxes row inside its callback, then hands the report on; the PDF builder registered by
 * DefinirEditionCA3PDF lays out whatever row that dataset holds at that moment, without reopening
 * it.
 */
#include "ImpressionDeclaTVACA3.h"

#include "EditionsAutres.h"
#include "FEDeclaTVACA3.h"
#include "ImpressionEdition.h"
#include "MDeclaTVA.h"
#include "Messages.h"
#include "OutilsDonnees.h"

bool ImprimerDeclaTVACA3(TMdDeclaTVA& Module, int Id, const QString& SansDonnee)
{
    TValeursEdition valeurs;
    valeurs.Code = QStringLiteral("CA3");
    valeurs.Module = &Module;
    bool imprime = false;
    ImprimerEdition(valeurs, [&](bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Sortir) {
        donnees::Rouvrir(Module.TblDeclaTVARecap, {{"ID", Id}});
        if (Module.TblDeclaTVARecap.IsEmpty()) {
            MessageDlgInfo(SansDonnee);
            return;
        }
        TFrmEDeclaTVACA3 edition(Module.TblDeclaTVARecap, NoirEtBlanc);
        Sortir(edition.QrERapportTVACA3);
        // Set only after Sortir returns, so a missing row leaves the result false.
        imprime = true;
    });
    return imprime;
}

void DefinirEditionCA3PDF()
{
    DefinirConstructionPDF(
        QStringLiteral("CA3"), [](const TValeursEdition& Valeurs, bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Exporter) {
            TFrmEDeclaTVACA3 edition(ModuleEdition<TMdDeclaTVA>(Valeurs).TblDeclaTVARecap, NoirEtBlanc);
            Exporter(edition.QrERapportTVACA3);
        });
}
