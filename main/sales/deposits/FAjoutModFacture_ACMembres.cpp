// The deposit entry screens by kind: what each shows, and the steps where it differs from the
// model, the goods deposit since 2023.

#include "FAjoutModFacture_AC.h"

#include "MBaseFactDev.h"
#include "MFactures_AC.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

using namespace donnees;

namespace {

using TRepartition = TModeleSaisieAcompte::TRepartition;

// Has to stay above the models: objects of one source file are initialised in the order of their
// definition, and three of the models below copy this text while they are built.
const QString posteTresorerie = QStringLiteral("Ajout d'un poste de trésorerie");

// Picked for goods dated 1 January 2023 or later when the company is liable to VAT. The amount is
// typed with VAT, unlike that of ACC_B.
const TModeleSaisieAcompte modeleACC_BT = [] {
    TModeleSaisieAcompte m(TEcranAcompte::ACC_BT, "AjoutModFacture_ACC_BT", QStringLiteral("Facture d'acompte - Vente de marchandises"),
        QStringLiteral("Montant TTC *"));
    m.Repartition = TRepartition::Biens;
    m.Description = true;
    m.TVA = true;
    m.Mention = QStringLiteral("A compter du 1er janvier 2023, la TVA est exigible sur les factures d'acomptes de vente de marchandises");
    return m;
}();

// The counterpart for goods dated before 2023: the amount is typed without VAT and TVA is left
// unset, so AvantEcriture has to fill in the other amounts and the code.
const TModeleSaisieAcompte modeleACC_B = [] {
    TModeleSaisieAcompte m(
        TEcranAcompte::ACC_B, "AjoutModFacture_ACC_B", QStringLiteral("Facture d'acompte - Vente de marchandises"), QStringLiteral("Montant HT *"));
    m.Repartition = TRepartition::Biens;
    m.Description = true;
    m.Mention
        = QStringLiteral("Pour les acomptes sur vente de marachandises, la TVA est exigible uniquement au moment du règlement de la facture finale.");
    m.BulleBanque = posteTresorerie;
    return m;
}();

// Set up as the goods screen with VAT, but with no notice and with the bank hint.
const TModeleSaisieAcompte modeleACC_S = [] {
    TModeleSaisieAcompte m(
        TEcranAcompte::ACC_S, "AjoutModFacture_ACC_S", QStringLiteral("Facture d'acompte - Prestation de Services"), QStringLiteral("Montant TTC *"));
    m.Repartition = TRepartition::Services;
    m.Description = true;
    m.TVA = true;
    m.BulleBanque = posteTresorerie;
    return m;
}();

// For a deposit with no invoice, at a date when the company is not liable to VAT. The kind of sale
// is not settled before the screen opens, hence Choix and the EdTypeArt entry.
const TModeleSaisieAcompte modeleACC = [] {
    TModeleSaisieAcompte m(TEcranAcompte::ACC, "AjoutModFacture_ACC", QStringLiteral("Facture d'acompte"), QStringLiteral("Montant *"));
    m.Repartition = TRepartition::Choix;
    m.Description = true;
    m.BulleBanque = posteTresorerie;
    return m;
}();

// The default model of the class. AC4 reuses the same class with its own model, through the
// constructor that takes one.
const TModeleSaisieAcompte modeleAC = [] {
    TModeleSaisieAcompte m(TEcranAcompte::AC, "AjoutModFacture_AC", QStringLiteral("Facture d'acompte"), QStringLiteral("Montant *"));
    m.FactureAssociee = true;
    return m;
}();

} // namespace

// The screen works on the shared QrFactureAC, so the caller inserts or finds the deposit there
// before opening it. The other screens below are bound in the same way.
TFrmAjoutModFacture_ACC_BT::TFrmAjoutModFacture_ACC_BT(QWidget* parent)
    : TFrmSaisieAcompte(modeleACC_BT, MdFactures_AC->QrFactureAC, MdFactures_AC->DsFactureAC, parent)
{
}

TFrmAjoutModFacture_ACC_B::TFrmAjoutModFacture_ACC_B(QWidget* parent)
    : TFrmSaisieAcompte(modeleACC_B, MdFactures_AC->QrFactureAC, MdFactures_AC->DsFactureAC, parent)
{
}

// From 500 typed as the amount without VAT, the values written are 0 subject, 500 not subject, a
// total of 500 and the code 00.
void TFrmAjoutModFacture_ACC_B::AvantEcriture()
{
    // In this order, each through the field rules: the whole amount without VAT is left, none of
    // it subject.
    MettreEnEdition(acompte_);
    Champ(acompte_, "DF_MONTANT_SOUMIS_TVA").SetAsFloat(0);
    Champ(acompte_, "DF_MONTANT_NON_SOUMIS_TVA").SetAsFloat(Champ(acompte_, "DF_MONTANT_HT").AsFloat());
    Champ(acompte_, "DF_MONTANT").SetAsFloat(Champ(acompte_, "DF_MONTANT_HT").AsFloat());
    Champ(acompte_, "DF_TYPE_TVA").SetAsString(QStringLiteral("00"));
}

TFrmAjoutModFacture_ACC_S::TFrmAjoutModFacture_ACC_S(QWidget* parent)
    : TFrmSaisieAcompte(modeleACC_S, MdFactures_AC->QrFactureAC, MdFactures_AC->DsFactureAC, parent)
{
}

TFrmAjoutModFacture_ACC::TFrmAjoutModFacture_ACC(QWidget* parent)
    : TFrmSaisieAcompte(modeleACC, MdFactures_AC->QrFactureAC, MdFactures_AC->DsFactureAC, parent)
{
}

QStringList TFrmAjoutModFacture_ACC::Entrees() const
{
    // Its date stays open.
    return {QStringLiteral("EdAcompte"), QStringLiteral("EdDescription"), QStringLiteral("EdNumBdcClient"), QStringLiteral("EdTypeArt")};
}

// The second list is Entrees() less EdAcompte. It is written out by hand, so a control added to
// one has to be considered for the other.
void TFrmAjoutModFacture_ACC::PreparerSaisie()
{
    PreparerParListe(Entrees(), {QStringLiteral("EdDescription"), QStringLiteral("EdNumBdcClient"), QStringLiteral("EdTypeArt")});
}

// The base runs first, so that the lock on EdTypeArt comes after its setup.
void TFrmAjoutModFacture_ACC::showEvent(QShowEvent* event)
{
    TFrmSaisieAcompte::showEvent(event);
    ExecuterCommande([this] {
        Rouvrir(MdBaseFactDev->QrTypeArt, {});
        // Only an activity of goods and services chooses; the setup's lock stays in any case.
        const TGenreActivite genre = TMdFactures_AC::GenreActivite(Entreprise->WActivite());
        if (genre == TGenreActivite::Biens || genre == TGenreActivite::Services)
            EdTypeArt->setEnabled(false);
    });
}

TFrmAjoutModFacture_AC::TFrmAjoutModFacture_AC(QWidget* parent)
    : TFrmAjoutModFacture_AC(modeleAC, parent)
{
}

TFrmAjoutModFacture_AC::TFrmAjoutModFacture_AC(const TModeleSaisieAcompte& Modele, QWidget* parent)
    : TFrmSaisieAcompte(Modele, MdFactures_AC->QrFactureAC, MdFactures_AC->DsFactureAC, parent)
{
}

QStringList TFrmAjoutModFacture_AC::Entrees() const
{
    return {QStringLiteral("EdAcompte")};
}

void TFrmAjoutModFacture_AC::PreparerSaisie()
{
    // The qualified call bypasses virtual dispatch: when AC4 runs this method as its base step,
    // the list is still EdAcompte alone and not the longer one that AC4 returns. AC4 then sets its
    // other controls itself.
    const QStringList entrees = TFrmAjoutModFacture_AC::Entrees();
    if (ouverture_.Ouvreur == TOuvreurAcompte::Liste) {
        PreparerParListe(entrees);
        return;
    }
    // From the invoice's picker, which knows whether the deposit is paid.
    const bool annule = Valeur("DF_ANNULEE") == oui;
    // The picker's word locks the amount and hides the save button, yet the payment controls
    // follow the row itself: they open if it is neither marked paid nor cancelled.
    if (ouverture_.AcompteRegle) {
        ActiverTous(entrees, false);
        MontrerEnregistrement(false);
        ActiverTous(Paiement, Valeur("DF_REGLEE") != oui && !annule);
    } else {
        ActiverTous(entrees, true);
        ActiverTous(Paiement, true);
        MontrerEnregistrement(true);
    }
    // Both conditions are needed: a cancelled deposit that the picker gives as unpaid shows no
    // cancellation field.
    const bool montrer = ouverture_.AcompteRegle && annule;
    LblAnnulation->setVisible(montrer);
    EdAnnulation->setVisible(montrer);
}
