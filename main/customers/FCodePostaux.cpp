#include "FCodePostaux.h"

#include "FAjoutModCP.h"
#include "Grille.h"
#include "MCodePostaux.h"
#include "Messages.h"
#include "Navigation.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmCodePostaux::TFrmCodePostaux(QWidget* parent)
    : TFrmListeReference(QStringLiteral("FrmCodePostaux"), QStringLiteral("Codes postaux"), &(new TMdCodePostaux)->TblCodePostaux,
        {QStringLiteral("CODE_POSTAL"), QStringLiteral("VILLE"), QStringLiteral("PAYS")},
        {QStringLiteral("Code Postal"), QStringLiteral("Commune"), QStringLiteral("Pays")}, parent)
    , Module(MdCodePostaux)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Module->setParent(this);
    Module->TblCodePostaux.AfterScroll = [this](TDataSet&) { Navigation->MajNavigation(); };
    DbgListe->DimensionnerColonnes();

    EdRechCP = new QLineEdit(this);
    EdRechCP->setObjectName(QStringLiteral("EdRechCP"));
    EdRechCP->setMaxLength(7);
    EdRechCP->setToolTip(QStringLiteral("Saisir le code postal ou une partie de celui-ci"));
    EdRechVille = new QLineEdit(this);
    EdRechVille->setObjectName(QStringLiteral("EdRechVille"));
    EdRechVille->setMaxLength(60);
    EdRechVille->setToolTip(QStringLiteral("Saisir une commune ou une partie de celle-ci"));
    auto* recherche = new QGridLayout;
    recherche->addWidget(new QLabel(QStringLiteral("Code postal"), this), 0, 0);
    recherche->addWidget(EdRechCP, 1, 0);
    recherche->addWidget(new QLabel(QStringLiteral("Commune"), this), 0, 1);
    recherche->addWidget(EdRechVille, 1, 1);
    Entete->addLayout(recherche);
    connect(EdRechCP, &QLineEdit::textChanged, this, &TFrmCodePostaux::Selectionner);
    connect(EdRechVille, &QLineEdit::textChanged, this, &TFrmCodePostaux::Selectionner);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    FrmCodePostaux = this;
}

TFrmCodePostaux::~TFrmCodePostaux()
{
    if (FrmCodePostaux == this)
        FrmCodePostaux = nullptr;
}

void TFrmCodePostaux::showEvent(QShowEvent* event)
{
    TFrmListeReference::showEvent(event);
    Selectionner();
}

void TFrmCodePostaux::Selectionner()
{
    ExecuterCommande([this] { Module->Selectionner(EdRechCP->text(), EdRechVille->text()); }, Module->TblCodePostaux);
    MajBoutons();
}

void TFrmCodePostaux::MajBoutons()
{
    const bool lignes = !Module->TblCodePostaux.IsEmpty();
    for (QObject* commande : std::initializer_list<QObject*>{BtnModifier, BtnSupprimer, ActModifier, ActSupprimer})
        commande->setProperty("enabled", lignes);
    Navigation->MajNavigation();
}

void TFrmCodePostaux::Creer()
{
    Module->TblCodePostaux.Append();
    CreerFicheSelect(FrmAjoutModCP);
    MajBoutons();
}

void TFrmCodePostaux::Modifier()
{
    if (Module->TblCodePostaux.IsEmpty())
        return;
    Module->TblCodePostaux.Edit();
    CreerFicheSelect(FrmAjoutModCP);
    MajBoutons();
}

void TFrmCodePostaux::Supprimer()
{
    if (Module->TblCodePostaux.IsEmpty())
        return;
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce code postal ?")))
        return;
    Module->TblCodePostaux.Delete();
    MajBoutons();
}
