/*
 * Asks whether to pay the deposit, the invoice or both, and hands the answer back as two flags.
 * ChoixEncaissement runs the dialog modally and reads the boxes after it closes; the dialog
 * accepts only through BtnValiderClick, which insists on at least one tick.
 */
#include "FChoixEncais.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TFrmChoixEncais::TFrmChoixEncais(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmChoixEncais"));
    setWindowTitle(QStringLiteral("Encaissement [Etape 1]"));
    LblTitre = Nomme<QLabel>(this, "LblTitre");
    LblTitre->setText(QStringLiteral("Sélection du paiement de cette facture <B>[Etape N°1]</B>"));
    LblTitre->setAlignment(Qt::AlignCenter);
    CkgChoix = Nomme<QGroupBox>(this, "CkgChoix");
    CkgChoix->setToolTip(
        QStringLiteral("Cocher la case \"Acompte\" pour encaisser un acompte et/ou la case réglement global partiel dans les autres cas"));
    CbxAcompte = Nomme<QCheckBox>(CkgChoix, "CbxAcompte");
    CbxAcompte->setText(QStringLiteral("Acompte"));
    CbxReglement = Nomme<QCheckBox>(CkgChoix, "CbxReglement");
    CbxReglement->setText(QStringLiteral("Réglement global ou partiel"));
    auto* items = new QVBoxLayout(CkgChoix);
    items->addWidget(CbxAcompte);
    items->addWidget(CbxReglement);
    BtnValider = BoutonVerre(
        this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Passer à l'étape suivante"));
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QString());
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValider);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblTitre);
    page->addWidget(CkgChoix);
    page->addLayout(boutons);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmChoixEncais::BtnValiderClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmChoixEncais::BtnValiderClick()
{
    // Both boxes may be ticked together, but with neither the dialog stays open, so an accepted
    // dialog has at least one choice set.
    if (!CbxAcompte->isChecked() && !CbxReglement->isChecked()) {
        MessageDlgErreur(QStringLiteral("Vous devez au moins sélectionner un mode d'encaissement avant de pouvoir continuer"));
        return;
    }
    accept();
}

void TFrmChoixEncais::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The hint setting is applied at each showing, and only when the general parameters are
    // loaded.
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    CbxAcompte->setFocus(Qt::OtherFocusReason);
}

void TFrmChoixEncais::keyPressEvent(QKeyEvent* event)
{
    // Enter validates wherever the focus is; Escape cancels through the dialog's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Going through the button gives Enter the same check as a mouse click. The return keeps
        // QDialog from handling the key as well and pressing its default button.
        BtnValider->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ChoixEncaissement(bool& Acompte, bool& Reglement)
{
    // The dialog object lives until the function returns, so its boxes can still be read after
    // exec() has closed it.
    const auto fiche = std::make_unique<TFrmChoixEncais>();
    if (fiche->exec() != QDialog::Accepted)
        return false;
    // The caller's flags are written only past the cancel test, and at least one of them is true
    // here.
    Acompte = fiche->CbxAcompte->isChecked();
    Reglement = fiche->CbxReglement->isChecked();
    return true;
}
