/*
 * Shows the list of payment modes and routes its buttons to dialogs working on the data module's
 * queries. The base constructor receives the module it creates; creating and modifying put
 * QrModePai in entry before the dialog opens, while checks and database writes happen in the
 * module's event handlers. The commission button first loads the current mode's commissions, then
 * opens their window.
 */
#include "FModePaiement.h"

#include "BoutonVerre.h"
#include "FAjoutModPai.h"
#include "FCommissionBQE.h"
#include "Grille.h"
#include "MModePaiement.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The base initializer runs first: building TMdModePaiement there sets the global MdModePaiement,
// which Module then reads. The order matters.
TFrmModePaiement::TFrmModePaiement(QWidget* parent)
    : TListeReference(QStringLiteral("FrmModePaiement"), QStringLiteral("Mode de paiement"), QStringLiteral("DbgListe"), new TMdModePaiement,
        {{QStringLiteral("CODE"), QStringLiteral("Code")}, {QStringLiteral("LIBELLE"), QStringLiteral("Libellé")},
            {QStringLiteral("PAIEMENT"), QStringLiteral("Mode de paiement")}},
        parent)
    , Module(MdModePaiement)
{
    DbgListe->setToolTip(QStringLiteral("Tableau des modes de paiement utilisables dans l'application - utiliser la molette de la souris ou les "
                                        "boutons pour naviguer dans le tableau"));
    BtnCommission = BoutonVerre(this, QStringLiteral("BtnCommission"), QStringLiteral("Commission bancaire"), BleuRepos, BleuSurvol,
        QStringLiteral("Paramétrer les commissions bancaires"));
    connect(BtnCommission, &QPushButton::clicked, this, &TFrmModePaiement::BtnCommissionClick);
    auto* haut = new QHBoxLayout;
    haut->addStretch();
    haut->addWidget(BtnCommission);
    Entete->addLayout(haut);
    FrmModePaiement = this;
}

TFrmModePaiement::~TFrmModePaiement()
{
    if (FrmModePaiement == this)
        FrmModePaiement = nullptr;
}

void TFrmModePaiement::MajBoutonsActions()
{
    TListeReference::MajBoutonsActions();
    BtnCommission->setEnabled(Module->QrModePai.Active() && !Module->QrModePai.IsEmpty());
}

// The row is already in insert state when the dialog opens; the second argument is 1 here and 0 in
// Modifier.
void TFrmModePaiement::Creer()
{
    Module->QrModePai.Append();
    TFrmAjoutModPai(this, 1).exec();
    MajBoutons();
}

void TFrmModePaiement::Modifier()
{
    if (Module->QrModePai.IsEmpty())
        return;
    Module->QrModePai.Edit();
    TFrmAjoutModPai(this, 0).exec();
    MajBoutons();
}

void TFrmModePaiement::Supprimer()
{
    if (Module->QrModePai.IsEmpty())
        return;
    // Without ParamGeneraux, or with the option off, the row is deleted without a question.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce mode de paiement ?")))
        return;
    Module->QrModePai.Delete();
}

void TFrmModePaiement::BtnCommissionClick()
{
    // OuvrirCommission must succeed before the window is created, since it sets the mode code used
    // there.
    if (Module->QrModePai.IsEmpty() || !ExecuterCommande([this] { Module->OuvrirCommission(); }, Module->QrCommissionBQE))
        return;
    CreerFicheSelect(FrmCommissionBQE);
    MajBoutons();
}
