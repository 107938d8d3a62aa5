/*
 * Shows the receipts still awaited in a read-only grid, with three totals below it, and reloads
 * them when the entity changes. The dialog owns its data module and publishes it through a global
 * pointer from construction to destruction. The first load waits for the first show; later ones
 * come from the entity box and follow the same path: run the query, copy the totals to the labels,
 * update the navigation buttons. On closing, the shared RecetteEnregistree flag is passed to the
 * refresh of the main window.
 */
#include "FListeReglement.h"

#include "BoutonVerre.h"
#include "ChoixEntite.h"
#include "ColonnesDocuments.h"
#include "DataSetModel.h"
#include "FLivrePeriode.h"
#include "Globales.h"
#include "Grille.h"
#include "Navigation.h"
#include "RafraichissementPrincipal.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Positions in the SetColumns list below: the number is column 1, the object column 3 and the
// customer column 4. They must follow any change in that list.
enum Colonne { ColNum = 1, ColRef = 3, ColRaisoc };

// The number, object and customer columns together always take 360 pixels.
constexpr TLargeursNumero LargeursParLongueur[] = {{8, 85, 130, 145, 275}, {13, 100, 120, 140, 260}, {15, 115, 100, 145, 245}};

} // namespace

// Clearing the flag here means that, when the list closes, it reports receipts saved since this
// opening and not earlier ones.
void PublierModuleListe(TMdListeReglement* Module)
{
    MdListeReglement = Module;
    RecetteEnregistree = false;
}

// Does nothing if another module has been published since, so closing an older list does not
// withdraw the newer one's module.
void RetirerModuleListe(TMdListeReglement* Module)
{
    if (MdListeReglement == Module)
        MdListeReglement = nullptr;
}

TFrmListeReglement::TFrmListeReglement(QWidget* parent)
    : QDialog(parent)
    , Module(new TMdListeReglement(this))
{
    setObjectName(QStringLiteral("FrmListeReglement"));
    setWindowTitle(QStringLiteral("Liste des règlements en attente"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmListeReglement = this;
    PublierModuleListe(Module);
    TClientDataSet& factures = Module->CdsFactures;

    AdvPanelEntite = PanneauEntite(this, QStringLiteral("AdvPanelEntite"), LblEntite, EdEntite);

    auto* modele = new DataSetModel(&factures, this);
    modele->SetColumns({QStringLiteral("DF_DATE"), QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE"), QStringLiteral("DF_REF"),
                           QStringLiteral("CLI_RAISOC"), QStringLiteral("DF_MONTANT_HT"), QStringLiteral("DF_MONTANT_TVA"),
                           QStringLiteral("DF_MONTANT"), QStringLiteral("DF_DEJA_REGLE"), QStringLiteral("DF_RESTE")},
        {QStringLiteral("Date"), QStringLiteral("N° Facture"), QStringLiteral("Type"), QStringLiteral("Objet"), QStringLiteral("Raison sociale"),
            QStringLiteral("HT"), QStringLiteral("TVA"), QStringLiteral("TTC"), QStringLiteral("Réglé"), QStringLiteral("En attente")});
    DbgFD = new TGrille(QStringLiteral("DbgFD"), &factures, modele, this);
    DbgFD->setToolTip(
        QStringLiteral("Liste des réglements en attente - Utiliser la molette de la souris ou les boutons pour naviguer dans le tableau"));
    Navigation = new TNavigation(&factures, this);
    // Shortcuts to buttons that belong to Navigation; the dialog must not delete them.
    BtnFirst = Navigation->BtnFirst;
    BtnPrec = Navigation->BtnPrec;
    BtnSuiv = Navigation->BtnSuiv;
    BtnLast = Navigation->BtnLast;

    LblTotaux = new QLabel(QStringLiteral("Totaux"), this);
    LblTotaux->setObjectName(QStringLiteral("LblTotaux"));
    LblMontant = LabelMontant(this, QStringLiteral("LblMontant"));
    LblRegle = LabelMontant(this, QStringLiteral("LblRegle"));
    LblEnAtt = LabelMontant(this, QStringLiteral("LblEnAtt"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));

    // Connected once the box is built, so whatever PanneauEntite does to it triggers no load
    // before the labels and the navigation bar exist.
    connect(EdEntite, &QComboBox::currentTextChanged, this, &TFrmListeReglement::ChargerReglementsEnAttente);
    connect(DbgFD, &QTableView::clicked, this, &TFrmListeReglement::MajBoutonsNavigation);
    // QDialog routes reject through done, so this button also reaches the refresh of the main
    // window.
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* totaux = new QHBoxLayout;
    totaux->addStretch();
    totaux->addWidget(LblTotaux);
    for (QLabel* montant : {LblMontant, LblRegle, LblEnAtt})
        totaux->addWidget(montant);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(AdvPanelEntite);
    page->addWidget(DbgFD, 1);
    page->addLayout(totaux);
    page->addLayout(bas);
    TaillerFenetre(*this, {1000, 560});

    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmListeReglement::~TFrmListeReglement()
{
    // The module is a child of the dialog and is deleted after this body, so the global pointer is
    // withdrawn while the module still exists.
    RetirerModuleListe(Module);
    if (FrmListeReglement == this)
        FrmListeReglement = nullptr;
}

void TFrmListeReglement::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Data is loaded on the first show only, whereas the column widths are applied again on every
    // show.
    if (!charge_) {
        charge_ = true;
        ChargerReglementsEnAttente();
    }
    AjusterColonnes();
}

void TFrmListeReglement::done(int Resultat)
{
    // The dialog is closed first and the main window refreshed afterwards. The flag is a global,
    // so reading it here does not depend on the dialog.
    QDialog::done(Resultat);
    RafraichirPrincipaleApresModification(RecetteEnregistree);
}

void TFrmListeReglement::ChargerReglementsEnAttente()
{
    ExecuterCommande([this] { Module->ChargerReglementsEnAttente(EdEntite->currentText()); });
    // Read after the load, because the module's totals go with the rows it has just fetched.
    const TTotauxAttente& totaux = Module->TotauxAttente;
    AfficherMontant(LblMontant, totaux.Montant);
    AfficherMontant(LblRegle, totaux.Regle);
    AfficherMontant(LblEnAtt, totaux.EnAttente);
    MajBoutonsNavigation();
}

void TFrmListeReglement::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmListeReglement::AjusterColonnes()
{
    // Ten starting widths in column order; the call below receives the list by name to adapt the
    // number, object and customer entries.
    QList<int> largeurs = {80, 100, 70, 120, 140, 80, 80, 80, 80, 80};
    // In each row of the table the last figure is the sum of the two before it, as in 130 + 145 =
    // 275: the object and customer widths together.
    LargeursParNumero(largeurs, ColNum, ColRef, ColRaisoc, LargeursParLongueur);
    DbgFD->DimensionnerColonnes(largeurs);
}
