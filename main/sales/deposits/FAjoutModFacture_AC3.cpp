// The deposit an invoice's save has just created, detailed before the invoice is written again:
// its VAT split checked against the invoice, on the invoice's own deposits (MdFactures->QrRechFactAC),
// which that save writes.

#include "FAjoutModFacture_AC.h"

#include "AcomptesFacture.h"

#include "FMessageInfoTVAAcompte.h"
#include "MFactures.h"
#include "OutilsDonnees.h"
#include "UStdCom1Fiche.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace donnees;

namespace {

const TModeleSaisieAcompte modeleAC3 = [] {
    TModeleSaisieAcompte m(
        TEcranAcompte::AC3, "AjoutModFacture_AC3", QStringLiteral("Détail de la facture d'acompte"), QStringLiteral("Montant acompte TTC"));
    m.TVA = true;
    m.FactureAssociee = true;
    m.Parts = true;
    m.LibelleMode = QStringLiteral("Mode de règlement *");
    return m;
}();

} // namespace

TFrmAjoutModFacture_AC3::TFrmAjoutModFacture_AC3(QWidget* parent)
    : TFrmSaisieAcompte(modeleAC3, MdFactures->QrRechFactAC, MdFactures->DsRechFactAC, parent)
{
    // No cancel: the deposit is the invoice's; "Aide" stands where "Fermer" stands elsewhere.
    BtnAnnuler->hide();
    BtnAide->hide();
    BtnFermer->setText(QStringLiteral("Aide"));
    disconnect(BtnFermer, nullptr, this, nullptr);
    connect(BtnFermer, &QPushButton::clicked, this, [] { ExecuterCommande([] { CreerFicheSelect(FrmMessageInfoTVAAcompte); }); });
    BtnEnregistrer->setText(QStringLiteral("Valider"));
    for (const char* nom : {"LblDate", "EdDateFacture", "LblDateReglee", "EdDateReglee"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(nom)))
            w->hide();
}

void TFrmAjoutModFacture_AC3::PreparerSaisie()
{
    MettreEnEdition(acompte_);
    // The amount is the invoice's deposit; its split, code, account and mode are typed here.
    Activer(QStringLiteral("EdAcompte"), false);
    ActiverTous({QStringLiteral("EdAcompteNonSoumis"), QStringLiteral("EdAcompteSoumis"), QStringLiteral("EdTVA")}, true);
    ActiverTous(Paiement, true);
    MontrerEnregistrement(true);
    BtnAnnuler->hide();
    LblAnnulation->hide();
    EdAnnulation->hide();
}

void TFrmAjoutModFacture_AC3::Confirmer()
{
    VerifierRepartitionAcompte(acompte_, *this);
    if (acompte_.State() == dsEdit || acompte_.State() == dsInsert)
        acompte_.Post();
}

void TFrmAjoutModFacture_AC3::Enregistrer()
{
    Ecrire();
    Confirmer();
    Terminer();
}

void TFrmAjoutModFacture_AC3::EnregistrerAvantImpression(const QString& Facture)
{
    Confirmer();
    // The deposit is written with its invoice, saved again as its own save would; the deposits
    // module then reads the invoice's deposits, this one among them.
    TSQuery& entete = MdFactures->TblFactures;
    MettreEnEdition(entete);
    entete.Post();
    OuvrirAcomptesFacture(TAcomptesOfferts::Rattaches, Champ(entete, "CLI_CODE").AsString(), Facture);
}
