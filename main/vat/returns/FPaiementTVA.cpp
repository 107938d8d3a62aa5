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

const QString FormatMontants = QStringLiteral("### ##0.00;-### ##0.00;-");

QLabel* Libelle(QWidget* Parent, const char* Nom, const QString& Texte = {})
{
    auto* l = new QLabel(Texte, Parent);
    l->setObjectName(QLatin1String(Nom));
    return l;
}

QString Montant(double Valeur)
{
    return FormatFloat(FormatMontants, Valeur).trimmed();
}

} // namespace

TFrmPaiementTVA::TFrmPaiementTVA(QWidget* parent)
    : QDialog(parent)
    , module_(*MdDeclaTVA)
    , source_(new TDataSource(this))
    , liaison_(new TFieldBinder(source_, this))
{
    setObjectName(QStringLiteral("FrmPaiementTVA"));
    setWindowTitle(QStringLiteral("Enregistrer un paiement de TVA"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmPaiementTVA = this;
    source_->SetDataSet(&module_.TblListeDeclaTVARglt);

    LblPage = Libelle(this, "LblPage");
    QFont titre = LblPage->font();
    titre.setBold(true);
    titre.setPointSize(titre.pointSize() + 3);
    LblPage->setFont(titre);
    LblPeriodeTVA = Libelle(this, "LblPeriodeTVA");
    LblTVADue = Libelle(this, "LblTVADue");
    LblTVAARemb = Libelle(this, "LblTVAARemb", QStringLiteral("Total de la TVA due"));
    LblTotalTVAdue = Libelle(this, "LblTotalTVAdue");
    LblTVAPayeePeriode = Libelle(this, "LblTVAPayeePeriode", S("TVA payée au cours de cette période"));
    LblTVAPayee = Libelle(this, "LblTVAPayee");
    LblDatePaiement = Libelle(this, "LblDatePaiement");
    LblMontantPaiement = Libelle(this, "LblMontantPaiement");
    LblMontant = Libelle(this, "LblMontant");
    LblMontantRC = Libelle(this, "LblMontantRC");
    LblDateDdeRbt = Libelle(this, "LblDateDdeRbt");
    liaison_->Bind(LblDateDdeRbt, QStringLiteral("DATE_DDE_RBT"));
    LblMntRbtDde = Libelle(this, "LblMntRbtDde");
    liaison_->Bind(LblMntRbtDde, QStringLiteral("MNT_RBT_DDE"));

    auto* types = new QGroupBox(QStringLiteral("Type de paiement *"), this);
    types->setObjectName(QStringLiteral("RgTypePaiement"));
    RgTypePaiement0 = new QRadioButton(QStringLiteral("Paiement"), types);
    RgTypePaiement0->setObjectName(QStringLiteral("RgTypePaiement0"));
    RgTypePaiement1 = new QRadioButton(QStringLiteral("Remboursement"), types);
    RgTypePaiement1->setObjectName(QStringLiteral("RgTypePaiement1"));
    auto* groupe = new QButtonGroup(this);
    groupe->addButton(RgTypePaiement0, 0);
    groupe->addButton(RgTypePaiement1, 1);
    auto* ligneTypes = new QHBoxLayout(types);
    ligneTypes->addWidget(RgTypePaiement0);
    ligneTypes->addWidget(RgTypePaiement1);
    connect(groupe, &QButtonGroup::idClicked, this, [this](int Item) { ExecuterCommande([this, Item] { RgTypePaiementClick(Item); }); });

    EdDatePaiement = SaisieDate("EdDatePaiement", this, *liaison_, "DATE_PAIEMENT");
    EdMontantRegle = new QLineEdit(this);
    EdMontantRegle->setObjectName(QStringLiteral("EdMontantRegle"));
    EdMontantRegle->setAlignment(Qt::AlignRight);
    liaison_->Bind(EdMontantRegle, QStringLiteral("MONTANT_REGLE"));
    connect(EdMontantRegle, &QLineEdit::editingFinished, this, &TFrmPaiementTVA::EcrireMontant);
    EdBanque = new QComboBox(this);
    EdBanque->setObjectName(QStringLiteral("EdBanque"));
    EdModeRglt = new QComboBox(this);
    EdModeRglt->setObjectName(QStringLiteral("EdModeRglt"));
    Rouvrir(module_.QrBanque);
    for (module_.QrBanque.First(); !module_.QrBanque.Eof(); module_.QrBanque.Next())
        EdBanque->addItem(Champ(module_.QrBanque, "RBA_NOM").AsString() + QStringLiteral(" - ") + Champ(module_.QrBanque, "RBA_LIB").AsString(),
            Champ(module_.QrBanque, "RBA_NOM").AsString());
    Rouvrir(module_.QrTypePaiement);
    for (module_.QrTypePaiement.First(); !module_.QrTypePaiement.Eof(); module_.QrTypePaiement.Next())
        EdModeRglt->addItem(
            Champ(module_.QrTypePaiement, "CODE").AsString() + QStringLiteral(" - ") + Champ(module_.QrTypePaiement, "LIBELLE").AsString(),
            Champ(module_.QrTypePaiement, "CODE").AsString());
    liaison_->Bind(EdBanque, QStringLiteral("RBA_CODE"), TComboValue::ItemData);
    liaison_->Bind(EdModeRglt, QStringLiteral("TYPE_PAIEMENT"), TComboValue::ItemData);
    EdArtLibCourt = new QLineEdit(this);
    EdArtLibCourt->setObjectName(QStringLiteral("EdArtLibCourt"));
    EdArtLibCourt->setMaxLength(100);
    liaison_->Bind(EdArtLibCourt, QStringLiteral("MEMO"));

    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(
        this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler l'enregistrement du paiement"));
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
    saisie->addWidget(types, 0, 0, 1, 3);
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
    saisie->addWidget(EdArtLibCourt, 5, 1, 1, 2);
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
    LblTVAPayee->setText(Montant(du - solde));
    if (ParamGeneraux && ParamGeneraux->WRegimeTVA() == QStringLiteral("R") && MdDeclaTVACA12) {
        // A refund asked on the annual return shows instead of the balance.
        TSQuery& recap = MdDeclaTVACA12->TblDeclaTVARecapCA12;
        Rouvrir(recap, {{"ID", Champ(liste, "ID").AsInteger()}});
        const double demande = recap.IsEmpty() ? 0 : Champ(recap, "DM_D").AsFloat();
        if (demande > 0) {
            LblTVAARemb->setText(QStringLiteral("Demande remboursement TVA"));
            LblTotalTVAdue->setText(Montant(demande));
            LblTVAPayeePeriode->setText(S("TVA remboursée pour la période"));
            LblTVAPayee->setText(Montant(-demande));
        }
    }
    montantDejaRegle_ = Champ(paiement, "MONTANT_REGLE").AsFloat();
    const int item = Champ(paiement, "TYPE_RGLT").AsString() == QStringLiteral("Paiement") ? 0 : 1;
    (item == 0 ? RgTypePaiement0 : RgTypePaiement1)->setChecked(true);
    ExecuterCommande([this, item] { RgTypePaiementClick(item); });
    EcrireMontant();
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    EdDatePaiement->setFocus();
}

void TFrmPaiementTVA::RgTypePaiementClick(int Item)
{
    const bool paiement = Item == 0;
    LblDatePaiement->setText(paiement ? QStringLiteral("Date du paiement *") : QStringLiteral("Date du remboursement *"));
    LblMontantPaiement->setText(paiement ? QStringLiteral("Montant du paiement *") : QStringLiteral("Montant du remboursement *"));
    const QString titre = paiement ? QStringLiteral("Enregistrer un paiement de TVA") : QStringLiteral("Enregistrer un remboursement de TVA");
    LblPage->setText(titre);
    setWindowTitle(titre);
    LblMontant->setText(paiement ? QStringLiteral("Montant du paiement") : QStringLiteral("Montant du remboursement"));
    TSQuery& ligne = module_.TblListeDeclaTVARglt;
    // The required-amount message names the amount as the window does.
    Champ(ligne, "MONTANT_REGLE").SetDisplayLabel(LblMontant->text());
    MettreEnEdition(ligne);
    Champ(ligne, "TYPE_RGLT").SetAsString(paiement ? QStringLiteral("Paiement") : QStringLiteral("Remboursement"));
}

void TFrmPaiementTVA::EcrireMontant()
{
    LblMontantRC->setText(
        FormatFloat(QStringLiteral("### ##0.00;-### ##0.00;0.00"), Champ(module_.TblListeDeclaTVARglt, "MONTANT_REGLE").AsFloat()).trimmed()
        + QStringLiteral(" €"));
}

void TFrmPaiementTVA::BtnEnregistrerClick()
{
    if (!liaison_->UpdateRecord())
        return;
    if (const auto refus = ControlerMouvement(module_)) {
        if (!refus->Message.isEmpty())
            MessageDlgErreur(refus->Message);
        if (auto* controle = findChild<QWidget*>(refus->Controle))
            FocusControle(controle);
        return;
    }
    try {
        EnregistrerMouvement(module_, montantDejaRegle_);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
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

void TFrmPaiementTVA::reject()
{
    // The payment row never stays in edit once the window is gone.
    Annuler({&module_.TblListeDeclaTVARglt});
    QDialog::reject();
}
