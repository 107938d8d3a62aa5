// The main window's commands that check their own conditions: the change of fiscal year, the
// customers' mailing, the background picture, the help icon, the purge and the tax attestations.
#include "AutrePoste.h"
#include "PrincipaleFixture.h"
#include "ProgrammeFactice.h"

#include "AppSettings.h"
#include "Globales.h"
#include "UClasses.h"
#include "UClassesParam.h"

#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {

using Kind = ScriptedMessages::Kind;
using CommandesPropres = FenetrePrincipaleTest;

// Triggers the main window's menu commands by the object name of their action, then checks the
// texts recorded by kind of box, the rows, the files and the globals they leave. Two derived
// fixtures add the rows that the mailing and the purge work on. Answers and modal handlers are
// queued before the trigger, because the command runs to its end, boxes included, inside that
// call. The recorded messages are cleared just before a command whose full list of texts is
// compared, so that earlier ones do not count.
TEST_F(CommandesPropres, ChangeOfFiscalYearWithNoneOneOrTwoYears)
{
    // The same window serves all three stages: years are added while it is open, so the command
    // has to look at the years afresh each time it is triggered.
    TFrmPrincipale& f = Fenetre();
    messages.clear();
    Action(QStringLiteral("Changementdexercice1"))->trigger();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun exercice ouvert - <B>veuillez créer un exercice comptable</B>")});
    EXPECT_EQ(IdExerciceCourant, 0);

    // With a single year there is nothing to pick: no modal handler is queued, and an information
    // box is the whole answer.
    AjouterExercice(1, {2023, 1, 1}, {2023, 12, 31});
    messages.clear();
    Action(QStringLiteral("Changementdexercice1"))->trigger();
    EXPECT_EQ(
        messages.textsOf(Kind::Info), QStringList{QStringLiteral("Un seul exercice en cours, aucun changement d'exercice n'a été pris en compte.")});
    EXPECT_EQ(IdExerciceCourant, 1);

    AjouterExercice(2, {2024, 1, 1}, {2024, 12, 31});
    messages.clear();
    // The handler confirms without touching the selection, so the picker's own initial choice has
    // to lead from year 1 to year 2.
    OnNextModal([](QWidget* picker) { picker->findChild<QPushButton*>(QStringLiteral("BtnValider"))->click(); });
    Action(QStringLiteral("Changementdexercice1"))->trigger();
    EXPECT_TRUE(messages.textsOf(Kind::Info).contains(QStringLiteral("Le changement d'exercice a été pris en compte")));
    EXPECT_EQ(IdExerciceCourant, 2);
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral(" - Exercice : du 01/01/2024 au 31/12/2024")));
}

struct MailingClients : FenetrePrincipaleTest {
    // The code doubles as the company name. Each address becomes one contact row, numbered from 1
    // by the pre-increment: two addresses give "Contact 1" and "Contact 2". An empty address still
    // makes a contact, with an empty mail.
    void client(const char* Code, std::initializer_list<const char*> Adresses)
    {
        const QString code = QString::fromLatin1(Code);
        inserer(QStringLiteral("CLIENT"),
            {{QStringLiteral("CLI_CODE"), code}, {QStringLiteral("CLI_RAISOC"), code}, {QStringLiteral("COD_CIV"), QStringLiteral("PP")}});
        inserer(QStringLiteral("CLI_ADR_FACT"), {{QStringLiteral("CLI_CODE"), code}});
        int k = 0;
        for (const char* adresse : Adresses)
            inserer(QStringLiteral("CONTACT_CLIENT"),
                {{QStringLiteral("CLI_CODE"), code}, {QStringLiteral("CLI_INTERLOCUTEUR"), QStringLiteral("Contact %1").arg(++k)},
                    {QStringLiteral("CLI_MAIL"), QString::fromLatin1(adresse)}});
    }
};

TEST_F(MailingClients, WithoutAnyAddressNothingIsSent)
{
    // The contact exists but its mail is empty, so a blank address must not count as a recipient.
    client("C1", {""});
    Fenetre();
    messages.clear();
    Action(QStringLiteral("Envoimailingclient1"))->trigger();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun destinataire trouvé")});
}

TEST_F(MailingClients, WithoutTheCompanysAddressTheSettingsAreAskedFor)
{
    // A recipient exists this time, so the command gets past that check and stops on the missing
    // sender.
    client("C1", {"a@exemple.fr"});
    Fenetre();
    messages.clear();
    Action(QStringLiteral("Envoimailingclient1"))->trigger();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral(
            "Vous devez paramétrer votre adresse courriel dans le paramétrage de l'application afin de pouvoir envoyer des mailings")});
}

TEST_F(MailingClients, EveryCustomerIsInBlindCopyNeverInTo)
{
    client("C1", {"a@exemple.fr", "b@exemple.fr"});
    client("C2", {"c@exemple.fr"});
    // Without the sender's address the command would stop at the settings error of the test above.
    Entreprise->SetEntMail(QStringLiteral("moi@exemple.fr"));
    const ProgrammeFactice xdgEmail;
    OuvrirRegistre()->setValue(QStringLiteral("Installation/ProgrammeMail"), xdgEmail.chemin());
    Fenetre();
    messages.clear();
    Action(QStringLiteral("Envoimailingclient1"))->trigger();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    ASSERT_TRUE(xdgEmail.lance());
    const QStringList arguments = xdgEmail.arguments();
    for (const char* adresse : {"a@exemple.fr", "b@exemple.fr", "c@exemple.fr"}) {
        // indexOf gives -1 for a missing address, and index 0 would have nothing before it.
        // Requiring k > 0 therefore proves the address is there and keeps k - 1 in range: with
        // "--bcc" at 0 and the address at 1, the check reads index 0.
        const qsizetype k = arguments.indexOf(QString::fromLatin1(adresse));
        ASSERT_GT(k, 0) << adresse;
        EXPECT_EQ(arguments[k - 1], QStringLiteral("--bcc")) << adresse;
    }
    EXPECT_TRUE(arguments.contains(QStringLiteral("Mailing client")));
}

TEST_F(CommandesPropres, AWidePictureIsSavedAtTheScreensWidthAndAStaleCopyNeverComesBack)
{
    const QString source = home.path() + QStringLiteral("/grande.png");
    // The picture must be wider than the screen for the width check below to prove a reduction.
    QImage grande(4000, 200, QImage::Format_RGB32);
    grande.fill(Qt::darkGreen);
    ASSERT_TRUE(grande.save(source));
    // A leftover working file whose content is no picture: it must neither end up as the
    // background nor survive the command.
    QFile perimee(DossierDonnees() + QStringLiteral("logo_FD.tmp"));
    ASSERT_TRUE(perimee.open(QIODevice::WriteOnly));
    perimee.write("ancienne");
    perimee.close();
    TFrmPrincipale& f = Fenetre();
    OnNextModal(QStringLiteral("OpenPictureDialog"), [&](QWidget* w) {
        auto* dialogue = static_cast<QFileDialog*>(w);
        dialogue->selectFile(source);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialogue)->accept();
    });
    Action(QStringLiteral("Image1"))->trigger();
    const QImage enregistree(DossierDonnees() + QStringLiteral("logo_FD.jpg"));
    // A file that is missing or unreadable gives a null image, which has to stop the test before
    // its width is compared.
    ASSERT_FALSE(enregistree.isNull());
    EXPECT_EQ(enregistree.width(), f.screen()->size().width());
    EXPECT_FALSE(QFile::exists(DossierDonnees() + QStringLiteral("logo_FD.tmp")));

    messages.answer(true);
    Action(QStringLiteral("Supprimerlimagedefond1"))->trigger();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).constLast(), QStringLiteral("Confirmez-vous la suppression du logo de fond d'écran ?"));
    EXPECT_FALSE(QFile::exists(DossierDonnees() + QStringLiteral("logo_FD.jpg")));
    // isVisibleTo asks whether the label would show if the window did, so the result does not
    // depend on the window being on screen.
    EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("AdvPictureFD"))->isVisibleTo(&f));
}

TEST_F(CommandesPropres, TheHelpIconTellsTheSupportAddressOrOpensTheManual)
{
    TFrmPrincipale& f = Fenetre();
    // Has to exist before the first click, since it collects the web addresses opened from then
    // on.
    const AdressesOuvertes adresses({QStringLiteral("http"), QStringLiteral("https")});
    messages.clear();
    messages.answer(true);
    f.findChild<QToolButton*>(QStringLiteral("ImgAide"))->click();
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{QStringLiteral("Pour toute demande de support, envoyez un mail à ") + MailSupport()
            + QStringLiteral(" en décrivant précisant votre problème")});
    messages.answer(false);
    f.findChild<QToolButton*>(QStringLiteral("ImgAide"))->click();
    // Both clicks are counted here: exactly one address means that the "yes" answer gave the
    // support text without opening the manual as well.
    ASSERT_EQ(adresses.Adresses.size(), 1);
    EXPECT_EQ(adresses.Adresses.constFirst().fileName(), QStringLiteral("Manuel Brenvo-Zozuv-Oridurud-TVA 2020.pdf"));
}

struct PurgeDonnees : FenetrePrincipaleTest {
    void SetUp() override
    {
        // A purge on a row held by another workstation is refused once the wait is over: a short one.
        home.reglerAttenteVerrou(1);
        // The wait is set before the base set-up runs, so it is already in place for whatever that
        // prepares.
        FenetrePrincipaleTest::SetUp();
    }
    // Puts one row in each of the three tables that lignes() counts, all in fiscal year 1, so a
    // full base counts 3.
    void documents()
    {
        AjouterExercice(1, {2024, 1, 1}, {2024, 12, 31});
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), QStringLiteral("FA1")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
                {QStringLiteral("DF_DATE"), QDate(2024, 2, 1).startOfDay()}, {QStringLiteral("ID_EXERCICE"), 1}});
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("RC_DATE"), QDate(2024, 2, 2).startOfDay()}, {QStringLiteral("RC_MONTANT"), 10}});
        inserer(QStringLiteral("ACHAT"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("AC_DATE"), QDate(2024, 2, 3).startOfDay()}, {QStringLiteral("AC_MONTANT"), 5}});
    }
    // Adds the three counts in one query. RDB$DATABASE is Firebird's one-row table, so a single
    // value comes back: 1 + 1 + 1 = 3 after documents(), 0 after a complete purge.
    int lignes()
    {
        return valeur(QStringLiteral("SELECT (SELECT COUNT(*) FROM FACTDEV) + (SELECT COUNT(*) FROM RECETTE) + (SELECT COUNT(*) FROM ACHAT) "
                                     "FROM RDB$DATABASE"))
            .toInt();
    }
};

TEST_F(PurgeDonnees, ConfirmedPurgeDeletesTheBusinessDataAndKeepsTheCompany)
{
    documents();
    Fenetre();
    messages.clear();
    messages.answer(true);
    Action(QStringLiteral("Purgerlesdonnesdevisfacturesetc1"))->trigger();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Etes-vous certain de vouloir supprimer toutes les données ?")});
    EXPECT_TRUE(messages.textsOf(Kind::Info).contains(QStringLiteral("La purge des données a été réalisée avec succès !!")));
    EXPECT_EQ(lignes(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ENTREPRISE")).toInt(), 1);
    // The fiscal year stays although every document attached to it is gone.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM EXERCICES")).toInt(), 1);
}

TEST_F(PurgeDonnees, ARowHeldByAnotherWorkstationLeavesEveryRow)
{
    documents();
    Fenetre();
    TDatabase autre;
    // The second connection leaves its update uncommitted, so the purchase row stays locked
    // throughout the purge.
    VerrouillerAutrePoste(autre, base().Location, QStringLiteral("UPDATE ACHAT SET AC_MONTANT = 6"));
    messages.clear();
    messages.answer(true);
    Action(QStringLiteral("Purgerlesdonnesdevisfacturesetc1"))->trigger();
    // The lock is released only after the command has given up; the rollback also drops the other
    // workstation's change.
    autre.Rollback();
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1u);
    EXPECT_FALSE(messages.textsOf(Kind::Info).contains(QStringLiteral("La purge des données a été réalisée avec succès !!")));
    // Only the purchase was locked, yet the invoice and the receipt must remain too: the purge is
    // all or nothing. A count of 1 or 2 would mean a partial deletion.
    EXPECT_EQ(lignes(), 3);
}

// The refusal comes as a question box, not as an error, so it is looked for under InfoAsk.
TEST_F(CommandesPropres, TaxAttestationsWithoutPersonalServicesAskForTheSettings)
{
    Fenetre();
    messages.clear();
    Action(QStringLiteral("Attestationsfiscales1"))->trigger();
    ASSERT_EQ(messages.callsOf(Kind::InfoAsk).size(), 1u);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        QStringList{QStringLiteral("Vous devez paramétrer les Services à la personne pour accéder à l'édition des attestations fiscales")});
}

} // namespace
