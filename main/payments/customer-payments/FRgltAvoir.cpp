/*
 * Shows the ticked credit note next to the entry's header row and lets the user pick a refund
 * mode. The mode box is bound to the module's CdsFactures, so the choice lands straight in
 * DF_TYPE_PAIEMENT, where the module reads it when BtnValiderClick asks for the save. The labels
 * are filled once, in the constructor, so the header row must exist and the credit note must be
 * ticked before the dialog is created.
 */
#include "FRgltAvoir.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "FormatNombre.h"
#include "MRgltClients.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using donnees::Champ;

TFrmRgltAvoir::TFrmRgltAvoir(TMdRgltClients& Module, QWidget* parent)
    : QDialog(parent)
    , Module(Module)
{
    setObjectName(QStringLiteral("FrmRgltAvoir"));
    setWindowTitle(QStringLiteral("Règlement avoir"));
    LblClient = Nomme<QLabel>(this, "LblClient");
    LblClient->setText(Champ(Module.CdsFactures, "CLI_RAISOC").AsString());
    EdModeRemboursement = Nomme<TSDBLookupComboBox>(this, "EdModeRemboursement");
    EdModeRemboursement->SetDataSource(&Module.DsFactures);
    EdModeRemboursement->SetDataField(QStringLiteral("DF_TYPE_PAIEMENT"));
    // CODE is both the key and the listed column, so the text the user picks is exactly the value
    // stored in the header.
    EdModeRemboursement->SetKeyField(QStringLiteral("CODE"));
    EdModeRemboursement->SetListField(QStringLiteral("CODE"));
    EdModeRemboursement->SetListSource(&Module.DsTypePaiement);
    LblMontant = Nomme<QLabel>(this, "LblMontant");
    LblMontant->setText(Champ(Module.CdsFactures, "RC_MONTANT").DisplayText());
    LblNumero = Nomme<QLabel>(this, "LblNumero");
    LblDate = Nomme<QLabel>(this, "LblDate");
    LblMontantTTC = Nomme<QLabel>(this, "LblMontantTTC");
    // Locate moves the current row of CdsRecette to the first ticked document, and the three
    // labels read that row. With nothing ticked they stay empty.
    if (Module.CdsRecette.Locate(QStringLiteral("SELECTION"), QStringLiteral("T"))) {
        LblNumero->setText(Champ(Module.CdsRecette, "DF_NUM").AsString());
        LblDate->setText(Champ(Module.CdsRecette, "DF_DATE").AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        LblMontantTTC->setText(TexteMontant(Champ(Module.CdsRecette, "DF_RESTE").AsFloat()));
    }
    auto* facture = new QGroupBox(QStringLiteral("Facture remboursée"), this);
    auto* details = new QFormLayout(facture);
    details->addRow(QStringLiteral("Numéro"), LblNumero);
    details->addRow(QStringLiteral("Date de création"), LblDate);
    details->addRow(QStringLiteral("Montant (TTC)"), LblMontantTTC);
    BtnValider = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider le remboursement"), RougeRepos, RougeSurvol,
        QStringLiteral("Enregistrer la saisie"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));
    // Push buttons in a QDialog are auto-default, so without this Enter in the mode box could
    // press one of them.
    for (QPushButton* b : {BtnValider, BtnAnnuler})
        b->setAutoDefault(false);
    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Client"), LblClient);
    champs->addRow(QStringLiteral("Mode de remboursement *"), EdModeRemboursement);
    champs->addRow(QStringLiteral("Montant remboursé"), LblMontant);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValider);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addLayout(champs);
    page->addWidget(facture);
    page->addLayout(boutons);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmRgltAvoir::BtnValiderClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

void TFrmRgltAvoir::BtnValiderClick()
{
    ExecuterCommande([this] {
        // A refused save leaves the dialog open with the choices kept. The module shows its own
        // message; here the focus goes back to the mode box only when no entry is selected in it.
        if (Module.EnregistrerRemboursementAvoir())
            accept();
        else if (EdModeRemboursement->currentIndex() < 0)
            EdModeRemboursement->setFocus(Qt::OtherFocusReason);
    });
}
