/*
 * Lists the invoices of a period, filtered by state boxes and by entity, and exports or prints
 * that list. The first display fills in the current financial year, updates the stored amounts and
 * searches; afterwards the search button and each state box search again through Rechercher. The
 * module's TblFactures is the state everything shares: the grid, the navigation bar, the export
 * and the printed edition all read it, and its AfterScroll handler keeps the buttons in step.
 * Export and print go through ParcourirListe, which puts the current record back afterwards.
 */
#include "FDatesFactures.h"

#include "BoutonVerre.h"
#include "ChoixEntite.h"
#include "CouleursEtats.h"
#include "DataSetModel.h"
#include "ExportFactures.h"
#include "FEDatesFactures.h"
#include "FSelection.h"
#include "Globales.h"
#include "Grille.h"
#include "ImpressionEdition.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// Column widths for one length of invoice number. Avec and Sans tell whether the reference column
// is shown.
struct TLargeursNumero {
    int Longueur, Numero, RaisocAvec, RaisocSans, ObjetAvec;
};
// The number, name and reference widths add up to 339 in each entry, with or without the
// reference: 85 + 129 + 125 and 85 + 254 for length 8. Keep that balance when changing one of
// them.
constexpr TLargeursNumero LargeursParLongueur[] = {{8, 85, 129, 254, 125}, {13, 100, 122, 239, 117}, {15, 115, 114, 224, 110}};

QCheckBox* Case(QWidget* Parent, const char* Nom, const char* Libelle)
{
    auto* c = new QCheckBox(QString::fromUtf8(Libelle), Parent);
    c->setObjectName(QString::fromLatin1(Nom));
    return c;
}

// Text that is not a full dd/MM/yyyy date gives an invalid QDate, not an error.
QDate JourSaisi(const TDateSaisie* Champ)
{
    return QDate::fromString(Champ->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFrmDatesFactures::TFrmDatesFactures(QWidget* parent)
    : QDialog(parent)
    , Module(new TMdDatesFactures(this))
{
    setObjectName(QStringLiteral("FrmDatesFactures"));
    setWindowTitle(QStringLiteral("Sélection des factures entre 2 dates"));
    // The window deletes itself once closed, so nobody else may delete it or keep a pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmDatesFactures = this;
    TSQuery& factures = Module->TblFactures;

    LblDateDebut = new QLabel(QStringLiteral("Période du"), this);
    LblDateDebut->setObjectName(QStringLiteral("LblDateDebut"));
    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    EdDateDebut->setMaxLength(10);
    EdDateDebut->setToolTip(QStringLiteral("Sélectionner la date de début de période"));
    LblDateFin = new QLabel(QStringLiteral("au"), this);
    LblDateFin->setObjectName(QStringLiteral("LblDateFin"));
    EdDateFin = new TDateSaisie(ControleDate, this);
    EdDateFin->setObjectName(QStringLiteral("EdDateFin"));
    EdDateFin->setMaxLength(10);
    EdDateFin->setToolTip(QStringLiteral("Sélectionner la date de fin de période"));

    CbxToutesLesFactures = Case(this, "CbxToutesLesFactures", "Afficher toutes les factures");
    CbxFacturesValidees = Case(this, "CbxFacturesValidees", "Afficher les factures validées");
    CbxFacturesAnnulees = Case(this, "CbxFacturesAnnulees", "Afficher les factures annulées");
    CbxFacturesReglees = Case(this, "CbxFacturesReglees", "Afficher les factures réglées");
    CbxFacturesNonReglees = Case(this, "CbxFacturesNonReglees", "Afficher les factures non réglées");
    // Sets by hand the state that CbxToutesLesFacturesClick would produce, since setChecked does
    // not run the click handlers.
    CbxToutesLesFactures->setChecked(true);
    for (QCheckBox* c : {CbxFacturesValidees, CbxFacturesAnnulees, CbxFacturesReglees, CbxFacturesNonReglees})
        c->setEnabled(false);

    AdvPanelEntite = PanneauEntite(this, QStringLiteral("AdvPanelEntite"), LblEntite, EdEntite);

    auto* source = new DataSetModel(&factures, this);
    // LargeursColonnes lists its widths in this same column order, so the two have to change
    // together.
    source->SetColumns(
        {QStringLiteral("DF_NUM"), QStringLiteral("CLI_CODE"), QStringLiteral("CLI_RAISOC"), QStringLiteral("DF_REF"), QStringLiteral("DF_DATE"),
            QStringLiteral("DF_MONTANT"), QStringLiteral("DF_MONTANT_TVA"), QStringLiteral("DF_MONTANT_TTC"), QStringLiteral("DF_VALIDE"),
            QStringLiteral("DF_REGLEE"), QStringLiteral("DF_DATE_REGLEE"), QStringLiteral("DF_ANNULEE")},
        {QStringLiteral("N° Facture"), QStringLiteral("Code Client"), QStringLiteral("Raison Sociale / Nom Prénom"), QStringLiteral("Objet"),
            QStringLiteral("Date"), QStringLiteral("HT"), QStringLiteral("TVA"), QStringLiteral("TTC"), QStringLiteral("Valide"),
            QStringLiteral("Réglée"), QStringLiteral("le..."), QStringLiteral("Annulée")});
    // A cancelled invoice struck out in blue whatever its other states, a paid one in the text
    // colour, a validated one in green, a draft in pink.
    auto* modele
        = new TCouleursEtats(factures, QColor(0x18, 0x5A, 0x9C), TCouleursEtats::ParEtat(QColor(0x00, 0x9D, 0x4F), QColor(0xE7, 0x12, 0x8E)), this);
    // The colours are a layer over the data model: the grid is given this one and never sees the
    // source directly.
    modele->setSourceModel(source);
    DbgFD = new TGrille(QStringLiteral("DbgFD"), &factures, modele, this);
    Navigation = new TNavigation(&factures, this);

    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Rechercher"), RougeRepos, RougeSurvol);
    BtnExport = BoutonVerre(this, QStringLiteral("BtnExport"), QStringLiteral("Export Excel"), BleuRepos, BleuSurvol);
    BtnImprimer = BoutonVerre(this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol);
    BtnQuitter
        = BoutonVerre(this, QStringLiteral("BtnQuitter"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));

    // Runs at each move of the current record, whether it comes from the grid, the navigation bar
    // or code. It captures this window, which is why the destructor takes it off.
    factures.AfterScroll = [this](TDataSet&) {
        MajBoutonsNavigation();
        MajBoutonsEdition();
    };
    connect(BtnNouveau, &QPushButton::clicked, this, &TFrmDatesFactures::BtnNouveauClick);
    connect(BtnExport, &QPushButton::clicked, this, &TFrmDatesFactures::BtnExportClick);
    connect(BtnImprimer, &QPushButton::clicked, this, &TFrmDatesFactures::BtnImprimerClick);
    connect(BtnQuitter, &QPushButton::clicked, this, &QDialog::reject);
    // The boxes are connected on clicked and not on toggled: the handlers tick and untick one
    // another's boxes, and with toggled each of those changes would start a further search.
    connect(CbxToutesLesFactures, &QCheckBox::clicked, this, &TFrmDatesFactures::CbxToutesLesFacturesClick);
    connect(CbxFacturesValidees, &QCheckBox::clicked, this, &TFrmDatesFactures::CbxFacturesValideesClick);
    connect(CbxFacturesAnnulees, &QCheckBox::clicked, this, &TFrmDatesFactures::CbxFacturesAnnuleesClick);
    connect(CbxFacturesReglees, &QCheckBox::clicked, this, &TFrmDatesFactures::CbxFacturesRegleesClick);
    connect(CbxFacturesNonReglees, &QCheckBox::clicked, this, &TFrmDatesFactures::CbxFacturesNonRegleesClick);
    connect(DbgFD, &QTableView::doubleClicked, this, &TFrmDatesFactures::MajBoutonsNavigation);

    auto* periode = new QHBoxLayout;
    periode->addWidget(LblDateDebut);
    periode->addWidget(EdDateDebut);
    periode->addWidget(LblDateFin);
    periode->addWidget(EdDateFin);
    periode->addWidget(BtnNouveau);
    periode->addStretch();
    auto* etats = new QGridLayout;
    etats->addWidget(CbxToutesLesFactures, 0, 0);
    etats->addWidget(CbxFacturesValidees, 0, 1);
    etats->addWidget(CbxFacturesAnnulees, 0, 2);
    etats->addWidget(CbxFacturesReglees, 1, 1);
    etats->addWidget(CbxFacturesNonReglees, 1, 2);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnExport);
    bas->addWidget(BtnImprimer);
    bas->addSpacing(20);
    bas->addWidget(BtnQuitter);
    auto* page = new QVBoxLayout(this);
    page->addLayout(periode);
    page->addWidget(AdvPanelEntite);
    page->addLayout(etats);
    page->addWidget(DbgFD, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {1100, 600});

    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmDatesFactures::~TFrmDatesFactures()
{
    // The module is a child of this dialog and is destroyed after this body has run. Without this
    // line, a scroll during its destruction would call into a window that is already partly gone.
    Module->TblFactures.AfterScroll = nullptr;
    // Cleared only if it still designates this window, so that the pointer to another one opened
    // since is kept.
    if (FrmDatesFactures == this)
        FrmDatesFactures = nullptr;
}

// Qt sends a show event each time the window appears again, for example when it is restored after
// being minimised. The charge_ flag limits the loading to the first one, otherwise the dates typed
// by the user would be replaced.
void TFrmDatesFactures::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (charge_)
        return;
    // Set before the loading starts, so a show event arriving meanwhile does not start it twice.
    charge_ = true;
    // The fields must be filled before the search below, because Rechercher takes the period from
    // their text.
    EdDateDebut->setText(DebutExerciceCourant.toString(QStringLiteral("dd/MM/yyyy")));
    EdDateFin->setText(FinExerciceCourant.toString(QStringLiteral("dd/MM/yyyy")));
    ExecuterCommande([this] {
        // The stored amounts the list shows are brought up to date first.
        Module->MajMontant();
        Rechercher();
    });
    MajBoutonsNavigation();
    MajBoutonsEdition();
    LargeursColonnes();
}

// The values go in by position and are all booleans: the compiler would not notice two of them
// swapped. The order is all, validated, cancelled, paid, unpaid.
TEtatsFactures TFrmDatesFactures::Etats() const
{
    return {CbxToutesLesFactures->isChecked(), CbxFacturesValidees->isChecked(), CbxFacturesAnnulees->isChecked(), CbxFacturesReglees->isChecked(),
        CbxFacturesNonReglees->isChecked()};
}

// The one place that queries the module. It reads the fields, boxes and entity as they stand at
// the call, then refreshes the buttons itself, which covers a result with no record to scroll to.
void TFrmDatesFactures::Rechercher()
{
    Module->Rechercher(JourSaisi(EdDateDebut), JourSaisi(EdDateFin), Etats(), EdEntite->currentText());
    MajBoutonsNavigation();
    MajBoutonsEdition();
}

void TFrmDatesFactures::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

// Export and print need an open list with at least one invoice.
void TFrmDatesFactures::MajBoutonsEdition()
{
    const bool liste = Module->TblFactures.Active() && !Module->TblFactures.IsEmpty();
    BtnExport->setEnabled(liste);
    BtnImprimer->setEnabled(liste);
}

// Chooses widths from the length of the invoice numbers, then puts the focus on the start date. A
// length missing from the table, or 0 when Prefixe is null, keeps the default widths.
void TFrmDatesFactures::LargeursColonnes()
{
    QList<int> largeurs = {80, 75, 208, 166, 85, 73, 64, 64, 43, 46, 71, 54};
    const int longueur = Prefixe ? Prefixe->WLgNumFact() : 0;
    const bool reference = ParamGeneraux && ParamGeneraux->WSaisieReference();
    for (const TLargeursNumero& l : LargeursParLongueur)
        if (l.Longueur == longueur) {
            // Without references the Objet column shrinks to 0 and the name column takes its room:
            // for length 8, 129 and 125 become 254 and 0.
            largeurs = {l.Numero, 75, reference ? l.RaisocAvec : l.RaisocSans, reference ? l.ObjetAvec : 0, 80, 80, 80, 80, 50, 50, 80, 65};
        }
    DbgFD->DimensionnerColonnes(largeurs);
    EdDateDebut->setFocus(Qt::OtherFocusReason);
}

// Checks from the cheapest to the most specific and stops at the first failure, so the user deals
// with one problem at a time: a field already refused, the two bounds, each date, then their
// order. The list keeps its previous content until all of them pass.
void TFrmDatesFactures::BtnNouveauClick()
{
    // A field left with a refused text has told why already.
    for (TDateSaisie* champ : {EdDateDebut, EdDateFin})
        if (champ->Refuse()) {
            champ->setFocus(Qt::OtherFocusReason);
            return;
        }
    if (!BornesPeriodeSaisies(EdDateDebut, EdDateFin))
        return;
    if (!EdDateDebut->Controler() || !EdDateFin->Controler())
        return;
    // Equal dates pass, which allows a period of a single day.
    if (JourSaisi(EdDateFin) < JourSaisi(EdDateDebut)) {
        MessageDlgErreur(QStringLiteral("La date de fin est antérieure à la date de début, veuillez vérifier votre saisie"));
        EdDateDebut->setFocus(Qt::OtherFocusReason);
        return;
    }
    ExecuterCommande([this] { Rechercher(); });
}

// Runs a command that may walk through the list and brings the user back to the same invoice.
// Painting of the grid is suspended meanwhile, so the moves are not seen.
void TFrmDatesFactures::ParcourirListe(const std::function<void()>& Commande)
{
    TSQuery& factures = Module->TblFactures;
    const int courante = factures.RecNo();
    DbgFD->setUpdatesEnabled(false);
    ExecuterCommande(Commande);
    // RecNo counts from 1, so 0 means there was no current record to return to; a list the command
    // left closed is not touched either.
    if (factures.Active() && courante > 0)
        factures.SetRecNo(courante);
    DbgFD->setUpdatesEnabled(true);
}

void TFrmDatesFactures::BtnExportClick()
{
    ParcourirListe([this] { ExporterFactures(Module->TblFactures); });
}

void TFrmDatesFactures::BtnImprimerClick()
{
    // Read once, so that the period given to the print and the one written on the edition are the
    // same.
    const QDate debut = JourSaisi(EdDateDebut);
    const QDate fin = JourSaisi(EdDateFin);
    ParcourirListe([&] {
        // The edition is built inside the callback, once the colour choice is known, and lives on
        // the stack: Sortir has to finish with the report before it returns.
        ImprimerEditionPeriode(QStringLiteral("DF"), QString(), debut, fin, [&](bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Sortir) {
            TFrmEDatesFactures edition(
                Module->TblFactures, NoirEtBlanc, debut.toString(QStringLiteral("dd/MM/yyyy")), fin.toString(QStringLiteral("dd/MM/yyyy")));
            Sortir(edition.QrEDatesFactures);
        });
    });
}

// Ticking this box clears and greys the four others. Unticking it frees them, still all unticked,
// and the search runs at once with no state chosen.
void TFrmDatesFactures::CbxToutesLesFacturesClick()
{
    const bool toutes = CbxToutesLesFactures->isChecked();
    for (QCheckBox* c : {CbxFacturesValidees, CbxFacturesAnnulees, CbxFacturesReglees, CbxFacturesNonReglees}) {
        if (toutes)
            c->setChecked(false);
        c->setEnabled(!toutes);
    }
    ExecuterCommande([this] { Rechercher(); });
}

void TFrmDatesFactures::CbxFacturesValideesClick()
{
    ExecuterCommande([this] { Rechercher(); });
}

// Cancelled excludes paid and brings validated with it. Unticking leaves the other boxes as they
// are, so validated stays ticked.
void TFrmDatesFactures::CbxFacturesAnnuleesClick()
{
    if (CbxFacturesAnnulees->isChecked()) {
        // This does not run CbxFacturesRegleesClick, so the boxes which that handler had greyed
        // must be freed here.
        CbxFacturesReglees->setChecked(false);
        CbxFacturesValidees->setChecked(true);
        // What "réglées" held greyed is free again once it is unticked.
        CbxFacturesValidees->setEnabled(true);
        CbxFacturesNonReglees->setEnabled(true);
    }
    ExecuterCommande([this] { Rechercher(); });
}

// Paid implies validated, so that box is ticked and locked while this one is on, and unpaid is
// cleared and locked. Cancelled is cleared but stays available, which lets the user switch
// straight to it. Unticking unlocks both boxes and leaves validated ticked.
void TFrmDatesFactures::CbxFacturesRegleesClick()
{
    const bool reglees = CbxFacturesReglees->isChecked();
    if (reglees) {
        CbxFacturesValidees->setChecked(true);
        CbxFacturesAnnulees->setChecked(false);
        CbxFacturesNonReglees->setChecked(false);
    }
    CbxFacturesValidees->setEnabled(!reglees);
    CbxFacturesNonReglees->setEnabled(!reglees);
    ExecuterCommande([this] { Rechercher(); });
}

// Unpaid stands alone: the three other states are cleared and stay greyed while it is ticked. On
// unticking they are already clear, so the loop only frees them.
void TFrmDatesFactures::CbxFacturesNonRegleesClick()
{
    const bool nonReglees = CbxFacturesNonReglees->isChecked();
    for (QCheckBox* c : {CbxFacturesReglees, CbxFacturesValidees, CbxFacturesAnnulees}) {
        c->setChecked(false);
        c->setEnabled(!nonReglees);
    }
    ExecuterCommande([this] { Rechercher(); });
}

void OuvrirDatesFactures()
{
    // The global passed here is set by the constructor and cleared by the destructor, so it does
    // not outlive the window.
    CreerFicheSelect(FrmDatesFactures);
}
