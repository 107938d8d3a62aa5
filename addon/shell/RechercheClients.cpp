/*
 * Builds the SQL of the client pickers and opens it with the user's filter. One of the two SqlAide
 * functions gives the base list, and OuvrirListeClients wraps it, adds the conditions that are
 * filled in and a sort, then binds the texts and opens the query.
 */
#include "RechercheClients.h"

#include "Query.h"

#include <QStringList>

// The inner join on CLI_ADR drops a customer without an address, while the left join on CLI_SAP
// keeps one without a service row: INSCRIT is then "F" and both account states are empty, as a
// null STATUT_DP equals neither "OK" nor "KO".
QString SqlAideClient()
{
    // CLI_SAP holds at most one row per customer.
    return QStringLiteral("SELECT C.CLI_CODE, C.CLI_RAISOC, A.CLI_CP, A.CLI_VILLE, "
                          "IIF(TRIM(COALESCE(S.ID_CLIENT_URSSAF, '')) <> '', 'T', 'F') AS INSCRIT, "
                          "IIF(S.STATUT_DP = 'OK', 'T', '') AS ETAT_COMPTE_OK, IIF(S.STATUT_DP = 'KO', 'T', '') AS ETAT_COMPTE_KO "
                          "FROM CLIENT C JOIN CLI_ADR A ON A.CLI_CODE = C.CLI_CODE LEFT JOIN CLI_SAP S ON S.CLI_CODE = C.CLI_CODE");
}

QString SqlAideClientSAPDDE(bool AutoriserAcces)
{
    // This list has no INSCRIT column, so it can only be opened with the filter's Inscription left
    // at Tous.
    return QStringLiteral("SELECT C.CLI_CODE, C.CLI_RAISOC, A.CLI_CP, A.CLI_VILLE "
                          "FROM CLIENT C JOIN CLI_SAP S ON S.CLI_CODE = C.CLI_CODE LEFT JOIN CLI_ADR A ON A.CLI_CODE = C.CLI_CODE "
                          "WHERE TRIM(COALESCE(S.ID_CLIENT_URSSAF, '')) <> '' AND S.ACTIF = 'T'%1")
        .arg(AutoriserAcces ? QString() : QStringLiteral(" AND S.STATUT_DP = 'OK'"));
}

void OuvrirListeClients(TQuery& Requete, const QString& Base, const TFiltreClients& Filtre)
{
    struct TPartie {
        const QString& Texte;
        const char* Parametre;
        const char* Condition;
    };
    // Each condition finds the text anywhere in the column, whatever the case: a code "ab" finds
    // "CAB01". A null postcode or town never matches, so a customer without an address leaves the
    // list once either is filled in.
    const TPartie parties[] = {
        {Filtre.Code, "CODE", "POSITION(UPPER(CAST(:CODE AS VARCHAR(7))) IN UPPER(L.CLI_CODE)) > 0"},
        {Filtre.Nom, "NOM", "POSITION(LOWER(CAST(:NOM AS VARCHAR(7))) IN LOWER(L.CLI_RAISOC)) > 0"},
        {Filtre.CodePostal, "CP", "POSITION(LOWER(CAST(:CP AS VARCHAR(7))) IN LOWER(L.CLI_CP)) > 0"},
        {Filtre.Commune, "VILLE", "POSITION(LOWER(CAST(:VILLE AS VARCHAR(7))) IN LOWER(L.CLI_VILLE)) > 0"},
    };
    QStringList conditions;
    for (const TPartie& p : parties)
        if (!p.Texte.trimmed().isEmpty())
            conditions << QString::fromLatin1(p.Condition);
    if (Filtre.Inscription == TInscription::Inscrits)
        conditions << QStringLiteral("L.INSCRIT = 'T'");
    else if (Filtre.Inscription == TInscription::NonInscrits)
        conditions << QStringLiteral("L.INSCRIT = 'F'");
    // The base list becomes the derived table L, so that conditions and sort can name its computed
    // columns, such as INSCRIT.
    QString sql = QStringLiteral("SELECT * FROM (%1) L").arg(Base);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Unsorted, the list comes in the order of the codes.
    const QString tri = Filtre.Tri.isEmpty() ? QStringLiteral("CLI_CODE") : Filtre.Tri;
    // Tri goes into the text as it stands and must be a column name of the list: "CLI_VILLE" with
    // Descendant gives ORDER BY L.CLI_VILLE DESC. Without Tri, Descendant is ignored.
    sql += QStringLiteral(" ORDER BY L.%1%2").arg(tri, Filtre.Descendant && !Filtre.Tri.isEmpty() ? QStringLiteral(" DESC") : QString());
    Requete.Close();
    Requete.SetSQL(sql);
    // The same blank test as for the conditions, so that a parameter is set only when the SQL
    // contains it.
    for (const TPartie& p : parties)
        if (!p.Texte.trimmed().isEmpty())
            Requete.ParamByName(QString::fromLatin1(p.Parametre)).SetAsString(p.Texte);
    Requete.Open();
}
