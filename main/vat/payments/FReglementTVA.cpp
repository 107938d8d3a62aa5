/*
 * Builds the entry controls of a VAT payment or refund and ties them to one payment row through a
 * data source and a field binder. The constructor fills the two lists and binds the boxes, but
 * lays out only the type choices and connects neither button. The type, whether clicked or read
 * from the row, ends in RgTypePaiementClick, which sets the captions and writes the type back.
 * Leaving through reject cancels the pending edit first.
 */
#include "FReglementTVA.h"

#include "BoutonVerre.h"
#include "DataSource.h"
#include "FieldBinder.h"
#include "OutilsDonnees.h"
#include "QrSigma.h"
#include "SaisieDate.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace donnees;

namespace {

// The rows of a list of codes as "code - label", the code kept as the item's data.
void Remplir(QComboBox* Liste, TSQuery& Requete, const char* Code, const char* Libelle)
{
    // Rows are appended to whatever the list already holds, so each list is filled once. With code
    // "AB" and label "Caisse" the user reads "AB - Caisse" while the item's data is "AB".
    Rouvrir(Requete);
    for (Requete.First(); !Requete.Eof(); Requete.Next())
        Liste->addItem(Champ(Requete, Code).AsString() + QStringLiteral(" - ") + Champ(Requete, Libelle).AsString(), Champ(Requete, Code).AsString());
}

} // namespace

TFrmReglementTVA::TFrmReglementTVA(
    QWidget* Parent, const QString& Nom, const TTitres& Titres, TSQuery& Ligne, TSQuery& Banques, TSQuery& Modes, const QString& NomMemo)
    : QDialog(Parent)
    , ligne_(Ligne)
    , source_(new TDataSource(this))
    , liaison_(new TFieldBinder(source_, this))
    , titres_(Titres)
{
    setObjectName(Nom);
    setWindowTitle(Titres.Paiement);
    // Qt deletes the dialog when it closes, so it has to be created with new. The payment row is
    // kept by reference and must outlive it.
    setAttribute(Qt::WA_DeleteOnClose);
    source_->SetDataSet(&ligne_);

    LblPage = Libelle("LblPage");
    QFont titre = LblPage->font();
    titre.setBold(true);
    titre.setPointSize(titre.pointSize() + 3);
    LblPage->setFont(titre);
    LblPeriodeTVA = Libelle("LblPeriodeTVA");
    LblTVADue = Libelle("LblTVADue");
    LblTotalTVAdue = Libelle("LblTotalTVAdue");
    LblTVAPayee = Libelle("LblTVAPayee");
    LblDatePaiement = Libelle("LblDatePaiement");
    LblMontantPaiement = Libelle("LblMontantPaiement");
    LblMontant = Libelle("LblMontant");

    auto* types = new QGroupBox(QStringLiteral("Type de paiement *"), this);
    types->setObjectName(QStringLiteral("RgTypePaiement"));
    types_ = types;
    RgTypePaiement0 = new QRadioButton(QStringLiteral("Paiement"), types);
    RgTypePaiement0->setObjectName(QStringLiteral("RgTypePaiement0"));
    RgTypePaiement1 = new QRadioButton(QStringLiteral("Remboursement"), types);
    RgTypePaiement1->setObjectName(QStringLiteral("RgTypePaiement1"));
    auto* groupe = new QButtonGroup(this);
    // The ids 0 and 1 are the item numbers that RgTypePaiementClick receives.
    groupe->addButton(RgTypePaiement0, 0);
    groupe->addButton(RgTypePaiement1, 1);
    auto* ligneTypes = new QHBoxLayout(types);
    ligneTypes->addWidget(RgTypePaiement0);
    ligneTypes->addWidget(RgTypePaiement1);
    // idClicked answers the user's clicks, not setChecked, which is why MontrerTypeReglement calls
    // the handler itself.
    connect(groupe, &QButtonGroup::idClicked, this, [this](int Item) { ExecuterCommande([this, Item] { RgTypePaiementClick(Item); }); });

    EdDatePaiement = SaisieDate("EdDatePaiement", this, *liaison_, "DATE_PAIEMENT");
    EdMontantRegle = new QLineEdit(this);
    EdMontantRegle->setObjectName(QStringLiteral("EdMontantRegle"));
    EdMontantRegle->setAlignment(Qt::AlignRight);
    liaison_->Bind(EdMontantRegle, QStringLiteral("MONTANT_REGLE"));
    EdBanque = new QComboBox(this);
    EdBanque->setObjectName(QStringLiteral("EdBanque"));
    Remplir(EdBanque, Banques, "RBA_NOM", "RBA_LIB");
    // Binding by item data makes the row take the bare code, not the "code - label" text on
    // screen.
    liaison_->Bind(EdBanque, QStringLiteral("RBA_CODE"), TComboValue::ItemData);
    EdModeRglt = new QComboBox(this);
    EdModeRglt->setObjectName(QStringLiteral("EdModeRglt"));
    Remplir(EdModeRglt, Modes, "CODE", "LIBELLE");
    liaison_->Bind(EdModeRglt, QStringLiteral("TYPE_PAIEMENT"), TComboValue::ItemData);
    EdMemo = new QLineEdit(this);
    EdMemo->setObjectName(NomMemo);
    EdMemo->setMaxLength(100);
    liaison_->Bind(EdMemo, QStringLiteral("MEMO"));

    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
}

QLabel* TFrmReglementTVA::Libelle(const char* Nom, const QString& Texte)
{
    auto* l = new QLabel(Texte, this);
    l->setObjectName(QLatin1String(Nom));
    return l;
}

void TFrmReglementTVA::MontrerTypeReglement()
{
    // Any text other than exactly "Paiement", an empty field included, gives 1 and shows the
    // refund choice.
    const int item = Champ(ligne_, "TYPE_RGLT").AsString() == QStringLiteral("Paiement") ? 0 : 1;
    (item == 0 ? RgTypePaiement0 : RgTypePaiement1)->setChecked(true);
    // Checking the button in code does not raise idClicked, so the captions would keep their old
    // state without this call.
    ExecuterCommande([this, item] { RgTypePaiementClick(item); });
}

void TFrmReglementTVA::RgTypePaiementClick(int Item)
{
    const bool paiement = Item == 0;
    LblDatePaiement->setText(paiement ? QStringLiteral("Date du paiement *") : QStringLiteral("Date du remboursement *"));
    LblMontantPaiement->setText(paiement ? QStringLiteral("Montant du paiement *") : QStringLiteral("Montant du remboursement *"));
    const QString& titre = paiement ? titres_.Paiement : titres_.Remboursement;
    LblPage->setText(titre);
    setWindowTitle(titre);
    LblMontant->setText(paiement ? QStringLiteral("Montant du paiement") : QStringLiteral("Montant du remboursement"));
    // The required-amount message names the amount as the window does.
    Champ(ligne_, "MONTANT_REGLE").SetDisplayLabel(LblMontant->text());
    // The row has to be in edit before the type is assigned. Showing a row's type therefore leaves
    // it in edit too, until it is saved or reject cancels it.
    MettreEnEdition(ligne_);
    Champ(ligne_, "TYPE_RGLT").SetAsString(paiement ? QStringLiteral("Paiement") : QStringLiteral("Remboursement"));
}

void TFrmReglementTVA::reject()
{
    // The payment row never stays in edit once the window is gone.
    Annuler({&ligne_});
    // Escape and the title bar's close button also arrive at reject in a QDialog. The base call
    // comes last because it hides the window and sets its deletion going.
    QDialog::reject();
}
