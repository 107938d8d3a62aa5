#include "FRecette.h"

#include "BoutonVerre.h"
#include "ChoixEntite.h"
#include "ColonneCochee.h"
#include "ControlesParNom.h"
#include "DataSetModel.h"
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
#include "UClassesDates.h"
#include "UClassesParam.h"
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

// The column of the reconciled flag, shown as a tick box.
constexpr int ColPointe = 7;

} // namespace

void AfficherRecettes(QWidget* Appelant)
{
    TFrmRecette livre(Appelant, DebutExerciceCourant, FinExerciceCourant);
    livre.exec();
}

TFrmRecette::TFrmRecette(QWidget* AOwner, const QDate& DateDebut_, const QDate& DateFin_)
    : QDialog(AOwner)
    , Module(new TMdRecette(this))
    , DateDebut(DateDebut_)
    , DateFin(DateFin_)
{
    setObjectName(QStringLiteral("FrmRecette"));
    setWindowTitle(QStringLiteral("Recettes"));
    FrmRecette = this;
    RecetteEnregistree = false;
    Module->VueListe = this;
    TSQuery& recettes = Module->TblRecette;

    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    EdDateFin = new TDateSaisie(ControleDateFin, this);
    EdDateFin->setObjectName(QStringLiteral("EdDateFin"));
    for (TDateSaisie* date : {EdDateDebut, EdDateFin})
        date->setMaxLength(10);
    AdvPanelEntite = PanneauEntite(this, QStringLiteral("AdvPanelEntite"), LblEntite, EdEntite);
    EdRechRef = new QLineEdit(this);
    EdRechRef->setObjectName(QStringLiteral("EdRechRef"));
    EdRechRef->setMaxLength(60);
    EdRechRef->setToolTip(QStringLiteral("Saisir tout ou partie de la raison sociale du client"));
    CbxHorsDebours = new QCheckBox(QStringLiteral("Hors débours"), this);
    CbxHorsDebours->setObjectName(QStringLiteral("CbxHorsDebours"));
    CbxHorsDebours->setChecked(true);
    BtnRechercher = BoutonVerre(this, QStringLiteral("BtnRechercher"), QStringLiteral("Rechercher"), BleuRepos, BleuSurvol,
        QStringLiteral("Lancer la recherche sur la période et les critères saisis"));

    auto* modele = new DataSetModel(&recettes, this);
    modele->SetColumns(
        {QStringLiteral("RC_DATE"), QStringLiteral("RC_REF"), QStringLiteral("CLI_RAISOC"), QStringLiteral("RC_NATURE"), QStringLiteral("SUM_2"),
            QStringLiteral("SUM_1"), QStringLiteral("SUM"), QStringLiteral("RC_POINTE"), QStringLiteral("NB_DOC")},
        {QStringLiteral("Date"), QStringLiteral("Référence"), QStringLiteral("Raison Sociale"), QStringLiteral("Nature"),
            QStringLiteral("Montant HT"), QStringLiteral("TVA"), QStringLiteral("Montant TTC"), QStringLiteral("Pointé"),
            QStringLiteral("Documents")});
    auto* cochee = new TColonneCochee(ColPointe, this);
    cochee->setSourceModel(modele);
    DbgRecette = new TGrille(QStringLiteral("DbgRecette"), &recettes, cochee, this);
    DbgRecette->setToolTip(QStringLiteral("Liste des recettes - Double-cliquer sur une ligne pour la modifier"));
    Navigation = new TNavigation(&recettes, this);
    BtnFirst = Navigation->BtnFirst;
    BtnPrec = Navigation->BtnPrec;
    BtnSuiv = Navigation->BtnSuiv;
    BtnLast = Navigation->BtnLast;

    const auto bouton = [this](const char* Nom, const char* Libelle, const char* Bulle) {
        return BoutonVerre(this, QLatin1String(Nom), QString::fromUtf8(Libelle), BleuRepos, BleuSurvol, QString::fromUtf8(Bulle));
    };
    BtnNouveau = bouton("BtnNouveau", "Créer", "Saisir une nouvelle recette");
    BtnNouveau->hide();
    BtnModifier = bouton("BtnModifier", "Modifier", "Modifier la recette sélectionnée");
    BtnPointe = bouton("BtnPointe", "Rappr. bancaire", "Pointer la recette sélectionnée avec le relevé bancaire");
    BtnImprimer = bouton("BtnImprimer", "Imprimer", "Imprimer le livre des recettes de la période");
    BtnStatsRecette = bouton("BtnStatsRecette", "Statistiques", "Statistiques des recettes");
    BtnNumeriser = bouton("BtnNumeriser", "Numériser doc", "Numériser un document pour cette recette");
    BtnAjouterDoc = bouton("BtnAjouterDoc", "Rattacher doc.", "Rattacher un document à cette recette");
    BtnVisuDoc = bouton("BtnVisuDoc", "Visu. doc", "Visualiser les documents de cette recette");
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    ActCreer = ActionFenetre(this, QStringLiteral("ActCreer"), QStringLiteral("Créer"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    ActModifier = ActionFenetre(this, QStringLiteral("ActModifier"), QStringLiteral("Modifier"), QKeySequence(Qt::CTRL | Qt::Key_M));
    // Receipts are never deleted from the book: the action does nothing.
    ActSupprimer = ActionFenetre(this, QStringLiteral("ActSupprimer"), QStringLiteral("Supprimer"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ActSupprimer->setEnabled(false);

    LblMontantHT = LabelMontant(this, QStringLiteral("LblMontantHT"));
    LblMontantTVA = LabelMontant(this, QStringLiteral("LblMontantTVA"));
    LblMontantTTC = LabelMontant(this, QStringLiteral("LblMontantTTC"));
    LblMontantInit = new QLabel(QStringLiteral("Montant initial sur la période"), this);
    LblMontantInit->setObjectName(QStringLiteral("LblMontantInit"));
    LblMntInitHT = LabelMontant(this, QStringLiteral("LblMntInitHT"));
    LblMntInitTVA = LabelMontant(this, QStringLiteral("LblMntInitTVA"));
    LblMntInitTTC = LabelMontant(this, QStringLiteral("LblMntInitTTC"));

    connect(BtnRechercher, &QPushButton::clicked, this, &TFrmRecette::BtnRechercherClick);
    connect(BtnNouveau, &QPushButton::clicked, this, &TFrmRecette::ActCreerExecute);
    connect(ActCreer, &QAction::triggered, this, &TFrmRecette::ActCreerExecute);
    connect(BtnModifier, &QPushButton::clicked, this, &TFrmRecette::ActModifierExecute);
    connect(ActModifier, &QAction::triggered, this, &TFrmRecette::ActModifierExecute);
    connect(BtnPointe, &QPushButton::clicked, this, &TFrmRecette::BtnPointeClick);
    connect(BtnImprimer, &QPushButton::clicked, this, &TFrmRecette::BtnImprimerClick);
    connect(BtnStatsRecette, &QPushButton::clicked, this, &TFrmRecette::BtnStatsRecetteClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgRecette, &QTableView::clicked, this, &TFrmRecette::MajBoutonsNavigation);
    connect(DbgRecette, &QTableView::doubleClicked, this, &TFrmRecette::DbgRecetteDblClick);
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
    Module->VueListe = nullptr;
    if (FrmRecette == this)
        FrmRecette = nullptr;
}

void TFrmRecette::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (charge_)
        return;
    charge_ = true;
    EdDateDebut->setText(TexteDate(DateDebut));
    EdDateFin->setText(TexteDate(DateFin));
    ChargerRecettes();
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    DbgRecette->DimensionnerColonnes({80, 120, 180, 220, 90, 80, 90, 50, 70});
}

void TFrmRecette::done(int Resultat)
{
    QDialog::done(Resultat);
    RafraichirPrincipaleApresModification(RecetteEnregistree);
}

TFiltresRecette TFrmRecette::Filtres() const
{
    TFiltresRecette filtres;
    filtres.Debut = LireDateSaisie(EdDateDebut->text());
    filtres.Fin = LireDateSaisie(EdDateFin->text());
    filtres.Entite = EdEntite->currentText();
    filtres.Client = EdRechRef->text();
    filtres.HorsDebours = CbxHorsDebours->isChecked();
    return filtres;
}

void TFrmRecette::ChargerRecettes()
{
    ExecuterCommande([this] { Module->ChargerRecettes(Filtres()); });
    AfficherTotaux();
    MajBoutons();
}

void TFrmRecette::AfficherTotaux()
{
    const TTotauxRecette& totaux = Module->Totaux;
    AfficherMontant(LblMontantHT, totaux.HT);
    AfficherMontant(LblMontantTVA, totaux.TVA);
    AfficherMontant(LblMontantTTC, totaux.TTC);
    AfficherMontant(LblMntInitHT, totaux.InitHT);
    AfficherMontant(LblMntInitTVA, totaux.InitTVA);
    AfficherMontant(LblMntInitTTC, totaux.InitTTC);
    for (QLabel* label : {LblMontantInit, LblMntInitHT, LblMntInitTVA, LblMntInitTTC})
        label->setVisible(totaux.AvecInit);
}

void TFrmRecette::MajBoutons()
{
    MajBoutonsNavigation();
    ActiverBoutons();
}

void TFrmRecette::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmRecette::ActiverBoutons()
{
    const TSQuery& recettes = Module->TblRecette;
    const bool lignes = recettes.Active() && !recettes.IsEmpty();
    const bool modifiable = lignes && !Module->LigneRemboursement();
    BtnModifier->setEnabled(modifiable);
    ActModifier->setEnabled(modifiable);
    for (QWidget* action : std::initializer_list<QWidget*>{BtnPointe, BtnImprimer, BtnStatsRecette})
        action->setEnabled(lignes);
    // The documents of a receipt are scanned, attached and viewed from their own windows, which
    // the book does not open yet.
    for (QWidget* documents : std::initializer_list<QWidget*>{BtnNumeriser, BtnAjouterDoc, BtnVisuDoc})
        documents->setEnabled(false);
}

void TFrmRecette::BtnRechercherClick()
{
    QDate debut, fin;
    if (LirePeriodeSaisie(EdDateDebut, EdDateFin, debut, fin))
        ChargerRecettes();
}

void TFrmRecette::Saisir()
{
    {
        TFrmAjoutModRec saisie(this);
        saisie.exec();
    }
    ChargerRecettes();
}

void TFrmRecette::ActCreerExecute()
{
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
    Module->TblRecette.IsEmpty() ? ActCreerExecute() : ActModifierExecute();
}

void TFrmRecette::BtnPointeClick()
{
    ExecuterCommande([this] { Module->Pointer(); }, Module->TblRecette, {QStringLiteral("ID_EXERCICE"), QStringLiteral("ID")});
    AfficherTotaux();
    MajBoutons();
}

void TFrmRecette::BtnImprimerClick()
{
    TFiltresRecette filtres;
    TTotauxRecette totaux;
    bool lignes = false;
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
            if (mode == 0) {
                // Printed at once, the pages still carry the total of their own count.
                PreparerAvecTotal(livre.QrRecette);
                ImprimerPagesPreparees(livre.QrRecette, 1, livre.QrRecette.NombrePages());
            } else
                ApercuEditionLivre(livre.QrRecette, QStringLiteral("R"), QString(), filtres.Debut, filtres.Fin, filtres.HorsDebours, totaux.InitTTC,
                    totaux.InitHT, totaux.InitTVA, totaux.TTC, totaux.HT, totaux.TVA);
        });
    MdBaseFactDev->QrERecette.Close();
}

void TFrmRecette::BtnStatsRecetteClick()
{
    AfficherStatistiquesRecettes(EdEntite->currentText());
}
