// The add-on's main window on a company's database: its commands' checks, the contacts of the
// registered clients refreshed when it shows, and the backup when it closes.
#include "AppSettings.h"
#include "ComplementFixture.h"
#include "FPrincipale.h"
#include "ModalDriver.h"
#include "Ombrix_TVA_SAP.h"
#include "Programme.h"
#include "ValeurSql.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

const QString PasDeClients = QStringLiteral(
    "Vous devez créer vos clients dans l'application OMBRIX Zozuv-Oridurud TVA avant de les inscrire au service avance immédiate de crédit d'impôt");

struct FenetreComplement : ComplementFixture {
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
        fenetre.reset();
        Complement::ParamChem.reset();
        ComplementFixture::TearDown();
    }
    // The window as the start-up shows it; its closing backup is done by the tests that close it.
    Complement::TFrmPrincipale& montrer()
    {
        fenetre = std::make_unique<Complement::TFrmPrincipale>();
        fenetre->show();
        return *fenetre;
    }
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
        OnNextModal(QStringLiteral("FrmAideClient"), [this, code](QWidget* w) {
            EXPECT_TRUE(fenetre->Grise());
            TypeText(w, QStringLiteral("EdRechCode"), code);
            auto* grille = Control<QTableView>(w, QStringLiteral("DbgListe"));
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

TEST_F(FenetreComplement, TheTilesAndMenuItemsWithoutTheirScreensAreDisabled)
{
    auto& f = montrer();
    EXPECT_TRUE(f.BtnInscrireClient->isEnabled());
    EXPECT_TRUE(f.BtnObtenirStatusClient->isEnabled());
    EXPECT_TRUE(f.ActParametrage->isEnabled());
    EXPECT_TRUE(f.ActAide->isEnabled());
    EXPECT_TRUE(f.ActQuitter->isEnabled());
    for (QWidget* tuile : {static_cast<QWidget*>(f.BtnTransmettreDDE), static_cast<QWidget*>(f.BtnInfosDDE)})
        EXPECT_FALSE(tuile->isEnabled()) << tuile->objectName().toStdString();
    for (QAction* action : {f.ActEntreprisesAdh, f.ActPlanning, f.ActDashBoard, f.ActAttestationsFiscales})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_FALSE(f.SV->EstOuvert()) << "the side menu starts closed";
    const int large = f.width();
    f.BasculerMenu();
    EXPECT_EQ(f.width(), large + 140 * f.logicalDpiX() / 96);
}

TEST_F(FenetreComplement, RegisteringAClientIsRefusedWithoutCustomersOrWhenAlreadyRegistered)
{
    auto& f = montrer();
    f.BtnInscrireClientClick();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{PasDeClients});
    EXPECT_FALSE(f.Grise());

    client(QStringLiteral("C0001"), QStringLiteral("Marie DURAND"), QStringLiteral("urssaf-1"));
    client(QStringLiteral("C0002"), QStringLiteral("Paul MARTIN"), QStringLiteral("   "));
    client(QStringLiteral("C0003"), QStringLiteral("Anne PETIT"));
    messages.clear();
    choisir(QStringLiteral("C0001"));
    f.BtnInscrireClientClick();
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
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Inscription abandonnée")}) << code;
    }
    EXPECT_FALSE(f.Grise());
}

TEST_F(FenetreComplement, TheClientStatesTileNeedsARegisteredClient)
{
    auto& f = montrer();
    client(QStringLiteral("C0002"), QStringLiteral("Paul MARTIN"), QStringLiteral(" "));
    f.BtnObtenirStatusClientClick();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous n'avez aucun client inscrit au dispositif d'avance immédiate")});
    EXPECT_FALSE(f.Grise());
}

TEST_F(FenetreComplement, ShowingTheWindowGivesTheRegisteredClientsContactTheirMailAndMobile)
{
    client(QStringLiteral("C0001"), QStringLiteral("Marie DURAND"), QStringLiteral("urssaf-1"), QStringLiteral("marie@durand.fr"),
        QStringLiteral("06 12345678"));
    client(QStringLiteral("C0002"), QStringLiteral("Paul MARTIN"), QStringLiteral("urssaf-2"), QStringLiteral("paul@martin.fr"),
        QStringLiteral("+33698765432"));
    client(QStringLiteral("C0003"), QStringLiteral("Anne PETIT"), QStringLiteral(""), QStringLiteral("anne@petit.fr"), QStringLiteral("0611111111"));
    inserer(QStringLiteral("CONTACT_CLIENT"), {{QStringLiteral("CLI_CODE"), QStringLiteral("C0002")},
                                                  {QStringLiteral("CLI_INTERLOCUTEUR"), QStringLiteral("Paul MARTIN")},
                                                  {QStringLiteral("CLI_FONCTION"), QStringLiteral("Gérant")},
                                                  {QStringLiteral("CLI_MAIL"), QStringLiteral("ancien@martin.fr")}});
    montrer();
    const auto contacts = [this] {
        return valeur(QStringLiteral("SELECT LIST(CLI_CODE || ':' || CLI_INTERLOCUTEUR || ':' || COALESCE(CLI_FONCTION, '') || ':' || CLI_MAIL || ':' "
                                     "|| CLI_PREF_PORT || ':' || CLI_PORT, '|') FROM (SELECT * FROM CONTACT_CLIENT ORDER BY CLI_CODE)"))
            .toString();
    };
    EXPECT_EQ(contacts(), QStringLiteral("C0001:Marie DURAND::marie@durand.fr:+33:612345678|C0002:Paul MARTIN:Gérant:paul@martin.fr:+33:698765432"));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(FenetreComplement, ClosingBacksTheDatabaseUpUnderItsNameAndRecordsIt)
{
    QTemporaryDir dossier;
    OuvrirRegistre()->setValue(QStringLiteral("Chemins/Sauvegarde"), dossier.path());
    Complement::ParamChem = std::make_unique<TChemins>();
    client(QStringLiteral("C0001"), QStringLiteral("Marie DURAND"));
    auto& f = montrer();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("La sauvegarde s'est terminée avec succès")});
    const QStringList fichiers = sauvegardes(dossier.path());
    ASSERT_EQ(fichiers.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^RAVOZEZU-DOZ-2024-Update-3\\.08-\\d{8}-\\d{6}\\.fbk$")).match(fichiers[0]).hasMatch())
        << fichiers[0].toStdString();
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no working file is left";
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(VERSION_APP || '|' || VERSION_MOT || '|' || CHEMIN || '|' || NOM_FIC) FROM SAUVEGARDE")).toString(),
        VersionSauvegardeComplement + QLatin1Char('|') + VersionSauvegardeComplement + QLatin1Char('|') + dossier.path() + QLatin1Char('|') + fichiers[0]);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM PARAM_GENE_APPLI WHERE SVG_DATE_DERN_SVG = (SELECT DATE_SVG FROM SAUVEGARDE)")).toInt(), 1);
    EXPECT_TRUE(complement->VaDovuzADO.Connected()) << "the connection is back";

    // The engine's own restore reads the backup back into a database holding the customer.
    const QString restauree = dossier.filePath(QStringLiteral("restauree.fdb"));
    QProcess gbak;
    gbak.start(QStringLiteral("gbak"), {QStringLiteral("-c"), dossier.filePath(fichiers[0]), restauree, QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    ASSERT_TRUE(gbak.waitForFinished(120000));
    EXPECT_EQ(gbak.exitCode(), 0) << gbak.readAllStandardError().toStdString();
    TDatabase copie;
    copie.DatabaseName = QStringLiteral("copie");
    copie.Location = restauree;
    copie.Open();
    EXPECT_EQ(ValeurSql(copie, QStringLiteral("SELECT CLI_RAISOC FROM CLIENT")).toString(), QStringLiteral("Marie DURAND"));
    copie.Close();
}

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

} // namespace
