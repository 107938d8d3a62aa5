/*
 * Shows invoices in a read-only grid with their total, filtered by the entity picked in a combo
 * box. The constructor builds the controls over the data module's CdsFactures; the first show
 * event then calls ChargerListe and sizes the columns. After that, each change of the entity's
 * text reads the list again, and the total and the moving buttons follow. The open window is
 * reachable through the global FrmListeAttVal, set in the constructor and cleared in the
 * destructor.
 */
#include "FListeAttVal.h"

#include "BoutonVerre.h"
#include "ChoixEntite.h"
#include "ColonnesDocuments.h"
#include "DataSetModel.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Grille.h"
#include "Navigation.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The values are positions in the list given to SetColumns and must follow its order: ColHT is 5,
// the sixth field, DF_MONTANT_HT.
enum Colonne { ColDate, ColNum, ColType, ColRef, ColRaisoc, ColHT, ColTVA, ColTTC };

// The amount excluding VAT has its heading centred over its figures.
class TEnteteHTCentre : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && section == ColHT && role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

// The number, object and customer columns by the length of the longest number.
constexpr TLargeursNumero LargeursParLongueur[] = {{8, 85, 210, 200, 410}, {13, 100, 195, 200, 395}, {15, 115, 190, 190, 380}};

} // namespace

TFrmListeAttVal::TFrmListeAttVal(QWidget* parent)
    : QDialog(parent)
    , Module(MdListeAttVal, this)
{
    setObjectName(QStringLiteral("FrmListeAttVal"));
    setWindowTitle(QStringLiteral("Liste des factures en attente de validation"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The window deletes itself on closing, so the destructor has to clear this pointer or it
    // would dangle.
    FrmListeAttVal = this;
    DonneesModifiees = false;
    TClientDataSet& factures = Module->CdsFactures;

    AdvPanelEntite = PanneauEntite(this, QStringLiteral("AdvPanelEntite"), LblEntite, EdEntite);

    auto* source = new DataSetModel(&factures, this);
    source->SetColumns(
        {QStringLiteral("DF_DATE"), QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE"), QStringLiteral("DF_REF"), QStringLiteral("CLI_RAISOC"),
            QStringLiteral("DF_MONTANT_HT"), QStringLiteral("DF_MONTANT_TVA"), QStringLiteral("DF_MONTANT")},
        {QStringLiteral("Date"), QStringLiteral("N° Facture"), QStringLiteral("Type"), QStringLiteral("Objet"), QStringLiteral("Raison sociale"),
            QStringLiteral("HT"), QStringLiteral("TVA"), QStringLiteral("TTC")});
    auto* modele = new TEnteteHTCentre(this);
    modele->setSourceModel(source);
    DbgFD = new TGrille(QStringLiteral("DbgFD"), &factures, modele, this);
    DbgFD->setToolTip(QStringLiteral(
        "Liste des factures en attente de validation - Utiliser la molette de la souris ou les boutons pour naviguer dans le tableau"));
    Navigation = new TNavigation(&factures, this);

    LblTotal = new QLabel(QStringLiteral("Total"), this);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    LblMontant = new QLabel(this);
    LblMontant->setObjectName(QStringLiteral("LblMontant"));
    LblMontant->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblMontant->setMinimumWidth(100);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));

    // Connected after the combo box is built, so a text set while building it starts no read;
    // showEvent does the first one.
    connect(EdEntite, &QComboBox::currentTextChanged, this, &TFrmListeAttVal::ChargerListe);
    connect(DbgFD, &QTableView::clicked, this, &TFrmListeAttVal::MajBoutonsNavigation);
    connect(DbgFD, &QTableView::doubleClicked, this, &TFrmListeAttVal::MajBoutonsNavigation);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(LblTotal);
    bas->addWidget(LblMontant);
    bas->addSpacing(20);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(AdvPanelEntite);
    page->addWidget(DbgFD, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {1000, 560});

    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmListeAttVal::~TFrmListeAttVal()
{
    // Another window may have taken the global since; it is cleared only while it still points
    // here.
    if (FrmListeAttVal == this)
        FrmListeAttVal = nullptr;
}

void TFrmListeAttVal::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (charge_)
        return;
    // Set before the read, so a show event arriving during it, or a later one after hiding, does
    // not load the list again.
    charge_ = true;
    ChargerListe();
    // The grid has its columns once the list is read.
    LargeursColonnes();
}

void TFrmListeAttVal::ChargerListe()
{
    // Starts at 0 so that a read which does not complete cannot leave the previous entity's sum to
    // be shown.
    double total = 0;
    ExecuterCommande([&] { total = Module->ChargerListe(EdEntite->currentText()); });
    LblMontant->setText(TexteMontant(total));
    MajBoutonsNavigation();
}

void TFrmListeAttVal::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmListeAttVal::LargeursColonnes()
{
    QList<int> largeurs = {80, 89, 70, 182, 350, 80, 80, 80};
    // Only these three columns depend on the numbering; the other five widths are fixed. In each
    // row of the table the last figure is the sum of the two before it (210 + 200 = 410), and with
    // the number's width it makes 495 every time (85 + 410, 100 + 395, 115 + 380), so the grid's
    // total width does not change with the row.
    LargeursParNumero(largeurs, ColNum, ColRef, ColRaisoc, LargeursParLongueur);
    DbgFD->DimensionnerColonnes(largeurs);
}

void OuvrirListeAttenteValidation()
{
    CreerFicheSelect(FrmListeAttVal);
}
