#include "MiseEnPageVente.h"

#include "FEFactureAE2_IMPPDF_TVA.h"
#include "FEFactureAE2_PDF.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2IMPPDF.h"
#include "FEFacturesAE2_TVA.h"
#include "FEFacturesAV.h"
#include "FEFacturesAV_IMPPDF.h"
#include "FEFacturesAV_IMPPDF_TVA.h"
#include "FEFacturesAV_PDF.h"
#include "FEFacturesAV_PDF_TVA.h"
#include "FEFacturesAV_TVA.h"
#include "FEFacturesAE3.h"
#include "FEFacturesAE3IMPPDF.h"
#include "FEFacturesAE3_IMPPDF_TVA.h"
#include "FEFacturesAE3_PDF.h"
#include "FEFacturesAE3_PDF_TVA.h"
#include "FEFacturesAE3_TVA.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "UClassesParam.h"

#include <type_traits>

namespace {

template <class T> TMiseEnPage Vente(const QString& Ordre)
{
    return {[](TMdFactures& Module, bool NoirEtBlanc) -> std::unique_ptr<TEditionVente> {
                return std::make_unique<T>(Module.TblFactures, Module.TblFactOpt, Module.QrClient, NoirEtBlanc);
            },
        Ordre};
}

template <class T> TMiseEnPage OrdreSaisie()
{
    return Vente<T>(QStringLiteral("DF_NB_LIG"));
}

// Goods before services, each group in the order of entry.
template <class T> TMiseEnPage Regroupee()
{
    return Vente<T>(QStringLiteral("TYP_ART;DF_NB_LIG"));
}

// A credit note reads its refunds, and its customer with VAT.
template <class T> TMiseEnPage Avoir()
{
    return {[](TMdFactures& Module, bool NoirEtBlanc) -> std::unique_ptr<TEditionVente> {
                if constexpr (std::is_constructible_v<T, TDataSet&, TDataSet&, TQuery&, TQuery&, bool>)
                    return std::make_unique<T>(Module.TblFactures, Module.TblFactOpt, Module.QrAvoirRbt_Edt, Module.QrClient, NoirEtBlanc);
                else
                    return std::make_unique<T>(Module.TblFactures, Module.TblFactOpt, Module.QrAvoirRbt_Edt, NoirEtBlanc);
            },
        QStringLiteral("DF_NB_LIG")};
}

TMiseEnPage Avoirs(bool AvecTVA, TSortieEdition Sortie)
{
    if (Sortie == TSortieEdition::Papier)
        return AvecTVA ? Avoir<TFrmEFactureAV_TVA>() : Avoir<TFrmEFactureAV>();
    if (ParamImp->WPDFMentions())
        return AvecTVA ? Avoir<TFrmEFacturesAV_IMPPDF_TVA>() : Avoir<TFrmEFacturesAV_IMPPDF>();
    return AvecTVA ? Avoir<TFrmEFacturesAV_PDF_TVA>() : Avoir<TFrmEFacturesAV_PDF>();
}

} // namespace

TMiseEnPage ChoixMiseEnPage(const QString& Type, bool AvecTVA, bool Regroupe, TSortieEdition Sortie)
{
    if (Type == QLatin1String("AV"))
        return Avoirs(AvecTVA, Sortie);
    const bool saisie = Type == QLatin1String("FA") || Type == QLatin1String("DV") || Type == QLatin1String("BC") || Type == QLatin1String("CO");
    if (!saisie)
        return {};
    if (Regroupe) {
        if (Sortie == TSortieEdition::Papier)
            return AvecTVA ? Regroupee<TFrmEFactureAE3_TVA>() : Regroupee<TFrmEFactureAE3>();
        if (ParamImp->WPDFMentions())
            return AvecTVA ? Regroupee<TFrmEFactureAE3IMPPDF_TVA>() : Regroupee<TFrmEFactureAE3IMPPDF>();
        return AvecTVA ? Regroupee<TFrmFacturesAE3_PDF_TVA>() : Regroupee<TFrmFacturesAE3_PDF>();
    }
    if (Sortie == TSortieEdition::Papier)
        return AvecTVA ? OrdreSaisie<TFrmEFactureAE2_TVA>() : OrdreSaisie<TFrmEFactureAE2>();
    if (ParamImp->WPDFMentions())
        return AvecTVA ? OrdreSaisie<TFrmEFactureAE2_IMPPDF_TVA>() : OrdreSaisie<TFrmEFactureAE2_IMPPDF>();
    return AvecTVA ? OrdreSaisie<TFrmEFactureAE2_PDF_TVA>() : OrdreSaisie<TFrmEFactureAE2_PDF>();
}

void TMiseEnPage::TrierLignes() const
{
    // The sort is stable: sorting on the last key first leaves the records in the order of all.
    const QStringList cles = Ordre.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (auto cle = cles.rbegin(); cle != cles.rend(); ++cle)
        MdBaseFactDev->CdsLigFact.SortOn(*cle);
}
