/*
 * Composes the text of one select, in which receipts and negated credit notes are stacked by a
 * union and summed by type; the caller declares it and binds the dates.
 */
#include "RecettesNettes.h"

QString SqlRecettesNettes(const QString& ColonneRecette, const QString& ColonneAvoir, const QString& Condition)
{
    const QString retenues = QStringLiteral("Cast(R.RC_DATE As Date) Between :DATE_DEB And :DATE_FIN")
        + (Condition.isEmpty() ? QString() : QStringLiteral(" And ") + Condition);
    const QString premiere
        = QStringLiteral("(Select First 1 R.RC_TYP_REC From RECETTE R Where R.DF_NUM = A.DF_NUM And R.ID_EXERCICE = A.ID_EXERCICE And %1 "
                         "Order By R.RC_DATE, R.ID, R.ORDER_ID)")
              .arg(retenues);
    // With receipts of 100 and 50 of one type and credit notes of 30 on their document, the type
    // shows 120. A document with no selected receipt yields a null type, which the join to
    // TYPE_RECETTE discards.
    return QStringLiteral("Select M.RC_TYP_REC, M.RC_TYP_REC || ' - ' || D.LIB_TYP_REC As TYPE_REC, Sum(M.MONTANT) As MONTANT From ("
                          "Select R.RC_TYP_REC, Coalesce(R.%1, 0) As MONTANT From RECETTE R Where %3 "
                          "Union All "
                          "Select %4, -A.MONTANT From (Select DF_NUM, ID_EXERCICE, Sum(Coalesce(%2, 0)) As MONTANT From ACHAT "
                          "Where AC_TYPE_DEP = 'AVOIR' And Coalesce(DF_NUM_RBT, '') = '' Group By DF_NUM, ID_EXERCICE) A"
                          ") M Join TYPE_RECETTE D On D.CODE_TYP_REC = M.RC_TYP_REC Group By M.RC_TYP_REC, 2 Order By 2")
        .arg(ColonneRecette, ColonneAvoir, retenues, premiere);
}
