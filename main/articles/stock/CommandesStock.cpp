/*
 * Runs the stock commands on the base data module, with a message when there is nothing to open.
 */
#include "CommandesStock.h"

#include "DeclarationModule.h"
#include "FAlerteStock.h"
#include "FStock.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UStdCom1Fiche.h"

using namespace donnees;

void OuvrirGestionStock()
{
    // Read again so that the test below sees the articles' present settings.
    Rouvrir(MdBaseFactDev->QrRechStock);
    if (MdBaseFactDev->QrRechStock.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Aucun Article n'est paramétré avec une gestion de stock, gestion du stock impossible"));
        return;
    }
    CreerFicheSelect(FrmStock);
}

void ReinitialiserStock()
{
    if (MessageDlgInfoAsk(QStringLiteral("Voulez-vous supprimer les données du stock ?")))
        ExecuterProcedure(MdBaseFactDev->SpSuppStock, {});
}

void ListeProduitsACommander()
{
    // AlerteStock opens the window itself; only its refusal needs a message.
    if (!AlerteStock())
        MessageDlgInfo(QStringLiteral("Aucun produit avec un seuil limite de stock atteint"));
}
