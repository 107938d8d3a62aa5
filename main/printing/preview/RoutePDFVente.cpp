#include "RoutePDFVente.h"

#include "EditionVente.h"
#include "ExportEdition.h"
#include "ImprimanteCourante.h"
#include "PassesEdition.h"
#include "QuickRep.h"
#include "ServicesPrincipale.h"
#include "UClasses.h"
#include "UClassesParam.h"

#include <QPrinter>

#include <map>

namespace {

std::map<QString, TDocumentCourant>& Documents()
{
    static std::map<QString, TDocumentCourant> documents;
    return documents;
}

} // namespace

bool DefinirDocumentVente(const QString& Type, TDocumentCourant Document)
{
    // Asked at start, before the company's settings are read: the paper member names the folder too.
    if (MembreVente(Type, false, false, TSortieEdition::Papier).Dossier == nullptr)
        return false;
    Documents()[Type] = std::move(Document);
    return true;
}

TDocumentVenteSecours::TDocumentVenteSecours(const QString& Type, TDocumentCourant Document)
    : type_(Type)
    , module_(Documents()[Type])
{
    Documents()[Type] = [module = module_, Document = std::move(Document)]() -> std::optional<TDocumentVente> {
        if (module)
            if (std::optional<TDocumentVente> d = module())
                return d;
        return Document();
    };
}

TDocumentVenteSecours::~TDocumentVenteSecours()
{
    Documents()[type_] = module_;
}

TChoixPDFVente ChoisirPDFVente(const QString& Type, const TQuickRep& Affiche)
{
    TChoixPDFVente choix;
    const auto source = Documents().find(Type);
    if (source == Documents().end() || !source->second)
        return choix;
    const std::optional<TDocumentVente> document = source->second();
    // The sales layouts title their report with the document's number: any other report shown
    // here (the article turnover report) is not the current document.
    if (!document || Affiche.ReportTitle != document->Numero)
        return choix;
    const TMembreVente membre = MembreVente(Type, document->AvecTVA, document->Regroupe, TSortieEdition::PDF);
    choix.Dossier = membre.Dossier;
    choix.Numero = document->Numero;
    if (membre)
        choix.Creer = [membre, Type, donnees = document->Donnees](bool NoirEtBlanc) {
            // Asked at each export, before its one layout.
            TDonneesVente d = donnees;
            d.Choix = DemanderChoixVente(Type, d);
            return membre.Creer(d, NoirEtBlanc);
        };
    return choix;
}

void ExporterPDFVente(const TChoixPDFVente& Choix, const TQuickRep& Affiche)
{
    if (Choix.Dossier == nullptr) {
        ExporterPagesAffichees(Affiche);
        return;
    }
    if (!Choix.Possible())
        return;
    const QString dossier = (Chemins->*(Choix.Dossier))();
    const QString nom = NomFichierUniqueSeul(dossier, Choix.Numero + QStringLiteral(".pdf"), ParamGeneraux->WReplaceFichier());
    const bool noirEtBlanc = ParamImp->WPDFNoirEtBlanc();
    const QString imprimantePDF = ParamEdt->WUtilImpPDF() ? ImprimantePDFInstallee() : QString();
    if (!imprimantePDF.isEmpty()) {
        // The driver writes the file where it is set to: the printer stays current afterwards.
        ImprimanteCourante().setPrinterName(imprimantePDF);
        EssayerPDF(dossier + nom, [&] {
            const std::unique_ptr<TEditionVente> edition = Choix.Creer(noirEtBlanc);
            const TAttente attente(QStringLiteral("Veuillez patienter quelques instants... impression du fichier PDF "));
            RapportEdition (*edition)(ImprimanteCourante());
        });
        return;
    }
    GenererPDF(dossier + nom, [&] { EnregistrerEditionPDF([&] { return Choix.Creer(noirEtBlanc); }, dossier, nom); });
}
