// Several workstations on one customer file: the test program starts itself again as the other
// workstations, each with its own attachment and its own customer data module on the same file.
#include "ClientsFixture.h"

#include "AutrePoste.h"
#include "FbClient.h"

#include <memory>

namespace {

const QString CLI_CODE = QStringLiteral("CLI_CODE");

struct Postes : ClientsFixture {
    // The other workstation on this test's database.
    std::unique_ptr<QProcess> poste(const QStringList& tache) { return DemarrerAutrePoste(base().Location, "AutrePoste.Works", tache); }
    void ouvrirFiche(const QString& Code)
    {
        md->TblClient.Close();
        md->TblClient.Open();
        ASSERT_TRUE(md->TblClient.Locate(CLI_CODE, Code));
        md->TblClient.Edit();
        md->OuvrirFicheClient();
    }
    QString code() { return md->TblClient.FieldByName(CLI_CODE).AsString(); }
};

struct AutrePoste : Postes { };
// The saves here meet a code another workstation is still saving: refused once the wait is over, a
// short one. Workstations creating customers at once keep the usual wait, as they follow each other.
struct CodesTenusAilleurs : Postes {
    void SetUp() override
    {
        home.reglerAttenteVerrou(1);
        Postes::SetUp();
    }
};

} // namespace

// The other workstation: does its task only when a test starts it.
TEST_F(AutrePoste, Works)
{
    const QStringList tache = TacheAutrePoste(base());
    if (tache.isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the tests below";
    if (tache[0] == QLatin1String("site")) {
        ouvrirFiche(tache[1]);
        texte(md->TblClient, "CLI_SITE_WEB", tache[2]);
        EXPECT_TRUE(enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    } else if (tache[0] == QLatin1String("creer")) {
        for (int i = 1; i <= tache[1].toInt(); ++i) {
            nouveauClient(tache[2] + QString::number(i));
            ASSERT_TRUE(enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
        }
    } else {
        ADD_FAILURE() << "unknown task " << tache[0].toStdString();
    }
}

TEST_F(Postes, ASaveOverAChangeSavedMeanwhileOnAnotherWorkstationIsRefused)
{
    nouveauClient();
    ASSERT_TRUE(enregistrer());
    ouvrirFiche(QStringLiteral("CL001"));

    // Workstation A changes the web site and saves while this card (B) is open on the customer.
    auto a = poste({QStringLiteral("site"), QStringLiteral("CL001"), QStringLiteral("www.atelier.fr")});
    AttendreAutrePoste(*a);
    texte(md->TblClient, "CLI_ACTIVITE", QStringLiteral("Ébénisterie"));
    EXPECT_FALSE(enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{
            QStringLiteral("La mise à jour de l'enregistrement suivant a échoué du fait d'une utilisation sur un autre poste\n\nCLI_CODE : CL001")});

    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_SITE_WEB FROM CLIENT WHERE CLI_CODE = 'CL001'")).toString(), QStringLiteral("www.atelier.fr"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_ACTIVITE FROM CLIENT WHERE CLI_CODE = 'CL001'")).toString(), QString());
    // The card keeps what B typed, unsaved.
    EXPECT_EQ(md->TblClient.FieldByName(QStringLiteral("CLI_ACTIVITE")).AsString(), QStringLiteral("Ébénisterie"));
    EXPECT_TRUE(md->TblClient.UpdatesPending());
}

TEST_F(Postes, WorkstationsCreatingCustomersAtOnceAllSaveUnderDistinctCodes)
{
    constexpr int Tours = 25;
    auto a = poste({QStringLiteral("creer"), QString::number(Tours), QStringLiteral("A")});
    auto b = poste({QStringLiteral("creer"), QString::number(Tours), QStringLiteral("B")});
    AttendreAutrePoste(*a);
    AttendreAutrePoste(*b);

    QStringList attendus;
    for (int i = 1; i <= 2 * Tours; ++i)
        attendus << QStringLiteral("CL%1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CLI_CODE, ' ') FROM (SELECT CLI_CODE FROM CLIENT ORDER BY CLI_CODE)")).toString(),
        attendus.join(QLatin1Char(' ')));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(DISTINCT CLI_RAISOC) FROM CLIENT")).toInt(), 2 * Tours);
    // Every customer whole, each row under its own code.
    for (const char* table : {"CLI_ADR_SIEGE", "CLI_ADR", "CLI_ADR_FACT", "CLI_TEL"})
        EXPECT_EQ(
            valeur(QStringLiteral("SELECT COUNT(*) FROM CLIENT C JOIN %1 S ON S.CLI_CODE = C.CLI_CODE").arg(QLatin1String(table))).toInt(), 2 * Tours)
            << table;
}

TEST_F(CodesTenusAilleurs, AnAutomaticCodeTakenMeanwhileIsComputedAgainForTheWholeCustomer)
{
    fb::ConnectParams acces;
    acces.location = base().Location;
    auto autrePoste = fb::Attachment::attach(acces);
    struct Cas {
        const char* nom;
        bool siege; // the other customer came with its head office
        bool enCours; // the other workstation's save is not committed yet
        bool avantFiche; // saved before our card opened: the card reads its rows
    };
    const Cas cas[] = {
        {"un client entier enregistre", true, false, false},
        {"la fiche seule, ecrite apres nos adresses", false, false, false},
        {"un client en cours d'enregistrement", true, true, false},
        {"un client enregistre avant l'ouverture de notre fiche", true, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const char* table : {"CONTACT_CLIENT", "CLI_TEL", "CLI_ADR_FACT", "CLI_ADR", "CLI_ADR_SIEGE", "CLIENT"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        messages.clear();
        md = std::make_unique<TMdClient>();
        md->TblClient.Open();
        md->TblClient.Append();
        ASSERT_EQ(code(), QStringLiteral("CL001"));

        const auto autreClient = [&] {
            auto transaction = autrePoste->startTransaction();
            const auto ecrire = [&](const char* insertion) { fb::Statement(*autrePoste, *transaction, QString::fromLatin1(insertion)).execute(); };
            ecrire("INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES ('CL001', 'AUTRE')");
            if (c.siege)
                ecrire("INSERT INTO CLI_ADR_SIEGE (CLI_CODE, CLI_VILLE) VALUES ('CL001', 'LYON')");
            if (!c.enCours)
                transaction->commit();
            return transaction;
        };
        std::unique_ptr<fb::Transaction> transaction;
        if (c.avantFiche)
            transaction = autreClient();
        ficheNouveauClient();
        TSQuery& contact = md->TblContactCli;
        contact.Append();
        contact.FieldByName(QStringLiteral("CLI_CIVILITE")).SetAsInteger(1);
        contact.FieldByName(QStringLiteral("CLI_INTERLOCUTEUR")).SetAsString(QStringLiteral("Paul"));
        contact.Post();
        if (!c.avantFiche)
            transaction = autreClient();

        ASSERT_TRUE(enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
        if (c.enCours)
            transaction->commit();
        EXPECT_TRUE(messages.calls().empty());
        EXPECT_EQ(code(), QStringLiteral("CL002"));
        EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CLI_CODE || '=' || CLI_RAISOC, ' ') FROM (SELECT * FROM CLIENT ORDER BY CLI_CODE)")).toString(),
            QStringLiteral("CL001=AUTRE CL002=DUPONT"));
        // Nothing of ours stayed under the code taken.
        EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_VILLE FROM CLI_ADR_SIEGE WHERE CLI_CODE = 'CL002'")).toString(), QStringLiteral("PARIS"));
        EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CLI_VILLE) FROM CLI_ADR_SIEGE WHERE CLI_CODE = 'CL001'")).toString(),
            c.siege ? QStringLiteral("LYON") : QString());
        for (const char* table : {"CLI_ADR", "CLI_ADR_FACT", "CLI_TEL", "CONTACT_CLIENT"}) {
            const QString compte = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CLI_CODE = '%2'").arg(QLatin1String(table));
            EXPECT_EQ(valeur(compte.arg(QStringLiteral("CL001"))).toInt(), 0) << table;
            EXPECT_EQ(valeur(compte.arg(QStringLiteral("CL002"))).toInt(), 1) << table;
        }
    }
}
