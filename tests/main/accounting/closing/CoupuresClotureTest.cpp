// Closings killed at any moment: another workstation closes year after year until it is killed
// (SIGKILL), and each year is left closed with its validation, its closing entry and the next year's
// opening entry, or open with none of them; every entry stays balanced.
#include "AutrePoste.h"
#include "ClotureFixture.h"
#include "EcrituresControle.h"
#include "Globales.h"
#include "Horloge.h"
#include "MCloture.h"

#include <cstdio>
#include <random>

namespace {

constexpr int Annees = 6;
constexpr int PremiereAnnee = 2010;
const QString Debut = QStringLiteral("debut des clotures");

QString Cloture(int Exercice)
{
    return QStringLiteral("cloture %1 commencee").arg(Exercice);
}

struct CloturesCoupees : ClotureFixture {
    void SetUp() override
    {
        ClotureFixture::SetUp();
        HorlogeProgramme = [] { return QDateTime(QDate(2030, 1, 15), QTime(10, 0)); };
        sql(QStringLiteral("DELETE FROM EXERCICES"));
        for (int id = 1; id <= Annees; ++id)
            exercice(id, QDate(PremiereAnnee + id - 1, 1, 1), QDate(PremiereAnnee + id - 1, 12, 31), Ouvert, "M");
    }

    // Each year, sales, expenses and assets bought: entries of two lines, unvalidated.
    void remplir()
    {
        sql(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE X INTEGER = 1; DECLARE I INTEGER; DECLARE J TIMESTAMP; DECLARE C VARCHAR(10); BEGIN "
            "WHILE (X <= %1) DO BEGIN I = 1; WHILE (I <= 500) DO BEGIN "
            "J = DATEADD(MOD(I, 365) DAY TO CAST((%2 + X - 1) || '-01-01' AS TIMESTAMP)); "
            "C = DECODE(MOD(I, 3), 0, '7060000000', 1, '6061000000', '2183000000'); "
            "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, CODE_COMPTE, DF_NUM, NATURE, MONTANT_DEBIT, "
            "MONTANT_CREDIT, PROVENANCE) VALUES (:X, :I, 1, 'OD', :J, :C, 'P' || :I, 'Test', IIF(:C = '7060000000', 0, 10 + MOD(:I, 7)), "
            "IIF(:C = '7060000000', 10 + MOD(:I, 7), 0), 'E'); "
            "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, CODE_COMPTE, DF_NUM, NATURE, MONTANT_DEBIT, "
            "MONTANT_CREDIT, PROVENANCE) VALUES (:X, :I, 2, 'OD', :J, IIF(:C = '7060000000', '4110000000', '5121000000'), 'P' || :I, "
            "'Test', IIF(:C = '7060000000', 10 + MOD(:I, 7), 0), IIF(:C = '7060000000', 0, 10 + MOD(:I, 7)), 'E'); "
            "I = I + 1; END X = X + 1; END END")
                .arg(Annees)
                .arg(PremiereAnnee));
    }

    // The years whose closing is half there, and the unbalanced entries.
    QStringList defauts()
    {
        QStringList d;
        for (int id = 1; id <= Annees; ++id) {
            const ParametresSql annee{{QStringLiteral("X"), id}};
            const bool close = cloture(id) == QStringLiteral("T");
            const bool rp
                = valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = :X AND JOURNAL = 'RP'"), annee).toInt() > 0;
            const int nonValidees
                = valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = :X AND VALIDDATE IS NULL"), annee).toInt();
            const int validees = valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = :X AND JOURNAL <> 'AN' "
                                                       "AND VALIDDATE IS NOT NULL"),
                annee)
                                     .toInt();
            const bool ouverture
                = valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = :X + 1 AND JOURNAL = 'AN'"), annee).toInt() > 0;
            const bool entiere = close ? rp && nonValidees == 0 && (ouverture || id == Annees) : !rp && validees == 0 && !ouverture;
            if (!entiere)
                d << QStringLiteral("exercice %1 : clos %2, clôture %3, %4 lignes non validées, %5 validées, à-nouveaux suivants %6")
                         .arg(id)
                         .arg(close)
                         .arg(rp)
                         .arg(nonValidees)
                         .arg(validees)
                         .arg(ouverture);
        }
        d << defautsEcritures(base().Attachment());
        return d;
    }
};

} // namespace

// The other workstation: closes the earliest open year, then the next, telling each closing as it
// starts, until none is left or it is killed.
TEST_F(CloturesCoupees, Poste)
{
    if (TacheAutrePoste(base()).isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the test below";
    std::printf("%s\n", qUtf8Printable(Debut));
    std::fflush(stdout);
    TMdCloture cloturage;
    for (;;) {
        const QVariant id = valeur(QStringLiteral("SELECT FIRST 1 ID FROM EXERCICES WHERE EX_CLOTURE = 'F' ORDER BY DT_DEB_EX"));
        if (id.isNull())
            break;
        const int annee = PremiereAnnee + id.toInt() - 1;
        std::printf("%s\n", qUtf8Printable(Cloture(id.toInt())));
        std::fflush(stdout);
        ASSERT_TRUE(cloturage.Cloturer(id.toInt(), QDate(annee, 1, 1), QDate(annee, 12, 31), Aujourdhui()))
            << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(CloturesCoupees, EachYearIsClosedWholeOrNotAtAllWhateverTheMomentOfAKill)
{
    if (const QString sans = SansServeurLocal(); !sans.isEmpty())
        GTEST_SKIP() << sans.toStdString();
    PlacerSurServeurLocal(base());
    remplir();
    // The same moments on every run: once the next closing has started, up to half a closing more
    // than its length (about a second here), so that some kills come after its commit, in the next.
    std::mt19937 hasard(54);
    std::uniform_int_distribution<int> delai(0, 1500);
    constexpr int Tours = 10;
    for (int tour = 1; tour <= Tours; ++tour) {
        const int ms = delai(hasard);
        const QVariant suivante = valeur(QStringLiteral("SELECT FIRST 1 ID FROM EXERCICES WHERE EX_CLOTURE = 'F' ORDER BY DT_DEB_EX"));
        if (suivante.isNull())
            break;
        SCOPED_TRACE(QStringLiteral("tour %1 : exercice %2, %3 ms").arg(tour).arg(suivante.toInt()).arg(ms).toStdString());
        CouperAutrePoste(base().Location, "CloturesCoupees.Poste", {QStringLiteral("cloturer")}, Cloture(suivante.toInt()), ms);
        EXPECT_EQ(defauts(), QStringList());
    }
    // After the kills, one run left alone closes every year still open, whole.
    const auto poste = DemarrerAutrePoste(base().Location, "CloturesCoupees.Poste", {QStringLiteral("cloturer")});
    AttendreAutrePoste(*poste);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM EXERCICES WHERE EX_CLOTURE = 'F'")).toInt(), 0);
    EXPECT_EQ(defauts(), QStringList());
}
