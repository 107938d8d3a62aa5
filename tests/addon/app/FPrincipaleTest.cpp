// The add-on's main window on a company's database: its commands' checks and the screens they open, the contacts of the
// registered clients refreshed when it shows, and the backup when it closes.
#include "AppSettings.h"
#include "ComplementFixture.h"
#include "ComposantsComplement.h"
#include "FInscrireClient.h"
#include "FPrincipale.h"
#include "MenuLateral.h"
#include "ModalDriver.h"
#include "Ombrix_TVA_SAP.h"
#include "Programme.h"
#include "ProtectionSecret.h"
#include "ServeursHttp.h"
#include "ValeurSql.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

using Kind = ScriptedMessages::Kind;

// Shared by the two tiles that need customers, registration and payment requests.
const QString PasDeClients = QStringLiteral(
    "Vous devez créer vos clients dans l'application OMBRIX Zozuv-Oridurud TVA avant de les inscrire au service avance immédiate de crédit d'impôt");

struct FenetreComplement : ComplementFixture {
    // Builds on the base fixture's database: a parameters row without a password, then the folder
    // settings, then the paths object. RemplirChemins comes before TChemins so that the object
    // finds the settings complete.
    void SetUp() override
    {
        ComplementFixture::SetUp();
        if (HasFatalFailure())
            return;
        inserer(QStringLiteral("PARAM_GENE_APPLI"), {{QStringLiteral("ID"), 1}, {QStringLiteral("APP_MDP"), QStringLiteral("F")}});
        Complement::RemplirChemins();
        Complement::ParamChem = std::make_unique<TChemins>();
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of their creation: the window goes first, while
        // the paths and the database it works with still exist.
        fenetre.reset();
        Complement::ParamChem.reset();
        ComplementFixture::TearDown();
    }
    // The window as the start-up shows it; its closing backup is done by the tests that close it.
    Complement::TFrmPrincipale& montrer()
    {
        // Replaces a window left from an earlier call. Showing it runs the contact refresh and the
        // state refresh, so rows that these should see must be inserted before.
        fenetre = std::make_unique<Complement::TFrmPrincipale>();
        fenetre->show();
        return *fenetre;
    }
    // A customer with its address, and a CLI_SAP row only if an identifier is given. An empty or
    // blank text is a valid QVariant and creates the row, while the default argument creates none:
    // the tests need both kinds of unregistered client.
    void client(const QString& code, const QString& nom, const QVariant& idUrssaf = {}, const QString& mail = {}, const QString& mobile = {})
    {
        inserer(QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), code}, {QStringLiteral("CLI_RAISOC"), nom}});
        inserer(QStringLiteral("CLI_ADR"), {{QStringLiteral("CLI_CODE"), code}, {QStringLiteral("CLI_CP"), QStringLiteral("44000")},
                                               {QStringLiteral("CLI_VILLE"), QStringLiteral("Nantes")}});
        if (idUrssaf.isValid())
            inserer(QStringLiteral("CLI_SAP"), {{QStringLiteral("CLI_CODE"), code}, {QStringLiteral("ID_CLIENT_URSSAF"), idUrssaf},
                                                   {QStringLiteral("ADRESSEMAIL"), mail}, {QStringLiteral("TELEPHONEPORTABLE"), mobile}});
    }
    // Picks that client in the add-on's picker, the window dimmed meanwhile.
    void choisir(const QString& code)
    {
        // Must be called before the command that opens the picker, because that command does not
        // return until the picker closes. The check on Grise() therefore runs while the window is
        // waiting behind it.
        OnNextModal(QStringLiteral("FrmAideClient"), [this, code](QWidget* w) {
            EXPECT_TRUE(fenetre->Grise());
            TypeText(w, QStringLiteral("EdRechCode"), code);
            auto* grille = Control<QTableView>(w, QStringLiteral("DbgListe"));
            // Typing the code narrows the list, so the first row is the wanted client.
            grille->setCurrentIndex(grille->model()->index(0, 0));
            ClickButton(w, QStringLiteral("BtnValider"));
        });
    }
    QStringList sauvegardes(const QString& dossier)
    {
        return QDir(dossier).entryList({QStringLiteral("*.fbk")}, QDir::Files);
    }
    std::unique_ptr<Complement::TFrmPrincipale> fenetre;
};

// Enabled commands are those with a screen to open; the three others stay visible but cannot be
// triggered.
TEST_F(FenetreComplement, TheTilesAndMenuItemsWithoutTheirScreensAreDisabled)
{
    auto& f = montrer();
    EXPECT_TRUE(f.BtnInscrireClient->isEnabled());
    EXPECT_TRUE(f.BtnObtenirStatusClient->isEnabled());
    EXPECT_TRUE(f.ActParametrage->isEnabled());
    EXPECT_TRUE(f.ActAide->isEnabled());
    EXPECT_TRUE(f.ActQuitter->isEnabled());
    EXPECT_TRUE(f.BtnTransmettreDDE->isEnabled());
    EXPECT_TRUE(f.ActEntreprisesAdh->isEnabled());
    for (QAction* action : {f.ActPlanning, f.ActDashBoard, f.ActAttestationsFiscales})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_FALSE(f.SV->EstOuvert()) << "the side menu starts closed";
    // The width is taken before the toggle, which widens the window at once by 140 units at 96
    // dots per inch: 140 pixels there, 210 at 144.
    const int large = f.width();
    f.BasculerMenu();
    EXPECT_EQ(f.width(), large + 140 * f.logicalDpiX() / 96);
}

TEST_F(FenetreComplement, EverySideMenuButtonShowsItsIconAndItsWholeCaption)
{
    auto& f = montrer();
    ASSERT_EQ(f.catMenuItems->Boutons().size(), 7);
    EXPECT_EQ(IconesVides(*f.catMenuItems), QStringList());
    f.BasculerMenu();
    // The menu opens progressively, so captions are measured only once it reports itself open and
    // its first button has reached the full width. Measured earlier, whole captions would look
    // cut.
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.SV->EstOuvert() && f.catMenuItems->Boutons().first()->width() >= f.LargeurOuverte; }));
    EXPECT_EQ(LegendesMenuCoupees(*f.catMenuItems, f.LargeurCompacte), QStringList());
}

// Covers the refusals in the order the command meets them: no customer at all, then a customer
// already registered. The picker opens only once there are customers, which is why the first click
// needs no handler.
TEST_F(FenetreComplement, RegisteringAClientIsRefusedWithoutCustomersOrWhenAlreadyRegistered)
{
    auto& f = montrer();
    f.BtnInscrireClientClick();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{PasDeClients});
    // A refusal before the picker must not leave the window dimmed.
    EXPECT_FALSE(f.Grise());

    // Three kinds of client: a real identifier, one made of blanks, and none with no row to hold
    // it.
    client(QStringLiteral("C0001"), QStringLiteral("Marie DURAND"), QStringLiteral("urssaf-1"));
    client(QStringLiteral("C0002"), QStringLiteral("Paul MARTIN"), QStringLiteral("   "));
    client(QStringLiteral("C0003"), QStringLiteral("Anne PETIT"));
    messages.clear();
    choisir(QStringLiteral("C0001"));
    f.BtnInscrireClientClick();
    // The list is compared whole, so a second message would fail the test too.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Votre client a déjà été inscrit au service")});

    // An identifier of blanks, and no CLI_SAP row at all, count as not registered; "Non" abandons.
    for (const auto& [code, nom] : {std::pair{"C0002", "Paul MARTIN"}, std::pair{"C0003", "Anne PETIT"}}) {
        messages.clear();
        choisir(QString::fromLatin1(code));
        f.BtnInscrireClientClick();
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << code;
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
            QStringList{QStringLiteral("Confirmez-vous que vous souhaitez inscrire le client ") + QString::fromLatin1(nom) + QStringLiteral(" ?")})
            << code;
        // No answer was scripted, and the question is then taken as refused: the abandonment is
        // told and no registration screen opens.
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Inscription abandonnée")}) << code;
    }
    EXPECT_FALSE(f.Grise());
}

// The path that follows a "yes": picker, question, registration screen. Both dialogs and the
// answer are prepared first, since a single click runs through all three.
TEST_F(FenetreComplement, AConfirmedRegistrationOpensTheRegistrationScreenOfThatClient)
{
    auto& f = montrer();
    client(QStringLiteral("C0003"), QStringLiteral("Anne PETIT"));
    choisir(QStringLiteral("C0003"));
    messages.answer(true);
    QString titre;
    // While the screen is open it must be a child of the main window and be the one the global
    // pointer designates. The title is copied out because the label may be gone once the dialog
    // closes.
    OnNextModal(QStringLiteral("FrmInscrireClient"), [&](QWidget* w) {
        EXPECT_TRUE(f.Grise());
        EXPECT_EQ(w->parentWidget(), &f);
        EXPECT_EQ(::FrmInscrireClient, w);
        titre = Control<QLabel>(w, QStringLiteral("lblTitle"))->text();
        w->close();
    });
    f.BtnInscrireClientClick();
    EXPECT_EQ(titre, QStringLiteral("Inscription du client C0003 - Anne PETIT"));
    // Without the abandonment message, the answer was really taken as a "yes".
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    EXPECT_FALSE(f.Grise());
}

// First with a client whose identifier is a blank, which does not count as registered, then with a
// real one added.
TEST_F(FenetreComplement, TheClientStatesTileNeedsARegisteredClientThenOpensTheirScreen)
{
    auto& f = montrer();
    client(QStringLiteral("C0002"), QStringLiteral("Paul MARTIN"), QStringLiteral(" "));
    f.BtnObtenirStatusClientClick();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous n'avez aucun client inscrit au dispositif d'avance immédiate")});
    EXPECT_FALSE(f.Grise());

    client(QStringLiteral("C0001"), QStringLiteral("Marie DURAND"), QStringLiteral("urssaf-1"));
    messages.clear();
    bool ouvert = false;
    OnNextModal(QStringLiteral("FrmClientsAICI"), [&](QWidget* w) {
        // Records from inside the dialog that the window is dimmed; the flag stays false if the
        // screen never opens, so one variable proves both.
        ouvert = f.Grise();
        w->close();
    });
    f.BtnObtenirStatusClientClick();
    EXPECT_TRUE(ouvert);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_FALSE(f.Grise());
}

// The flag SP_COOPERATIVE_SAP decides: 'F' gives a message and no screen, 'T' the screen and no
// message.
TEST_F(FenetreComplement, TheMemberCompaniesAreOnlyForACooperative)
{
    auto& f = montrer();
    for (const char* cooperative : {"F", "T"}) {
        // The same ID is inserted on each turn, so the previous row has to go first.
        sql(QStringLiteral("DELETE FROM SERV_PERS"));
        sql(QStringLiteral("INSERT INTO SERV_PERS (ID, SERV_PERS, SP_COOPERATIVE_SAP) VALUES (1, 'T', :C)"),
            {{QStringLiteral("C"), QString::fromLatin1(cooperative)}});
        messages.clear();
        const bool ouvre = QLatin1String(cooperative) == QLatin1String("T");
        bool ouvert = false;
        // A handler is registered only when the screen is expected, so none is left waiting for a
        // dialog that never comes.
        if (ouvre)
            OnNextModal(QStringLiteral("FrmCooperative_Ent"), [&](QWidget* w) {
                ouvert = f.Grise();
                w->close();
            });
        f.ActEntreprisesAdh->trigger();
        EXPECT_EQ(messages.textsOf(Kind::Info),
            ouvre ? QStringList{}
                  : QStringList{QStringLiteral("Cette fonctionnalité est accessible uniquement aux coopératives travaillant avec des entreprises adhérentes")})
            << cooperative;
        EXPECT_EQ(ouvert, ouvre) << cooperative;
        EXPECT_FALSE(f.Grise());
    }
}

// Only an active registered client whose account is "OK" opens the payment requests.
TEST_F(FenetreComplement, ThePaymentRequestsTileNeedsCustomersThenAnActiveClientWithAnOpenAccount)
{
    auto& f = montrer();
    // Clicks the button itself, which also proves that it is connected; the cases below call its
    // handler directly.
    f.BtnTransmettreDDE->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{PasDeClients});
    EXPECT_FALSE(f.Grise());

    const QString AucunEligible = QStringLiteral("Vous n'avez aucun client ouvrant droit à l'accès au dispositif d'avance immédiate");
    client(QStringLiteral("C0001"), QStringLiteral("Marie DURAND"), QStringLiteral("urssaf-1"));
    // Each refused case lacks a single condition, the state or the activity, so that neither can
    // be dropped from the check unnoticed. The last case meets both.
    struct Cas {
        const char* etat;
        const char* actif;
        bool ouvre;
    };
    for (const Cas& cas : {Cas{"KO", "T", false}, Cas{"OK", "F", false}, Cas{"OK", "T", true}}) {
        // The row exists already, created by client() with its identifier, and only the two tested
        // columns change.
        sql(QStringLiteral("UPDATE CLI_SAP SET STATUT_DP = :E, ACTIF = :A WHERE CLI_CODE = 'C0001'"),
            {{QStringLiteral("E"), QString::fromLatin1(cas.etat)}, {QStringLiteral("A"), QString::fromLatin1(cas.actif)}});
        messages.clear();
        bool ouvert = false;
        if (cas.ouvre)
            OnNextModal(QStringLiteral("FrmDdePaiement"), [&](QWidget* w) {
                ouvert = f.Grise();
                w->close();
            });
        f.BtnTransmettreDDEClick();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), cas.ouvre ? QStringList{} : QStringList{AucunEligible}) << cas.etat << cas.actif;
        EXPECT_EQ(ouvert, cas.ouvre) << cas.etat << cas.actif;
        EXPECT_FALSE(f.Grise());
    }
}

// Clients are inserted before the window is shown, as the refresh takes place then. One has no
// contact yet, one has an old contact, and one is not registered.
TEST_F(FenetreComplement, ShowingTheWindowGivesTheRegisteredClientsContactTheirMailAndMobile)
{
    // The leading zero and the space go and the prefix becomes +33: "06 12345678" is stored as +33
    // and 612345678.
    client(QStringLiteral("C0001"), QStringLiteral("Marie DURAND"), QStringLiteral("urssaf-1"), QStringLiteral("marie@durand.fr"),
        QStringLiteral("06 12345678"));
    // A number already in international form is split in two: "+33698765432" gives +33 and
    // 698765432.
    client(QStringLiteral("C0002"), QStringLiteral("Paul MARTIN"), QStringLiteral("urssaf-2"), QStringLiteral("paul@martin.fr"),
        QStringLiteral("+33698765432"));
    // The empty identifier means not registered, so no contact may appear for this client although
    // mail and mobile are known.
    client(QStringLiteral("C0003"), QStringLiteral("Anne PETIT"), QStringLiteral(""), QStringLiteral("anne@petit.fr"), QStringLiteral("0611111111"));
    // An existing contact is updated rather than doubled: its mail is replaced and its function,
    // which CLI_SAP does not hold, is kept.
    inserer(QStringLiteral("CONTACT_CLIENT"), {{QStringLiteral("CLI_CODE"), QStringLiteral("C0002")},
                                                  {QStringLiteral("CLI_INTERLOCUTEUR"), QStringLiteral("Paul MARTIN")},
                                                  {QStringLiteral("CLI_FONCTION"), QStringLiteral("Gérant")},
                                                  {QStringLiteral("CLI_MAIL"), QStringLiteral("ancien@martin.fr")}});
    montrer();
    // Gathers the whole table in one text, so a contact too many shows as well. COALESCE is needed
    // for the function because joining a NULL would make the whole entry NULL, and LIST would
    // leave it out.
    const auto contacts = [this] {
        return valeur(QStringLiteral("SELECT LIST(CLI_CODE || ':' || CLI_INTERLOCUTEUR || ':' || COALESCE(CLI_FONCTION, '') || ':' || CLI_MAIL || ':' "
                                     "|| CLI_PREF_PORT || ':' || CLI_PORT, '|') FROM (SELECT * FROM CONTACT_CLIENT ORDER BY CLI_CODE)"))
            .toString();
    };
    EXPECT_EQ(contacts(), QStringLiteral("C0001:Marie DURAND::marie@durand.fr:+33:612345678|C0002:Paul MARTIN:Gérant:paul@martin.fr:+33:698765432"));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

// Follows the backup from the key that closes the window to a database restored from the file.
TEST_F(FenetreComplement, ClosingBacksTheDatabaseUpUnderItsNameAndRecordsIt)
{
    QTemporaryDir dossier;
    OuvrirRegistre()->setValue(QStringLiteral("Chemins/Sauvegarde"), dossier.path());
    // Rebuilt after the setting changes: the object made by SetUp was created with the earlier
    // folder.
    Complement::ParamChem = std::make_unique<TChemins>();
    client(QStringLiteral("C0001"), QStringLiteral("Marie DURAND"));
    auto& f = montrer();
    // Escape goes through the same closing as the other ways out, so it triggers the backup too.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("La sauvegarde s'est terminée avec succès")});
    const QStringList fichiers = sauvegardes(dossier.path());
    ASSERT_EQ(fichiers.size(), 1);
    // The name carries the program's version, then eight digits and six digits before the
    // extension.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^RAVOZEZU-DOZ-2024-Update-3\\.08-\\d{8}-\\d{6}\\.fbk$")).match(fichiers[0]).hasMatch())
        << fichiers[0].toStdString();
    // Hidden files are counted as well, so a temporary file under a dotted name would be noticed.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no working file is left";
    // The row must name the folder and the very file found on disk. Both version columns hold the
    // same constant.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(VERSION_APP || '|' || VERSION_MOT || '|' || CHEMIN || '|' || NOM_FIC) FROM SAUVEGARDE")).toString(),
        VersionSauvegardeComplement + QLatin1Char('|') + VersionSauvegardeComplement + QLatin1Char('|') + dossier.path() + QLatin1Char('|') + fichiers[0]);
    // The parameters must carry the same date as the backup row, not merely a date: the count is 1
    // only if the two are equal.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM PARAM_GENE_APPLI WHERE SVG_DATE_DERN_SVG = (SELECT DATE_SVG FROM SAUVEGARDE)")).toInt(), 1);
    // Later work on the module depends on this connection being open again after the backup.
    EXPECT_TRUE(complement->VaDovuzADO.Connected()) << "the connection is back";

    // The engine's own restore reads the backup back into a database holding the customer.
    const QString restauree = dossier.filePath(QStringLiteral("restauree.fdb"));
    QProcess gbak;
    // Creates a new database from the file, next to it in the temporary folder. This happens after
    // the files were counted, so the restored one does not disturb that check.
    gbak.start(QStringLiteral("gbak"), {QStringLiteral("-c"), dossier.filePath(fichiers[0]), restauree, QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    ASSERT_TRUE(gbak.waitForFinished(-1));
    EXPECT_EQ(gbak.exitCode(), 0) << gbak.readAllStandardError().toStdString();
    // A connection of its own, opened on the restored file, so the customer read below cannot come
    // from the original database.
    TDatabase copie;
    copie.DatabaseName = QStringLiteral("copie");
    copie.Location = restauree;
    copie.Open();
    EXPECT_EQ(ValeurSql(copie, QStringLiteral("SELECT CLI_RAISOC FROM CLIENT")).toString(), QStringLiteral("Marie DURAND"));
    copie.Close();
}

// The folder is only named, never created. The window must still close, with the reason told and
// no trace of a backup: no folder, no row, no date.
TEST_F(FenetreComplement, AMissingBackupFolderIsToldAndNothingIsWritten)
{
    QTemporaryDir parent;
    const QString disparu = parent.filePath(QStringLiteral("disparu"));
    OuvrirRegistre()->setValue(QStringLiteral("Chemins/Sauvegarde"), disparu);
    Complement::ParamChem = std::make_unique<TChemins>();
    auto& f = montrer();
    f.ActQuitter->trigger();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Le chemin de la sauvegarde défini dans le paramétrage n'existe pas, abandon de la sauvegarde")});
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    EXPECT_FALSE(QDir(disparu).exists());
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAUVEGARDE")).toInt(), 0);
    EXPECT_TRUE(valeur(QStringLiteral("SELECT SVG_DATE_DERN_SVG FROM PARAM_GENE_APPLI")).isNull());
}

// The refresh of the states when the window shows, against the scripted URSSAF service.
struct RafraichissementStatuts : FenetreComplement {
    void TearDown() override
    {
        // Removes the two settings written by servir() while the base fixture is still up; the
        // base then takes down the window and the rest.
        OuvrirRegistre()->remove(QStringLiteral("Installation/CertificatsApi"));
        OuvrirRegistre()->remove(QStringLiteral("Installation/ServiceUrssaf"));
        FenetreComplement::TearDown();
    }
    // The business's credentials, then the service of that server as the settings name it.
    void servir(const ServeurScripte& serveur, const QString& idClient = QStringLiteral("0b8a7c2e-3f41-4d6a-9e5b-1c2d3e4f5a6b"))
    {
        // Leaves a single business row, the one with these credentials.
        sql(QStringLiteral("DELETE FROM SERV_PERS"));
        // The secret is stored in its protected form, as ProtegerSecret gives it, while the
        // identifier is stored as it is. Passing blanks for the identifier stands for a business
        // without credentials.
        sql(QStringLiteral("INSERT INTO SERV_PERS (ID, SERV_PERS, SP_CONNEXION_URSSAF, CLIENT_ID, CLIENT_SECRET) VALUES (1, 'T', 'T', :I, :S)"),
            {{QStringLiteral("I"), idClient}, {QStringLiteral("S"), ProtegerSecret(QStringLiteral("secret-du-client"))}});
        OuvrirRegistre()->setValue(QStringLiteral("Installation/CertificatsApi"), serveur.certificat());
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceUrssaf"), serveur.adresse());
    }
    // An active client with an identifier and a known state; a null state is stored as NULL, which
    // is different from "KO". No address is needed, since these tests never open the picker.
    void inscrit(const char* code, const char* prenoms, const char* nom, const char* id, const char* etat)
    {
        inserer(QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), QString::fromLatin1(code)},
                                              {QStringLiteral("CLI_RAISOC"), QString::fromLatin1(prenoms) + QLatin1Char(' ') + QString::fromLatin1(nom)}});
        inserer(QStringLiteral("CLI_SAP"), {{QStringLiteral("CLI_CODE"), QString::fromLatin1(code)}, {QStringLiteral("PRENOMS"), QString::fromLatin1(prenoms)},
                                               {QStringLiteral("NOMUSAGE"), QString::fromLatin1(nom)}, {QStringLiteral("ID_CLIENT_URSSAF"), QString::fromLatin1(id)},
                                               {QStringLiteral("STATUT_DP"), etat ? QVariant(QString::fromLatin1(etat)) : QVariant()},
                                               {QStringLiteral("ACTIF"), QStringLiteral("T")}});
    }
    static QJsonObject reponse(int statut, const QJsonValue& corps, const QString& texte = {})
    {
        QJsonObject r{{QStringLiteral("statut"), statut}, {QStringLiteral("corps"), corps}};
        // Only the refusals give a reason phrase; without one the key is left out of the scripted
        // answer.
        if (!texte.isEmpty())
            r.insert(QStringLiteral("texte"), texte);
        return r;
    }
    // The answer for one client. Only the state and the description vary, the inner code being the
    // same throughout; the description is read as UTF-8 because it has accents.
    static QJsonObject etat(const char* id, const char* etat, const char* description)
    {
        return {{QStringLiteral("idClient"), QString::fromLatin1(id)},
            {QStringLiteral("statut"), QJsonObject{{QStringLiteral("etat"), QString::fromLatin1(etat)}, {QStringLiteral("code"), QStringLiteral("ACTIF")},
                                           {QStringLiteral("description"), QString::fromUtf8(description)}}}};
    }
    // One answer for the token and a list for the clients, written in the order in which the
    // clients are asked.
    static QJsonObject routes(const QJsonObject& jeton, const QJsonArray& statuts)
    {
        return {{QStringLiteral("POST /api/oauth/v1/token"), QJsonArray{jeton}}, {QStringLiteral("GET /atp/v1/tiersPrestations/particulier"), statuts}};
    }
    static QJsonObject jeton() { return reponse(200, QJsonObject{{QStringLiteral("access_token"), QStringLiteral("jeton-7")}}); }
    // The clients whose state was asked, in order.
    static QStringList demandes(const ServeurScripte& serveur)
    {
        // Keeps the GET requests, which leaves out the POST for the token, and takes what follows
        // the first equals sign of the path: a path ending in "=urssaf-2" gives "urssaf-2".
        QStringList chemins;
        for (const QJsonObject& d : serveur.demandes())
            if (d.value(QStringLiteral("methode")).toString() == QLatin1String("GET"))
                chemins << d.value(QStringLiteral("chemin")).toString().section(QLatin1Char('='), 1);
        return chemins;
    }
};

// The server has both answers ready, so the absence of requests is the add-on's own decision. The
// blank identifier counts as missing, and the user is not even asked.
TEST_F(RafraichissementStatuts, WithoutCredentialsNothingIsAsked)
{
    inscrit("C0001", "Marie", "DURAND", "urssaf-1", "KO");
    ServeurScripte serveur(routes(jeton(), {reponse(200, etat("urssaf-1", "OK", "Compte actif"))}));
    servir(serveur, QStringLiteral("  "));
    montrer();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_TRUE(serveur.demandes().isEmpty());
}

TEST_F(RafraichissementStatuts, ARefusedTokenEndsTheRunBeforeAnyClient)
{
    inscrit("C0001", "Marie", "DURAND", "urssaf-1", "KO");
    ServeurScripte serveur(routes(reponse(401, QJsonObject{}, QStringLiteral("Unauthorized")), {}));
    servir(serveur);
    // Accepts the update; this has to be queued before the window is shown, because the question
    // comes up during the show.
    messages.answer(true);
    auto& f = montrer();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous mettre à jour le statut des comptes de vos clients ? ")});
    // The message joins the status code, the server's reason, the add-on's own code and the
    // consequence in one text.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Erreur code : 401 Unauthorized ERR-SAPMAJCPT-CLI Abandon de la mise à jour des comptes client")});
    // Without a token no client can be asked, so the run stops there, and the window must not stay
    // dimmed.
    EXPECT_TRUE(demandes(serveur).isEmpty());
    EXPECT_FALSE(f.Grise());
}

// Three clients, one in each state: "OK", "KO" and none.
TEST_F(RafraichissementStatuts, OnlyTheKOClientsAreAskedWhenTheSettingSaysSoAndNoChangeIsTold)
{
    inscrit("C0001", "Marie", "DURAND", "urssaf-1", "OK");
    inscrit("C0002", "Paul", "MARTIN", "urssaf-2", "KO");
    inscrit("C0003", "Anne", "PETIT", "urssaf-3", nullptr);
    // Restricts the run to accounts not yet open. The NULL state counts among them, so the second
    // and third clients are asked and the first is not.
    sql(QStringLiteral("UPDATE SAP_PARAM SET SAP_COMPTE_KO = 'T'"));
    // Both answers bring nothing new: "KO" remains "KO", and an empty state for the client that
    // had none is not a change either.
    ServeurScripte serveur(routes(jeton(), {reponse(200, etat("urssaf-2", "KO", "En attente")), reponse(200, etat("urssaf-3", "", ""))}));
    servir(serveur);
    messages.answer(true);
    montrer();
    EXPECT_EQ(demandes(serveur), (QStringList{QStringLiteral("urssaf-2"), QStringLiteral("urssaf-3")}));
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucun changement de statut pour vos clients")});
    // The single question is the one that starts the update: with nothing changed there are no
    // results to offer.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 1) << "no results question";
}

// The restriction to "KO" accounts is not set here, so the client in state "OK" is asked too,
// which is how its withdrawal is discovered.
TEST_F(RafraichissementStatuts, AnActivatedClientIsDatedAndLoggedAndAnUnknownOneUnregistered)
{
    inscrit("C0001", "Marie", "DURAND", "urssaf-1", "KO");
    inscrit("C0002", "Paul", "MARTIN", "urssaf-2", "OK");
    // The first answer opens an account and gives the moment only inside its description. The
    // second is a 400 with an empty body, taken as the sign that the client is no longer known to
    // the service.
    ServeurScripte serveur(routes(jeton(), {reponse(200, etat("urssaf-1", "OK", "Compte activé le 12/03/2023 10:15:20 par le particulier")),
                                               reponse(400, QJsonArray{}, QStringLiteral("Bad Request"))}));
    servir(serveur);
    // Two answers, used in turn: one for starting the update, one for displaying its results.
    messages.answer(true);
    messages.answer(true);
    QString journal;
    // The journal is read while its window is open, then closed by its own button so that the show
    // can finish.
    OnNextModal(QStringLiteral("FrmMemoImport"), [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("résultat de la mise à jour de vos comptes clients"));
        journal = Control<QPlainTextEdit>(w, QStringLiteral("AdvMemo"))->toPlainText();
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    auto& f = montrer();
    EXPECT_EQ(demandes(serveur), (QStringList{QStringLiteral("urssaf-1"), QStringLiteral("urssaf-2")}));
    // Taken from the description, day first: "12/03/2023 10:15:20" is 12 March.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DATE_DP FROM CLI_SAP WHERE CLI_CODE = 'C0001'")).toDateTime(), QDateTime(QDate(2023, 3, 12), QTime(10, 15, 20)));
    EXPECT_EQ(valeur(QStringLiteral("SELECT STATUT_DP FROM CLI_SAP WHERE CLI_CODE = 'C0001'")).toString(), QStringLiteral("OK"));
    // The identifier is emptied, so the client counts as unregistered and can be registered again.
    EXPECT_TRUE(valeur(QStringLiteral("SELECT ID_CLIENT_URSSAF FROM CLI_SAP WHERE CLI_CODE = 'C0002'")).toString().isEmpty());
    EXPECT_TRUE(journal.contains(QStringLiteral("Client : C0001 Marie DURAND - Statut avant mise à jour : KO - Statut après mise à jour : OK"))) << journal.toStdString();
    // Only the withdrawn client has a message of its own; the activated one is told in the
    // journal.
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{QStringLiteral("Votre client N°C0002 s'est désinscrit du service de l'avance immédiate de crédit d'impôt, pour continuer à réaliser "
                                   "des prestations pour son compte, vous devrez le réinscrire")});
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).last(), QStringLiteral("Voulez-vous afficher les résultats du traitement ?"));
    EXPECT_FALSE(f.Grise());
}

// The tile is enabled from the start; the check takes place on the click and refuses when no
// request was sent.
TEST_F(FenetreComplement, TheRequestsFollowUpNeedsASentRequest)
{
    auto& f = montrer();
    EXPECT_TRUE(f.BtnInfosDDE->isEnabled());
    f.BtnInfosDDEClick();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucune demande de paiement n'a été transmise à l'Urssaf, suivi impossible")});
    EXPECT_FALSE(f.Grise());
}

// Each screen the main window opens, the picker and the window itself, takes the add-on's look
// when it shows: the light title in Segoe UI, "* champs obligatoires" in red.
TEST_F(FenetreComplement, EveryScreenTakesTheAddOnsLookWhenItShows)
{
    // These rows satisfy every command at once: a registered, active client whose state is "OK", a
    // client still to be registered, and a cooperative.
    client(QStringLiteral("C0001"), QStringLiteral("Marie DURAND"), QStringLiteral("urssaf-1"));
    client(QStringLiteral("C0003"), QStringLiteral("Anne PETIT"));
    sql(QStringLiteral("UPDATE CLI_SAP SET STATUT_DP = 'OK', ACTIF = 'T' WHERE CLI_CODE = 'C0001'"));
    sql(QStringLiteral("DELETE FROM SERV_PERS"));
    sql(QStringLiteral("INSERT INTO SERV_PERS (ID, SERV_PERS, SP_COOPERATIVE_SAP) VALUES (1, 'T', 'T')"));
    auto& f = montrer();
    // What is noted of each screen while it is open, compared only at the end when the dialogs are
    // closed.
    struct Apparence {
        QString police;
        QColor titre;
        QStringList obligatoiresNonRouges;
    };
    // The text is compared in capitals, so both spellings of the mention are found. Only the
    // labels that are not pure red are collected, and an empty list is the result hoped for.
    const auto lire = [](QWidget* w) {
        Apparence a;
        auto* titre = Control<QLabel>(w, QStringLiteral("lblTitle"));
        a.police = titre->font().family();
        a.titre = titre->palette().color(QPalette::WindowText);
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text().toUpper() == QLatin1String("* CHAMPS OBLIGATOIRES") && l->palette().color(QPalette::WindowText) != QColor(255, 0, 0))
                a.obligatoiresNonRouges << l->objectName();
        return a;
    };
    std::map<QString, Apparence> vues;
    // The main window is already shown, so it can be read directly; the dialogs have to be read
    // from their handlers.
    vues[QStringLiteral("FrmPrincipale")] = lire(&f);
    // The name is captured by value because the handler runs later, when the loop variable has
    // moved on.
    for (const char* nom : {"FrmClientsAICI", "FrmCooperative_Ent", "FrmDdePaiement"})
        OnNextModal(QString::fromLatin1(nom), [&, nom](QWidget* w) {
            vues[QString::fromLatin1(nom)] = lire(w);
            w->close();
        });
    // The three screens come up in the order in which their handlers were registered.
    f.BtnObtenirStatusClientClick();
    f.ActEntreprisesAdh->trigger();
    f.BtnTransmettreDDEClick();
    // One click leads through the picker, the question and the registration screen, so the two
    // handlers and the "yes" between them are all in place before it.
    OnNextModal(QStringLiteral("FrmAideClient"), [&](QWidget* w) {
        vues[QStringLiteral("FrmAideClient")] = lire(w);
        // C0003 has no identifier; choosing C0001 would end in a refusal before the registration
        // screen.
        TypeText(w, QStringLiteral("EdRechCode"), QStringLiteral("C0003"));
        auto* grille = Control<QTableView>(w, QStringLiteral("DbgListe"));
        grille->setCurrentIndex(grille->model()->index(0, 0));
        ClickButton(w, QStringLiteral("BtnValider"));
    });
    messages.answer(true);
    OnNextModal(QStringLiteral("FrmInscrireClient"), [&](QWidget* w) {
        vues[QStringLiteral("FrmInscrireClient")] = lire(w);
        w->close();
    });
    f.BtnInscrireClientClick();
    // In alphabetical order, since the map is walked in the order of its keys.
    const QStringList attendues{QStringLiteral("FrmAideClient"), QStringLiteral("FrmClientsAICI"), QStringLiteral("FrmCooperative_Ent"),
        QStringLiteral("FrmDdePaiement"), QStringLiteral("FrmInscrireClient"), QStringLiteral("FrmPrincipale")};
    QStringList vus;
    for (const auto& [nom, a] : vues) {
        vus << nom;
        EXPECT_EQ(a.police, QStringLiteral("Segoe UI")) << nom.toStdString();
        EXPECT_EQ(a.titre, QColor(244, 237, 222)) << nom.toStdString();
        EXPECT_TRUE(a.obligatoiresNonRouges.isEmpty()) << nom.toStdString() << " " << a.obligatoiresNonRouges.join(QLatin1Char(' ')).toStdString();
    }
    // Without this comparison a screen that never opened would leave no entry, and the loop above
    // would pass without having examined it.
    EXPECT_EQ(vus, attendues);
    EXPECT_FALSE(f.Grise());
}

} // namespace
