#include "FListeRef.h"

#include "Grille.h"
#include "MReference.h"
#include "Navigation.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QPushButton>

namespace {

QStringList premiers(const std::vector<std::pair<QString, QString>>& Colonnes)
{
    QStringList liste;
    for (const auto& colonne : Colonnes)
        liste << colonne.first;
    return liste;
}

QStringList seconds(const std::vector<std::pair<QString, QString>>& Colonnes)
{
    QStringList liste;
    for (const auto& colonne : Colonnes)
        liste << colonne.second;
    return liste;
}

} // namespace

TFrmListeRef::TFrmListeRef(const QString& Nom, const QString& Titre, const QString& NomGrille, TMdReference* Module_,
    const std::vector<std::pair<QString, QString>>& Colonnes, QWidget* parent)
    : TFrmListeReference(Nom, Titre, &Module_->Requete, premiers(Colonnes), seconds(Colonnes), parent)
    , Module(Module_)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Module->setParent(this);
    DbgListe->setObjectName(NomGrille);
    BtnFermer->setToolTip(QStringLiteral("Fermer la fenêtre"));
    Module->MajListe = [this] {
        MajBoutonsActions();
        MajBoutonsNavigation();
    };
    for (QAction* action : {ActCreer, ActModifier, ActSupprimer})
        connect(action, &QAction::triggered, this, &TFrmListeRef::MajBoutonsActions);
    TaillerFenetre(*this, {640, 440});
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmListeRef::~TFrmListeRef()
{
    Module->MajListe = nullptr;
}

void TFrmListeRef::showEvent(QShowEvent* event)
{
    TFrmListeReference::showEvent(event);
    Relire();
}

void TFrmListeRef::Relire()
{
    ExecuterCommande([this] { Ouvrir(); }, Module->Requete);
    MajBoutonsActions();
    MajBoutonsNavigation();
}

void TFrmListeRef::Ouvrir()
{
    Module->Ouvrir();
}

void TFrmListeRef::MajBoutonsActions()
{
    const bool lignes = Module->Requete.Active() && !Module->Requete.IsEmpty();
    BtnModifier->setEnabled(lignes);
    BtnSupprimer->setEnabled(lignes);
    ActModifier->setEnabled(lignes);
    ActSupprimer->setEnabled(lignes);
}

void TFrmListeRef::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}
