/*
 * Audits the whole of TRANSFERT_COMPTA in two passes and gathers the faults as text. The first
 * query groups the lines by year and entry number to judge what an entry's lines must share; the
 * second reads them one by one, checks each and adds up the entry's balance in cents. Both passes
 * name an entry the same way, as year/number.
 */
#include "EcrituresControle.h"

#include "SelectRows.h"

#include <QHash>

#include <cmath>

namespace {

// Amounts are kept as doubles: a sound one is a whole number of cents.
bool enCentimes(double montant)
{
    // The tolerance absorbs binary rounding: 12.34 passes, while 12.345 gives 1234.5, half a unit
    // from a whole number, and fails.
    return std::fabs(montant * 100 - std::round(montant * 100)) < 1e-6;
}

} // namespace

QStringList defautsEcritures(fb::Attachment& attachment)
{
    QStringList defauts;
    // COUNT(DISTINCT) skips nulls, so an entry with no journal or date at all counts 0 and fails
    // the "exactly one" tests below. A null date also lies in no fiscal year, so the last sum
    // counts it.
    const QList<QVariantList> entetes = selectRows(attachment,
        QStringLiteral("SELECT T.ID_EXERCICE, T.ID, COUNT(*), COUNT(DISTINCT T.JOURNAL), COUNT(DISTINCT T.DATE_PIECE), COUNT(DISTINCT T.DF_NUM), "
                       "MIN(T.ORDER_ID), MAX(T.ORDER_ID), COUNT(DISTINCT T.ORDER_ID), "
                       "SUM(IIF(COALESCE(TRIM(T.DF_NUM), '') = '', 1, 0)), "
                       "SUM(IIF(NOT EXISTS (SELECT 1 FROM EXERCICES X WHERE X.ID = T.ID_EXERCICE "
                       "AND CAST(T.DATE_PIECE AS DATE) BETWEEN CAST(X.DT_DEB_EX AS DATE) AND CAST(X.DT_FIN_EX AS DATE)), 1, 0)) "
                       "FROM TRANSFERT_COMPTA T GROUP BY T.ID_EXERCICE, T.ID ORDER BY T.ID_EXERCICE, T.ID"));
    for (const QVariantList& e : entetes) {
        const QString nom = QStringLiteral("%1/%2").arg(e[0].toInt()).arg(e[1].toInt());
        const int lignes = e[2].toInt();
        if (e[3].toInt() != 1)
            defauts << nom + QStringLiteral(" : plusieurs journaux ou aucun");
        if (e[4].toInt() != 1)
            defauts << nom + QStringLiteral(" : plusieurs dates ou aucune");
        if (e[5].toInt() != 1 || e[9].toInt() != 0)
            defauts << nom + QStringLiteral(" : pièce vide ou plusieurs pièces");
        // Lowest 1, highest n and n distinct values over n lines leave no room for a gap or a
        // repeat: 1, 2, 2 fails with a highest of 2 for three lines.
        if (e[6].toInt() != 1 || e[7].toInt() != lignes || e[8].toInt() != lignes)
            defauts << nom + QStringLiteral(" : lignes non numérotées de 1 à %1").arg(lignes);
        if (e[10].toInt() != 0)
            defauts << nom + QStringLiteral(" : date hors de son exercice");
    }

    QHash<QString, qint64> soldes;
    const QList<QVariantList> lignes = selectRows(attachment,
        QStringLiteral(
            "SELECT T.ID_EXERCICE, T.ID, T.ORDER_ID, T.NATURE, T.CODE_COMPTE, COALESCE(T.MONTANT_DEBIT, 0), COALESCE(T.MONTANT_CREDIT, 0), "
            "(SELECT COUNT(*) FROM PLAN_COMPTABLE C WHERE C.NUMERO = T.CODE_COMPTE), T.JOURNAL, "
            "(SELECT COUNT(*) FROM JOURNAUX J WHERE J.JOURNAL = T.JOURNAL) "
            "FROM TRANSFERT_COMPTA T ORDER BY T.ID_EXERCICE, T.ID, T.ORDER_ID"));
    for (const QVariantList& l : lignes) {
        const QString entree = QStringLiteral("%1/%2").arg(l[0].toInt()).arg(l[1].toInt());
        const QString nom = entree + QStringLiteral(" ligne %1").arg(l[2].toInt());
        const double debit = l[5].toDouble();
        const double credit = l[6].toDouble();
        if (l[3].toString().trimmed().isEmpty())
            defauts << nom + QStringLiteral(" : sans libellé");
        if (l[7].toInt() != 1)
            defauts << nom + QStringLiteral(" : compte « %1 » hors du plan comptable").arg(l[4].toString());
        if (l[9].toInt() != 1)
            defauts << nom + QStringLiteral(" : journal « %1 » hors des journaux").arg(l[8].toString());
        // Equal truth values mean both sides are filled or both are zero: 50/0 passes, 50/50 and
        // 0/0 are faults. Nulls were read as 0 by the query.
        if ((debit != 0) == (credit != 0) || debit < 0 || credit < 0)
            defauts << nom + QStringLiteral(" : pas sur un seul côté (%1 / %2)").arg(debit).arg(credit);
        if (!enCentimes(debit) || !enCentimes(credit))
            defauts << nom + QStringLiteral(" : montant hors centimes (%1 / %2)").arg(debit).arg(credit);
        // Each amount is rounded to whole cents before summing, so no binary error builds up: 0.30
        // against 0.10 and 0.20 gives 30 - 10 - 20 = 0.
        soldes[entree] += std::llround(debit * 100) - std::llround(credit * 100);
    }
    for (auto s = soldes.cbegin(); s != soldes.cend(); ++s)
        if (s.value() != 0)
            defauts << s.key() + QStringLiteral(" : déséquilibrée de %1 centimes").arg(s.value());
    // The hash is walked in no fixed order; sorting makes the list repeatable.
    defauts.sort();
    return defauts;
}
