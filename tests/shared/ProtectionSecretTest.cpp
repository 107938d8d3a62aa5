// The client secret at rest: what is stored, what comes back, the user's key file, and every way
// a stored value can fail to decrypt.
#include "AppSettings.h"
#include "ContenuFichier.h"
#include "ProtectionSecret.h"
#include "ScriptedMessages.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

const QString SecretIllisible = QStringLiteral("Le client-secret URSSAF enregistré ne peut pas être déchiffré sur ce poste.<br>"
                                               "Veuillez le saisir à nouveau dans le paramétrage des services à la personne.");

const QString Secret = QStringLiteral("9f1c2b7e-4d3a-4c1b-8e2f-0a9b8c7d6e5f");

// Returns -1 when the file cannot be examined, a value no real mode can equal. The mask drops the
// file type and keeps the permission bits, so results compare directly with 0600.
int Mode(const QString& chemin)
{
    struct stat etat { };
    if (::stat(QFile::encodeName(chemin).constData(), &etat) != 0)
        return -1;
    return int(etat.st_mode & 07777);
}

// GoogleTest builds a new fixture for each test, so no test sees messages recorded by another.
struct Protection : ::testing::Test {
    TestHome home;
    ScriptedMessages messages;
};

} // namespace

TEST_F(Protection, StoredFormHoldsNoClearTextAndComesBack)
{
    // The samples include characters outside ASCII, which must survive the conversion to bytes and
    // back.
    for (const QString& secret : {Secret, QStringLiteral("é"), QStringLiteral("Mot de passe : «ça» 42 €")}) {
        const QString stocke = ProtegerSecret(secret);
        EXPECT_TRUE(stocke.startsWith(QStringLiteral("ENC1:"))) << stocke.toStdString();
        EXPECT_FALSE(stocke.contains(secret));
        EXPECT_NE(ProtegerSecret(secret), stocke); // a fresh nonce each time
        EXPECT_EQ(DeprotegerSecret(stocke), secret);
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Protection, KeyIsMadeOnFirstUseForThisUserOnly)
{
    const QString cle = FichierCleSecrets();
    EXPECT_EQ(QFileInfo(cle).absolutePath(), QFileInfo(OuvrirRegistre()->fileName()).absolutePath());
    // The empty secret has to be tried first, while no key exists: once a real secret has been
    // stored, the check that no file appears would mean nothing.
    EXPECT_EQ(ProtegerSecret(QString()), QString());
    EXPECT_FALSE(QFileInfo::exists(cle)); // nothing to protect, no key

    const QString stocke = ProtegerSecret(Secret);
    EXPECT_EQ(Mode(cle), 0600);
    const QByteArray octets = ContenuFichier(cle);
    EXPECT_EQ(octets.size(), 32);
    ProtegerSecret(QStringLiteral("autre"));
    EXPECT_EQ(ContenuFichier(cle), octets); // kept, so that earlier values still decrypt
    EXPECT_EQ(DeprotegerSecret(stocke), Secret);
}

TEST_F(Protection, KeyOpenedToOthersIsClosedAgain)
{
    const QString stocke = ProtegerSecret(Secret);
    // Loosens the rights by hand; the next read must still decrypt and put the file back to 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(FichierCleSecrets()).constData(), 0644), 0);
    EXPECT_EQ(DeprotegerSecret(stocke), Secret);
    EXPECT_EQ(Mode(FichierCleSecrets()), 0600);
}

TEST_F(Protection, ValueThatDoesNotDecryptGivesNoSecretAndTheMessage)
{
    const QString stocke = ProtegerSecret(Secret);
    const QByteArray cle = ContenuFichier(FichierCleSecrets());
    // The file is flushed and closed when f goes out of scope at the end of the lambda, so the
    // next read sees the new key.
    const auto ecrireCle = [](const QByteArray& octets) {
        QFile f(FichierCleSecrets());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    };
    const std::pair<const char*, std::function<void(QString&)>> cas[] = {
        {"altered cipher text", [](QString& v) { v[20] = v[20] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A'); }},
        {"key lost", [](QString&) { QFile::remove(FichierCleSecrets()); }},
        {"key replaced", [&](QString&) { ecrireCle(QByteArray(32, 'k')); }},
        {"key cut short", [&](QString&) { ecrireCle(cle.left(5)); }},
    };
    for (const auto& [nom, alterer] : cas) {
        SCOPED_TRACE(nom);
        messages.clear();
        // Each case starts from the intact key and a fresh copy of the stored value, since the
        // case before may have removed or overwritten the key. Thus each failure comes from one
        // fault alone.
        ecrireCle(cle);
        QString valeur = stocke;
        alterer(valeur);
        EXPECT_EQ(DeprotegerSecret(valeur), QString());
        // Comparing the whole list requires exactly one error message, not just at least one.
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{SecretIllisible});
    }
    // The key back in place, the stored value decrypts again.
    ecrireCle(cle);
    EXPECT_EQ(DeprotegerSecret(stocke), Secret);
}

TEST_F(Protection, MalformedStoredTextsGiveNoSecretAndTheMessage)
{
    const QString stocke = ProtegerSecret(Secret);
    // In order: the prefix with nothing after it, two bodies too short to come from a real secret,
    // a stored value cut by eight characters, and one with four added.
    const QString cas[] = {
        QStringLiteral("ENC1:"),
        QStringLiteral("ENC1:@@@@"),
        QStringLiteral("ENC1:AAAA"),
        stocke.left(stocke.size() - 8),
        stocke + QStringLiteral("AAAA"),
    };
    for (const QString& valeur : cas) {
        messages.clear();
        EXPECT_EQ(DeprotegerSecret(valeur), QString()) << valeur.toStdString();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{SecretIllisible}) << valeur.toStdString();
        // The message shown to the user must not reveal the secret.
        EXPECT_FALSE(messages.textsOf(Kind::Erreur).join(QString()).contains(Secret));
    }
}

TEST_F(Protection, AnotherUsersValueDoesNotDecrypt)
{
    const QString stocke = ProtegerSecret(Secret);
    // The second home takes over while the first still exists, so the key path now leads to a
    // place without a key.
    TestHome autre;
    EXPECT_EQ(DeprotegerSecret(stocke), QString());
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{SecretIllisible});
    EXPECT_FALSE(QFileInfo::exists(FichierCleSecrets())); // reading never makes a key
}

TEST_F(Protection, OldClearValuesPassUnchanged)
{
    // Only the exact "ENC1:" prefix marks a protected value. The lower case "enc1:" is therefore
    // returned as ordinary text, as is an empty value, and no message appears.
    for (const QString& valeur : {Secret, QString(), QStringLiteral("enc1:pas une valeur protégée")})
        EXPECT_EQ(DeprotegerSecret(valeur), valeur);
    EXPECT_TRUE(messages.calls().empty());
}

// A missing key is created on first use, but one of the wrong size, here 5 bytes instead of 32,
// must make protection throw. The file stays as it was, and no value comes back in clear.
TEST_F(Protection, UnusableKeyIsNeitherReplacedNorBypassed)
{
    QDir().mkpath(QFileInfo(FichierCleSecrets()).absolutePath());
    QFile f(FichierCleSecrets());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("court");
    // Closing writes the bytes out before ProtegerSecret reads the file.
    f.close();
    EXPECT_THROW(ProtegerSecret(Secret), ErreurProtectionSecret);
    EXPECT_EQ(ContenuFichier(FichierCleSecrets()), QByteArray("court"));
}
