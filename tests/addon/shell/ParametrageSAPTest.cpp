// The add-on's settings screen on the add-on's connection, driven as the user does: the
// credentials and their checks, the switches and the bank, the connection test against a scripted
// URSSAF service with what is typed and not saved.

#include "AppSettings.h"
#include "ComplementFixture.h"
#include "FParametrageSAP.h"
#include "MParametrage.h"
#include "ProtectionSecret.h"
#include "ServeursHttp.h"
#include "ServiceUrssaf.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace {

// Exactly 36 characters, the length the screen demands. The refused cases are cut from it:
// left(35) is one short, and adding '0' makes 37.
const QString IdentifiantValide = QStringLiteral("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
const QString SecretValide = QStringLiteral("secret-0123456789-abcdefghij-klmnopq");

// Every test starts from one SERV_PERS row with the connection switched off, plus two banks.
// Connecter turns that row into one with stored credentials, Ouvrir runs an action on the open
// window, and ServPers then reads the table itself, so the checks see what was written and not
// what the edits hold.
struct ParametrageSAP : ComplementFixture {
    void SetUp() override
    {
        ComplementFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this test the
        // statements below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The length cases rest on these two sizes: a constant of another length would have the
        // valid pair refused and shift the 35 and 37 character cases.
        ASSERT_EQ(IdentifiantValide.size(), 36);
        ASSERT_EQ(SecretValide.size(), 36);
        // ServPers reads without a WHERE clause, so the row inserted next has to be the only one.
        sql(QStringLiteral("DELETE FROM SERV_PERS"));
        // CLIENT_ID and CLIENT_SECRET are left out and read back as empty strings. The approval
        // number and the intervenant are given values so that a save that overwrites them shows.
        sql(QStringLiteral("INSERT INTO SERV_PERS (ID, SERV_PERS, SP_AGR_SIMPLE, SP_NUM_AGR_SIMPLE, SP_INTERVENANT, SP_CONNEXION_URSSAF) "
                           "VALUES (1, 'T', 'T', 'SAP123456789', 'I0001', 'F')"));
        // The list shows RBA_LIB while a save stores RBA_NOM, hence a code and a label that differ
        // in both banks.
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB) VALUES ('BQ1', 'Banque courante')"));
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB) VALUES ('BQ2', 'Livret')"));
    }
    void TearDown() override
    {
        // Both settings name a scripted server that lives no longer than its test. They are
        // removed before the base TearDown so that the next test does not inherit them.
        OuvrirRegistre()->remove(QStringLiteral("Installation/CertificatsApi"));
        OuvrirRegistre()->remove(QStringLiteral("Installation/ServiceUrssaf"));
        ComplementFixture::TearDown();
    }

    // Writes past the screen and its checks. The secret goes through ProtegerSecret because the
    // screen decrypts what it reads. It is an UPDATE, so the row must already exist.
    void Connecter(const QString& Identifiant, const QString& Secret)
    {
        sql(QStringLiteral("UPDATE SERV_PERS SET SP_CONNEXION_URSSAF = 'T', CLIENT_ID = :I, CLIENT_SECRET = :S"),
            {{QStringLiteral("I"), Identifiant}, {QStringLiteral("S"), ProtegerSecret(Secret)}});
    }

    // A column name cannot be a bound parameter, so it is spliced into the text: pass literals
    // only. A NULL comes back as an empty string, so the tests do not tell NULL from empty.
    QString ServPers(const char* Colonne) { return valeur(QStringLiteral("SELECT %1 FROM SERV_PERS").arg(QLatin1String(Colonne))).toString(); }

    // The tests expect true after a save, whether accepted or refused, and after a close that was
    // declined. They expect false once the close is confirmed.
    bool Ouvrir(const std::function<void(TFrmParametrageSAP&)>& Action)
    {
        return ComplementFixture::Ouvrir<TFrmParametrageSAP>(QStringLiteral("FrmParametrageSAP"), Action);
    }
};

TEST_F(ParametrageSAP, CredentialsAreCheckedInOrderBeforeAnythingIsWritten)
{
    // %1 takes client-id or client-secret. The whole sentence is compared, so a change of wording
    // on the screen has to be made here too.
    const QString vide = QStringLiteral("Vous devez renseigner votre %1 fourni par l'Urssaf lorsque vous cochez la case \"Identifiants de connexion "
                                        "au service Urssaf pour l'avance au crédit d'impôt immédiat\"");
    const QString longueur
        = QStringLiteral("Le nombre de caractère du %1 saisi est incorrect (36 caractères attendus), veuillez vérifier votre saisie");
    // focus is the object name of the edit that must hold the focus after the refusal, looked up
    // with findChild.
    struct Cas {
        QString identifiant;
        QString secret;
        QString refus;
        const char* focus;
    };
    // Emptiness is judged on the trimmed text and before the length: 36 spaces have the right
    // length and still get the "Vous devez renseigner" message, as do 3 spaces in the secret. The
    // lengths 35 and 37 surround the accepted 36. The secret has no 37 case because its edit drops
    // the extra character.
    const Cas cas[] = {
        {QString(), SecretValide, vide.arg(QStringLiteral("client-id")), "EdClientId"},
        {QString(36, QLatin1Char(' ')), SecretValide, vide.arg(QStringLiteral("client-id")), "EdClientId"},
        {IdentifiantValide.left(35), SecretValide, longueur.arg(QStringLiteral("client-id")), "EdClientId"},
        {IdentifiantValide + QLatin1Char('0'), SecretValide, longueur.arg(QStringLiteral("client-id")), "EdClientId"},
        {IdentifiantValide, QStringLiteral("   "), vide.arg(QStringLiteral("client-secret")), "EdClientSecret"},
        {IdentifiantValide, SecretValide.left(35), longueur.arg(QStringLiteral("client-secret")), "EdClientSecret"},
    };
    for (const Cas& c : cas) {
        // The empty and the blank identifier share one message, so the identifier is added to tell
        // the passes apart.
        SCOPED_TRACE((c.refus + QLatin1Char(' ') + c.identifiant).toStdString());
        messages.clear();
        const bool ouverte = Ouvrir([&](TFrmParametrageSAP& w) {
            // The row starts switched off, so a single click switches on and enables the edits,
            // which must happen before anything is typed.
            ClickButton(&w, QStringLiteral("CbxConnexionUrssaf"));
            TypeText(w.EdClientId, c.identifiant);
            TypeText(w.EdClientSecret, c.secret);
            w.ActSauvegarder->trigger();
            // QWidget::focusWidget gives the focused child of this window even when the window is
            // not the active one, so the check does not depend on the window manager.
            EXPECT_EQ(w.focusWidget(), w.findChild<QWidget*>(QString::fromLatin1(c.focus)));
        });
        EXPECT_TRUE(ouverte);
        // Fatal because the next lines read calls()[0], which does not exist when no message was
        // shown.
        ASSERT_EQ(messages.calls().size(), 1u);
        EXPECT_EQ(messages.calls()[0].kind, ScriptedMessages::Kind::Erreur);
        EXPECT_EQ(messages.calls()[0].texts.value(0), c.refus);
        // The switch was clicked on in the window, so 'F' here shows that a refusal writes
        // nothing, not even the part that was valid.
        EXPECT_EQ(ServPers("SP_CONNEXION_URSSAF"), QStringLiteral("F"));
        EXPECT_EQ(ServPers("CLIENT_ID"), QString());
    }
}

TEST_F(ParametrageSAP, ValidCredentialsAreSavedTheSecretProtectedAndTheOtherColumnsKept)
{
    const bool ouverte = Ouvrir([&](TFrmParametrageSAP& w) {
        // Switched off, the edits are disabled and their labels bare. Switching on enables them
        // and adds " *" to both labels.
        EXPECT_FALSE(w.EdClientId->isEnabled());
        EXPECT_EQ(w.LblClientId->text(), QStringLiteral("client-id"));
        ClickButton(&w, QStringLiteral("CbxConnexionUrssaf"));
        EXPECT_TRUE(w.EdClientId->isEnabled());
        EXPECT_EQ(w.LblClientId->text(), QStringLiteral("client-id *"));
        EXPECT_EQ(w.LblClientSecret->text(), QStringLiteral("client-secret *"));
        EXPECT_EQ(w.CbxConnexionUrssaf->text(), QStringLiteral("Activé"));
        TypeText(w.EdClientId, IdentifiantValide);
        // The secret edit takes no 37th character, and never shows what it holds.
        TypeText(w.EdClientSecret, SecretValide + QStringLiteral("X"));
        // 37 characters were typed and 36 are held: the final X is dropped, so the save below
        // passes the length check.
        EXPECT_EQ(w.EdClientSecret->text(), SecretValide);
        EXPECT_EQ(w.EdClientSecret->echoMode(), QLineEdit::Password);
        w.ActSauvegarder->trigger();
    });
    EXPECT_TRUE(ouverte);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(ServPers("SP_CONNEXION_URSSAF"), QStringLiteral("T"));
    EXPECT_EQ(ServPers("CLIENT_ID"), IdentifiantValide);
    const QString stocke = ServPers("CLIENT_SECRET");
    // The stored text is checked in two ways: it does not contain the plain secret, and
    // DeprotegerSecret gives the secret back. Its exact form is not compared.
    EXPECT_FALSE(stocke.contains(SecretValide));
    EXPECT_EQ(DeprotegerSecret(stocke), SecretValide);
    // These two columns come from SetUp and must survive a save that writes their neighbours in
    // the same row.
    EXPECT_EQ(ServPers("SP_NUM_AGR_SIMPLE"), QStringLiteral("SAP123456789"));
    EXPECT_EQ(ServPers("SP_INTERVENANT"), QStringLiteral("I0001"));

    // Opened again, the stored secret comes back into the masked edit.
    Ouvrir([&](TFrmParametrageSAP& w) {
        EXPECT_TRUE(w.CbxConnexionUrssaf->isChecked());
        EXPECT_EQ(w.EdClientId->text(), IdentifiantValide);
        EXPECT_EQ(w.EdClientSecret->text(), SecretValide);
    });
}

TEST_F(ParametrageSAP, OnACompanyWithoutItsRowTheFirstSaveCreatesIt)
{
    // Takes away the row that SetUp inserted, so the window opens on an empty table and has
    // nothing to update.
    sql(QStringLiteral("DELETE FROM SERV_PERS"));
    Ouvrir([&](TFrmParametrageSAP& w) {
        // A missing row reads as switched off, so the same single click as elsewhere switches on.
        EXPECT_FALSE(w.CbxConnexionUrssaf->isChecked());
        ClickButton(&w, QStringLiteral("CbxConnexionUrssaf"));
        TypeText(w.EdClientId, IdentifiantValide);
        TypeText(w.EdClientSecret, SecretValide);
        w.ActSauvegarder->trigger();
    });
    EXPECT_TRUE(messages.calls().empty());
    // Joining the columns checks the row at once: ID 1, 'T', then the identifier. In SQL a NULL in
    // any of the three makes the whole result NULL, which would not match.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT ID || SP_CONNEXION_URSSAF || CLIENT_ID FROM SERV_PERS")).toString(), QStringLiteral("1T") + IdentifiantValide);
}

TEST_F(ParametrageSAP, SwitchingOffEmptiesBothCredentialsAndSavesWithoutThem)
{
    Connecter(IdentifiantValide, SecretValide);
    Ouvrir([&](TFrmParametrageSAP& w) {
        // Shows that the edit was filled at the start; otherwise finding it empty after the click
        // would prove nothing.
        EXPECT_EQ(w.EdClientSecret->text(), SecretValide);
        ClickButton(&w, QStringLiteral("CbxConnexionUrssaf"));
        EXPECT_EQ(w.EdClientId->text(), QString());
        EXPECT_EQ(w.EdClientSecret->text(), QString());
        EXPECT_FALSE(w.EdClientSecret->isEnabled());
        EXPECT_EQ(w.LblClientSecret->text(), QStringLiteral("client-secret"));
        // Both edits are empty here and the save goes through without a message: the credential
        // checks apply only while the switch is on.
        w.ActSauvegarder->trigger();
    });
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(ServPers("SP_CONNEXION_URSSAF"), QStringLiteral("F"));
    EXPECT_EQ(ServPers("CLIENT_ID"), QString());
    EXPECT_EQ(ServPers("CLIENT_SECRET"), QString());
}

TEST_F(ParametrageSAP, TheOptionsAndTheBankAreSaved)
{
    Ouvrir([&](TFrmParametrageSAP& w) {
        // The two banks inserted by SetUp, with no blank entry added to the list.
        EXPECT_EQ(w.EdBanque->count(), 2);
        ClickButton(&w, QStringLiteral("CbxCompteKO"));
        ClickButton(&w, QStringLiteral("CbxMAJAuto"));
        EXPECT_EQ(w.CbxCompteKO->text(), QStringLiteral("Oui"));
        // Chosen by its label; the code BQ2 is what must reach the table.
        ChooseText(w.EdBanque, QStringLiteral("Livret"));
        w.ActSauvegarder->trigger();
    });
    // Reads as F, T, T, BQ2: the access option was not clicked and is stored as 'F', the two
    // clicked options as 'T', and "Livret" as its code.
    EXPECT_EQ(valeur(QStringLiteral("SELECT SAP_AUTORISER_ACCES || SAP_COMPTE_KO || SAP_CALCUL_AUTO || RBA_NOM FROM SAP_PARAM")).toString(),
        QStringLiteral("FTTBQ2"));
    // The query above reads one value only, so a second parameter row would go unnoticed without
    // this count.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAP_PARAM")).toInt(), 1);
}

TEST_F(ParametrageSAP, AnnulerUndoesTheCredentialsThenAsksToClose)
{
    Connecter(IdentifiantValide, SecretValide);
    // First pass: the user declines to close and goes on with the restored values. Second pass:
    // the user confirms and the window closes.
    for (const bool fermer : {false, true}) {
        SCOPED_TRACE(fermer);
        messages.clear();
        // The answer is queued before the window opens, because the question comes up inside the
        // trigger of ActAnnuler.
        messages.answer(fermer);
        const bool ouverte = Ouvrir([&](TFrmParametrageSAP& w) {
            // The order matters: switching off empties and disables the edits, so typing has to
            // come first. Undoing then has two changes to reverse, the text and the switch.
            TypeText(w.EdClientId, IdentifiantValide.left(10));
            ClickButton(&w, QStringLiteral("CbxConnexionUrssaf"));
            w.ActAnnuler->trigger();
            // Once the close is confirmed there is no open window to examine, so the restored
            // state is checked only when the user declined.
            if (!fermer) {
                EXPECT_TRUE(w.CbxConnexionUrssaf->isChecked());
                EXPECT_EQ(w.EdClientId->text(), IdentifiantValide);
                EXPECT_EQ(w.EdClientSecret->text(), SecretValide);
                // Saving after the undo carries the edits to the table, so the checks after the
                // window also prove that the restored values are the ones written.
                w.ActSauvegarder->trigger();
            }
        });
        EXPECT_EQ(ouverte, !fermer);
        ASSERT_EQ(messages.calls().size(), 1u);
        EXPECT_EQ(messages.calls()[0].texts.value(0), QStringLiteral("Voulez-vous fermer la fenêtre ?"));
        EXPECT_EQ(ServPers("CLIENT_ID"), IdentifiantValide);
        EXPECT_EQ(ServPers("SP_CONNEXION_URSSAF"), QStringLiteral("T"));
    }
}

TEST_F(ParametrageSAP, TheTestUsesTheCredentialsBeingTyped)
{
    // With connexion false the window is left untouched, so identifiant is not typed. demandes is
    // the number of requests the server must have received.
    struct Cas {
        bool connexion;
        QString identifiant;
        QJsonObject reponse;
        ScriptedMessages::Kind kind;
        QString texte;
        int demandes;
    };
    const QJsonObject jeton{{QStringLiteral("statut"), 200}, {QStringLiteral("corps"), QJsonObject{{QStringLiteral("access_token"), "jeton-9"}}}};
    // texte is the reason phrase of the status line; the screen shows it after the code, as
    // "Erreur code : 401 Unauthorized".
    const QJsonObject refus{{QStringLiteral("statut"), 401}, {QStringLiteral("corps"), QJsonObject{}}, {QStringLiteral("texte"), "Unauthorized"}};
    // The last two cases are scripted with a good answer and still expect an error and 0 requests:
    // blank credentials or a switch left off stop the test before the network.
    const Cas cas[] = {
        {true, IdentifiantValide, jeton, ScriptedMessages::Kind::Info, QStringLiteral("Connexion à l'API Tiers de prestation réussie"), 1},
        {true, IdentifiantValide, refus, ScriptedMessages::Kind::Erreur, QStringLiteral("Erreur code : 401 Unauthorized"), 1},
        {true, QStringLiteral("  "), jeton, ScriptedMessages::Kind::Erreur,
            QStringLiteral("Vous devez renseigner vos identifiants (client-id & client-secret) avant de tester votre connexion à l'API"), 0},
        {false, IdentifiantValide, jeton, ScriptedMessages::Kind::Erreur,
            QStringLiteral("Vous devez activer la case \"Identidiant de connexion au service Urssaf pour l'API Tiers de prestation et renseigner vos "
                           "identifiants avant de tester votre connexion à l'API"),
            0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        messages.clear();
        // A new server for each pass, so its list of requests starts empty and can be compared
        // with the count of the case.
        ServeurScripte serveur(QJsonObject{{QStringLiteral("POST /api/oauth/v1/token"), QJsonArray{c.reponse}}});
        // The server presents its own certificate, which must be registered for the HTTPS
        // connection to be accepted.
        OuvrirRegistre()->setValue(QStringLiteral("Installation/CertificatsApi"), serveur.certificat());
        // The address is given with a final slash, and the request still has to land on the
        // scripted route.
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceUrssaf"), serveur.adresse() + QStringLiteral("/"));
        Ouvrir([&](TFrmParametrageSAP& w) {
            if (c.connexion) {
                ClickButton(&w, QStringLiteral("CbxConnexionUrssaf"));
                TypeText(w.EdClientId, c.identifiant);
                TypeText(w.EdClientSecret, SecretValide);
            }
            w.ActTester->trigger();
        });
        ASSERT_EQ(messages.calls().size(), 1u);
        EXPECT_EQ(messages.calls()[0].kind, c.kind);
        EXPECT_EQ(messages.calls()[0].texts.value(0), c.texte);
        const QList<QJsonObject> demandes = serveur.demandes();
        // Fatal because demandes[0] is read below.
        ASSERT_EQ(demandes.size(), c.demandes);
        if (c.demandes) {
            // HTTP Basic authentication is the Base64 of identifier, colon, secret. As the row
            // holds no credentials, a match proves that the typed ones were sent.
            EXPECT_EQ(demandes[0].value(QStringLiteral("entetes")).toObject().value(QStringLiteral("authorization")).toString(),
                QStringLiteral("Basic ") + QString::fromLatin1((IdentifiantValide + QLatin1Char(':') + SecretValide).toUtf8().toBase64()));
        }
        // Nothing typed was saved by the test.
        EXPECT_EQ(ServPers("CLIENT_ID"), QString());
        EXPECT_EQ(ServPers("SP_CONNEXION_URSSAF"), QStringLiteral("F"));
    }
}

TEST_F(ParametrageSAP, ATestOverALineThatFailsIsToldAndTheScreenKeepsWhatIsTyped)
{
    struct Cas {
        const char* nom;
        bool fermee; // nothing listens
        QString texte;
    };
    const Cas cas[] = {
        {"service injoignable", true, UrssafInjoignable},
        {"certificat refusé", false, UrssafCertificat},
    };
    const QJsonObject jeton{{QStringLiteral("statut"), 200}, {QStringLiteral("corps"), QJsonObject{{QStringLiteral("access_token"), "jeton-9"}}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        // The previous pass ends with a save. Without this reset the next window would open
        // switched on, and the click would switch it off and empty the edits.
        sql(QStringLiteral("UPDATE SERV_PERS SET SP_CONNEXION_URSSAF = 'F', CLIENT_ID = NULL, CLIENT_SECRET = NULL"));
        ServeurScripte serveur(QJsonObject{{QStringLiteral("POST /api/oauth/v1/token"), QJsonArray{jeton}}});
        // The server's own certificate is not trusted here.
        OuvrirRegistre()->remove(QStringLiteral("Installation/CertificatsApi"));
        // The first case points at a port where nothing listens, so its server stays unused. The
        // second reaches the server and fails on the certificate.
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceUrssaf"),
            c.fermee ? QStringLiteral("https://127.0.0.1:%1").arg(PortFerme()) : serveur.adresse() + QStringLiteral("/"));
        const bool ouverte = Ouvrir([&](TFrmParametrageSAP& w) {
            ClickButton(&w, QStringLiteral("CbxConnexionUrssaf"));
            TypeText(w.EdClientId, IdentifiantValide);
            TypeText(w.EdClientSecret, SecretValide);
            // Two attempts in the same window: the first failure must leave the test usable and
            // the typed text in place.
            for (int essai = 1; essai <= 2; ++essai) {
                SCOPED_TRACE(essai);
                w.ActTester->trigger();
                // The screen is again the active modal window, so the failed attempt has left no
                // other dialog over it.
                EXPECT_EQ(QApplication::activeModalWidget(), &w);
                EXPECT_EQ(w.EdClientId->text(), IdentifiantValide);
            }
            w.ActSauvegarder->trigger();
        });
        EXPECT_TRUE(ouverte);
        // One message for each attempt, and no success message beside them.
        EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList({c.texte, c.texte}));
        EXPECT_TRUE(messages.callsOf(ScriptedMessages::Kind::Info).empty());
        EXPECT_EQ(ServPers("CLIENT_ID"), IdentifiantValide);
        EXPECT_EQ(ServPers("SP_CONNEXION_URSSAF"), QStringLiteral("T"));
    }
}

TEST_F(ParametrageSAP, ModelesMailsOpensTheTemplateWindowOverTheDimmedScreen)
{
    Ouvrir([&](TFrmParametrageSAP& w) {
        bool voile = false;
        // Registered before the trigger, which does not return until the template window closes.
        OnNextModal(QStringLiteral("FrmModeleMail"), [&](QWidget* modeles) {
            const QWidget* v = w.findChild<QWidget*>(QStringLiteral("Voile"));
            voile = v && v->isVisible();
            // Closing the window lets the trigger below return; without it the test would stay
            // blocked in the modal loop.
            modeles->close();
        });
        w.ActModeleMail->trigger();
        // The flag starts false and is set only in the callback, so this also proves that the
        // template window opened.
        EXPECT_TRUE(voile);
        // The veil must be gone from the children of the screen, not merely hidden, or each
        // opening would leave one more behind.
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Voile")), nullptr);
    });
}

} // namespace
