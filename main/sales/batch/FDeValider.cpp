/*
 * A batch window that un-validates invoices on top of TFrmValidationLot, giving it the loading,
 * the action and the texts. OuvrirDevalidationFactures loads the list for the main entity first
 * and creates the window only if invoices were found.
 */
#include "FDeValider.h"

#include "Globales.h"
#include "Grille.h"
#include "Messages.h"
#include "UClassesRegles.h"
#include "UStdCom1Fiche.h"

TFrmDeValider::TFrmDeValider(QWidget* parent)
    : TFrmValidationLot(QStringLiteral("FrmDeValider"), QStringLiteral("Dé-validation des factures (aucun encaissement perçu sur ces factures)"),
        QStringLiteral("AdvSmoothPanel19"), {117, 82, 83}, parent)
{
    FrmDeValider = this;
    DbgExercice->setToolTip(QStringLiteral("Liste des factures pouvant être dévalidées"));
}

TFrmDeValider::~TFrmDeValider()
{
    // Another window may have taken over the global pointer since; it is cleared only if it still
    // names this one.
    if (FrmDeValider == this)
        FrmDeValider = nullptr;
}

bool TFrmDeValider::Charger(const QString& Entite)
{
    return ChargerFacturesADevalider(Entite);
}

void TFrmDeValider::Executer(int& Faites)
{
    Module.Devalider(Faites);
}

QString TFrmDeValider::TexteCompte(int Faites) const
{
    if (Faites == 0)
        return QStringLiteral("Aucune facture dévalidée");
    if (Faites == 1)
        return QStringLiteral("1 facture a été dévalidée");
    return QString::number(Faites) + QStringLiteral(" factures ont été dévalidées");
}

QString TFrmDeValider::TexteAucunePourEntite() const
{
    return QStringLiteral("Aucune facture à dévalider pour cette entité");
}

void OuvrirDevalidationFactures()
{
    bool trouvees = false;
    // A failed command returns here, so that it is not reported as an empty list.
    if (!ExecuterCommande([&] { trouvees = ChargerFacturesADevalider(EntitePrincipale); }))
        return;
    if (!trouvees) {
        MessageDlgInfo(QStringLiteral("Il n'existe aucune facture à dé-valider"));
        return;
    }
    CreerFicheSelect(FrmDeValider);
}
