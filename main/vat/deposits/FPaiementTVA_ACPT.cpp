/*
 * Takes a payment or refund for the selected deposit and hands it to the deposits module. The base
 * window receives the module's payment, bank and payment-type datasets, while the figures at the
 * top come from the deposit row when the window is shown. While it is open the window is also the
 * module's view, which lets a refused check bring the user back to the control at fault.
 */
#include "FPaiementTVA_ACPT.h"

#include "AnnulationSaisie.h"
#include "BoutonVerre.h"
#include "DataSource.h"
#include "FieldBinder.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "MDeclaTVA_ACPT.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "SaisieDate.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace donnees;

// MdDeclaTVA_ACPT must exist before this window is built, since its datasets go straight to the
// base class.
TFrmPaiementTVA_ACPT::TFrmPaiementTVA_ACPT(QWidget* parent)
    : TFrmReglementTVA(parent, QStringLiteral("FrmPaiementTVA_ACPT"),
        {S("Enregistrer un paiement d'acompte de TVA"), S("Enregistrer un remboursement d'acompte de TVA")}, MdDeclaTVA_ACPT->TblListeDeclaTVARglt,
        MdDeclaTVA_ACPT->QrBanque, MdDeclaTVA_ACPT->QrTypePaiement, QStringLiteral("EdMemo"))
    , module_(*MdDeclaTVA_ACPT)
{
    FrmPaiementTVA_ACPT = this;
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnEnregistrerClick(); }); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] {
        if (AnnulationConfirmee())
            reject();
    });

    auto* figures = new QGridLayout;
    const std::pair<const char*, QLabel*> lignes[] = {{"Période de TVA", LblPeriodeTVA}, {"TVA due pour cette période", LblTVADue},
        {"Total de la TVA due", LblTotalTVAdue}, {"TVA payée au cours de cette période", LblTVAPayee}};
    int rang = 0;
    for (const auto& [texte, figure] : lignes) {
        figures->addWidget(new QLabel(QString::fromUtf8(texte), this), rang, 0);
        figures->addWidget(figure, rang++, 1);
    }
    auto* saisie = new QGridLayout;
    saisie->addWidget(types_, 0, 0, 1, 2);
    saisie->addWidget(LblDatePaiement, 1, 0);
    saisie->addWidget(EdDatePaiement, 1, 1);
    saisie->addWidget(LblMontantPaiement, 2, 0);
    saisie->addWidget(EdMontantRegle, 2, 1);
    saisie->addWidget(new QLabel(S("Poste de trésorerie *"), this), 3, 0);
    saisie->addWidget(EdBanque, 3, 1);
    saisie->addWidget(new QLabel(S("Mode de règlement *"), this), 4, 0);
    saisie->addWidget(EdModeRglt, 4, 1);
    saisie->addWidget(new QLabel(S("Mémo"), this), 5, 0);
    saisie->addWidget(EdMemo, 5, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(LblMontant);
    bas->addStretch();
    bas->addWidget(BtnEnregistrer);
    bas->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblPage);
    page->addLayout(figures);
    page->addLayout(saisie);
    page->addStretch();
    page->addLayout(bas);
    TaillerFenetre(*this, {560, 420});
    // From here the module's refusals can focus controls of this window.
    module_.Vue = this;
}

// Each pointer is cleared only if it still designates this window, so a newer one keeps its
// registration.
TFrmPaiementTVA_ACPT::~TFrmPaiementTVA_ACPT()
{
    if (module_.Vue == this)
        module_.Vue = nullptr;
    if (FrmPaiementTVA_ACPT == this)
        FrmPaiementTVA_ACPT = nullptr;
}

// An unknown name is ignored, as the module may name controls of another deposit window.
void TFrmPaiementTVA_ACPT::MontrerControle(const QString& Nom)
{
    if (auto* controle = findChild<QWidget*>(Nom))
        FocusControle(controle);
}

void TFrmPaiementTVA_ACPT::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const TSQuery& acompte = module_.TblListeDeclaTVA;
    // Three parts, for positive, negative and zero: a zero amount shows as "-".
    const QString format = QStringLiteral("### ##0.00;-### ##0.00;-");
    const double du = Champ(acompte, "MONTANT_DU").AsFloat();
    const double solde = Champ(acompte, "SOLDE").AsFloat();
    LblPeriodeTVA->setText(Champ(acompte, "MOIS_ANNEE").AsString());
    LblTVADue->setText(FormatFloat(format, du).trimmed());
    LblTotalTVAdue->setText(FormatFloat(format, solde).trimmed());
    // Paid so far is the difference: 1 000 due with a balance of 600 shows 400.
    LblTVAPayee->setText(FormatFloat(format, du - solde).trimmed());
    MontrerTypeReglement();
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    EdDatePaiement->setFocus();
}

// Closes the window only once the payment is written; any failure leaves it open for another try.
void TFrmPaiementTVA_ACPT::BtnEnregistrerClick()
{
    // The typed values must reach the payment row first, because the module checks and saves that
    // row and not the controls.
    if (!liaison_->UpdateRecord())
        return;
    if (!module_.EnregistrerReglement()) {
        // A failed save rewrites fields of the row, so the controls are read again from it.
        liaison_->Refresh();
        return;
    }
    accept();
}
