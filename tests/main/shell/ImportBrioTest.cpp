// The import of a Brio database from its two commands: the main window's menu and the first-run
// wizard's button, on the real engine at both ends, from the file dialog to the end of the run.
#include "PrincipaleFixture.h"
#include "SourceBrio.h"

#include "AppSettings.h"
#include "Brenvo_Gestion_TVA.h"
#include "CotisationsActivite.h"
#include "Globales.h"
#include "ImportKorv.h"
#include "MBaseFactDev.h"
#include "MParamComp.h"
#include "ModalDriver.h"
#include "RegistreFenetres.h"
#include "ScriptedMessages.h"
#include "TestHome.h"
#include "UClasses.h"
#include "UOuvertureDossier.h"
#include "ValeurSql.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Kind = ScriptedMessages::Kind;

const QString Finaliser = QStringLiteral("Pour finaliser l'import de données, l'application va se fermer et vous devrez la relancer");

// The file dialog of the import answered with that file, as the user picks it.
void ChoisirFichier(const QString& Chemin)
{
    OnNextModal(QStringLiteral("OpenDialogBrio"), [Chemin](QWidget* w) {
        auto* dialogue = static_cast<QFileDialog*>(w);
        EXPECT_EQ(dialogue->selectedFiles().value(0).section(QLatin1Char('/'), -1), QStringLiteral("divar.gdb"));
        dialogue->selectFile(Chemin);
        static_cast<QDialog*>(dialogue)->accept();
    });
}

class ImportBrioMenu : public FenetrePrincipaleTest {
protected:
    void SetUp() override
    {
        FenetrePrincipaleTest::SetUp();
        import_ = std::make_unique<TMdImportKORV>(MdBaseFactDev->VaDovuzADO, MdBaseFactDev->DbDIVAR);
        MdImportKORV = import_.get();
    }
    void TearDown() override
    {
        MdBaseFactDev->DbDIVAR.Close();
        MdImportKORV = nullptr;
        import_.reset();
        RelanceRequise = false;
        FenetrePrincipaleTest::TearDown();
    }
    // The menu entry chosen inside a message loop: the loop's code, 0 when the command ended the
    // run, -1 when the command returned and the run went on.
    int choisirMenu()
    {
        // The loop's own end when the command returns; gone with the loop, so that it cannot end
        // a later one.
        QTimer retour;
        retour.setSingleShot(true);
        QObject::connect(&retour, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        QTimer::singleShot(0, [this, &retour] {
            Action(QStringLiteral("ImportvosdonnesdelaversionBrenvoDevisFactures1"))->trigger();
            retour.start(0);
        });
        return QCoreApplication::exec();
    }
    std::unique_ptr<TMdImportKORV> import_;
};

} // namespace

TEST_F(ImportBrioMenu, TheMenuImportsEndsTheRunOrSaysWhyNot)
{
    struct Cas {
        const char* nom;
        bool brio; // a Brio file, or a file that is none
        bool accord; // the answer to the confirmation
        int code;
        const char* raisonSociale; // the company after the command
        QStringList erreurs;
        QStringList infos;
    };
    const Cas cas[] = {
        {"not a Brio file", false, true, -1, "Entreprise de test", {QStringLiteral(" impossible de se connecter à la base de données Korv BRIO")},
            {}},
        {"declined", true, false, -1, "Entreprise de test", {}, {}},
        {"imported", true, true, 0, "Atelier Dupré", {},
            {QStringLiteral("Traitement terminé, vos données ont été importées avec succès"), Finaliser}},
    };
    Fenetre();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_RAISOC = 'Entreprise de test'"));
        const QString chemin = home.path() + QStringLiteral("/divar.gdb");
        std::unique_ptr<SourceBrio> brio;
        if (c.brio) {
            brio = std::make_unique<SourceBrio>(chemin);
            brio->inserer(QStringLiteral("ENTREPRISE"), {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Dupré")}});
        } else {
            QFile fichier(chemin);
            ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
            fichier.write("pas une base");
        }
        messages.clear();
        messages.setDefaultQuestion(c.accord);
        ChoisirFichier(chemin);
        EXPECT_EQ(choisirMenu(), c.code);
        ExpectModalStepsDone();
        MdBaseFactDev->DbDIVAR.Close();

        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.erreurs);
        EXPECT_EQ(messages.textsOf(Kind::Info), c.infos);
        EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ENT_RAISOC) FROM ENTREPRISE")).toString(), QString::fromUtf8(c.raisonSociale));
        EXPECT_EQ(RelanceRequise, c.code == 0);
    }
}

TEST(ImportBrioPremierDemarrage, TheWizardsImportEndsTheRunWithoutTheMainWindow)
{
    TestHome home;
    {
        const auto registre = OuvrirRegistre();
        registre->setValue(QStringLiteral("Installation/SiteTelechargement"), QStringLiteral("http://127.0.0.1:1"));
        registre->setValue(QStringLiteral("product_installation/Nouveautes"), true);
    }
    const QString chemin = home.path() + QStringLiteral("/divar.gdb");
    SourceBrio brio(chemin);
    brio.inserer(QStringLiteral("ENTREPRISE"), {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Dupré")}});
    std::unique_ptr<ScriptedMessages> messages;
    // No update site answers: the start-up says so and goes on.
    OnNextModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    OnNextModal(QStringLiteral("FrmParamEcran1"), [&messages, chemin](QWidget* w) {
        messages = std::make_unique<ScriptedMessages>();
        messages->answer(true); // the confirmation of the import
        ChoisirFichier(chemin);
        ClickButton(w, "BtnImportBrio");
    });
    // Should the main window come up all the same, the run is ended there.
    bool principale = false;
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&principale] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("FrmPrincipale") && w->isVisible()) {
                principale = true;
                QApplication::exit(0);
            }
    });
    guet.start(50);
    Brenvo_Gestion_TVA(*qApp);
    guet.stop();
    ExpectModalStepsDone();
    EXPECT_FALSE(principale);
    EXPECT_TRUE(RelanceRequise);
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->textsOf(Kind::Info).contains(Finaliser));
    EXPECT_TRUE(messages->textsOf(Kind::Erreur).isEmpty()) << messages->textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(MdBaseFactDev, nullptr);
    EXPECT_EQ(
        ValeurSql(MdBaseFactDev->VaDovuzADO, QStringLiteral("SELECT LIST(ENT_RAISOC) FROM ENTREPRISE")).toString(), QStringLiteral("Atelier Dupré"));
    // What the program leaves to the end of its process goes now, before the next test.
    delete MdParamComp;
    MdParamComp = nullptr;
    delete MdBaseFactDev;
    MdBaseFactDev = nullptr;
    Fenetres::Vider();
    RafraichirTauxCotisations = nullptr;
    RecalculTauxCotisations = nullptr;
    TabTauxTVA.clear();
    TabTVA.clear();
    RelanceRequise = false;
}
