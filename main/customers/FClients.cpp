/*
 * Searches and lists the customers, and starts from the current row whatever can be done with one:
 * card, deletion, mail, documents, import and export. The search boxes lead to FiltrerClients,
 * which rebuilds and reopens the query. Most buttons and shortcuts go through Lancer, which runs a
 * member command and then brings the navigation and the buttons up to date. The commands share the
 * cursor of Module->TblClient, so those that may move it note the customer code first and return
 * to it with Repositionner.
 */
#include "FClients.h"

#include "BoutonVerre.h"
#include "ClientMail.h"
#include "ClientOutils.h"
#include "CodeClient.h"
#include "ConditionsRecherche.h"
#include "ControlesRecherche.h"
#include "DataSetModel.h"
#include "DocumentsProprietaire.h"
#include "ExportClients.h"
#include "FAjoutModClient_2.h"
#include "FChoixExport.h"
#include "FImpData_2.h"
#include "FInfosCli.h"
#include "FSelection.h"
#include "Grille.h"
#include "MClient.h"
#include "Messages.h"
#include "ModeleClients.h"
#include "Navigation.h"
#include "RegistreFenetres.h"
#include "TailleEcran.h"
#include "UClassesDates.h"
#include "UClassesPDF.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

// The same name serves as column, as query parameter and as the key by which a row is found again.
const QString CLI_CODE = QStringLiteral("CLI_CODE");

// The columns of the grid: the registration state twice (its "OK" and "KO" boxes, hidden).
constexpr int ColonneInscrit = 9;

// The file the user names for the customer file, ".csv" added when the name lacks it; empty
// when cancelled.
QString FichierExport(QWidget* parent)
{
    // A cancelled dialog and an empty selection both give an empty string, which ExporterClients
    // takes as a cancelled export.
    QFileDialog dialogue(parent, QStringLiteral("Exporter le fichier client"), QString(), QStringLiteral("Fichier CSV (*.csv)"));
    dialogue.setObjectName(QStringLiteral("SaveDialog1"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    QString fichier = dialogue.selectedFiles().first();
    // The test ignores case and looks only at the ending: "clients" becomes "clients.csv",
    // "clients.CSV" is kept, and "clients.txt" becomes "clients.txt.csv".
    if (!fichier.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        fichier += QStringLiteral(".csv");
    return fichier;
}

// The workbook of customers to import, either format; empty when cancelled.
QString FichierImport(QWidget* parent)
{
    QFileDialog dialogue(parent, QStringLiteral("Sélection du fichier"), QString(), QStringLiteral("Excel (*.xls *.xlsx)"));
    dialogue.setObjectName(QStringLiteral("OpenDialog1"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that already exists can be chosen, unlike the export dialog, which takes a new
    // name.
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setLabelText(QFileDialog::Accept, QStringLiteral("Importer"));
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    return dialogue.selectedFiles().first();
}

// A whole date typed in the reminder box; invalid while it is being typed.
QDate DateRappel(const QString& Texte)
{
    // The regional format is copied before its slashes are replaced, so the shared setting is not
    // altered. With dd/MM/yyyy and "." as separator the text is read as dd.MM.yyyy: "31.12." is
    // still invalid and becomes a date once the year is complete.
    return QDate::fromString(Texte.trimmed(), QString(ReglagesRegionaux.ShortDateFormat).replace(QLatin1Char('/'), ReglagesRegionaux.DateSeparator));
}

} // namespace

TFrmClients::TFrmClients(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmClients"));
    setWindowTitle(QStringLiteral("Clients"));
    // The window frees itself when closed, so it has to be created with new. The destructor then
    // clears the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // The module comes first because the grid, the navigation and the handlers below all take its
    // TblClient.
    Module = new TMdClient(this);
    FrmClients = this;
    TSQuery& clients = Module->TblClient;

    // Nine columns come before the first INSCRIT, at positions 0 to 8, which is what makes
    // ColonneInscrit 9. A column added ahead of it means changing that constant, and the titles
    // below must keep the same order and number.
    const QStringList colonnes = {CLI_CODE, QStringLiteral("CLI_RAISOC"), QStringLiteral("LIB_CIV"), QStringLiteral("CLI_CP"),
        QStringLiteral("CLI_VILLE"), QStringLiteral("CODE_PROSPECT"), QStringLiteral("RAPPEL"), QStringLiteral("NB_DOC"), QStringLiteral("ACTIF"),
        QStringLiteral("INSCRIT"), QStringLiteral("INSCRIT")};
    auto* source = new DataSetModel(&clients, this);
    // The two registration boxes have no title.
    source->SetColumns(colonnes,
        {QStringLiteral("Code Client"), QStringLiteral("Raison Sociale"), QStringLiteral("Catégorie"), QStringLiteral("Code Postal"),
            QStringLiteral("Commune"), QStringLiteral("Prospect"), QStringLiteral("Rappel"), QStringLiteral("Docs."), QStringLiteral("Actif"),
            QString(), QString()});
    auto* modele = new TModeleClients(ColonneInscrit, this);
    modele->setSourceModel(source);
    DbgClient = new TGrille(QStringLiteral("DbgClient"), &clients, modele, this);
    // Every column fits its content but the two registration boxes, hidden.
    DbgClient->DimensionnerColonnes(QList<int>(ColonneInscrit, TGrille::AuContenu) << 0 << 0);
    Navigation = new TNavigation(&clients, this);

    EdRechClient = BoiteRecherche(this, QStringLiteral("EdRechClient"), 7);
    EdRechRaisoc = BoiteRecherche(this, QStringLiteral("EdRechRaisoc"), 60);
    EdRechCatJur = BoiteRecherche(this, QStringLiteral("EdRechCatJur"), 60);
    EdRechCP = BoiteRecherche(this, QStringLiteral("EdRechCP"), 10);
    EdRechVille = BoiteRecherche(this, QStringLiteral("EdRechVille"), 60);
    EdRechProspect = BoiteRecherche(this, QStringLiteral("EdRechProspect"), 60);
    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));

    QGroupBox* groupe = nullptr;
    // EtatClients also hands back, through groupe, the box that is placed in the page further
    // down. The ids of the button group are what FiltrerClients passes on as the wanted state.
    RgClient = EtatClients(this, groupe);

    const auto bouton = [this](const char* nom, const char* libelle, TColor repos, TColor survol) {
        return BoutonVerre(this, QString::fromLatin1(nom), QString::fromUtf8(libelle), repos, survol);
    };
    BtnNouveau = bouton("BtnNouveau", "Créer", RougeRepos, RougeSurvol);
    BtnModifier = bouton("BtnModifier", "Modifier", GrisRepos, GrisSurvol);
    BtnSupprimer = bouton("BtnSupprimer", "Supprimer", GrisRepos, GrisSurvol);
    BtnEnvoiMail = bouton("BtnEnvoiMail", "Envoi mail", GrisRepos, GrisSurvol);
    BtnHisto = bouton("BtnHisto", "Historique", GrisRepos, GrisSurvol);
    BtnDetailVente = bouton("BtnDetailVente", "Statistiques", GrisRepos, GrisSurvol);
    BtnNumeriser = bouton("BtnNumeriser", "Numérisation", GrisRepos, GrisSurvol);
    BtnImporter = bouton("BtnImporter", "Import", RougeRepos, RougeSurvol);
    BtnExport = bouton("BtnExport", "Export", GrisRepos, GrisSurvol);
    BtnInfoCompl = bouton("BtnInfoCompl", "Infos. comp.", GrisRepos, GrisSurvol);
    BtnActiver = bouton("BtnActiver", "Actif / Inactif", GrisRepos, GrisSurvol);
    BtnCalcDistance = bouton("BtnCalcDistance", "Calc. distance", GrisRepos, GrisSurvol);
    BtnSuivi = bouton("BtnSuivi", "Suivi / Note", GrisRepos, GrisSurvol);
    BtnModifierCodeArt = bouton("BtnModifierCodeArt", "Modifier      code client", GrisRepos, GrisSurvol);
    BtnFermer = bouton("BtnFermer", "Fermer", GrisRepos, GrisSurvol);

    // Ties a command to a shortcut and a button at once. The button triggers the action, so both
    // take the same path through Lancer.
    const auto action
        = [this](const char* nom, const char* libelle, const QKeySequence& touche, QPushButton* declencheur, void (TFrmClients::*commande)()) {
              auto* a = new QAction(QString::fromUtf8(libelle), this);
              a->setObjectName(QString::fromLatin1(nom));
              a->setShortcut(touche);
              // A shortcut works only once its action belongs to a widget; without this line the
              // keys would do nothing.
              addAction(a);
              connect(a, &QAction::triggered, this, [this, commande] { Lancer(commande); });
              connect(declencheur, &QPushButton::clicked, a, &QAction::trigger);
              return a;
          };
    ActCreer = action("ActCreer", "Créer", QKeySequence(Qt::CTRL | Qt::Key_Insert), BtnNouveau, &TFrmClients::Creer);
    ActModifier = action("ActModifier", "Modifier", QKeySequence(Qt::CTRL | Qt::Key_M), BtnModifier, &TFrmClients::Modifier);
    ActSupprimer = action("ActSupprimer", "Supprimer", QKeySequence(Qt::CTRL | Qt::Key_Delete), BtnSupprimer, &TFrmClients::Supprimer);

    auto* menuExport = new QMenu(BtnExport);
    menuExport->setObjectName(QStringLiteral("PopupExport"));
    ActExportClient = menuExport->addAction(QStringLiteral("Export Client"));
    ActExportClient->setObjectName(QStringLiteral("ActExportClient"));
    connect(ActExportClient, &QAction::triggered, this, [this] { Lancer(&TFrmClients::ExporterClients); });
    QAction* exportContacts = menuExport->addAction(QStringLiteral("Export Contact Clients"));
    exportContacts->setObjectName(QStringLiteral("ActExportContact"));
    // The entry point may be unset, and the menu item is then disabled. It is tested here once, so
    // it has to be set before the window is built.
    exportContacts->setEnabled(bool(Fenetres::ExporterContactsClients));
    connect(exportContacts, &QAction::triggered, this, [] { ExecuterCommande([] { Fenetres::ExporterContactsClients(); }); });
    connect(BtnSuivi, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Fenetres::SuiviNoteClient(this); }); });
    BtnExport->setMenu(menuExport);

    auto* menuNumeriser = new QMenu(BtnNumeriser);
    menuNumeriser->setObjectName(QStringLiteral("PopupNumeriser"));
    const auto document = [this, menuNumeriser](const char* nom, const char* libelle, TActionDocument action) {
        QAction* a = menuNumeriser->addAction(QString::fromUtf8(libelle));
        a->setObjectName(QString::fromLatin1(nom));
        // Documents takes an argument and so cannot go through Lancer, which accepts only members
        // without parameters. The same steps are repeated here: the command, then the navigation
        // and the buttons.
        connect(a, &QAction::triggered, this, [this, action] {
            ExecuterCommande([this, action] { Documents(action); }, Module->TblClient, {CLI_CODE});
            MajNavigation();
            MajBoutons();
        });
        return a;
    };
    ActNumeriser = document("ActNumeriser", "Numériser document", TActionDocument::Numeriser);
    ActRattacher = document("ActRattacher", "Rattacher document", TActionDocument::Rattacher);
    ActVisualiser = document("ActVisualiser", "Visualiser document", TActionDocument::Visualiser);
    BtnNumeriser->setMenu(menuNumeriser);

    // These buttons have neither shortcut nor action, so they are connected straight to Lancer.
    const std::pair<QPushButton*, void (TFrmClients::*)()> commandes[]
        = {{BtnEnvoiMail, &TFrmClients::EnvoyerMail}, {BtnInfoCompl, &TFrmClients::InfosComplementaires}, {BtnActiver, &TFrmClients::ActiverClient},
            {BtnModifierCodeArt, &TFrmClients::ModifierCode}, {BtnHisto, &TFrmClients::Historique}, {BtnDetailVente, &TFrmClients::Statistiques}};
    for (const auto& [declencheur, commande] : commandes)
        connect(declencheur, &QPushButton::clicked, this, [this, commande] { Lancer(commande); });
    BtnImporter->setToolTip(QStringLiteral("Importer les données à partir d'un fichier client"));
    connect(BtnImporter, &QPushButton::clicked, this, [this] { Lancer(&TFrmClients::Importer); });
    connect(
        BtnCalcDistance, &QPushButton::clicked, this, [] { MessageDlgInfo(QStringLiteral("Cette fonctionnalité a été temporairement désactivé")); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* recherche = new QGridLayout;
    const std::pair<const char*, QWidget*> boites[] = {{"Code client", EdRechClient}, {"Raison sociale", EdRechRaisoc}, {"Catégorie", EdRechCatJur},
        {"Code postal", EdRechCP}, {"Commune", EdRechVille}, {"Prospect", EdRechProspect}, {"Rappel à partir du", EdDateDebut}};
    int colonne = 0;
    // A label and its box share a column, on rows 0 and 1, and the counter moves on after the box:
    // the customer code takes column 0 and the reminder date column 6.
    for (const auto& [libelle, edit] : boites) {
        recherche->addWidget(new QLabel(QString::fromUtf8(libelle), this), 0, colonne);
        recherche->addWidget(edit, 1, colonne++);
    }
    // The list is read again at each change of text, not on a validation key, so every keystroke
    // in a search box runs the query.
    const auto filtrer = [this] { Lancer(&TFrmClients::FiltrerClients); };
    for (QLineEdit* edit : {EdRechClient, EdRechRaisoc, EdRechCatJur, EdRechCP, EdRechVille, EdRechProspect})
        connect(edit, &QLineEdit::textChanged, this, filtrer);
    // A date is taken once it is whole, or when the box is emptied.
    connect(EdDateDebut, &QLineEdit::textChanged, this, [filtrer](const QString& texte) {
        if (texte.isEmpty() || DateRappel(texte).isValid())
            filtrer();
    });
    connect(RgClient, &QButtonGroup::idClicked, this, filtrer);

    auto* droite = new QVBoxLayout;
    for (QPushButton* b : {BtnNouveau, BtnModifier, BtnSupprimer, BtnModifierCodeArt, BtnActiver, BtnInfoCompl, BtnEnvoiMail, BtnHisto,
             BtnDetailVente, BtnSuivi, BtnNumeriser, BtnImporter, BtnExport, BtnCalcDistance})
        droite->addWidget(b);
    droite->addStretch();
    // The column is taller than a small screen: it scrolls, and "Fermer" stays in view below it.
    auto* boutons = new QVBoxLayout;
    boutons->addWidget(ColonneDefilante(droite, this), 1);
    boutons->addWidget(BtnFermer);
    auto* centre = new QHBoxLayout;
    centre->addWidget(DbgClient, 1);
    centre->addLayout(boutons);
    auto* page = new QVBoxLayout(this);
    page->addLayout(recherche);
    page->addWidget(groupe);
    page->addLayout(centre);
    page->addWidget(Navigation);
    TaillerFenetre(*this, {1100, 620});

    connect(DbgClient, &QTableView::clicked, this, &TFrmClients::MajNavigation);
    connect(
        DbgClient, &QTableView::doubleClicked, this, [this] { Lancer(Module->TblClient.IsEmpty() ? &TFrmClients::Creer : &TFrmClients::Modifier); });
    for (QPushButton* b : {Navigation->BtnFirst, Navigation->BtnPrec, Navigation->BtnSuiv, Navigation->BtnLast})
        connect(b, &QPushButton::clicked, this, &TFrmClients::MajBoutons);
    // A handler already installed is captured before the assignment replaces it, and it is called
    // first. Assigning without this would silently cut off whatever it did on each move.
    clients.AfterScroll = [this, suivre = clients.AfterScroll](TDataSet& DataSet) {
        if (suivre)
            suivre(DataSet);
        MajNavigation();
    };
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmClients::~TFrmClients()
{
    // The pointer is cleared only if it still designates this window. If another one has been
    // created since, it has taken the global over, and the end of this one must not erase it.
    if (FrmClients == this)
        FrmClients = nullptr;
}

// The list is filled at showing time rather than in the constructor. Passing through Lancer gives
// this first read the same treatment as a command the user starts.
void TFrmClients::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Lancer(&TFrmClients::FiltrerClients);
}

// Rebuilds the query from all the criteria together, so clearing one box widens the list without
// losing the others. It ends on the first row; a caller that wants to keep its customer must note
// the code before and call Repositionner after.
void TFrmClients::FiltrerClients()
{
    TConditionsRecherche recherche;
    recherche.Etat(RgClient->checkedId(), QStringLiteral("ACTIF"));
    recherche.Contient(CLI_CODE, QStringLiteral("CODE"), EdRechClient->text(), true);
    recherche.Contient(QStringLiteral("CLI_RAISOC"), QStringLiteral("RAISOC"), EdRechRaisoc->text());
    recherche.Contient(QStringLiteral("CLI_CP"), QStringLiteral("CP"), EdRechCP->text());
    recherche.Contient(QStringLiteral("LIB_CIV"), QStringLiteral("CATJUR"), EdRechCatJur->text());
    recherche.Contient(QStringLiteral("CLI_VILLE"), QStringLiteral("VILLE"), EdRechVille->text());
    recherche.Contient(QStringLiteral("CODE_PROSPECT"), QStringLiteral("PROSPECT"), EdRechProspect->text());
    // An empty or unfinished date is invalid and adds no condition. A whole one is compared from
    // midnight, so with ">=" the reminders of that very day are included.
    const QDate rappel = DateRappel(EdDateDebut->text());
    if (rappel.isValid())
        recherche.Ajouter(QStringLiteral("RAPPEL >= :RAPPEL"), {{QStringLiteral("RAPPEL"), QDateTime(rappel, QTime(0, 0))}});
    recherche.Preparer(Module->TblClient, ModeleSQLClient);
    Module->TblClient.Open();
    Module->TblClient.First();
    MajNavigation();
    MajBoutons();
}

void TFrmClients::MajNavigation()
{
    Navigation->MajNavigation();
}

// Enables whatever needs a current customer. Creating, importing and closing are left out, since
// they must remain possible on an empty list. Active is tested first because the query may still
// be closed.
void TFrmClients::MajBoutons()
{
    const bool client = Module->TblClient.Active() && !Module->TblClient.IsEmpty();
    for (QPushButton* b :
        {BtnModifier, BtnSupprimer, BtnEnvoiMail, BtnHisto, BtnDetailVente, BtnExport, BtnModifierCodeArt, BtnInfoCompl, BtnActiver, BtnCalcDistance})
        b->setEnabled(client);
    // The actions are disabled as well as their buttons, because their shortcuts do not go through
    // the buttons.
    ActModifier->setEnabled(client);
    ActSupprimer->setEnabled(client);
    BtnNumeriser->setEnabled(client);
    // The follow-up needs both a customer and its entry point. This one is tested at each update,
    // not once at construction like the export of contacts.
    BtnSuivi->setEnabled(client && Fenetres::SuiviNoteClient);
}

// The common way in for commands without parameters. ExecuterCommande receives the query and its
// key along with the command. The navigation and the buttons are updated afterwards because a
// command may have added, removed or moved rows.
void TFrmClients::Lancer(void (TFrmClients::*Commande)())
{
    ExecuterCommande([this, Commande] { (this->*Commande)(); }, Module->TblClient, {CLI_CODE});
    MajNavigation();
    MajBoutons();
}

// Gives an empty code when the list is empty. Repositionner takes an empty code as an order to
// stay put, so noting a code and returning to it also works with no customer.
QString TFrmClients::CodeCourant() const
{
    return Module->TblClient.IsEmpty() ? QString() : Module->TblClient.FieldByName(CLI_CODE).AsString();
}

void TFrmClients::Repositionner(const QString& Code)
{
    // The result of Locate is not used, because the customer may rightly have left the list, for
    // instance when its state has just been changed and the filter no longer keeps it.
    if (!Code.isEmpty())
        Module->TblClient.Locate(CLI_CODE, Code);
    MajNavigation();
}

// Needs a current row, which holds because MajBoutons enables the button only when the list has
// one.
void TFrmClients::Historique()
{
    TSQuery& clients = Module->TblClient;
    Fenetres::HistoriqueClient(this, *Module, clients.FieldByName(CLI_CODE).AsString(), clients.FieldByName(QStringLiteral("CLI_RAISOC")).AsString());
}

void TFrmClients::Statistiques()
{
    Fenetres::StatistiquesClient(this, *Module);
}

// Only the code and the name are filled in; the other members keep their defaults, which leaves
// the customer as the owner of the document.
TProprietaireDocument TFrmClients::Proprietaire() const
{
    TProprietaireDocument client;
    client.CliCode = CodeCourant();
    client.CliRaisoc = Module->TblClient.FieldByName(QStringLiteral("CLI_RAISOC")).AsString();
    return client;
}

void TFrmClients::Documents(TActionDocument Action)
{
    // The query is closed before its parameter changes and then reopened, so that NB is the count
    // for the current customer and not for the one asked about before. That count goes to
    // AgirSurDocuments with the message for a customer without documents.
    TSQuery& documents = Module->QrRechDocuments;
    documents.Close();
    documents.ParamByName(CLI_CODE).SetAsString(CodeCourant());
    documents.Open();
    AgirSurDocuments(
        this, Action, Proprietaire(), documents.FieldByName(QStringLiteral("NB")).AsInteger(), QStringLiteral("Aucun document rattaché à ce client"));
    // Read again, so that the count of documents is current.
    Refreshe(Module->TblClient, {CLI_CODE});
}

// The row is appended before the card opens, since the card works on this same query and not on a
// copy passed to it.
void TFrmClients::Creer()
{
    Module->TblClient.Append();
    OuvrirFiche();
}

void TFrmClients::Modifier()
{
    if (Module->TblClient.IsEmpty())
        return;
    // Edit state is set here, which is how the card is given an existing customer instead of the
    // new row left by Creer.
    Module->TblClient.Edit();
    OuvrirFiche();
}

// Expects TblClient to be in insert or edit state already. If opening fails, the pending row is
// cancelled first, and the same exception then goes on to the caller, so the failure is not
// hidden.
void TFrmClients::OuvrirFiche()
{
    TFrmAjoutModClient_2* fiche = nullptr;
    try {
        CreerFicheSelect(fiche);
    } catch (...) {
        // A card that could not open leaves no half-entered customer behind.
        Module->AnnulerClient();
        throw;
    }
}

// The order matters: the question if the settings ask for it, then the search for invoices, and
// only then the deletion. Without ParamGeneraux no question is asked.
void TFrmClients::Supprimer()
{
    if (Module->TblClient.IsEmpty())
        return;
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce client ?")))
        return;
    const QString code = CodeCourant();
    TSQuery& documents = Module->QrRechCli;
    documents.Close();
    documents.ParamByName(CLI_CODE).SetAsString(code);
    documents.Open();
    // A single use is enough to refuse: with NB at 1 the message is shown and the procedure is not
    // run; with 0 the deletion goes on.
    if (documents.FieldByName(QStringLiteral("NB")).AsInteger() > 0) {
        MessageDlgErreur(QStringLiteral("Ce client est utilisé dans une ou plusieurs factures,<B> Suppression Impossible</B>"));
        return;
    }
    TSStoredProc& procedure = Module->SpSuppClient;
    PreparerProcedure(procedure);
    procedure.ParamByName(CLI_CODE).SetAsString(code);
    procedure.ExecProc();
    // The stored procedure deletes in the database without passing through TblClient, so the list
    // has to be read again to lose the row.
    Refreshe(Module->TblClient, {CLI_CODE});
}

// Switches the state of the current customer: "T" becomes "F", and anything else, an empty value
// included, becomes "T".
void TFrmClients::ActiverClient()
{
    if (Module->TblClient.IsEmpty())
        return;
    const QString code = CodeCourant();
    const bool actif = Module->TblClient.FieldByName(QStringLiteral("ACTIF")).AsString() == QStringLiteral("T");
    TSStoredProc& procedure = Module->SpClientActif;
    PreparerProcedure(procedure);
    procedure.ParamByName(CLI_CODE).SetAsString(code);
    procedure.ParamByName(QStringLiteral("ACTIF_CLI")).SetAsString(actif ? QStringLiteral("F") : QStringLiteral("T"));
    procedure.ExecProc();
    // The filter is applied again because the new state may take the customer out of the list. It
    // ends on the first row, hence the return to the code noted at the start.
    FiltrerClients();
    Repositionner(code);
}

// Gathers the addresses, checks that there is at least one and that the company has a sender
// address, then sends a single message to all of them.
void TFrmClients::EnvoyerMail()
{
    if (Module->TblClient.IsEmpty())
        return;
    // "Oui" covers the rows of TblClient as they stand, so a search in progress narrows the
    // mailing to the customers it shows.
    const bool tous = MessageDlgInfoAsk(
        QStringLiteral("Voulez-vous envoyer un mail à tous vos contacts client ou uniquement au client sélectionné dans le tableau ?"),
        QStringLiteral("Cliquez sur \"Oui\" pour tous les clients ou sur \"Non\" pour le client sélectionné dans le tableau"));
    QStringList adresses;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor at the end of the block, even if a query throws. The block
        // closes before the messages, which therefore appear with the normal cursor.
        const auto curseur = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        TSQuery contacts;
        contacts.SetSQL(QStringLiteral("Select CLI_MAIL From CONTACT_CLIENT Where CLI_CODE = :CLI_CODE Order by CLI_INTERLOCUTEUR"));
        // Reads the contacts of whichever record TblClient stands on. The same function thus
        // serves for the selected customer, called directly, and for each row in turn, called
        // through WithRecord.
        const auto lire = [&] {
            contacts.Close();
            contacts.ParamByName(CLI_CODE).SetAsString(Module->TblClient.FieldByName(CLI_CODE).AsString());
            contacts.Open();
            // A contact without an address is skipped and not reported: a customer with three
            // contacts, one of them blank, adds two addresses.
            for (contacts.First(); !contacts.Eof(); contacts.Next())
                if (const QString mail = contacts.FieldByName(QStringLiteral("CLI_MAIL")).AsString().trimmed(); !mail.isEmpty())
                    adresses << mail;
        };
        if (tous)
            for (int ligne = 0; ligne < Module->TblClient.RecordCount(); ++ligne)
                Module->TblClient.WithRecord(ligne, lire);
        else
            lire();
    }
    if (adresses.isEmpty()) {
        MessageDlgErreur(QStringLiteral("Aucun destinataire trouvé"));
        return;
    }
    // With no Entreprise the sender is empty, which leads to the same message as an address that
    // was never entered. A value made only of spaces counts as empty too.
    const QString expediteur = Entreprise ? Entreprise->WEntMail() : QString();
    if (expediteur.trimmed().isEmpty()) {
        MessageDlgErreur(
            QStringLiteral("Vous devez paramétrer votre adresse courriel dans le paramétrage de l'application afin de pouvoir envoyer des "
                           "mailings"));
        return;
    }
    // Blind copies: no customer sees the addresses of the others.
    EnvoyerMailMAPI(QStringLiteral("Mailing client"), QString(), QString(), expediteur, QString(), adresses.join(QLatin1Char(';')), {},
        ClasseDestinataireCopieCachee);
}

// The list is filtered again whatever the result of the import window, so rows it has added appear
// if they match the current search. A cancelled file choice changes nothing.
void TFrmClients::Importer()
{
    const QString fichier = FichierImport(this);
    if (fichier.isEmpty())
        return;
    TFrmImpData_2 fenetre(fichier, this);
    fenetre.exec();
    FiltrerClients();
}

// The separator is asked before the file. Closing that first window means semicolons and does not
// stop the export; only the file dialog cancels it.
void TFrmClients::ExporterClients()
{
    const QChar separateur = ChoixSeparateurExport() == 1 ? QLatin1Char(',') : QLatin1Char(';');
    const QString fichier = FichierExport(this);
    if (fichier.isEmpty()) {
        MessageDlgInfo(QStringLiteral("Export annulé"));
        return;
    }
    QString erreur;
    // The code is noted before the writing, which works on the same module and may move its
    // cursor, and the user is put back on that customer whether or not the file was written.
    const QString code = CodeCourant();
    const bool ecrit = EcrireFichierClients(*Module, fichier, separateur, erreur);
    Repositionner(code);
    // The path and the error are escaped because the message is read as HTML: a "&" or a "<" in a
    // file name must show as itself.
    if (ecrit)
        MessageDlgInfo(QStringLiteral("Export fichier client terminé"));
    else
        MessageDlgErreur(
            QStringLiteral("Le fichier ") + fichier.toHtmlEscaped() + QStringLiteral(" n'a pas pu être écrit : ") + erreur.toHtmlEscaped());
}

void TFrmClients::ModifierCode()
{
    if (Module->TblClient.IsEmpty())
        return;
    // The list is read again only when the change of code is reported as done. Without
    // ParamGeneraux, 7 is passed in place of the setting.
    if (ModifierCodeClient(CodeCourant(), ParamGeneraux ? ParamGeneraux->WPrefCLINb() : 7))
        Refreshe(Module->TblClient, {CLI_CODE});
}

// Unlike Modifier, this does not put TblClient in edit state before opening its window, and it
// uses the global FrmInfosCli where OuvrirFiche uses a local pointer.
void TFrmClients::InfosComplementaires()
{
    if (Module->TblClient.IsEmpty())
        return;
    CreerFicheSelect(FrmInfosCli);
}
