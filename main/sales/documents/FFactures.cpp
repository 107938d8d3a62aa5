/*
 * Shows the list of documents of one type and starts the commands on the selected one. The type is
 * taken from TypeDFCourant on construction and decides the columns, labels, filters and buttons.
 * Each command goes through Lancer(), which runs it under ExecuterCommande and then recomputes the
 * buttons from the current row. Filtrer() rebuilds and reopens the query of the shared module,
 * whose TblFactures also serves as header to the entry screen. That is why opening a document
 * means setting the module's mode flags, loading its lines and options, and only then showing the
 * entry screen.
 */
#include "FFactures.h"

#include "BoutonVerre.h"
#include "ConditionsRecherche.h"
#include "ControlesRecherche.h"
#include "CouleursEtats.h"
#include "DataSetModel.h"
#include "DeclarationModule.h"
#include "DispositionListe.h"
#include "ChargementDocument.h"
#include "ChoixEntite.h"
#include "ExportLignes.h"
#include "FAjoutModFactures_Light.h"
#include "FSelClient.h"
#include "Globales.h"
#include "Grille.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "MiseEnPageVente.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "RafraichissementPrincipal.h"
#include "TailleEcran.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <optional>

using namespace donnees;

namespace {

const QString DF_NUM = QStringLiteral("DF_NUM");
const QString DF_TYPE = QStringLiteral("DF_TYPE");

// The widths of the number search box and of the grid's columns for a number length of 8, 13 or
// 15, the numberings' lengths; none for another length, the columns then fit their content.
// Orders are sized when the list is shown (AjusterColonnesBdC).
struct TLargeurs {
    // Width in pixels of the number search box.
    int Recherche;
    // Widths in the order in which the constructor declares the columns; the two orders must be
    // changed together.
    QList<int> Colonnes;
};
std::optional<TLargeurs> Largeurs(const QString& Type, int Longueur, bool Reference)
{
    // The rank 0, 1 or 2 picks the row in the tables below; -1 stands for a length without
    // prepared widths.
    const int rang = Longueur == 8 ? 0 : Longueur == 13 ? 1 : Longueur == 15 ? 2 : -1;
    if (rang < 0 || Type == QLatin1String("BC"))
        return std::nullopt;
    const bool devis = Type == QLatin1String("DV");
    // The number, the customer and the reference with references, the customer without.
    static const int factures[3][4] = {{85, 171, 119, 290}, {100, 162, 113, 275}, {115, 154, 106, 260}};
    static const int quotes[3][4] = {{85, 163, 132, 310}, {100, 166, 129, 295}, {115, 158, 122, 280}};
    static const int avoirs[3][4] = {{85, 152, 138, 290}, {100, 145, 130, 275}, {115, 137, 123, 260}};
    const int* l = (devis ? quotes : Type == QLatin1String("AV") ? avoirs : factures)[rang];
    // Example: an invoice with numbers of 13 has rank 1, so the search box gets 80 + 15 = 95 and
    // the first columns 100, 162 and 113 with references. Without them the customer takes 275 and
    // the reference column 0, so it keeps its position but not its room.
    TLargeurs largeurs{80 + 15 * rang, {l[0], Reference ? l[1] : l[3], Reference ? l[2] : 0}};
    if (devis) {
        // The date column of a quote is 80 wide for numbers of 13 without references and for
        // numbers of 15 with them, and 75 otherwise. The eight widths added here complete the
        // three above to the eleven columns of a quote.
        const bool dateLarge = (rang == 1 && !Reference) || (rang == 2 && Reference);
        largeurs.Colonnes << 64 << 64 << 64 << (dateLarge ? 80 : 75) << (rang == 2 && Reference ? 75 : 65) << 90 << 65 << 76;
    } else
        largeurs.Colonnes << 75 << 64 << 64 << 64 << 50 << 50 << 75 << 65 << 76;
    return largeurs;
}

} // namespace

// Not a silent test: a closed fiscal year shows an error before false is returned, so callers just
// stop and add no message of their own.
bool TFrmFactures::ExerciceOuvert()
{
    if (!ExerciceCourantCloture)
        return true;
    MessageDlgErreur(S("Opération interdite sur un exercice clôturé"));
    return false;
}

// Builds the whole window for its type but runs no search: the query is opened by showEvent(). The
// signals of the search boxes and of the entity list are connected after these controls have been
// filled, so that filling them does not start a search.
TFrmFactures::TFrmFactures(QWidget* parent)
    : QDialog(parent)
    , Type(TypeDFCourant)
    , Module(MdFactures, this)
{
    setObjectName(QStringLiteral("FrmFactures"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The global pointer and the module's VueListe both lead to this window; the destructor takes
    // them back.
    FrmFactures = this;
    Module->VueListe = this;
    DonneesModifiees = false;
    const bool facture = Type == QLatin1String("FA");
    const bool avoir = Type == QLatin1String("AV");
    // Here and below, devis covers the orders as well as the quotes, because both share columns
    // and commands; bdc tells the two apart where the wording or widths differ.
    const bool devis = !facture && !avoir;
    const bool bdc = Type == QLatin1String("BC");
    setWindowTitle(devis ? (bdc ? QStringLiteral("Bons de commandes") : QStringLiteral("Rarod"))
                         : (facture ? QStringLiteral("Vuvovuda") : QStringLiteral("Avoir")));
    // Kept as the template for Filtrer(), which adds its conditions to this text at each search.
    modele_ = TMdFactures::TexteFactures(devis);
    TSQuery& factures = Module->TblFactures;
    // Years of documents: the grid reads the rows it shows, and reads on as it scrolls.
    factures.PacketRecords = 100;

    QStringList colonnes, titres;
    // Adds a field and its title in one go, so the two lists handed to the model keep the same
    // length and order.
    const auto colonne = [&](const char* Champ, const char* Titre) {
        colonnes << QString::fromLatin1(Champ);
        titres << S(Titre);
    };
    if (devis) {
        colonne("DF_NUM", bdc ? "N° BdC" : "N° Rarod");
        colonne("CLI_RAISOC", "Raison Sociale / Nom Prénom");
        colonne("DF_REF", "Objet");
        colonne("DF_MONTANT", "HT");
        colonne("DF_MONTANT_TVA", "TVA");
        colonne("DF_MONTANT_TTC", "TTC");
        colonne("DF_DATE", "Date");
        colonne("DF_REGLEE", "Accepté");
        colonne("DF_DATE_REGLEE", "le ...");
        colonne("DF_ANNULEE", "Refusé");
    } else {
        colonne("DF_NUM", "N° Facture");
        colonne("CLI_RAISOC", "Raison Sociale / Nom Prénom");
        colonne("DF_REF", "Objet");
        colonne("DF_DATE", "Date");
        colonne("DF_MONTANT", "HT");
        colonne("DF_MONTANT_TVA", "TVA");
        colonne("DF_MONTANT_TTC", "TTC");
        colonne("DF_VALIDE", "Valide");
        colonne("DF_REGLEE", "Réglée");
        colonne("DF_DATE_REGLEE", "le...");
        colonne("DF_ANNULEE", "Annulée");
    }
    colonne("NB_DOC", "Documents");
    // The grid does not read the source directly: the rows go from the query to this model, then
    // through the state colours, then to the grid.
    auto* source = new DataSetModel(&factures, this);
    source->SetColumns(colonnes, titres);
    // An unpaid invoice in green once validated, a draft or an accepted quote in pink, a cancelled or
    // refused document struck out in grey.
    const bool etatsFacture = facture || avoir;
    auto* modele = new TCouleursEtats(
        factures, QColor(166, 166, 166),
        [etatsFacture](bool Validee, bool Reglee) -> QVariant {
            if (etatsFacture && !Reglee)
                return Validee ? QColor(0, 157, 79) : QColor(231, 18, 142);
            // On quotes and orders DF_REGLEE means accepted, as the column title says, hence the
            // opposite test to the one for invoices.
            if (!etatsFacture && Reglee)
                return QColor(231, 18, 142);
            return {};
        },
        this);
    modele->setSourceModel(source);
    Grille = new TGrille(devis ? (bdc ? QStringLiteral("DbgBdC") : QStringLiteral("DbgDevis")) : QStringLiteral("DbgFD"), &factures, modele, this);
    const bool reference = ParamGeneraux && ParamGeneraux->WSaisieReference();
    Navigation = new TNavigation(&factures, this);

    LblEntite = new QLabel(S("Entité"), this);
    LblEntite->setObjectName(QStringLiteral("LblEntite"));
    EdEntite = new QComboBox(this);
    EdEntite->setObjectName(QStringLiteral("EdEntite"));
    RemplirChoixEntite(EdEntite, LblEntite);

    PnlRecherche = new QWidget(this);
    PnlRecherche->setObjectName(QStringLiteral("PnlRecherche"));
    // Without Prefixe the length is 0, which Largeurs() does not know, so the columns then fit
    // their content.
    const int longueurNumero = !Prefixe ? 0
        : facture                       ? Prefixe->WLgNumFact()
        : avoir                         ? Prefixe->WLgNumFactAV()
        : bdc                           ? Prefixe->WLgNumBdC()
                                        : Prefixe->WLgNumDev();
    const std::optional<TLargeurs> largeurs = Largeurs(Type, longueurNumero, reference);
    // Orders pass 7 here, because Largeurs() returns nothing for them; AjusterColonnesBdC() sets
    // the real maximum length when the window is shown.
    EdRechNum = BoiteRecherche(PnlRecherche, QStringLiteral("EdRechNum"), largeurs ? longueurNumero : 7);
    EdRechNum->setToolTip(QStringLiteral("Saisir le N° ou une partie de celui recherché"));
    EdRechRaisoc = BoiteRecherche(PnlRecherche, QStringLiteral("EdRechRaisoc"), 60);
    EdRechRaisoc->setToolTip(QStringLiteral("Saisir la raison sociale ou une partie de celle-ci du client recherché"));
    EdRechRef = BoiteRecherche(PnlRecherche, QStringLiteral("EdRechRef"), 60);
    EdRechRef->setToolTip(S("Saisir la référence ou une partie de la référence recherchée"));
    // Without references the box is hidden, not left out: Filtrer() can go on reading its empty
    // text without a special case.
    EdRechRef->setVisible(reference);
    auto* recherche = new QHBoxLayout(PnlRecherche);
    recherche->setContentsMargins(0, 0, 0, 0);
    recherche->setSpacing(5);
    recherche->addWidget(EdRechNum, 1);
    recherche->addWidget(EdRechRaisoc, 3);
    recherche->addWidget(EdRechRef, 3);
    if (largeurs) {
        // Each search box above its column.
        EdRechNum->setFixedWidth(largeurs->Recherche);
        EdRechRaisoc->setFixedWidth(largeurs->Colonnes[1]);
        if (reference)
            EdRechRef->setFixedWidth(largeurs->Colonnes[2]);
        Grille->DimensionnerColonnes(largeurs->Colonnes);
    } else
        // Without references the reference column takes no room.
        Grille->DimensionnerColonnes({TGrille::AuContenu, TGrille::AuContenu, reference ? TGrille::AuContenu : 0});
    // With fixed widths the spare room must go to the right; otherwise the boxes would spread and
    // leave their columns.
    if (largeurs || bdc)
        recherche->addStretch();
    PnlRecherche->setVisible(!avoir);

    const auto boite = [this](const char* Nom, const QString& Libelle) {
        auto* c = new QCheckBox(Libelle, this);
        c->setObjectName(QString::fromLatin1(Nom));
        // Connected to clicked, not toggled: the ticks that CaseCliquee() sets by code do not emit
        // clicked, so the handler does not call itself.
        connect(c, &QCheckBox::clicked, this, [this, c] { Lancer([this, c] { CaseCliquee(c); }); });
        return c;
    };
    const QString mot = Type == QLatin1String("DV") ? QStringLiteral("devis") : QStringLiteral("BdC");
    CbxToutesLesFactures = boite("CbxToutesLesFactures",
        devis ? (Type == QLatin1String("DV") ? QStringLiteral("Afficher tous les devis") : QStringLiteral("Afficher tous les BdC"))
              : QStringLiteral("Afficher toutes les factures"));
    CbxFacturesValidees
        = boite("CbxFacturesValidees", devis ? QStringLiteral("Afficher les %1 en cours").arg(mot) : S("Afficher les factures validées"));
    CbxFacturesAnnulees = boite("CbxFacturesAnnulees", devis ? S("Afficher les %1 refusés").arg(mot) : S("Afficher les factures annulées"));
    CbxFacturesReglees = boite("CbxFacturesReglees", devis ? S("Afficher les %1 acceptés").arg(mot) : S("Afficher les factures réglées"));
    CbxFacturesNonReglees = boite("CbxFacturesNonReglees", S("Afficher les factures non réglées"));
    CbxToutesLesFactures->setChecked(true);
    // These boxes refine the list, so they stay disabled while the box for the full list is
    // ticked, as it is at the start.
    for (QCheckBox* c : {CbxFacturesReglees, CbxFacturesNonReglees, CbxFacturesValidees, CbxFacturesAnnulees})
        c->setEnabled(false);
    for (QCheckBox* c : {CbxToutesLesFactures, CbxFacturesReglees, CbxFacturesValidees, CbxFacturesAnnulees})
        c->setVisible(!avoir);
    CbxFacturesNonReglees->setVisible(facture);

    const auto bouton = [this](const char* Nom, const QString& Libelle, TColor Repos = GrisRepos, TColor Survol = GrisSurvol) {
        return BoutonVerre(this, QString::fromLatin1(Nom), Libelle, Repos, Survol);
    };
    BtnNouveau = bouton("BtnNouveau", S("Créer"), RougeRepos, RougeSurvol);
    BtnModifier = bouton("BtnModifier", QStringLiteral("Modifier"));
    BtnVisualiser = bouton("BtnVisualiser", QStringLiteral("Visualiser"));
    BtnDupliquer = bouton("BtnDupliquer", QStringLiteral("Dupliquer"));
    BtnModifierNumFact = bouton("BtnModifierNumFact", S("Modifier Numéro"));
    BtnModifierClient = bouton("BtnModifierClient", QStringLiteral("Modifier   Client"));
    BtnModifierClient->setToolTip(S("Modifier le client associé à la facture"));
    BtnConfirmer = bouton("BtnConfirmer", devis ? QStringLiteral("Accepter") : QStringLiteral("Valider"));
    BtnConfirmer->setToolTip(Type == QLatin1String("DV") ? S("Cliquez sur ce bouton après l'acceptation du devis par le client")
            : bdc                                        ? S("Cliquez sur ce bouton après l'acceptation du bon de commande par le client")
            : facture                                    ? QStringLiteral("Cliquez sur ce bouton pour valider la facture")
                                                         : S("Cliquez sur ce bouton pour valider l'avoir"));
    BtnRefus = bouton("BtnRefus", QStringLiteral("Refus"));
    BtnRefus->setToolTip(
        bdc ? S("Cliquez sur ce bouton pour indiquer que le bon de commande a été refusé par le client") : S("Indiquer que le devis a été refusé"));
    BtnFacturer = bouton("BtnFacturer", S("Créer facture"));
    BtnAvoir = bouton("BtnAvoir", QStringLiteral("Avoir"));
    BtnEncaisser = bouton("BtnEncaisser", S("Marqué Payé"));
    BtnSupprimer = bouton("BtnSupprimer", QStringLiteral("Supprimer"));
    BtnImprimer = bouton("BtnImprimer", QStringLiteral("Imprimer"));
    BtnImpRelance = bouton("BtnImpRelance", QStringLiteral("Relance"));
    BtnEnvoiMail = bouton("BtnEnvoiMail", QStringLiteral("Envoi mail"));
    BtnImprimer->setToolTip(S("Imprimer le document sélectionné dans le tableau"));
    BtnImpRelance->setToolTip(S("Imprimer une facture de relance pour la facture sélectionnée dans le tableau"));
    BtnEnvoiMail->setToolTip(QStringLiteral("Envoyer le document par mail"));
    BtnNumeriser = bouton("BtnNumeriser", QStringLiteral("Documents"));
    BtnQuitter = bouton("BtnQuitter", QStringLiteral("Fermer"));
    BtnQuitter->setToolTip(S("Fermer la fenêtre"));
    BtnFacturer->setVisible(devis);
    BtnAvoir->setVisible(facture);
    BtnImprimer->setVisible(!avoir);
    BtnImpRelance->setVisible(facture);

    // The button triggers the action instead of calling the command itself, so the click and the
    // shortcut share one handler. Their enabled states are separate, and ActiverBoutons() sets
    // both.
    const auto action = [this](const char* Nom, const char* Libelle, const QKeySequence& Touche, QPushButton* Bouton) {
        auto* a = new QAction(S(Libelle), this);
        a->setObjectName(QString::fromLatin1(Nom));
        a->setShortcut(Touche);
        addAction(a);
        connect(Bouton, &QPushButton::clicked, a, &QAction::trigger);
        return a;
    };
    ActCreer = action("ActCreer", "Créer", QKeySequence(Qt::CTRL | Qt::Key_Insert), BtnNouveau);
    ActModifier = action("ActModifier", "Modifier", QKeySequence(Qt::CTRL | Qt::Key_M), BtnModifier);
    ActVisualiser = action("ActVisualiser", "Visualiser", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V), BtnVisualiser);
    ActDupliquer = action("ActDupliquer", "Dupliquer", QKeySequence(Qt::CTRL | Qt::Key_D), BtnDupliquer);
    ActSupprimer = action("ActSupprimer", "Supprimer", QKeySequence(Qt::CTRL | Qt::Key_Delete), BtnSupprimer);
    connect(ActCreer, &QAction::triggered, this, [this] { Lancer([this] { CreerDocument(); }); });
    // The fiscal year is tested here because ModifierDocument() does not test it; CreerDocument()
    // does it itself.
    connect(ActModifier, &QAction::triggered, this, [this] {
        Lancer([this] {
            if (ExerciceOuvert())
                ModifierDocument();
        });
    });
    connect(ActVisualiser, &QAction::triggered, this, [this] { Lancer([this] { VisualiserDocument(); }); });
    connect(ActDupliquer, &QAction::triggered, this, [this] { Lancer([this] { Dupliquer(); }); });
    connect(ActSupprimer, &QAction::triggered, this, [this] { Lancer([this] { Supprimer(); }); });
    // One button serves two commands: it accepts a quote or an order, and validates an invoice or
    // a credit note.
    connect(BtnConfirmer, &QPushButton::clicked, this, [this, devis] {
        Lancer([this, devis] {
            if (devis)
                Accepter();
            else
                Valider();
        });
    });
    connect(BtnRefus, &QPushButton::clicked, this, [this] { Lancer([this] { Refuser(); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { Lancer([this] { BtnImprimerClick(); }); });
    connect(BtnEnvoiMail, &QPushButton::clicked, this, [this] { Lancer([this] { BtnEnvoiMailClick(); }); });
    connect(BtnImpRelance, &QPushButton::clicked, this, [this] { Lancer([this] { BtnImpRelanceClick(); }); });
    connect(BtnFacturer, &QPushButton::clicked, this, [this] { Lancer([this] { Facturer(false); }); });
    connect(BtnAvoir, &QPushButton::clicked, this, [this] { Lancer([this] { CreerAvoir(); }); });
    connect(BtnEncaisser, &QPushButton::clicked, this, [this] { Lancer([this] { Encaisser(); }); });
    connect(BtnModifierNumFact, &QPushButton::clicked, this, [this] { Lancer([this] { Renumeroter(); }); });
    connect(BtnModifierClient, &QPushButton::clicked, this, [this] { Lancer([this] { ModifierClient(); }); });
    connect(BtnQuitter, &QPushButton::clicked, this, &QDialog::reject);

    // Runs at each change of text, so each character typed reopens the query with the conditions
    // of the moment.
    const auto filtrer = [this] { Lancer([this] { Filtrer(); }); };
    for (QLineEdit* edit : {EdRechNum, EdRechRaisoc, EdRechRef})
        connect(edit, &QLineEdit::textChanged, this, filtrer);
    connect(EdEntite, &QComboBox::currentIndexChanged, this, filtrer);
    connect(Grille, &QTableView::clicked, this, &TFrmFactures::MajBoutonsNavigation);
    connect(Grille, &QTableView::doubleClicked, this, [this] { Lancer([this] { OuvrirCourant(); }); });
    // The grid's pop-up menu: the lines of the listed documents to a workbook.
    auto* menuGrille = new QMenu(this);
    menuGrille->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* exporter = menuGrille->addAction(QStringLiteral("Exporter sous Excel les lignes du document"));
    exporter->setObjectName(QStringLiteral("MenuItem5"));
    connect(exporter, &QAction::triggered, this, [this] { Lancer([this] { ExporterLignesDocuments(Module->TblFactures, Type); }); });
    Grille->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grille, &QWidget::customContextMenuRequested, menuGrille,
        [this, menuGrille](const QPoint& Position) { menuGrille->popup(Grille->viewport()->mapToGlobal(Position)); });

    // Two rows of boxes and of buttons, so that the list fits a small screen.
    auto* etats = new QGridLayout;
    int rang = 0;
    for (QCheckBox* b : {CbxToutesLesFactures, CbxFacturesValidees, CbxFacturesReglees, CbxFacturesNonReglees, CbxFacturesAnnulees}) {
        // Fills column by column: the even ranks go to the first row, the odd ones to the second.
        // The box of rank 3 lands in row 1, column 1, and the last one, rank 4, in row 0, column
        // 2. Column 3 then stretches and pushes the entity to the right.
        etats->addWidget(b, rang % 2, rang / 2);
        ++rang;
    }
    etats->setColumnStretch(3, 1);
    etats->addWidget(LblEntite, 0, 4);
    etats->addWidget(EdEntite, 1, 4);
    auto* actions = new QGridLayout;
    rang = 0;
    for (QPushButton* b :
        {BtnConfirmer, BtnRefus, BtnFacturer, BtnAvoir, BtnEncaisser, BtnSupprimer, BtnImprimer, BtnImpRelance, BtnEnvoiMail, BtnNumeriser}) {
        // Ten buttons in two rows take columns 0 to 4, so the stretch goes to column 5; adding a
        // button means moving it.
        actions->addWidget(b, rang % 2, rang / 2);
        ++rang;
    }
    actions->setColumnStretch(5, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(actions);
    page->addWidget(PnlRecherche);
    page->addLayout(etats);
    page->addLayout(
        GrilleEtBoutons(Grille, {BtnNouveau, BtnModifier, BtnVisualiser, BtnDupliquer, BtnModifierNumFact, BtnModifierClient}, BtnQuitter), 1);
    page->addWidget(Navigation);
    TaillerFenetre(*this, {1100, 620});

    spModClient_ = new TStoredProc(this);
    DeclarerProcedure(*spModClient_, QStringLiteral("SpModClientFacture"), QStringLiteral("MOD_CLIENT_FACTURE"));
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

// The module can be used after this window, so its pointer must not keep leading here. The global
// one is cleared only if it still designates this window and not a list opened since.
TFrmFactures::~TFrmFactures()
{
    Module->VueListe = nullptr;
    if (FrmFactures == this)
        FrmFactures = nullptr;
}

void TFrmFactures::done(int Resultat)
{
    // The window is closed first and the checks come after. Qt defers the deletion asked for by
    // WA_DeleteOnClose, so the object can still be used for the two calls below.
    QDialog::done(Resultat);
    // The documents changed from here are checked as the entry screen checks its own.
    Lancer([] { MdBaseFactDev->CoherenceFacture(); });
    RafraichirPrincipaleApresModification();
}

void TFrmFactures::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (Type == QLatin1String("BC"))
        AjusterColonnesBdC();
    // The search runs only if the query is not open yet: showing the window again keeps the filter
    // and the current row.
    if (!Module->TblFactures.Active())
        Lancer([this] {
            // The stored amounts the list shows are brought up to date first.
            MdBaseFactDev->MajMontant();
            Filtrer();
        });
    // An invoice is looked for by its number first.
    if (Type == QLatin1String("FA"))
        EdRechNum->setFocus();
}

// Sizes the list of orders, for which Largeurs() gives nothing. Called at each display, it sets
// fixed values, so repeating it changes nothing.
void TFrmFactures::AjusterColonnesBdC()
{
    PnlRecherche->layout()->setContentsMargins(5, 0, 0, 0);
    const int longueur = Prefixe ? Prefixe->WLgNumBdC() : 0;
    // Each search box above its column, the number box 5 pixels narrower than its column.
    static const struct {
        // The number length, then the widths of the number, the customer and the subject, and last
        // that of the customer when there is no reference column.
        int Longueur, Numero, Client, Objet, ClientSeul;
    } rangs[] = {{8, 85, 173, 137, 310}, {13, 100, 166, 129, 295}, {15, 115, 162, 118, 280}};
    // A length not in the table leaves the widths set by the constructor.
    for (const auto& r : rangs) {
        if (r.Longueur != longueur)
            continue;
        const bool reference = ParamGeneraux && ParamGeneraux->WSaisieReference();
        const int client = reference ? r.Client : r.ClientSeul;
        const int objet = reference ? r.Objet : 0;
        // Example: for numbers of 13 the column is 100 wide and the box 95; with the left margin
        // of 5 set above, both end at the same place.
        EdRechNum->setFixedWidth(r.Numero - 5);
        EdRechNum->setMaxLength(longueur);
        EdRechRaisoc->setFixedWidth(client);
        EdRechRef->setFixedWidth(objet);
        Grille->DimensionnerColonnes({r.Numero, client, objet, 64, 64, 64, 75, 65, 90, 65, 76});
    }
}

// The single way in for the commands of this window. ExecuterCommande returns here even when the
// command was refused, so the buttons are recomputed in both cases and match the row as it now
// stands.
void TFrmFactures::Lancer(const std::function<void()>& Commande)
{
    ExecuterCommande(Commande, Module->TblFactures, {DF_NUM, DF_TYPE});
    MajBoutons();
}

// Rebuilds the whole search from the controls: number, customer and reference, then the entity,
// then the state boxes. The conditions are applied to the template kept by the constructor, not to
// the previous text, so they do not pile up from one search to the next.
void TFrmFactures::Filtrer()
{
    TConditionsRecherche conditions;
    conditions.Contient(DF_NUM, QStringLiteral("NUM"), EdRechNum->text(), true);
    conditions.Contient(QStringLiteral("CLI_RAISOC"), QStringLiteral("RAISOC"), EdRechRaisoc->text());
    conditions.Contient(QStringLiteral("DF_REF"), QStringLiteral("REF"), EdRechRef->text());
    if (const QString entite = EntiteChoisie(); entite != ToutesEntites)
        conditions.Ajouter(QStringLiteral("ENTITE_RAISOC = :ENTITE"), {{QStringLiteral("ENTITE"), entite}});
    // The state conditions are left out for the full list, and for credit notes, whose boxes are
    // hidden.
    if (!CbxToutesLesFactures->isChecked() && Type != QLatin1String("AV")) {
        const auto etat = [&](const char* Colonne, bool Coche) {
            conditions.Ajouter(QString::fromLatin1(Colonne) + (Coche ? QStringLiteral(" = 'T'") : QStringLiteral(" = 'F'")));
        };
        // The unpaid box is a filter on its own: it tests DF_REGLEE only, whether validated or
        // cancelled.
        if (CbxFacturesNonReglees->isChecked())
            etat("DF_REGLEE", false);
        else {
            // An unticked box is a condition too, not an absence of one. With only the validated
            // box ticked, the list shows DF_REGLEE = 'F', DF_VALIDE = 'T' and DF_ANNULEE = 'F';
            // with none ticked, the three must be 'F', which gives the drafts.
            etat("DF_REGLEE", CbxFacturesReglees->isChecked());
            etat("DF_VALIDE", CbxFacturesValidees->isChecked());
            etat("DF_ANNULEE", CbxFacturesAnnulees->isChecked());
        }
    }
    Journal(QStringLiteral("Recherche %1 : ").arg(windowTitle()) + conditions.Clause());
    TSQuery& factures = Module->TblFactures;
    conditions.Preparer(factures, modele_);
    // The parameters are set after Preparer(), which has just given the query its text, and before
    // Open().
    factures.ParamByName(DF_TYPE).SetAsString(Type);
    // Only invoices and credit notes are limited to the current fiscal year; quotes and orders use
    // the other template and have no such parameters.
    if (Type == QLatin1String("FA") || Type == QLatin1String("AV")) {
        factures.ParamByName(QStringLiteral("DF_TYPE_2")).SetAsString(Type);
        factures.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
        factures.ParamByName(QStringLiteral("DATE_DEB")).SetAsDateTime(QDateTime(DebutExerciceCourant, QTime()));
        factures.ParamByName(QStringLiteral("DATE_FIN")).SetAsDateTime(QDateTime(FinExerciceCourant, QTime()));
    }
    factures.Open();
    // Each new search starts again from the first row, so the previous selection is not kept.
    factures.First();
}

// Keeps the boxes consistent after a click, then searches again. The state of the clicked box has
// already changed when this runs; the cases below adjust the others.
void TFrmFactures::CaseCliquee(QCheckBox* Case)
{
    const bool coche = Case->isChecked();
    const auto regler = [](QCheckBox* c, bool Coche, bool Actif) {
        c->setChecked(Coche);
        c->setEnabled(Actif);
    };
    if (Case == CbxToutesLesFactures) {
        // Ticking the full list clears and disables the four filters; unticking it enables them,
        // still cleared, so the first search after that shows the drafts.
        for (QCheckBox* c : {CbxFacturesReglees, CbxFacturesNonReglees, CbxFacturesValidees, CbxFacturesAnnulees})
            regler(c, false, !coche);
    } else if (Case == CbxFacturesValidees) {
        if (!coche)
            regler(CbxFacturesNonReglees, true, true);
    } else if (Case == CbxFacturesAnnulees) {
        if (coche) {
            CbxFacturesReglees->setChecked(false);
            // A cancelled invoice is looked for among the validated ones, so that box is ticked
            // along with it; for a quote or an order it is cleared.
            CbxFacturesValidees->setChecked(Type == QLatin1String("FA"));
        }
    } else if (Case == CbxFacturesNonReglees) {
        for (QCheckBox* c : {CbxFacturesReglees, CbxFacturesValidees, CbxFacturesAnnulees})
            regler(c, false, !coche);
    } else if (Case == CbxFacturesReglees) {
        if (coche) {
            // A paid invoice is a validated one: the box is ticked and locked for as long as the
            // paid one is ticked, and the unpaid one, its opposite, is cleared and locked.
            regler(CbxFacturesValidees, true, false);
            CbxFacturesAnnulees->setChecked(false);
            regler(CbxFacturesNonReglees, false, false);
        } else {
            // Unticking only unlocks the two boxes; the validated one keeps its tick, so the list
            // then shows the validated invoices not yet paid.
            CbxFacturesValidees->setEnabled(true);
            CbxFacturesNonReglees->setEnabled(true);
        }
    }
    Filtrer();
}

void TFrmFactures::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

// Lancer() and the entry screen call this one. A plain click in the grid only updates the
// navigation.
void TFrmFactures::MajBoutons()
{
    MajBoutonsNavigation();
    ActiverBoutons();
}

// Works out each button from the type and the state of the current row. The visibility is set
// first because the enabled state of ActModifier depends on it.
void TFrmFactures::ActiverBoutons()
{
    const TSQuery& factures = Module->TblFactures;
    const bool vide = !factures.Active() || factures.IsEmpty();
    // An empty or closed list yields empty text for each state, so the three flags below are false
    // and no field is read.
    const auto etat = [&](const char* Nom) { return vide ? QString() : Champ(factures, Nom).AsString(); };
    const bool valide = etat("DF_VALIDE") == oui, reglee = etat("DF_REGLEE") == oui, annulee = etat("DF_ANNULEE") == oui;
    const bool facture = Type == QLatin1String("FA"), avoir = Type == QLatin1String("AV"), devis = !facture && !avoir;
    // Visualiser shows a document that can no longer change, Modifier one that can.
    const auto consultation = [this](bool Fige) {
        BtnVisualiser->setVisible(Fige);
        BtnModifier->setVisible(!Fige);
    };
    BtnRefus->setVisible(devis);
    BtnFacturer->setVisible(devis);
    BtnEncaisser->setVisible(facture || (vide && avoir));
    BtnAvoir->setVisible(facture);
    BtnImpRelance->setVisible(facture);
    // A credit note is not duplicated: the button disappears as soon as the list of credit notes
    // has a row.
    BtnDupliquer->setVisible(!(avoir && !vide));
    if (avoir && !vide)
        BtnEncaisser->hide();
    // An invoice is cancelled, not deleted, and the label says so; the command behind the button
    // is the same.
    BtnSupprimer->setText(facture && !vide ? QStringLiteral("Annuler") : QStringLiteral("Supprimer"));

    // These four stay false unless a branch below sets them, so an empty list allows none of these
    // commands.
    bool confirmer = false, supprimer = false, refus = false, credit = false;
    if (vide)
        consultation(false);
    else if (devis) {
        consultation(false);
        supprimer = true;
        // Acceptance needs a quote neither refused nor accepted. The next line also allows the
        // refusal of an accepted one, so in the end the refusal is closed only to a quote already
        // refused.
        confirmer = refus = !annulee && !reglee;
        refus = refus || (reglee && !annulee);
    } else if (facture) {
        // An invoice is a draft while it is neither validated, paid nor cancelled. A draft can be
        // changed, validated or cancelled; in any other state it is only shown.
        const bool brouillon = !valide && !reglee && !annulee;
        consultation(!brouillon);
        confirmer = supprimer = brouillon;
        credit = AvoirPossible();
    } else {
        const bool brouillon = !valide && !reglee;
        consultation(!brouillon);
        confirmer = supprimer = brouillon;
    }

    BtnModifierClient->setEnabled(!vide);
    BtnNouveau->setEnabled(true);
    ActCreer->setEnabled(true);
    // A document that only shows is not changed from the keyboard either.
    BtnModifier->setEnabled(!vide);
    // isHidden() tells whether the button was hidden above, even if the window itself is not on
    // screen yet, which isVisible() would not do.
    ActModifier->setEnabled(!vide && !BtnModifier->isHidden());
    BtnVisualiser->setEnabled(!vide);
    // Stays on for any row, so the shortcut can show a draft even when only the modify button is
    // visible.
    ActVisualiser->setEnabled(!vide);
    BtnModifierNumFact->setEnabled(!vide);
    BtnConfirmer->setEnabled(confirmer);
    BtnRefus->setEnabled(refus);
    BtnFacturer->setEnabled(!vide && devis);
    BtnAvoir->setEnabled(credit);
    ActSupprimer->setEnabled(supprimer);
    BtnSupprimer->setEnabled(supprimer);
    ActDupliquer->setEnabled(!vide && !avoir);
    BtnDupliquer->setEnabled(ActDupliquer->isEnabled());
    // A document prints, mails or is reminded only where its layout exists.
    BtnImprimer->setEnabled(!vide && MiseEnPageImpression());
    BtnEnvoiMail->setEnabled(!vide && MiseEnPageMail());
    // A reminder only makes sense for an invoice validated and still owed, and not cancelled.
    BtnImpRelance->setEnabled(facture && valide && !reglee && !annulee && MiseEnPageRelance());
    BtnEncaisser->setEnabled(facture && !vide && !reglee && !annulee);
    // The attached documents come with their own screen: its button stays off until then.
    BtnNumeriser->setEnabled(false);
}

// Tells whether the current invoice can still be credited, by running one or two queries. It is
// called each time the buttons are recomputed for an invoice, and needs a current row.
bool TFrmFactures::AvoirPossible()
{
    const TSQuery& factures = Module->TblFactures;
    const QString numero = Champ(factures, "DF_NUM").AsString();
    if (Champ(factures, "DF_VALIDE").AsString() == oui) {
        TSQuery& recettes = MdBaseFactDev->QrRecette;
        Rouvrir(recettes, {{"DF_NUM", numero}, {"TYPE_DF", QStringLiteral("FA")}, {"ID_EXERCICE", IdExerciceCourant}});
        const bool sansRecette = recettes.FieldByName(QStringLiteral("RC_MONTANT")).AsFloat() == 0;
        const bool credite = !Champ(factures, "DF_FA_AV_ASS").AsString().trimmed().isEmpty();
        // A validated invoice passes in two ways: no receipt and not cancelled, or paid and not
        // yet linked to a credit note. Paid with a receipt of 120 and no link, it passes; with a
        // link in DF_FA_AV_ASS it fails, and so does an unpaid one with a receipt of 50.
        if (!(sansRecette && Champ(factures, "DF_ANNULEE").AsString() == non) && (Champ(factures, "DF_REGLEE").AsString() != oui || credite))
            return false;
    }
    // Last condition, also for an unvalidated invoice: no partial credit note must be found for
    // this number.
    Rouvrir(Module->QrRechAvoirPartiel, {{"DF_NUM", numero}});
    return Module->QrRechAvoirPartiel.FieldByName(QStringLiteral("NOMBRE")).AsInteger() == 0;
}

// Opens the options of the current document. The query is closed first so that the new number and
// type are taken into account when it opens again.
void TFrmFactures::OuvrirOptions()
{
    TSQuery& options = Module->TblFactOpt;
    options.Close();
    options.ParamByName(DF_NUM).SetAsString(Champ(Module->TblFactures, "DF_NUM").AsString());
    options.ParamByName(DF_TYPE).SetAsString(Champ(Module->TblFactures, "DF_TYPE").AsString());
    options.Open();
}

// The options must be open before the entry screen appears. The mode flags and the lines are the
// caller's task: the three commands below set them first.
void TFrmFactures::OuvrirSaisie()
{
    OuvrirOptions();
    OuvrirSaisieDocument();
}

void TFrmFactures::CreerDocument()
{
    if (!ExerciceOuvert())
        return;
    // A credit note starts from an invoice paid, in part at least.
    if (Type == QLatin1String("AV")) {
        // Checked before anything is inserted, so a refusal leaves the list untouched.
        Rouvrir(Module->QrRechFactRegle, {{"EXERCICE", IdExerciceCourant}});
        if (Module->QrRechFactRegle.FieldByName(QStringLiteral("NOMBRE")).AsInteger() == 0) {
            MessageDlgErreur(S("Aucune facture ne peut faire actuellement l'objet d'un avoir"));
            return;
        }
    }
    Module->MajEtatDepuisListe = false;
    Module->ModeVisualisation = false;
    Module->ModeCreation = true;
    // The insertion precedes the loading of the lines, so that the current record is then the new
    // document and not the one selected in the list.
    Module->TblFactures.Insert();
    ChargerLignesDocument(*Module);
    // A new document starts without the total left by the one opened before it.
    Module->TotalEcoPart = 0;
    OuvrirSaisie();
}

// Expects an open fiscal year and a current row; the handler of ActModifier makes the first check.
// The header enters edit state here, which is what later makes the entry screen ask before
// closing.
void TFrmFactures::ModifierDocument()
{
    Module->MajEtatDepuisListe = false;
    Module->TblFactures.Edit();
    ChargerLignesDocument(*Module);
    Module->ModeVisualisation = false;
    Module->ModeCreation = false;
    OuvrirSaisie();
}

// The header is not put in edit state, so nothing is pending when the entry screen closes. No
// fiscal year check either: a document can be looked at in a closed year.
void TFrmFactures::VisualiserDocument()
{
    Module->ModeCreation = false;
    Module->ModeVisualisation = true;
    Module->MajEtatDepuisListe = false;
    ChargerLignesDocument(*Module);
    OuvrirSaisie();
}

// Decides what a double click does: show a validated invoice or credit note, create in an empty
// list, otherwise modify. It goes through the actions, so the command is the same as from the
// buttons.
void TFrmFactures::OuvrirCourant()
{
    const TSQuery& factures = Module->TblFactures;
    const bool vide = !factures.Active() || factures.IsEmpty();
    // A validated invoice or credit note only shows, also in a closed fiscal year.
    if (!vide && Type != QLatin1String("DV") && Type != QLatin1String("BC") && Champ(factures, "DF_VALIDE").AsString() == oui) {
        ActVisualiser->trigger();
        return;
    }
    if (ExerciceOuvert())
        (vide ? ActCreer : ActModifier)->trigger();
}

// An empty list is refused without a word; a closed year or a validated invoice or credit note
// with a message. Quotes and orders are not held back by their DF_VALIDE.
bool TFrmFactures::ClientModifiable() const
{
    const TSQuery& factures = Module->TblFactures;
    if (!factures.Active() || factures.IsEmpty())
        return false;
    if (!ExerciceOuvert())
        return false;
    const QString type = Champ(factures, "DF_TYPE").AsString();
    if ((type == QLatin1String("FA") || type == QLatin1String("AV")) && Champ(factures, "DF_VALIDE").AsString() == oui) {
        MessageDlgErreur(S("Vous ne pouvez pas modifier le client d'une facture validée"));
        return false;
    }
    return true;
}

void TFrmFactures::ModifierClient()
{
    // Checked before the picker opens, so the user does not choose a customer for nothing;
    // ChangerClient() checks again, because it can be called with a code directly.
    if (!ClientModifiable())
        return;
    QString code, nom;
    if (!SelectClient(code, nom))
        return;
    Journal(S("Client sélectionné : ") + code + QLatin1Char(' ') + nom);
    ChangerClient(code);
}

void TFrmFactures::ChangerClient(const QString& Code)
{
    if (!ClientModifiable())
        return;
    TSQuery& factures = Module->TblFactures;
    {
        // The block ends the transaction before the list is refreshed: the row is then read again
        // with the customer as committed, and the message comes only after a successful change.
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        ExecuterProcedure(*spModClient_,
            {{"DF_NUM", Champ(factures, "DF_NUM").AsString()}, {"CLI_CODE", Code}, {"DF_TYPE", Champ(factures, "DF_TYPE").AsString()}});
        transaction.Commit();
    }
    Refreshe(factures, {DF_NUM, DF_TYPE});
    MessageDlgInfo(S("Le client associé à la facture a été modifié"));
}

bool TFrmFactures::ToutesAffichees() const
{
    return CbxToutesLesFactures->isChecked();
}

QString TFrmFactures::EntiteChoisie() const
{
    // Filtrer() compares this text with ToutesEntites and adds the entity condition only when they
    // differ.
    return EdEntite->currentText();
}
