// The settings store holds the database password: its file is its owner's alone.

#include "AppSettings.h"
#include "TestHome.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

constexpr auto Autres = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
    | QFileDevice::ExeOther;

} // namespace

TEST(AppSettings, TheStoreIsReadableByItsOwnerOnly)
{
    TestHome home;
    QString fichier;
    {
        auto registre = OuvrirRegistre();
        fichier = registre->fileName();
        registre->setValue(QStringLiteral("Installation/MotDePasseBase"), QStringLiteral("secret"));
    }
    ASSERT_TRUE(QFileInfo::exists(fichier));
    EXPECT_EQ(QFileInfo(fichier).permissions() & Autres, 0) << fichier.toStdString();
    EXPECT_EQ(QFileInfo(QFileInfo(fichier).absolutePath()).permissions() & Autres, 0);

    // A store an earlier version left readable by all is closed at the next opening, and stays
    // closed through the next write.
    ASSERT_TRUE(QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    {
        auto registre = OuvrirRegistre();
        registre->setValue(QStringLiteral("Installation/UtilisateurBase"), QStringLiteral("SYSDBA"));
    }
    EXPECT_EQ(QFileInfo(fichier).permissions() & Autres, 0);
    EXPECT_EQ(OuvrirRegistre()->value(QStringLiteral("Installation/MotDePasseBase")).toString(), QStringLiteral("secret"));
}
