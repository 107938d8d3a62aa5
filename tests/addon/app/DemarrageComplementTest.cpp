/*
 * Exercises the checks that the add-on makes before its main window, one function at a time and
 * inside the test process. The version file, the folder settings, the company and the password are
 * each put in a given state, then the function is called and its result compared with the messages
 * it left. Settings go through OuvrirRegistre and rows through the fixture's database, so a query
 * already open has to be reopened before a check can see a change. Modal prompts are answered by a
 * handler registered before the call.
 */
#include "AppSettings.h"
#include "ComplementFixture.h"
#include "Lea.h"
#include "ModalDriver.h"
#include "Ombrix_TVA_SAP.h"
#include "ServeursHttp.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// Told whenever the version differs, even if only by its case or a trailing space.
const QString MiseAJour = QStringLiteral(
    "Une mise à jour est disponible, vous devez lancer l'application Ombrix Zozuv-Oridurud TVA pour la réaliser avant de continuer");

struct DemarrageComplement : ComplementFixture {
    // Truncates, so no case inherits the end of a longer one, and closes the file on return, so
    // the content is on disk when the code under test reads it.
    void ecrire(const QString& chemin, const QByteArray& contenu)
    {
        QFile fichier(chemin);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(contenu);
    }
    // The folder settings as sorted "name=value" lines, which compare without regard to the order
    // of storage. A null value still gives its line, with nothing after the equals sign.
    QStringList chemins()
    {
        const auto registre = OuvrirRegistre();
        registre->beginGroup(QStringLiteral("Chemins"));
        QStringList lignes;
        for (const QString& cle : registre->childKeys())
            lignes << cle + QLatin1Char('=') + registre->value(cle).toString();
        lignes.sort();
        return lignes;
    }
    void entreprise() { sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ACTIVITE) VALUES ('Atelier Durand', 20)")); }
    // An empty password means that none is set: the flag is 'F', although the hash of the empty
    // text is stored all the same.
    void parametres(const QString& motDePasse)
    {
        inserer(QStringLiteral("PARAM_GENE_APPLI"), {{QStringLiteral("ID"), 1}, {QStringLiteral("APP_MDP"), motDePasse.isEmpty() ? "F" : "T"},
                                                        {QStringLiteral("PWD"), HashToString(HashStr(motDePasse))}});
    }
};

TEST_F(DemarrageComplement, TheFirstLineMustBeThisVersionExactlyWithoutItsEndOfLine)
{
    // The line end, "\n" or "\r\n", is dropped and nothing else is trimmed: "2024-Update-3.08 "
    // keeps its space and so counts as another version. The second line becomes the date and later
    // ones are ignored. An empty file, a blank line and the page of a disabled site announce no
    // update, so a failed fetch does not block the start.
    const struct {
        QByteArray contenu;
        bool miseAJour;
        const char* version;
        const char* date;
    } cas[] = {
        {"2024-Update-3.08\nBrenvo_Setup_3.08\n", false, "2024-Update-3.08", "Brenvo_Setup_3.08"},
        {"2024-Update-3.08\r\nBrenvo_Setup_3.08\r\n", false, "2024-Update-3.08", "Brenvo_Setup_3.08"},
        {"2024-Update-3.08", false, "2024-Update-3.08", ""},
        {"2024-Update-3.08\nb\nc\nd\ne\n", false, "2024-Update-3.08", "b"},
        {"2024-Update-3.08 \nx\n", true, "2024-Update-3.08 ", "x"},
        {"2024-update-3.08\n", true, "2024-update-3.08", ""},
        {"2024-Update-3.09\n", true, "2024-Update-3.09", ""},
        {"", false, "", ""},
        {"   \n", false, "   ", ""},
        {" <h1>Website Disabled</h1> ", false, " <h1>Website Disabled</h1> ", ""},
    };
    const QString fichier = Complement::FichierVersionComplement();
    for (const auto& c : cas) {
        // Messages add up, so they are emptied for each case to be judged on its own.
        messages.clear();
        ecrire(fichier, c.contenu);
        EXPECT_EQ(Complement::MiseAJourAttendue(fichier), c.miseAJour) << c.contenu.toStdString();
        EXPECT_EQ(Complement::Version, QString::fromUtf8(c.version)) << c.contenu.toStdString();
        EXPECT_EQ(Complement::DateVersion, QString::fromUtf8(c.date)) << c.contenu.toStdString();
        EXPECT_EQ(messages.textsOf(Kind::Info), c.miseAJour ? QStringList{MiseAJour} : QStringList()) << c.contenu.toStdString();
    }
}

// The second fetch follows a successful one, which shows that the old version file does not
// survive a failure.
TEST_F(DemarrageComplement, TheVersionFileComesFromTheSiteAndAFailedFetchLeavesItEmpty)
{
    QTemporaryDir site;
    QDir().mkpath(site.filePath(QStringLiteral("telecharger")));
    ecrire(site.filePath(QStringLiteral("telecharger/version-app-2.txt")), "2024-Update-3.08\r\nBrenvo_Setup\r\n");
    const ServeurHttp serveur(site.path());
    OuvrirRegistre()->setValue(QStringLiteral("Installation/SiteTelechargement"), serveur.adresse());
    ASSERT_TRUE(Complement::DownloadHTTPS());
    // The served file names this version, so it is read and its second line kept without asking
    // for an update.
    EXPECT_FALSE(Complement::MiseAJourAttendue(Complement::FichierVersionComplement()));
    EXPECT_EQ(Complement::DateVersion, QStringLiteral("Brenvo_Setup"));

    OuvrirRegistre()->setValue(QStringLiteral("Installation/SiteTelechargement"), QStringLiteral("http://127.0.0.1:%1").arg(PortFerme()));
    EXPECT_FALSE(Complement::DownloadHTTPS());
    EXPECT_EQ(QFileInfo(Complement::FichierVersionComplement()).size(), 0);
}

// Four states of the section in turn: absent, partly filled, full with other names, and no
// settings at all.
TEST_F(DemarrageComplement, TheFoldersSectionIsCompletedOnlyInTheMainProgramsSettings)
{
    const QString dossier = DossierDonnees();
    QStringList onze;
    for (const QString& nom : NomsChemins())
        onze << nom + QLatin1Char('=') + dossier;
    // Sorted like the result of chemins(), as NomsChemins() need not be in alphabetical order.
    onze.sort();

    Complement::RemplirChemins();
    EXPECT_EQ(chemins(), onze);

    // Starts again from an empty section with two folders chosen by the user: these must stay and
    // the other nine be filled.
    OuvrirRegistre()->remove(QStringLiteral("Chemins"));
    OuvrirRegistre()->setValue(QStringLiteral("Chemins/Rarod"), QStringLiteral("/devis/"));
    OuvrirRegistre()->setValue(QStringLiteral("Chemins/Vuvovuda"), QStringLiteral("/factures/"));
    Complement::RemplirChemins();
    QStringList neufEtDeux = onze;
    // Replaces the value inside its line, so the list keeps its order and needs no new sort.
    neufEtDeux.replaceInStrings(QStringLiteral("Rarod=") + dossier, QStringLiteral("Rarod=/devis/"));
    neufEtDeux.replaceInStrings(QStringLiteral("Vuvovuda=") + dossier, QStringLiteral("Vuvovuda=/factures/"));
    EXPECT_EQ(chemins(), neufEtDeux);

    // Eleven values, whichever they are, are left alone.
    OuvrirRegistre()->remove(QStringLiteral("Chemins/Exports Excel"));
    // One name out and one in: the count is still eleven, so the missing folder is not put back
    // and the null value is not filled.
    OuvrirRegistre()->setValue(QStringLiteral("Chemins/Contrats"), QString());
    const QStringList avecContrats = chemins();
    Complement::RemplirChemins();
    EXPECT_EQ(chemins(), avecContrats);

    // Without the main program's settings the add-on writes none.
    OuvrirRegistre()->clear();
    Complement::RemplirChemins();
    EXPECT_TRUE(OuvrirRegistre()->allKeys().isEmpty());
}

TEST_F(DemarrageComplement, TheCompanyAndTheGeneralParametersMustExist)
{
    const QString suite = QStringLiteral(" TVA avant de pouvoir utiliser l'add-on Service à la Personne - Avance immédiate de crédit d'impôt");
    const QString sansEntreprise = QStringLiteral("Vous devez effectuer le paramétrage de votre entreprie dans l'application Ombrix Zozuv-Oridurud") + suite;
    const QString sansParametres = QStringLiteral("Vous devez effectuer le paramétrage de votre entreprie dans l'application Ombrix Reder-Aduzavi") + suite;
    Complement::TMdBaseFactDev& module = *complement;
    // The company query is reopened each time because an open one keeps the rows it read earlier.
    // The exact list of errors also proves that the check stops at the first thing missing.
    const auto verifier = [&](bool attendu, const QStringList& erreurs) {
        messages.clear();
        module.QrEntreprise.Close();
        module.QrEntreprise.Open();
        EXPECT_EQ(Complement::ParametrageEntreprisePresent(module), attendu);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), erreurs);
    };
    // No company, then a company without general parameters, then both. The two refusals differ in
    // the application they name.
    verifier(false, {sansEntreprise});
    entreprise();
    verifier(false, {sansParametres});
    parametres({});
    verifier(true, {});
}

TEST_F(DemarrageComplement, ThePasswordIsAskedOnlyWhenSetAndACancelledPromptRefusesTheStart)
{
    entreprise();
    parametres({});
    Complement::TMdBaseFactDev& module = *complement;
    // Reopened to load the row just inserted, on which the decision to ask rests.
    module.QrParamGene.Close();
    module.QrParamGene.Open();
    EXPECT_TRUE(Complement::MotDePasseAccorde(module)) << "no prompt: none was set";

    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET APP_MDP = 'T', PWD = :P"), {{QStringLiteral("P"), HashToString(HashStr(QStringLiteral("secret")))}});
    module.QrParamGene.Close();
    module.QrParamGene.Open();
    // Registered before the call, which blocks in the prompt until the handler has clicked.
    OnNextModal(QStringLiteral("FrmLoginAE"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnAnnuler")); });
    EXPECT_FALSE(Complement::MotDePasseAccorde(module));
    OnNextModal(QStringLiteral("FrmLoginAE"), [](QWidget* w) {
        w->findChild<QLineEdit*>(QStringLiteral("EdMdp"))->setText(QStringLiteral("secret"));
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
    });
    EXPECT_TRUE(Complement::MotDePasseAccorde(module));
}

} // namespace
