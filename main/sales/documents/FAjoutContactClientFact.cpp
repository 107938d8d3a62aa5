/*
 * Sets up the shared contact form on the sales module's contact set and view with this window's
 * titles, and publishes the instance in a global that its destructor clears.
 */
#include "FAjoutContactClientFact.h"

#include "MFactures.h"

TFrmAjoutContactClientFact::TFrmAjoutContactClientFact(QWidget* parent)
    : TFicheContact(QStringLiteral("FrmAjoutContactClientFact"), QStringLiteral("Ajouter contact client"),
        ContactClient(QStringLiteral("Destinataire des factures, BdC & devis à envoyer par mail")), MdFactures->CdsContactCli, MdFactures->VueContact,
        parent)
{
    FrmAjoutContactClientFact = this;
}

TFrmAjoutContactClientFact::~TFrmAjoutContactClientFact()
{
    if (FrmAjoutContactClientFact == this)
        FrmAjoutContactClientFact = nullptr;
}
