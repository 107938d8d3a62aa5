/*
 * Lists declaration periods in a grid over an in-memory dataset and opens the declaration or the
 * calculation detail of the current row. The constructor creates the data module and ties the
 * grid, the navigation bar and the buttons to its CdsPeriode; the rows are built later, when the
 * window is shown. Cursor moves in that dataset set the label of the declare button, while clicks
 * refresh the navigation buttons. The window and its module are published in the globals
 * FrmSelCharges and MdSelCharges, which are released when the window closes or is destroyed.
 */
#include "FSelCharges.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FDetailCot.h"
#include "FPaiement_Mensuel_2.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Grille.h"
#include "Horloge.h"
#include "MSelCharges.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "RafraichissementPrincipal.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

TFrmSelCharges::TFrmSelCharges(QWidget* parent)
    : QDialog(parent)
    , Md(new TMdSelCharges(this))
{
    setObjectName(QStringLiteral("FrmSelCharges"));
    setWindowTitle(QStringLiteral("Déclaration des cotisations sociales et fiscales"));
    // Closing also destroys the dialog, so it has to be created with new and no pointer to it may
    // be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmSelCharges = this;
    MdSelCharges = Md;
    DonneesModifiees = false;

    TClientDataSet& periodes = Md->CdsPeriode;
    // The fields already exist here, because the module's constructor declares them; the formats
    // are set before any row is built.
    for (const char* date : {"PERIODE_DU", "PERIODE_AU", "DATE_RGLT"})
        FormaterDate(Champ(periodes, date));
    for (const char* montant : {"CHARGES_SOC", "PREV_LIB", "CHARGES_SOC_RGLT", "PREV_LIV_RGLT", "CONT_FORM_PRO", "CONT_FORM_PRO_RGLT",
             "MNT_FRAIS_CHAMBRE", "MNT_FRAIS_CHAMBRE_RGLT"})
        FormaterChamp(Champ(periodes, montant), QStringLiteral("### ##0.00;-### ##0.00;0.00"), QStringLiteral("0.00"));

    auto* modele = new DataSetModel(&periodes, this);
    // Names and titles are paired by position, ten of each. Due and paid amounts carry the same
    // titles, and the labels above the grid tell the two groups apart.
    modele->SetColumns({QStringLiteral("PERIODE_DU"), QStringLiteral("PERIODE_AU"), QStringLiteral("DATE_RGLT"), QStringLiteral("CHARGES_SOC"),
                           QStringLiteral("CONT_FORM_PRO"), QStringLiteral("MNT_FRAIS_CHAMBRE"), QStringLiteral("CHARGES_SOC_RGLT"),
                           QStringLiteral("CONT_FORM_PRO_RGLT"), QStringLiteral("MNT_FRAIS_CHAMBRE_RGLT"), QStringLiteral("DECLAREE")},
        {QStringLiteral("Période du"), QStringLiteral("Période au"), QStringLiteral("Date réglement"), QStringLiteral("Chrg. Sociales"),
            QStringLiteral("C.F.P."), QStringLiteral("Frais Chambre"), QStringLiteral("Chrg. Sociales"), QStringLiteral("C.F.P."),
            QStringLiteral("Frais Chambre"), QStringLiteral("Déclaration")});
    DbgModePaiement = new TGrille(QStringLiteral("DbgModePaiement"), &periodes, modele, this);
    Navigation = new TNavigation(&periodes, this);
    BtnDeclarer = BoutonVerre(this, QStringLiteral("BtnDeclarer"), QStringLiteral("Déclarer"), RougeRepos, RougeSurvol);
    BtnAfficherDetail = BoutonVerre(this, QStringLiteral("BtnAfficherDetail"), QStringLiteral("Détail Calcul"), BleuRepos, BleuSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);

    connect(BtnDeclarer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Declarer(); }); });
    connect(BtnAfficherDetail, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { AfficherDetail(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgModePaiement, &QTableView::clicked, this, &TFrmSelCharges::MajBoutonsNavigation);
    // A double click goes through the button, so it follows the same path as a click on it and
    // does nothing while the button is disabled.
    connect(DbgModePaiement, &QTableView::doubleClicked, BtnDeclarer, &QPushButton::click);
    for (QPushButton* b : {Navigation->BtnFirst, Navigation->BtnPrec, Navigation->BtnSuiv, Navigation->BtnLast})
        connect(b, &QPushButton::clicked, this, &TFrmSelCharges::MajBoutonsNavigation);
    // The callback holds this window's address, so the destructor has to unhook it.
    periodes.AfterScroll = [this](TDataSet&) { MajBoutonDeclarer(); };

    // The 3-3-3-1 stretches follow the ten columns: three dates, three amounts due, three amounts
    // declared, then the declaration flag. Reordering the columns means changing them too.
    auto* entetes = new QHBoxLayout;
    entetes->addStretch(3);
    entetes->addWidget(new QLabel(QStringLiteral("Cotisations à déclarer"), this), 3);
    entetes->addWidget(new QLabel(QStringLiteral("Cotisations déclarées"), this), 3);
    entetes->addStretch(1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnAfficherDetail);
    bas->addWidget(BtnDeclarer);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(entetes);
    page->addWidget(DbgModePaiement, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {980, 460});
}

TFrmSelCharges::~TFrmSelCharges()
{
    // A newer window may have taken the global over, so it is cleared just when it still points
    // here.
    if (FrmSelCharges == this)
        FrmSelCharges = nullptr;
    // Md is a child object and is destroyed after this body has run; without this line its dataset
    // could still call into a window already half destroyed.
    Md->CdsPeriode.AfterScroll = nullptr;
}

void TFrmSelCharges::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QDate aujourdhui = Maintenant().date();
    // The reference is the last day of the current month, so a due date anywhere in this month
    // counts as reached: on 10 February 2024 the list is built for 29 February.
    Md->ConstruireListe(QDate(aujourdhui.year(), aujourdhui.month(), aujourdhui.daysInMonth()));
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // The rows were just appended one after the other; the cursor goes back to the first before
    // the buttons are set from the current row.
    Md->CdsPeriode.First();
    MajBoutonDeclarer();
    MajBoutonsNavigation();
}

void TFrmSelCharges::keyPressEvent(QKeyEvent* event)
{
    // Enter is taken before QDialog sees it, as QDialog would press its default button instead.
    // Other keys go on to the base class, so Escape still closes the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnDeclarer->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmSelCharges::done(int r)
{
    // The close button, Escape and the window frame all end up here. Deletion on close does not
    // happen inside this call, so the members can still be read after it.
    QDialog::done(r);
    // The global is released before the main window is refreshed, and left alone if another module
    // has replaced this one.
    if (MdSelCharges == Md)
        MdSelCharges = nullptr;
    RafraichirPrincipaleApresModification();
}

void TFrmSelCharges::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmSelCharges::MajBoutonDeclarer()
{
    const TClientDataSet& periodes = Md->CdsPeriode;
    // The tests run in this order because a field can be read only from an open list with a
    // current row; a closed or empty list gives "Déclarer".
    const bool declaree = periodes.Active() && !periodes.IsEmpty() && Champ(periodes, "DECLAREE").AsString() == oui;
    BtnDeclarer->setText(declaree ? QStringLiteral("Modifier") : QStringLiteral("Déclarer"));
}

void TFrmSelCharges::AfficherDetail()
{
    TClientDataSet& periodes = Md->CdsPeriode;
    if (periodes.IsEmpty())
        return;
    // The detail works on the turnover stored in the row, not on a new reading, so it starts from
    // the same figures as the list.
    AfficherDetailCot(this, Champ(periodes, "PERIODE_DU").AsDateTime().date(), Champ(periodes, "PERIODE_AU").AsDateTime().date(),
        Champ(periodes, "MNT_TOT_BIENS_R").AsFloat(), Champ(periodes, "MNT_TOT_SERV_R").AsFloat(), 1, &periodes);
}

void TFrmSelCharges::Declarer()
{
    if (Md->CdsPeriode.IsEmpty())
        return;
    CreerFicheSelect(FrmPaiement_Mensuel_2);
    // The declaration can change DECLAREE without moving the cursor, in which case AfterScroll
    // does not run; the label is therefore worked out again here.
    MajBoutonDeclarer();
}
