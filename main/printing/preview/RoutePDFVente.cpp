#include "RoutePDFVente.h"

#include "ExportEdition.h"
#include "FEFactureAE2_IMPPDF_TVA.h"
#include "FEFactureAE2_PDF.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFactureAA_IMPPDF.h"
#include "FEFactureAA_PDF.h"
#include "FEFactureAA_PDF_TVA.h"
#include "FEFactures_AAIMPPDF_TVA.h"
#include "FEFacturesAE2IMPPDF.h"
#include "FEFacturesAE3IMPPDF.h"
#include "FEFacturesAE3_IMPPDF_TVA.h"
#include "FEFacturesAE3_PDF.h"
#include "FEFacturesAE3_PDF_TVA.h"
#include "FEFacturesAV_IMPPDF.h"
#include "FEFacturesAV_IMPPDF_TVA.h"
#include "FEFacturesAV_PDF.h"
#include "FEFacturesAV_PDF_TVA.h"
#include "FEFactures_ACIMPPDF.h"
#include "FEFactures_ACIMPPDF_TVA.h"
#include "FEFactures_AC_PDF.h"
#include "FEFactures_AC_PDF_TVA.h"
#include "MBaseFactDev.h"
#include "MFactures_AA.h"
#include "MFactures_AC.h"
#include "ImprimanteCourante.h"
#include "MFactures.h"
#include "ModeleDocument.h"
#include "PassesEdition.h"
#include "QuickRep.h"
#include "ServicesPrincipale.h"
#include "UClasses.h"
#include "UClassesParam.h"

#include <QPrinter>

#include <type_traits>

namespace {

// The current document of the sales data module.
std::optional<TDocumentVente> DocumentVentes()
{
    if (MdFactures == nullptr || !MdFactures->TblFactures.Active() || MdFactures->TblFactures.IsEmpty())
        return std::nullopt;
    const TSQuery& t = MdFactures->TblFactures;
    return TDocumentVente{t.FieldByName(QStringLiteral("DF_NUM")).AsString(), t.FieldByName(QStringLiteral("DF_DATE")).AsDateTime().date()};
}

template <class T> TCreerEditionVente MembreVentes()
{
    return [](bool NoirEtBlanc) {
        auto e = std::make_shared<T>(MdFactures->TblFactures, MdFactures->TblFactOpt, MdFactures->QrClient, NoirEtBlanc);
        return TEditionCree{e, RapportEdition(*e)};
    };
}

// The credit note the sales module holds, with its refunds and, with VAT, its customer.
template <class T> TCreerEditionVente MembreAvoirs()
{
    return [](bool NoirEtBlanc) {
        TMdFactures& md = *MdFactures;
        std::shared_ptr<T> e;
        if constexpr (std::is_constructible_v<T, TDataSet&, TDataSet&, TQuery&, TQuery&, bool>)
            e = std::make_shared<T>(md.TblFactures, md.TblFactOpt, md.QrAvoirRbt_Edt, md.QrClient, NoirEtBlanc);
        else
            e = std::make_shared<T>(md.TblFactures, md.TblFactOpt, md.QrAvoirRbt_Edt, NoirEtBlanc);
        return TEditionCree{e, RapportEdition(*e)};
    };
}

// The credit note on a deposit the base module holds, with the list's refunds and customer.
template <class T> TCreerEditionVente MembreAvoirsAcompte()
{
    return [](bool NoirEtBlanc) {
        TSQuery& document = MdBaseFactDev->QrFacture;
        std::shared_ptr<T> e;
        if constexpr (std::is_constructible_v<T, TDataSet&, TQuery&, TQuery&, bool>)
            e = std::make_shared<T>(document, MdFactures_AA->QrAvoirRbt_Edt, MdFactures_AA->QrClient, NoirEtBlanc);
        else
            e = std::make_shared<T>(document, MdFactures_AA->QrAvoirRbt_Edt, NoirEtBlanc);
        return TEditionCree{e, RapportEdition(*e)};
    };
}

std::optional<TDocumentVente> DocumentAvoirAcompte()
{
    const TSQuery& q = MdBaseFactDev->QrFacture;
    if (MdFactures_AA == nullptr || !q.Active() || q.IsEmpty())
        return std::nullopt;
    return TDocumentVente{q.FieldByName(QStringLiteral("DF_NUM")).AsString(), q.FieldByName(QStringLiteral("DF_DATE")).AsDateTime().date()};
}

// The header of the deposit's invoice as its print road reads it: the document the sales module
// holds when it is that invoice, else the invoice the deposits module read for the print.
TDataSet& EnteteAcompte()
{
    const QString facture = MdFactures_AC->QrFactureAC.FieldByName(QStringLiteral("DF_FACT_ASS")).AsString();
    if (MdFactures != nullptr) {
        TSQuery& document = MdFactures->TblFactures;
        if (document.Active() && !document.IsEmpty() && document.FieldByName(QStringLiteral("DF_NUM")).AsString() == facture)
            return document;
    }
    return MdFactures_AC->QrFacture;
}

// The deposit the deposits module holds (its print reduces the list to it), on its invoice's
// header, with its customer.
template <class T> TCreerEditionVente MembreAcomptes()
{
    return [](bool NoirEtBlanc) {
        TMdFactures_AC& md = *MdFactures_AC;
        std::shared_ptr<T> e;
        if constexpr (std::is_constructible_v<T, TDataSet&, TDataSet&, TQuery&, bool>)
            e = std::make_shared<T>(EnteteAcompte(), md.QrFactureAC, md.QrClient, NoirEtBlanc);
        else
            e = std::make_shared<T>(EnteteAcompte(), md.QrFactureAC, NoirEtBlanc);
        return TEditionCree{e, RapportEdition(*e)};
    };
}

std::optional<TDocumentVente> DocumentAcompte()
{
    if (MdFactures_AC == nullptr || !MdFactures_AC->QrFactureAC.Active() || MdFactures_AC->QrFactureAC.IsEmpty())
        return std::nullopt;
    const TSQuery& q = MdFactures_AC->QrFactureAC;
    return TDocumentVente{q.FieldByName(QStringLiteral("DF_NUM")).AsString(), q.FieldByName(QStringLiteral("DF_DATE_ACT")).AsDateTime().date()};
}

TFamilleVente OrdreSaisie()
{
    return {MembreVentes<TFrmEFactureAE2_IMPPDF_TVA>(), MembreVentes<TFrmEFactureAE2_PDF_TVA>(), MembreVentes<TFrmEFactureAE2_IMPPDF>(),
        MembreVentes<TFrmEFactureAE2_PDF>()};
}

TFamilleVente FamilleDevisFactures()
{
    if (ModeleRegroupe(TVarianteRegroupe::Saisie))
        return {MembreVentes<TFrmEFactureAE3IMPPDF_TVA>(), MembreVentes<TFrmFacturesAE3_PDF_TVA>(), MembreVentes<TFrmEFactureAE3IMPPDF>(),
            MembreVentes<TFrmFacturesAE3_PDF>()};
    return OrdreSaisie();
}

const TGenreVente Genres[] = {
    {QStringLiteral("FA"), &TChemins::WChemFacture, DocumentVentes, FamilleDevisFactures},
    {QStringLiteral("DV"), &TChemins::WChemDevis, DocumentVentes, FamilleDevisFactures},
    {QStringLiteral("BC"), &TChemins::WChemBdC, DocumentVentes, FamilleDevisFactures},
    {QStringLiteral("AV"), &TChemins::WChemAvoir, DocumentVentes,
        [] {
            return TFamilleVente{MembreAvoirs<TFrmEFacturesAV_IMPPDF_TVA>(), MembreAvoirs<TFrmEFacturesAV_PDF_TVA>(),
                MembreAvoirs<TFrmEFacturesAV_IMPPDF>(), MembreAvoirs<TFrmEFacturesAV_PDF>()};
        }},
    {QStringLiteral("AC"), &TChemins::WChemAcompte, DocumentAcompte,
        [] {
            return TFamilleVente{MembreAcomptes<TFrmEFactures_ACIMPPDF_TVA>(), MembreAcomptes<TFrmEFactures_AC_PDF_TVA>(),
                MembreAcomptes<TFrmEFactures_ACIMPPDF>(), MembreAcomptes<TFrmEFactures_AC_PDF>()};
        }},
    {QStringLiteral("AA"), &TChemins::WChemAAcompte, DocumentAvoirAcompte,
        [] {
            return TFamilleVente{MembreAvoirsAcompte<TFrmEFactureAAIMPPDF_TVA>(), MembreAvoirsAcompte<TFrmEFactureAA_PDF_TVA>(),
                MembreAvoirsAcompte<TFrmEFactureAAIMPPDF>(), MembreAvoirsAcompte<TFrmEFactureAA_PDF>()};
        }},
};

} // namespace

TCreerEditionVente TFamilleVente::Membre(bool AvecTVA, bool ImpPDF) const
{
    if (AvecTVA)
        return ImpPDF ? ImpPdfTVA : PdfTVA;
    return ImpPDF ? ImpPdf : Pdf;
}

const TGenreVente* GenreVente(const QString& Type)
{
    for (const TGenreVente& g : Genres)
        if (g.Type == Type)
            return &g;
    return nullptr;
}

bool TFamilleVente::Construite() const
{
    return ImpPdfTVA && PdfTVA && ImpPdf && Pdf;
}

TChoixPDFVente ChoisirPDFVente(const QString& Type, const TQuickRep& Affiche)
{
    TChoixPDFVente choix;
    choix.Genre = GenreVente(Type);
    if (choix.Genre == nullptr)
        return choix;
    const TFamilleVente famille = choix.Genre->Famille();
    if (!famille.Construite())
        return choix;
    const std::optional<TDocumentVente> document = choix.Genre->Document();
    // The sales layouts title their report with the document's number: any other report shown
    // here (the article turnover report) is not the current document.
    if (!document || Affiche.ReportTitle != document->Numero) {
        choix.Genre = nullptr;
        return choix;
    }
    choix.Document = *document;
    choix.Creer = famille.Membre(AssujettiAuJour(document->Date), ParamImp->WPDFMentions());
    return choix;
}

void ExporterPDFVente(const TChoixPDFVente& Choix, const TQuickRep& Affiche)
{
    if (Choix.Genre == nullptr) {
        ExporterPagesAffichees(Affiche);
        return;
    }
    if (!Choix.Possible())
        return;
    const QString dossier = (Chemins->*(Choix.Genre->Dossier))();
    const QString nom = NomFichierUniqueSeul(dossier, Choix.Document.Numero + QStringLiteral(".pdf"), ParamGeneraux->WReplaceFichier());
    const bool noirEtBlanc = ParamImp->WPDFNoirEtBlanc();
    const QString imprimantePDF = ParamEdt->WUtilImpPDF() ? ImprimantePDFInstallee() : QString();
    if (!imprimantePDF.isEmpty()) {
        // The driver writes the file where it is set to: the printer stays current afterwards.
        ImprimanteCourante().setPrinterName(imprimantePDF);
        EssayerPDF(dossier + nom, [&] {
            const TEditionCree edition = Choix.Creer(noirEtBlanc);
            const TAttente attente(QStringLiteral("Veuillez patienter quelques instants... impression du fichier PDF "));
            edition.Rapport(ImprimanteCourante());
        });
        return;
    }
    GenererPDF(dossier + nom, [&] { EnregistrerRapportPDF(Choix.Creer(noirEtBlanc).Rapport, dossier, nom); });
}
