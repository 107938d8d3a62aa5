// The switches of the entry screen that rework the open document: reverse charge and
// disbursement take the VAT off every working line and both fees, the forced deposit gives the
// deposit back to the user or to the default percentage, the entity names who issues it. The
// changes stay in the working set and the options cache until the save.

#include "MFactures.h"

#include "RegistreFenetres.h"
#include "Globales.h"
#include "OutilsDonnees.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

using namespace donnees;

namespace {

const QString sansTVA = QStringLiteral("00");
// Disbursements are passed through this third-party account, never through sales.
const QString compteDebours = QStringLiteral("4670000000");

// Both fees without VAT: their amounts with VAT are their amounts; the VAT accounts are set when
// given.
void FraisSansTVA(TMdFactures& Md, const QString& CompteTVA = {})
{
    TSQuery& options = Md.TblFactOpt;
    if (!options.Active() || (options.State() == dsBrowse && options.IsEmpty()))
        return;
    MettreEnEdition(options);
    const auto champ = [&options](const char* nom) -> TField& { return Champ(options, nom); };
    champ("DF_TYPE_TVA_PORT").SetAsString(sansTVA);
    champ("DF_TYPE_TVA_DOSSIER").SetAsString(sansTVA);
    champ("DF_FRAIS_PORT_TTC").SetAsFloat(champ("DF_FRAIS_PORT").AsFloat());
    champ("DF_FRAIS_DOSSIER_TTC").SetAsFloat(champ("DF_FRAIS_DOSSIER").AsFloat());
    if (!CompteTVA.isEmpty()) {
        champ("COMPTE_TVA_FDP").SetAsString(CompteTVA);
        champ("COMPTE_TVA_FDD").SetAsString(CompteTVA);
    }
    options.Post();
}

// The line sold at its price without VAT under the code without rate.
void LigneSansTVA(TDataSet& Lignes)
{
    const auto champ = [&Lignes](const char* nom) -> TField& { return Champ(Lignes, nom); };
    champ("DF_TYPE_TVA").SetAsString(sansTVA);
    champ("ART_PU").SetAsFloat(champ("ART_PU_HT").AsFloat());
    champ("DF_MNT_LIG").SetAsFloat(champ("DF_MNT_LIG_HT").AsFloat());
}

} // namespace

void TMdFactures::BasculerAutoLiquidation(bool Coche)
{
    if (VueSaisie)
        VueSaisie->Activer(QStringLiteral("CbxDebours"), !Coche);
    // Unticked, the document keeps the codes it was given.
    if (!Coche)
        return;
    TClientDataSet& lignes = CdsLigFactAff;
    TField& compte = Champ(lignes, "CODE_COMPTA");
    PourChaqueLigneModifiee(lignes, [&] {
        LigneSansTVA(lignes);
        if (!compte.AsString().isEmpty() && !CompteVenteOffert(compte.AsString()))
            compte.SetAsString({});
        if (compte.AsString().isEmpty())
            Fenetres::ChoisirCompteLigne();
    });
    FraisSansTVA(*this);
    FraisOptionsValides();
    if (VueSaisie)
        VueSaisie->AfficherTotaux();
}

void TMdFactures::BasculerDebours(bool Coche)
{
    TClientDataSet& lignes = CdsLigFactAff;
    TField& compte = Champ(lignes, "CODE_COMPTA");
    if (VueSaisie)
        VueSaisie->Activer(QStringLiteral("CbxAutoLiquidation"), !Coche);
    if (Coche) {
        MettreEnEdition(TblFactures);
        Champ(TblFactures, "AUTO_LIQUIDATION").SetAsString(non);
        PourChaqueLigneModifiee(lignes, [&] {
            LigneSansTVA(lignes);
            compte.SetAsString(compteDebours);
        });
        FraisSansTVA(*this, compteDebours);
        FraisOptionsValides();
    } else {
        // Back to sales: each line's account is chosen again.
        PourChaqueLigneModifiee(lignes, [&] {
            compte.SetAsString({});
            Fenetres::ChoisirCompteLigne();
        });
    }
    if (VueSaisie)
        VueSaisie->AfficherTotaux();
}

void TMdFactures::ForcerAcompte(bool Coche)
{
    Journal(QStringLiteral("Forcer Acompte"));
    MettreEnEdition(TblFactures);
    Champ(TblFactures, "ACPT_DV_FORC").SetAsString(Coche ? oui : non);
    if (VueSaisie)
        VueSaisie->Activer(QStringLiteral("EdAcompte"), Coche);
    const double pourcentage = ParamGeneraux->WPourcAcompte();
    if (Coche || pourcentage <= 0)
        return;
    const double acompte = arrondi(MontantARegler() * pourcentage / 100, 2);
    Champ(TblFactures, "DF_ACOMPTE").SetAsFloat(acompte);
    Journal(QStringLiteral("Montant del'acompte : %1").arg(acompte));
}

void TMdFactures::AutreEntite(bool Coche)
{
    if (VueSaisie) {
        VueSaisie->Activer(QStringLiteral("EdAideEntite"), Coche);
        VueSaisie->Activer(QStringLiteral("BtnAideEntite"), Coche);
    }
    if (!Coche)
        NommerEntite({});
}

void TMdFactures::NommerEntite(const QString& Entite)
{
    MettreEnEdition(TblFactures);
    Champ(TblFactures, "ENTITE_RAISOC").SetAsString(Entite.isEmpty() ? Entreprise->WEntRaisoc() : Entite);
}
