/*
 * Shows the follow-ups of one customer in a list and creates, edits and deletes them through the
 * customer data module's shared dataset. OuvrirSuivisClient rereads the rows for the module's
 * current customer and then brings up the window. Creating or editing first puts the dataset in
 * insert or edit state, then runs a modal entry form on it. The buttons are worked out again when
 * the window is shown, after an entry and after a deletion.
 */
#include "FSuiviClient.h"

#include "OutilsDonnees.h"
#include "FAjoutModSuivi.h"
#include "Grille.h"
#include "MClient.h"
#include "Messages.h"
#include "Navigation.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QPushButton>

TFrmSuiviClient::TFrmSuiviClient(QWidget* parent)
    : TFrmListeReference(QStringLiteral("FrmSuiviClient"), QStringLiteral("Suivi client N°"), &MdClient->TblSuiviCli,
        {QStringLiteral("CLI_SUIV_DATE_CREAT"), QStringLiteral("CLI_SUIV_DATE_MOD"), QStringLiteral("SUIVI"), QStringLiteral("CLI_RESUME"),
            QStringLiteral("STATUT")},
        {QStringLiteral("Création"), QStringLiteral("Modification"), QStringLiteral("Type Suivi"), QStringLiteral("Résumé"),
            QStringLiteral("Statut")},
        parent)
    , module_(*MdClient)
{
    DbgListe->setObjectName(QStringLiteral("DbgContactCli"));
    FrmSuiviClient = this;
}

TFrmSuiviClient::~TFrmSuiviClient()
{
    // The global is cleared only while it still points to this window, so destroying one instance
    // cannot lose a newer one.
    if (FrmSuiviClient == this)
        FrmSuiviClient = nullptr;
}

void TFrmSuiviClient::showEvent(QShowEvent* event)
{
    TFrmListeReference::showEvent(event);
    const TSQuery& client = module_.TblClient;
    // Rebuilt at each showing, because the title follows the customer who is current in the module
    // at that moment.
    setWindowTitle(QStringLiteral("Suivi client N°") + client.FieldByName(QStringLiteral("CLI_CODE")).AsString() + QStringLiteral(" - ")
        + client.FieldByName(QStringLiteral("CLI_RAISOC")).AsString());
    MajBoutonsActions();
    Navigation->MajNavigation();
}

void TFrmSuiviClient::MajBoutonsActions()
{
    // Active is tested first, so a closed dataset counts as a list without rows.
    const bool lignes = module_.TblSuiviCli.Active() && !module_.TblSuiviCli.IsEmpty();
    for (QPushButton* bouton : {BtnModifier, BtnSupprimer})
        bouton->setEnabled(lignes);
    for (QAction* action : {ActModifier, ActSupprimer})
        action->setEnabled(lignes);
}

// Creation is 1 for a record just appended and 0 for one being edited; the caller must have set
// that state beforehand. The form is modal, so the buttons are refreshed only once it has closed,
// whether or not the list has gained a row.
void TFrmSuiviClient::Saisir(int Creation)
{
    TFrmAjoutModSuivi saisie(this, Creation);
    saisie.exec();
    MajBoutonsActions();
}

void TFrmSuiviClient::Creer()
{
    module_.TblSuiviCli.Append();
    Saisir(1);
}

void TFrmSuiviClient::Modifier()
{
    if (module_.TblSuiviCli.IsEmpty())
        return;
    module_.TblSuiviCli.Edit();
    Saisir(0);
}

void TFrmSuiviClient::Supprimer()
{
    if (module_.TblSuiviCli.IsEmpty())
        return;
    // The question is asked only when the settings are loaded and their option is on; refusing it
    // leaves the row in place.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de cette fiche de suivi ?")))
        return;
    module_.TblSuiviCli.Delete();
    MajBoutonsActions();
}

void OuvrirSuivisClient(TMdClient& Module)
{
    // The rows are read before the window comes up, since showEvent sets the buttons from what the
    // dataset then holds.
    donnees::Rouvrir(Module.TblSuiviCli, {{"CLI_CODE", Module.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString()}});
    CreerFicheSelect(FrmSuiviClient);
}
