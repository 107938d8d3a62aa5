// The attestation download against the test's servers on 127.0.0.1: the PDF saved under its name
// only when the site really sent one, the final texts of each outcome, and a stop by Escape.

#include "ServeursHttp.h"

#include "AppSettings.h"
#include "FAttenteTeleAttestation.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// Runs the attestation download from start to end against local servers and compares the boxes
// shown, the boolean result and the files left in the data folder. Each test writes a server's
// address in the settings through Site, calls TelechargerAttestationIndividuelle, then reads back
// what is on disk. The result flag starts at the opposite of the expected value, so a download
// that did not write it would be noticed.
const QByteArray CheminSite = "/sites/default/files/Brenvo_Attestation_individuelle_2021.pdf";
const QByteArray Pdf = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";

// A file that cannot be opened reads as an empty array, which differs from Pdf, so a missing
// attestation fails the comparison in the test.
QByteArray ContenuAttestation()
{
    QFile f(CheminAttestation());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct TeleAttestation : ::testing::Test {
    TestHome home;
    ScriptedMessages messages;

    // Changes the setting only. The value is the root of the site, to which the download adds
    // CheminSite, so it must be written before the download starts.
    static void Site(const QString& adresse) { OuvrirRegistre()->setValue(QStringLiteral("Installation/SiteWeb"), adresse); }
    // Nothing is left in the data folder, not even a temporary file.
    static QStringList Dossier() { return QDir(DossierDonnees()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

} // namespace

TEST_F(TeleAttestation, TheMakersPdfOverTlsIsSavedInADataFolderMadeForIt)
{
    QTemporaryDir site;
    QDir().mkpath(site.filePath(QStringLiteral("sites/default/files")));
    // mid(1) drops the leading slash: filePath returns an absolute path as it stands, and the file
    // would then be made outside the temporary folder.
    QFile attestation(site.filePath(QString::fromLatin1(CheminSite.mid(1))));
    ASSERT_TRUE(attestation.open(QIODevice::WriteOnly));
    attestation.write(Pdf);
    attestation.close();
    ServeurHttp serveur(site.path(), true);
    Site(serveur.adresse());
    // The server's own certificate is registered as an additional authority. The same kind of
    // server without this setting is refused in the test of the untrusted site.
    OuvrirRegistre()->setValue(QStringLiteral("Installation/AutoritesSupplementaires"), serveur.certificat());
    // With the folder gone, the save can succeed only if the download makes it again.
    ASSERT_TRUE(QDir(DossierDonnees()).removeRecursively());

    bool resultat = false;
    EXPECT_TRUE(TelechargerAttestationIndividuelle(resultat));
    EXPECT_TRUE(resultat);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(QStringLiteral("Téléchargement terminé avec succès")));
    EXPECT_TRUE(CheminAttestation().endsWith(QStringLiteral("/Brenvo_Attestation_individuelle_2021.pdf")));
    EXPECT_EQ(ContenuAttestation(), Pdf);
    EXPECT_EQ(Dossier(), QStringList(QStringLiteral("Brenvo_Attestation_individuelle_2021.pdf")));
}

TEST_F(TeleAttestation, AnAnswerThatIsNotAPdfSentWithStatus200IsRefused)
{
    // Two ways to be refused: a status other than 200 with a good body, and status 200 with a body
    // that is not a PDF. 203 shows that another success status is not enough, and "%PDF" that
    // these four characters alone do not pass.
    const struct {
        int statut;
        QByteArray corps;
    } cas[] = {
        {200, "<html><body><h1>Website Disabled</h1></body></html>"},
        {203, Pdf},
        {404, Pdf},
        {200, ""},
        {200, "%PDF"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.statut);
        // Status 200 stands in three rows, so the start of the body tells them apart in a failure
        // report.
        SCOPED_TRACE(c.corps.left(20).toStdString());
        ServeurTest serveur;
        serveur.Publier(CheminSite, {c.statut, c.corps});
        Site(serveur.adresse());
        messages.clear();
        bool resultat = true;
        EXPECT_FALSE(TelechargerAttestationIndividuelle(resultat));
        EXPECT_FALSE(resultat);
        // The server was asked once: the refusal comes from its answer and not from the
        // connection.
        EXPECT_EQ(serveur.chemins, QList<QByteArray>{CheminSite});
        EXPECT_EQ(
            messages.textsOf(Kind::Info), QStringList(QStringLiteral("Téléchargement en erreur - L'attestation individuelle n'est pas téléchargée")));
        EXPECT_EQ(Dossier(), QStringList());
    }
}

TEST_F(TeleAttestation, AnUnreachableOrUntrustedSiteSendsTheUserToTheMakersAddress)
{
    OuvrirRegistre()->setValue(QStringLiteral("Installation/MailSupport"), QStringLiteral("aide@exemple.test"));
    QTemporaryDir site;
    ServeurHttp serveurTls(site.path(), true);
    // The first address has no server behind it, the second has one whose certificate this test
    // does not register. Both must end in the same text.
    for (const QString& adresse : {QStringLiteral("http://127.0.0.1:%1").arg(PortFerme()), serveurTls.adresse()}) {
        SCOPED_TRACE(adresse.toStdString());
        Site(adresse);
        messages.clear();
        bool resultat = true;
        EXPECT_FALSE(TelechargerAttestationIndividuelle(resultat));
        EXPECT_FALSE(resultat);
        EXPECT_EQ(messages.textsOf(Kind::Info),
            QStringList(QStringLiteral("Le téléchargement n'a pu aboutir, veuillez vérifier votre connexion internet ou contacter la Ombrix à "
                                       "aide@exemple.test")));
        EXPECT_EQ(Dossier(), QStringList());
    }
}

TEST_F(TeleAttestation, EscapeOrArreterStopsWithoutAnEmptyFinalBox)
{
    for (const bool echap : {true, false}) {
        SCOPED_TRACE(echap);
        ServeurTest serveur;
        QByteArray lent = Pdf;
        lent.append(QByteArray(512 * 1024, ' '));
        serveur.Publier(CheminSite, {200, lent, -1, 20});
        Site(serveur.adresse());
        messages.clear();
        // Set before the download, which returns only after its modal window has closed. False
        // means not ready: until the statistics have a text, no progress has been shown and there
        // is no transfer under way to stop.
        OnModalReady([echap](QWidget* modal) {
            auto* f = qobject_cast<TFrmAttenteTeleAttestation*>(modal);
            if (f == nullptr || f->edtStatistic->text().isEmpty())
                return false;
            if (echap)
                QTest::keyClick(f, Qt::Key_Escape);
            else
                f->BtnStop->click();
            return true;
        });
        bool resultat = true;
        EXPECT_FALSE(TelechargerAttestationIndividuelle(resultat));
        EXPECT_FALSE(resultat);
        // One box exactly: the stop is told, and no box with an empty text follows it.
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(QStringLiteral("Téléchargement abandonné")));
        EXPECT_EQ(Dossier(), QStringList());
    }
}
