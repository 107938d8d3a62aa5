#include "MiseEnPageAcompte.h"

#include "EditionVente.h"
#include "FEFactureAA_IMPPDF.h"
#include "FEFactures_AC.h"
#include "FEFactures_ACIMPPDF.h"
#include "FEFactures_ACIMPPDF_TVA.h"
#include "FEFactures_AC_PDF.h"
#include "FEFactures_AC_PDF_TVA.h"
#include "FEFactures_AC_TVA.h"
#include "FEFactureAA_PDF.h"
#include "FEFactureAA_PDF_TVA.h"
#include "FEFacturesAA.h"
#include "FEFacturesAA_TVA.h"
#include "FEFactures_AAIMPPDF_TVA.h"
#include "MBaseFactDev.h"
#include "MFactures_AA.h"
#include "MFactures_AC.h"
#include "UClassesParam.h"

#include <type_traits>

namespace {

// A layout of the sales kit as the deposit roads hold it.
class TEditionKit : public TEditionAcompte {
public:
    explicit TEditionKit(std::unique_ptr<TEditionVente> Edition)
        : edition_(std::move(Edition))
    {
    }
    TQuickRep& Rapport() override { return edition_->QRFactDev; }

private:
    std::unique_ptr<TEditionVente> edition_;
};

template <class T> TMiseEnPageAvoirAcompte AvoirAcompte()
{
    return {[](TMdFactures_AA& Module, bool NoirEtBlanc) -> std::unique_ptr<TEditionAcompte> {
        TSQuery& document = MdBaseFactDev->QrFacture;
        if constexpr (std::is_constructible_v<T, TDataSet&, TQuery&, TQuery&, bool>)
            return std::make_unique<TEditionKit>(std::make_unique<T>(document, Module.QrAvoirRbt_Edt, Module.QrClient, NoirEtBlanc));
        else
            return std::make_unique<TEditionKit>(std::make_unique<T>(document, Module.QrAvoirRbt_Edt, NoirEtBlanc));
    }};
}

template <class T> TMiseEnPageAcompte Acompte()
{
    return {[](TDataSet& Entete, TMdFactures_AC& Module, bool NoirEtBlanc) -> std::unique_ptr<TEditionAcompte> {
        if constexpr (std::is_constructible_v<T, TDataSet&, TDataSet&, TQuery&, bool>)
            return std::make_unique<TEditionKit>(std::make_unique<T>(Entete, Module.QrFactureAC, Module.QrClient, NoirEtBlanc));
        else
            return std::make_unique<TEditionKit>(std::make_unique<T>(Entete, Module.QrFactureAC, NoirEtBlanc));
    }};
}

} // namespace

TMiseEnPageAcompte ChoixMiseEnPageAcompte(bool AvecTVA, TSortieEdition Sortie)
{
    if (Sortie == TSortieEdition::Papier)
        return AvecTVA ? Acompte<TFrmEFactures_AC_TVA>() : Acompte<TFrmEFactures_AC>();
    if (ParamImp->WPDFMentions())
        return AvecTVA ? Acompte<TFrmEFactures_ACIMPPDF_TVA>() : Acompte<TFrmEFactures_ACIMPPDF>();
    return AvecTVA ? Acompte<TFrmEFactures_AC_PDF_TVA>() : Acompte<TFrmEFactures_AC_PDF>();
}

TMiseEnPageAvoirAcompte ChoixMiseEnPageAvoirAcompte(bool AvecTVA, TSortieEdition Sortie)
{
    if (Sortie == TSortieEdition::Papier)
        return AvecTVA ? AvoirAcompte<TFrmEFactureAA_TVA>() : AvoirAcompte<TFrmEFactureAA>();
    if (ParamImp->WPDFMentions())
        return AvecTVA ? AvoirAcompte<TFrmEFactureAAIMPPDF_TVA>() : AvoirAcompte<TFrmEFactureAAIMPPDF>();
    return AvecTVA ? AvoirAcompte<TFrmEFactureAA_PDF_TVA>() : AvoirAcompte<TFrmEFactureAA_PDF>();
}

bool AcompteImprimable(bool AvecTVA)
{
    return static_cast<bool>(ChoixMiseEnPageAcompte(AvecTVA, TSortieEdition::Papier));
}

bool AvoirAcompteImprimable(bool AvecTVA)
{
    return static_cast<bool>(ChoixMiseEnPageAvoirAcompte(AvecTVA, TSortieEdition::Papier));
}
