/*
 * Sets up the shared contact window for the supplier card, on the contact query of the data
 * module, and shows the supplier's code and name. MdFournisseur must exist beforehand, as the base
 * arguments already read it.
 */
#include "FSaisieContactFou.h"

#include "MFournisseur.h"

#include <QFormLayout>
#include <QLabel>

namespace {

// ControlerContact names several of these controls when it refuses an entry, so a rename must be
// made in both places.
const TGenreContact ContactFournisseur
    = {QStringLiteral("FOU_"), {"EdInterlocuteur", "EdFonction", "EdMail", "EdPrefTel", "EdTel", "EdFax", "EdPrefPort", "EdPort"}, "CbxEnvoiBdc",
        "ENVOI_BDC", QStringLiteral("Destinataire des bons de commandes à envoyer par mail"), {QStringLiteral("FOU_INTERLOCUTEUR")}, false};

} // namespace

// These members are only second names for controls of the base, which must therefore be built
// first.
TFrmSaisieContactFou::TFrmSaisieContactFou(QWidget* parent)
    : TFicheContact(QStringLiteral("FrmSaisieContactFou"), QStringLiteral("Saisie contact fournisseur"), ContactFournisseur,
        MdFournisseur->TblContactFou, MdFournisseur->VueSaisie, parent)
    , EdMail(EdCliMail)
    , EdPrefTel(EdTelPref)
    , EdTel(EdCliTel)
    , EdFax(DBAdvEdit1)
    , EdPort(EdCliPort)
    , CbxEnvoiBdc(CbxEnvoiMail)
{
    FrmSaisieContactFou = this;
    const TSQuery& fournisseur = MdFournisseur->TblFournisseur;
    auto* code = new QLabel(fournisseur.FieldByName(QStringLiteral("FOU_CODE")).AsString(), this);
    code->setObjectName(QStringLiteral("LblCodeFournisseur"));
    auto* nom = new QLabel(fournisseur.FieldByName(QStringLiteral("FOU_RAISOC")).AsString(), this);
    nom->setObjectName(QStringLiteral("LblRaisocFournisseur"));
    Lignes->addRow(QStringLiteral("Fournisseur"), code);
    Lignes->addRow(QString(), nom);
}

TFrmSaisieContactFou::~TFrmSaisieContactFou()
{
    if (FrmSaisieContactFou == this)
        FrmSaisieContactFou = nullptr;
}
