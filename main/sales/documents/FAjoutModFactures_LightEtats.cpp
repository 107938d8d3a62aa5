// The read-only and the editable setups of the entry screen.
#include "FAjoutModFactures_Light.h"

#include "Globales.h"
#include "MFactures.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

#include <QCheckBox>

using namespace donnees;

namespace {

// Touched only when WSpCooperativeSAP() is on; locking and unlocking share the list, so the two
// setups stay symmetrical.
const QStringList MembresCooperative
    = {QStringLiteral("LblNumAdherent"), QStringLiteral("EdNumAdherent"), QStringLiteral("BtnAideAdherent"), QStringLiteral("LblEntrepriseAdh")};

// Object names of the line buttons, with a set of five for each of four toolbars. Both setups walk
// this list: a button added to the screen but not here would keep its state when the mode changes.
const QStringList BarresLignes = {QStringLiteral("BtnAjoutLigFact"), QStringLiteral("BtnModLigFact"), QStringLiteral("BtnSuppLigFact"),
    QStringLiteral("BtnUp"), QStringLiteral("BtnDown"), QStringLiteral("BtnAjoutLigneDevis"), QStringLiteral("BtnModifierLigneDevis"),
    QStringLiteral("BtnSupprimerLigneDevis"), QStringLiteral("BtnMonterLigneDevis"), QStringLiteral("BtnDescendreLigneDevis"),
    QStringLiteral("BtnAjoutLigBdC"), QStringLiteral("BtnModLigBdC"), QStringLiteral("BtnSuppLigBdC"), QStringLiteral("BtnUpBdC"),
    QStringLiteral("BtnDownBdC"), QStringLiteral("BtnAjoutLigAvoir"), QStringLiteral("BtnModifierLigneAvoir"),
    QStringLiteral("BtnSupprimerLigneAvoir"), QStringLiteral("BtnMonterLigneAvoir"), QStringLiteral("BtnDescendreLigneAvoir")};

} // namespace

// Sets the entity controls from the header. Without multiple entities they are hidden and nothing
// else is done. Otherwise the box is ticked when the document carries an entity other than the
// company's own name, and the search controls are usable only in that case and when the screen is
// not locked.
void TFrmAjoutModFactures_Light::AfficherEntite(bool Verrouille)
{
    const bool entites = ParamGeneraux->WMultiEntites();
    for (QWidget* w : std::initializer_list<QWidget*>{CbxEntite, EdAideEntite, BtnAideEntite})
        w->setVisible(entites);
    if (!entites)
        return;
    const QString entite = Champ(Module.TblFactures, "ENTITE_RAISOC").AsString();
    const bool autre = !entite.isEmpty() && entite != Entreprise->WEntRaisoc();
    if (!Verrouille)
        Activer(QStringLiteral("CbxEntite"), true);
    // With no entity stored, the tick is removed only in a locked screen; while editing, the
    // user's tick is left as it stands.
    if (entite.isEmpty()) {
        if (Verrouille)
            CbxEntite->setChecked(false);
        Activer(QStringLiteral("EdAideEntite"), false);
        Activer(QStringLiteral("BtnAideEntite"), false);
        return;
    }
    CbxEntite->setChecked(autre);
    // In a locked screen the box stays enabled only when it shows another entity; a document under
    // the company's own name has it disabled.
    if (Verrouille && !autre)
        Activer(QStringLiteral("CbxEntite"), false);
    Activer(QStringLiteral("EdAideEntite"), !Verrouille && autre);
    Activer(QStringLiteral("BtnAideEntite"), !Verrouille && autre);
}

// Turns off by object name what would change the document, then sets apart what must still work on
// a document only shown: payment while it is unpaid, and the credit note button.
void TFrmAjoutModFactures_Light::VerrouillerSaisie()
{
    for (const char* nom : {"BtnSelectDevisBdc", "LblSelectDevisBdC", "BtnAjoutClient", "LblAjoutClient", "BtnSelectClient", "LblSelectClient",
             "EdTypeRemPrinc", "EdRemise", "EdAcompte", "CbxAcompteForce", "BtnDateFacture", "EdNumBdcClient", "BtnEnregistrer", "BtnAnnuler",
             "CbxAvoirDevis", "CbxAutoLiquidation", "CbxDebours", "BtnFDP_Eco_Part", "LblAjoutLigFact", "LblModifLigFacture", "LblSuppLigFacture",
             "LblEcheance", "EdDateEcheance", "DbgFactDev", "ActCreer", "ActModifier", "ActSupprimer", "ActMonter", "ActDescendre",
             "LblMonterLigFacture", "LblDownLigFacture"})
        Activer(QString::fromLatin1(nom), false);
    for (const QString& nom : BarresLignes)
        Activer(nom, false);
    if (ParamGeneraux->WSaisieReference())
        Activer(QStringLiteral("EdReference"), false);
    BtnSelectDevis->hide();
    if (Entreprise->WSpCooperativeSAP())
        for (const QString& nom : MembresCooperative)
            Activer(nom, false);
    AfficherEntite(true);
    // The payment mode and the payment button follow DF_REGLEE, not the lock: an unpaid document
    // can still be paid from the read-only screen.
    const bool impaye = Champ(Module.TblFactures, "DF_REGLEE").AsString() != oui;
    for (const char* nom : {"LblModePaiement", "EdModePaiement", "BtnEncaisser"})
        Activer(QString::fromLatin1(nom), impaye);
    Activer(QStringLiteral("BtnAvoir"), true);
    Activer(QStringLiteral("BtnFinaliser"), false);
}

// The editable setup goes by the current document type TypeDFCourant, not by the header's DF_TYPE.
// It ends with the module, which adjusts the line commands, so the order matters.
void TFrmAjoutModFactures_Light::DeverrouillerSaisie()
{
    const QString type = TypeDFCourant;
    Activer(QStringLiteral("BtnAjoutClient"), true);
    Activer(QStringLiteral("LblAjoutClient"), true);
    if (type == QLatin1String("FA") || type == QLatin1String("CO")) {
        Activer(QStringLiteral("BtnSelectDevisBdc"), true);
        Activer(QStringLiteral("LblSelectDevisBdC"), true);
        BtnSelectDevis->hide();
    } else if (type == QLatin1String("BC")) {
        // An order swaps the buttons: BtnSelectDevisBdc is hidden and BtnSelectDevis takes its
        // place, while the label stays in use. Invoices and type CO do the reverse; the remaining
        // types get neither.
        Activer(QStringLiteral("BtnSelectDevisBdc"), true);
        BtnSelectDevisBdc->hide();
        Activer(QStringLiteral("LblSelectDevisBdC"), true);
        BtnSelectDevis->show();
    } else {
        Activer(QStringLiteral("BtnSelectDevisBdc"), false);
        Activer(QStringLiteral("LblSelectDevisBdC"), false);
        BtnSelectDevis->hide();
    }
    AfficherEntite(false);
    if (Entreprise->WSpCooperativeSAP())
        for (const QString& nom : MembresCooperative)
            Activer(nom, true);
    for (const char* nom : {"BtnSelectClient", "LblSelectClient", "EdAcompte", "CbxAcompteForce", "EdTypeRemPrinc", "EdRemise", "BtnDateFacture",
             "EdNumBdcClient", "CbxAvoirDevis", "CbxDebours", "BtnFDP_Eco_Part", "LblAjoutLigFact", "LblModifLigFacture", "LblSuppLigFacture",
             "LblEcheance", "EdDateEcheance", "LblModePaiement", "EdModePaiement", "LblMonterLigFacture", "LblDownLigFacture", "DbgFactDev"})
        Activer(QString::fromLatin1(nom), true);
    if (ParamGeneraux->WSaisieReference())
        Activer(QStringLiteral("EdReference"), true);
    // Reverse charge is not simply switched on again: it depends on whether the company is subject
    // to VAT at the document's date.
    Activer(QStringLiteral("CbxAutoLiquidation"), Module.AssujettiALaDate());
    for (const QString& nom : BarresLignes)
        Activer(nom, true);
    // The line commands then follow the lines and the mode.
    Module.MemoriserLigneCourante();
}
