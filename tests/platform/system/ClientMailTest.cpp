#include "ClientMail.h"

#include "AppSettings.h"
#include "ProgrammeFactice.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace {

struct ClientMail : ::testing::Test {
    TestHome home;

    static void Utiliser(const ProgrammeFactice& programme)
    {
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ProgrammeMail"), programme.chemin());
    }
};

QStringList Liste(std::initializer_list<const char*> textes)
{
    QStringList liste;
    for (const char* t : textes)
        liste << QString::fromUtf8(t);
    return liste;
}

} // namespace

TEST_F(ClientMail, TheMessageReachesTheMailProgramWithItsAttachmentsInOrder)
{
    const ProgrammeFactice programme;
    Utiliser(programme);
    MessageMail m;
    m.Sujet = QStringLiteral("[Société] - Facture N°FA0012");
    m.Corps = QStringLiteral("Bonjour,\nveuillez trouver la facture.");
    m.NomDestinataire = QStringLiteral("client@exemple.fr; compta@exemple.fr");
    m.PiecesJointes = Liste({"/docs/FA0012.pdf", "/docs/CGV.pdf", "/docs/Relevé d'heures.pdf"});
    const ResultatProgramme r = OuvrirMessageMail(m);
    EXPECT_TRUE(r.Reussi);
    EXPECT_EQ(programme.arguments(),
        Liste({"--utf8", "--subject", "[Société] - Facture N°FA0012", "--body", "Bonjour,\nveuillez trouver la facture.", "--attach",
            "/docs/FA0012.pdf", "--attach", "/docs/CGV.pdf", "--attach", "/docs/Relevé d'heures.pdf", "client@exemple.fr", "compta@exemple.fr"}));
}

TEST_F(ClientMail, RecipientsTakeTheirClass)
{
    const ProgrammeFactice programme;
    Utiliser(programme);
    struct Cas {
        const char* nom;
        const char* adresse;
        int classe;
        QStringList attendus;
    } cas[] = {
        {"a@x.fr", "", ClasseDestinataireA, Liste({"--utf8", "a@x.fr"})},
        {"a@x.fr;b@y.fr", "", ClasseDestinataireCopie, Liste({"--utf8", "--cc", "a@x.fr", "--cc", "b@y.fr"})},
        {"a@x.fr;;b@y.fr;", "", ClasseDestinataireCopieCachee, Liste({"--utf8", "--bcc", "a@x.fr", "--bcc", "b@y.fr"})},
        {"Jean Dupont", "jean@x.fr", ClasseDestinataireA, Liste({"--utf8", "jean@x.fr"})},
        {"", "", ClasseDestinataireA, Liste({"--utf8"})},
    };
    for (const Cas& c : cas) {
        MessageMail m;
        m.NomDestinataire = QString::fromUtf8(c.nom);
        m.AdresseDestinataire = QString::fromUtf8(c.adresse);
        m.ClasseDestinataire = c.classe;
        EXPECT_TRUE(OuvrirMessageMail(m).Reussi) << c.nom;
        EXPECT_EQ(programme.arguments(), c.attendus) << c.nom;
    }
}

TEST_F(ClientMail, XdgEmailIsTheProgramUnlessASettingNamesAnother)
{
    const ProgrammeFactice programme(QString(), QStringLiteral("xdg-email"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", programme.dossier().toUtf8() + ':' + path);
    MessageMail m;
    m.NomDestinataire = QStringLiteral("a@x.fr");
    const ResultatProgramme r = OuvrirMessageMail(m);
    qputenv("PATH", path);
    EXPECT_TRUE(r.Reussi);
    EXPECT_EQ(programme.arguments(), Liste({"--utf8", "a@x.fr"}));
}

TEST_F(ClientMail, AMailProgramThatCannotTakeTheMessageIsNeverASuccess)
{
    const ProgrammeFactice sansClient(QStringLiteral("exit 3"));
    const ProgrammeFactice pieceAbsente(QStringLiteral("exit 2"));
    const ProgrammeFactice autre(QStringLiteral("exit 9"));
    struct Cas {
        QString programme;
        QString erreur;
    } cas[] = {
        {QStringLiteral("/nulle/part/xdg-email"),
            QStringLiteral("Le programme \"/nulle/part/xdg-email\" ne peut pas être lancé : il est introuvable sur ce poste ou n'est "
                           "pas exécutable.")},
        {sansClient.chemin(), QStringLiteral("Aucun logiciel de messagerie n'est configuré sur ce poste.")},
        {pieceAbsente.chemin(), QStringLiteral("Une pièce jointe du message est introuvable.")},
        {autre.chemin(), QStringLiteral("Le programme \"%1\" a échoué (code 9).").arg(autre.chemin())},
    };
    for (const Cas& c : cas) {
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ProgrammeMail"), c.programme);
        MessageMail m;
        m.NomDestinataire = QStringLiteral("a@x.fr");
        const ResultatProgramme r = OuvrirMessageMail(m);
        EXPECT_FALSE(r.Reussi) << c.programme.toStdString();
        EXPECT_EQ(r.Erreur, c.erreur);
    }
}

TEST_F(ClientMail, AnAddressThatWouldReadAsAnOptionIsRefusedBeforeAnythingStarts)
{
    const ProgrammeFactice programme;
    Utiliser(programme);
    MessageMail m;
    m.NomDestinataire = QStringLiteral("client@exemple.fr;--attach;/etc/shadow");
    const ResultatProgramme r = OuvrirMessageMail(m);
    EXPECT_FALSE(r.Reussi);
    EXPECT_EQ(r.Erreur, QStringLiteral("L'adresse du destinataire \"--attach\" n'est pas valide."));
    EXPECT_FALSE(programme.lance());
}

TEST_F(ClientMail, AComposeWindowStillOpenCountsAsTaken)
{
    const ProgrammeFactice programme(QStringLiteral("exec sleep 60"));
    Utiliser(programme);
    MessageMail m;
    m.NomDestinataire = QStringLiteral("a@x.fr");
    EXPECT_TRUE(OuvrirMessageMail(m).Reussi);
    const qint64 pid = programme.pid();
    EXPECT_TRUE(ProcessusVivant(pid));
    kill(pid_t(pid), SIGTERM);
}
