// Expenses saved by two workstations at once: each takes its number at its write, so none is
// refused, no number is given twice and each is posted as an entry of its own. The test program
// starts itself again as the other workstations, each with its own attachment.
#include "AchatsFixture.h"

#include "AutrePoste.h"
#include "Globales.h"

namespace {

struct PostesAchats : AchatsFixture {
    std::unique_ptr<QProcess> poste(int Nombre) { return DemarrerAutrePoste(base().Location, "AutrePosteAchats.Works", {QString::number(Nombre)}); }
};

struct AutrePosteAchats : PostesAchats { };

} // namespace

// The other workstation: saves its expenses only when a test starts it.
TEST_F(AutrePosteAchats, Works)
{
    const QStringList tache = TacheAutrePoste(base());
    if (tache.isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the tests below";
    for (int i = 0; i < tache[0].toInt(); ++i) {
        md = std::make_unique<TMdAchat>();
        md->OuvrirLivre(DebutExerciceCourant, FinExerciceCourant);
        messages.clear();
        nouvelle();
        ligne(1, 100);
        ASSERT_NO_THROW(enregistrer());
        ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(PostesAchats, TwoWorkstationsSavingExpensesAtOnceGetNumbersOfTheirOwn)
{
    constexpr int Tours = 15;
    auto a = poste(Tours);
    auto b = poste(Tours);
    AttendreAutrePoste(*a);
    AttendreAutrePoste(*b);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT")), 2 * Tours);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM ACHAT")), 2 * Tours);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT WHERE BASCULE_COMPTA = 'T'")), 2 * Tours);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA WHERE JOURNAL = '60'")), 2 * Tours);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT A WHERE NOT EXISTS (SELECT 1 FROM ACHAT_DETAIL D "
                                    "WHERE D.ID_EXERCICE = A.ID_EXERCICE AND D.ID = A.ID)")),
        0);
}
