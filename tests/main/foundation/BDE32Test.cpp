/*
 * Exercises the reading and writing of the engine settings, the lookup of the database path and
 * the connection account, all held in one settings store. Each test starts from its own TestHome,
 * puts values in the store directly or through TBDE32, then reads them back by the other way or
 * through a new object. The constructor reads the settings at once, so the store has to be
 * prepared before the object is built. The failure tests replace the settings file or its folder
 * on disk to make reading or writing impossible.
 */
#include "BDE32.h"

#include "AppSettings.h"
#include "TestHome.h"
#include "UClasses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class BDE32Test : public ::testing::Test {
protected:
    // Reads through a settings object of its own, so a value still held only by the tested object
    // would not be found.
    static QVariant stocke(const QString& nom) { return OuvrirRegistre()->value(nom); }

    // The sync writes the value to the file before the object goes away, so the code under test
    // finds it when it opens the store.
    static void stocker(const QString& nom, const QString& valeur)
    {
        auto registre = OuvrirRegistre();
        registre->setValue(nom, valeur);
        registre->sync();
    }

    // Gives the raw bytes, so a test can prove that nothing changed anywhere in the file. A file
    // that cannot be opened gives an empty array, which the caller has to rule out first.
    static QByteArray fichierReglages()
    {
        QFile f(OuvrirRegistre()->fileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TestHome home;
};

} // namespace

TEST_F(BDE32Test, WithoutSettingsTheConstructorReadsTheDefaults)
{
    const TBDE32 moteur;
    EXPECT_FALSE(moteur.LocalShare);
    EXPECT_EQ(moteur.PdxNetDir, QStringLiteral("F:\\"));
    EXPECT_EQ(moteur.MaxBufSize, 2048);
    EXPECT_EQ(moteur.MaxFileHandles, 48);
    EXPECT_EQ(moteur.MemSize, 16);
    EXPECT_EQ(moteur.SharedMemSize, 2048);
    // The default of ReadValue belongs to the caller: 100 comes back here, although the
    // constructor uses 48 for the same missing key.
    EXPECT_EQ(moteur.ReadValue(QStringLiteral("MAXFILEHANDLES"), QStringLiteral("100")), QStringLiteral("100"));
}

TEST_F(BDE32Test, AWrittenValueIsReadBackAndStored)
{
    TBDE32 moteur;
    moteur.WriteValue(QStringLiteral("MAXFILEHANDLES"), QStringLiteral("256"));
    EXPECT_EQ(moteur.ReadValue(QStringLiteral("MAXFILEHANDLES"), QStringLiteral("100")), QStringLiteral("256"));
    EXPECT_EQ(stocke(QStringLiteral("Moteur de base de données/MAXFILEHANDLES")).toString(), QStringLiteral("256"));
    // A new object reads the store again, so 256 cannot come from a value kept in memory by the
    // first one.
    EXPECT_EQ(TBDE32().MaxFileHandles, 256);
}

TEST_F(BDE32Test, MemSizeAndSharedMemSizeAreTwoSettings)
{
    TBDE32 moteur;
    // One key ends with the whole name of the other, so a search by part of the name would mix
    // them up. Each is written in turn and the other checked.
    moteur.WriteValue(QStringLiteral("SHAREDMEMSIZE"), QStringLiteral("4096"));
    EXPECT_EQ(moteur.ReadValue(QStringLiteral("MEMSIZE"), QStringLiteral("16")), QStringLiteral("16"));
    moteur.WriteValue(QStringLiteral("MEMSIZE"), QStringLiteral("32"));
    EXPECT_EQ(moteur.ReadValue(QStringLiteral("SHAREDMEMSIZE"), QStringLiteral("2048")), QStringLiteral("4096"));
    EXPECT_EQ(moteur.ReadValue(QStringLiteral("MEMSIZE"), QStringLiteral("16")), QStringLiteral("32"));
}

TEST_F(BDE32Test, AnUnknownKeyChangesNothing)
{
    TBDE32 moteur;
    // A first valid write makes sure the file exists and has content; otherwise the comparison
    // below could hold between two empty arrays.
    moteur.WriteValue(QStringLiteral("MAXBUFSIZE"), QStringLiteral("4096"));
    const QByteArray avant = fichierReglages();
    ASSERT_FALSE(avant.isEmpty());
    // A known name in lower case, a part of a known name and a foreign name: the key must match
    // exactly, case included, or the write is ignored without an error.
    for (const QString& cle : {QStringLiteral("maxbufsize"), QStringLiteral("BUFSIZE"), QStringLiteral("LANGDRIVER")})
        moteur.WriteValue(cle, QStringLiteral("1"));
    EXPECT_EQ(fichierReglages(), avant);
    EXPECT_EQ(moteur.ReadValue(QStringLiteral("LANGDRIVER"), QStringLiteral("aucun")), QStringLiteral("aucun"));
}

TEST_F(BDE32Test, AValueKeepsItsFirstTwoHundredAndFiftyFiveCharacters)
{
    TBDE32 moteur;
    // 250 letters a and nine different ones make 259 characters. The first 255 end with bcdef, so
    // the result shows both the length kept and the end at which the text is cut.
    const QString longue = QString(250, QLatin1Char('a')) + QStringLiteral("bcdefghij");
    moteur.WriteValue(QStringLiteral("NET DIR"), longue);
    EXPECT_EQ(moteur.ReadValue(QStringLiteral("NET DIR"), QString()), longue.left(255));
}

TEST_F(BDE32Test, TheSixSettingsMakeTheRoundTrip)
{
    TBDE32 moteur;
    moteur.LocalShare = true;
    moteur.PdxNetDir = QStringLiteral("/partage/réseau");
    moteur.MaxBufSize = 4096;
    moteur.MaxFileHandles = 1256;
    moteur.MemSize = 64;
    moteur.SharedMemSize = 8192;
    moteur.WriteSettings();
    // The boolean is stored as the word TRUE, unlike the numbers, which are stored as digits.
    EXPECT_EQ(moteur.ReadValue(QStringLiteral("LOCAL SHARE"), QString()), QStringLiteral("TRUE"));

    // Everything is compared on a second object, filled from the store by its constructor alone.
    const TBDE32 relu;
    EXPECT_TRUE(relu.LocalShare);
    EXPECT_EQ(relu.PdxNetDir, QStringLiteral("/partage/réseau"));
    EXPECT_EQ(relu.MaxBufSize, 4096);
    EXPECT_EQ(relu.MaxFileHandles, 1256);
    EXPECT_EQ(relu.MemSize, 64);
    EXPECT_EQ(relu.SharedMemSize, 8192);
}

TEST_F(BDE32Test, ANonNumericSettingRaisesAnErrorWhenRead)
{
    stocker(QStringLiteral("Moteur de base de données/MEMSIZE"), QStringLiteral("seize"));
    // The conversion happens in the constructor, so a text such as "seize" keeps the object from
    // being built at all.
    EXPECT_THROW(TBDE32 moteur, std::runtime_error);
}

TEST_F(BDE32Test, AnUnreadableOrUnwritableStoreRaisesAnError)
{
    // A folder where the settings file should be: neither readable nor writable, even for root.
    const QString fichier = OuvrirRegistre()->fileName();
    QFile::remove(fichier);
    ASSERT_TRUE(QDir().mkpath(fichier));
    // The constructor and the path lookup both report the unreadable store instead of falling back
    // on their defaults.
    EXPECT_THROW(TBDE32 moteur, ErreurEntreeSortie);
    QString chemin;
    EXPECT_THROW(RechCheminBaseAlias(chemin), ErreurEntreeSortie);
}

TEST_F(BDE32Test, AFailedWriteRaisesAnError)
{
    TBDE32 moteur;
    // This write succeeds and creates the folder that is then replaced, so the object was working
    // before the store broke.
    moteur.WriteValue(QStringLiteral("MAXBUFSIZE"), QStringLiteral("4096"));
    // The folder of the settings file is replaced by a plain file: the next write cannot land.
    const QString dossier = QFileInfo(OuvrirRegistre()->fileName()).absolutePath();
    ASSERT_TRUE(QDir(dossier).removeRecursively());
    QFile bouchon(dossier);
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    // A try block serves here instead of EXPECT_THROW because the text is checked too: it must
    // name the setting that was not saved.
    try {
        moteur.WriteValue(QStringLiteral("MAXFILEHANDLES"), QStringLiteral("256"));
        FAIL() << "no exception";
    } catch (const ErreurEntreeSortie& e) {
        const QString texte = QString::fromUtf8(e.what());
        EXPECT_TRUE(texte.startsWith(QStringLiteral("Impossible d'enregistrer le réglage MAXFILEHANDLES"))) << e.what();
    }
}

TEST_F(BDE32Test, WithoutAnAliasTheDatabaseIsInTheDataFolder)
{
    // An alias of another name is present and must not be taken for the one looked for.
    stocker(QStringLiteral("Alias/DBKORVP/SERVER NAME"), QStringLiteral("/ancienne/divar.gdb"));
    QString chemin = QStringLiteral("ancien");
    RechCheminBaseAlias(chemin);
    // The starting text "ancien" is replaced by the default path under the home folder of the
    // test.
    EXPECT_EQ(chemin, home.path() + QStringLiteral("/BRENVO-Zozuv-Oridurud/RAVOZEZU.GDB"));
}

TEST_F(BDE32Test, TheAliasIsFoundWhateverItsCase)
{
    const struct {
        const char* alias;
        const char* emplacement;
    } cas[] = {
        {"VADOVUZADO", "/donnees/RAVOZEZU.GDB"},
        {"VaDovuzADO", "serveur:/srv/firebird/RAVOZEZU.GDB"},
        {"vadovuzado", "serveur/3051:/srv/firebird/RAVOZEZU.GDB"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.alias);
        // The whole group is cleared in each pass, so a single spelling of the alias exists at a
        // time next to the foreign one. The location is expected back unchanged, with or without a
        // server name and a port.
        OuvrirRegistre()->remove(QStringLiteral("Alias"));
        stocker(QStringLiteral("Alias/DBKORVP/SERVER NAME"), QStringLiteral("/ancienne/divar.gdb"));
        stocker(QStringLiteral("Alias/") + QString::fromUtf8(c.alias) + QStringLiteral("/SERVER NAME"), QString::fromUtf8(c.emplacement));
        QString chemin;
        RechCheminBaseAlias(chemin);
        EXPECT_EQ(chemin, QString::fromUtf8(c.emplacement));
    }
}

TEST_F(BDE32Test, TheConnectionAccountIsAnInstallationSetting)
{
    EXPECT_EQ(UtilisateurBase(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(MotDePasseBase(), QStringLiteral("bluefinch"));
    stocker(QStringLiteral("Installation/UtilisateurBase"), QStringLiteral("GESTION"));
    stocker(QStringLiteral("Installation/MotDePasseBase"), QStringLiteral("autre secret"));
    // Both values are read again at each call: changes made after the first reading are seen
    // without a restart.
    EXPECT_EQ(UtilisateurBase(), QStringLiteral("GESTION"));
    EXPECT_EQ(MotDePasseBase(), QStringLiteral("autre secret"));
}
