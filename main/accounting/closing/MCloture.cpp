/*
 * Holds the SQL and the stored procedure calls of the validation and of the closing. The
 * constructor declares the queries and procedures once; the methods then set the parameters, run
 * them and close the queries after reading. ValiderPeriode and Cloturer both go through Valider,
 * which lets exceptions out; the two public methods turn them into an error box and false.
 * Cloturer does not call ClotureAutorisee or PrecedentsClos: a caller who wants their messages
 * asks them first.
 */
#include "MCloture.h"

#include "MBaseFactDev.h"
#include "Messages.h"
#include "TexteErreur.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UStdCom1.h"

#include <utility>

namespace {

// Counts the year's documents of one type, cancelled ones left out. Type and Condition are pasted
// into the SQL text, so they must be constants of the code, not input; the year remains a
// parameter. CompteFactures("AV", NonValidee) filters on DF_TYPE = 'AV' AND DF_VALIDE = 'F'.
QString CompteFactures(const char* Type, const char* Condition)
{
    return QStringLiteral("SELECT COUNT(*) AS NOMBRE FROM FACTDEV WHERE ID_EXERCICE = :EXERCICE AND DF_TYPE = '%1' AND %2 AND DF_ANNULEE = 'F'")
        .arg(QLatin1String(Type), QLatin1String(Condition));
}

// A deposit is counted in the year of the sale it is attached to by DF_FACT_ASS, not by its own
// date. Condition needs the prefix A. because both tables have a DF_VALIDE column. DF_REGLEE = 'F'
// applies to both counts, so a settled deposit is in neither.
QString CompteAcomptes(const char* Condition)
{
    return QStringLiteral("SELECT COUNT(*) AS NOMBRE FROM FACTACT A JOIN FACTDEV F ON A.DF_FACT_ASS = F.DF_NUM "
                          "WHERE %1 AND A.DF_REGLEE = 'F' AND F.DF_TYPE = 'FA' AND F.ID_EXERCICE = :EXERCICE")
        .arg(QLatin1String(Condition));
}

const char NonValidee[] = "DF_VALIDE = 'F'";
// Asks for a validated document, so one invoice is not counted both here and under NonValidee.
const char NonReglee[] = "DF_VALIDE = 'T' AND DF_REGLEE = 'F'";

// What a recomputation would still post: a validated sale, deposit or credit note on a deposit,
// a receipt of one of them, a transfer, a manual entry's line, an expense, and any sale whose
// posting failed. A cancelled document was either never posted or posted and reversed.
const QString SqlNonComptabilise = QStringLiteral(
    "SELECT FIRST 1 1 AS RESTE FROM RDB$DATABASE WHERE "
    "EXISTS (SELECT 1 FROM FACTDEV WHERE ID_EXERCICE = :EXERCICE AND DF_TYPE IN ('FA', 'AV', 'AA') AND DF_VALIDE = 'T' "
    "AND DF_ANNULEE IS DISTINCT FROM 'T' AND TRANSFERT_COMPTA = 'F') "
    "OR EXISTS (SELECT 1 FROM FACTACT WHERE DF_DATE_ACT BETWEEN :DEBUT AND :FIN AND DF_VALIDE = 'T' AND DF_ANNULEE IS DISTINCT FROM 'T' "
    "AND TRANSFERT_COMPTA = 'F') "
    "OR EXISTS (SELECT 1 FROM RECETTE WHERE ID_EXERCICE = :EXERCICE AND TYPE_DF IN ('FA', 'AV', 'AC', 'AA') AND TRANSFERT_COMPTA = 'F') "
    "OR EXISTS (SELECT 1 FROM VIREMENT WHERE ID_EXERCICE = :EXERCICE AND TRANSFERT_COMPTA = 'F') "
    "OR EXISTS (SELECT 1 FROM ECRITURES_DETAIL WHERE ID_EXERCICE = :EXERCICE AND TRANSFERT_COMPTA = 'F') "
    "OR EXISTS (SELECT 1 FROM ACHAT WHERE ID_EXERCICE = :EXERCICE AND BASCULE_COMPTA = 'F') "
    "OR EXISTS (SELECT 1 FROM TRANSFERT_VENTES_ERREUR WHERE ID_EXERCICE = :EXERCICE)");

const QString ErreurValidation = QStringLiteral("Une erreur s'est produite lors de la validation des vos opérations, message : ");

} // namespace

bool EntrepriseAssujettie()
{
    // False also when no company is loaded; Cloturer then skips its check of the postings.
    return Entreprise && Entreprise->WAssujettiTVA();
}

TMdCloture::TMdCloture(QObject* owner)
    : QObject(owner)
{
    const std::pair<TSQuery*, QString> comptes[] = {
        {&QrFactNV, CompteFactures("FA", NonValidee)},
        {&QrFactNR, CompteFactures("FA", NonReglee)},
        {&QrAcptNV, CompteAcomptes("A.DF_VALIDE = 'F'")},
        {&QrAcptNR, CompteAcomptes("A.DF_VALIDE = 'T'")},
        {&QrAvoirNV, CompteFactures("AV", NonValidee)},
        {&QrAvoirNR, CompteFactures("AV", NonReglee)},
        {&QrAANV, CompteFactures("AA", NonValidee)},
        {&QrAANR, CompteFactures("AA", NonReglee)},
    };
    // Paired with comptes by position: keep both in the same order, or a query takes another's
    // name and the check before closing names its labels wrongly.
    const char* noms[] = {"QrFactNV", "QrFactNR", "QrAcptNV", "QrAcptNR", "QrAvoirNV", "QrAvoirNR", "QrAANV", "QrAANR"};
    int i = 0;
    for (const auto& [requete, sql] : comptes)
        DeclarerLecture(*requete, QString::fromLatin1(noms[i++]), sql);
    // MAX gives one row even on an empty table, with a null that DernierExercice tests.
    DeclarerLecture(QrExercices, QStringLiteral("QrExercices"), QStringLiteral("SELECT MAX(ID) AS EXERCICE FROM EXERCICES"));
    DeclarerLecture(QrNonComptabilise, QStringLiteral("QrNonComptabilise"), SqlNonComptabilise);
    // IS DISTINCT FROM 'T' also counts a year whose flag is null. For a year starting 01/01/2025,
    // an open year ending 31/12/2024 counts; an open 2026 does not.
    DeclarerLecture(QrPrecedentsOuverts, QStringLiteral("QrPrecedentsOuverts"),
        QStringLiteral("SELECT COUNT(*) AS NOMBRE FROM EXERCICES P JOIN EXERCICES X ON X.ID = :EXERCICE "
                       "WHERE P.ID <> X.ID AND P.EX_CLOTURE IS DISTINCT FROM 'T' AND CAST(P.DT_FIN_EX AS DATE) < CAST(X.DT_DEB_EX AS DATE)"));
    DeclarerProcedure(SpValidation, QStringLiteral("SpValidation"), QStringLiteral("TRANSFERT_COMPTA_VALIDATION"));
    DeclarerProcedure(SpCloture, QStringLiteral("SpCloture"), QStringLiteral("CLOTURE_EXERCICE"));
}

// Serves any query that has the parameter EXERCICE and the field NOMBRE. COUNT(*) returns a row
// even when nothing matches, so zero needs no test for emptiness.
int TMdCloture::Compter(TSQuery& Requete, int Exercice)
{
    Requete.Close();
    Requete.ParamByName(QStringLiteral("EXERCICE")).SetValue(Exercice);
    Requete.Open();
    const int nombre = Requete.FieldByName(QStringLiteral("NOMBRE")).AsInteger();
    Requete.Close();
    return nombre;
}

bool TMdCloture::ValiderPeriode(const QDate& Debut, const QDate& Fin, const QDate& Jour)
{
    try {
        Valider(Debut, Fin, Jour);
    } catch (const std::exception& e) {
        MessageDlgErreur(ErreurValidation + TexteErreur(e));
        return false;
    }
    return true;
}

void TMdCloture::Valider(const QDate& Debut, const QDate& Fin, const QDate& Jour)
{
    // Dates go as midnight of their day. An exception is left to the caller, since Cloturer needs
    // it to give up its transaction.
    ExecuterProcedure(SpValidation, {{"DATE_DEBUT", Debut.startOfDay()}, {"DATE_FIN", Fin.startOfDay()}, {"DATE_VAL", Jour.startOfDay()}});
}

bool TMdCloture::Cloturer(int Exercice, const QDate& Debut, const QDate& Fin, const QDate& Jour)
{
    if (EntrepriseAssujettie()) {
        QrNonComptabilise.Close();
        QrNonComptabilise.ParamByName(QStringLiteral("EXERCICE")).SetValue(Exercice);
        // The bounds serve only the deposits, which this query picks by date; the other tables are
        // filtered by year number.
        QrNonComptabilise.ParamByName(QStringLiteral("DEBUT")).SetValue(Debut);
        QrNonComptabilise.ParamByName(QStringLiteral("FIN")).SetValue(Fin);
        QrNonComptabilise.Open();
        // The query stops at the first match: a row means that something remains, no row that all
        // is posted.
        const bool reste = !QrNonComptabilise.IsEmpty();
        QrNonComptabilise.Close();
        if (reste) {
            MessageDlgErreur(QStringLiteral(
                "La clôture est impossible, des opérations de l'exercice ne sont pas comptabilisées : lancez un calcul de comptabilité"));
            return false;
        }
    }

    // The year is closed with its validation and its closing entry, or stays as it was: the
    // message comes once the transaction is rolled back. The two steps, which may refuse, write a
    // few rows and come first; the validation of the whole year, which refuses nothing, last: a
    // refused closing leaves no back version on the year's lines to slow down the next reading.
    QString echec;
    {
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        // Set before each step, so that the catch below shows the text of the one that failed.
        QString message;
        try {
            for (int numero : {1, 2}) {
                message = numero == 1 ? QStringLiteral("Une erreur s'est produite lors de la clôture de l'exercice, message : ")
                                      : QStringLiteral("Une erreur s'est produite lors de la cloture de l'exercice, message : ");
                ExecuterProcedure(SpCloture,
                    {{"DATE_DEB", Debut.startOfDay()}, {"DATE_FIN", Fin.startOfDay()}, {"WEXERCICE", Exercice}, {"ETAPE_CLOTURE", numero},
                        {"DATE_JOUR", Jour.startOfDay()}});
            }
            message = ErreurValidation;
            // Valider and not ValiderPeriode: the latter swallows the exception and returns false,
            // and Commit would then run on a failed validation.
            Valider(Debut, Fin, Jour);
            transaction.Commit();
        } catch (const std::exception& e) {
            echec = message + TexteErreur(e);
        }
    }
    // echec starts with a fixed text whenever a step failed, so an empty string means that the
    // commit went through.
    if (!echec.isEmpty()) {
        MessageDlgErreur(echec);
        return false;
    }
    return true;
}

bool TMdCloture::ClotureAutorisee(const QDate& Fin, const QDate& Jour)
{
    // The comparison is strict: a year ending 31/12/2025 is refused on that very day and accepted
    // from 01/01/2026.
    if (Jour > Fin)
        return true;
    MessageDlgErreur(QStringLiteral("L'exercice ne peut être clôturé qu'après sa date de fin, le ") + Fin.toString(QStringLiteral("dd/MM/yyyy")));
    return false;
}

bool TMdCloture::PrecedentsClos(int Exercice)
{
    // The first year has no earlier one: its count is 0 and it passes.
    if (Compter(QrPrecedentsOuverts, Exercice) == 0)
        return true;
    MessageDlgErreur(QStringLiteral("L'exercice précédent doit être clôturé avant celui-ci"));
    return false;
}

bool TMdCloture::DernierExercice(int Exercice)
{
    QrExercices.Close();
    QrExercices.Open();
    const TField& plus = QrExercices.FieldByName(QStringLiteral("EXERCICE"));
    // With 5 as the highest number, 5 gives true and 4 gives false; an empty table gives true.
    // Worked out before Close, since plus refers to a field of the open query.
    const bool dernier = plus.IsNull() || Exercice >= plus.AsInteger();
    QrExercices.Close();
    return dernier;
}
