/*
 * Puts manual journal entries straight into the database tables, without going through the
 * application's windows, and reads account balances back in cents. SetUp runs the base set-up
 * first, then adds fiscal year 2 covering 2026. For each entry, ecriture writes the header, then
 * its detail and VAT rows, and only then posts; solde reads the posted rows, so it sees an entry
 * only after that last step.
 */
#include "ListeEcrituresFixture.h"

// Balanced once the VAT is counted: 100 + 20 on the debit side against 120 on the credit side.
const std::vector<LigneEcriture> EcritureAchat = {{QStringLiteral("6063000000"), 100, 0, 20}, {QStringLiteral("5121000000"), 0, 120}};

void ListeEcrituresFixture::SetUp()
{
    ComptabiliteFixture::SetUp();
    exercice(2, QDate(2026, 1, 1), QDate(2026, 12, 31));
}

void ListeEcrituresFixture::ecriture(int Exercice, int Id, const QDate& Date, const std::vector<LigneEcriture>& Lignes)
{
    const QVariant exercice = Exercice, id = Id;
    inserer(QStringLiteral("ECRITURE_JOURNAL"),
        {{QStringLiteral("ID_EXERCICE"), exercice}, {QStringLiteral("ID"), id}, {QStringLiteral("NUM_PIECE"), QStringLiteral("P%1").arg(Id)},
            {QStringLiteral("REFERENCE"), QStringLiteral("Ecriture %1").arg(Id)}, {QStringLiteral("JOURNAL"), QStringLiteral("OD")},
            {QStringLiteral("DATE_PIECE"), Date.startOfDay()}, {QStringLiteral("CONTREPASSEE"), QStringLiteral("F")}});
    // Lines are numbered from 1 within the entry, and a VAT row reuses the ORDER_ID of the line it
    // belongs to.
    int ordre = 0;
    for (const LigneEcriture& ligne : Lignes) {
        ++ordre;
        inserer(QStringLiteral("ECRITURES_DETAIL"),
            {{QStringLiteral("ID_EXERCICE"), exercice}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), ordre},
                {QStringLiteral("COMPTE"), ligne.Compte}, {QStringLiteral("REFERENCE"), QStringLiteral("Ligne %1").arg(ordre)},
                {QStringLiteral("DEBIT"), ligne.Debit}, {QStringLiteral("CREDIT"), ligne.Credit},
                {QStringLiteral("DF_TYPE_TVA"), ligne.TVA != 0 ? QStringLiteral("03") : QString()},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}, {QStringLiteral("DATE_ECHEANCE"), Date.startOfDay()}});
        // The VAT amount follows the side of its line: for a debit of 100 with VAT of 20, the row
        // gets DEBIT 20 and CREDIT 0.
        if (ligne.TVA != 0)
            inserer(QStringLiteral("ECRITURES_DETAIL_TVA"),
                {{QStringLiteral("ID_EXERCICE"), exercice}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), ordre},
                    {QStringLiteral("COMPTE"), QStringLiteral("4456610000")}, {QStringLiteral("REFERENCE"), QStringLiteral("TVA")},
                    {QStringLiteral("DEBIT"), ligne.Debit > 0 ? ligne.TVA : 0.0}, {QStringLiteral("CREDIT"), ligne.Credit > 0 ? ligne.TVA : 0.0},
                    {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    }
    // The procedure receives the year alone, not the entry, so it runs after the last line is in.
    // An entry without lines is left as a bare header and posts nothing.
    if (!Lignes.empty())
        sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_ECRITURES(:E)"), {{QStringLiteral("E"), exercice}});
}

qint64 ListeEcrituresFixture::solde(const QString& Compte)
{
    // COALESCE turns the null sum of an account without rows into 0. Rounding after the
    // multiplication absorbs floating-point error, and a credit balance comes out negative:
    // -120.00 gives -12000.
    return qRound64(valeur(QStringLiteral("SELECT COALESCE(SUM(MONTANT_DEBIT - MONTANT_CREDIT), 0) FROM TRANSFERT_COMPTA WHERE CODE_COMPTE = :C"),
                        {{QStringLiteral("C"), Compte}})
                        .toDouble()
        * 100);
}
