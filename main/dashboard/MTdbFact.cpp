#include "MTdbFact.h"

#include "DeclarationModule.h"

namespace {

const QString SansReports = QStringLiteral(" AND T.JOURNAL NOT IN ('AN', 'RP')");

QString SqlTresorerie(const QString& Colonne, const QString& Classe, const QString& Dates)
{
    return QStringLiteral("SELECT T.CODE_COMPTE, SUM(COALESCE(T.MONTANT_DEBIT, 0) - COALESCE(T.MONTANT_CREDIT, 0)) AS %1 "
                          "FROM TRANSFERT_COMPTA T JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE "
                          "WHERE T.CODE_COMPTE LIKE '%2%' AND %3%4 GROUP BY T.CODE_COMPTE")
        .arg(Colonne, Classe, Dates, SansReports);
}

const QString DansPeriode = QStringLiteral("T.DATE_PIECE >= :DATE_DEB AND T.DATE_PIECE < DATEADD(1 DAY TO CAST(:DATE_FIN AS DATE))");
const QString Jusqua = QStringLiteral("T.DATE_PIECE < DATEADD(1 DAY TO CAST(:DATE_FIN AS DATE))");
const QString Avant = QStringLiteral("T.DATE_PIECE < :DATE_DEB");

QString SqlClasse(const QString& Colonne, const QString& Classe, bool Credit)
{
    const QString solde = Credit ? QStringLiteral("COALESCE(T.MONTANT_CREDIT, 0) - COALESCE(T.MONTANT_DEBIT, 0)")
                                 : QStringLiteral("COALESCE(T.MONTANT_DEBIT, 0) - COALESCE(T.MONTANT_CREDIT, 0)");
    return QStringLiteral("SELECT T.CODE_COMPTE, SUM(%1) AS %2 FROM TRANSFERT_COMPTA T JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE "
                          "WHERE T.CODE_COMPTE LIKE '%3%' AND %4%5 GROUP BY T.CODE_COMPTE")
        .arg(solde, Colonne, Classe, DansPeriode, SansReports);
}

} // namespace

TMdTdbFact::TMdTdbFact(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdTdbFact"));
    if (MdTdbFact == nullptr)
        MdTdbFact = this;
    DeclarerLecture(QrCAMois, QStringLiteral("QrCAMois"),
        QStringLiteral("SELECT COALESCE(SUM(R.RC_MONTANT_HT), 0) AS MONTANT FROM RECETTE R "
                       "JOIN FACTDEV F ON F.DF_NUM = R.DF_NUM AND F.DF_TYPE = R.TYPE_DF "
                       "WHERE R.RC_DATE >= :DATE_DEB AND R.RC_DATE < DATEADD(1 DAY TO CAST(:DATE_FIN AS DATE)) "
                       "AND R.TYPE_DF <> 'SA' AND F.DF_DEBOURS = 'F'"));
    DeclarerLecture(QrCAMoisAcpt, QStringLiteral("QrCAMoisAcpt"),
        QStringLiteral("SELECT COALESCE(SUM(R.RC_MONTANT_HT), 0) AS MONTANT FROM RECETTE R JOIN FACTACT A ON A.DF_NUM = R.DF_NUM "
                       "WHERE R.RC_DATE >= :DATE_DEB AND R.RC_DATE < DATEADD(1 DAY TO CAST(:DATE_FIN AS DATE)) AND R.TYPE_DF <> 'SA' "
                       "AND NOT EXISTS (SELECT 1 FROM FACTDEV F WHERE F.DF_NUM = A.DF_FACT_ASS AND F.DF_TYPE = 'FA' AND F.DF_DEBOURS = 'T')"));
    const struct {
        TSQuery* Requete;
        const char* Nom;
        const char* Colonne;
        const char* Classe;
        const QString& Dates;
    } tresorerie[] = {
        {&QrTresoBQE_2, "QrTresoBQE_2", "MNT_BQE", "512", Jusqua},
        {&QrTresoCCP_2, "QrTresoCCP_2", "MNT_CCP", "514", Jusqua},
        {&QrTresoCAI_2, "QrTresoCAI_2", "MNT_CAI", "530", Jusqua},
        {&QrTresoBQE, "QrTresoBQE", "MNT_BQE", "512", DansPeriode},
        {&QrTresoCCP, "QrTresoCCP", "MNT_CCP", "514", DansPeriode},
        {&QrTresoCAI, "QrTresoCAI", "MNT_CAI", "530", DansPeriode},
        {&QrTresoBQE_Ant, "QrTresoBQE_Ant", "MNT_BQE", "512", Avant},
        {&QrTresoCCP_ANT, "QrTresoCCP_ANT", "MNT_CCP", "514", Avant},
        {&QrTresoCAI_ANT, "QrTresoCAI_ANT", "MNT_CAI", "530", Avant},
    };
    for (const auto& t : tresorerie)
        DeclarerLecture(
            *t.Requete, QString::fromLatin1(t.Nom), SqlTresorerie(QString::fromLatin1(t.Colonne), QString::fromLatin1(t.Classe), t.Dates));
    DeclarerLecture(QrProduits, QStringLiteral("QrProduits"), SqlClasse(QStringLiteral("PRODUITS"), QStringLiteral("7"), true));
    DeclarerLecture(QrCharges, QStringLiteral("QrCharges"), SqlClasse(QStringLiteral("CHARGES"), QStringLiteral("6"), false));
    DeclarerLecture(QrTopCharges, QStringLiteral("QrTopCharges"),
        QStringLiteral("SELECT T.CODE_COMPTE, P.NOM_A_AFFICHER, "
                       "SUM(COALESCE(T.MONTANT_DEBIT, 0) - COALESCE(T.MONTANT_CREDIT, 0)) AS CHARGES "
                       "FROM TRANSFERT_COMPTA T JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE "
                       "WHERE SUBSTRING(T.CODE_COMPTE FROM 1 FOR 2) BETWEEN '60' AND '69' AND ")
            + DansPeriode + SansReports + QStringLiteral(" GROUP BY T.CODE_COMPTE, P.NOM_A_AFFICHER ORDER BY 3 DESC, 1"));
    DeclarerLecture(QrDonneesPresentes, QStringLiteral("QrDonneesPresentes"),
        QStringLiteral("SELECT IIF(EXISTS (SELECT 1 FROM FACTDEV) "
                       "OR EXISTS (SELECT 1 FROM ACHAT WHERE ID_EXERCICE = :ID_EXERCICE AND COALESCE(DF_NUM_RBT, '') = '') "
                       "OR EXISTS (SELECT 1 FROM INIT_CA WHERE ANNEE = :ANNEE) "
                       "OR EXISTS (SELECT 1 FROM FACTACT WHERE DF_FACT_ASS = 'NUM_TEMPO'), 1, 0) FROM RDB$DATABASE"));
    DeclarerProcedure(SpTableauBordEntite, QStringLiteral("SpTableauBordEntite"), QStringLiteral("TABLEAU_BORD_ENTITE"));
}

TMdTdbFact::~TMdTdbFact()
{
    if (MdTdbFact == this)
        MdTdbFact = nullptr;
}

double TMdTdbFact::Somme(TSQuery& Requete, const QString& Colonne, const QDate& Debut, const QDate& Fin)
{
    Requete.Close();
    if (Debut.isValid())
        Requete.ParamByName(QStringLiteral("DATE_DEB")).SetAsDateTime(Debut.startOfDay());
    if (Fin.isValid())
        Requete.ParamByName(QStringLiteral("DATE_FIN")).SetAsDateTime(Fin.startOfDay());
    Requete.Open();
    double somme = 0;
    for (Requete.First(); !Requete.Eof(); Requete.Next())
        somme += Requete.FieldByName(Colonne).AsFloat();
    Requete.Close();
    return somme;
}
