/*
 * Keeps the wording of the deposit notice as fixed data: five cases, A to E, each with a title, an
 * instruction and the form lines it concerns. The list is handed out by const reference, so its
 * readers share one set of texts in one order.
 */
#include "NoticeAcompteTVA.h"

#include <QStringList>

const std::vector<TCasNotice>& NoticeAcompteTVA()
{
    // Built on the first call and kept until the program ends, so the reference stays valid and
    // callers need no copy. An entry of Lignes may cover two form lines: case E holds "LIGNE 05 et
    // 06" as one string, so a search for "LIGNE 05" by equality does not match it.
    static const std::vector<TCasNotice> notice{
        {QStringLiteral("A - J’estime que la taxe qui sera finalement due sur ma prochaine déclaration annuelle de TVA CA12 sera supérieure au "
                        "montant de l’acompte attendu :"),
            QStringLiteral("indiquez ligne 01 le montant de l’acompte que vous souhaitez verser, supérieur à l’acompte attendu."),
            {QStringLiteral("LIGNE 01")}},
        {QStringLiteral("B. Je souhaite imputer le crédit de TVA dégagé sur ma précédente déclaration sur le montant de l’acompte attendu:"),
            QStringLiteral("indiquez ligne 01 le montant de l’acompte attendu, ligne 02 le crédit à imputer et ligne 03 le montant restant à "
                           "payer."),
            {QStringLiteral("LIGNE 01"), QStringLiteral("LIGNE 02"), QStringLiteral("LIGNE 03")}},
        {QStringLiteral("C. Je souhaite moduler à la baisse l’acompte attendu :"),
            QStringLiteral("indiquez ligne 03 le montant de l’acompte que vous estimez devoir, inférieur à l’acompte attendu."),
            {QStringLiteral("LIGNE 03")}},
        {QStringLiteral("D. Je souhaite suspendre un acompte de TVA :"),
            QStringLiteral("indiquez 0 ligne 01 et cochez la ligne 04 pour suspendre l’acompte restant à courir."),
            {QStringLiteral("LIGNE 01"), QStringLiteral("LIGNE 04")}},
        {QStringLiteral("E. Je suis en situation créditrice au titre du semestre :"),
            QStringLiteral("indiquez lignes 05 et 06 la TVA collectée et la TVA déductible du semestre ; un remboursement de la TVA sur "
                           "investissements se demande ligne 08."),
            {QStringLiteral("LIGNE 05 et 06"), QStringLiteral("LIGNE 08")}},
    };
    return notice;
}
