/*
 * Asks for the span of a customer's history and gives it back as two date-times and a flag. The
 * radio buttons decide whether the date fields can be filled in; confirming sets DateDebut and
 * DateFin, either from fixed bounds or from the checked fields, and then accepts the dialog.
 * SelectPeriodeHistoClient runs the dialog modally and copies the results out after acceptance, so
 * a cancelled dialog changes nothing for the caller.
 */
#include "FSelHistoClient.h"

#include "BoutonVerre.h"
#include "FSelection.h"
#include "Horloge.h"
#include "MHistoriqueClient.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UClassesDates.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

TFrmSelHistoClient::TFrmSelHistoClient(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelHistoClient"));
    setWindowTitle(QStringLiteral("Sélection de la période de visualisation de l'historique client"));

    RbTout = new QRadioButton(QStringLiteral("Visualiser tout l'historique"), this);
    RbTout->setObjectName(QStringLiteral("RbTout"));
    RbPeriode = new QRadioButton(QStringLiteral("Visualiser l'historique sur une période de dates"), this);
    RbPeriode->setObjectName(QStringLiteral("RbPeriode"));
    RgPeriode = new QButtonGroup(this);
    RgPeriode->setObjectName(QStringLiteral("RgPeriode"));
    // The ids are the values ChoisirPeriode and BtnValiderClick compare with, so they must change
    // together.
    RgPeriode->addButton(RbTout, 0);
    RgPeriode->addButton(RbPeriode, 1);
    RbTout->setChecked(true);

    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    EdDateDebut->setToolTip(QStringLiteral("Date de début"));
    EdDateFin = new TDateSaisie(ControleDateFin, this);
    EdDateFin->setObjectName(QStringLiteral("EdDateFin"));
    EdDateFin->setToolTip(QStringLiteral("Date de fin"));
    CbxNonReglees = new QCheckBox(QStringLiteral("Afficher uniquement les factures non réglées"), this);
    CbxNonReglees->setObjectName(QStringLiteral("CbxNonReglees"));

    BtnValider = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol,
        QStringLiteral("Valider la période de visualisation"));
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler"));
    // Enter is the window's own key: no default button answers it as well.
    for (QPushButton* b : {BtnValider, BtnAnnuler}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Date de début"), this), 0, 0);
    dates->addWidget(EdDateDebut, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Date de fin"), this), 1, 0);
    dates->addWidget(EdDateFin, 1, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValider);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(RbTout);
    page->addWidget(RbPeriode);
    page->addLayout(dates);
    page->addWidget(CbxNonReglees);
    page->addLayout(boutons);

    connect(RgPeriode, &QButtonGroup::idClicked, this, &TFrmSelHistoClient::ChoisirPeriode);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmSelHistoClient::BtnValiderClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked answers a user's click, not setChecked, so the state that goes with the button
    // checked above is set by hand: both date fields start disabled.
    ChoisirPeriode(0);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

void TFrmSelHistoClient::ChoisirPeriode(int Choix)
{
    EdDateDebut->setEnabled(Choix == 1);
    EdDateFin->setEnabled(Choix == 1);
}

void TFrmSelHistoClient::BtnValiderClick()
{
    // The date fields are disabled in this case and are not read, so whatever they hold cannot
    // block the confirmation.
    if (RgPeriode->checkedId() == 0) {
        DateDebut = QDateTime(DebutHistorique, QTime(0, 0));
        DateFin = Maintenant();
        accept();
        return;
    }
    QDate debut, fin;
    // On a refusal DateDebut and DateFin keep their former values.
    if (!LirePeriodeSaisie(EdDateDebut, EdDateFin, debut, fin))
        return;
    // Both bounds carry midnight: a period ending on 31 March gives 31 March 00:00, whereas the
    // whole history ends at the current time.
    DateDebut = QDateTime(debut, QTime(0, 0));
    DateFin = QDateTime(fin, QTime(0, 0));
    accept();
}

void TFrmSelHistoClient::keyPressEvent(QKeyEvent* event)
{
    // A key that TouchePeriode does not take must reach QDialog, or the standard keys such as
    // Escape would stop working.
    if (!TouchePeriode(*this, *event, [this] { BtnValiderClick(); }))
        QDialog::keyPressEvent(event);
}

bool SelectPeriodeHistoClient(QDateTime& DateDebut, QDateTime& DateFin, bool& NonReglees)
{
    // The dialog has no parent; the unique_ptr frees it on both ways out.
    const auto fiche = std::make_unique<TFrmSelHistoClient>();
    if (fiche->exec() != QDialog::Accepted)
        return false;
    DateDebut = fiche->DateDebut;
    DateFin = fiche->DateFin;
    NonReglees = fiche->CbxNonReglees->isChecked();
    return true;
}
