/*
 * Asks for the type of a customer payment in a modal dialog with two radio buttons, neither
 * checked at first. A click on Valider and the Enter key both end in BtnValiderClick, which
 * accepts the dialog only once a button is checked. ChoixTypeReglement reads the choice after
 * that, so its caller gets 0 or 1 and not -1.
 */
#include "FChoixRglt.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

TFrmChoixRglt::TFrmChoixRglt(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmChoixRglt"));
    setWindowTitle(QStringLiteral("Sélectionner le type de règlement"));
    LblTitre = Nomme<QLabel>(this, "LblTitre");
    LblTitre->setText(QStringLiteral("Sélection du type de règlement "));
    LblTitre->setAlignment(Qt::AlignCenter);
    auto* groupe = Nomme<QGroupBox>(this, "RgChoix");
    RbAcomptes = Nomme<QRadioButton>(groupe, "RbAcomptes");
    RbAcomptes->setText(QStringLiteral("Acomptes"));
    RbFacturesAvoirs = Nomme<QRadioButton>(groupe, "RbFacturesAvoirs");
    RbFacturesAvoirs->setText(QStringLiteral("Vuvovuda/Avoirs"));
    auto* exclusifs = new QButtonGroup(groupe);
    exclusifs->addButton(RbAcomptes);
    exclusifs->addButton(RbFacturesAvoirs);
    auto* items = new QVBoxLayout(groupe);
    items->addWidget(RbAcomptes);
    items->addWidget(RbFacturesAvoirs);
    BtnValider = BoutonVerre(
        this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Valider le choix du règlement"));
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QString());
    // Without autoDefault, Enter is not taken by the button that has the focus and can reach
    // keyPressEvent.
    for (QPushButton* b : {BtnValider, BtnAnnuler})
        b->setAutoDefault(false);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValider);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblTitre);
    page->addWidget(groupe);
    page->addLayout(boutons);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmChoixRglt::BtnValiderClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

int TFrmChoixRglt::Choix() const
{
    return RbAcomptes->isChecked() ? 0 : RbFacturesAvoirs->isChecked() ? 1 : -1;
}

void TFrmChoixRglt::BtnValiderClick()
{
    // The dialog stays open after the message, so the user can choose and validate again.
    if (Choix() < 0) {
        MessageDlgErreur(QStringLiteral("Vous devez au moins sélectionner un type de règlement avant de valider votre choix"));
        return;
    }
    accept();
}

void TFrmChoixRglt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The hint setting is read at each showing, and only when the general parameters exist.
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

// Enter goes through the button's click so that the check for a missing choice is made there too.
// Other keys, such as Escape, keep what QDialog does with them.
void TFrmChoixRglt::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnValider->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ChoixTypeReglement(int& Choix)
{
    const auto fiche = std::make_unique<TFrmChoixRglt>();
    // On a cancel, the caller's Choix keeps the value it had.
    if (fiche->exec() != QDialog::Accepted)
        return false;
    Choix = fiche->Choix();
    return true;
}
