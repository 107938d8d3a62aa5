/*
 * Connects the recomputation's requests for missing settings to the windows that ask for them,
 * through one object handed over as its view.
 */
#include "FCalculComptabilite.h"

#include "CalculComptabilite.h"
#include "FParamComp1.h"
#include "FParamComp2.h"
#include "FParamComp4.h"
#include "UStdCom1Fiche.h"

namespace {

class TFenetresCalcul : public TVueCalculComptabilite {
public:
    bool SaisirParametrageTVA() override { return SaisieParamComp(); }
    void ChoisirTypeProduits() override { CreerFicheSelect(FrmParamComp2); }
    void CompleterLignesFactures() override { CreerFicheSelect(FrmParamComp4); }
};

} // namespace

void InstallerFenetresCalculComptabilite()
{
    // Static, because the recomputation keeps a pointer to it after this function returns.
    static TFenetresCalcul fenetres;
    SetVueCalculComptabilite(&fenetres);
}
