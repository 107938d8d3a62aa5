/*
 * Shows the receipts made in the current fiscal year on two tabs, one for invoices and one for
 * deposits, both fed by a single data module. One load for the chosen entity serves both tabs: it
 * fills the datasets, then the total labels and the two navigation bars. The invoice grid has a
 * custom header that draws a shared title above neighbouring columns. The dialog publishes its
 * module through the functions of the awaited-receipts list, so both screens use the same global
 * pointer and the same modified flag. The first load happens on the first show, after both pages
 * exist.
 */
#include "FListeReglementEff_2.h"

#include "BoutonVerre.h"
#include "ChoixEntite.h"
#include "DataSetModel.h"
#include "FLivrePeriode.h"
#include "FListeReglement.h"
#include "Globales.h"
#include "Grille.h"
#include "Navigation.h"
#include "RafraichissementPrincipal.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

// A heading over a run of columns, written above their own headings.
struct TGroupeColonnes {
    // Index of the first column covered, counted from zero in the model's column list.
    int Premiere;
    // Number of columns covered, the first included: 4 with 2 covers columns 4 and 5.
    int Nombre;
    QString Titre;
};

// A horizontal header of double height. Grouped columns draw their own heading in the lower half
// and the group title spans them in the upper half; the other columns use the full height.
class TEnteteGroupes : public QHeaderView {
public:
    TEnteteGroupes(std::vector<TGroupeColonnes> Groupes, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
        , groupes_(std::move(Groupes))
    {
        // A header created by hand is neither clickable nor highlighted by default, unlike the one
        // QTableView makes for itself.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override
    {
        QSize taille = QHeaderView::sizeHint();
        // Makes room for two rows of headings; paintSection and paintEvent both split the height
        // in two on this basis.
        taille.setHeight(2 * taille.height());
        return taille;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // The offset is rounded down like the title height in paintEvent, so the halves meet: with
        // a height of 45, the title takes 22 pixels and the column heading the remaining 23.
        QHeaderView::paintSection(painter, Groupe(logicalIndex) ? rect.adjusted(0, rect.height() / 2, 0, 0) : rect, logicalIndex);
    }

    void paintEvent(QPaintEvent* event) override
    {
        // The base class paints the sections first; the titles are drawn over them afterwards, in
        // the strip that grouped sections leave free.
        QHeaderView::paintEvent(event);
        QPainter painter(viewport());
        for (const TGroupeColonnes& g : groupes_) {
            // The width is added up at each paint, so a title follows its columns when they are
            // resized. A hidden column counts for zero.
            int largeur = 0;
            for (int colonne = g.Premiere; colonne < g.Premiere + g.Nombre; ++colonne)
                largeur += sectionSize(colonne);
            QStyleOptionHeader option;
            initStyleOption(&option);
            // The viewport position takes horizontal scrolling into account, so the title moves
            // with its columns. One rectangle covers the whole run, which therefore supposes that
            // its columns stay side by side.
            option.rect = QRect(sectionViewportPosition(g.Premiere), 0, largeur, height() / 2);
            option.text = g.Titre;
            option.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        }
    }

private:
    // The end of the range is excluded: for a group of 2 starting at 4, columns 4 and 5 match and
    // 6 does not. Groups that do not overlap give each column a single title.
    bool Groupe(int Colonne) const
    {
        for (const TGroupeColonnes& g : groupes_)
            if (Colonne >= g.Premiere && Colonne < g.Premiere + g.Nombre)
                return true;
        return false;
    }

    std::vector<TGroupeColonnes> groupes_;
};

QLabel* Texte(QWidget* parent, const QString& Nom, const QString& Libelle)
{
    auto* label = new QLabel(Libelle, parent);
    label->setObjectName(Nom);
    return label;
}

} // namespace

TFrmListeReglementEff_2::TFrmListeReglementEff_2(QWidget* parent)
    : QDialog(parent)
    , Module(new TMdListeReglement(this))
{
    setObjectName(QStringLiteral("FrmListeReglementEff_2"));
    // The dates are read once, at construction; the title does not follow a later change of fiscal
    // year.
    setWindowTitle(QStringLiteral("Liste des réglements effectués pour l'exercice du ") + DebutExerciceCourant.toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(" au ") + FinExerciceCourant.toString(QStringLiteral("dd/MM/yyyy")));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmListeReglementEff_2 = this;
    // Also clears the modified flag, so done reports the receipts saved from this point on.
    PublierModuleListe(Module);

    AdvPanelEntite = PanneauEntite(this, QStringLiteral("AdvPanelEntite"), LblEntite, EdEntite);
    AdvLstRglt = new QTabWidget(this);
    AdvLstRglt->setObjectName(QStringLiteral("AdvLstRglt"));
    // The order of the tabs matters: showEvent selects index 0, which is the receipts page.
    AdvLstRglt->addTab(CreerPageReglements(), QStringLiteral("Vuvovuda"));
    AdvLstRglt->addTab(CreerPageAcomptes(), QStringLiteral("Acomptes"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));

    // Connected after both pages are built, because the slot writes to labels and navigation bars
    // of both.
    connect(EdEntite, &QComboBox::currentTextChanged, this, &TFrmListeReglementEff_2::ChargerReglementsEffectues);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(AdvPanelEntite);
    page->addWidget(AdvLstRglt, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {1000, 600});

    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

// Builds the first tab and sets its widget pointers. It reads Module, which the constructor's
// initializer list has already created, and loads nothing itself.
QWidget* TFrmListeReglementEff_2::CreerPageReglements()
{
    PageReglements = new QWidget(this);
    PageReglements->setObjectName(QStringLiteral("PageReglements"));
    TClientDataSet& reglements = Module->CdsRgltEff;
    auto* modele = new DataSetModel(&reglements, this);
    // The order of the fields fixes the header groups below: columns 4 and 5 are the receipts, 6
    // and 7 the credit notes. Inserting a field before them shifts those indexes.
    modele->SetColumns({QStringLiteral("RC_DATE"), QStringLiteral("DF_NUM"), QStringLiteral("CLI_RAISOC"), QStringLiteral("DF_TOT_FACT"),
                           QStringLiteral("DF_MNT_REGLE"), QStringLiteral("DF_MNT_REGLE_ACPT"), QStringLiteral("DF_MNT_AVOIR_FACT"),
                           QStringLiteral("DF_MNT_AVOIR_ACPT")},
        {QStringLiteral("Date"), QStringLiteral("N° Facture"), QStringLiteral("Client"), QStringLiteral("TTC Facture"), QStringLiteral("Facture"),
            QStringLiteral("Acompte"), QStringLiteral("Facture"), QStringLiteral("Acompte")});
    DbgModePaiement = new TGrille(QStringLiteral("DbgModePaiement"), &reglements, modele, PageReglements);
    // The headings "Facture" and "Acompte" each appear twice, and the group titles tell the pairs
    // apart. Column widths are kept by the header, so it must be replaced before showEvent sets
    // them.
    DbgModePaiement->setHorizontalHeader(
        new TEnteteGroupes({{4, 2, QStringLiteral("Règlement(s)")}, {6, 2, QStringLiteral("Avoir(s)")}}, DbgModePaiement));
    DbgModePaiement->setToolTip(
        QStringLiteral("Liste des factures réglés, utiliser la molette de la souris ou les boutons pour naviguer dans le tableau"));
    Navigation = new TNavigation(&reglements, PageReglements);
    // A click can change the current row, so the buttons are brought up to date with the new
    // position.
    connect(DbgModePaiement, &QTableView::clicked, this, &TFrmListeReglementEff_2::MajBoutonsNavigation);

    // The five totals follow the order of the five amount columns, from DF_TOT_FACT to
    // DF_MNT_AVOIR_ACPT.
    HCMntTotaux1 = LabelMontant(PageReglements, QStringLiteral("HCMntTotaux1"));
    HCMntTotaux2 = LabelMontant(PageReglements, QStringLiteral("HCMntTotaux2"));
    HCMntTotaux3 = LabelMontant(PageReglements, QStringLiteral("HCMntTotaux3"));
    HCMntTotaux4 = LabelMontant(PageReglements, QStringLiteral("HCMntTotaux4"));
    HCMntTotaux5 = LabelMontant(PageReglements, QStringLiteral("HCMntTotaux5"));
    // Sums of the totals above: receipts, credit notes, then both together.
    // ChargerReglementsEffectues computes them.
    HCRegle_Avoir1 = LabelMontant(PageReglements, QStringLiteral("HCRegle_Avoir1"));
    HCRegle_Avoir2 = LabelMontant(PageReglements, QStringLiteral("HCRegle_Avoir2"));
    HCTotal = LabelMontant(PageReglements, QStringLiteral("HCTotal"));

    auto* totaux = new QHBoxLayout;
    totaux->addStretch();
    totaux->addWidget(Texte(PageReglements, QStringLiteral("LblTotaux"), QStringLiteral("Totaux")));
    for (QLabel* montant : {HCMntTotaux1, HCMntTotaux2, HCMntTotaux3, HCMntTotaux4, HCMntTotaux5})
        totaux->addWidget(montant);
    auto* sommes = new QHBoxLayout;
    sommes->addStretch();
    sommes->addWidget(Texte(PageReglements, QStringLiteral("LblReglements"), QStringLiteral("Règlement(s)")));
    sommes->addWidget(HCRegle_Avoir1);
    sommes->addWidget(Texte(PageReglements, QStringLiteral("LblAvoirs"), QStringLiteral("Avoir(s)")));
    sommes->addWidget(HCRegle_Avoir2);
    sommes->addWidget(Texte(PageReglements, QStringLiteral("LblTotal"), QStringLiteral("Total")));
    sommes->addWidget(HCTotal);
    auto* colonne = new QVBoxLayout(PageReglements);
    colonne->addWidget(DbgModePaiement, 1);
    colonne->addLayout(totaux);
    colonne->addLayout(sommes);
    colonne->addWidget(Navigation);
    return PageReglements;
}

// Builds the second tab on the deposits dataset, with its own grid and navigation bar, so moving
// in one tab leaves the row of the other alone.
QWidget* TFrmListeReglementEff_2::CreerPageAcomptes()
{
    PageAcomptes = new QWidget(this);
    PageAcomptes->setObjectName(QStringLiteral("PageAcomptes"));
    TClientDataSet& acomptes = Module->CdsRgltAcpt;
    auto* modele = new DataSetModel(&acomptes, this);
    modele->SetColumns({QStringLiteral("RC_DATE"), QStringLiteral("DF_FACT_ASS"), QStringLiteral("DF_NUM"), QStringLiteral("CLI_RAISOC"),
                           QStringLiteral("RC_NATURE"), QStringLiteral("DF_TOT_FACT"), QStringLiteral("DF_MNT_REGLE")},
        {QStringLiteral("Date"), QStringLiteral("N° Facture"), QStringLiteral("N° Acompte"), QStringLiteral("Raison Sociale"),
            QStringLiteral("Référence"), QStringLiteral("Total Facture"), QStringLiteral("Réglé")});
    DBAdvGrid1 = new TGrille(QStringLiteral("DBAdvGrid1"), &acomptes, modele, PageAcomptes);
    DBAdvGrid1->setToolTip(
        QStringLiteral("Liste des acomptes réglés, utiliser la molette de la souris ou les boutons pour naviguer dans le tableau"));
    NavigationAcompte = new TNavigation(&acomptes, PageAcomptes);
    BtnFirstAcpt = NavigationAcompte->BtnFirst;
    BtnPrecAcpt = NavigationAcompte->BtnPrec;
    BtnNextAcpt = NavigationAcompte->BtnSuiv;
    BtnLastAcpt = NavigationAcompte->BtnLast;
    // Names particular to this tab, since the dialog holds two navigation bars and a lookup by
    // object name must be able to tell their buttons apart.
    BtnFirstAcpt->setObjectName(QStringLiteral("BtnFirstAcpt"));
    BtnPrecAcpt->setObjectName(QStringLiteral("BtnPrecAcpt"));
    BtnNextAcpt->setObjectName(QStringLiteral("BtnNextAcpt"));
    BtnLastAcpt->setObjectName(QStringLiteral("BtnLastAcpt"));
    connect(DBAdvGrid1, &QTableView::clicked, this, &TFrmListeReglementEff_2::MajBoutonsNavigationAcompte);

    HCMntTotauxAcpt2 = LabelMontant(PageAcomptes, QStringLiteral("HCMntTotauxAcpt2"));
    auto* totaux = new QHBoxLayout;
    totaux->addStretch();
    totaux->addWidget(Texte(PageAcomptes, QStringLiteral("LblTotauxAcpt"), QStringLiteral("Totaux")));
    totaux->addWidget(HCMntTotauxAcpt2);
    auto* colonne = new QVBoxLayout(PageAcomptes);
    colonne->addWidget(DBAdvGrid1, 1);
    colonne->addLayout(totaux);
    colonne->addWidget(NavigationAcompte);
    return PageAcomptes;
}

TFrmListeReglementEff_2::~TFrmListeReglementEff_2()
{
    // The module, a child of the dialog, still exists here; it is deleted only after this body,
    // once the global pointer no longer designates it.
    RetirerModuleListe(Module);
    if (FrmListeReglementEff_2 == this)
        FrmListeReglementEff_2 = nullptr;
}

void TFrmListeReglementEff_2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading and sizing happen once; when the dialog is shown again it keeps its rows, its tab
    // and its column widths.
    if (charge_)
        return;
    charge_ = true;
    AdvLstRglt->setCurrentIndex(0);
    ChargerReglementsEffectues();
    // Eight widths here and seven on the next line, matching the number of columns given to
    // SetColumns for each grid.
    DbgModePaiement->DimensionnerColonnes({80, 100, 220, 90, 90, 90, 90, 90});
    DBAdvGrid1->DimensionnerColonnes({80, 100, 100, 200, 200, 90, 90});
}

void TFrmListeReglementEff_2::done(int Resultat)
{
    // Closes the dialog before the refresh. The Fermer button arrives here through reject.
    QDialog::done(Resultat);
    RafraichirPrincipaleApresModification(RecetteEnregistree);
}

void TFrmListeReglementEff_2::ChargerReglementsEffectues()
{
    // A single call for both tabs, with the entity text as it stands in the box; the totals are
    // read only after it.
    ExecuterCommande([this] { Module->ChargerReglementsEffectues(EdEntite->currentText()); });
    const TTotauxEffectues& t = Module->TotauxEffectues;
    AfficherMontant(HCMntTotaux1, t.Facture);
    AfficherMontant(HCMntTotaux2, t.Regle);
    AfficherMontant(HCMntTotaux3, t.RegleAcompte);
    AfficherMontant(HCMntTotaux4, t.AvoirFacture);
    AfficherMontant(HCMntTotaux5, t.AvoirAcompte);
    // Credit notes are added to the receipts, not subtracted. With receipts of 100 and 20 and
    // credit notes of 30 and 5, the three labels show 120, 35 and 155.
    AfficherMontant(HCRegle_Avoir1, t.Regle + t.RegleAcompte);
    AfficherMontant(HCRegle_Avoir2, t.AvoirFacture + t.AvoirAcompte);
    AfficherMontant(HCTotal, t.Regle + t.RegleAcompte + t.AvoirFacture + t.AvoirAcompte);
    AfficherMontant(HCMntTotauxAcpt2, t.Acomptes);
    // Both bars are updated whichever tab is in front, because the load concerns both datasets.
    MajBoutonsNavigation();
    MajBoutonsNavigationAcompte();
}

void TFrmListeReglementEff_2::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmListeReglementEff_2::MajBoutonsNavigationAcompte()
{
    NavigationAcompte->MajNavigation();
}
