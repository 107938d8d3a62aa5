/*
 * Turns the row current in a customer's document list into an on-screen preview.
 * PreparerApercuClient reopens the datasets behind the document and picks its layout,
 * CreerApercuClient asks for the print choices and builds that layout, and ApercuDocumentClient
 * chains the two and shows the result. The prepared value holds pointers to the modules' datasets,
 * not copies of their rows, so they must stay open on the same document until the preview closes.
 */
#include "ApercuClient.h"

#include "CatalogueVente.h"
#include "EditionVente.h"
#include "FEdition.h"
#include "Globales.h"
#include "LignesEdition.h"
#include "MBaseFactDev.h"
#include "MClient.h"
#include "MHistoriqueClient.h"
#include "ModeleDocument.h"
#include "OutilsDonnees.h"
#include "ReadGuard.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"

#include <QScopeGuard>

using namespace donnees;

namespace {

// An empty header gives a null date, and that is then what the VAT test receives.
QDate DateDocument(const TDataSet& Entete)
{
    return Entete.IsEmpty() ? QDate() : Champ(Entete, "DF_DATE").AsDateTime().date();
}

} // namespace

// Nothing is returned, and no dataset reopened, when the list is closed or empty or the kind is
// not FA, DV, BC, AV, AC or AA.
std::optional<TApercuClient> PreparerApercuClient(TMdHistoriqueClient& Module)
{
    const TClientDataSet& ligne = Module.Client.CdsFactClient;
    if (!ligne.Active() || ligne.IsEmpty())
        return std::nullopt;
    const QString numero = Champ(ligne, "DF_NUM").AsString();
    const QString type = Champ(ligne, "DF_TYPE").AsString();
    const bool ventes = type == QLatin1String("FA") || type == QLatin1String("DV") || type == QLatin1String("BC");
    if (!ventes && type != QLatin1String("AV") && type != QLatin1String("AC") && type != QLatin1String("AA"))
        return std::nullopt;

    const TReadGuard lecture(MdBaseFactDev->VaDovuzADO);
    Rouvrir(Module.TblFactures, {{"DF_NUM", numero}, {"DF_TYPE", type}});
    Rouvrir(Module.TblFactOpt, {{"DF_NUM", numero}, {"DF_TYPE", type}});
    Rouvrir(Module.TblLigDF, {{"DF_NUM", numero}, {"DF_TYPE", type}});
    Rouvrir(Module.QrClient2, {{"CLI_CODE", Champ(Module.Client.TblClient, "CLI_CODE").AsString()}});
    TypeDFCourant = type;

    TApercuClient a;
    a.Type = type;
    a.Document.Numero = numero;
    TDonneesVente& d = a.Document.Donnees;
    d.Client = &Module.QrClient2;
    if (type == QLatin1String("AC")) {
        // A deposit invoice prints on the header of its invoice, read by its number and kind.
        Rouvrir(Module.QrFactureAC, {{"DF_NUM", numero}});
        // This replaces the AC row opened above, so the VAT status further down is judged at the
        // date of the invoice named by DF_FACT_ASS.
        Rouvrir(Module.TblFactures, {{"DF_NUM", Champ(Module.QrFactureAC, "DF_FACT_ASS").AsString()}, {"DF_TYPE", QStringLiteral("FA")}});
        d.Document = &Module.TblFactures;
        d.Acompte = &Module.QrFactureAC;
    } else if (type == QLatin1String("AA")) {
        Rouvrir(MdBaseFactDev->QrFacture, {{"DF_NUM", numero}, {"DF_TYPE", type}});
        Rouvrir(Module.QrAvoirRbt_Edt, {{"DF_AVOIR", numero}});
        d.Document = &MdBaseFactDev->QrFacture;
        d.Remboursements = &Module.QrAvoirRbt_Edt;
    } else {
        Rouvrir(Module.QrAvoirRbt_Edt, {{"DF_AVOIR", numero}});
        d.Document = &Module.TblFactures;
        d.Options = &Module.TblFactOpt;
        d.Remboursements = &Module.QrAvoirRbt_Edt;
        a.NoirEtBlanc = ParamImp && ParamImp->WImpNoirEtBlanc();
        // Grouping can apply to FA, DV and BC; an AV gets false here whatever the model says.
        a.Document.Regroupe = ventes && ModeleRegroupe(TVarianteRegroupe::ImpressionListe);
    }
    a.Document.AvecTVA = AssujettiAuJour(DateDocument(Module.TblFactures));
    a.Membre = MembreVente(type, a.Document.AvecTVA, a.Document.Regroupe, TSortieEdition::Papier);
    if (type != QLatin1String("AC") && type != QLatin1String("AA")) {
        // The lines must be filled in before the chosen layout sorts them.
        RemplirLignesEdition(Module.TblFactures, Module.TblLigDF);
        a.Membre.TrierLignes();
    }
    return a;
}

std::unique_ptr<TEditionVente> CreerApercuClient(const TApercuClient& Apercu)
{
    // The prepared document is const, so the choices go into a copy of its data.
    TDonneesVente donnees = Apercu.Document.Donnees;
    donnees.Choix = DemanderChoixVente(Apercu.Type, donnees);
    // Created after the question, so that it covers the building of the layout and not the wait
    // for an answer.
    const TSablier sablier;
    return Apercu.Membre.Creer(donnees, Apercu.NoirEtBlanc);
}

void ApercuDocumentClient(TMdHistoriqueClient& Module)
{
    TClientDataSet& documents = Module.Client.CdsFactClient;
    // The list stays where it is whatever the preview does, a failure included.
    const auto retour = qScopeGuard([&documents, ligne = documents.RecNo()] { documents.SetRecNo(ligne); });
    const std::optional<TApercuClient> apercu = PreparerApercuClient(Module);
    if (!apercu || !apercu->Membre)
        return;
    // The lambda owns a copy of the document, made before the choices are asked for.
    const TDocumentVenteSecours pdf(apercu->Type, [document = apercu->Document] { return std::optional<TDocumentVente>(document); });
    const std::unique_ptr<TEditionVente> edition = CreerApercuClient(*apercu);
    Previsualiser(edition->QRFactDev);
}
