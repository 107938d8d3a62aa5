/*
 * Shows the receipts book modally over a period and routes its actions to a data module it owns.
 * The module computes the list, the totals and the reconciliation; the screen supplies the
 * filters, then displays Totaux and refreshes the buttons. Creating and modifying follow one path:
 * the module puts a row in insert or edit state, the entry form opens only if that succeeded, and
 * the list is then read again. Printing runs a query of its own from the same filters, and closing
 * the book passes the saved flag on to the main window.
 */
#include "FRecette.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "DataSetModel.h"
#include "DocumentsProprietaire.h"
#include "ExportEdition.h"
#include "FAjoutModRec.h"
#include "FERecette.h"
#include "FEditionOther.h"
#include "FImpAper.h"
#include "FListeReglement.h"
#include "FSelection.h"
#include "FStatRecette.h"
#include "Globales.h"
#include "Grille.h"
#include "ImprimanteCourante.h"
#include "MBaseFactDev.h"
#include "MRecette.h"
#include "Messages.h"
#include "Navigation.h"
#include "RafraichissementPrincipal.h"
#include "TailleEcran.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void AfficherRecettes(QWidget* Appelant)
{
    TFrmRecette livre(Appelant, DebutExerciceCourant, FinExerciceCourant);
    livre.exec();
}

TFrmRecette::TFrmRecette(QWidget* AOwner, const QDate& DateDebut_, const QDate& DateFin_)
    : TFrmLivrePeriode(
        AOwner, DateDebut_, DateFin_, QStringLiteral("Saisir tout ou partie de la raison sociale du client"), QStringLiteral("LblMontantInit"))
    , Module(new TMdRecette(this))
{
    setObjectName(QStringLiteral("FrmRecette"));
    setWindowTitle(QStringLiteral("Recettes"));
    FrmRecette = this;
    // Reset on opening, because done() hands this flag to the main window's refresh: a value left
    // by an earlier book must not count for this one.
    RecetteEnregistree = false;
    Module->VueListe = this;
    TSQuery& recettes = Module->TblRecette;

    auto* modele = new DataSetModel(&recettes, this);
    // Fields, headings and the widths given to DefinirGrille below go by position, nine of each: a
    // column added or moved here must be added or moved in all three lists.
    modele->SetColumns(
        {QStringLiteral("RC_DATE"), QStringLiteral("RC_REF"), QStringLiteral("CLI_RAISOC"), QStringLiteral("RC_NATURE"), QStringLiteral("SUM_2"),
            QStringLiteral("SUM_1"), QStringLiteral("SUM"), QStringLiteral("RC_POINTE"), QStringLiteral("NB_DOC")},
        {QStringLiteral("Date"), QStringLiteral("Référence"), QStringLiteral("Raison Sociale"), QStringLiteral("Nature"),
            QStringLiteral("Montant HT"), QStringLiteral("TVA"), QStringLiteral("Montant TTC"), QStringLiteral("Pointé"),
            QStringLiteral("Documents")});
    DbgRecette = new TGrille(QStringLiteral("DbgRecette"), &recettes, modele, this);
    DbgRecette->setToolTip(QStringLiteral("Liste des recettes - Double-cliquer sur une ligne pour la modifier"));
    DefinirGrille(DbgRecette, {80, 120, 180, 220, 90, 80, 90, 50, 70});
    Navigation = new TNavigation(&recettes, this);
    BtnFirst = Navigation->BtnFirst;
    BtnPrec = Navigation->BtnPrec;
    BtnSuiv = Navigation->BtnSuiv;
    BtnLast = Navigation->BtnLast;

    const auto bouton = [this](const char* Nom, const char* Libelle, const char* Bulle) {
        return BoutonVerre(this, QLatin1String(Nom), QString::fromUtf8(Libelle), BleuRepos, BleuSurvol, QString::fromUtf8(Bulle));
    };
    BtnNouveau = bouton("BtnNouveau", "Créer", "Saisir une nouvelle recette");
    // Hidden and left out of the action row: creation goes through Ctrl+Insert or a double-click
    // on an empty list.
    BtnNouveau->hide();
    BtnModifier = bouton("BtnModifier", "Modifier", "Modifier la recette sélectionnée");
    BtnPointe = bouton("BtnPointe", "Rappr. bancaire", "Pointer la recette sélectionnée avec le relevé bancaire");
    BtnImprimer = bouton("BtnImprimer", "Imprimer", "Imprimer le livre des recettes de la période");
    BtnStatsRecette = bouton("BtnStatsRecette", "Statistiques", "Afficher les statistiques");
    BtnNumeriser = bouton("BtnNumeriser", "Numériser doc", "Numériser un document pour cette recette");
    BtnAjouterDoc = bouton("BtnAjouterDoc", "Rattacher doc.", "Rattacher un document à cette recette");
    BtnVisuDoc = bouton("BtnVisuDoc", "Visu. doc", "Visualiser les documents de cette recette");
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    ActCreer = ActionFenetre(this, QStringLiteral("ActCreer"), QStringLiteral("Créer"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    ActModifier = ActionFenetre(this, QStringLiteral("ActModifier"), QStringLiteral("Modifier"), QKeySequence(Qt::CTRL | Qt::Key_M));
    // Receipts are never deleted from the book: the action does nothing.
    ActSupprimer = ActionFenetre(this, QStringLiteral("ActSupprimer"), QStringLiteral("Supprimer"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ActSupprimer->setEnabled(false);

    connect(BtnNouveau, &QPushButton::clicked, this, &TFrmRecette::ActCreerExecute);
    connect(ActCreer, &QAction::triggered, this, &TFrmRecette::ActCreerExecute);
    connect(BtnModifier, &QPushButton::clicked, this, &TFrmRecette::ActModifierExecute);
    connect(ActModifier, &QAction::triggered, this, &TFrmRecette::ActModifierExecute);
    connect(BtnPointe, &QPushButton::clicked, this, &TFrmRecette::BtnPointeClick);
    connect(BtnImprimer, &QPushButton::clicked, this, &TFrmRecette::BtnImprimerClick);
    connect(BtnStatsRecette, &QPushButton::clicked, this, &TFrmRecette::BtnStatsRecetteClick);
    const std::pair<QPushButton*, TActionDocument> documents[]
        = {{BtnNumeriser, TActionDocument::Numeriser}, {BtnAjouterDoc, TActionDocument::Rattacher}, {BtnVisuDoc, TActionDocument::Visualiser}};
    // The init-capture gives each lambda its own copy of the action; before C++20 a structured
    // binding cannot be captured by its plain name.
    for (const auto& [bouton, action] : documents)
        connect(bouton, &QPushButton::clicked, this, [this, action = action] { Documents(action); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgRecette, &QTableView::clicked, this, &TFrmRecette::MajBoutonsNavigation);
    connect(DbgRecette, &QTableView::doubleClicked, this, &TFrmRecette::DbgRecetteDblClick);
    // An empty grid has no row to double-click, so the click outside the rows is what lets
    // DbgRecetteDblClick start a creation.
    connect(DbgRecette, &TGrille::DoubleClicHorsLignes, this, &TFrmRecette::DbgRecetteDblClick);

    auto* criteres = new QHBoxLayout;
    criteres->addWidget(new QLabel(QStringLiteral("Du"), this));
    criteres->addWidget(EdDateDebut);
    criteres->addWidget(new QLabel(QStringLiteral("au"), this));
    criteres->addWidget(EdDateFin);
    criteres->addWidget(new QLabel(QStringLiteral("Client"), this));
    criteres->addWidget(EdRechRef, 1);
    criteres->addWidget(CbxHorsDebours);
    criteres->addWidget(AdvPanelEntite);
    criteres->addWidget(BtnRechercher);
    auto* totaux = new QGridLayout;
    totaux->setColumnStretch(0, 1);
    totaux->addWidget(new QLabel(QStringLiteral("Totaux"), this), 0, 1);
    totaux->addWidget(LblMontantHT, 0, 2);
    totaux->addWidget(LblMontantTVA, 0, 3);
    totaux->addWidget(LblMontantTTC, 0, 4);
    totaux->addWidget(LblMontantInit, 1, 1);
    totaux->addWidget(LblMntInitHT, 1, 2);
    totaux->addWidget(LblMntInitTVA, 1, 3);
    totaux->addWidget(LblMntInitTTC, 1, 4);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {BtnModifier, BtnPointe, BtnImprimer, BtnStatsRecette, BtnNumeriser, BtnAjouterDoc, BtnVisuDoc})
        actions->addWidget(b);
    actions->addStretch();
    actions->addWidget(BtnFermer);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addLayout(totaux, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(criteres);
    page->addWidget(DbgRecette, 1);
    page->addLayout(bas);
    page->addLayout(actions);
    TaillerFenetre(*this, {1000, 560});
}

TFrmRecette::~TFrmRecette()
{
    // The module is a child of this dialog and is destroyed after this body has run, so it must
    // not keep a pointer to a view that is already gone.
    Module->VueListe = nullptr;
    if (FrmRecette == this)
        FrmRecette = nullptr;
}

void TFrmRecette::done(int Resultat)
{
    // The dialog is closed first, so the main window is refreshed once the book no longer covers
    // it. "Fermer" also comes through here, since reject() calls done().
    QDialog::done(Resultat);
    RafraichirPrincipaleApresModification(RecetteEnregistree);
}

void TFrmRecette::Charger()
{
    // The filters are read inside the command, so that a refusal there is handled like a failed
    // query. ChargerRecettes clears Totaux before its queries: a list that could not be read does
    // not keep the sums of the previous one.
    ExecuterCommande([this] { Module->ChargerRecettes(Filtres()); });
    AfficherTotaux(Module->Totaux, Module->Totaux.AvecInit);
    MajBoutons();
}

void TFrmRecette::ActiverBoutons()
{
    const TSQuery& recettes = Module->TblRecette;
    const bool lignes = recettes.Active() && !recettes.IsEmpty();
    // A refund row comes from the expenses and cannot be edited as a receipt.
    const bool modifiable = lignes && !Module->LigneRemboursement();
    BtnModifier->setEnabled(modifiable);
    ActModifier->setEnabled(modifiable);
    // Reconciling stays possible on a refund row, because Pointer has a separate path that flags
    // the expense rows.
    for (QWidget* action : std::initializer_list<QWidget*>{BtnPointe, BtnImprimer, BtnStatsRecette})
        action->setEnabled(lignes);
    // Documents() identifies the owner by the row's year and ID as a receipt; on a refund row that
    // ID belongs to an expense, so these actions are closed there.
    for (QWidget* documents : std::initializer_list<QWidget*>{BtnNumeriser, BtnAjouterDoc, BtnVisuDoc})
        documents->setEnabled(modifiable);
}

// The inner block destroys the entry form before Charger closes and reopens the query the form was
// working on. The list is read again whether the entry was stored or given up.
void TFrmRecette::Saisir()
{
    {
        TFrmAjoutModRec saisie(this);
        saisie.exec();
    }
    Charger();
}

void TFrmRecette::ActCreerExecute()
{
    // A refusal by the module, on a closed fiscal year for instance, leaves no row in insert
    // state, so the form must not open.
    if (ExecuterCommande([this] { Module->Creer(); }))
        Saisir();
}

void TFrmRecette::ActModifierExecute()
{
    if (ExecuterCommande([this] { Module->Modifier(); }))
        Saisir();
}

void TFrmRecette::DbgRecetteDblClick()
{
    // A double-click does not go through the disabled "Modifier" button: on a refund row it is the
    // module's own check in Modifier that stops the edit.
    Module->TblRecette.IsEmpty() ? ActCreerExecute() : ActModifierExecute();
}

void TFrmRecette::BtnPointeClick()
{
    ExecuterCommande([this] { Module->Pointer(); }, Module->TblRecette, {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID")}, TCle::Automatique);
    // Pointer reloads the whole list and its totals when it goes through the expense rows, so the
    // labels are set again whichever path it took.
    AfficherTotaux(Module->Totaux, Module->Totaux.AvecInit);
    MajBoutons();
}

void TFrmRecette::BtnImprimerClick()
{
    TFiltresLivre filtres;
    TTotauxLivre totaux;
    bool lignes = false;
    // The filters are read once and kept: the period and the disbursement choice handed to the
    // edition below are then those the rows and totals were selected with.
    if (!ExecuterCommande([&] {
            filtres = Filtres();
            lignes = Module->PreparerImpression(filtres, totaux);
        }))
        return;
    if (!lignes) {
        MessageDlgInfo(QStringLiteral("Aucune recette pour la période définie"));
        return;
    }
    int mode = 0;
    bool noirEtBlanc = false;
    if (ChoixImpression(mode, noirEtBlanc))
        ExecuterCommande([&] {
            TFrmERecette livre(filtres.Debut, filtres.Fin, noirEtBlanc, filtres.HorsDebours, totaux.InitTTC, totaux.InitHT, totaux.InitTVA,
                totaux.TTC, totaux.HT, totaux.TVA);
            // Mode 0 prints straight away, any other mode opens the preview; both receive the
            // totals computed with the printed selection, not those shown on the screen.
            if (mode == 0) {
                // Printed at once, the pages still carry the total of their own count.
                PreparerAvecTotal(livre.QrRecette);
                ImprimerPagesPreparees(livre.QrRecette, 1, livre.QrRecette.NombrePages());
            } else
                ApercuEditionLivre(livre.QrRecette, QStringLiteral("R"), QString(), filtres.Debut, filtres.Fin, filtres.HorsDebours, totaux.InitTTC,
                    totaux.InitHT, totaux.InitTVA, totaux.TTC, totaux.HT, totaux.TVA);
        });
    // PreparerImpression leaves this query open when it finds rows, because the edition reads it.
    // It is closed here also when the print choice was cancelled.
    MdBaseFactDev->QrERecette.Close();
}

void TFrmRecette::BtnStatsRecetteClick()
{
    // Only the entity chosen in the book is passed on, not its period.
    AfficherStatistiquesRecettes(EdEntite->currentText());
}

void TFrmRecette::Documents(TActionDocument Action)
{
    const TSQuery& lignes = Module->TblRecette;
    TProprietaireDocument piece;
    piece.DfType = GenreProprietaire::Recette;
    piece.IdExercice = lignes.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger();
    piece.IdRecette = lignes.FieldByName(QStringLiteral("ID")).AsInteger();
    ExecuterCommande(
        [&] { AgirSurDocuments(this, Action, piece, Module->NombreDocuments(), QStringLiteral("Aucun document rattaché à cette recette")); });
    // The "Documents" column is counted by the list's query, so a document just attached shows
    // only after a new read.
    Charger();
}
