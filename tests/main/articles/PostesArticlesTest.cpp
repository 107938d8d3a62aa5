// Several workstations adding tariffs to one article: each numbers its new tariffs from those
// stored when it opened them, so the numbers may be given meanwhile by another; the test program
// starts itself again as the other workstations, each with its own attachment.
#include "ArticlesFixture.h"
#include "AutrePoste.h"
#include "FbClient.h"
#include "FicheArticleTest.h"
#include "MArticles.h"

namespace {

using Kind = ScriptedMessages::Kind;

const QString Code = QStringLiteral("PERC");

struct PostesArticles : ArticlesFixture {
    std::unique_ptr<TMdArticles> md;
    FicheArticleTest fiche;

    void SetUp() override
    {
        ArticlesFixture::SetUp();
        fiche.code = Code;
        nouveauModule();
    }
    void TearDown() override
    {
        MdArticles = nullptr;
        ArticlesFixture::TearDown();
    }
    void nouveauModule()
    {
        md = std::make_unique<TMdArticles>();
        MdArticles = md.get();
        md->FicheArticle = &fiche;
    }
    // The article's card opened on its tariffs, as it reads them.
    void ouvrir()
    {
        md->OuvrirArticle(Code);
        TSQuery& tarifs = md->TblArtTarif;
        tarifs.Close();
        tarifs.ParamByName(QStringLiteral("ART_CODE")).SetAsString(Code);
        tarifs.Open();
    }
    void ajouterTarif(const QString& Libelle)
    {
        md->TblArtTarif.Append();
        md->TblArtTarif.FieldByName(QStringLiteral("ART_TAR_LIB")).SetAsString(Libelle);
        md->TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_BRUT")).SetAsFloat(60);
        md->TblArtTarif.Post();
    }
    // The save of the card.
    void enregistrer()
    {
        md->AppliquerCodeArticle();
        md->TblArticles.Post();
    }
    QString erreurs() { return messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')); }
    QString tarifsEnregistres()
    {
        return valeur(QStringLiteral("SELECT LIST(ART_TAR_ID || '=' || ART_TAR_LIB, ' ') FROM (SELECT * FROM ART_TARIF ORDER BY ART_TAR_ID)"))
            .toString();
    }
};

struct AutrePosteArticles : PostesArticles { };
// The saves here meet numbers another workstation is still saving: refused once the wait is over,
// a short one. Workstations saving at once keep the usual wait, as they follow each other.
struct TarifsTenusAilleurs : PostesArticles {
    void SetUp() override
    {
        home.reglerAttenteVerrou(1);
        PostesArticles::SetUp();
    }
};

} // namespace

// The other workstation: adds its tariffs one save at a time, only when a test starts it.
TEST_F(AutrePosteArticles, Works)
{
    const QStringList tache = TacheAutrePoste(base());
    if (tache.isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the tests below";
    ASSERT_EQ(tache[0], QStringLiteral("tarifs"));
    for (int i = 1; i <= tache[1].toInt(); ++i) {
        nouveauModule();
        ouvrir();
        ajouterTarif(tache[2] + QString::number(i));
        ASSERT_NO_THROW(enregistrer()) << erreurs().toStdString();
        ASSERT_TRUE(messages.calls().empty()) << erreurs().toStdString();
    }
}

TEST_F(PostesArticles, WorkstationsAddingTariffsToOneArticleAtOnceAllSaveThemUnderDistinctNumbers)
{
    // The article as its card creates it: no column of it or of its tariff left empty, so that a
    // save of its tariffs writes nothing else.
    md->TblArticles.Open();
    md->TblArticles.Append();
    md->TblArticles.FieldByName(QStringLiteral("TYPE_ART")).SetAsString(QStringLiteral("Biens"));
    md->TblArticles.FieldByName(QStringLiteral("ART_LIBCOURT")).SetAsString(QStringLiteral("Perceuse"));
    ajouterTarif(QStringLiteral("Tarif 1"));
    enregistrer();
    ASSERT_EQ(tarifsEnregistres(), QStringLiteral("1=Tarif 1"));
    constexpr int Tours = 15;
    auto a = DemarrerAutrePoste(base().Location, "AutrePosteArticles.Works", {QStringLiteral("tarifs"), QString::number(Tours), QStringLiteral("A")});
    auto b = DemarrerAutrePoste(base().Location, "AutrePosteArticles.Works", {QStringLiteral("tarifs"), QString::number(Tours), QStringLiteral("B")});
    AttendreAutrePoste(*a);
    AttendreAutrePoste(*b);

    QStringList numeros;
    for (int i = 1; i <= 2 * Tours + 1; ++i)
        numeros << QString::number(i);
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ART_TAR_ID, ' ') FROM (SELECT ART_TAR_ID FROM ART_TARIF ORDER BY ART_TAR_ID)")).toString(),
        numeros.join(QLatin1Char(' ')));
    QStringList libelles{QStringLiteral("Tarif 1")};
    for (const char* poste : {"A", "B"})
        for (int i = 1; i <= Tours; ++i)
            libelles << QString::fromLatin1(poste) + QString::number(i);
    libelles.sort();
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ART_TAR_LIB, ' ') FROM (SELECT ART_TAR_LIB FROM ART_TARIF ORDER BY ART_TAR_LIB)")).toString(),
        libelles.join(QLatin1Char(' ')));
}

TEST_F(TarifsTenusAilleurs, TariffNumbersGivenMeanwhileOnAnotherWorkstationAreNumberedAgainPastThem)
{
    fb::ConnectParams acces;
    acces.location = base().Location;
    auto autrePoste = fb::Attachment::attach(acces);
    struct Cas {
        const char* nom;
        int pris; // the number the other workstation gives
        bool enCours; // its save is not committed yet
        const char* attendus;
    };
    const Cas cas[] = {
        {"le premier de nos numeros, enregistre", 2, false, "1=Tarif 1 2=Autre 3=Public 4=Revendeur"},
        {"le premier, en cours d'enregistrement", 2, true, "1=Tarif 1 2=Autre 3=Public 4=Revendeur"},
        {"le second, enregistre", 3, false, "1=Tarif 1 3=Autre 4=Public 5=Revendeur"},
        {"le second, en cours d'enregistrement", 3, true, "1=Tarif 1 3=Autre 4=Public 5=Revendeur"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        sql(QStringLiteral("DELETE FROM ART_TARIF"));
        sql(QStringLiteral("DELETE FROM ARTICLES"));
        article(Code, QStringLiteral("Perceuse"));
        messages.clear();
        nouveauModule();
        ouvrir();
        ajouterTarif(QStringLiteral("Public"));
        ajouterTarif(QStringLiteral("Revendeur"));

        auto transaction = autrePoste->startTransaction();
        fb::Statement(*autrePoste, *transaction,
            QStringLiteral("INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB) VALUES ('PERC', %1, 'Autre')").arg(c.pris))
            .execute();
        if (!c.enCours)
            transaction->commit();

        ASSERT_NO_THROW(enregistrer()) << erreurs().toStdString();
        if (c.enCours)
            transaction->commit();
        EXPECT_TRUE(messages.calls().empty()) << erreurs().toStdString();
        EXPECT_EQ(tarifsEnregistres(), QString::fromLatin1(c.attendus));
        // The card shows the numbers saved, and the next tariff it adds comes after them.
        QStringList montres;
        for (int ligne = 0; ligne < md->TblArtTarif.RecordCount(); ++ligne)
            md->TblArtTarif.WithRecord(ligne, [&] { montres << md->TblArtTarif.FieldByName(QStringLiteral("ART_TAR_ID")).AsString(); });
        EXPECT_EQ(montres.join(QLatin1Char(' ')),
            valeur(QStringLiteral("SELECT LIST(ART_TAR_ID, ' ') FROM (SELECT ART_TAR_ID FROM ART_TARIF WHERE ART_TAR_LIB <> 'Autre' ORDER BY 1)"))
                .toString());
        EXPECT_EQ(md->ProchainTarif, montres.last().toInt() + 1);
        EXPECT_FALSE(md->TblArtTarif.UpdatesPending());
    }
}
