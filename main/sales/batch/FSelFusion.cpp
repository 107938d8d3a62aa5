/*
 * Merges several documents of one customer into one invoice. FusionDocuments asks for the
 * customer, fills CdsListeDevis in MdBaseFactDev and opens the screen of the kind only when there
 * are at least two documents. The list lives in that data module, so it has to be filled before
 * the screen is created. The ticks are a field of the same dataset, and "Valider" hands over to
 * TMdFusion, whose answer decides whether the screen closes.
 */
#include "FSelFusion.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FSelBdCFusion.h"
#include "FSelClient.h"
#include "FSelDevisFusion.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Grille.h"
#include "MBaseFactDev.h"
#include "MFusion.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "RafraichissementPrincipal.h"
#include "SelectionListe.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// The window of each kind.
struct TAspectFusion {
    QString Nom, Titre;
    QStringList Entetes;
    QSize Taille;
    // A white band above the grid.
    bool Bande;
    bool EntreeSurGrilleSeule;
};

// Both descriptions are built at the first call and kept, so the reference stays valid. A kind
// other than "BC" gets the quotes' window, the same default as in FusionDocuments.
const TAspectFusion& Aspect(const QString& TypeDF)
{
    static const TAspectFusion devis = {QStringLiteral("FrmSelDevisFusion"), QStringLiteral("Sélection des devis à fusionner dans une facture"),
        {QStringLiteral("N° devis"), QStringLiteral("Objet"), QStringLiteral("Date"), QStringLiteral("Sélection")}, {839, 456}, false, true};
    static const TAspectFusion commandes
        = {QStringLiteral("FrmSelBdCFusion"), QStringLiteral("Sélection des Bons de commandes à fusionner dans une facture"),
            {QStringLiteral("N° Bon de commande"), QStringLiteral("Référence"), QStringLiteral("Date"), QStringLiteral("Sélection")}, {839, 471},
            true, false};
    return TypeDF == QLatin1String("BC") ? commandes : devis;
}

const QString Coche = QStringLiteral("DF_SELECTION");

} // namespace

TFrmSelFusion::TFrmSelFusion(const QString& TypeDF, QWidget* parent)
    : QDialog(parent)
    , TVueParNoms(static_cast<QWidget&>(*this))
    , Module(new TMdFusion(TypeDF, this))
{
    const TAspectFusion& aspect = Aspect(TypeDF);
    entreeSurGrilleSeule_ = aspect.EntreeSurGrilleSeule;
    setObjectName(aspect.Nom);
    setWindowTitle(aspect.Titre);
    DonneesModifiees = false;

    TClientDataSet& liste = MdBaseFactDev->CdsListeDevis;
    FormaterDate(Champ(liste, "DF_DATE"));
    auto* source = new DataSetModel(&liste, this);
    source->SetColumns({QStringLiteral("DF_NUM"), QStringLiteral("DF_REF"), QStringLiteral("DF_DATE"), Coche}, aspect.Entetes);
    DbgListe = new TGrille(QStringLiteral("DbgListe"), &liste, source, this);
    DbgListe->setToolTip(QStringLiteral("Liste des devis - Utiliser la molette de la souris ou les boutons pour naviguer dans le tableau"));
    DbgListe->DimensionnerColonnes({164, 399, 109, 74});
    Navigation = new TNavigation(&liste, this);

    BtnTous = BoutonVerre(this, QStringLiteral("BtnTous"), QStringLiteral("Tous"), GrisRepos, GrisSurvol);
    BtnSelUn = BoutonVerre(this, QStringLiteral("BtnSelUn"), QStringLiteral("Sélection"), GrisRepos, GrisSurvol,
        QStringLiteral("Cliquer sur ce bouton pour sélectionner l'avoir du tableau"));
    BtnOk = BoutonVerre(this, QStringLiteral("BtnOk"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Valider votre sélection"));
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    // Push buttons in a dialog are auto-default in Qt, and Enter would press one of them. Turning
    // this off leaves eventFilter alone to decide what Enter does.
    for (QPushButton* bouton : {BtnTous, BtnSelUn, BtnOk, BtnAnnuler})
        bouton->setAutoDefault(false);

    connect(BtnSelUn, &QPushButton::clicked, this, &TFrmSelFusion::BtnSelUnClick);
    connect(BtnTous, &QPushButton::clicked, this, &TFrmSelFusion::BtnTousClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmSelFusion::BtnOkClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgListe, &QTableView::doubleClicked, this, &TFrmSelFusion::BtnSelUnClick);
    connect(DbgListe, &QTableView::clicked, this, &TFrmSelFusion::MajBoutonsNavigation);

    auto* page = new QVBoxLayout(this);
    if (aspect.Bande) {
        auto* bande = new QWidget(this);
        bande->setFixedHeight(12);
        bande->setAutoFillBackground(true);
        bande->setStyleSheet(QStringLiteral("background-color: white;"));
        page->addWidget(bande);
    }
    page->addWidget(DbgListe, 1);
    auto* selection = new QHBoxLayout;
    selection->addWidget(BtnTous);
    selection->addWidget(BtnSelUn);
    selection->addStretch();
    selection->addWidget(Navigation);
    page->addLayout(selection);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnOk);
    bas->addWidget(BtnAnnuler);
    page->addLayout(bas);
    TaillerFenetre(*this, aspect.Taille);

    // The window sees the keys before its controls do.
    for (QWidget* controle : findChildren<QWidget*>())
        controle->installEventFilter(this);
    // Handed over last, once the controls exist. The filter above covers only the children present
    // at that point: a control added later would not have its keys seen.
    Module->Vue = this;
}

TFrmSelFusion::~TFrmSelFusion()
{
    // The module is still alive here; it must not keep a view that is being destroyed.
    Module->Vue = nullptr;
}

void TFrmSelFusion::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    MajBoutonsNavigation();
    DbgListe->setFocus();
}

// QDialog's accept and reject both end here, so the main window is refreshed after a merge as well
// as after a cancel, once the dialog is closed.
void TFrmSelFusion::done(int Resultat)
{
    QDialog::done(Resultat);
    RafraichirPrincipaleApresModification();
}

// Returning true keeps the key from the control it was meant for; other events go on to the base
// class.
bool TFrmSelFusion::eventFilter(QObject* Objet, QEvent* Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(Event)->key();
        if (touche == Qt::Key_Escape) {
            BtnAnnuler->click();
            return true;
        }
        // For quotes the flag is true: Enter on BtnTous fails the test and goes on, Enter on the
        // grid merges. For orders the flag is false, so the first half passes whatever the
        // control.
        if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && (!entreeSurGrilleSeule_ || Objet == DbgListe)) {
            BtnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(Objet, Event);
}

void TFrmSelFusion::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmSelFusion::BtnSelUnClick()
{
    BasculerSelection(MdBaseFactDev->CdsListeDevis, Coche, BtnTous);
    MajBoutonsNavigation();
}

void TFrmSelFusion::BtnTousClick()
{
    SelectionnerTous(MdBaseFactDev->CdsListeDevis, Coche, BtnTous);
}

void TFrmSelFusion::BtnOkClick()
{
    // The screen closes only on a true from Fusionner; a refusal or an exception never reaches
    // accept, and the user can change the ticks and try again.
    ExecuterCommande([this] {
        if (Module->Fusionner())
            accept();
    });
}

void FusionDocuments(const QString& TypeDF)
{
    const TTextesFusion& textes = TextesFusion(TypeDF);
    QString code, nom;
    if (!SelectClient(code, nom))
        return;
    int nombre = 0;
    // A failed fill leaves here: nombre would still be 0 and bring up the message for a customer
    // without documents.
    if (!ExecuterCommande([&] { nombre = MdBaseFactDev->RemplirListeDevis(textes.TypeDF, code); }))
        return;
    // 0 and 1 each have their own message; from 2 on there is something to merge.
    if (nombre < 2) {
        MessageDlgErreur(nombre == 0 ? textes.AucunDocument : textes.UnSeulDocument);
        return;
    }
    // The two globals are of different types, so each kind needs its own call.
    if (textes.TypeDF == QLatin1String("BC"))
        CreerFicheSelect(FrmSelBdCFusion);
    else
        CreerFicheSelect(FrmSelDevisFusion);
}
