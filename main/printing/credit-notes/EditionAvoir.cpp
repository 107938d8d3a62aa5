/*
 * Sets up the two credit-note reports and runs their preparation. Each constructor plugs its
 * family's region builder into a copy of the traits and passes the datasets to the base class.
 * Before printing, the ordinary credit note fills its regions one after the other here, while the
 * deposit one leaves that to PreparerAvoirAcompte. LireRemboursements totals the refunds for the
 * recap.
 */
#include "EditionAvoir.h"

#include "AvoirAcompte.h"
#include "BlocClient.h"
#include "BlocDocument.h"
#include "CouleursEdition.h"
#include "EnTeteEntreprise.h"
#include "MBaseFactDev.h"
#include "PiedPage.h"
#include "ReadGuard.h"
#include "RecapAvoir.h"
#include "TableLignes.h"

namespace {

// Membre comes by value, so the builder is set on a copy and the caller's constant traits stay
// unchanged.
TMembreEdition AvecRegions(TMembreEdition Membre, void (*Construire)(TEditionVente&))
{
    Membre.ConstruireFamille = Construire;
    return Membre;
}

} // namespace

TRemboursements LireRemboursements(TEditionVente& E)
{
    TQuery& remboursements = *E.Remboursements;
    // Closing first makes Open run the query again for the current number. With no row both sums
    // stay at 0; rows of 30 and 20 give a Montant of 50.
    remboursements.Close();
    remboursements.ParamByName(QStringLiteral("DF_AVOIR")).SetAsString(E.Document("DF_NUM"));
    remboursements.Open();
    // A credit note refunded in several times shows what is really left.
    TRemboursements total;
    for (remboursements.First(); !remboursements.Eof(); remboursements.Next()) {
        total.Montant += remboursements.FieldByName(QStringLiteral("MNT_REMBOURSE")).AsFloat();
        total.TVA += remboursements.FieldByName(QStringLiteral("MNT_REMBOURSE_TVA")).AsFloat();
    }
    return total;
}

TEditionAvoir::TEditionAvoir(const TMembreEdition& Membre, TDataSet& Document, TDataSet& Options, TQuery& Remboursements, TQuery* Client,
    bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionVente(AvecRegions(Membre, ConstruireRecapAvoir), Document, &Options, Client, NoirEtBlanc, Choix, &Remboursements)
{
}

void TEditionAvoir::QRFactDevBeforePrint()
{
    // The guard lives until the method returns, so it covers all the filling below.
    const TReadGuard lecture(MdBaseFactDev->VaDovuzADO);
    OuvrirRemplissage();
    if (Membre.AvecTVA())
        ModePrixLignes(*this);
    AppliquerCouleurs(*this);
    RemplirEnTeteEntreprise(*this);
    RemplirBlocClient(*this);
    RemplirBlocDocument(*this);
    RemplirTableLignes(*this);
    // The PDF members lay out their footer before the recap, the print members after it.
    if (Membre.PDF())
        RemplirPiedPage(*this);
    if (Membre.AvecTVA())
        PreparerRecapTVA(*this);
    else
        PreparerRecap(*this);
    if (!Membre.PDF())
        RemplirPiedPage(*this);
    // The frames come last, once the rows they surround have been placed.
    EncadrerRecapAvoir(*this);
}

TEditionAvoirAcompte::TEditionAvoirAcompte(
    const TMembreEdition& Membre, TDataSet& Document, TQuery& Remboursements, TQuery* Client, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionVente(AvecRegions(Membre, ConstruireAvoirAcompte), Document, nullptr, Client, NoirEtBlanc, Choix, &Remboursements)
{
}

void TEditionAvoirAcompte::QRFactDevBeforePrint()
{
    const TReadGuard lecture(MdBaseFactDev->VaDovuzADO);
    OuvrirRemplissage();
    PreparerAvoirAcompte(*this);
}
