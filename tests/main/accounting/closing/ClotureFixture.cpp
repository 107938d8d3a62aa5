/*
 * Puts the clock, the globals of the current year and the database in a known state before a
 * closing test, and gives back the clock afterwards. Accounting lines are written by ligne without
 * a validation date, so validations can tell later whether a closing has stamped them. SetUp
 * inserts none itself: a test that needs entries calls lignesDeLAnnee after it.
 */
#include "ClotureFixture.h"

#include "Globales.h"
#include "Horloge.h"

void ClotureFixture::SetUp()
{
    ParametersFixture::SetUp();
    HorlogeProgramme = [] { return QDateTime(Jour, QTime(10, 30)); };
    exercice(1, QDate(2025, 1, 1), QDate(2025, 12, 31), Ouvert, "M");
    exercice(2, QDate(2026, 1, 1), QDate(2026, 12, 31), Ouvert, "M");
    // These globals must match the row of year 2 above; tests compare them after a closing.
    IdExerciceCourant = 2;
    DebutExerciceCourant = QDate(2026, 1, 1);
    FinExerciceCourant = QDate(2026, 12, 31);
    ExerciceCourantCloture = false;
    Entreprise->SetAssujettiTVA(false);
}

void ClotureFixture::TearDown()
{
    // The clock is a global: left in place, it would carry over to the next test.
    HorlogeProgramme = nullptr;
    ParametersFixture::TearDown();
}

void ClotureFixture::ligne(int Id, int Ordre, const QDate& Date, const QString& Compte, double Debit, double Credit, int Exercice)
{
    inserer(QStringLiteral("TRANSFERT_COMPTA"),
        {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), Ordre},
            {QStringLiteral("JOURNAL"), QStringLiteral("OD")}, {QStringLiteral("DATE_PIECE"), Date.startOfDay()},
            {QStringLiteral("CODE_COMPTE"), Compte}, {QStringLiteral("DF_NUM"), QStringLiteral("P%1").arg(Id)},
            {QStringLiteral("NATURE"), QStringLiteral("Test")}, {QStringLiteral("MONTANT_DEBIT"), Debit}, {QStringLiteral("MONTANT_CREDIT"), Credit},
            {QStringLiteral("PROVENANCE"), QStringLiteral("E")}});
}

void ClotureFixture::lignesDeLAnnee()
{
    // Lines of one entry share an Id and differ by Ordre. Account 5121000000 ends at -540, that is
    // -40 - 500.
    ligne(1, 1, QDate(2025, 3, 10), QStringLiteral("4110000000"), 100, 0);
    ligne(1, 2, QDate(2025, 3, 10), QStringLiteral("7060000000"), 0, 100);
    ligne(2, 1, QDate(2025, 6, 20), QStringLiteral("6061000000"), 40, 0);
    ligne(2, 2, QDate(2025, 6, 20), QStringLiteral("5121000000"), 0, 40);
    ligne(3, 1, QDate(2025, 11, 15), QStringLiteral("2183000000"), 500, 0);
    ligne(3, 2, QDate(2025, 11, 15), QStringLiteral("5121000000"), 0, 500);
}

QList<QDate> ClotureFixture::validations()
{
    QList<QDate> dates;
    // The three entries of lignesDeLAnnee. MAX over lines without a date is null, which becomes an
    // invalid QDate, so an unvalidated year gives three QDate().
    for (int id = 1; id <= 3; ++id)
        dates << valeur(
            QStringLiteral("SELECT MAX(VALIDDATE) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 1 AND ID = :ID"), {{QStringLiteral("ID"), id}})
                     .toDateTime()
                     .date();
    return dates;
}
