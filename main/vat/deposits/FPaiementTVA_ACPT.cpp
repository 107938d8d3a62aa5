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

namespace {

QLabel* Libelle(QWidget* Parent, const char* Nom)
{
    auto* l = new QLabel(Parent);
    l->setObjectName(QLatin1String(Nom));
    return l;
}

// The rows of a list of codes as "code - label", the code kept as the item's data.
void Remplir(QComboBox* Liste, TSQuery& Requete, const char* Code, const char* Libelle)
{
    Rouvrir(Requete);
    for (Requete.First(); !Requete.Eof(); Requete.Next())
        Liste->addItem(Champ(Requete, Code).AsString() + QStringLiteral(" - ") + Champ(Requete, Libelle).AsString(), Champ(Requete, Code).AsString());
}

} // namespace

TFrmPaiementTVA_ACPT::TFrmPaiementTVA_ACPT(QWidget* parent)
    : QDialog(parent)
    , module_(*MdDeclaTVA_ACPT)
    , source_(new TDataSource(this))
    , liaison_(new TFieldBinder(source_, this))
{
    setObjectName(QStringLiteral("FrmPaiementTVA_ACPT"));
    setWindowTitle(S("Enregistrer un paiement d'acompte de TVA"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmPaiementTVA_ACPT = this;
    source_->SetDataSet(&module_.TblListeDeclaTVARglt);

    LblPage = Libelle(this, "LblPage");
    QFont titre = LblPage->font();
    titre.setBold(true);
    titre.setPointSize(titre.pointSize() + 3);
    LblPage->setFont(titre);
    LblPeriodeTVA = Libelle(this, "LblPeriodeTVA");
    LblTVADue = Libelle(this, "LblTVADue");
    LblTotalTVAdue = Libelle(this, "LblTotalTVAdue");
    LblTVAPayee = Libelle(this, "LblTVAPayee");
    LblDatePaiement = Libelle(this, "LblDatePaiement");
    LblMontantPaiement = Libelle(this, "LblMontantPaiement");
    LblMontant = Libelle(this, "LblMontant");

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
    EdBanque = new QComboBox(this);
    EdBanque->setObjectName(QStringLiteral("EdBanque"));
    Remplir(EdBanque, module_.QrBanque, "RBA_NOM", "RBA_LIB");
    liaison_->Bind(EdBanque, QStringLiteral("RBA_CODE"), TComboValue::ItemData);
    EdModeRglt = new QComboBox(this);
    EdModeRglt->setObjectName(QStringLiteral("EdModeRglt"));
    Remplir(EdModeRglt, module_.QrTypePaiement, "CODE", "LIBELLE");
    liaison_->Bind(EdModeRglt, QStringLiteral("TYPE_PAIEMENT"), TComboValue::ItemData);
    EdMemo = new QLineEdit(this);
    EdMemo->setObjectName(QStringLiteral("EdMemo"));
    EdMemo->setMaxLength(100);
    liaison_->Bind(EdMemo, QStringLiteral("MEMO"));

    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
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
    saisie->addWidget(types, 0, 0, 1, 2);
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
    module_.Vue = this;
}

TFrmPaiementTVA_ACPT::~TFrmPaiementTVA_ACPT()
{
    if (module_.Vue == this)
        module_.Vue = nullptr;
    if (FrmPaiementTVA_ACPT == this)
        FrmPaiementTVA_ACPT = nullptr;
}

void TFrmPaiementTVA_ACPT::MontrerControle(const QString& Nom)
{
    if (auto* controle = findChild<QWidget*>(Nom))
        FocusControle(controle);
}

void TFrmPaiementTVA_ACPT::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const TSQuery& acompte = module_.TblListeDeclaTVA;
    const QString format = QStringLiteral("### ##0.00;-### ##0.00;-");
    const double du = Champ(acompte, "MONTANT_DU").AsFloat();
    const double solde = Champ(acompte, "SOLDE").AsFloat();
    LblPeriodeTVA->setText(Champ(acompte, "MOIS_ANNEE").AsString());
    LblTVADue->setText(FormatFloat(format, du).trimmed());
    LblTotalTVAdue->setText(FormatFloat(format, solde).trimmed());
    LblTVAPayee->setText(FormatFloat(format, du - solde).trimmed());
    const int item = Champ(module_.TblListeDeclaTVARglt, "TYPE_RGLT").AsString() == QStringLiteral("Paiement") ? 0 : 1;
    (item == 0 ? RgTypePaiement0 : RgTypePaiement1)->setChecked(true);
    ExecuterCommande([this, item] { RgTypePaiementClick(item); });
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    EdDatePaiement->setFocus();
}

void TFrmPaiementTVA_ACPT::RgTypePaiementClick(int Item)
{
    const bool paiement = Item == 0;
    LblDatePaiement->setText(paiement ? QStringLiteral("Date du paiement *") : QStringLiteral("Date du remboursement *"));
    LblMontantPaiement->setText(paiement ? QStringLiteral("Montant du paiement *") : QStringLiteral("Montant du remboursement *"));
    const QString titre = paiement ? S("Enregistrer un paiement d'acompte de TVA") : S("Enregistrer un remboursement d'acompte de TVA");
    LblPage->setText(titre);
    setWindowTitle(titre);
    LblMontant->setText(paiement ? QStringLiteral("Montant du paiement") : QStringLiteral("Montant du remboursement"));
    TSQuery& ligne = module_.TblListeDeclaTVARglt;
    // The required-amount message names the amount as the window does.
    Champ(ligne, "MONTANT_REGLE").SetDisplayLabel(LblMontant->text());
    MettreEnEdition(ligne);
    Champ(ligne, "TYPE_RGLT").SetAsString(paiement ? QStringLiteral("Paiement") : QStringLiteral("Remboursement"));
}

void TFrmPaiementTVA_ACPT::BtnEnregistrerClick()
{
    if (!liaison_->UpdateRecord())
        return;
    if (!module_.EnregistrerReglement()) {
        liaison_->Refresh();
        return;
    }
    DonneesModifiees = true;
    accept();
}

void TFrmPaiementTVA_ACPT::reject()
{
    // The payment row never stays in edit once the window is gone.
    Annuler({&module_.TblListeDeclaTVARglt});
    QDialog::reject();
}
