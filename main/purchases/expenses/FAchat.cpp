/*
 * The purchases of a period are shown with their totals, and the actions on the selected one start
 * from here. The data module holds the query that the grid, the navigation bar and the buttons all
 * read, so they share one current row. Creating, modifying and duplicating follow one path: the
 * module prepares the row, Saisir opens the entry window, then Charger reads the list again with
 * the filters and updates totals, captions and buttons. Commands run through ExecuterCommande,
 * whose result decides, where it is tested, whether the next step takes place.
 */
#include "FAchat.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "DataSetModel.h"
#include "DocumentsProprietaire.h"
#include "FAjoutModAchat2.h"
#include "FEAchat.h"
#include "FSelection.h"
#include "FSelectionLivre.h"
#include "FStatAchat.h"
#include "Globales.h"
#include "Grille.h"
#include "MAchat.h"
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

namespace {

// This is handed over as a function, so the module chooses the moment to ask, or whether to ask at
// all.
bool ConfirmerSuppression()
{
    return MessageDlgInfoAsk(QStringLiteral("Etes vous certain de vouloir supprimer cet enregistrement ?"));
}

} // namespace

void AfficherAchats(QWidget* Appelant)
{
    // The book opens on the bounds of the current financial year, and the window lives on the
    // stack until the modal loop ends.
    TFrmAchat livre(Appelant, DebutExerciceCourant, FinExerciceCourant);
    livre.exec();
}

TFrmAchat::TFrmAchat(QWidget* AOwner, const QDate& DateDebut_, const QDate& DateFin_)
    : TFrmLivrePeriode(
        AOwner, DateDebut_, DateFin_, QStringLiteral("Saisir tout ou partie de la raison sociale du fournisseur"), QStringLiteral("LabelMntInit"))
    , MdAchat(new TMdAchat(this))
{
    setObjectName(QStringLiteral("FrmAchat"));
    setWindowTitle(QStringLiteral("Dépenses (achats)"));
    FrmAchat = this;
    DonneesModifiees = false;
    // The module keeps a pointer back to this window, which the destructor has to clear.
    MdAchat->VueListe = this;
    // This is a reference to the module's own query: model, grid and navigation must act on the
    // same dataset to stay on the same row.
    TSQuery& achats = MdAchat->TblAchat;

    auto* modele = new DataSetModel(&achats, this);
    // Fields, titles and the widths given to DefinirGrille below are matched by position, eight of
    // each. A column added or moved in one list has to be changed in the other two, or the titles
    // and widths shift.
    modele->SetColumns({QStringLiteral("AC_DATE"), QStringLiteral("AC_REF"), QStringLiteral("FOU_RAISOC"), QStringLiteral("AC_MONTANT_HT"),
                           QStringLiteral("AC_MONTANT_TVA"), QStringLiteral("AC_MONTANT"), QStringLiteral("NB_DOC"), QStringLiteral("AC_POINTE")},
        {QStringLiteral("Date"), QStringLiteral("Référence"), QStringLiteral("Fournisseur / Client"), QStringLiteral("HT"), QStringLiteral("TVA"),
            QStringLiteral("TTC"), QStringLiteral("Documents"), QStringLiteral("Pointé")});
    DbgModePaiement = new TGrille(QStringLiteral("DbgModePaiement"), &achats, modele, this);
    DbgModePaiement->setToolTip(QStringLiteral("Liste des dépenses - Double-cliquer sur une ligne pour la modifier"));
    DefinirGrille(DbgModePaiement, {80, 140, 260, 90, 80, 90, 70, 50});
    Navigation = new TNavigation(&achats, this);

    // The texts are decoded as UTF-8 because captions and tooltips hold accents; the object names
    // are plain ASCII, so Latin-1 is enough for them.
    const auto bouton = [this](const char* Nom, const char* Libelle, const char* Bulle) {
        return BoutonVerre(this, QLatin1String(Nom), QString::fromUtf8(Libelle), BleuRepos, BleuSurvol, QString::fromUtf8(Bulle));
    };
    BtnNouveau = bouton("BtnNouveau", "Créer", "Saisir une nouvelle dépense");
    BtnModifier = bouton("BtnModifier", "Modifier", "Modifier la dépense sélectionnée");
    BtnDupliquer = bouton("BtnDupliquer", "Dupliquer", "Saisir une nouvelle dépense sur le modèle de la dépense sélectionnée");
    BtnSupprimer = bouton("BtnSupprimer", "Supprimer", "Supprimer la dépense sélectionnée");
    BtnPointe = bouton("BtnPointe", "Rappr. bancaire", "Pointer la dépense sélectionnée avec le relevé bancaire");
    BtnImprimer = bouton("BtnImprimer", "Imprimer", "Imprimer le registre des achats de la période");
    BtnStatAchat = bouton("BtnStatAchat", "Statistiques", "Statistiques des achats");
    BtnNumeriser = bouton("BtnNumeriser", "Numériser doc", "Numériser un document pour cette dépense");
    BtnAjouterDoc = bouton("BtnAjouterDoc", "Ajouter doc.", "Rattacher un document à cette dépense");
    BtnVisuDoc = bouton("BtnVisuDoc", "Visu. doc", "Visualiser les documents de cette dépense");
    BtnQuitter
        = BoutonVerre(this, QStringLiteral("BtnQuitter"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    // These actions bring the shortcuts and run the same slots as the buttons, so both must be
    // enabled and disabled together, as ActiverBoutons does.
    ActCreer = ActionFenetre(this, QStringLiteral("ActCreer"), QStringLiteral("Créer"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    ActModifier = ActionFenetre(this, QStringLiteral("ActModifier"), QStringLiteral("Modifier"), QKeySequence(Qt::CTRL | Qt::Key_M));
    ActSupprimer = ActionFenetre(this, QStringLiteral("ActSupprimer"), QStringLiteral("Supprimer"), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    connect(BtnNouveau, &QPushButton::clicked, this, &TFrmAchat::ActCreerExecute);
    connect(ActCreer, &QAction::triggered, this, &TFrmAchat::ActCreerExecute);
    connect(BtnModifier, &QPushButton::clicked, this, &TFrmAchat::ActModifierExecute);
    connect(ActModifier, &QAction::triggered, this, &TFrmAchat::ActModifierExecute);
    connect(BtnDupliquer, &QPushButton::clicked, this, &TFrmAchat::BtnDupliquerClick);
    connect(BtnSupprimer, &QPushButton::clicked, this, &TFrmAchat::ActSupprimerExecute);
    connect(ActSupprimer, &QAction::triggered, this, &TFrmAchat::ActSupprimerExecute);
    connect(BtnPointe, &QPushButton::clicked, this, &TFrmAchat::BtnPointeClick);
    connect(BtnImprimer, &QPushButton::clicked, this, &TFrmAchat::BtnImprimerClick);
    connect(BtnStatAchat, &QPushButton::clicked, this, &TFrmAchat::BtnStatAchatClick);
    const std::pair<QPushButton*, TActionDocument> documents[]
        = {{BtnNumeriser, TActionDocument::Numeriser}, {BtnAjouterDoc, TActionDocument::Rattacher}, {BtnVisuDoc, TActionDocument::Visualiser}};
    // The action is copied into the lambda by an explicit initialiser, since C++17 doesn't let a
    // lambda capture a structured binding directly. The copy also outlives the loop, which a
    // reference would not.
    for (const auto& [bouton, action] : documents)
        connect(bouton, &QPushButton::clicked, this, [this, action = action] { Documents(action); });
    connect(BtnQuitter, &QPushButton::clicked, this, &QDialog::reject);
    // A click may have moved the current row to one of another kind, so the buttons are worked out
    // again.
    connect(DbgModePaiement, &QTableView::clicked, this, &TFrmAchat::MajBoutons);
    connect(DbgModePaiement, &QTableView::doubleClicked, this, &TFrmAchat::DbgModePaiementDblClick);
    // A double click outside the rows takes the same path, which makes it possible to create a
    // purchase from an empty grid.
    connect(DbgModePaiement, &TGrille::DoubleClicHorsLignes, this, &TFrmAchat::DbgModePaiementDblClick);

    auto* criteres = new QHBoxLayout;
    criteres->addWidget(new QLabel(QStringLiteral("Période du"), this));
    criteres->addWidget(EdDateDebut);
    criteres->addWidget(new QLabel(QStringLiteral("au"), this));
    criteres->addWidget(EdDateFin);
    criteres->addWidget(EdRechRef, 1);
    criteres->addWidget(CbxHorsDebours);
    criteres->addWidget(AdvPanelEntite);
    criteres->addWidget(BtnRechercher);
    auto* outils = new QHBoxLayout;
    for (QPushButton* b : {BtnSupprimer, BtnPointe, BtnVisuDoc, BtnAjouterDoc, BtnNumeriser, BtnStatAchat, BtnImprimer})
        outils->addWidget(b);
    outils->addStretch();
    outils->addWidget(Navigation);
    // Row 0 holds the initial amounts and row 1 the totals, with HT, TVA and TTC in columns 2 to 4
    // of both so that they line up. Column 0 is empty and takes the spare width, which pushes the
    // figures to the right.
    auto* totaux = new QGridLayout;
    totaux->setColumnStretch(0, 1);
    totaux->addWidget(new QLabel(QStringLiteral("Totaux"), this), 1, 1);
    totaux->addWidget(LblMontantInit, 0, 1);
    totaux->addWidget(LblMntInitHT, 0, 2);
    totaux->addWidget(LblMntInitTVA, 0, 3);
    totaux->addWidget(LblMntInitTTC, 0, 4);
    totaux->addWidget(LblMontantHT, 1, 2);
    totaux->addWidget(LblMontantTVA, 1, 3);
    totaux->addWidget(LblMontantTTC, 1, 4);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {BtnNouveau, BtnModifier, BtnDupliquer})
        actions->addWidget(b);
    actions->addStretch();
    actions->addWidget(BtnQuitter);
    // Built on the window, this layout becomes its own, and the widgets of the nested layouts are
    // arranged through it. The order of the calls below is the order from top to bottom.
    auto* page = new QVBoxLayout(this);
    page->addLayout(outils);
    page->addLayout(criteres);
    page->addWidget(DbgModePaiement, 1);
    page->addLayout(totaux);
    page->addLayout(actions);
    TaillerFenetre(*this, {1000, 560});
}

TFrmAchat::~TFrmAchat()
{
    // The module is still alive at this point, so the link is cut before it can reach a window
    // that is being destroyed.
    MdAchat->VueListe = nullptr;
    if (FrmAchat == this)
        FrmAchat = nullptr;
}

void TFrmAchat::done(int Resultat)
{
    // QDialog passes through done for acceptance, for rejection and for the closing cross, so the
    // main window is refreshed whichever way this one is left. The dialog is closed first.
    QDialog::done(Resultat);
    RafraichirPrincipaleApresModification();
}

void TFrmAchat::Charger()
{
    // The result isn't tested: after a failed load, the totals and buttons are still brought in
    // line with what the module holds.
    ExecuterCommande([this] { MdAchat->ChargerAchats(Filtres()); });
    // Once a load comes without initial amounts, the flag stays set for the following ones.
    // Starting from false, loads with AvecInit true, false, then true give false, true, true, so
    // the initial amounts appear for the first load only.
    sansInit_ = sansInit_ || !MdAchat->Totaux.AvecInit;
    AfficherTotaux(MdAchat->Totaux, !sansInit_);
    // A closed financial year changes the caption alone; the command stays available and leads to
    // the same slot.
    const QString modifier = ExerciceCourantCloture ? QStringLiteral("Visualiser") : QStringLiteral("Modifier");
    ActModifier->setText(modifier);
    BtnModifier->setText(modifier);
    MajBoutons();
}

void TFrmAchat::ActiverBoutons()
{
    const TSQuery& achats = MdAchat->TblAchat;
    const bool lignes = achats.Active() && !achats.IsEmpty();
    // The list can also hold revenue rows, which aren't purchases. On such a row printing and
    // statistics remain enabled, while modification, duplication, deletion, bank matching and
    // documents are off; on an empty list both groups are off.
    const bool achat = lignes && !MdAchat->LigneRecette();
    for (QWidget* action : std::initializer_list<QWidget*>{BtnModifier, BtnDupliquer, BtnSupprimer, BtnPointe})
        action->setEnabled(achat);
    ActModifier->setEnabled(achat);
    ActSupprimer->setEnabled(achat);
    for (QWidget* action : std::initializer_list<QWidget*>{BtnImprimer, BtnStatAchat})
        action->setEnabled(lignes);
    for (QWidget* documents : std::initializer_list<QWidget*>{BtnNumeriser, BtnAjouterDoc, BtnVisuDoc})
        documents->setEnabled(achat);
}

void TFrmAchat::Saisir()
{
    // The module must already have prepared the row, which is why the callers come here only after
    // their command has succeeded. The list is read again even if the entry was abandoned.
    SaisirAchat(*MdAchat, this);
    Charger();
}

void TFrmAchat::ActCreerExecute()
{
    // If the module fails to prepare the new row, the entry window isn't opened; modification and
    // duplication follow the same rule.
    if (ExecuterCommande([this] { MdAchat->Creer(); }))
        Saisir();
}

void TFrmAchat::ActModifierExecute()
{
    if (ExecuterCommande([this] { MdAchat->Modifier(); }))
        Saisir();
}

void TFrmAchat::BtnDupliquerClick()
{
    if (ExecuterCommande([this] { MdAchat->Dupliquer(); }))
        Saisir();
}

void TFrmAchat::DbgModePaiementDblClick()
{
    // With no row there is nothing to modify, so a double click on an empty list starts a new
    // purchase.
    MdAchat->TblAchat.IsEmpty() ? ActCreerExecute() : ActModifierExecute();
}

void TFrmAchat::ActSupprimerExecute()
{
    // The list is read again only when the command reports success; otherwise rows and totals stay
    // as they are.
    if (!ExecuterCommande([this] { MdAchat->SupprimerAchat(ConfirmerSuppression); }))
        return;
    Charger();
}

void TFrmAchat::BtnPointeClick()
{
    // A purchase is identified by its financial year and its ID together, so both are named as the
    // key. The list isn't loaded again here; only the buttons are worked out afresh.
    ExecuterCommande([this] { MdAchat->Pointer(); }, MdAchat->TblAchat, {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID")}, TCle::Automatique);
    MajBoutons();
}

void TFrmAchat::BtnImprimerClick()
{
    TSelectionLivre selection;
    // Reading the criteria is a guarded step of its own: if it fails, the printing below isn't
    // started with a half-filled selection.
    if (!ExecuterCommande([&] {
            const TFiltresLivre filtres = Filtres();
            selection.Debut = filtres.Debut;
            selection.Fin = filtres.Fin;
            selection.HorsDebours = filtres.HorsDebours;
            selection.Entite = filtres.Entite;
            // A name made only of spaces becomes empty here.
            selection.Fournisseur = filtres.Nom.trimmed();
        }))
        return;
    // The selection comes from Filtres(), as it does in Charger, so list and register follow the
    // same criteria. EditerLivre also receives the function that opens the book, the message for a
    // period without purchases and the member that designates the query of the report.
    ExecuterCommande([&] {
        EditerLivre(
            selection, OuvrirLivreAchats, QStringLiteral("Aucun achat réalisé sur la période définie"), QStringLiteral("A"), &TFrmEAchat::QrAchats);
    });
}

void TFrmAchat::BtnStatAchatClick()
{
    // The statistics start from the entity shown in the box at this moment, whether or not the
    // list was searched again since it changed.
    AfficherStatistiquesAchats(EdEntite->currentText());
}

void TFrmAchat::Documents(TActionDocument Action)
{
    // The keys are read from the current row, so there must be one; the three document buttons are
    // enabled only on a purchase row.
    const TSQuery& lignes = MdAchat->TblAchat;
    TProprietaireDocument piece;
    piece.DfType = GenreProprietaire::Achat;
    // The year goes along with the ID because the pair, not the ID alone, designates the purchase
    // that owns the documents.
    piece.IdExercice = lignes.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger();
    piece.IdAchat = lignes.FieldByName(QStringLiteral("ID")).AsInteger();
    ExecuterCommande([&] {
        // The number of documents comes from the row as last loaded, and the text is the message
        // for a purchase that has none.
        AgirSurDocuments(
            this, Action, piece, lignes.FieldByName(QStringLiteral("NB_DOC")).AsInteger(), QStringLiteral("Aucun document rattaché à cette dépense"));
    });
    // Reading the list again brings the "Documents" column up to date. It runs after viewing or a
    // failed action too, since the result isn't tested.
    Charger();
}
