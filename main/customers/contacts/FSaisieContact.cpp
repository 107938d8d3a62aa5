/*
 * Opens the contact sheet on the customer data module's contact and shows the customer's code and
 * company name above its fields. The base class does the binding, saving and cancelling.
 */
#include "FSaisieContact.h"

#include "MClient.h"

#include <QFormLayout>
#include <QLabel>

TFrmSaisieContact::TFrmSaisieContact(QWidget* parent)
    : TFicheContact(QStringLiteral("FrmSaisieContact"), QStringLiteral("Saisie / Modification d'un contact"),
        ContactClient(QStringLiteral("Destinataire des factures et devis à envoyer par mail")), MdClient->TblContactCli, MdClient->VueSaisie, parent)
{
    FrmSaisieContact = this;
    const TSQuery& client = MdClient->TblClient;
    auto* code = new QLabel(client.FieldByName(QStringLiteral("CLI_CODE")).AsString(), this);
    code->setObjectName(QStringLiteral("LblCliCode"));
    auto* nom = new QLabel(client.FieldByName(QStringLiteral("CLI_RAISOC")).AsString(), this);
    nom->setObjectName(QStringLiteral("LblCliRaisoc"));
    Lignes->addRow(QStringLiteral("Client"), code);
    Lignes->addRow(QString(), nom);
}

TFrmSaisieContact::~TFrmSaisieContact()
{
    // Another window may have taken the global since, so it is cleared only by its holder.
    if (FrmSaisieContact == this)
        FrmSaisieContact = nullptr;
}

void TFrmSaisieContact::AnnulerResultat()
{
    // Clears the result code alone; the window stays as it is.
    setResult(0);
}
