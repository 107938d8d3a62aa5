/*
 * Shows a VAT return as a scrolling page of labelled amounts, computed by a data module that the
 * window holds. The constructor builds one row per entry of a constant table and keeps each amount
 * label under its field name, and that name links the table, the module's record and the clicks.
 * The first show loads the periods and runs the report; afterwards the button reruns it once the
 * typed dates have passed their checks. CalculRapport starts a new record, lets the module fill it
 * and copies the fields into the labels. A click on an amount sends its field name to the module
 * and opens the lines behind it.
 */
#include "FRapportRecapTVA.h"

#include "AfficherDetail.h"
#include "BoutonVerre.h"
#include "FSelection.h"
#include "MRapportRecapTVA.h"
#include "Messages.h"
#include "ModuleFenetre.h"
#include "PageRapport.h"
#include "TailleEcran.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Champ serves both as the record's field name and as the key in Montants, so it must be unique in
// the table and exist in the module's record.
struct TLigneRapport {
    const char* Champ;
    const char* Controle;
    // The labels hold accents and are decoded as UTF-8, while the field and control names are
    // plain ASCII and go through fromLatin1.
    const char* Libelle;
    bool Gras = false;
    // The flags are given by position, so turning the click off means writing Gras as well:
    // CASE_22 has false, false and CASE_16 has true, false. An entry with three strings is plain
    // and clickable.
    bool Cliquable = true;
};

// The lines top to bottom; the bold totals, 22 and 26 take no click.
const TLigneRapport Lignes[] = {
    {"CASE_01", "EdCase01", "Case 01 Vente, prestations de services"},
    {"CASE_02", "SDBText1", "Case 02 Autres opérations imposables"},
    {"CASE_2A", "SDBText2", "Case 2A Achats de prestations de services intracommunautaires"},
    {"CASE_03", "SDBText3", "Case 03 Acquisitions intracommunautaires"},
    {"CASE_3A", "SDBText4", "Case 3A Livraison d'électricité, de gaz naturel, de chaleur ou de froid imposables en France"},
    {"CASE_3B", "SDBText5",
        "Case 3B Achats de biens ou de prestations de services réalisés auprès d'un assujetti non établi en France (art 283-1CGI)"},
    {"CASE_3C", "SDBText6", "Case 3C Régularisations"},
    {"CASE_04", "SDBText7", "Case 04 Exportations hors CE"},
    {"CASE_05", "SDBText8", "Case 05 Autres opérations non imposables"},
    {"CASE_06", "SDBText9", "Case 06 Livraisons intracommunautaires"},
    {"CASE_6A", "SDBText10", "Case 6A Livraison d'électricité, de gaz naturel, de chaleur ou de froid non-imposables en France"},
    {"CASE_07", "SDBText11", "Case 07 Achats en franchise"},
    {"CASE_7A", "SDBText12",
        "Case 7A Ventes de biens ou prestations de services réalisées auprès d'un assujetti non établi en France (art 283-1CGI)"},
    {"CASE_7B", "SDBText13", "Case 7B Régularisations"},
    {"CASE_08", "SDBText14", "Case 08 Base hors taxe taux normal 20%"},
    {"CASE_08T", "SDBText15", "Case 08 TAXE Taxe due taux normal 20%"},
    {"CASE_09", "SDBText16", "Case 09 Base hors taxe taux réduit 5,5%"},
    {"CASE_09T", "SDBText17", "Case 09 TAXE Taxe due taux réduit 5,5%"},
    {"CASE_9B", "SDBText18", "Case 9B Base hors taxe taux réduit 10%"},
    {"CASE_9BT", "SDBText19", "Case 9B TAXE Taxe due taux réduit 10%"},
    {"CASE_10", "SDBText20", "Case 10 Base hors taxe taux normal 8,5%"},
    {"CASE_10T", "SDBText21", "Case 10 TAXE Taxe due taux normal 8,5%"},
    {"CASE_11", "SDBText22", "Case 11 Base hors taxe taux réduit 2,1%"},
    {"CASE_11T", "SDBText23", "Case 11 TAXE Taxe due taux réduit 2,1%"},
    {"CASE_13", "SDBText24", "Case 13 TAXE Taxe due ancien taux"},
    {"CASE_14", "SDBText25", "Case 14 Base hors taxe sur Opérations imposables à un taux particulier (décompte effectué sur annexe 3310 A)"},
    {"CASE_14T", "SDBText26", "Case 14 TAXE Taxe due sur Opérations imposables à un taux particulier (décompte effectué sur annexe 3310 A)"},
    {"CASE_15", "SDBText27", "Case 15 TVA antérieurement déduite à reverser"},
    {"CASE_16", "SDBText28", "Case 16 Total de la TVA brute due (lignes 08 à 15)", true, false},
    {"CASE_17", "SDBText42", "Case 17 Dont TVA sur acquisitions intracommunautaires"},
    {"CASE_19", "SDBText29", "Case 19 Biens constituant des immobilisations"},
    {"CASE_20", "SDBText30", "Case 20 Autres biens et services"},
    {"CASE_21", "SDBText31", "Case 21 Autre TVA à déduire (dont régularisation sur de la TVA collectée [cf. notice])"},
    {"CASE_22", "SDBText32", "Case 22 Report du crédit apparaissant ligne 27 de la précédente déclaration", false, false},
    {"CASE_23", "SDBText33", "Case 23 Total TVA déductible (lignes 19 à 22)", true, false},
    {"CASE_25", "SDBText34", "Case 25 Crédit de TVA (ligne 23 – ligne 16)", true, false},
    {"CASE_26", "SDBText35", "Case 26 Remboursement de crédit demandé sur formulaire n° 3519 joint", false, false},
    {"CASE_27", "SDBText36",
        "Case 27 Crédit à reporter (ligne 25 – ligne 26 – ligne AA) (Cette somme est à reporter ligne 22 de la prochaine déclaration)", true, false},
    {"CASE_28", "SDBText37", "Case 28 TVA nette due (ligne 16 – ligne 23)", true, false},
    {"CASE_29", "SDBText38", "Case 29 Taxes assimilées calculées sur annexe no 3310 A"},
    {"CASE_30", "SDBText39", "Case 30 Sommes à imputer, y compris acompte congés"},
    {"CASE_31", "SDBText40", "Case 31 Sommes à ajouter, y compris acompte congés"},
    {"CASE_32", "SDBText41", "Case 32 Total à payer (lignes 28 + 29 - 30 + 31 – AB)", true, false},
};

} // namespace

// The module holder is created before the body runs, and the rows are built without reading any
// data. Loading waits for the first show.
TFrmRapportRecapTVA::TFrmRapportRecapTVA(QWidget* parent)
    : QDialog(parent)
    , module_(std::make_unique<TModuleFenetre<TMdRapportRecapTVA>>(MdRapportRecapTVA, this))
{
    setObjectName(QStringLiteral("FrmRapportRecapTVA"));
    setWindowTitle(QStringLiteral("Rapport récapitulatif TVA"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The global pointer follows the latest window created; the destructor clears it only if it
    // still points to the window being destroyed.
    FrmRapportRecapTVA = this;

    auto* titre = new QLabel(QStringLiteral("Rapport récapitulatif de TVA"), this);
    titre->setObjectName(QStringLiteral("LblTitre"));
    QFont grand = titre->font();
    grand.setBold(true);
    grand.setPointSize(grand.pointSize() + 4);
    titre->setFont(grand);
    EdPeriodeTVA = new QComboBox(this);
    EdPeriodeTVA->setObjectName(QStringLiteral("EdPeriodeTVA"));
    EdPeriodeTVA->setToolTip(QStringLiteral("Sélectionner la période pour le rapport de TVA par taux"));
    EdAcDate = new TDateSaisie(ControleDate, this);
    EdAcDate->setObjectName(QStringLiteral("EdAcDate"));
    EdAcDate->setToolTip(QStringLiteral("Date de début de l'échéance"));
    DBPlannerDatePicker1 = new TDateSaisie(ControleDateFin, this);
    DBPlannerDatePicker1->setObjectName(QStringLiteral("DBPlannerDatePicker1"));
    DBPlannerDatePicker1->setToolTip(QStringLiteral("Date de fin de l'échéance"));
    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Exécuter le rapport"), RougeRepos, RougeSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));

    // The page calls back with the field name of the clicked amount, so one handler serves all the
    // rows.
    auto* defilant = new TPageRapport(this, [this](const QString& Champ) { DetailRubrique(Champ); });
    for (const TLigneRapport& ligne : Lignes) {
        // Ligne starts the row with its label, and Montant then puts the amount on it, so the two
        // calls must stay in this order.
        defilant->Ligne(QString::fromUtf8(ligne.Libelle), ligne.Gras);
        const QString champ = QString::fromLatin1(ligne.Champ);
        // The returned label is stored under its field, which is how AfficherRapport later finds
        // where each value goes.
        Montants.insert(champ, defilant->Montant(0, QString::fromLatin1(ligne.Controle), champ, ligne.Gras, ligne.Cliquable));
    }

    auto* entete = new QHBoxLayout;
    entete->addWidget(new QLabel(QStringLiteral("Période du rapport"), this));
    entete->addWidget(EdPeriodeTVA);
    entete->addWidget(new QLabel(QStringLiteral("Date de début"), this));
    entete->addWidget(EdAcDate);
    entete->addWidget(new QLabel(QStringLiteral("Date de fin"), this));
    entete->addWidget(DBPlannerDatePicker1);
    entete->addStretch();
    entete->addWidget(BtnNouveau);
    auto* pied = new QHBoxLayout;
    pied->addWidget(new QLabel(QStringLiteral("Cliquer sur le montant pour visualiser le détail de la rubirque"), this));
    pied->addStretch();
    pied->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(titre);
    page->addLayout(entete);
    // The stretch of 1 gives the spare height to the scrolling page, leaving the header and the
    // foot at their natural size.
    page->addWidget(defilant, 1);
    page->addLayout(pied);
    TaillerFenetre(*this, {1000, 640});

    // textActivated is raised by the user's choice only, so setting the current index in showEvent
    // does not pass through PeriodeChoisie.
    connect(EdPeriodeTVA, &QComboBox::textActivated, this, &TFrmRapportRecapTVA::PeriodeChoisie);
    connect(BtnNouveau, &QPushButton::clicked, this, &TFrmRapportRecapTVA::BtnNouveauClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::close);
    // Without general parameters the tooltips keep their default behaviour.
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmRapportRecapTVA::~TFrmRapportRecapTVA()
{
    // If a second window was opened meanwhile, the global already points to it and must not be
    // reset by the first one closing.
    if (FrmRapportRecapTVA == this)
        FrmRapportRecapTVA = nullptr;
}

TMdRapportRecapTVA& TFrmRapportRecapTVA::Module() const
{
    // The first star reaches the holder in the unique_ptr, the second the module inside the
    // holder.
    return **module_;
}

void TFrmRapportRecapTVA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again when a hidden or minimised window comes back, and the report
    // must not be recomputed then.
    if (montree_)
        return;
    // Set before the loading starts, so a failure during the first opening is not followed by
    // another attempt at the next show.
    montree_ = true;
    ExecuterCommande([this] {
        // The list must be filled before findText looks for the period, and the header opened
        // before its period and dates are read. A period absent from the list gives -1, which
        // leaves the box without a selection.
        EdPeriodeTVA->addItems(Module().Periodes());
        Module().OuvrirEntete();
        EdPeriodeTVA->setCurrentIndex(EdPeriodeTVA->findText(Module().Periode()));
        EdAcDate->setText(TexteDate(Module().DateDebut()));
        DBPlannerDatePicker1->setText(TexteDate(Module().DateFin()));
        CalculRapport();
    });
}

void TFrmRapportRecapTVA::PeriodeChoisie(const QString& Periode)
{
    // The module takes the period first, then the two dates are read back from it. The amounts
    // stay as they were until the report is run.
    Module().DefinirPeriode(Periode);
    EdAcDate->setText(TexteDate(Module().DateDebut()));
    DBPlannerDatePicker1->setText(TexteDate(Module().DateFin()));
}

bool TFrmRapportRecapTVA::LireDates()
{
    // The checks run from left to right and stop at the first failure, so a bad start date hides
    // the check of the end date.
    if (!BornesPeriodeSaisies(EdAcDate, DBPlannerDatePicker1) || !EdAcDate->Controler() || !DBPlannerDatePicker1->Controler())
        return false;
    // Both dates are handed over together, after all the checks, so a refused entry leaves the
    // module's dates unchanged.
    Module().DefinirDates(LireDateSaisie(EdAcDate->text()), LireDateSaisie(DBPlannerDatePicker1->text()));
    return true;
}

void TFrmRapportRecapTVA::BtnNouveauClick()
{
    if (LireDates())
        ExecuterCommande([this] { CalculRapport(); });
}

void TFrmRapportRecapTVA::CalculRapport()
{
    // This comes before the guard below: if no new record can be made, the labels are not
    // refreshed and keep the former amounts.
    Module().NouveauRapport();
    // What the build filled before a failure stays on screen.
    struct TAffichage {
        TFrmRapportRecapTVA* Fenetre;
        // The destructor runs on a normal return and while an exception unwinds, so the exception
        // still reaches the ExecuterCommande around the caller.
        ~TAffichage() { Fenetre->AfficherRapport(); }
    } affichage{this};
    Module().CalculRapport();
}

void TFrmRapportRecapTVA::AfficherRapport()
{
    // QHash gives no fixed order, which does not matter here because each label is found with its
    // own field. The display text is trimmed so that padding does not shift the amount.
    for (auto ligne = Montants.cbegin(); ligne != Montants.cend(); ++ligne)
        ligne.value()->setText(Module().CdsRapportTVA.FieldByName(ligne.key()).DisplayText().trimmed());
}

void TFrmRapportRecapTVA::DetailRubrique(const QString& Champ)
{
    if (!LireDates())
        return;
    // Champ is captured by reference, which needs ExecuterCommande to run the lambda before this
    // method returns.
    ExecuterCommande([&] { AfficherDetailClic(Module().DetailRubrique(Champ), this, Module().CdsDetailRubrique); });
}
