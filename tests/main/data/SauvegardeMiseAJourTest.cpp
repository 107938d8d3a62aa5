// The two steps before an update on the real embedded engine: a backup into the data folder, then
// that backup in place of the database, under their wait windows and without a message.

#include "Sauvegardes.h"

#include "AppSettings.h"
#include "SauvegardeMiseAJour.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class AvantMiseAJour : public BaseSauvegarde {
protected:
    QString entreprise() const { return valeur(QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE")).toString(); }
    static QStringList SauvegardesDonnees() { return QDir(DossierDonnees()).entryList({QStringLiteral("*.fbk")}, QDir::Files); }
    QStringList restesDeRestauration() const { return RestesDeRestauration(cheminBase()); }
};

} // namespace

TEST_F(AvantMiseAJour, TheBackupComesBackInPlaceOfTheDatabaseWithItsData)
{
    executer(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Avant')"));
    QString nom = QStringLiteral("reste");
    ASSERT_TRUE(SauvegarderAvantMiseAJour(nom));
    static const QRegularExpression forme(QStringLiteral("^RAVOZEZU-2024-Update-3\\.08-\\d{8}-\\d{6}\\.fbk$"));
    EXPECT_TRUE(forme.match(nom).hasMatch()) << nom.toStdString();
    EXPECT_EQ(SauvegardesDonnees(), QStringList(nom));
    EXPECT_FALSE(module->VaDovuzADO.Connected());
    EXPECT_EQ(attente.textes, QStringList(QStringLiteral("Etape 1 avant téléchargement....")));

    // A change after the backup: the restore takes the database back to the backup.
    executer(QStringLiteral("UPDATE ENTREPRISE SET ENT_RAISOC = 'Après'"));
    EXPECT_TRUE(RestaurerAvantMiseAJour(nom));
    EXPECT_EQ(entreprise(), QStringLiteral("Avant"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM PARAM_GENE_APPLI")).toInt(), 1);
    EXPECT_FALSE(module->VaDovuzADO.Connected());
    EXPECT_TRUE(restesDeRestauration().isEmpty());
    EXPECT_EQ(attente.textes, QStringList({QStringLiteral("Etape 1 avant téléchargement...."), QStringLiteral("Etape 2 avant téléchargement....")}));
    EXPECT_TRUE(attente.sablier);
    EXPECT_FALSE(attente.visible);
    // Neither step lists its backup nor speaks.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAUVEGARDE")).toInt(), 0);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(AvantMiseAJour, AFailedStepSaysSoByItsResultAndChangesNothing)
{
    executer(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Intacte')"));
    // A backup file that is not in the data folder.
    EXPECT_FALSE(RestaurerAvantMiseAJour(QStringLiteral("absente.fbk")));
    EXPECT_EQ(entreprise(), QStringLiteral("Intacte"));
    EXPECT_FALSE(module->VaDovuzADO.Connected());
    EXPECT_TRUE(restesDeRestauration().isEmpty());

    // A database that cannot be reached: no backup, no name, the connection closed all the same.
    module->VaDovuzADO.Open();
    OuvrirRegistre()->setValue(QStringLiteral("Alias/VADOVUZADO/SERVER NAME"), home.path() + QStringLiteral("/disparue/RAVOZEZU.GDB"));
    QString nom = QStringLiteral("reste");
    EXPECT_FALSE(SauvegarderAvantMiseAJour(nom));
    EXPECT_TRUE(nom.isEmpty());
    EXPECT_FALSE(module->VaDovuzADO.Connected());
    EXPECT_TRUE(SauvegardesDonnees().isEmpty());
    EXPECT_TRUE(messages.calls().empty());
}
