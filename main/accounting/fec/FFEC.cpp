/*
 * Builds the FEC window and turns its inputs into one generation run. A preset only fills the two
 * date fields, and it is those fields that a run reads, not the preset. The click handler checks
 * the dates, works out the auxiliary format, hands the three values to Module, and passes the .csv
 * path it gets back to the Fichier model behind the grid. Module and Fichier are children of the
 * window and go with it.
 */
#include "FFEC.h"

#include "BoutonVerre.h"
#include "FSelection.h"
#include "Horloge.h"
#include "MFEC.h"
#include "ModeleFichierFEC.h"
#include "PeriodesRapport.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Widths by column position, 18 entries to match the columns of the FEC; a column added there
// needs its width at the same place here.
constexpr int LargeursColonnes[] = {100, 100, 100, 100, 100, 200, 100, 200, 200, 100, 200, 90, 90, 100, 100, 100, 100, 100};

} // namespace

TFrmFEC::TFrmFEC(QWidget* parent)
    : QDialog(parent)
    , Module(new TMdFEC(this))
{
    setObjectName(QStringLiteral("FrmFEC"));
    setWindowTitle(QStringLiteral("Génération du Fichier des Ecritures Comptables (FEC)"));
    setAttribute(Qt::WA_DeleteOnClose);

    EdPeriodeTVA = new QComboBox(this);
    EdPeriodeTVA->setObjectName(QStringLiteral("EdPeriodeTVA"));
    EdPeriodeTVA->setToolTip(QStringLiteral("Sélectionner la période pour le rapport de TVA par taux"));
    EdPeriodeTVA->addItems(Module->Periodes());
    EdAcDate = new TDateSaisie(ControleDate, this);
    EdAcDate->setObjectName(QStringLiteral("EdAcDate"));
    EdAcDate->setToolTip(QStringLiteral("Date de début de l'échéance"));
    DBPlannerDatePicker1 = new TDateSaisie(ControleDateFin, this);
    DBPlannerDatePicker1->setObjectName(QStringLiteral("DBPlannerDatePicker1"));
    DBPlannerDatePicker1->setToolTip(QStringLiteral("Date de fin de l'échéance"));

    CbxCompteAux = new QCheckBox(QStringLiteral("Renseigner les comptes auxilaires"), this);
    CbxCompteAux->setObjectName(QStringLiteral("CbxCompteAux"));
    EdCompteAux = new QComboBox(this);
    EdCompteAux->setObjectName(QStringLiteral("EdCompteAux"));
    EdCompteAux->setToolTip(QStringLiteral("Sélectionner le préfixe pour les comptes auxilaires"));
    EdCompteAux->addItems(Module->FormatsAuxiliaires());
    // The list comes sorted by name, so the default is looked up by its text rather than taken as
    // the first row.
    EdCompteAux->setCurrentIndex(EdCompteAux->findText(FormatSansPrefixe));
    EdCompteAux->setEnabled(false);

    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Générer le fichier"), RougeRepos, RougeSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);

    Fichier = new TModeleFichierFEC(this);
    AdvStringGrid1 = new QTableView(this);
    AdvStringGrid1->setObjectName(QStringLiteral("AdvStringGrid1"));
    AdvStringGrid1->setModel(Fichier);
    AdvStringGrid1->horizontalHeader()->hide();
    // The model has to be set before this loop: a header without sections ignores the widths given
    // to it.
    for (int i = 0; i < int(std::size(LargeursColonnes)); ++i)
        AdvStringGrid1->setColumnWidth(i, LargeursColonnes[i]);

    auto* periode = new QFormLayout;
    periode->addRow(QStringLiteral("Période"), EdPeriodeTVA);
    periode->addRow(QStringLiteral("Date de début"), EdAcDate);
    periode->addRow(QStringLiteral("Date de fin"), DBPlannerDatePicker1);
    auto* format = new QGroupBox(QStringLiteral("Format préfixe"), this);
    format->setObjectName(QStringLiteral("GbxFormatPrefixe"));
    auto* formatLignes = new QVBoxLayout(format);
    formatLignes->addWidget(EdCompteAux);
    auto* auxiliaires = new QVBoxLayout;
    auxiliaires->addWidget(CbxCompteAux);
    auxiliaires->addWidget(format);
    auto* haut = new QHBoxLayout;
    haut->addLayout(periode);
    haut->addLayout(auxiliaires);
    haut->addStretch();
    haut->addWidget(BtnNouveau, 0, Qt::AlignBottom);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(haut);
    colonne->addWidget(AdvStringGrid1, 1);
    colonne->addLayout(bas);
    resize(1000, 560);

    // Connected after addItems, so that filling the list does not set dates.
    connect(EdPeriodeTVA, &QComboBox::currentTextChanged, this, &TFrmFEC::PeriodeChoisie);
    connect(CbxCompteAux, &QCheckBox::toggled, EdCompteAux, &QWidget::setEnabled);
    connect(BtnNouveau, &QPushButton::clicked, this, &TFrmFEC::GenererFichiersFEC);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::close);

    EdPeriodeTVA->setCurrentIndex(EdPeriodeTVA->findText(PeriodeExerciceEnCours));
    // Called directly because the line above emits nothing when the preset is already current, as
    // the first item is once the list is filled; a second call only sets the same dates again.
    PeriodeChoisie(PeriodeExerciceEnCours);
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    FrmFEC = this;
}

TFrmFEC::~TFrmFEC()
{
    // A window opened since may have taken FrmFEC; only the one still registered clears it.
    if (FrmFEC == this)
        FrmFEC = nullptr;
}

void TFrmFEC::PeriodeChoisie(const QString& Periode)
{
    if (const auto dates = PeriodeRapport(Periode, Aujourdhui())) {
        EdAcDate->setText(TexteDate(dates->Debut));
        DBPlannerDatePicker1->setText(TexteDate(dates->Fin));
    }
}

void TFrmFEC::GenererFichiersFEC()
{
    QDate debut;
    QDate fin;
    if (!LirePeriodeSaisie(EdAcDate, DBPlannerDatePicker1, debut, fin))
        return;
    // Unticked gives -1, no auxiliary accounts, whatever the list shows; ticked with "Format : C
    // ou F + code" gives 2.
    const int format = CbxCompteAux->isChecked() ? TMdFEC::FormatAuxiliaire(EdCompteAux->currentText()) : -1;
    ExecuterCommande([&] {
        // Qt stacks override cursors, so each set needs its restore; the destructor gives it even
        // when an exception leaves the block.
        struct Sablier {
            Sablier() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
            ~Sablier() { QGuiApplication::restoreOverrideCursor(); }
        };
        std::optional<TResultatFEC> resultat;
        {
            const Sablier sablier;
            resultat = Module->GenererFichiersFEC(debut, fin, format);
        }
        // A refused, declined or failed run gives no result: the grid keeps the rows it had.
        if (resultat)
            Fichier->Ouvrir(resultat->CheminCsv);
    });
}
