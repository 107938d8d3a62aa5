/*
 * Drives the contacts list from its search boxes to its commands. Each change of a box or of the
 * state rebuilds the conditions, hands them to the data module, which selects again, and then
 * refreshes the buttons. Creation and modification put the dataset's row in an entry state first
 * and open the entry form after, since that form works on the same row. The module is created with
 * the list, becomes its child and holds a pointer back to it until the list is destroyed.
 */
#include "FContactClient.h"

#include "BoutonVerre.h"
#include "ClientMail.h"
#include "ConditionsRecherche.h"
#include "ControlesRecherche.h"
#include "FAjoutModContactClient.h"
#include "FExportContact.h"
#include "Grille.h"
#include "MContactClient.h"
#include "Messages.h"
#include "ModeleClients.h"
#include "Navigation.h"
#include "UClassesPDF.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// INSCRIT appears twice on purpose: one field feeds two tick boxes, one for "OK" and one for "KO".
// The order must match the titles given to the constructor.
const QStringList Colonnes = {QStringLiteral("CLI_CODE"), QStringLiteral("CLI_RAISOC"), QStringLiteral("CLI_INTERLOCUTEUR"),
    QStringLiteral("CLI_FONCTION"), QStringLiteral("CLI_MAIL"), QStringLiteral("CLI_TEL"), QStringLiteral("CLI_FAX"), QStringLiteral("CLI_PORT"),
    QStringLiteral("ACTIF"), QStringLiteral("INSCRIT"), QStringLiteral("INSCRIT")};
// Index of the first INSCRIT above, counted from 0: CLI_CODE is 0, ACTIF is 8, so the two boxes
// are 9 and 10. Adding a column before them means changing this number.
constexpr int ColonneInscrit = 9;

} // namespace

// The base class needs the dataset before the members of this class exist, so the module is
// created inside the base's arguments and Module then picks it up through MDContactClient.
TFrmContactClient::TFrmContactClient(QWidget* parent)
    : TFrmListeReference(QStringLiteral("FrmContactClient"), QStringLiteral("Liste des contacts clients"), &(new TMDContactClient)->TblContactCli,
        Colonnes,
        {QStringLiteral("Code"), QStringLiteral("Raison Sociale"), QStringLiteral("Interlocuteur"), QStringLiteral("Fonction"),
            QStringLiteral("Mail"), QStringLiteral("Téléphone"), QStringLiteral("Fax"), QStringLiteral("Portable"), QStringLiteral("Actif"),
            QString(), QString()},
        parent)
    , Module(MDContactClient)
{
    // Closing the window destroys it, and with it the module, which becomes its child on the next
    // line.
    setAttribute(Qt::WA_DeleteOnClose);
    Module->setParent(this);
    Module->VueListe = this;
    FrmContactClient = this;
    DbgListe->setObjectName(QStringLiteral("DbgClient"));
    // The rows take the colour of their customer's URSSAF registration.
    auto* modele = new TModeleClients(ColonneInscrit, this);
    // The proxy slips between the grid and the model the base has built, so the source has to be
    // taken from the grid before the grid is given the proxy.
    modele->setSourceModel(DbgListe->model());
    DbgListe->setModel(modele);
    // Eleven entries for eleven columns: ColonneInscrit times AuContenu for columns 0 to 8, then a
    // 0 for each of the two boxes.
    DbgListe->DimensionnerColonnes(QList<int>(ColonneInscrit, TGrille::AuContenu) << 0 << 0);

    // EtatClients returns the button group and sets this pointer to the box that frames it, which
    // joins the header after the search boxes.
    QGroupBox* etat = nullptr;
    RgClient = EtatClients(this, etat);
    connect(RgClient, &QButtonGroup::idClicked, this, &TFrmContactClient::Rechercher);
    EdRechClient = BoiteRecherche(this, QStringLiteral("EdRechClient"), 7);
    EdRechRaisoc = BoiteRecherche(this, QStringLiteral("EdRechRaisoc"), 60);
    EdRechInter = BoiteRecherche(this, QStringLiteral("EdRechInter"), 60);
    EdRechTelephone = BoiteRecherche(this, QStringLiteral("EdRechTelephone"), 60);
    EdRechFax = BoiteRecherche(this, QStringLiteral("EdRechFax"), 60);
    EdRechPortable = BoiteRecherche(this, QStringLiteral("EdRechPortable"), 60);
    struct TBoite {
        const char* Libelle;
        QLineEdit* Edit;
        const char* Bulle;
    };
    // One table keeps label, box and hint together; a new search box also needs its condition in
    // Rechercher. The texts are plain UTF-8 literals, hence fromUtf8 below.
    const TBoite boites[] = {{"Code client", EdRechClient, "Saisir le code ou une partie du code client recherché"},
        {"Raison sociale", EdRechRaisoc, "Saisir la raison sociale ou une partie de celle recherchée"},
        {"Interlocuteur", EdRechInter, "Saisir l'interlocuteur ou une partie de celui recherché"},
        {"Téléphone", EdRechTelephone, "Saisir le N° de téléphone ou une partie de celui recherché"},
        {"Fax", EdRechFax, "Saisir le N° de fax ou une partie de celui recherché"},
        {"Portable", EdRechPortable, "Saisir le N° de portable ou une partie de celui recherché"}};
    auto* recherche = new QGridLayout;
    int colonne = 0;
    for (const TBoite& b : boites) {
        b.Edit->setToolTip(QString::fromUtf8(b.Bulle));
        recherche->addWidget(new QLabel(QString::fromUtf8(b.Libelle), this), 0, colonne);
        // The label sits in row 0 and its box in row 1 of the same column; the column advances
        // only here, once both are placed.
        recherche->addWidget(b.Edit, 1, colonne++);
        // textChanged fires at each character typed, so the selection runs again without any
        // validation key.
        connect(b.Edit, &QLineEdit::textChanged, this, &TFrmContactClient::Rechercher);
    }
    Entete->addLayout(recherche);
    Entete->addWidget(etat);

    BtnMailing = BoutonVerre(this, QStringLiteral("BtnMailing"), QStringLiteral("Mailing"), GrisRepos, GrisSurvol);
    BtnMailing->setToolTip(QStringLiteral("Envoyer un mailing client à partir des adresses référencées dans vos contacts "));
    BtnExport = BoutonVerre(this, QStringLiteral("BtnExport"), QStringLiteral("Exporter"), GrisRepos, GrisSurvol);
    BtnExport->setToolTip(QStringLiteral("Exporter les données de vos clients"));
    connect(BtnMailing, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Mailing(); }); });
    connect(BtnExport, &QPushButton::clicked, this, [] { ExecuterCommande([] { CreerFicheSelect(FrmExportContact); }); });
    // The button bar is taken to be the last item of the base's layout. If that item is not a box
    // layout, the two buttons are not inserted into it.
    if (auto* bas = qobject_cast<QBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout())) {
        bas->insertWidget(bas->indexOf(BtnFermer), BtnMailing);
        // Inserting each time just before BtnFermer gives the order Mailing, Exporter, Fermer.
        bas->insertWidget(bas->indexOf(BtnFermer), BtnExport);
    }
    const std::pair<QPushButton*, const char*> bulles[]
        = {{Navigation->BtnFirst, "Premier enregistrement"}, {Navigation->BtnPrec, "Enregistrement précédent"},
            {Navigation->BtnSuiv, "Enregistrement suivant"}, {Navigation->BtnLast, "Dernier enregistrement"}};
    for (const auto& [bouton, bulle] : bulles) {
        bouton->setToolTip(QString::fromUtf8(bulle));
        // Moving within the list does not change whether it has rows, so only the navigation is
        // refreshed, not the action buttons.
        connect(bouton, &QPushButton::clicked, this, &TFrmContactClient::MajBoutonsNavigation);
    }
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmContactClient::~TFrmContactClient()
{
    // The module is still alive here, as Qt deletes children after this body; clearing the pointer
    // keeps it from reaching a list already partly destroyed.
    Module->VueListe = nullptr;
    if (FrmContactClient == this)
        FrmContactClient = nullptr;
}

void TFrmContactClient::showEvent(QShowEvent* event)
{
    TFrmListeReference::showEvent(event);
    // The first selection is made here rather than in the constructor, and again at each later
    // showing, with whatever the boxes then contain.
    Rechercher();
}

void TFrmContactClient::Rechercher()
{
    ExecuterCommande(
        [this] {
            // Built afresh for each search, so that no condition survives from the previous one.
            // Each box has its own parameter name, since several may be filled at once.
            TConditionsRecherche conditions;
            // With no state chosen, checkedId() is -1, not one of the three choices.
            conditions.Etat(RgClient->checkedId(), QStringLiteral("C.ACTIF"));
            conditions.Contient(QStringLiteral("K.CLI_CODE"), QStringLiteral("CODE"), EdRechClient->text(), true);
            conditions.Contient(QStringLiteral("C.CLI_RAISOC"), QStringLiteral("RAISOC"), EdRechRaisoc->text());
            conditions.Contient(QStringLiteral("K.CLI_INTERLOCUTEUR"), QStringLiteral("INTER"), EdRechInter->text());
            conditions.Contient(QStringLiteral("K.CLI_TEL"), QStringLiteral("TEL"), EdRechTelephone->text());
            conditions.Contient(QStringLiteral("K.CLI_FAX"), QStringLiteral("FAX"), EdRechFax->text());
            conditions.Contient(QStringLiteral("K.CLI_PORT"), QStringLiteral("PORT"), EdRechPortable->text());
            Module->Rechercher(conditions);
        },
        Module->TblContactCli);
    // The new selection may be empty, or no longer so, which decides the action buttons.
    MajBoutons();
}

void TFrmContactClient::MajBoutons()
{
    MajBoutonsNavigation();
    MajBoutonsActions();
}

void TFrmContactClient::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmContactClient::MajBoutonsActions()
{
    const TSQuery& liste = Module->TblContactCli;
    const bool lignes = liste.Active() && !liste.IsEmpty();
    // Export and mailing need rows just as modification and deletion do; creation is left out,
    // since it must work on an empty list.
    for (QPushButton* b : {BtnModifier, BtnSupprimer, BtnExport, BtnMailing})
        b->setEnabled(lignes);
    // The actions are set apart from the buttons, so that a command greyed on its button is not
    // still available through its action.
    ActModifier->setEnabled(lignes);
    ActSupprimer->setEnabled(lignes);
}

void TFrmContactClient::Creer()
{
    // Append comes before the form, which looks for dsInsert when shown to decide whether to offer
    // the customer picker.
    Module->TblContactCli.Append();
    CreerFicheSelect(FrmAjoutModContactClient);
    MajBoutons();
}

void TFrmContactClient::Modifier()
{
    // The command checks for rows itself instead of relying on the disabled button, so no entry is
    // opened on an empty list.
    if (Module->TblContactCli.IsEmpty())
        return;
    Module->TblContactCli.Edit();
    CreerFicheSelect(FrmAjoutModContactClient);
    MajBoutons();
}

void TFrmContactClient::Supprimer()
{
    if (Module->TblContactCli.IsEmpty())
        return;
    // The question is asked only when settings are loaded and request it; otherwise the deletion
    // goes ahead at once.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce contact client ?")))
        return;
    Module->TblContactCli.Delete();
}

void TFrmContactClient::Mailing()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on each way out: the two refusals, the normal end and an
    // exception.
    const struct Curseur {
        ~Curseur() { QGuiApplication::restoreOverrideCursor(); }
    } curseur;
    // Only the current row is read, so the mail has a single recipient whatever the number of rows
    // listed.
    const QString adresse = Module->TblContactCli.FieldByName(QStringLiteral("CLI_MAIL")).AsString().trimmed();
    if (adresse.isEmpty()) {
        MessageDlgErreur(QStringLiteral("Aucun destinataire trouvé"));
        return;
    }
    // A missing Entreprise gives an empty sender and so ends in the refusal below; that is what
    // allows Entreprise to be used without a test in the last call.
    const QString expediteur = Entreprise ? Entreprise->WEntMail().trimmed() : QString();
    if (expediteur.isEmpty()) {
        MessageDlgErreur(
            QStringLiteral("Vous devez paramétrer votre adresse courriel dans le paramétrage de l'application afin de pouvoir envoyer des "
                           "mailings"));
        return;
    }
    EnvoyerMailMAPI(QStringLiteral("[") + Entreprise->WEntRaisoc() + QStringLiteral("] - Contact"), QString(), expediteur, expediteur, QString(),
        adresse, {}, ClasseDestinataireA);
}
