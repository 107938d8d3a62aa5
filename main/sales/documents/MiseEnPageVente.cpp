#include "MiseEnPageVente.h"

#include "CatalogueVente.h"
#include "EditionVente.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "MFactures_AA.h"
#include "MFactures_AC.h"
#include "ModeleDocument.h"
#include "OutilsDonnees.h"
#include "RoutePDFVente.h"
#include "UClassesRegles.h"

using donnees::Champ;

namespace {

bool Ouvert(const TDataSet& DataSet)
{
    return DataSet.Active() && !DataSet.IsEmpty();
}

std::optional<TDocumentVente> DocumentVentes()
{
    if (MdFactures == nullptr || !Ouvert(MdFactures->TblFactures))
        return std::nullopt;
    const TSQuery& t = MdFactures->TblFactures;
    return TDocumentVente{Champ(t, "DF_NUM").AsString(), AssujettiAuJour(Champ(t, "DF_DATE").AsDateTime().date()),
        ModeleRegroupe(TVarianteRegroupe::Saisie), DonneesVentes(*MdFactures)};
}

// The header of the deposit's invoice as its print road reads it: the document the sales module
// holds when it is that invoice, else the invoice the deposits module read for the print.
TDataSet& EnteteAcompte()
{
    const QString facture = Champ(MdFactures_AC->QrFactureAC, "DF_FACT_ASS").AsString();
    if (MdFactures != nullptr) {
        TSQuery& document = MdFactures->TblFactures;
        if (Ouvert(document) && Champ(document, "DF_NUM").AsString() == facture)
            return document;
    }
    return MdFactures_AC->QrFacture;
}

// The deposit the deposits module holds (its print reduces the list to it), on its invoice's
// header, with its customer.
std::optional<TDocumentVente> DocumentAcompte()
{
    if (MdFactures_AC == nullptr || !Ouvert(MdFactures_AC->QrFactureAC))
        return std::nullopt;
    TMdFactures_AC& md = *MdFactures_AC;
    TDocumentVente d;
    d.Numero = Champ(md.QrFactureAC, "DF_NUM").AsString();
    d.AvecTVA = AssujettiAuJour(Champ(md.QrFactureAC, "DF_DATE_ACT").AsDateTime().date());
    d.Donnees.Document = &EnteteAcompte();
    d.Donnees.Acompte = &md.QrFactureAC;
    d.Donnees.Client = &md.QrClient;
    return d;
}

// The credit note on a deposit the base module holds, with the list's refunds and customer.
std::optional<TDocumentVente> DocumentAvoirAcompte()
{
    TSQuery& q = MdBaseFactDev->QrFacture;
    if (MdFactures_AA == nullptr || !Ouvert(q))
        return std::nullopt;
    TDocumentVente d;
    d.Numero = Champ(q, "DF_NUM").AsString();
    d.AvecTVA = AssujettiAuJour(Champ(q, "DF_DATE").AsDateTime().date());
    d.Donnees.Document = &q;
    d.Donnees.Remboursements = &MdFactures_AA->QrAvoirRbt_Edt;
    d.Donnees.Client = &MdFactures_AA->QrClient;
    return d;
}

} // namespace

TDonneesVente DonneesVentes(TMdFactures& Module)
{
    TDonneesVente d;
    d.Document = &Module.TblFactures;
    d.Options = &Module.TblFactOpt;
    d.Remboursements = &Module.QrAvoirRbt_Edt;
    d.Client = &Module.QrClient;
    return d;
}

TChoixEdition DemanderChoixVentes(TMdFactures& Module)
{
    return DemanderChoixVente(Champ(Module.TblFactures, "DF_TYPE").AsString(), DonneesVentes(Module));
}

std::unique_ptr<TEditionVente> TMiseEnPage::Creer(TMdFactures& Module, bool NoirEtBlanc, const TChoixEdition& Choix) const
{
    TDonneesVente donnees = DonneesVentes(Module);
    donnees.Choix = Choix;
    return TMembreVente::Creer(donnees, NoirEtBlanc);
}

TMiseEnPage ChoixMiseEnPage(const QString& Type, bool AvecTVA, bool Regroupe, TSortieEdition Sortie)
{
    // The deposits and their credit notes print from their own modules (MiseEnPageAcompte.h).
    if (Type == QLatin1String("AC") || Type == QLatin1String("AA"))
        return {};
    return {MembreVente(Type, AvecTVA, Regroupe, Sortie)};
}

void DefinirDocumentsVentePDF()
{
    for (const char* type : {"FA", "DV", "BC", "AV"})
        DefinirDocumentVente(QString::fromLatin1(type), DocumentVentes);
    DefinirDocumentVente(QStringLiteral("AC"), DocumentAcompte);
    DefinirDocumentVente(QStringLiteral("AA"), DocumentAvoirAcompte);
}
