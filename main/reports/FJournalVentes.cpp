/*
 * Lets the user choose a period, generates the sales journal file and shows it in a grid. The
 * module supplies the periods and does the generation; the dialog copies a chosen period's dates
 * into its edits, then reads the edits back so that typed dates win. The first show fills the
 * lists and generates once without a success message, while the button repeats the generation and
 * tells where the file went. A failed generation leaves the grid as it was.
 */
#include "FJournalVentes.h"

#include "AppSettings.h"
#include "BoutonVerre.h"
#include "FJournalVentesOpt.h"
#include "FSelection.h"
#include "UClassesDates.h"
#include "MFEC.h"
#include "MJournalVentes.h"
#include "Messages.h"
#include "ModeleFichierFEC.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "Windows1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The number of entries also sets the column count given to the model, so a width added or removed
// here changes that count too.
constexpr int LargeursColonnes[] = {100, 100, 100, 100, 100, 200, 100, 200, 200, 100, 200, 200};

} // namespace

TFrmJournalVentes::TFrmJournalVentes(QWidget* parent)
    : QDialog(parent)
    , Module(new TMdJournalVentes(this))
{
    setObjectName(QStringLiteral("FrmJournalVentes"));
    setWindowTitle(QStringLiteral("Générer le journal des ventes pour une période"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* titre = new QLabel(QStringLiteral("Journal des ventes"), this);
    titre->setObjectName(QStringLiteral("LblTitre"));
    QFont gras = titre->font();
    gras.setBold(true);
    titre->setFont(gras);
    EdPeriodeTVA = new QComboBox(this);
    EdPeriodeTVA->setObjectName(QStringLiteral("EdPeriodeTVA"));
    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    EdDateFin = new TDateSaisie(ControleDateFin, this);
    EdDateFin->setObjectName(QStringLiteral("EdDateFin"));
    CbxCompteAux = new QCheckBox(QStringLiteral("Renseigner les comptes auxilaires"), this);
    CbxCompteAux->setObjectName(QStringLiteral("CbxCompteAux"));
    EdCompteAux = new QComboBox(this);
    EdCompteAux->setObjectName(QStringLiteral("EdCompteAux"));
    EdCompteAux->setToolTip(QStringLiteral("Sélectionner le préfixe pour les comptes auxilaires"));
    // Matches the unticked box; the toggled connection below enables the list from then on, and
    // Generer ignores its text while the box is unticked.
    EdCompteAux->setEnabled(false);
    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Générer le fichier"), RougeRepos, RougeSurvol);
    BtnOptions = BoutonVerre(this, QStringLiteral("BtnOptions"), QStringLiteral("Options"), GrisRepos, GrisSurvol,
        QStringLiteral("Option pour la génération du fichier journal"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));

    Fichier = new TModeleFichierFEC(this, int(std::size(LargeursColonnes)), DepuisAnsi);
    AdvStringGrid1 = new QTableView(this);
    AdvStringGrid1->setObjectName(QStringLiteral("AdvStringGrid1"));
    AdvStringGrid1->setModel(Fichier);
    AdvStringGrid1->horizontalHeader()->hide();

    auto* periode = new QFormLayout;
    periode->addRow(QStringLiteral("Période du rapport"), EdPeriodeTVA);
    periode->addRow(QStringLiteral("Date de début"), EdDateDebut);
    periode->addRow(QStringLiteral("Date de fin"), EdDateFin);
    auto* auxiliaires = new QVBoxLayout;
    auxiliaires->addWidget(CbxCompteAux);
    auxiliaires->addWidget(new QLabel(QStringLiteral("Format préfixe"), this));
    auxiliaires->addWidget(EdCompteAux);
    auto* haut = new QHBoxLayout;
    haut->addLayout(periode);
    haut->addLayout(auxiliaires);
    haut->addStretch();
    haut->addWidget(BtnNouveau, 0, Qt::AlignBottom);
    haut->addWidget(BtnOptions, 0, Qt::AlignBottom);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(titre);
    colonne->addLayout(haut);
    colonne->addWidget(AdvStringGrid1, 1);
    colonne->addLayout(bas);
    resize(1000, 560);

    connect(EdPeriodeTVA, &QComboBox::currentTextChanged, this, &TFrmJournalVentes::PeriodeChoisie);
    connect(CbxCompteAux, &QCheckBox::toggled, EdCompteAux, &QWidget::setEnabled);
    connect(BtnNouveau, &QPushButton::clicked, this, &TFrmJournalVentes::BtnNouveauClick);
    connect(BtnOptions, &QPushButton::clicked, this, &TFrmJournalVentes::BtnOptionsClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::close);
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    FrmJournalVentes = this;
}

TFrmJournalVentes::~TFrmJournalVentes()
{
    // Another window may have taken over the global pointer since, and destroying this one must
    // not clear it.
    if (FrmJournalVentes == this)
        FrmJournalVentes = nullptr;
}

void TFrmJournalVentes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it reappears, for instance after being minimised; the
    // flag, set before the loading, limits the filling to the first one.
    if (ouvert_)
        return;
    ouvert_ = true;
    ExecuterCommande([this] {
        EdCompteAux->addItems(Module->FormatsAuxiliaires());
        EdCompteAux->setCurrentIndex(EdCompteAux->findText(FormatSansPrefixe));
        Module->OuvrirEntete();
        // Adding items to an empty combo box selects the first, which would call PeriodeChoisie
        // and pass that period to the module before Periode() is read below. The dates are filled
        // by the direct call afterwards.
        const QSignalBlocker bloque(EdPeriodeTVA);
        EdPeriodeTVA->addItems(Module->Periodes());
        EdPeriodeTVA->setCurrentIndex(EdPeriodeTVA->findText(Module->Periode()));
    });
    PeriodeChoisie(Module->Periode());
    for (int i = 0; i < int(std::size(LargeursColonnes)); ++i)
        AdvStringGrid1->setColumnWidth(i, LargeursColonnes[i]);
    Generer();
}

void TFrmJournalVentes::PeriodeChoisie(const QString& Periode)
{
    Module->DefinirPeriode(Periode);
    EdDateDebut->setText(TexteDate(Module->DateDebut()));
    EdDateFin->setText(TexteDate(Module->DateFin()));
}

bool TFrmJournalVentes::Generer()
{
    QDate debut, fin;
    if (!LirePeriodeSaisie(EdDateDebut, EdDateFin, debut, fin))
        return false;
    Module->DefinirDates(debut, fin);
    // The format is -1 when the box is unticked, whatever prefix the list shows.
    const int format = CbxCompteAux->isChecked() ? TMdFEC::FormatAuxiliaire(EdCompteAux->currentText()) : -1;
    QString chemin;
    ExecuterCommande([&] {
        // The error is shown inside the command and leaves chemin empty, which the test below
        // takes as failure. Other exceptions are not caught here.
        try {
            chemin = Module->Generer(DossierDonnees(), format);
        } catch (const EGenerationJournal& e) {
            MessageDlgErreur(e.Message());
        }
    });
    if (chemin.isEmpty())
        return false;
    Fichier->Ouvrir(chemin);
    return true;
}

void TFrmJournalVentes::BtnNouveauClick()
{
    if (Generer())
        MessageDlgInfo(QStringLiteral("Votre fichier a été généré dans le répertoire ") + QDir::toNativeSeparators(DossierDonnees()));
}

void TFrmJournalVentes::BtnOptionsClick()
{
    // The options window is given the same module by reference. Closing it does not start a
    // generation, so the grid keeps the file read before.
    TFrmJournalVentesOpt options(*Module, this);
    options.exec();
}

// exec() blocks until the window closes, and WA_DeleteOnClose then has the dialog deleted, so the
// pointer is not kept.
void AfficherJournalVentes(QWidget* parent)
{
    (new TFrmJournalVentes(parent))->exec();
}
