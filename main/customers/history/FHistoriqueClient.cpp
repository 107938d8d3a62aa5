/*
 * Shows a customer's documents over a period with a dashboard and balance, and leads from there to
 * the preview, the print and the sales by article. HistoriqueClient asks for the period, has the
 * module compute its datasets, then opens the window on them; HistoriqueClientMenu first asks for
 * the customer and creates the modules itself. The window receives its period and balance ready
 * made, and showEvent puts them on screen. The free functions for the dashboard and the grid take
 * the module as a parameter and do not depend on the window.
 */
#include "FHistoriqueClient.h"

#include "ApercuClient.h"
#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "EditionsAutres.h"
#include "FArticleClient.h"
#include "FEHistoClient.h"
#include "FEditionOther.h"
#include "FSelClient.h"
#include "FSelHistoClient.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "ImpressionEdition.h"
#include "MClient.h"
#include "MHistoriqueClient.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <memory>

using donnees::Champ;
using donnees::S;

namespace {

// A row of the dashboard: its caption, then the fields of its count, amounts excluding VAT, VAT
// and including VAT, gains and losses (none where the row has no figure).
struct TLigneTableau {
    // In UTF-8, as it goes through S() before it is shown.
    const char* Libelle;
    // The position in the array is the column of the figure; a null entry leaves the cell empty.
    std::array<const char*, 6> Champs;
};

// The field names also serve as keys of the map of figures, so no field may appear in two cells:
// the second label would replace the first, which would then never be filled.
const TLigneTableau LignesTableau[] = {
    {"Rarod en cours ou acceptés", {"DEVIS", "MNT_DEVIS", "MNT_DEVIS_TVA", "MNT_DEVIS_TTC", nullptr, nullptr}},
    {"BdC en cours ou acceptés", {"BDC", "MNT_BDC", "MNT_BDC_TVA", "MNT_BDC_TTC", nullptr, nullptr}},
    {"Vuvovuda en attente de validation", {"FACT_BROU", "MNT_FACT_BROU", "MNT_FACT_BROU_TVA", "MNT_FACT_BROU_TTC", nullptr, nullptr}},
    {"Vuvovuda en attente de paiement", {"FACT_VAL", "MNT_FACT_VAL", "MNT_FACT_VAL_TVA", "MNT_FACT_VAL_TTC", nullptr, nullptr}},
    {"Vuvovuda réglées", {"FACT_REGLEE", "MNT_FACT_REGLEE", "MNT_FACT_REGLEE_TVA", "MNT_FACT_REGLEE_TTC", "MNT_GAINS", "MNT_PERTE"}},
    {"Acomptes ou paiements partiels", {"ACPT_PP", "ACPT_PP_MNT", "ACPT_PP_MNT_TVA", "ACPT_PP_MNT_TTC", nullptr, nullptr}},
    {"Avoirs remboursés", {"NB_AVOIR_RBT", "MNT_AVOIR_RBT", "MNT_AVOIR_RBT_TVA", "MNT_AVOIR_RBT_TTC", nullptr, nullptr}},
    {"Totaux encaissés", {"MNT_NBR_FACT_R", "MNT_TOT_FACT_R", "MNT_TOT_FACT_R_TVA", "MNT_TOT_FACT_R_TTC", "MNT_TOT_GAINS", "MNT_TOT_PERTE"}},
    {"Prévisionnel (Hors réglements)", {"MNT_NBR_FACT", "MNT_TOT_FACT", "MNT_TOT_FACT_TVA", "MNT_TOT_FACT_TTC", nullptr, nullptr}},
    {"Avoirs non remboursés", {"NB_AVOIR_NRBT", "MNT_AVOIR_NRBT", "MNT_AVOIR_NRBT_TVA", "MNT_AVOIR_NRBT_TTC", nullptr, nullptr}},
};

// The document columns in their order.
const char* const ColonnesDocuments[] = {"TYPE_DF", "DF_NUM", "DF_REFERENCE", "DF_DATE", "DF_VALIDEE", "DF_REGLEE", "DF_DATE_REGLEE", "DF_ANNULEE",
    "DF_MONTANT", "DF_MONTANT_TVA", "DF_MONTANT_REGLE"};

// By the longest number and the references: the widths of the number, object, date, validated,
// paid, paid-on, cancelled, amount and paid-amount columns; the kind and the VAT take 80.
struct TLargeurs {
    // Compared for equality with the longest number, not as an upper limit.
    int Longueur;
    // False when references are not entered; the object column then has width 0 and the other
    // columns share its room.
    bool References;
    std::array<int, 9> Largeurs;
};

// With references, a longer number takes its room from the object column, so the two still add up
// to the same: 85 + 144, 100 + 129 and 115 + 114 are all 229.
const TLargeurs TableLargeurs[] = {
    {8, true, {85, 144, 70, 60, 60, 70, 60, 80, 80}},
    {8, false, {85, 0, 100, 89, 89, 99, 89, 79, 79}},
    {13, true, {100, 129, 70, 60, 60, 70, 60, 80, 80}},
    {13, false, {100, 0, 97, 68, 87, 80, 87, 80, 80}},
    {15, true, {115, 114, 70, 60, 60, 70, 60, 80, 80}},
    {15, false, {115, 0, 94, 85, 85, 95, 85, 75, 75}},
};

// The balance's colour when it is zero or more: red 204, green 219, blue 70.
const QColor CouleurSoldePositif(204, 219, 70);

} // namespace

// Gives eleven widths in the order of ColonnesDocuments. The nine from the table are completed
// with 80 for the kind in front and 80 for the VAT before the paid amount. For 13 with references
// the result is 80, 100, 129, 70, 60, 60, 70, 60, 80, 80, 80.
QList<int> LargeursHistorique(int LongueurNumero, bool References)
{
    for (const TLargeurs& l : TableLargeurs)
        if (l.Longueur == LongueurNumero && l.References == References) {
            const auto& w = l.Largeurs;
            return {80, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], 80, w[8]};
        }
    // Used for a length missing from the table, for example 10, and for 0 when no prefix settings
    // are loaded. The object column stays visible here, even without references.
    return {64, 85, 175, 135, 105, 64, 79, 64, 64, 64, 64};
}

// Builds the widgets and keeps the values, without showing any figure yet: showEvent does that.
// The module is held by reference and must outlive the window.
TFrmHistoriqueClient::TFrmHistoriqueClient(TMdHistoriqueClient& Module, QWidget* AOwner, const QString& CliCode, const QString& RaisonSociale,
    const QDate& DateDebut, const QDate& DateFin, bool NonReglees, double Solde)
    : QDialog(AOwner)
    , Module(Module)
    , CliCode(CliCode)
    , RaisonSociale(RaisonSociale)
    , DateDebut(DateDebut)
    , DateFin(DateFin)
    , NonReglees(NonReglees)
    , Solde(Solde)
{
    setObjectName(QStringLiteral("FrmHistoriqueClient"));
    setWindowTitle(QStringLiteral("Historique Client"));

    const auto label = [this](const char* Nom, const QString& Texte) {
        auto* l = new QLabel(Texte, this);
        l->setObjectName(QString::fromLatin1(Nom));
        return l;
    };
    LblTitre = label("LblTitre", QStringLiteral("LISTE DES FACTURES EN ATTENTE DE REGLEMENT"));
    LblPeriode = label("LblPeriode", QStringLiteral("Période de visualisation du"));
    LblDateDebut = label("LblDateDebut", QString());
    LblAu = label("LblAu", QStringLiteral("au"));
    LblDateFin = label("LblDateFin", QString());
    LblSolde = label("LblSolde", QStringLiteral("Solde"));
    LblMontantSolde = label("LblMontantSolde", QString());

    TClientDataSet& documents = Module.Client.CdsFactClient;
    // The titles must follow the order of ColonnesDocuments, since title and field are matched by
    // position.
    DbgClient = GrilleHistorique(Module, QStringLiteral("DbgClient"),
        {S("Type"), S("N°"), S("Objet"), S("Date"), S("Validée"), S("Acc./Régl. le..."), S("le..."), S("Annulée"), S("H.T."), S("TVA"), S("Réglé")},
        this);
    Navigation = new TNavigation(&documents, this);
    Navigation->SelonBornes = true;
    // A move through the list can reach either end, so the buttons are brought up to date after
    // each of these clicks.
    for (QPushButton* b : {Navigation->BtnFirst, Navigation->BtnPrec, Navigation->BtnSuiv, Navigation->BtnLast})
        connect(b, &QPushButton::clicked, this, &TFrmHistoriqueClient::MajBoutons);

    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    BtnImprimer = BoutonVerre(this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol);
    BtnVisuDoc = BoutonVerre(this, QStringLiteral("BtnVisuDoc"), S("Aperçu"), GrisRepos, GrisSurvol,
        S("Visualiser le ou les documents rattachés au document sélectionné dans le tableau"));
    BtnDetailVente = BoutonVerre(this, QStringLiteral("BtnDetailVente"), QStringLiteral("Stat. achat"), GrisRepos, GrisSurvol,
        S("Afficher le détail des ventes de l'article"));
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnImprimerClick(); }); });
    connect(BtnVisuDoc, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnVisuDocClick(); }); });
    connect(BtnDetailVente, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnDetailVenteClick(); }); });

    auto* periode = new QHBoxLayout;
    for (QLabel* l : {LblPeriode, LblDateDebut, LblAu, LblDateFin})
        periode->addWidget(l);
    periode->addStretch();
    periode->addWidget(LblSolde);
    periode->addWidget(LblMontantSolde);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addWidget(BtnVisuDoc);
    bas->addWidget(BtnDetailVente);
    bas->addStretch();
    bas->addWidget(BtnImprimer);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblTitre);
    page->addLayout(periode);
    // This call also fills Tableau with the value labels by field name, which showEvent needs to
    // write the figures.
    page->addWidget(TableauHistorique(this, {S("Nombre"), S("HT"), S("TVA"), S("TTC"), S("Profits\ndivers"), S("Pertes\ndiverses")}, Tableau));
    page->addWidget(DbgClient, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {1000, 600});
}

// Builds the dashboard as a grid: captions in column 0, titles in row 0, figures from row 1 and
// column 1. The titles should be given in the order of the fields in a row. The labels belong to
// the returned widget and the map only points to them, so it must not be used once that widget is
// gone.
QWidget* TableauHistorique(QWidget* Parent, const QStringList& Titres, QMap<QString, QLabel*>& Figures)
{
    auto* cadre = new QWidget(Parent);
    cadre->setObjectName(QStringLiteral("PnlTableau"));
    auto* grille = new QGridLayout(cadre);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setVerticalSpacing(1);
    int colonne = 1;
    for (const QString& titre : Titres) {
        auto* t = new QLabel(titre, cadre);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grille->addWidget(t, 0, colonne++);
    }
    int ligne = 1;
    for (const TLigneTableau& l : LignesTableau) {
        grille->addWidget(new QLabel(S(l.Libelle), cadre), ligne, 0);
        for (int i = 0; i < int(l.Champs.size()); ++i) {
            // The cell stays blank and gets no map entry, so the filling loop has no label to
            // treat as a special case.
            if (l.Champs[size_t(i)] == nullptr)
                continue;
            const QString champ = QString::fromLatin1(l.Champs[size_t(i)]);
            auto* valeur = new QLabel(cadre);
            valeur->setObjectName(QStringLiteral("Db") + champ);
            valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            valeur->setMinimumWidth(90);
            grille->addWidget(valeur, ligne, i + 1);
            Figures.insert(champ, valeur);
        }
        ++ligne;
    }
    return cadre;
}

// Each key of the map is the name of the field to read. When the dashboard dataset is closed or
// empty the labels are cleared, so figures of an earlier customer cannot remain.
void AfficherTableauHistorique(const TMdHistoriqueClient& Module, const QMap<QString, QLabel*>& Figures)
{
    const TClientDataSet& tableau = Module.Client.CdsTablBord;
    for (auto it = Figures.cbegin(); it != Figures.cend(); ++it)
        it.value()->setText(tableau.Active() && !tableau.IsEmpty() ? tableau.FieldByName(it.key()).DisplayText() : QString());
}

// Makes the grid read-only and gives its model and itself to Parent. Column widths are left out:
// they depend on settings and are set by DimensionnerGrilleHistorique.
TGrille* GrilleHistorique(TMdHistoriqueClient& Module, const QString& Nom, const QStringList& Titres, QWidget* Parent)
{
    TClientDataSet& documents = Module.Client.CdsFactClient;
    QStringList champs;
    for (const char* champ : ColonnesDocuments)
        champs << QString::fromLatin1(champ);
    auto* modele = new DataSetModel(&documents, Parent);
    modele->SetColumns(champs, Titres);
    auto* grille = new TGrille(Nom, &documents, modele, Parent);
    grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grille;
}

void DimensionnerGrilleHistorique(TGrille& Grille)
{
    // One column holds the numbers of several kinds of document, so the longest setting decides:
    // lengths 8, 8 and 13 give 13. Without prefix settings the 0 leads to the default widths.
    const int longueur = Prefixe ? std::max({Prefixe->WLgNumFact(), Prefixe->WLgNumDev(), Prefixe->WLgNumFactAV()}) : 0;
    Grille.DimensionnerColonnes(LargeursHistorique(longueur, ParamGeneraux && ParamGeneraux->WSaisieReference()));
}

// Writes everything that depends on the period, the settings and the computed datasets. The
// dashboard labels and the grid already exist, made by the constructor.
void TFrmHistoriqueClient::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LblTitre->setVisible(NonReglees);
    // DebutHistorique as start date means the whole history. The text then says so, and both dates
    // with the "au" between them are hidden.
    const bool tout = DateDebut == DebutHistorique;
    LblPeriode->setText(tout ? QStringLiteral("Période de visualisation : Toutes") : QStringLiteral("Période de visualisation du"));
    LblDateDebut->setText(DateDebut.toString(QStringLiteral("dd/MM/yyyy")));
    LblDateFin->setText(DateFin.toString(QStringLiteral("dd/MM/yyyy")));
    for (QLabel* l : {LblDateDebut, LblAu, LblDateFin})
        l->setVisible(!tout);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());

    DimensionnerGrilleHistorique(*DbgClient);

    LblMontantSolde->setText(FormatFloat(S("### ##0.00 €;-### ##0.00 €;0.00 €"), Solde));
    QPalette couleurs = LblMontantSolde->palette();
    // A balance of exactly zero takes the positive colour.
    couleurs.setColor(QPalette::WindowText, Solde < 0 ? QColor(Qt::red) : CouleurSoldePositif);
    LblMontantSolde->setPalette(couleurs);
    AfficherTableauHistorique(Module, Tableau);
    MajBoutons();
}

// Preview and sales by article both start from a row of the list, so they are disabled when it is
// closed or empty. Printing stays available.
void TFrmHistoriqueClient::MajBoutons()
{
    const TClientDataSet& documents = Module.Client.CdsFactClient;
    const bool lignes = documents.Active() && !documents.IsEmpty();
    BtnVisuDoc->setEnabled(lignes);
    BtnDetailVente->setEnabled(lignes);
    Navigation->MajNavigation();
}

// The preview puts the list back on its row when it ends, so the buttons need no update
// afterwards.
void TFrmHistoriqueClient::BtnVisuDocClick()
{
    ApercuDocumentClient(Module);
}

void TFrmHistoriqueClient::BtnDetailVenteClick()
{
    CalculerArticlesClient(this, Module);
}

// Prints with the values the window was opened with, so the paper matches what is on screen.
void TFrmHistoriqueClient::BtnImprimerClick()
{
    ImprimerHistorique(Module, CliCode, RaisonSociale, DateDebut, DateFin, NonReglees, Solde);
}

// Prints from datasets already computed: it reopens the address but does not calculate the
// dashboard or the list again, so the values passed must be those used for the calculation.
void ImprimerHistorique(
    TMdHistoriqueClient& Module, const QString& CliCode, const QString& RaisonSociale, const QDate& DateDebut, const QDate& DateFin, bool NonReglees, double Solde)
{
    TMdClient& client = Module.Client;
    // The printed header takes the customer code from this dataset, so it is put on the right
    // customer first.
    donnees::Rouvrir(client.TblCliAdr, {{"CLI_CODE", CliCode}});
    // The same values are given twice: in this record, which the builder registered under "HC"
    // reads to make the PDF, and directly to the layout below. A new parameter has to be added to
    // both.
    TValeursEdition valeurs = ValeursPeriode(QStringLiteral("HC"), {}, DateDebut, DateFin);
    valeurs.CliCode = CliCode;
    valeurs.RaisonSociale = RaisonSociale;
    valeurs.EnAttente = NonReglees;
    valeurs.Solde = Solde;
    valeurs.Module = &client;
    // Whether to print in black and white is known only when this is called, so the layout is
    // built inside. It is destroyed when the lambda returns, so Sortir must be finished with the
    // report by then.
    ImprimerEdition(valeurs, [&](bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Sortir) {
        TFrmEHistoClient edition(client, CliCode, RaisonSociale, DateDebut, DateFin, NonReglees, Solde, NoirEtBlanc);
        Sortir(edition.QrHistoClient);
    });
}

// Cancelling the period or a failed calculation ends here without a window. The calculation must
// come before the window, which only displays its results.
void HistoriqueClient(QWidget* Proprietaire, TMdHistoriqueClient& Module, const QString& CliCode, const QString& RaisonSociale)
{
    QDateTime debut, fin;
    bool nonReglees = false;
    if (!SelectPeriodeHistoClient(debut, fin, nonReglees))
        return;
    double solde = 0;
    if (!Module.CalculerTableauBordClient(CliCode, RaisonSociale, debut.date(), fin.date(), nonReglees, solde))
        return;
    const TSQuery& clients = Module.Client.TblClient;
    // Code and name are taken from the customer row of the module after the calculation, not from
    // the parameters.
    TFrmHistoriqueClient fenetre(Module, Proprietaire, Champ(clients, "CLI_CODE").AsString(), Champ(clients, "CLI_RAISOC").AsString(), debut.date(),
        fin.date(), nonReglees, solde);
    fenetre.exec();
}

// For a start from the menu, with no customer card open: it creates its own customer module, which
// lasts as long as the window. Cancelling the choice of customer leaves before anything is
// created.
void HistoriqueClientMenu(QWidget* Proprietaire)
{
    QString code, nom;
    if (!SelectClient(code, nom))
        return;
    const auto client = std::make_unique<TMdClient>();
    // A new module starts without a customer, so its address and telephone datasets are opened on
    // the chosen code before the history is built on it.
    for (TSQuery* q : {&client->TblCliAdr, &client->TblCliAdrFact, &client->TblCliTel})
        donnees::Rouvrir(*q, {{"CLI_CODE", code}});
    // Refers to the customer module above; declared after it, it is destroyed first.
    TMdHistoriqueClient historique(*client);
    HistoriqueClient(Proprietaire, historique, code, nom);
}
