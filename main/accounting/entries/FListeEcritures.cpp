/*
 * Shows the headers of the journal entries in a grid and lets the current one be viewed or
 * reversed. Grid, navigation bar and buttons share the single dataset of the module Md: Charger
 * rewrites its query and reopens it, and the module's ApresDeplacement callback keeps the buttons
 * in step with the current row. A reversal first asks for the target year and date in a separate
 * dialog, then runs a stored procedure in a transaction, and finally reloads the list so that the
 * grid shows what the database now holds.
 */
#include "FListeEcritures.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "DataSetModel.h"
#include "DeclarationModule.h"
#include "FEcritureJournal.h"
#include "FSelContrePassation.h"
#include "FSelection.h"
#include "Globales.h"
#include "Grille.h"
#include "MBaseFactDev.h"
#include "MEcriture.h"
#include "Navigation.h"
#include "TailleEcran.h"
#include "TransactionGuard.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Date then number, the order of the index on those two columns, so that the first packet is read
// without sorting the table.
const QString texteListe = QStringLiteral("SELECT * FROM ECRITURE_JOURNAL %1 ORDER BY DATE_PIECE, ID");
// Both days of the period included, whatever time a date carries.
const QString conditionPeriode = QStringLiteral("WHERE DATE_PIECE >= :DEBUT AND DATE_PIECE < :LENDEMAIN");

// Qt makes the push buttons of a dialog auto-default, so Enter could press one of them; this is
// switched off because one of these buttons starts a reversal.
QPushButton* boutonAction(QWidget* Parent, const char* Nom, QStyle::StandardPixmap Icone, const QString& Bulle)
{
    auto* bouton = Nomme<QPushButton>(Parent, Nom);
    bouton->setIcon(Parent->style()->standardIcon(Icone));
    bouton->setIconSize(QSize(32, 32));
    bouton->setToolTip(Bulle);
    bouton->setAutoDefault(false);
    return bouton;
}

QLabel* libelleAction(QWidget* Parent, const char* Nom, const QString& Texte)
{
    auto* libelle = Nomme<QLabel>(Parent, Nom);
    libelle->setText(Texte);
    libelle->setAlignment(Qt::AlignHCenter);
    return libelle;
}

} // namespace

TFrmListeEcritures::TFrmListeEcritures(QWidget* parent)
    : QDialog(parent)
    , Md(new TMdEcriture(this))
{
    setObjectName(QStringLiteral("FrmListeEcritures"));
    setWindowTitle(QStringLiteral("Liste des écritures de journal"));
    TSQuery& ecritures = Md->TblEcritureJournal;
    ecritures.PacketRecords = LignesParPaquet;
    // The callback captures this window and must not outlive it: the destructor takes it off the
    // module again.
    Md->ApresDeplacement = [this] {
        ActiverBoutons();
        MajBoutonsNavigation();
    };

    Navigation = new TNavigation(&ecritures, this);
    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    EdDateDebut->setToolTip(QStringLiteral("Sélectionner la date de début de période"));
    EdDateFin = new TDateSaisie(ControleDateFin, this);
    EdDateFin->setObjectName(QStringLiteral("EdDateFin"));
    EdDateFin->setToolTip(QStringLiteral("Sélectionner la date de fin de période"));
    for (TDateSaisie* date : {EdDateDebut, EdDateFin})
        date->setMaxLength(10);
    // These dates only prefill the fields. The first display goes through ChargerEcritures, which
    // ignores them; they take effect on a click on the search button or on the reload after a
    // reversal.
    EdDateDebut->setText(TexteDate(DebutExerciceCourant));
    EdDateFin->setText(TexteDate(FinExerciceCourant));
    BtnRechercher = BoutonVerre(this, QStringLiteral("BtnRechercher"), QStringLiteral("Rechercher"), RougeRepos, RougeSurvol);
    BtnRechercher->setAutoDefault(false);

    auto* modele = new DataSetModel(&ecritures, this);
    modele->SetColumns({QStringLiteral("ID"), QStringLiteral("DATE_PIECE"), QStringLiteral("NUM_PIECE"), QStringLiteral("REFERENCE")},
        {QStringLiteral("N°"), QStringLiteral("Date pièce"), QStringLiteral("Numéro de pièce"), QStringLiteral("Référence de la pièce")});
    DbgFD = new TGrille(QStringLiteral("DbgFD"), &ecritures, modele, this);
    DbgFD->setEditTriggers(QAbstractItemView::NoEditTriggers);

    BtnControler = boutonAction(this, "BtnControler", QStyle::SP_BrowserReload, QStringLiteral("Contrepasser l'écriture sélectionnée"));
    LblControler = libelleAction(this, "LblControler", QStringLiteral("Contrepasser"));
    BtnVisualiser = boutonAction(this, "BtnVisualiser", QStyle::SP_FileDialogContentsView, QStringLiteral("Visualiser l'écriture sélectionnée"));
    LblVisualiser = libelleAction(this, "LblVisualiser", QStringLiteral("Visualiser"));
    BtnQuitter
        = BoutonVerre(this, QStringLiteral("BtnQuitter"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    BtnQuitter->setAutoDefault(false);

    connect(BtnRechercher, &QPushButton::clicked, this, &TFrmListeEcritures::BtnRechercherClick);
    connect(BtnControler, &QPushButton::clicked, this, &TFrmListeEcritures::BtnControlerClick);
    connect(BtnVisualiser, &QPushButton::clicked, this, &TFrmListeEcritures::BtnVisualiserClick);
    connect(BtnQuitter, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgFD, &QTableView::clicked, this, &TFrmListeEcritures::MajBoutonsNavigation);

    auto* periode = new QHBoxLayout;
    periode->addWidget(new QLabel(QStringLiteral("Période du"), this));
    periode->addWidget(EdDateDebut);
    periode->addWidget(new QLabel(QStringLiteral("au"), this));
    periode->addWidget(EdDateFin);
    periode->addWidget(BtnRechercher);
    periode->addStretch();
    periode->addWidget(Navigation);
    auto* actions = new QGridLayout;
    actions->addWidget(BtnControler, 0, 0, Qt::AlignHCenter);
    actions->addWidget(LblControler, 1, 0);
    actions->addWidget(BtnVisualiser, 0, 1, Qt::AlignHCenter);
    actions->addWidget(LblVisualiser, 1, 1);
    actions->setColumnStretch(2, 1);
    actions->addWidget(BtnQuitter, 0, 3, 2, 1, Qt::AlignVCenter);
    auto* page = new QVBoxLayout(this);
    page->addLayout(periode);
    page->addWidget(DbgFD, 1);
    page->addLayout(actions);
    TaillerFenetre(*this, {940, 560});
}

// The module is destroyed after this class's own part of the window is gone. Clearing the callback
// first keeps a late move of the dataset from reaching ActiverBoutons on a half-destroyed window.
TFrmListeEcritures::~TFrmListeEcritures()
{
    Md->ApresDeplacement = nullptr;
}

void TFrmListeEcritures::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (charge_)
        return;
    // Set before the load, so that a second show event, even one arriving while the load runs,
    // does not read the list again. A window hidden and shown once more keeps its rows.
    charge_ = true;
    ChargerEcritures();
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // One width for each of the four columns given to the model, in the same order.
    DbgFD->DimensionnerColonnes({34, 98, 129, 620});
}

void TFrmListeEcritures::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmListeEcritures::Charger(const QString& Condition, const QDate& Debut, const QDate& Fin)
{
    ExecuterCommande([&] {
        TSQuery& ecritures = Md->TblEcritureJournal;
        // The new text may have parameters where the previous one had none, so the dataset is
        // closed and given its SQL before a parameter is looked up.
        ecritures.Close();
        ecritures.SetSQL(texteListe.arg(Condition));
        // DEBUT and LENDEMAIN exist only in the text that carries the condition. Without one, the
        // dates keep their invalid defaults and must not be bound.
        if (!Condition.isEmpty()) {
            ecritures.ParamByName(QStringLiteral("DEBUT")).SetAsDateTime(Debut.startOfDay());
            // The upper bound is midnight of the day after the last one, and excluded. For
            // 01/01/2024 to 31/01/2024 the bounds are 1 January 00:00 and 1 February 00:00, so an
            // entry dated 31 January 15:30 is kept.
            ecritures.ParamByName(QStringLiteral("LENDEMAIN")).SetAsDateTime(Fin.addDays(1).startOfDay());
        }
        ecritures.Open();
    });
    // Done after a failed load too: a dataset left closed then disables the buttons instead of
    // leaving them as the previous list had set them.
    ActiverBoutons();
    MajBoutonsNavigation();
}

void TFrmListeEcritures::ChargerEcritures()
{
    Charger(QString());
}

void TFrmListeEcritures::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmListeEcritures::ActiverBoutons()
{
    const TSQuery& ecritures = Md->TblEcritureJournal;
    const bool ligne = ecritures.Active() && !ecritures.IsEmpty();
    // The test on the row comes first, so no field is read from a closed or empty dataset. Only
    // the text "F" allows a reversal; with any other value the entry can be viewed but not
    // reversed.
    const bool contrepassable = ligne && ecritures.FieldByName(QStringLiteral("CONTREPASSEE")).AsString() == QLatin1String("F");
    BtnVisualiser->setEnabled(ligne);
    LblVisualiser->setEnabled(ligne);
    BtnControler->setEnabled(contrepassable);
    LblControler->setEnabled(contrepassable);
}

void TFrmListeEcritures::BtnRechercherClick()
{
    QDate debut, fin;
    // When the period is not accepted, nothing is reloaded and the list stays as it was.
    if (LirePeriodeSaisie(EdDateDebut, EdDateFin, debut, fin))
        Charger(conditionPeriode, debut, fin);
}

void TFrmListeEcritures::BtnVisualiserClick()
{
    // The window works on this list's own module, so it shows the row on which the grid stands;
    // that is why the button is enabled only when there is a row.
    TFrmEcritureJournal fenetre(this, *Md, false);
    fenetre.exec();
}

void TFrmListeEcritures::BtnControlerClick()
{
    TSQuery& ecritures = Md->TblEcritureJournal;
    if (!ecritures.Active() || ecritures.IsEmpty())
        return;
    // Both keys are copied before the dialog opens, so the procedure gets the entry that was
    // current at the click. Together they designate the entry to reverse.
    const int exercice = ecritures.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger();
    const int id = ecritures.FieldByName(QStringLiteral("ID")).AsInteger();
    int cible = 0;
    QDate date;
    if (!SelectionContrePassation(this, exercice, cible, date))
        return;
    const bool fait = ExecuterCommande([&] {
        // Commit is the last statement of the block: if the procedure raises an error, the scope
        // is left without it, ExecuterCommande reports false and the list is not reloaded.
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        Md->SpContrePasserEcr.UnPrepare();
        // EXERCICE_ECR is the year that receives the reversal, EXERCICE the year of the original
        // entry. Reversing entry 57 of year 3 into year 4 passes 4, 3 and 57, in that order, then
        // the date; swapping the two years would designate another entry.
        ExecuterProcedure(Md->SpContrePasserEcr, {{"EXERCICE_ECR", cible}, {"EXERCICE", exercice}, {"ID", id}, {"DATE_CP", date}});
        transaction.Commit();
    });
    if (!fait)
        return;
    // The reload reads CONTREPASSEE again, on which the reversal button depends. With one date
    // field blank there is no complete period, so the full list is read instead.
    if (!EdDateDebut->text().trimmed().isEmpty() && !EdDateFin->text().trimmed().isEmpty())
        BtnRechercherClick();
    else
        ChargerEcritures();
}
