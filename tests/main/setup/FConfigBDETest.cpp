// The database engine settings window: its defaults, the warning before writing, what it writes,
// and a store that cannot be written reported as a failure.
#include "AdvEdit.h"
#include "AppSettings.h"
#include "BDE32.h"
#include "FConfigBDE.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "TestHome.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// Opens the settings window in a home of its own, with scripted answers to its messages. Both are
// members, so they exist before SetUp shows the window and are still there when TearDown deletes
// it.
class ConfigBDE : public ::testing::Test {
protected:
    void SetUp() override { Ouvrir(); }
    void TearDown() override { delete fenetre.data(); }
    void Ouvrir()
    {
        // The QPointer turns null when the window has already been destroyed, and deleting null
        // does nothing.
        delete fenetre.data();
        fenetre = new TFrmConfigBDE;
        fenetre->show();
    }
    // The order of this list is the one the expected values follow: buffer size, file handles,
    // memory, shared memory.
    QStringList Valeurs() const
    {
        return {fenetre->EdMaxBufSize->text(), fenetre->EdMaxFileHandles->text(), fenetre->EdMemorySize->text(), fenetre->EdSharedMemorySize->text()};
    }
    // Reads through a new TBDE32 at each call, so the answer does not come from the window;
    // "absent" tells a missing key from a stored value.
    static QString Stocke(const char* Cle) { return TBDE32().ReadValue(QLatin1String(Cle), QStringLiteral("absent")); }

    TestHome home;
    ScriptedMessages messages;
    QPointer<TFrmConfigBDE> fenetre;
};

const QString Avertissement = QStringLiteral(
    "Attention les modifications apportées dans la configuration du moteur de base de données peut engendrer des dysfonctionnements");

} // namespace

TEST_F(ConfigBDE, WithoutSettingsTheDefaultsAreOffered)
{
    EXPECT_EQ(Valeurs(), (QStringList{QStringLiteral("2048"), QStringLiteral("100"), QStringLiteral("16"), QStringLiteral("2048")}));
    // The field already holds 16: the letter is dropped, 1 and 2 fill the four places, 3 and 4 are
    // refused.
    QTest::keyClicks(fenetre->EdMemorySize, QStringLiteral("a1234"));
    EXPECT_EQ(fenetre->EdMemorySize->text(), QStringLiteral("1612")); // no letter, four digits at most
}

TEST_F(ConfigBDE, AppliquerWritesTheFourSettingsAfterTheConfirmation)
{
    TypeText(fenetre, "EdMaxBufSize", QStringLiteral("4096"), AfterTyping::Leave);
    TypeText(fenetre, "EdSharedMemorySize", QStringLiteral("512"), AfterTyping::Leave);
    // First the user declines: nothing may be stored, and the typed values must stay in the
    // window.
    messages.answer(false);
    ClickButton(fenetre, "BtnAppliquer");
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{Avertissement});
    EXPECT_EQ(Stocke("MAXBUFSIZE"), QStringLiteral("absent"));
    EXPECT_EQ(fenetre->EdMaxBufSize->text(), QStringLiteral("4096"));

    // Emptied so that the texts checked next come from the second attempt alone.
    messages.clear();
    messages.answer(true);
    ClickButton(fenetre, "BtnAppliquer");
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{QStringLiteral("La configuration a été mise à jour, elle sera prise en compte au pochain démarrage de l'application")});
    // Closing may hide the window or destroy it; both are accepted.
    EXPECT_TRUE(fenetre.isNull() || !fenetre->isVisible());
    Ouvrir();
    // A new window shows the two changed values, 4096 and 512, beside the untouched 100 and 16.
    EXPECT_EQ(Valeurs(), (QStringList{QStringLiteral("4096"), QStringLiteral("100"), QStringLiteral("16"), QStringLiteral("512")}));
}

TEST_F(ConfigBDE, AnEmptyFieldOrAnImpossibleWriteIsAFailure)
{
    TypeText(fenetre, "EdMemorySize", QString(), AfterTyping::Leave);
    ClickButton(fenetre, "BtnAppliquer");
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le champ \"<B>Memory Size</B>\" est obligatoire")});
    // The empty field is refused before the confirmation is asked.
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());

    // The settings file cannot be replaced when a folder stands in its place.
    messages.clear();
    TypeText(fenetre, "EdMemorySize", QStringLiteral("32"), AfterTyping::Leave);
    const QString fichier = OuvrirRegistre()->fileName();
    // The file has to go first: a folder cannot be created under the name of an existing file.
    QFile::remove(fichier);
    ASSERT_TRUE(QDir().mkpath(fichier));
    messages.answer(true);
    ClickButton(fenetre, "BtnAppliquer");
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Une erreur s'est produite lors de la sauvegarde de la configuration")});
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    // After a failed write the window stays open and no success is announced.
    EXPECT_TRUE(fenetre->isVisible());
}
