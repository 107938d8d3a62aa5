/*
 * Prepares fiscal year 2025 under number 1 and points the global current year and its bounds at
 * it, after the base fixture's own setup. Lines are then inserted directly into TRANSFERT_COMPTA,
 * always in that year.
 */
#include "ComptabiliteFixture.h"

#include "Globales.h"

void ComptabiliteFixture::SetUp()
{
    ParametersFixture::SetUp();
    exercice(1, 2025, ParDefaut);
    IdExerciceCourant = 1;
    DebutExerciceCourant = QDate(2025, 1, 1);
    FinExerciceCourant = QDate(2025, 12, 31);
}

void ComptabiliteFixture::ligne(int Id, int Ordre, const QString& Journal, const QDate& Date, const QString& Compte, double Debit, double Credit)
{
    // The piece number derives from Id, so lines sharing an Id share a piece: Id 7 gives P7.
    inserer(QStringLiteral("TRANSFERT_COMPTA"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), Ordre}, {QStringLiteral("JOURNAL"), Journal},
            {QStringLiteral("DATE_PIECE"), Date.startOfDay()}, {QStringLiteral("CODE_COMPTE"), Compte},
            {QStringLiteral("DF_NUM"), QStringLiteral("P%1").arg(Id)}, {QStringLiteral("NATURE"), QStringLiteral("Test")},
            {QStringLiteral("MONTANT_DEBIT"), Debit}, {QStringLiteral("MONTANT_CREDIT"), Credit},
            {QStringLiteral("PROVENANCE"), QStringLiteral("E")}});
}
