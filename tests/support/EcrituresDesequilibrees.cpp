/*
 * Lists unbalanced entries in one grouped query; the half-cent threshold ignores the rounding
 * noise of summed doubles.
 */
#include "EcrituresDesequilibrees.h"

#include "ValeurSql.h"

QString EcrituresDesequilibrees(TDatabase& Base)
{
    return ValeurSql(Base,
        QStringLiteral("SELECT LIST(ID_EXERCICE || '/' || ID, ' ') FROM (SELECT ID_EXERCICE, ID FROM TRANSFERT_COMPTA GROUP BY ID_EXERCICE, ID "
                       "HAVING ABS(SUM(MONTANT_DEBIT) - SUM(MONTANT_CREDIT)) >= 0.005)"))
        .toString();
}
