/*
 * Chooses the printed form of a sales document from its type, its VAT, its grouping and its
 * output, and returns a factory with a column name. An empty result means that no layout exists
 * for the choice.
 */
#include "MiseEnPageVente.h"

#include "FEFactureAE2_IMPPDF_TVA.h"
#include "FEFactureAE2_PDF.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2IMPPDF.h"
#include "FEFacturesAE2_TVA.h"
#include "MFactures.h"
#include "UClassesParam.h"

namespace {

template <class T> TMiseEnPage OrdreSaisie()
{
    // The lambda captures nothing: the form is built only when it is called, over the queries of
    // the module passed then, and the caller owns it.
    return {[](TMdFactures& Module, bool NoirEtBlanc) -> std::unique_ptr<TEditionVente> {
                return std::make_unique<T>(Module.TblFactures, Module.TblFactOpt, Module.QrClient, NoirEtBlanc);
            },
        QStringLiteral("DF_NB_LIG")};
}

} // namespace

TMiseEnPage ChoixMiseEnPage(const QString& Type, bool AvecTVA, bool Regroupe, TSortieEdition Sortie)
{
    const bool saisie = Type == QLatin1String("FA") || Type == QLatin1String("DV") || Type == QLatin1String("BC") || Type == QLatin1String("CO");
    // The grouped and credit-note families are not built yet.
    if (!saisie || Regroupe)
        return {};
    if (Sortie == TSortieEdition::Papier)
        return AvecTVA ? OrdreSaisie<TFrmEFactureAE2_TVA>() : OrdreSaisie<TFrmEFactureAE2>();
    if (ParamImp->WPDFMentions())
        return AvecTVA ? OrdreSaisie<TFrmEFactureAE2_IMPPDF_TVA>() : OrdreSaisie<TFrmEFactureAE2_IMPPDF>();
    return AvecTVA ? OrdreSaisie<TFrmEFactureAE2_PDF_TVA>() : OrdreSaisie<TFrmEFactureAE2_PDF>();
}
