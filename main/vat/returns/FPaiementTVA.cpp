/*
 * Shows the balance of the current return, takes a payment or refund typed by the user and has it
 * posted. The fields are bound to the payment row of the shared TVA module, so the list must stand
 * on the return and its payment row be positioned before the window is shown. showEvent then fills
 * the figures and keeps the amount already paid; saving pushes the controls into the row, has
 * ControlerMouvement check that row and hands it to EnregistrerMouvement. The window closes as
 * accepted only once the posting has succeeded.
 */
#include "FPaiementTVA.h"

#include "AnnulationSaisie.h"
#include "BoutonVerre.h"
#include "DataSource.h"
#include "EtatsDeclaTVA.h"
#include "FieldBinder.h"
#include "FormatNombre.h"
#include "MDeclaTVA.h"
#include "MDeclaTVACA12.h"
#include "Messages.h"
#include "MouvementsDeclaTVA.h"
#include "OutilsDonnees.h"
#include "SaisieDate.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UStdCom1.h"
#include "UPaiCom1Fiche.h"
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

#include <stdexcept>

using namespace donnees;

namespace {

// Positive, negative and zero patterns in turn: a nil amount shows as a dash.
const QString FormatMontants = QStringLiteral("### ##0.00;-### ##0.00;-");

QString Montant(double Valeur)
{
    return FormatFloat(FormatMontants, Valeur).trimmed();
}

} // namespace

// The base class receives datasets of MdDeclaTVA, so that module must exist before the window is
// built and outlive it, since module_ is a reference.
TFrmPaiementTVA::TFrmPaiementTVA(QWidget* parent)
    : TFrmReglementTVA(parent, QStringLiteral("FrmPaiementTVA"),
        {QStringLiteral("Enregistrer un paiement de TVA"), QStringLiteral("Enregistrer un remboursement de TVA")}, MdDeclaTVA->TblListeDeclaTVARglt,
        MdDeclaTVA->QrBanque, MdDeclaTVA->QrTypePaiement, QStringLiteral("EdArtLibCourt"))
    , module_(*MdDeclaTVA)
{
    FrmPaiementTVA = this;
    LblTVAARemb = Libelle("LblTVAARemb", QStringLiteral("Total de la TVA due"));
    LblTVAPayeePeriode = Libelle("LblTVAPayeePeriode", S("TVA payée au cours de cette période"));
    LblMontantRC = Libelle("LblMontantRC");
    LblDateDdeRbt = Libelle("LblDateDdeRbt");
    liaison_->Bind(LblDateDdeRbt, QStringLiteral("DATE_DDE_RBT"));
    LblMntRbtDde = Libelle("LblMntRbtDde");
    liaison_->Bind(LblMntRbtDde, QStringLiteral("MNT_RBT_DDE"));
    connect(EdMontantRegle, &QLineEdit::editingFinished, this, &TFrmPaiementTVA::EcrireMontant);
    BtnAnnuler->setToolTip(QStringLiteral("Annuler l'enregistrement du paiement"));
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnEnregistrerClick(); }); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnAnnulerClick(); }); });

    auto* figures = new QGridLayout;
    figures->addWidget(new QLabel(S("Période de TVA"), this), 0, 0);
    figures->addWidget(LblPeriodeTVA, 0, 1);
    figures->addWidget(new QLabel(S("TVA due pour cette période"), this), 1, 0);
    figures->addWidget(LblTVADue, 1, 1);
    figures->addWidget(LblTVAARemb, 2, 0);
    figures->addWidget(LblTotalTVAdue, 2, 1);
    figures->addWidget(LblTVAPayeePeriode, 3, 0);
    figures->addWidget(LblTVAPayee, 3, 1);
    auto* saisie = new QGridLayout;
    saisie->addWidget(types_, 0, 0, 1, 3);
    saisie->addWidget(LblDatePaiement, 1, 0);
    saisie->addWidget(EdDatePaiement, 1, 1);
    saisie->addWidget(LblMontantPaiement, 2, 0);
    saisie->addWidget(EdMontantRegle, 2, 1);
    saisie->addWidget(LblMontantRC, 2, 2);
    saisie->addWidget(new QLabel(S("Poste de trésorerie *"), this), 3, 0);
    saisie->addWidget(EdBanque, 3, 1, 1, 2);
    saisie->addWidget(new QLabel(S("Mode de règlement *"), this), 4, 0);
    saisie->addWidget(EdModeRglt, 4, 1, 1, 2);
    saisie->addWidget(new QLabel(S("Mémo"), this), 5, 0);
    saisie->addWidget(EdMemo, 5, 1, 1, 2);
    saisie->addWidget(new QLabel(QStringLiteral("Date de demande de remboursement"), this), 6, 0);
    saisie->addWidget(LblDateDdeRbt, 6, 1);
    saisie->addWidget(new QLabel(S("Montant remboursement demandé"), this), 7, 0);
    saisie->addWidget(LblMntRbtDde, 7, 1);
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
    TaillerFenetre(*this, {560, 460});
}

TFrmPaiementTVA::~TFrmPaiementTVA()
{
    // A newer window may have taken the global pointer, which is then left alone.
    if (FrmPaiementTVA == this)
        FrmPaiementTVA = nullptr;
}

void TFrmPaiementTVA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const TSQuery& liste = module_.TblListeDeclaTVA;
    const TSQuery& paiement = module_.TblListeDeclaTVARglt;
    LblPeriodeTVA->setText(TextePeriodeDeclaration(Champ(liste, "DATE_DEBUT").AsDateTime().date(), Champ(liste, "DATE_FIN").AsDateTime().date()));
    const double du = Champ(liste, "MONTANT_DU").AsFloat();
    const double solde = Champ(liste, "SOLDE").AsFloat();
    LblTVADue->setText(Montant(du));
    LblTotalTVAdue->setText(Montant(solde));
    // What was paid is deduced: 1000 due with a balance of 400 left shows 600 paid.
    LblTVAPayee->setText(Montant(du - solde));
    if (ParamGeneraux && ParamGeneraux->WRegimeTVA() == QStringLiteral("R") && MdDeclaTVACA12) {
        // A refund asked on the annual return shows instead of the balance.
        TSQuery& recap = MdDeclaTVACA12->TblDeclaTVARecapCA12;
        // The request comes from the annual record with the return's ID; a return without one
        // counts as 0 and keeps the figures written above.
        Rouvrir(recap, {{"ID", Champ(liste, "ID").AsInteger()}});
        const double demande = recap.IsEmpty() ? 0 : Champ(recap, "DM_D").AsFloat();
        if (demande > 0) {
            LblTVAARemb->setText(QStringLiteral("Demande remboursement TVA"));
            LblTotalTVAdue->setText(Montant(demande));
            LblTVAPayeePeriode->setText(S("TVA remboursée pour la période"));
            LblTVAPayee->setText(Montant(-demande));
        }
    }
    // Read before the user types: the row holds the total of the earlier movements, and the amount
    // typed replaces it until EnregistrerMouvement adds the two. With 300 paid before and 200
    // typed, the row ends at 500.
    montantDejaRegle_ = Champ(paiement, "MONTANT_REGLE").AsFloat();
    MontrerTypeReglement();
    EcrireMontant();
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    EdDatePaiement->setFocus();
}

void TFrmPaiementTVA::EcrireMontant()
{
    // A zero is written as 0.00 here, not as the dash of Montant.
    LblMontantRC->setText(
        FormatFloat(QStringLiteral("### ##0.00;-### ##0.00;0.00"), Champ(module_.TblListeDeclaTVARglt, "MONTANT_REGLE").AsFloat()).trimmed()
        + QStringLiteral(" €"));
}

void TFrmPaiementTVA::BtnEnregistrerClick()
{
    // The checks and the posting read the row, so the controls must reach it first.
    if (!liaison_->UpdateRecord())
        return;
    if (const auto refus = ControlerMouvement(module_)) {
        // An empty message means the check has already shown its own; only the focus is left to
        // set.
        if (!refus->Message.isEmpty())
            MessageDlgErreur(refus->Message);
        if (auto* controle = findChild<QWidget*>(refus->Controle))
            FocusControle(controle);
        return;
    }
    try {
        EnregistrerMouvement(module_, montantDejaRegle_);
    } catch (const EAbort&) {
        // Caught ahead of the general handler, so that an abort passes on without the error
        // message.
        throw;
    } catch (const std::exception&) {
        // The failed posting has put the typed values back in the row, so the controls are read
        // from it again. The window stays open and montantDejaRegle_ has not moved, so a second
        // attempt adds to the same total.
        liaison_->Refresh();
        MessageDlgErreur(S("Une erreur s'est produite lors de l'enregistrement du règlement de la TVA - ERREUR 0002 "));
        return;
    }
    accept();
}

void TFrmPaiementTVA::BtnAnnulerClick()
{
    if (!AnnulationConfirmee())
        return;
    reject();
}
