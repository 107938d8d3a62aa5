/*
 * Shows the overdue invoices and the expired quotes in two grids, each with its own navigation
 * buttons, and prints both lists. OuvrirAlerteFactures first asks MdBaseFactDev whether there is
 * anything to show and creates the window only then. The grids work directly on that module's
 * datasets, so the filter on validated invoices acts on shared data and is undone when the dialog
 * ends. FrmAlerteFactures points to the open window from its constructor to its destructor.
 */
#include "FAlerteFactures.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FEAlerteFactures.h"
#include "Grille.h"
#include "ImpressionEdition.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "Navigation.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <functional>

namespace {

// Positions in the SetColumns lists of the constructor; the width lists of LargeursColonnes follow
// the same order, so a column added or moved must be changed in all three places.
enum ColonneFacture { FaDate, FaNum, FaRaisoc, FaHT, FaTVA, FaTTC, FaRegle, FaReste, FaEcheance, FaRelance, FaDateRelance, FaValide };
enum ColonneDevis { DvDate, DvNum, DvRaisoc, DvRef, DvHT, DvTVA, DvTTC, DvEcheance };

// The headings centred over their figures, and the cells whose alignment is not their type's.
class TAlignements : public QIdentityProxyModel {
public:
    // EntetesCentres holds the columns whose heading is centred, Cellules the alignment flags by
    // column. Other columns and other roles pass through to the source model unchanged.
    TAlignements(QSet<int> EntetesCentres, QHash<int, int> Cellules, QObject* parent)
        : QIdentityProxyModel(parent)
        , entetes_(std::move(EntetesCentres))
        , cellules_(std::move(Cellules))
    {
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::TextAlignmentRole && cellules_.contains(index.column()))
            return cellules_.value(index.column());
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Vertical headers are left out, because their section is a row number that could equal
        // one of the column numbers.
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && entetes_.contains(section))
            return int(Qt::AlignCenter);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    QSet<int> entetes_;
    QHash<int, int> cellules_;
};

// The columns that change with the length of the numbers; another length keeps the design widths.
struct TLargeursFactures {
    // Longueur is the number length a row applies to; the other two are the widths of the number
    // and customer columns.
    int Longueur, Numero, Raisoc;
};
constexpr TLargeursFactures LargeursFactures[] = {{8, 90, 183}, {13, 114, 129}, {15, 151, 122}};
struct TLargeursDevis {
    // Avec and Sans stand for the reference column shown or not: without it, its width goes to the
    // customer column.
    int Longueur, Numero, RaisocAvec, RaisocSans, RefAvec, Echeance;
};
// In each row RaisocSans equals RaisocAvec plus RefAvec, as 193 + 258 = 451 for length 13. Numero,
// RefAvec and Echeance also add up to 478 in each row, so the grid keeps the same total width, 961
// with the five fixed columns of LargeursColonnes and the customer's; keep both sums when changing
// a width.
constexpr TLargeursDevis LargeursDevis[] = {{8, 80, 193, 511, 318, 80}, {13, 140, 193, 451, 258, 80}, {15, 150, 193, 431, 238, 90}};

QLabel* Titre(const QString& Nom, const QString& Texte, QWidget* parent)
{
    auto* titre = new QLabel(Texte, parent);
    titre->setObjectName(Nom);
    QFont police = titre->font();
    police.setBold(true);
    titre->setFont(police);
    return titre;
}

// The quote grid's buttons carry their own names beside the invoice grid's.
void NommerBoutonsDevis(TNavigation& Navigation)
{
    Navigation.BtnFirst->setObjectName(QStringLiteral("BtnFirstDevis"));
    Navigation.BtnPrec->setObjectName(QStringLiteral("BtnPrecDevis"));
    Navigation.BtnSuiv->setObjectName(QStringLiteral("BtnNextDevis"));
    Navigation.BtnLast->setObjectName(QStringLiteral("BtnLastDevis"));
}

} // namespace

TFrmAlerteFactures::TFrmAlerteFactures(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAlerteFactures"));
    setWindowTitle(QStringLiteral("Liste des factures et des devis dont la date d'échéance est dépassée."));
    // The dialog deletes itself when closed, so it must be created with new and not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmAlerteFactures = this;
    // References to the module's own datasets, not copies: the module must outlive this window,
    // and a move or filter here is seen by its other users.
    TClientDataSet& factures = MdBaseFactDev->CdsFactures;
    TClientDataSet& devis = MdBaseFactDev->CdsFacturesDV;

    LblFactures = Titre(
        QStringLiteral("LblFactures"), QStringLiteral("LISTE DES FACTURES NON REGLEES DONT LA DATE D'ECHEANCE DU PAIEMENT EST DEPASSEE"), this);
    auto* sourceFactures = new DataSetModel(&factures, this);
    sourceFactures->SetColumns(
        {QStringLiteral("DF_DATE"), QStringLiteral("DF_NUM"), QStringLiteral("CLI_RAISOC"), QStringLiteral("DF_MONTANT"),
            QStringLiteral("DF_MONTANT_TVA"), QStringLiteral("DF_MONTANT_TTC"), QStringLiteral("DF_DEJA_REGLE"), QStringLiteral("DF_RESTE"),
            QStringLiteral("DF_DATE_ECHE"), QStringLiteral("NB_RELANCE"), QStringLiteral("DATE_RELANCE"), QStringLiteral("DF_VALIDE")},
        {QStringLiteral("Date"), QStringLiteral("Numéro"), QStringLiteral("Raison Sociale"), QStringLiteral("HT"), QStringLiteral("TVA"),
            QStringLiteral("TTC"), QStringLiteral("Réglé TTC"), QStringLiteral("En Att. TTC"), QStringLiteral("Echéance"), QStringLiteral("Relance"),
            QStringLiteral("Dernière le"), QStringLiteral("Validée")});
    // Stands between the dataset model and the grid to change alignments only. The due date, for
    // instance, has a centred heading over cells aligned right, while the reminder count is
    // centred in both.
    auto* modeleFactures = new TAlignements({FaHT, FaTVA, FaTTC, FaRegle, FaReste, FaEcheance, FaRelance},
        {{FaEcheance, int(Qt::AlignRight | Qt::AlignVCenter)}, {FaRelance, int(Qt::AlignCenter)}}, this);
    modeleFactures->setSourceModel(sourceFactures);
    DbgFactures = new TGrille(QStringLiteral("DbgFactures"), &factures, modeleFactures, this);
    DbgFactures->setToolTip(QStringLiteral(
        "Liste des factures avec une date de paiement dépassée - Utiliser la molette de la souris ou les boutons pour naviguer dans le tableau"));
    Navigation = new TNavigation(&factures, this);
    CbxFacturesNonReglees = new QCheckBox(QStringLiteral("Afficher uniquement les factures validées"), this);
    CbxFacturesNonReglees->setObjectName(QStringLiteral("CbxFacturesNonReglees"));

    LblDevis = Titre(QStringLiteral("LblDevis"), QStringLiteral("LISTE DES DEVIS AVEC UNE DATE DE VALIDITE DEPASSEE"), this);
    auto* sourceDevis = new DataSetModel(&devis, this);
    sourceDevis->SetColumns(
        {QStringLiteral("DF_DATE"), QStringLiteral("DF_NUM"), QStringLiteral("CLI_RAISOC"), QStringLiteral("DF_REF"), QStringLiteral("DF_MONTANT"),
            QStringLiteral("DF_MONTANT_TVA"), QStringLiteral("DF_MONTANT_TTC"), QStringLiteral("DF_DATE_ECHE")},
        {QStringLiteral("Emis le..."), QStringLiteral("Numéro"), QStringLiteral("Raison Sociale"), QStringLiteral("Référence"), QStringLiteral("HT"),
            QStringLiteral("TVA"), QStringLiteral("TTC"), QStringLiteral("Echéance")});
    // The quotes keep the alignments of their model, so no proxy is put in between.
    DbgDevis = new TGrille(QStringLiteral("DbgDevis"), &devis, sourceDevis, this);
    DbgDevis->setToolTip(QStringLiteral(
        "Liste des devis avec une date d'échéance dépassée - Utiliser la molette de la souris ou les boutons pour naviguer dans le tableau"));
    NavigationDevis = new TNavigation(&devis, this);
    NommerBoutonsDevis(*NavigationDevis);

    BtnImprimer = BoutonVerre(this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol,
        QStringLiteral("Imprimer les listes de factures & devis"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);

    connect(CbxFacturesNonReglees, &QCheckBox::clicked, this, &TFrmAlerteFactures::CbxFacturesNonRegleesClick);
    // A click can change the current row without the navigation buttons, which are then brought in
    // line with it.
    connect(DbgFactures, &QTableView::clicked, this, &TFrmAlerteFactures::MajBoutonsNavigation);
    connect(DbgDevis, &QTableView::clicked, this, &TFrmAlerteFactures::MajBoutonsNavigationDevis);
    connect(BtnImprimer, &QPushButton::clicked, this, &TFrmAlerteFactures::BtnImprimerClick);
    // Goes through done, which also takes the filter off.
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* basFactures = new QHBoxLayout;
    basFactures->addWidget(Navigation);
    basFactures->addSpacing(20);
    basFactures->addWidget(CbxFacturesNonReglees);
    basFactures->addStretch();
    auto* basDevis = new QHBoxLayout;
    basDevis->addWidget(NavigationDevis);
    basDevis->addStretch();
    basDevis->addWidget(BtnImprimer);
    basDevis->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblFactures);
    page->addWidget(DbgFactures, 1);
    page->addLayout(basFactures);
    page->addWidget(LblDevis);
    page->addWidget(DbgDevis, 1);
    page->addLayout(basDevis);
    TaillerFenetre(*this, {1080, 640});

    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmAlerteFactures::~TFrmAlerteFactures()
{
    // Cleared only while it still points to this window, so that the destruction of an older one
    // does not lose a newer one.
    if (FrmAlerteFactures == this)
        FrmAlerteFactures = nullptr;
}

void TFrmAlerteFactures::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    MajBoutonsNavigation();
    MajBoutonsNavigationDevis();
    // The widths are set on the first display only, so that columns resized since keep their size
    // when the window is shown again.
    if (montree_)
        return;
    montree_ = true;
    LargeursColonnes();
}

void TFrmAlerteFactures::done(int Resultat)
{
    // The filter sits on the module's dataset and would outlast this window. setChecked does not
    // emit clicked, so the filter has to be taken off explicitly.
    if (CbxFacturesNonReglees->isChecked()) {
        CbxFacturesNonReglees->setChecked(false);
        MdBaseFactDev->FiltrerFacturesValidees(false);
    }
    QDialog::done(Resultat);
}

void TFrmAlerteFactures::CbxFacturesNonRegleesClick()
{
    MdBaseFactDev->FiltrerFacturesValidees(CbxFacturesNonReglees->isChecked());
    // The filter can change the current row and the number of rows, so the buttons are updated
    // after it.
    MajBoutonsNavigation();
}

void TFrmAlerteFactures::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmAlerteFactures::MajBoutonsNavigationDevis()
{
    NavigationDevis->MajNavigation();
}

void TFrmAlerteFactures::LargeursColonnes()
{
    // Design widths in the order of the columns, replaced as a whole when the number length has a
    // row in the table. Length 13 gives 114 to the number and 129 to the customer; length 10 has
    // no row and leaves the list as it is.
    QList<int> factures = {77, 90, 193, 80, 64, 64, 80, 80, 80, 66, 79, 64};
    // Without prefixes the length is 0, which matches no row, so the design widths stay.
    const int longueurFacture = Prefixe ? Prefixe->WLgNumFact() : 0;
    for (const TLargeursFactures& l : LargeursFactures)
        if (l.Longueur == longueurFacture)
            factures = {80, l.Numero, l.Raisoc, 70, 70, 70, 70, 70, 80, 52, 80, 46};
    DbgFactures->DimensionnerColonnes(factures);

    QList<int> devis = {85, 90, 193, 283, 74, 73, 64, 94};
    const int longueurDevis = Prefixe ? Prefixe->WLgNumDev() : 0;
    const bool reference = ParamGeneraux && ParamGeneraux->WSaisieReference();
    // For length 13 with references, the number gets 140, the customer 193 and the reference 258;
    // without references the customer gets 451 and the reference 0.
    for (const TLargeursDevis& l : LargeursDevis)
        if (l.Longueur == longueurDevis)
            devis = {80, l.Numero, reference ? l.RaisocAvec : l.RaisocSans, reference ? l.RefAvec : 0, 70, 70, 70, l.Echeance};
    DbgDevis->DimensionnerColonnes(devis);
}

void TFrmAlerteFactures::BtnImprimerClick()
{
    ExecuterCommande([] {
        // The kind AF is printed with an empty text and null dates, as its lists depend on no
        // chosen period. The function passed builds the layout in colour or black and white as
        // told, then hands its report to Sortir, which must be done with it on return, when the
        // layout is destroyed.
        ImprimerEditionPeriode(
            QStringLiteral("AF"), QString(), QDate(), QDate(), [](bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Sortir) {
                // Freed on every way out, a failed print included.
                TFrmEAlerteFactures edition(NoirEtBlanc);
                Sortir(edition.QrEFactures);
            });
    });
}

bool OuvrirAlerteFactures()
{
    // False means that nothing is overdue and no window was created; no message is shown here, so
    // each caller decides whether to tell the user.
    if (!MdBaseFactDev->AlerteFactures())
        return false;
    CreerFicheSelect(FrmAlerteFactures);
    return true;
}

void AlerteFacturesMenu()
{
    // The menu command always answers the user: either the window opens or this message says there
    // is nothing to list.
    if (!OuvrirAlerteFactures())
        MessageDlgInfo(QStringLiteral("Aucun devis ou facture à échéance"));
}
