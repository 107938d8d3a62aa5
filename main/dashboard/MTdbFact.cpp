/*
 * Declares the dashboard's queries and offers one helper that runs a query and totals a column.
 * Treasury is split at DATE_DEB: the three earlier-balance queries take postings strictly before
 * it, and QrSoldesJours takes those from it onwards, so for the same start date no posting is
 * counted twice or missed between them. Both sides apply the same journal filter and keep only
 * accounts found in PLAN_COMPTABLE.
 */
#include "MTdbFact.h"

#include "DeclarationModule.h"

namespace {

// Starts with a space and AND because it is appended to an existing WHERE clause. Under SQL's null
// rules, a posting with a null JOURNAL is left out too.
const QString SansReports = QStringLiteral(" AND T.JOURNAL NOT IN ('AN', 'RP')");

QString SqlAvant(const QString& Colonne, const QString& Classe)
{
    // The three arguments are replaced in a single pass, and the percent sign after the second
    // marker remains as the LIKE wildcard: MNT_BQE with 512 gives LIKE '512%' and a column named
    // MNT_BQE.
    return QStringLiteral("SELECT T.CODE_COMPTE, SUM(COALESCE(T.MONTANT_DEBIT, 0) - COALESCE(T.MONTANT_CREDIT, 0)) AS %1 "
                          "FROM TRANSFERT_COMPTA T JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE "
                          "WHERE T.CODE_COMPTE LIKE '%2%' AND T.DATE_PIECE < :DATE_DEB%3 GROUP BY T.CODE_COMPTE")
        .arg(Colonne, Classe, SansReports);
}

} // namespace

TMdTdbFact::TMdTdbFact(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdTdbFact"));
    // The first instance keeps the global; a later one leaves it alone and so does not clear it
    // when destroyed.
    if (MdTdbFact == nullptr)
        MdTdbFact = this;
    DeclarerLecture(QrCARecu, QStringLiteral("QrCARecu"),
        QStringLiteral("SELECT ROUND(COALESCE(SUM(MONTANT), 0), 2) AS MONTANT "
                       "FROM SOMMES_RECETTES_PERIODE(CAST(:DATE_DEB AS DATE), CAST(:DATE_FIN AS DATE), 24, 24)"));
    DeclarerLecture(QrTresoBQE_Ant, QStringLiteral("QrTresoBQE_Ant"), SqlAvant(QStringLiteral("MNT_BQE"), QStringLiteral("512")));
    DeclarerLecture(QrTresoCCP_ANT, QStringLiteral("QrTresoCCP_ANT"), SqlAvant(QStringLiteral("MNT_CCP"), QStringLiteral("514")));
    DeclarerLecture(QrTresoCAI_ANT, QStringLiteral("QrTresoCAI_ANT"), SqlAvant(QStringLiteral("MNT_CAI"), QStringLiteral("530")));
    // One pass by day: the month's and the fiscal year's figures, the charts' months and the
    // year-end balances are sums of its rows. The postings are read by date alone and grouped
    // before the accounts are looked up.
    DeclarerLecture(QrSoldesJours, QStringLiteral("QrSoldesJours"),
        QStringLiteral("SELECT X.CODE_COMPTE, P.NOM_A_AFFICHER, X.JOUR, X.SOLDE FROM (SELECT T.CODE_COMPTE, CAST(T.DATE_PIECE AS DATE) AS JOUR, "
                       "SUM(COALESCE(T.MONTANT_DEBIT, 0) - COALESCE(T.MONTANT_CREDIT, 0)) AS SOLDE FROM TRANSFERT_COMPTA T "
                       "WHERE T.DATE_PIECE >= :DATE_DEB AND T.DATE_PIECE < DATEADD(1 DAY TO CAST(:DATE_FIN AS DATE))")
            + SansReports
            + QStringLiteral(" GROUP BY 1, 2) X JOIN PLAN_COMPTABLE P ON P.NUMERO = X.CODE_COMPTE "
                             "WHERE X.CODE_COMPTE LIKE '512%' OR X.CODE_COMPTE LIKE '514%' OR X.CODE_COMPTE LIKE '530%' "
                             "OR X.CODE_COMPTE LIKE '6%' OR X.CODE_COMPTE LIKE '7%'"));
    // RDB$DATABASE holds a single row, so the query returns one row, with 1 or 0, even when the
    // tables tested are empty.
    DeclarerLecture(QrDonneesPresentes, QStringLiteral("QrDonneesPresentes"),
        QStringLiteral("SELECT IIF(EXISTS (SELECT 1 FROM FACTDEV) "
                       "OR EXISTS (SELECT 1 FROM ACHAT WHERE ID_EXERCICE = :ID_EXERCICE AND COALESCE(DF_NUM_RBT, '') = '') "
                       "OR EXISTS (SELECT 1 FROM INIT_CA WHERE ANNEE = :ANNEE) "
                       "OR EXISTS (SELECT 1 FROM FACTACT WHERE DF_FACT_ASS = 'NUM_TEMPO'), 1, 0) FROM RDB$DATABASE"));
    DeclarerLecture(
        QrSuiviMois, QStringLiteral("QrSuiviMois"), QStringLiteral("SELECT * FROM TABLEAU_BORD_MOIS(:DATE_DEB, :DATE_FIN, :ENTITE_RAISOC)"));
    DeclarerProcedure(SpTableauBordSommes, QStringLiteral("SpTableauBordSommes"), QStringLiteral("TABLEAU_BORD_SOMMES"));
}

TMdTdbFact::~TMdTdbFact()
{
    if (MdTdbFact == this)
        MdTdbFact = nullptr;
}

double TMdTdbFact::Somme(TSQuery& Requete, const QString& Colonne, const QDate& Debut, const QDate& Fin)
{
    // Closing first makes Open run the query again with the new dates, so a caller loses any
    // position it had in it.
    Requete.Close();
    if (Debut.isValid())
        Requete.ParamByName(QStringLiteral("DATE_DEB")).SetAsDateTime(Debut.startOfDay());
    // The earlier-balance queries have no DATE_FIN parameter, so they are called with an invalid
    // end date to skip this assignment.
    if (Fin.isValid())
        Requete.ParamByName(QStringLiteral("DATE_FIN")).SetAsDateTime(Fin.startOfDay());
    Requete.Open();
    double somme = 0;
    // Queries grouped by account return several rows: 1000 for one account and -250 for another
    // give 750. With no rows the result is 0.
    for (Requete.First(); !Requete.Eof(); Requete.Next())
        somme += Requete.FieldByName(Colonne).AsFloat();
    Requete.Close();
    return somme;
}
