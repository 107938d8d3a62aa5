#include "FListeAnnuelle.h"

#include "MTableAnnuelle.h"
#include "Navigation.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QPushButton>

TFrmListeAnnuelle::TFrmListeAnnuelle(
    const QString& Nom, const QString& Titre, TMdTableAnnuelle* Module_, const QStringList& Colonnes, const QStringList& Titres, QWidget* parent)
    : TFrmListeReference(Nom, Titre, &Module_->Requete, Colonnes, Titres, parent)
    , Module(Module_)
{
    setAttribute(Qt::WA_DeleteOnClose);
    DonneesModifiees = false;
    Module->setParent(this);
    Module->Liste = this;
    BtnCreer->setObjectName(QStringLiteral("BtnNouveau"));
    BtnFermer->setToolTip(QStringLiteral("Fermer la fenêtre"));
    for (QAction* action : {ActCreer, ActModifier, ActSupprimer})
        connect(action, &QAction::triggered, this, &TFrmListeAnnuelle::MajBoutonsActions);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    MajBoutonsActions();
}

TFrmListeAnnuelle::~TFrmListeAnnuelle()
{
    Module->Liste = nullptr;
}

void TFrmListeAnnuelle::showEvent(QShowEvent* event)
{
    TFrmListeReference::showEvent(event);
    ExecuterCommande([this] { Ouvrir(); }, Module->Requete);
    MajBoutonsActions();
    MajBoutonsNavigation();
}

void TFrmListeAnnuelle::Ouvrir()
{
    Module->Ouvrir();
}

void TFrmListeAnnuelle::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

bool TFrmListeAnnuelle::SuppressionPossible() const
{
    return true;
}

void TFrmListeAnnuelle::MajBoutonsActions()
{
    const bool lignes = Module->Requete.Active() && !Module->Requete.IsEmpty();
    const bool suppression = lignes && !Module->EnSaisie() && SuppressionPossible();
    BtnModifier->setEnabled(lignes);
    ActModifier->setEnabled(lignes);
    BtnSupprimer->setEnabled(suppression);
    ActSupprimer->setEnabled(suppression);
}

void TFrmListeAnnuelle::Creer()
{
    Module->Ajout = true;
    Module->Requete.Append();
    OuvrirSaisie();
}

void TFrmListeAnnuelle::Modifier()
{
    Module->Ajout = false;
    Module->Requete.Edit();
    OuvrirSaisie();
}
