/*
 * Adds a customer line to the contact entry form: code and name bound to the current row, and a
 * picker offered only while the row is being inserted. The picker writes its choice into the
 * dataset fields, not into the labels, so the choice belongs to the row being entered. The
 * contacts module must exist before the form is built, because the constructor reads its table and
 * its view.
 */
#include "FAjoutModContactClient.h"

#include "BoutonVerre.h"
#include "FSelClient.h"
#include "FieldBinder.h"
#include "MContactClient.h"
#include "Messages.h"
#include "UStdCom1Fiche.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TFrmAjoutModContactClient::TFrmAjoutModContactClient(QWidget* parent)
    : TFicheContact(QStringLiteral("FrmAjoutModContactClient"), QStringLiteral("Ajout / Modification contact client"),
        ContactClient(QStringLiteral("Destinataire des factures, BdC & devis à envoyer par mail")), MDContactClient->TblContactCli,
        MDContactClient->VueSaisie, parent)
{
    // The global pointer gives access to the open form; the destructor clears it only if it still
    // designates this one, so a newer form is not forgotten.
    FrmAjoutModContactClient = this;
    auto* code = new QLabel(this);
    code->setObjectName(QStringLiteral("LblCliCode"));
    Liaison->Bind(code, QStringLiteral("CLI_CODE"));
    auto* nom = new QLabel(this);
    nom->setObjectName(QStringLiteral("LblCliRaisoc"));
    Liaison->Bind(nom, QStringLiteral("CLI_RAISOC"));
    BtnSelectClient = BoutonVerre(this, QStringLiteral("BtnSelectClient"), QStringLiteral("..."), GrisRepos, GrisSurvol);
    BtnSelectClient->setToolTip(QStringLiteral("Sélectionner un client"));
    LblSelectClient = new QLabel(QStringLiteral("Sélectionner Client"), this);
    LblSelectClient->setObjectName(QStringLiteral("LblSelectClient"));
    // The click goes through ExecuterCommande, like the other commands of these screens, rather
    // than calling the method directly.
    connect(BtnSelectClient, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnSelectClientClick(); }); });
    auto* client = new QHBoxLayout;
    client->addWidget(code);
    client->addWidget(nom, 1);
    client->addWidget(BtnSelectClient);
    client->addWidget(LblSelectClient);
    Lignes->addRow(QStringLiteral("Client"), client);
}

TFrmAjoutModContactClient::~TFrmAjoutModContactClient()
{
    if (FrmAjoutModContactClient == this)
        FrmAjoutModContactClient = nullptr;
}

void TFrmAjoutModContactClient::showEvent(QShowEvent* event)
{
    TFicheContact::showEvent(event);
    // Read at each showing, not in the constructor, so it follows the state the list has given the
    // row: Append shows the picker, Edit hides it and the contact keeps its customer.
    const bool insertion = MDContactClient->TblContactCli.State() == dsInsert;
    BtnSelectClient->setVisible(insertion);
    LblSelectClient->setVisible(insertion);
}

void TFrmAjoutModContactClient::BtnSelectClientClick()
{
    QString code;
    QString nom;
    // Giving up the picker only shows the reminder: both fields keep their previous content and
    // the form stays open.
    if (!SelectClient(code, nom)) {
        MessageDlgInfo(QStringLiteral("La sélection d'un client est obligatoire lors de l'ajout d'un contact"));
        return;
    }
    TSQuery& contact = MDContactClient->TblContactCli;
    // Code and name are written together, so the two labels cannot describe different customers.
    // The row must be in an entry state for this, which the picker's visibility ensures.
    contact.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(code);
    contact.FieldByName(QStringLiteral("CLI_RAISOC")).SetAsString(nom);
}
