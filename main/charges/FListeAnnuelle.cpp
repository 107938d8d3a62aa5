/*
 * Adapts the shared list window to a yearly rate table: it puts the row in insert or edit, then
 * leaves the entry form to the derived window.
 */
#include "FListeAnnuelle.h"

#include "MTableAnnuelle.h"

#include <QAction>
#include <QPushButton>

TFrmListeAnnuelle::TFrmListeAnnuelle(const QString& Nom, const QString& Titre, const QString& NomGrille, TMdTableAnnuelle* Module_,
    const std::vector<std::pair<QString, QString>>& Colonnes, QWidget* parent)
    : TListeReference(Nom, Titre, NomGrille, Module_, Colonnes, parent)
{
    DonneesModifiees = false;
    BtnCreer->setObjectName(QStringLiteral("BtnNouveau"));
    // During construction this reaches the class's own SuppressionPossible, not a derived
    // override.
    MajBoutonsActions();
}

TMdTableAnnuelle* TFrmListeAnnuelle::Table() const
{
    return static_cast<TMdTableAnnuelle*>(Module);
}

bool TFrmListeAnnuelle::SuppressionPossible() const
{
    return true;
}

void TFrmListeAnnuelle::MajBoutonsActions()
{
    const bool lignes = Module->Requete.Active() && !Module->Requete.IsEmpty();
    const bool suppression = lignes && !Table()->EnSaisie() && SuppressionPossible();
    BtnModifier->setEnabled(lignes);
    ActModifier->setEnabled(lignes);
    BtnSupprimer->setEnabled(suppression);
    ActSupprimer->setEnabled(suppression);
}

void TFrmListeAnnuelle::Creer()
{
    // Set before OuvrirSaisie because the entry form reads Ajout in its constructor.
    Table()->Ajout = true;
    Module->Requete.Append();
    OuvrirSaisie();
}

void TFrmListeAnnuelle::Modifier()
{
    Table()->Ajout = false;
    Module->Requete.Edit();
    OuvrirSaisie();
}
