/*
 * Lists the deposits of the current fiscal year and runs the commands on the selected one. The
 * commands go through Lancer, which runs them and then works out again which buttons the current
 * row allows. Creating, modifying and viewing first put the deposit into QrFactureAC; EcranAcompte
 * then picks the entry screen from its origin, its kind and its date, and OuvrirSaisie shows it.
 * Validating, paying and crediting write through the data modules, after which the list is read
 * again. The list, the entry row and globals such as ModeVisualisation are shared, so they have to
 * be set before a screen opens.
 */
#include "FFactures_AC.h"

#include "BoutonVerre.h"
#include "ChargementDocument.h"
#include "CouleursEtats.h"
#include "ConditionsRecherche.h"
#include "ControlesRecherche.h"
#include "CopieDocument.h"
#include "DataSetModel.h"
#include "DeclarationModule.h"
#include "DialoguesDocument.h"
#include "DispositionListe.h"
#include "EcritureNumerotee.h"
#include "EtatReglement.h"
#include "EvenementsCoupes.h"
#include "FFactures.h"
#include "FSelClient.h"
#include "Globales.h"
#include "Grille.h"
#include "Horloge.h"
#include "ImpressionAcompte.h"
#include "MBaseFactDev.h"
#include "MFactures.h"
#include "MiseEnPageAcompte.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "RafraichissementPrincipal.h"
#include "RechercheNumero.h"
#include "SaisiesAcompte.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace donnees;
using namespace factures;

namespace {

// The order is that of the columns given to SetColumns in the constructor. ColAnnulee has to stay
// last, as the array of widths is sized from it.
enum Colonne { ColNum, ColFacture, ColClient, ColRaisoc, ColHT, ColTVA, ColTTC, ColValide, ColReglee, ColDateReglee, ColAnnulee };

const QString DF_NUM = QStringLiteral("DF_NUM");
const QString AC = QStringLiteral("AC");
// Goods deposits carry VAT from that day on, whatever the company's liability before.
const QDate DebutTVABiens(2023, 1, 1);

// The columns of an address a new deposit copies, billing address included.
#define COLONNES_ADRESSE "CLI_ADR1", "CLI_ADR2", "CLI_BP", "CLI_CP", "CLI_LIEU_DIT", "CLI_VILLE", "CLI_PAYS"
// Same columns in the same order as COLONNES_ADRESSE, since AdresseFacturation pairs the two lists
// by position. They are macros so that they can be spliced into the braces of an array or of a
// CopierChamps call.
#define COLONNES_ADRESSE_FACT "CLI_ADR1_FACT", "CLI_ADR2_FACT", "CLI_BP_FACT", "CLI_CP_FACT", "CLI_LIEU_DIT_FACT", "CLI_VILLE_FACT", "CLI_PAYS_FACT"

// The billing address of a customer written into the deposit's billing columns.
void AdresseFacturation(const TDataSet& Source, TDataSet& Acompte, bool ColonnesFacturation)
{
    // The target is the billing columns in both cases; the flag changes just the names read from
    // the source. Without it, CLI_ADR1 goes into CLI_ADR1_FACT, CLI_ADR2 into CLI_ADR2_FACT, and
    // so on.
    static const char* const facturation[] = {COLONNES_ADRESSE_FACT};
    static const char* const siege[] = {COLONNES_ADRESSE};
    for (std::size_t i = 0; i < std::size(facturation); ++i)
        Champ(Acompte, facturation[i]).SetValue(Champ(Source, ColonnesFacturation ? facturation[i] : siege[i]).Value());
}

} // namespace

// Picks the screen from what the deposit itself holds, so that one reopened later gets the screen
// it was entered with as long as the company's VAT settings stay the same. An empty result means
// that the kind of sale has to be known first.
std::optional<TEcranAcompte> TFrmFactures_AC::EcranAcompte(const QString& Creation, const QString& TypeArt, const QDate& Date)
{
    // Liability is judged at the deposit's date and not today: one dated the day before the
    // company became liable still gets a screen without VAT.
    const bool assujetti = Entreprise->WAssujettiTVA() && Date >= Entreprise->WDateAssujettiTVA().date();
    // A deposit attached to an invoice is settled here, before its kind is looked at;
    // CreerPourFacture leaves that kind empty.
    if (Creation == QLatin1String("A"))
        return assujetti ? TEcranAcompte::AC4 : TEcranAcompte::AC;
    if (!assujetti)
        return TEcranAcompte::ACC;
    if (TypeArt == QLatin1String("Services"))
        return TEcranAcompte::ACC_S;
    // Goods dated 31 December 2022 go to ACC_B, those dated 1 January 2023 to ACC_BT.
    if (TypeArt == QLatin1String("Biens"))
        return Date < DebutTVABiens ? TEcranAcompte::ACC_B : TEcranAcompte::ACC_BT;
    // Liable, with no invoice and no known kind: CreerPourClient answers this by asking the user,
    // and OuvrirSaisie opens nothing for it.
    return std::nullopt;
}

TFrmFactures_AC::TFrmFactures_AC(QWidget* parent)
    : QDialog(parent)
    , Module(MdFactures, this)
    , ModuleAC(MdFactures_AC, this)
    , spAvoirFact_AA_(new TStoredProc(this))
{
    setObjectName(QStringLiteral("FrmFactures_AC"));
    setWindowTitle(S("Liste des factures d'acomptes"));
    // The window deletes itself once closed, so it has to be created with new, and a pointer to it
    // must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmFactures_AC = this;
    ModuleAC->VueListe = this;
    DonneesModifiees = false;
    // The credit procedure for unpaid deposits; EcrireAvoir takes that of the invoice module for
    // paid ones.
    DeclarerProcedure(*spAvoirFact_AA_, QStringLiteral("SpAvoirFact_AA"), QStringLiteral("AVOIR_FACT_AA"));
    TSQuery& acomptes = ModuleAC->TblFactureAC;
    // A year of deposits: the grid reads the rows it shows, and reads on as it scrolls.
    acomptes.PacketRecords = 100;

    auto* source = new DataSetModel(&acomptes, this);
    // Fields and captions are matched by position, eleven of each, in the order of the Colonne
    // enumeration.
    source->SetColumns({DF_NUM, QStringLiteral("DF_FACT_ASS"), QStringLiteral("CLI_CODE"), QStringLiteral("CLI_RAISOC"),
                           QStringLiteral("DF_MONTANT_HT"), QStringLiteral("DF_MONTANT_TVA"), QStringLiteral("DF_MONTANT"),
                           QStringLiteral("DF_VALIDE"), QStringLiteral("DF_REGLEE"), QStringLiteral("DF_DATE_REGLEE"), QStringLiteral("DF_ANNULEE")},
        {S("N° Acompte"), S("N° Facture"), QStringLiteral("Client"), QStringLiteral("Raison Sociale"), QStringLiteral("HT"), QStringLiteral("TVA"),
            QStringLiteral("TTC"), S("Validé"), S("Réglé"), QStringLiteral("le..."), S("Annulé")});
    // A paid deposit in the text colour, a validated one in green, a draft in red; a cancelled one
    // struck out in blue.
    auto* couleurs = new TCouleursEtats(acomptes, QColor(Qt::blue), TCouleursEtats::ParEtat(QColor(0, 157, 79), QColor(Qt::red)), this);
    // The colours are a layer between the rows and the grid: the grid is given this model and not
    // the source below it.
    couleurs->setSourceModel(source);
    DbgAcompte = new TGrille(QStringLiteral("DbgAcompte"), &acomptes, couleurs, this);
    DbgAcompte->setToolTip(S("Liste des factures d'acomptes - Utiliser la molette de la souris pour naviguer dans le tableau"));
    Navigation = new TNavigation(&acomptes, this);

    const auto recherche = [this](const char* Nom, int Longueur, const char* Bulle) {
        QLineEdit* edit = BoiteRecherche(this, QString::fromLatin1(Nom), Longueur);
        edit->setToolTip(S(Bulle));
        return edit;
    };
    EdRechNum = recherche("EdRechNum", 15, "Saisir le N° de l'acompte ou une partie de celui-ci");
    EdFactAss = recherche("EdFactAss", 15, "Saisir le N° de facture ou une partie de celui-ci");
    EdRechClient = recherche("EdRechClient", 7, "Saisir le code client ou une partie de celui-ci");
    EdRechRaisoc = recherche("EdRechRaisoc", 60, "Saisir la raison sociale du client ou une partie de celle-ci");

    const auto verre = [this](const char* Nom, const char* Libelle, TColor Repos, TColor Survol) {
        return BoutonVerre(this, QString::fromLatin1(Nom), S(Libelle), Repos, Survol);
    };
    BtnNouveau = verre("BtnNouveau", "Créer", RougeRepos, RougeSurvol);
    BtnModifier = verre("BtnModifier", "Modifier", GrisRepos, GrisSurvol);
    BtnVisualiser = verre("BtnVisualiser", "Visualiser", GrisRepos, GrisSurvol);
    BtnModifierNumFact = verre("BtnModifierNumFact", "Modifier Numéro", GrisRepos, GrisSurvol);
    BtnQuitter = verre("BtnQuitter", "Fermer", GrisRepos, GrisSurvol);
    BtnQuitter->setToolTip(S("Fermer la fenêtre"));
    // The bottom bar: each command a button with its caption beside it.
    auto* commandes = new QHBoxLayout;
    // The button and the caption are taken by reference to a pointer, so the call fills the
    // members themselves. ActiverBoutons needs both, as it greys the caption along with its
    // button.
    const auto commande = [&](QPushButton*& Bouton, QLabel*& Libelle, const char* Nom, const char* NomLibelle, const char* Texte, const char* Bulle) {
        Bouton = BoutonVerre(this, QString::fromLatin1(Nom), QString(), GrisRepos, GrisSurvol, S(Bulle));
        Bouton->setFixedSize(30, 30);
        Libelle = new QLabel(S(Texte), this);
        Libelle->setObjectName(QString::fromLatin1(NomLibelle));
        commandes->addWidget(Bouton);
        commandes->addWidget(Libelle);
        commandes->addSpacing(20);
    };
    commande(BtnSupprimer, LblSupprimer, "BtnSupprimer", "LblSupprimer", "Supprimer", "Supprimer");
    commande(BtnImprimer, LblImprimer, "BtnImprimer", "LblImprimer", "Imprimer", "Imprimer le document");
    commande(BtnAvoir, LblAvoir, "BtnAvoir", "LblAvoir", "Avoir", "Générer un avoir de l'acompte");
    commande(BtnConfirmer, LblConfirmer, "BtnConfirmer", "LblConfirmer", "Valider", "Valider l'acompte");
    commande(BtnEncaisser, LblEncaisser, "BtnEncaisser", "LblEncaisser", "Marqué Payé", "Encaisser l'acompte");
    commandes->addStretch();

    // A click on the button triggers the action, so the button and the shortcut share one path.
    // The command is connected to the action alone; connecting it to the button as well would run
    // it twice for one click.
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
    ActSupprimer = action("ActSupprimer", "Supprimer", QKeySequence(Qt::CTRL | Qt::Key_Delete), BtnSupprimer);
    connect(ActCreer, &QAction::triggered, this, [this] { Lancer([this] { Creer(); }); });
    connect(ActModifier, &QAction::triggered, this, [this] { Lancer([this] { Modifier(); }); });
    connect(ActVisualiser, &QAction::triggered, this, [this] { Lancer([this] { Visualiser(); }); });
    connect(ActSupprimer, &QAction::triggered, this, [this] { Lancer([this] { Supprimer(); }); });
    // These commands have no action and no shortcut, so their buttons are connected to them
    // directly.
    connect(BtnConfirmer, &QPushButton::clicked, this, [this] { Lancer([this] { Valider(); }); });
    connect(BtnAvoir, &QPushButton::clicked, this, [this] { Lancer([this] { CreerAvoir(); }); });
    connect(BtnEncaisser, &QPushButton::clicked, this, [this] { Lancer([this] { Encaisser(); }); });
    connect(BtnModifierNumFact, &QPushButton::clicked, this, [this] { Lancer([this] { ModifierNumero(); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { Lancer([this] { Imprimer(); }); });
    connect(BtnQuitter, &QPushButton::clicked, this, &QDialog::reject);
    // The list is queried again at each change of text, with what the four boxes hold together.
    for (QLineEdit* edit : {EdRechNum, EdFactAss, EdRechClient, EdRechRaisoc})
        connect(edit, &QLineEdit::textChanged, this, [this] { Lancer([this] { FiltrerAcomptes(); }); });
    connect(DbgAcompte, &QTableView::clicked, this, &TFrmFactures_AC::MajBoutonsNavigation);
    connect(DbgAcompte, &QTableView::doubleClicked, this, [this] { Lancer([this] { OuvrirCourant(); }); });

    auto* page = new QVBoxLayout(this);
    page->addLayout(commandes);
    page->addLayout(LigneRecherches(*DbgAcompte, {EdRechNum, EdFactAss, EdRechClient, EdRechRaisoc}));
    page->addLayout(GrilleEtBoutons(DbgAcompte, {BtnNouveau, BtnModifier, BtnVisualiser, BtnModifierNumFact}, BtnQuitter), 1);
    page->addWidget(Navigation);
    TaillerFenetre(*this, {1000, 600});

    // The lookups of the entry screens.
    for (TSQuery* q : {&ModuleAC->QrTypePaiement, &ModuleAC->QrBanque}) {
        // Closing first makes Open run the query again, so that payment modes and banks added
        // since the last opening are seen.
        q->Close();
        q->Open();
    }
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmFactures_AC::~TFrmFactures_AC()
{
    // The data module outlives this window and must not keep a pointer to it. The global is
    // cleared only if it still names this window, as another one may have taken its place.
    ModuleAC->VueListe = nullptr;
    if (FrmFactures_AC == this)
        FrmFactures_AC = nullptr;
}

// Qt brings the ways of closing a dialog here, the Fermer button and the title bar included, so
// the main window is refreshed from this one place.
void TFrmFactures_AC::done(int Resultat)
{
    QDialog::done(Resultat);
    RafraichirPrincipaleApresModification();
}

void TFrmFactures_AC::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window shown again with its list still open keeps its rows and its position; the search
    // and the column layout are done just when the list is closed.
    if (ModuleAC->TblFactureAC.Active())
        return;
    Lancer([this] { FiltrerAcomptes(); });
    DisposerColonnesAcomptes();
}

// The buttons are worked out after the command, since it may have changed the state of the current
// row or moved to another. A new command should be connected through here, or the buttons could
// show the state from before it.
void TFrmFactures_AC::Lancer(const std::function<void()>& Commande)
{
    ExecuterCommande(Commande, ModuleAC->TblFactureAC, {DF_NUM});
    MajBoutons();
}

void TFrmFactures_AC::MajBoutons()
{
    MajBoutonsNavigation();
    ActiverBoutons();
}

void TFrmFactures_AC::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmFactures_AC::DisposerColonnesAcomptes()
{
    // With no prefix settings loaded the lengths are 0, and the widths are then left to what
    // RangLongueurNumero makes of that.
    const int lgAcompte = Prefixe ? Prefixe->WLgNumFactD() : 0;
    const int lgFacture = Prefixe ? Prefixe->WLgNumFact() : 0;
    const TLargeursNumero boites = {80, 95, 110}, colonnes = {85, 100, 115};
    DimensionnerRechercheNumero(*DbgAcompte, ColNum, *EdRechNum, lgAcompte, boites, colonnes);
    DimensionnerRechercheNumero(*DbgAcompte, ColFacture, *EdFactAss, lgFacture, boites, colonnes);
    // Columns not given a width below keep AuContenu, which is the case of the customer code; if
    // either rank is negative, the whole grid is sized that way.
    QList<int> largeurs(ColAnnulee + 1, TGrille::AuContenu);
    const int rangAcompte = RangLongueurNumero(lgAcompte), rangFacture = RangLongueurNumero(lgFacture);
    if (rangAcompte >= 0 && rangFacture >= 0) {
        // The two number columns and the name add up to 435 for ranks 0 to 2: ranks 0 and 0 give
        // 85 + 85 + 265, ranks 1 and 2 give 100 + 115 + 220. Changing the step of 15 in one place
        // means changing it in the other.
        largeurs[ColNum] = colonnes[rangAcompte];
        largeurs[ColFacture] = colonnes[rangFacture];
        // The customer's name takes what the numbers leave.
        largeurs[ColRaisoc] = 265 - 15 * (rangAcompte + rangFacture);
        for (int c : {ColHT, ColTVA, ColTTC})
            largeurs[c] = 70;
        largeurs[ColValide] = largeurs[ColReglee] = 50;
        largeurs[ColAnnulee] = 60;
        largeurs[ColDateReglee] = 75;
    }
    DbgAcompte->DimensionnerColonnes(largeurs);
    // Read back from the grid after the sizing, so that the boxes match the columns as they really
    // are.
    EdRechClient->setFixedWidth(DbgAcompte->columnWidth(ColClient));
    EdRechRaisoc->setFixedWidth(DbgAcompte->columnWidth(ColRaisoc));
}

void TFrmFactures_AC::FiltrerAcomptes()
{
    TConditionsRecherche conditions;
    // The A and C prefixes are table aliases that the query of OuvrirListe has to declare, and the
    // second argument names the parameter that carries the typed text. Two conditions cannot share
    // such a name.
    conditions.Contient(QStringLiteral("A.DF_NUM"), QStringLiteral("NUM"), EdRechNum->text(), true);
    conditions.Contient(QStringLiteral("A.DF_FACT_ASS"), QStringLiteral("FACTURE"), EdFactAss->text(), true);
    conditions.Contient(QStringLiteral("A.CLI_CODE"), QStringLiteral("CLIENT"), EdRechClient->text());
    conditions.Contient(QStringLiteral("C.CLI_RAISOC"), QStringLiteral("RAISOC"), EdRechRaisoc->text());
    ModuleAC->OuvrirListe(DebutExerciceCourant, FinExerciceCourant, conditions);
    // The row selected before may not be in the new result, so the list starts again from its top.
    ModuleAC->TblFactureAC.First();
}

// Derives the allowed commands from the flags of the current row. The commands test again for
// themselves and can still refuse, as Supprimer does for a validated deposit in an open year.
void TFrmFactures_AC::ActiverBoutons()
{
    const TSQuery& acomptes = ModuleAC->TblFactureAC;
    const bool vide = !acomptes.Active() || acomptes.IsEmpty();
    // False on an empty or closed list, so that no field is read when there is no row.
    const auto coche = [&](const char* Nom) { return !vide && Champ(acomptes, Nom).AsString() == oui; };
    bool valider = false, supprimer = false, modifier = false, numero = false, visualiser = false, avoir = false;
    // A draft opens its four commands together, unless it is cancelled. A validated deposit can be
    // deleted while unpaid, and credited as long as no credit note is linked to it in
    // DF_AC_AV_ASS.
    if (!vide && !coche("DF_VALIDE"))
        valider = supprimer = modifier = numero = !coche("DF_ANNULEE");
    else if (!vide) {
        supprimer = !coche("DF_REGLEE");
        numero = true;
        avoir = Champ(acomptes, "DF_AC_AV_ASS").AsString().trimmed().isEmpty();
    }
    // A cancelled draft falls on this side too: it is no longer modified but can still be viewed.
    visualiser = !vide && !modifier;
    // A deposit that can change is modified, one that cannot only viewed.
    BtnModifier->setVisible(vide || modifier);
    // isVisibleTo and not isVisible: before the window is shown the latter is false for its
    // children, and both buttons would then look hidden.
    BtnVisualiser->setVisible(!BtnModifier->isVisibleTo(this));
    // The list mixes widgets and actions. What is not a widget is cast to QAction without a check,
    // so nothing else may be passed in.
    const auto activer = [](std::initializer_list<QObject*> Objets, bool Actif) {
        for (QObject* o : Objets)
            if (auto* w = qobject_cast<QWidget*>(o))
                w->setEnabled(Actif);
            else
                static_cast<QAction*>(o)->setEnabled(Actif);
    };
    activer({BtnConfirmer, LblConfirmer}, valider);
    activer({BtnSupprimer, LblSupprimer, ActSupprimer}, supprimer);
    activer({BtnModifier, ActModifier}, modifier);
    activer({BtnVisualiser, ActVisualiser}, visualiser);
    activer({BtnModifierNumFact}, numero);
    activer({BtnAvoir, LblAvoir}, avoir);
    // A credited deposit has nothing left to pay.
    const bool payable = !vide && !coche("DF_REGLEE") && !coche("DF_ANNULEE") && Champ(acomptes, "DF_AC_AV_ASS").AsString().trimmed().isEmpty();
    // Whether the deposit is validated does not count here: for a draft, Encaisser offers to
    // validate it before taking the payment.
    activer({BtnEncaisser, LblEncaisser}, payable);
    // Printing depends on the liability at the deposit's date, worked out as in Imprimer so that
    // the button and the command agree.
    const bool imprimer = !vide && AcompteImprimable(AssujettiAuJour(Champ(acomptes, "DF_DATE_ACT").AsDateTime().date()));
    activer({BtnImprimer, LblImprimer}, imprimer);
}

void TFrmFactures_AC::Imprimer()
{
    const TSQuery& acomptes = ModuleAC->TblFactureAC;
    if (!acomptes.Active() || acomptes.IsEmpty())
        return;
    const QString numero = Champ(acomptes, "DF_NUM").AsString();
    // The associated invoice and the deposit queries are opened before the print, which is handed
    // QrFacture by its address.
    OuvrirFactureAcompte(Champ(acomptes, "DF_FACT_ASS").AsString());
    ModuleAC->OuvrirAcomptes();
    ImprimerAcompte({numero, Champ(acomptes, "DF_REGLEE").AsString() == oui, AssujettiAuJour(Champ(acomptes, "DF_DATE_ACT").AsDateTime().date()),
        &ModuleAC->QrFacture});
}

// What a double click does depends on the row: an empty list starts a creation, a validated
// deposit is viewed, another is modified if the fiscal year is open. Going through the actions
// keeps one path with the buttons and shortcuts.
void TFrmFactures_AC::OuvrirCourant()
{
    const TSQuery& acomptes = ModuleAC->TblFactureAC;
    if (!acomptes.Active() || acomptes.IsEmpty())
        ActCreer->trigger();
    else if (Champ(acomptes, "DF_VALIDE").AsString() == oui)
        ActVisualiser->trigger();
    else if (TFrmFactures::ExerciceOuvert())
        ActModifier->trigger();
}

// Leaves a new row in insert state, with its number, date and defaults, for the caller to
// complete; nothing is posted here. The field rules are cut just until this method returns, so the
// amounts typed afterwards do go through them.
bool TFrmFactures_AC::InsererAcompte()
{
    QDate date = Aujourdhui();
    // Giving up the choice of a date does not give up the deposit: it is dated today.
    if (!SelectDateFactAC(date, AC))
        date = Aujourdhui();
    // The number is obtained before the row is appended, so that a failure here leaves no
    // half-made row behind.
    const QString numero = NumeroAvantEcriture(AC);
    if (numero.isEmpty())
        return false;
    ModuleAC->OuvrirAcomptes();
    TSQuery& acompte = ModuleAC->QrFactureAC;
    acompte.Append();
    // Defaults, not amounts typed: the rules that split an amount stay out of them.
    const TValidateursCoupes coupes(acompte, {"DF_MONTANT", "DF_MONTANT_SOUMIS_TVA", "DF_MONTANT_NON_SOUMIS_TVA", "DF_TYPE_TVA"});
    const auto texte = [&](const char* Nom, const QString& Valeur) { Champ(acompte, Nom).SetAsString(Valeur); };
    texte("DF_NUM", numero);
    // Qt turns the empty time into midnight, so the field holds the day alone.
    Champ(acompte, "DF_DATE_ACT").SetAsDateTime(QDateTime(date, QTime()));
    texte("BANQUE", Entreprise->WBanqueDefaut());
    texte("DF_MODE_PAIEMENT", QString());
    Champ(acompte, "RECETTE_ID").SetAsInteger(0);
    for (const char* drapeau : {"DF_REGLEE", "DF_VALIDE", "DF_ANNULEE"})
        texte(drapeau, non);
    // Null, and not an empty text: a deposit not yet paid or validated has no such date.
    for (const char* vide : {"DF_DATE_REGLEE", "DF_DATE_VALID"})
        Champ(acompte, vide).Clear();
    texte("DF_AC_AV_ASS", QString());
    for (const char* montant : {"DF_MONTANT", "DF_MONTANT_TVA", "DF_MONTANT_SOUMIS_TVA", "DF_MONTANT_NON_SOUMIS_TVA", "DF_MONTANT_HT"})
        Champ(acompte, montant).SetAsFloat(0);
    // Goes with the zero amounts: 00 is the code that VerifierRepartitionAcompte asks for when
    // nothing is subject to VAT.
    texte("DF_TYPE_TVA", QStringLiteral("00"));
    Champ(acompte, "ID_EXERCICE").SetAsInteger(IdExerciceCourant);
    texte("DESCRIPTION", QString());
    return true;
}

void TFrmFactures_AC::Creer()
{
    if (!TFrmFactures::ExerciceOuvert())
        return;
    if (MessageDlgInfoAsk(S("Voulez-vous créer un acompte en attachement d'une facture existante ?")))
        CreerPourFacture();
    else
        CreerPourClient();
    // Read again whether or not a deposit was saved, as the two paths above do not report it.
    Refreshe(ModuleAC->TblFactureAC, {DF_NUM});
}

void TFrmFactures_AC::CreerPourFacture()
{
    ModeVisualisation = false;
    TSQuery& factures = ModuleAC->QrRechFact;
    // Opened afresh for each creation, so that the choice is made among the invoices as they are
    // now.
    factures.Close();
    factures.Open();
    if (factures.IsEmpty()) {
        MessageDlgErreur(S("La saisie d'un nouvel acompte est impossible, aucune facture permettant de réaliser un acompte n'existe"));
        return;
    }
    QString facture, code, nom, bdc;
    if (!SelectFactureAcompte(facture, code, nom, bdc))
        return;
    // Both look-ups come before the insertion: the addresses are copied into the new row further
    // down, and the unpaid deposits decide whether to ask first.
    Rouvrir(ModuleAC->QrRechFactAdr, {{"DF_NUM", facture}});
    Rouvrir(ModuleAC->QrRechAcpt, {{"DF_FACT_ASS", facture}});
    if (!ModuleAC->QrRechAcpt.IsEmpty()
        && !MessageDlgInfoAsk(S("Un acompte non réglé existe déjà pour cette facture"), S("Voulez-vous créer un nouvel acompte ?")))
        return;
    // Inserted after the questions, so that a user who gives up in one of them has drawn no number
    // and left no row.
    if (!InsererAcompte())
        return;
    TSQuery& acompte = ModuleAC->QrFactureAC;
    Champ(acompte, "CLI_CODE").SetAsString(code);
    Champ(acompte, "CLI_RAISOC").SetAsString(nom);
    Champ(acompte, "DF_FACT_ASS").SetAsString(facture);
    Champ(acompte, "NUM_BDC_CLIENT").SetAsString(bdc);
    Champ(acompte, "TYPE_ART").SetAsString(QString());
    // EcranAcompte and Encaisser read this mark back: A for a deposit attached to an invoice, M
    // for one of a customer alone.
    Champ(acompte, "CREATION").SetAsString(QStringLiteral("A"));
    Champ(acompte, "CIVILITE").SetAsInteger(0);
    CopierChamps(ModuleAC->QrRechFactAdr, acompte, {"CLI_ADR_FACT", COLONNES_ADRESSE, COLONNES_ADRESSE_FACT});
    OuvrirSaisie(EcranAcompte(QStringLiteral("A"), QString(), Champ(acompte, "DF_DATE_ACT").AsDateTime().date()));
}

void TFrmFactures_AC::CreerPourClient()
{
    QString code, nom;
    if (!SelectClient(code, nom))
        return;
    ModeVisualisation = false;
    if (!InsererAcompte())
        return;
    // The three queries are set on the same customer: the record, the billing address and the head
    // office address.
    for (TSQuery* q : {&ModuleAC->QrClient, &ModuleAC->QrCliAdrFact, &ModuleAC->QrCliAdrSiege})
        Rouvrir(*q, {{"CLI_CODE", code}});
    TSQuery& acompte = ModuleAC->QrFactureAC;
    Champ(acompte, "CLI_CODE").SetAsString(code);
    Champ(acompte, "CLI_RAISOC").SetAsString(nom);
    // NumTempo stands in for the invoice number while there is none. Encaisser compares with it to
    // tell a deposit with no invoice.
    Champ(acompte, "DF_FACT_ASS").SetAsString(NumTempo);
    Champ(acompte, "NUM_BDC_CLIENT").SetAsString(QString());
    Champ(acompte, "CREATION").SetAsString(QStringLiteral("M"));
    CopierChamps(ModuleAC->QrClient, acompte, {"CIVILITE", "CLI_ADR_FACT"});
    CopierChamps(ModuleAC->QrCliAdrSiege, acompte, {COLONNES_ADRESSE});
    // The billing address is taken if the customer is marked as having one and its row is found;
    // failing either, the head office address fills the billing columns too.
    const bool facturation = Champ(ModuleAC->QrClient, "CLI_ADR_FACT").AsInteger() == 1 && !ModuleAC->QrCliAdrFact.IsEmpty();
    AdresseFacturation(facturation ? ModuleAC->QrCliAdrFact : ModuleAC->QrCliAdrSiege, acompte, facturation);

    const QDate date = Champ(acompte, "DF_DATE_ACT").AsDateTime().date();
    std::optional<TEcranAcompte> ecran = EcranAcompte(QStringLiteral("M"), QString(), date);
    // A screen is known at once when the company is not liable at that date, so no question is
    // asked.
    if (ecran) {
        OuvrirSaisie(ecran);
        return;
    }
    // With VAT, the split of a deposit of a customer alone is chosen first.
    int choix = 0;
    if (!SelectTypeAcompte(choix))
        return;
    // Choice 1 is services, and another value means goods. The texts have to match those that
    // EcranAcompte compares, as they are saved and read back when the deposit is opened again.
    const QString repartition = choix == 1 ? QStringLiteral("Services") : QStringLiteral("Biens");
    Champ(acompte, "TYPE_ART").SetAsString(repartition);
    OuvrirSaisie(EcranAcompte(QStringLiteral("M"), repartition, date));
}

void TFrmFactures_AC::OuvrirSaisie(std::optional<TEcranAcompte> Ecran)
{
    TSQuery& acompte = ModuleAC->QrFactureAC;
    // A deposit left unsaved by its screen is not kept.
    const auto fin = qScopeGuard([&acompte] {
        // The guard runs on every way out, an exception or a missing screen included. A row that
        // was saved is no longer in insert or edit state and is left alone.
        if (acompte.State() == dsInsert || acompte.State() == dsEdit)
            acompte.Cancel();
    });
    if (!Ecran)
        return;
    if (*Ecran != TEcranAcompte::AC && *Ecran != TEcranAcompte::ACC)
        // The VAT codes the screens with VAT offer.
        for (TSQuery* q : {&Module->QrTVA, &ModuleAC->QrTVA}) {
            // Closed and reopened in both modules, so that the codes offered are current.
            q->Close();
            q->Open();
        }
    // Giving Liste as the opener selects the branch of PreparerSaisie meant for this window. The
    // paid flag is read now, from the row that the screen is about to show.
    SaisirAcompte(*Ecran, TOuvreurAcompte::Liste, ModeVisualisation, Champ(acompte, "DF_REGLEE").AsString() == oui);
}

void TFrmFactures_AC::Modifier()
{
    if (!TFrmFactures::ExerciceOuvert() || ModuleAC->TblFactureAC.IsEmpty())
        return;
    ModeVisualisation = false;
    // The list gives just the number; the screen is chosen from the row found in QrFactureAC. If
    // it is not found, nothing opens, but the list is still read again.
    if (ModuleAC->PositionnerAcompte(Champ(ModuleAC->TblFactureAC, "DF_NUM").AsString())) {
        const TSQuery& acompte = ModuleAC->QrFactureAC;
        OuvrirSaisie(EcranAcompte(
            Champ(acompte, "CREATION").AsString(), Champ(acompte, "TYPE_ART").AsString(), Champ(acompte, "DF_DATE_ACT").AsDateTime().date()));
    }
    Refreshe(ModuleAC->TblFactureAC, {DF_NUM});
}

void TFrmFactures_AC::Visualiser()
{
    if (ModuleAC->TblFactureAC.IsEmpty())
        return;
    // The flag is a shared one that keeps its value after the screen closes, which is why the
    // creating and modifying commands set it to false themselves.
    ModeVisualisation = true;
    if (!ModuleAC->PositionnerAcompte(Champ(ModuleAC->TblFactureAC, "DF_NUM").AsString()))
        return;
    const TSQuery& acompte = ModuleAC->QrFactureAC;
    OuvrirSaisie(EcranAcompte(
        Champ(acompte, "CREATION").AsString(), Champ(acompte, "TYPE_ART").AsString(), Champ(acompte, "DF_DATE_ACT").AsDateTime().date()));
}

void TFrmFactures_AC::Valider()
{
    TSQuery& acomptes = ModuleAC->TblFactureAC;
    if (!TFrmFactures::ExerciceOuvert() || acomptes.IsEmpty())
        return;
    // Both numbers are copied now, because the validation of the invoice below works on other
    // datasets and the deposit is found again by its number.
    const QString numero = Champ(acomptes, "DF_NUM").AsString();
    const QString numFacture = Champ(acomptes, "DF_FACT_ASS").AsString();
    TSQuery& facture = MdBaseFactDev->QrFacture;
    Rouvrir(facture, {{"DF_NUM", numFacture}, {"DF_TYPE", QStringLiteral("FA")}});
    // A deposit with no invoice finds nothing here and goes straight to its own validation.
    const bool factureBrouillon = !facture.IsEmpty() && Champ(facture, "DF_VALIDE").AsString() == non;
    if (factureBrouillon) {
        if (!MessageDlgInfoAsk(S("La facture d'origine de l'acompte n'est pas validée, pour valider la facture d'acompte vous devez la valider"),
                S("Souhaitez-vous la valider ?")))
            return;
        // The invoice goes through its own validation, with its questions, its stock and its
        // posting; the deposit waits for it.
        TConditionsRecherche conditions;
        // The module's invoice list is narrowed to this one invoice, since ValiderDocument is
        // given no number and works on what the module has open. The lines are loaded before it
        // for the same reason.
        conditions.Ajouter(QStringLiteral("DF_NUM = :FACTURE"), {{QStringLiteral("FACTURE"), numFacture}});
        TSQuery& factures = Module->TblFactures;
        factures.Close();
        conditions.Preparer(factures, TMdFactures::TexteFactures(true));
        factures.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(QStringLiteral("FA"));
        factures.Open();
        ChargerLignesDocument(*Module);
        {
            // TypeDFCourant is shared, so it is set to FA for this call alone. The guard and its
            // braces put the former value back even if the validation throws.
            const QString genre = TypeDFCourant;
            const auto retour = qScopeGuard([genre] { TypeDFCourant = genre; });
            TypeDFCourant = QStringLiteral("FA");
            Module->ValiderDocument();
        }
        // ValiderDocument returns no result that is used here; the flag is what tells whether the
        // invoice was really validated. If not, the deposit stays a draft.
        if (Champ(factures, "DF_VALIDE").AsString() != oui)
            return;
    }
    if (!ModuleAC->ValiderAcompte(numero, SelectDateValidation(AC))) {
        if (factureBrouillon)
            MessageDlgErreur(S("Facture d'acompte non trouvée"));
        return;
    }
    Refreshe(acomptes, {DF_NUM});
}

// Checks in order that the deposit may still be paid, that its invoice is validated and that it is
// validated itself, then opens the payment window. A deposit whose origin is neither A nor M is
// left without a message.
void TFrmFactures_AC::Encaisser()
{
    TSQuery& acomptes = ModuleAC->TblFactureAC;
    if (acomptes.IsEmpty())
        return;
    const QString numero = Champ(acomptes, "DF_NUM").AsString();
    // The list may show the deposit as it was before another workstation paid it.
    if (!TEtatReglement().Autoriser(AC, numero)) {
        Refreshe(acomptes, {DF_NUM});
        return;
    }
    const QString facture = Champ(acomptes, "DF_FACT_ASS").AsString();
    const QString creation = Champ(acomptes, "CREATION").AsString();
    if (creation == QLatin1String("A")) {
        TSQuery& entete = MdBaseFactDev->QrFacture;
        // An invoice being edited or inserted is not reopened, as that would drop the changes in
        // progress; its current row is then read as it stands.
        if (entete.State() != dsEdit && entete.State() != dsInsert)
            Rouvrir(entete, {{"DF_NUM", facture}, {"DF_TYPE", QStringLiteral("FA")}});
        if (Champ(entete, "DF_VALIDE").AsString() == non) {
            MessageDlgErreur(S("La facture d'origine de l'acompte n'est pas validé, il est nécessaire de valider la facture N°") + facture
                + S(" avant d'encaisser cet acompte."));
            return;
        }
    } else if (creation != QLatin1String("M"))
        return;
    if (Champ(acomptes, "DF_VALIDE").AsString() != oui) {
        if (!MessageDlgInfoAsk(S("La facture d'acompte est toujours à l'état \"brouillon\", vous devez la valider avant de générer "
                                 "l'encaissement de la facture"),
                S("Voulez vous valider la facture ?")))
            return;
        // Validated as from its own button, posted with it: the payment posts only the receipt.
        if (!ModuleAC->ValiderAcompte(numero, SelectDateValidation(AC)))
            return;
        // The list still shows the draft; it is read again before its fields are passed to the
        // payment.
        Refreshe(acomptes, {DF_NUM});
    }
    // The last argument tells that the deposit has no invoice of its own.
    Module->OuvrirEncaissement(AC, Champ(acomptes, "CLI_CODE").AsString(), Champ(acomptes, "CLI_RAISOC").AsString(),
        Champ(acomptes, "DF_MODE_PAIEMENT").AsString(), true, facture == NumTempo);
    Refreshe(acomptes, {DF_NUM});
}

// Returns today's date when the user gives up the choice, and Choisie keeps the two cases apart.
// The callers check their limits just on a date that was really chosen.
QDate TFrmFactures_AC::DateAvoir(bool& Choisie)
{
    QDate date = Aujourdhui();
    Choisie = SelectDateFact(date, QStringLiteral("AA"));
    return Choisie ? date : Aujourdhui();
}

bool TFrmFactures_AC::EcrireAvoir(const QDate& Date, int Exercice)
{
    const TSQuery& acomptes = ModuleAC->TblFactureAC;
    const QString numero = Champ(acomptes, "DF_NUM").AsString();
    const bool reglee = Champ(acomptes, "DF_REGLEE").AsString() == oui;
    // A credit note mirrors the posting of its deposit: a deposit never posted leaves nothing to
    // give back.
    const bool comptabilise = Champ(acomptes, "TRANSFERT_COMPTA").AsString() == oui;
    // Drawing the number, writing the credit note and posting it are one unit, run inside the
    // transaction that EcrireNumerote opens. Moving one of them out could leave a number without
    // its note, or a note without its posting.
    return EcrireNumerote([&](TNumerosEcriture& Numeros, TTransactionGuard&) {
        const QString avoir = Numeros.Tirer(QStringLiteral("AA"), Date);
        // The paid and the unpaid deposit have each their own procedure, with the same four
        // parameters.
        ExecuterProcedure(reglee ? Module->SpAvoirFact_AC : *spAvoirFact_AA_,
            {{"NUM_FACT", numero}, {"NUM_AVOIR", avoir}, {"EXERCICE", Exercice}, {"DATE_FACT", QDateTime(Date, QTime())}});
        if (comptabilise)
            ModuleAC->Transfert_Compta_Validation_AC(Champ(acomptes, "CLI_CODE").AsString(), QStringLiteral("AA"), avoir, 0, 0, false);
    });
}

void TFrmFactures_AC::CreerAvoir()
{
    TSQuery& acomptes = ModuleAC->TblFactureAC;
    if (!TFrmFactures::ExerciceOuvert() || acomptes.IsEmpty())
        return;
    const QString numero = Champ(acomptes, "DF_NUM").AsString();
    const bool reglee = Champ(acomptes, "DF_REGLEE").AsString() == oui;
    if (!reglee
        && !MessageDlgInfoAsk(
            S("L'acompte N°") + numero + S(" n'a pas été réglé"), S("Confirmez-vous la création d'un avoir d'annulation pour cet acompte ?")))
        return;
    if (reglee
        && !MessageDlgInfoAsk(S("L'acompte N°") + numero + S(" a été réglé"), S("Confirmez-vous la création d'un avoir total pour cet acompte ?")))
        return;
    bool choisie = false;
    const QDate date = DateAvoir(choisie);
    // The same day is accepted: for a paid deposit dated 15 March, a credit note of 15 March
    // passes and one of 14 March is refused.
    if (reglee && choisie && date < Champ(acomptes, "DF_DATE_ACT").AsDateTime().date()) {
        MessageDlgErreur(S("La date de l'avoir ne peut être antérieure à la date de la facture, création de l'avoir impossible"));
        return;
    }
    if (!EcrireAvoir(date, IdExerciceCourant))
        return;
    Refreshe(acomptes, {DF_NUM});
}

// No row is erased here: in both branches the deposit is cancelled by a credit note. The open year
// goes through CreerAvoir; a closed one writes the note itself, to move it to another year.
void TFrmFactures_AC::Supprimer()
{
    TSQuery& acomptes = ModuleAC->TblFactureAC;
    if (acomptes.IsEmpty())
        return;
    const auto coche = [&](const char* Nom) { return Champ(acomptes, Nom).AsString() == oui; };
    if (!ExerciceCourantCloture) {
        // The first flag that is set gives the message, so a deposit both cancelled and validated
        // is refused as cancelled.
        const std::pair<const char*, const char*> refus[]
            = {{"DF_ANNULEE", "Vous ne pouvez pas supprimer un acompte ayant fait l'objet d'une annulation"},
                {"DF_VALIDE", "Vous ne pouvez pas supprimer un acompte validé"}, {"DF_REGLEE", "Vous ne pouvez pas supprimer un acompte réglé"}};
        for (const auto& [drapeau, message] : refus)
            if (coche(drapeau)) {
                MessageDlgErreur(S(message));
                return;
            }
        if (ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(S("Etes-vous certain de vouloir annuler cet acompte ?")))
            return;
        // Reached by a draft that is neither paid nor cancelled. CreerAvoir still asks its own
        // confirmation and the date.
        CreerAvoir();
        return;
    }
    // A validated deposit is refused as any change in a closed year; a draft is cancelled in the
    // open one.
    if (coche("DF_VALIDE") && !TFrmFactures::ExerciceOuvert())
        return;
    if (!MessageDlgInfoAsk(
            S("Attention, cet exercice est clôturé, l'avoir de cet acompte sera généré sur l'exercice en cours"), S("confirmez-vous votre saisie ?")))
        return;
    // The credit note goes to the open fiscal year.
    TSQuery& exercice = ModuleAC->QrExercice;
    exercice.Close();
    exercice.Open();
    // Without an open fiscal year there is nowhere to put the credit note, so the command stops
    // before a date is asked for.
    if (exercice.IsEmpty() || Champ(exercice, "ID").IsNull()) {
        MessageDlgErreur(S("Opération interdite sur un exercice clôturé"));
        return;
    }
    const QDate debut = Champ(exercice, "DT_DEB_EX").AsDateTime().date(), fin = Champ(exercice, "DT_FIN_EX").AsDateTime().date();
    bool choisie = false;
    const QDate date = DateAvoir(choisie);
    // Both bounds belong to the year: with one running from 1 January to 31 December, either of
    // these days is accepted.
    if (choisie && (date < debut || date > fin)) {
        MessageDlgErreur(S("La date de l'avoir d'acompte doit être comprise entre le ") + debut.toString(QStringLiteral("dd/MM/yyyy")) + S(" et le ")
            + fin.toString(QStringLiteral("dd/MM/yyyy")));
        return;
    }
    // The identifier is that of the open year just found, not IdExerciceCourant, which here names
    // the closed one.
    if (!EcrireAvoir(date, Champ(exercice, "ID").AsInteger()))
        return;
    Refreshe(acomptes, {DF_NUM});
}

void TFrmFactures_AC::ModifierNumero()
{
    TSQuery& acomptes = ModuleAC->TblFactureAC;
    if (!TFrmFactures::ExerciceOuvert() || acomptes.IsEmpty())
        return;
    // Tested here as well because the button stays enabled for a validated deposit, which then
    // gets this message.
    if (Champ(acomptes, "DF_VALIDE").AsString() == oui) {
        MessageDlgErreur(S("Vous ne pouvez pas modifier le numéro d'un acompte validé"));
        return;
    }
    // The list is read again only when the number was changed.
    if (ModifNumFact(AC, Champ(acomptes, "DF_NUM").AsString()))
        Refreshe(acomptes, {DF_NUM});
}
