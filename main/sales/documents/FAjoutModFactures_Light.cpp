/*
 * Builds and drives the entry window of one sales document, whose data stays in the sales module
 * and not in the window. The constructor assembles the header, lines, totals and button zones,
 * registers the window as the module's VueSaisie, then displays the document, so the widgets must
 * exist by then. Header fields are bound to the document record, while buttons, shortcuts and
 * switches hand their work to Executer, which runs it against that record. Once shown, the window
 * prepares the contact sets and adapts its controls to the settings and the document type. The
 * line grid, its navigator and its hint all read CdsLigFactAff.
 */
#include "FAjoutModFactures_Light.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "DataSetModel.h"
#include "FieldBinder.h"
#include "Globales.h"
#include "Grille.h"
#include "MFactures.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "SaisieDate.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextBrowser>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

using namespace donnees;

namespace {

QLabel* Etiquette(QWidget* Parent, const char* Nom, const QString& Texte)
{
    auto* l = Nomme<QLabel>(Parent, Nom);
    l->setText(Texte);
    return l;
}

// Starts at "0,00" and is bound to no field here: the figure changes only when code writes the
// label. Right alignment keeps the decimals of the stacked amounts under each other.
QLabel* Montant(QWidget* Parent, const char* Nom)
{
    auto* l = Etiquette(Parent, Nom, QStringLiteral("0,00"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(80);
    return l;
}

// The name matters beyond layout: showEvent passes "CbxDebours" and "CbxAutoLiquidation" to
// Activer, so renaming either box needs the same change there.
QCheckBox* Case(QWidget* Parent, const char* Nom, const QString& Texte)
{
    auto* c = Nomme<QCheckBox>(Parent, Nom);
    c->setText(Texte);
    return c;
}

} // namespace

// MdFactures must exist before the window is created, since it is dereferenced in the initialiser
// list.
TFrmAjoutModFactures_Light::TFrmAjoutModFactures_Light(QWidget* parent)
    : QDialog(parent)
    , TVueParNoms(static_cast<QWidget&>(*this))
    , Module(*MdFactures)
    , entete_(new TFieldBinder(&MdFactures->DsFactures, this))
{
    setObjectName(QStringLiteral("FrmAjoutModFactures_Light"));
    // Closing the window deletes it, so no pointer to it may be used after a close; the destructor
    // resets the two shared ones.
    setAttribute(Qt::WA_DeleteOnClose);
    qrTypePaiement_.SetSQL(QStringLiteral("Select CODE, LIBELLE From TYPE_PAIEMENT Order By CODE"));
    dsTypePaiement_.SetDataSet(&qrTypePaiement_);
    // These two queries depend on :DF_NUM, so they can only be opened once a document number has
    // been given; here they just receive their text.
    qrDateRelance_.SetSQL(QStringLiteral("Select NUMERO_ENVOI, DATE_RELANCE From RELANCE Where DF_NUM =:DF_NUM"));
    qrRembAvoir_.SetSQL(QStringLiteral("Select DF_NUM_RBT From ACHAT Where DF_NUM_AV =:DF_NUM Order By DF_NUM_RBT"));
    dsTypeRemise_.SetDataSet(&MdFactures->QrTypeRemise);
    FrmAjoutModFactures_Light = this;

    // The lines zone has the stretch on both axes: header and buttons keep their natural height,
    // the totals their fixed width, and extra window space goes to the grid.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);
    page->addWidget(Entete());
    auto* milieu = new QHBoxLayout;
    milieu->addWidget(Lignes(), 1);
    milieu->addWidget(Totaux());
    page->addLayout(milieu, 1);
    page->addWidget(Boutons());
    TaillerFenetre(*this, {994, 581});

    // From here on the module can reach the window, so this waits until all four zones are built.
    // AfficherDocument follows for the same reason: it fills those widgets.
    Module.VueSaisie = this;
    // The module outlives this window, so a flag left true by an earlier entry would otherwise
    // carry over to this document.
    Module.EnregistrementAcompte = false;
    AfficherDocument();
    // Without general settings the hints keep their default behaviour.
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

// Each pointer is cleared only if it still designates this window. If window A is open and window
// B is built, both pointers move to B; deleting A afterwards must not take them away from B.
TFrmAjoutModFactures_Light::~TFrmAjoutModFactures_Light()
{
    if (Module.VueSaisie == this)
        Module.VueSaisie = nullptr;
    if (FrmAjoutModFactures_Light == this)
        FrmAjoutModFactures_Light = nullptr;
}

// Controls are created first and placed in rows afterwards. Qt's default tab order follows
// creation, so moving a creation changes the keyboard path even when the screen looks the same.
// The local helpers capture by reference and must not be kept after the return; the connected
// lambdas capture by value because they run later.
QWidget* TFrmAjoutModFactures_Light::Entete()
{
    auto* zone = Nomme<QWidget>(this, "AdvPanel1");
    TSDataSource* ds = &Module.DsFactures;
    const auto texte = [&](const char* Nom, const char* ChampLie) {
        auto* t = Nomme<TSDBText>(zone, Nom);
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(ChampLie));
        return t;
    };
    // Goes through the binder, unlike the display texts, which are tied to the data source
    // themselves. The length limit also cuts text set by code, so Longueur must not be smaller
    // than what the column can hold.
    const auto edit = [&](const char* Nom, const char* ChampLie, int Longueur) {
        auto* e = Nomme<QLineEdit>(zone, Nom);
        e->setMaxLength(Longueur);
        entete_->Bind(e, QString::fromLatin1(ChampLie));
        return e;
    };
    const auto bouton = [&](const char* Nom, const QString& Libelle, const QString& Bulle) {
        return BoutonVerre(zone, QString::fromLatin1(Nom), Libelle, GrisRepos, GrisSurvol, Bulle);
    };

    LblFactDev = Etiquette(zone, "LblFactDev", QStringLiteral("Facture N°"));
    FA6122012600000 = texte("FA6122012600000", "DF_NUM");
    LblDateFacture = Etiquette(zone, "LblDateFacture", QStringLiteral("Date"));
    EdDateFacture = texte("EdDateFacture", "DF_DATE");
    BtnDateFacture = bouton("BtnDateFacture", QStringLiteral("..."), QStringLiteral("Modifier la date du document"));
    BtnDateFacture->setMinimumSize(32, 24);
    LblReference = Etiquette(zone, "LblReference", QStringLiteral("Objet *"));
    EdReference = edit("EdReference", "DF_REF", 60);
    auto* lblBdc = Etiquette(zone, "LblNumBdcClient", QStringLiteral("N° BdC client"));
    EdNumBdcClient = edit("EdNumBdcClient", "NUM_BDC_CLIENT", 64);

    BtnSelectClient = bouton("BtnSelectClient", QStringLiteral("..."), QStringLiteral("Sélectionner un client"));
    LblSelectClient = Etiquette(zone, "LblSelectClient", QStringLiteral("Sélection Client"));
    BtnAjoutClient = bouton("BtnAjoutClient", QStringLiteral("+"), QStringLiteral("Ajouter un nouveau client"));
    LblAjoutClient = Etiquette(zone, "LblAjoutClient", QStringLiteral("Créer Client"));
    for (QPushButton* b : {BtnSelectClient, BtnAjoutClient})
        b->setMinimumSize(32, 24);
    SDBText1 = texte("SDBText1", "CLI_RAISOC");
    SDBText1->setMinimumWidth(180);
    BtnSelectDevisBdc = bouton("BtnSelectDevisBdc", QStringLiteral("..."), QStringLiteral("Sélectionner un devis ou un bon de commande"));
    BtnSelectDevis = bouton("BtnSelectDevis", QStringLiteral("..."), QStringLiteral("Sélectionner un devis"));
    for (QPushButton* b : {BtnSelectDevisBdc, BtnSelectDevis})
        b->setMinimumSize(32, 24);
    LblSelectDevisBdC = Etiquette(zone, "LblSelectDevisBdC", QStringLiteral("Selection Rarod/BdC"));
    connect(BtnSelectDevisBdc, &QPushButton::clicked, this, [this] { Executer([this] { ImporterDevis(true); }); });
    connect(BtnSelectDevis, &QPushButton::clicked, this, [this] { Executer([this] { ImporterDevis(false); }); });

    LblEcheance = Etiquette(zone, "LblEcheance", QStringLiteral("Date échéance *"));
    EdDateEcheance = SaisieDate("EdDateEcheance", zone, *entete_, "DF_DATE_ECHEANCE");
    // Ten characters fit a day, a month and a four-digit year with two separators: 2 + 1 + 2 + 1 +
    // 4.
    EdDateEcheance->setMaxLength(10);
    LblModePaiement = Etiquette(zone, "LblModePaiement", QStringLiteral("Mode de paiement"));
    EdModePaiement = Nomme<TSDBLookupComboBox>(zone, "EdModePaiement");
    // The list comes from TYPE_PAIEMENT: the user sees LIBELLE, and the matching CODE is what goes
    // into DF_TYPE_PAIEMENT.
    EdModePaiement->SetListSource(&dsTypePaiement_);
    EdModePaiement->SetKeyField(QStringLiteral("CODE"));
    EdModePaiement->SetListField(QStringLiteral("LIBELLE"));
    EdModePaiement->SetDataSource(ds);
    EdModePaiement->SetDataField(QStringLiteral("DF_TYPE_PAIEMENT"));

    // Not bound to a field, unlike the boxes made by caseLiee below: a click only reaches the
    // module through AutreEntite.
    CbxEntite = Case(zone, "CbxEntite", QStringLiteral("Autre Entité"));
    EdAideEntite = edit("EdAideEntite", "ENTITE_RAISOC", 64);
    BtnAideEntite = bouton("BtnAideEntite", QStringLiteral("..."), QStringLiteral("Sélectionner une entité"));
    LblNumAdherent = Etiquette(zone, "LblNumAdherent", QStringLiteral("N° adhérent *"));
    EdNumAdherent = edit("EdNumAdherent", "NUM_ADHERENT", 64);
    BtnAideAdherent = bouton("BtnAideAdherent", QStringLiteral("..."), QStringLiteral("Sélectionner une entreprise adhérente"));
    for (QPushButton* b : {BtnAideEntite, BtnAideAdherent})
        b->setMinimumSize(32, 24);
    LblEntrepriseAdh = Etiquette(zone, "LblEntrepriseAdh", QString());

    // Creates a box and binds it at once, so that its field is already tied when the bascule
    // connections are made further down.
    const auto caseLiee = [&](const char* Nom, const QString& Libelle, const char* ChampLie) {
        auto* c = Case(zone, Nom, Libelle);
        entete_->Bind(c, QString::fromLatin1(ChampLie));
        return c;
    };
    CbxAvoirDevis = caseLiee("CbxAvoirDevis", QStringLiteral("Appliquer Avoir"), "AVOIR_DEVIS");
    CbxAcompteForce = caseLiee("CbxAcompteForce", QStringLiteral("Forcer l'acompte"), "ACPT_DV_FORC");
    CbxAutoLiquidation = caseLiee("CbxAutoLiquidation", QStringLiteral("Auto-Liquidation"), "AUTO_LIQUIDATION");
    CbxDebours = caseLiee("CbxDebours", QStringLiteral("Facture de débours"), "DF_DEBOURS");
    CbxFactureFinalisee = caseLiee("CbxFactureFinalisee", QStringLiteral("Facture validée"), "DF_VALIDE");
    CbxRgltEffectue = caseLiee("CbxRgltEffectue", QStringLiteral("Facture réglée"), "DF_REGLEE");
    // These two boxes only show DF_VALIDE and DF_REGLEE. Left enabled, a click would write the
    // flag through the binder without going through Finaliser or EncaisserDocument.
    CbxFactureFinalisee->setEnabled(false);
    CbxRgltEffectue->setEnabled(false);

    LblAnnulation = Etiquette(zone, "LblAnnulation", QString());
    EdAnnulation = texte("EdAnnulation", "DF_FA_AV_ASS");
    const char* noms[] = {"LblRelance1", "LblRelance2", "LblRelance3"};
    const char* dates[] = {"LblDateRelance1", "LblDateRelance2", "LblDateRelance3"};
    const QString titres[] = {QStringLiteral("1ière relance"), QStringLiteral("2ième relance"), QStringLiteral("3ième relance")};
    // The three arrays are parallel and the lists are filled in the same order: index 1 gives
    // "LblRelance2", "LblDateRelance2" and "2ième relance". The layout loop below relies on it to
    // put each date beside its title.
    for (int i = 0; i < 3; ++i) {
        LblRelances << Etiquette(zone, noms[i], titres[i]);
        LblDatesRelances << Etiquette(zone, dates[i], QString());
        LblDatesRelances.back()->setMinimumWidth(65);
    }

    // Five rows, so that the header fits a small screen: the document, its customer with the
    // member company, its terms and entity, its switches with the reminders, its state.
    const auto rang = [](std::initializer_list<QWidget*> Controles, bool Ressort = true) {
        auto* ligne = new QHBoxLayout;
        ligne->setSpacing(5);
        for (QWidget* w : Controles)
            ligne->addWidget(w);
        // Without the trailing stretch the caller can give the spare width to one widget through
        // setStretchFactor: EdReference in the first row, SDBText1 in the second. With it, the
        // controls stay packed to the left.
        if (Ressort)
            ligne->addStretch();
        return ligne;
    };
    auto* colonne = new QVBoxLayout(zone);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(3);
    auto* numero = rang(
        {LblFactDev, FA6122012600000, LblDateFacture, EdDateFacture, BtnDateFacture, LblReference, EdReference, lblBdc, EdNumBdcClient}, false);
    numero->setStretchFactor(EdReference, 1);
    colonne->addLayout(numero);
    auto* client = rang({BtnSelectClient, LblSelectClient, BtnAjoutClient, LblAjoutClient, SDBText1, BtnSelectDevisBdc, BtnSelectDevis,
                            LblSelectDevisBdC, LblNumAdherent, EdNumAdherent, BtnAideAdherent, LblEntrepriseAdh},
        false);
    client->setStretchFactor(SDBText1, 1);
    colonne->addLayout(client);
    colonne->addLayout(rang({LblEcheance, EdDateEcheance, LblModePaiement, EdModePaiement, CbxEntite, EdAideEntite, BtnAideEntite}));
    auto* cases = rang({CbxAvoirDevis, CbxAcompteForce, CbxAutoLiquidation, CbxDebours});
    for (int i = 0; i < 3; ++i) {
        cases->addWidget(LblRelances[i]);
        cases->addWidget(LblDatesRelances[i]);
    }
    colonne->addLayout(cases);
    colonne->addLayout(rang({CbxFactureFinalisee, CbxRgltEffectue, LblAnnulation, EdAnnulation}));
    // The last call wins: 150 replaces the 180 set at creation and lets the customer row shrink
    // further on a small screen.
    SDBText1->setMinimumWidth(150);
    EdNumAdherent->setMaximumWidth(70);
    EdNumBdcClient->setMaximumWidth(140);
    EdAideEntite->setMaximumWidth(180);

    // Wires a button to a method through Executer. The member pointer is captured by value, since
    // this helper is gone when the click comes, and passing the window as context ends the
    // connection with it.
    const auto commande = [this](QAbstractButton* Bouton, void (TFrmAjoutModFactures_Light::*Methode)()) {
        connect(Bouton, &QAbstractButton::clicked, this, [this, Methode] { Executer([this, Methode] { (this->*Methode)(); }); });
    };
    commande(BtnSelectClient, &TFrmAjoutModFactures_Light::SelectionnerClient);
    commande(BtnAjoutClient, &TFrmAjoutModFactures_Light::AjouterClient);
    commande(BtnDateFacture, &TFrmAjoutModFactures_Light::ChangerDate);
    commande(BtnAideAdherent, &TFrmAjoutModFactures_Light::ChoisirAdherent);
    commande(BtnAideEntite, &TFrmAjoutModFactures_Light::ChercherEntite);
    // The binder has written the box's flag when these run.
    const auto bascule = [this](QCheckBox* Case, void (TMdFactures::*Methode)(bool)) {
        // Uses clicked and not toggled: Qt emits clicked for the user's action but not for
        // setChecked, so loading a record into the box does not run the module's recalculation.
        // Keep the Bind calls ahead of these connections, as slots of one signal run in connection
        // order.
        connect(Case, &QCheckBox::clicked, this, [this, Methode](bool Coche) { Executer([this, Methode, Coche] { (Module.*Methode)(Coche); }); });
    };
    bascule(CbxAutoLiquidation, &TMdFactures::BasculerAutoLiquidation);
    bascule(CbxDebours, &TMdFactures::BasculerDebours);
    bascule(CbxAcompteForce, &TMdFactures::ForcerAcompte);
    bascule(CbxEntite, &TMdFactures::AutreEntite);
    auto* aideDebours = new QAction(QStringLiteral("Aide débours"), CbxDebours);
    aideDebours->setObjectName(QStringLiteral("MenuItem1"));
    CbxDebours->addAction(aideDebours);
    // With this policy Qt builds the right-click menu from the actions added to the box, so the
    // addAction above is what makes the entry appear.
    CbxDebours->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(aideDebours, &QAction::triggered, this, [this] { Executer([this] { AideDebours(); }); });
    return zone;
}

// The button triggers the action instead of calling a method, so button and shortcut share one
// path and the tooltip is the action's text. Only the click is linked: disabling the action does
// not grey the button, so both have to be handled. The window is a temporary parent; the zone's
// layout takes the button over.
QPushButton* TFrmAjoutModFactures_Light::BoutonLigne(const char* Nom, const QString& Signe, QAction* Action)
{
    auto* b = BoutonVerre(this, QString::fromLatin1(Nom), Signe, GrisRepos, GrisSurvol, Action->text());
    b->setMinimumSize(32, 26);
    connect(b, &QPushButton::clicked, Action, &QAction::trigger);
    return b;
}

QWidget* TFrmAjoutModFactures_Light::Lignes()
{
    auto* zone = Nomme<QWidget>(this, "AdvPanel8");
    TClientDataSet& lignes = Module.CdsLigFactAff;
    // The model, the grid and the navigator are given the same set, so that they agree on the
    // lines shown; the line commands act on that set too.
    auto* modele = new DataSetModel(&lignes, this);
    DbgFactDev = new TGrille(QStringLiteral("DbgFactDev"), &lignes, modele, zone);
    DbgFactDev->setMouseTracking(true);
    // Item views receive mouse and tooltip events on their viewport, not on the view itself, so
    // the filter has to sit there; eventFilter tests for this same object.
    DbgFactDev->viewport()->installEventFilter(this);
    DbgFactDev->setContextMenuPolicy(Qt::ActionsContextMenu);
    Navigation = new TNavigation(&lignes, zone);
    RveHint = Nomme<QTextBrowser>(this, "RveHint");
    // This flag makes the browser a floating top-level window that can extend past the grid and
    // the dialog, which is why it is later moved in screen coordinates.
    RveHint->setWindowFlags(Qt::ToolTip);
    // A click on a link would otherwise make the browser load the target in place of the
    // designation.
    RveHint->setOpenLinks(false);
    RveHint->resize(300, 120);
    RveHint->hide();
    // A link of the designation tells its target when hovered.
    connect(RveHint, &QTextBrowser::highlighted, RveHint, [this](const QUrl& Lien) { QToolTip::showText(QCursor::pos(), Lien.toString(), RveHint); });

    const auto action = [this](const char* Nom, const QString& Texte, const QKeySequence& Touche) {
        auto* a = new QAction(Texte, this);
        a->setObjectName(QString::fromLatin1(Nom));
        a->setShortcut(Touche);
        // The shortcut works wherever the focus is in the window, but only because the action is
        // also added to the window just below; an action attached to no widget never receives its
        // keys.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    ActCreer = action("ActCreer", QStringLiteral("Ajouter une ligne"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    ActModifier = action("ActModifier", QStringLiteral("Modifier la ligne"), QKeySequence(Qt::CTRL | Qt::Key_M));
    ActSupprimer = action("ActSupprimer", QStringLiteral("Supprimer la ligne"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ActMonter = action("ActMonter", QStringLiteral("Monter la ligne"), QKeySequence(Qt::CTRL | Qt::Key_U));
    ActDescendre = action("ActDescendre", QStringLiteral("Descendre la ligne"), QKeySequence(Qt::CTRL | Qt::Key_D));
    // Added to the grid and not to the window, so it is the entry of the grid's context menu,
    // whereas the five actions above stay out of that menu. It has no shortcut.
    ActDupliquerLigne = new QAction(QStringLiteral("Dupliquer la ligne"), DbgFactDev);
    ActDupliquerLigne->setObjectName(QStringLiteral("ActDupliquerLigne"));
    DbgFactDev->addAction(ActDupliquerLigne);
    connect(ActCreer, &QAction::triggered, this, [this] { Executer([this] { CreerLigne(); }); });
    connect(ActModifier, &QAction::triggered, this, [this] { Executer([this] { ModifierLigne(); }); });
    connect(ActDupliquerLigne, &QAction::triggered, this, [this] { Executer([this] { DupliquerLigne(); }); });
    connect(ActMonter, &QAction::triggered, this, [this] { Executer([this] { MonterLigne(); }); });
    connect(ActDescendre, &QAction::triggered, this, [this] { Executer([this] { DescendreLigne(); }); });
    connect(ActSupprimer, &QAction::triggered, this, [this] { Executer([this] { SupprimerLigne(); }); });
    // The navigator is refreshed first, whatever follows. A document in viewing mode then gets a
    // message and stops there; otherwise the line opens for editing, provided there is one.
    connect(DbgFactDev, &QTableView::doubleClicked, this, [this] {
        Executer([this] {
            MajBoutonsNavigation();
            if (Module.ModeVisualisation) {
                MessageDlgErreur(QStringLiteral("Cette facture n'est plus modifiable"));
                return;
            }
            if (!Module.CdsLigFactAff.IsEmpty())
                ModifierLigne();
        });
    });
    connect(DbgFactDev, &QTableView::clicked, this, [this] { MajBoutonsNavigation(); });

    // One bar of line buttons per kind family; the labels are shared.
    auto* barres = new QGridLayout;
    barres->setSpacing(2);
    barres->setContentsMargins(0, 0, 0, 0);
    // Indexed by family then by command, [f][r], while the arrays that follow are indexed by
    // command alone. All must keep the order add, modify, delete, up, down.
    const char* familles[4][5] = {{"BtnAjoutLigFact", "BtnModLigFact", "BtnSuppLigFact", "BtnUp", "BtnDown"},
        {"BtnAjoutLigneDevis", "BtnModifierLigneDevis", "BtnSupprimerLigneDevis", "BtnMonterLigneDevis", "BtnDescendreLigneDevis"},
        {"BtnAjoutLigBdC", "BtnModLigBdC", "BtnSuppLigBdC", "BtnUpBdC", "BtnDownBdC"},
        {"BtnAjoutLigAvoir", "BtnModifierLigneAvoir", "BtnSupprimerLigneAvoir", "BtnMonterLigneAvoir", "BtnDescendreLigneAvoir"}};
    QAction* actions[5] = {ActCreer, ActModifier, ActSupprimer, ActMonter, ActDescendre};
    const QString signes[5] = {QStringLiteral("+"), QStringLiteral("…"), QStringLiteral("−"), QStringLiteral("▲"), QStringLiteral("▼")};
    const char* libelles[5] = {"LblAjoutLigFact", "LblModifLigFacture", "LblSuppLigFacture", "LblMonterLigFacture", "LblDownLigFacture"};
    // Addresses of the label members, so that the loop can assign them; the labels are left empty
    // here and get their text elsewhere.
    QLabel** etiquettes[5] = {&LblAjoutLigFact, &LblModifLigFacture, &LblSuppLigFacture, &LblMonterLigFacture, &LblDownLigFacture};
    // One grid row per command, with the four families' buttons side by side in its first cell.
    // For r = 2 these are BtnSuppLigFact, BtnSupprimerLigneDevis, BtnSuppLigBdC and
    // BtnSupprimerLigneAvoir, all triggering ActSupprimer next to the single LblSuppLigFacture.
    for (int r = 0; r < 5; ++r) {
        auto* boutons = new QHBoxLayout;
        boutons->setSpacing(0);
        for (int f = 0; f < 4; ++f)
            boutons->addWidget(BoutonLigne(familles[f][r], signes[r], actions[r]));
        barres->addLayout(boutons, r, 0);
        *etiquettes[r] = Etiquette(zone, libelles[r], QString());
        (*etiquettes[r])->setWordWrap(true);
        (*etiquettes[r])->setFixedWidth(110);
        barres->addWidget(*etiquettes[r], r, 1);
    }
    // Rows 0 to 4 are taken, so the empty row 5 absorbs the spare height and keeps the buttons at
    // the top.
    barres->setRowStretch(5, 1);

    // The line buttons in a column beside the grid, which takes the rest of the width.
    auto* grille = new QVBoxLayout;
    grille->addWidget(DbgFactDev, 1);
    grille->addWidget(Navigation);
    auto* ligne = new QHBoxLayout(zone);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->addLayout(barres);
    ligne->addLayout(grille, 1);
    return zone;
}

// The variable rang is the next free row and every block advances it, so inserting a row shifts
// the following ones by itself. As built, the five first amounts take rows 0 to 4, the deposit 5,
// the four panels 6 to 9, VAT and the grand total 10 and 11, the discount 12 and the buttons 13 to
// 16.
QWidget* TFrmAjoutModFactures_Light::Totaux()
{
    auto* zone = Nomme<QWidget>(this, "AdvPanel10");
    auto* grille = new QGridLayout(zone);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setVerticalSpacing(2);
    int rang = 0;
    // One row: a caption, an amount and its currency, in a panel when the row has one.
    const auto ligne = [&](QLabel* Titre, QLabel* Valeur, const char* Panneau = nullptr) -> QWidget* {
        QWidget* hote = zone;
        QGridLayout* g = grille;
        int r = rang++;
        // The panel spans the three columns of the outer grid and has its own grid, in which the
        // row number restarts at 0.
        if (Panneau) {
            hote = Nomme<QWidget>(zone, Panneau);
            g = new QGridLayout(hote);
            g->setContentsMargins(0, 0, 0, 0);
            grille->addWidget(hote, r, 0, 1, 3);
            r = 0;
        }
        // Both labels were created under the zone; moving them into the panel makes them appear
        // and disappear with it.
        Titre->setParent(hote);
        Valeur->setParent(hote);
        g->addWidget(Titre, r, 0);
        g->addWidget(Valeur, r, 1);
        g->addWidget(new QLabel(QStringLiteral("€"), hote), r, 2);
        g->setColumnStretch(0, 1);
        return hote;
    };
    LblTotLigne = Etiquette(zone, "LblTotLigne", QStringLiteral("Total HT"));
    HCMntTotHT = Montant(zone, "HCMntTotHT");
    ligne(LblTotLigne, HCMntTotHT);
    LblFDP = Etiquette(zone, "LblFDP", QStringLiteral("Frais de port HT"));
    LblMntFactOptPort = Montant(zone, "LblMntFactOptPort");
    ligne(LblFDP, LblMntFactOptPort);
    LblFDD = Etiquette(zone, "LblFDD", QStringLiteral("Frais de dossier HT"));
    LblMntFactOptDossier = Montant(zone, "LblMntFactOptDossier");
    ligne(LblFDD, LblMntFactOptDossier);
    LblEcoPart = Montant(zone, "LblEcoPart");
    ligne(Etiquette(zone, "LblTitreEcoPart", QStringLiteral("Dont eco-part.")), LblEcoPart);
    HCMntTot = Montant(zone, "HCMntTot");
    ligne(Etiquette(zone, "LblHCMntTot", QStringLiteral("Total HT")), HCMntTot);
    LblAcompteDemande = Etiquette(zone, "LblAcompteDemande", QStringLiteral("Acompte demandé"));
    EdAcompte = Nomme<QLineEdit>(zone, "EdAcompte");
    EdAcompte->setMaxLength(10);
    EdAcompte->setAlignment(Qt::AlignRight);
    // Filters characters, not numbers: digits, comma, dot and minus are accepted in any order, as
    // is an empty entry. "12,50" passes and "12 €" does not, but "-" passes too, so matching text
    // is not necessarily an amount.
    EdAcompte->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,-]*")), EdAcompte));
    entete_->Bind(EdAcompte, QStringLiteral("DF_ACOMPTE"));
    grille->addWidget(LblAcompteDemande, rang, 0);
    grille->addWidget(EdAcompte, rang, 1);
    // The row number advances only with the third cell, so caption, entry and currency share the
    // same row.
    grille->addWidget(new QLabel(QStringLiteral("€"), zone), rang++, 2);
    HCVersement = Montant(zone, "HCVersement");
    LblVersement = Etiquette(zone, "LblVersement", QStringLiteral("Versement"));
    PnlVersement = ligne(LblVersement, HCVersement, "PnlVersement");
    HCAvoir = Montant(zone, "HCAvoir");
    PnlAvoir = ligne(Etiquette(zone, "LblAvoir", QStringLiteral("Avoir(s) client")), HCAvoir, "PnlAvoir");
    HCAvoirRembourse = Montant(zone, "HCAvoirRembourse");
    PnlAvoirRembourse = ligne(Etiquette(zone, "LblAvoirRembourse", QStringLiteral("Avoir(s) remboursé(s)")), HCAvoirRembourse, "PnlAvoirRembourse");
    HCARegler = Montant(zone, "HCARegler");
    LblARegler = Etiquette(zone, "LblARegler", QStringLiteral("Solde"));
    PnlARegler = ligne(LblARegler, HCARegler, "PnlARegler");
    HCTotalTVA = Montant(zone, "HCTotalTVA");
    ligne(Etiquette(zone, "LblTotalTVA", QStringLiteral("Total TVA")), HCTotalTVA);
    HCTotalTTC = Montant(zone, "HCTotalTTC");
    LblHCMntTotHT = Etiquette(zone, "LblHCMntTotHT", QStringLiteral("Total TTC"));
    ligne(LblHCMntTotHT, HCTotalTTC);

    auto* remise = new QHBoxLayout;
    // DF_TYPE_REMISE is both the key in the list and the document field that receives the choice,
    // while DF_REMISE_LIB is what the user reads. The value itself is a separate field, DF_REMISE,
    // edited beside it.
    EdTypeRemPrinc = Nomme<TSDBLookupComboBox>(zone, "EdTypeRemPrinc");
    EdTypeRemPrinc->SetListSource(&dsTypeRemise_);
    EdTypeRemPrinc->SetKeyField(QStringLiteral("DF_TYPE_REMISE"));
    EdTypeRemPrinc->SetListField(QStringLiteral("DF_REMISE_LIB"));
    EdTypeRemPrinc->SetDataSource(&Module.DsFactures);
    EdTypeRemPrinc->SetDataField(QStringLiteral("DF_TYPE_REMISE"));
    EdRemise = Nomme<QLineEdit>(zone, "EdRemise");
    EdRemise->setAlignment(Qt::AlignRight);
    EdRemise->setMaximumWidth(70);
    entete_->Bind(EdRemise, QStringLiteral("DF_REMISE"));
    LblUTRemise = Etiquette(zone, "LblUTRemise", QString());
    remise->addWidget(new QLabel(QStringLiteral("Remise"), zone));
    remise->addWidget(EdTypeRemPrinc, 1);
    remise->addWidget(EdRemise);
    remise->addWidget(LblUTRemise);
    grille->addLayout(remise, rang++, 0, 1, 3);

    const auto bouton = [&](const char* Nom, const QString& Libelle) {
        auto* b = BoutonVerre(zone, QString::fromLatin1(Nom), Libelle, GrisRepos, GrisSurvol);
        b->setMinimumHeight(26);
        grille->addWidget(b, rang++, 0, 1, 3);
        return b;
    };
    // In a button text Qt shows a doubled ampersand as one; a single one would vanish and turn the
    // next character into a keyboard mnemonic.
    BtnFDP_Eco_Part = bouton("BtnFDP_Eco_Part", QStringLiteral("Frais de port && de dossier"));
    BtnFactAC = bouton("BtnFactAC", QStringLiteral("Visualiser acomptes client"));
    BtnVisuAvoirs = bouton("BtnVisuAvoirs", QStringLiteral("Visualiser avoirs client"));
    BtnCommentaire = bouton("BtnCommentaire", QStringLiteral("Commentaire"));
    connect(BtnFDP_Eco_Part, &QPushButton::clicked, this, [this] { Executer([this] { OuvrirFrais(); }); });
    connect(BtnCommentaire, &QPushButton::clicked, this, [this] { Executer([this] { EditerCommentaire(); }); });
    connect(BtnVisuAvoirs, &QPushButton::clicked, this, [this] { Executer([this] { VisualiserAvoirs(); }); });
    connect(BtnFactAC, &QPushButton::clicked, this, [this] { Executer([this] { VisualiserAcomptes(); }); });
    // Here rang is 17, the first row after the last button; stretching it pushes everything above
    // to the top.
    grille->setRowStretch(rang, 1);
    zone->setFixedWidth(280);
    return zone;
}

// Actions on the document stand on the left and those that end the entry on the right, separated
// by the stretch between the two loops.
QWidget* TFrmAjoutModFactures_Light::Boutons()
{
    auto* zone = Nomme<QWidget>(this, "AdvPanel3");
    const auto bouton = [&](const char* Nom, const QString& Libelle, TColor Repos = GrisRepos, TColor Survol = GrisSurvol) {
        auto* b = BoutonVerre(zone, QString::fromLatin1(Nom), Libelle, Repos, Survol);
        b->setMinimumWidth(100);
        return b;
    };
    BtnFinaliser = bouton("BtnFinaliser", QStringLiteral("Finaliser"));
    BtnImprimer = bouton("BtnImprimer", QStringLiteral("Imprimer"), BleuRepos, BleuSurvol);
    BtnApercu = bouton("BtnApercu", QStringLiteral("Aperçu"));
    BtnAvoir = bouton("BtnAvoir", QStringLiteral("Avoir"));
    BtnEncaisser = bouton("BtnEncaisser", QStringLiteral("Marquer comme payé"));
    BtnAnnuler = bouton("BtnAnnuler", QStringLiteral("Annuler"));
    BtnEnregistrer = bouton("BtnEnregistrer", QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    BtnFermer = bouton("BtnFermer", QStringLiteral("Fermer"));
    auto* ligne = new QHBoxLayout(zone);
    ligne->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {BtnFinaliser, BtnImprimer, BtnApercu, BtnAvoir, BtnEncaisser})
        ligne->addWidget(b);
    ligne->addStretch();
    for (QPushButton* b : {BtnAnnuler, BtnEnregistrer, BtnFermer})
        ligne->addWidget(b);
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { Executer([this] { Enregistrer(); }); });
    connect(BtnFinaliser, &QPushButton::clicked, this, [this] { Executer([this] { Finaliser(); }); });
    // Same command as the Escape key in keyPressEvent, so both ways of giving up the entry behave
    // alike.
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { Executer([this] { AnnulerSaisie(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, [this] { Executer([this] { FermerFenetre(); }); });
    connect(BtnAvoir, &QPushButton::clicked, this, [this] { Executer([this] { CrediterFacture(); }); });
    connect(BtnEncaisser, &QPushButton::clicked, this, [this] { Executer([this] { EncaisserDocument(); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { Executer([this] { BtnImprimerClick(); }); });
    connect(BtnApercu, &QPushButton::clicked, this, [this] { Executer([this] { BtnApercuClick(); }); });
    return zone;
}

// The one place that tells ExecuterCommande which record the commands concern: TblFactures,
// identified by DF_NUM and DF_TYPE. New commands should be connected through it, since a direct
// call would bypass whatever ExecuterCommande puts around them.
void TFrmAjoutModFactures_Light::Executer(const std::function<void()>& Commande)
{
    ExecuterCommande(Commande, Module.TblFactures, {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")});
}

void TFrmAjoutModFactures_Light::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Executer([this] {
        TSQuery& contacts = Module.TblContactCli;
        // Closed before the parameter changes, because an open query keeps the rows of its
        // previous customer; reopening reads the contacts of the CLI_CODE on this document.
        contacts.Close();
        contacts.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(Champ(Module.TblFactures, "CLI_CODE").AsString());
        contacts.Open();
        TClientDataSet& saisis = Module.CdsContactCli;
        // EmptyDataSet needs an open set and CreateDataSet a closed one. Either way the in-memory
        // contacts end up open and empty, ready for the contact dialog.
        if (saisis.Active())
            saisis.EmptyDataSet();
        else
            saisis.CreateDataSet();
    });
    // With no company loaded this is false and the four member controls are hidden.
    const bool cooperative = Entreprise && Entreprise->WSpCooperativeSAP();
    // The list type is spelled out because the pointers are of different widget classes, from
    // which the compiler could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{LblNumAdherent, EdNumAdherent, BtnAideAdherent, LblEntrepriseAdh})
        w->setVisible(cooperative);
    const bool reference = ParamGeneraux && ParamGeneraux->WSaisieReference();
    LblReference->setVisible(reference);
    EdReference->setVisible(reference);
    const TDataSet& entete = Module.TblFactures;
    ColorerCommentaire();
    // The two switches exclude each other: the one already set disables the other's box. Were both
    // set, only the first test would act and CbxDebours would be disabled; with neither set, this
    // code changes nothing.
    if (Champ(entete, "AUTO_LIQUIDATION").AsString() == oui)
        Activer(QStringLiteral("CbxDebours"), false);
    else if (Champ(entete, "DF_DEBOURS").AsString() == oui)
        Activer(QStringLiteral("CbxAutoLiquidation"), false);
    const QString type = Champ(entete, "DF_TYPE").AsString();
    // For these two types the box is hidden altogether, whatever the test above decided about its
    // enabled state.
    if (type == QLatin1String("DV") || type == QLatin1String("BC"))
        CbxDebours->hide();
    // The first line, ready to be read from the keyboard.
    DbgFactDev->setFocus();
}

void TFrmAjoutModFactures_Light::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmAjoutModFactures_Light::keyPressEvent(QKeyEvent* event)
{
    // The base class answers Escape by rejecting the dialog, which would close it without
    // AnnulerSaisie; hence the return before the base call.
    if (event->key() == Qt::Key_Escape) {
        Executer([this] { AnnulerSaisie(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// Serves the hint of the grid: a tooltip request shows or hides it, and the mouse leaving the
// viewport hides it. Events of other objects go straight to the base class.
bool TFrmAjoutModFactures_Light::eventFilter(QObject* Objet, QEvent* Evenement)
{
    if (Objet == DbgFactDev->viewport()) {
        if (Evenement->type() == QEvent::ToolTip) {
            // The designation of the hovered line beside its cell; no hint elsewhere.
            const auto* aide = static_cast<QHelpEvent*>(Evenement);
            // The event was sent to the viewport, so its position is already in the coordinates
            // indexAt expects. Below the last line the index is invalid and the hint is hidden.
            const QModelIndex cellule = DbgFactDev->indexAt(aide->pos());
            if (cellule.isValid() && cellule.column() == 1) {
                QString html;
                // Reads the hovered line, which need not be the current one. The grid row is used
                // as the record's position, so the model must keep showing the lines in the set's
                // order.
                Module.CdsLigFactAff.WithRecord(cellule.row(), [&] { html = Champ(Module.CdsLigFactAff, "ART_DESIGNATION").AsString(); });
                const QRect zone = DbgFactDev->visualRect(cellule);
                RveHint->setHtml(html);
                // The hint's corner goes to the top right of the cell. A cell starting at x = 100
                // and 200 wide has its right edge at 299 in the viewport, which is then converted
                // to screen coordinates.
                RveHint->move(DbgFactDev->viewport()->mapToGlobal(QPoint(zone.right(), zone.top())));
                RveHint->show();
            } else
                RveHint->hide();
            // Consumes the request even when nothing is shown, so that the view does not add its
            // own tooltip.
            return true;
        }
        // Not consumed: the event continues to the base class, and the view still learns that the
        // mouse has left.
        if (Evenement->type() == QEvent::Leave)
            RveHint->hide();
    }
    return QDialog::eventFilter(Objet, Evenement);
}

// Takes no argument because the constructor displays the document the sales module holds, which
// must therefore be in place before this call. The global handed over is the one the constructor
// sets and the destructor clears.
void OuvrirSaisieDocument()
{
    CreerFicheSelect(FrmAjoutModFactures_Light);
}
