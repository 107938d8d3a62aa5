#include "MTdbFact.h"

#include "DeclarationModule.h"

namespace {

const QString SansReports = QStringLiteral(" AND T.JOURNAL NOT IN ('AN', 'RP')");

// The sums of a period are given by account and month, those up to or before a day by account.
const QString ParMois = QStringLiteral("EXTRACT(YEAR FROM T.DATE_PIECE) AS ANNEE, EXTRACT(MONTH FROM T.DATE_PIECE) AS MOIS, ");
const QString GroupeMois = QStringLiteral(", EXTRACT(YEAR FROM T.DATE_PIECE), EXTRACT(MONTH FROM T.DATE_PIECE)");

QString SqlTresorerie(const QString& Colonne, const QString& Classe, const QString& Dates, bool Mois)
{
    return QStringLiteral("SELECT T.CODE_COMPTE, %5SUM(COALESCE(T.MONTANT_DEBIT, 0) - COALESCE(T.MONTANT_CREDIT, 0)) AS %1 "
                          "FROM TRANSFERT_COMPTA T JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE "
                          "WHERE T.CODE_COMPTE LIKE '%2%' AND %3%4 GROUP BY T.CODE_COMPTE%6")
        .arg(Colonne, Classe, Dates, SansReports, Mois ? ParMois : QString(), Mois ? GroupeMois : QString());
}

const QString DansPeriode = QStringLiteral("T.DATE_PIECE >= :DATE_DEB AND T.DATE_PIECE < DATEADD(1 DAY TO CAST(:DATE_FIN AS DATE))");
const QString Jusqua = QStringLiteral("T.DATE_PIECE < DATEADD(1 DAY TO CAST(:DATE_FIN AS DATE))");
const QString Avant = QStringLiteral("T.DATE_PIECE < :DATE_DEB");

QString SqlClasse(const QString& Colonne, const QString& Classe, bool Credit)
{
    const QString solde = Credit ? QStringLiteral("COALESCE(T.MONTANT_CREDIT, 0) - COALESCE(T.MONTANT_DEBIT, 0)")
                                 : QStringLiteral("COALESCE(T.MONTANT_DEBIT, 0) - COALESCE(T.MONTANT_CREDIT, 0)");
    return QStringLiteral("SELECT T.CODE_COMPTE, %6SUM(%1) AS %2 FROM TRANSFERT_COMPTA T JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE "
                          "WHERE T.CODE_COMPTE LIKE '%3%' AND %4%5 GROUP BY T.CODE_COMPTE%7")
        .arg(solde, Colonne, Classe, DansPeriode, SansReports, ParMois, GroupeMois);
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
        bool Mois;
    } tresorerie[] = {
        {&QrTresoBQE_2, "QrTresoBQE_2", "MNT_BQE", "512", Jusqua, false},
        {&QrTresoCCP_2, "QrTresoCCP_2", "MNT_CCP", "514", Jusqua, false},
        {&QrTresoCAI_2, "QrTresoCAI_2", "MNT_CAI", "530", Jusqua, false},
        {&QrTresoBQE, "QrTresoBQE", "MNT_BQE", "512", DansPeriode, true},
        {&QrTresoCCP, "QrTresoCCP", "MNT_CCP", "514", DansPeriode, true},
        {&QrTresoCAI, "QrTresoCAI", "MNT_CAI", "530", DansPeriode, true},
        {&QrTresoBQE_Ant, "QrTresoBQE_Ant", "MNT_BQE", "512", Avant, false},
        {&QrTresoCCP_ANT, "QrTresoCCP_ANT", "MNT_CCP", "514", Avant, false},
        {&QrTresoCAI_ANT, "QrTresoCAI_ANT", "MNT_CAI", "530", Avant, false},
    };
    for (const auto& t : tresorerie)
        DeclarerLecture(
            *t.Requete, QString::fromLatin1(t.Nom), SqlTresorerie(QString::fromLatin1(t.Colonne), QString::fromLatin1(t.Classe), t.Dates, t.Mois));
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
    DeclarerLecture(
        QrSuiviMois, QStringLiteral("QrSuiviMois"), QStringLiteral("SELECT * FROM TABLEAU_BORD_MOIS(:DATE_DEB, :DATE_FIN, :ENTITE_RAISOC)"));
    DeclarerProcedure(SpTableauBordEntite, QStringLiteral("SpTableauBordEntite"), QStringLiteral("TABLEAU_BORD_ENTITE"));
}

TMdTdbFact::~TMdTdbFact()
{
    if (MdTdbFact == this)
        MdTdbFact = nullptr;
}

std::map<std::pair<int, int>, double> TMdTdbFact::SommesParMois(TSQuery& Requete, const QString& Colonne, const QDate& Debut, const QDate& Fin)
{
    Requete.Close();
    Requete.ParamByName(QStringLiteral("DATE_DEB")).SetAsDateTime(Debut.startOfDay());
    Requete.ParamByName(QStringLiteral("DATE_FIN")).SetAsDateTime(Fin.startOfDay());
    Requete.Open();
    std::map<std::pair<int, int>, double> sommes;
    for (Requete.First(); !Requete.Eof(); Requete.Next())
        sommes[{Requete.FieldByName(QStringLiteral("ANNEE")).AsInteger(), Requete.FieldByName(QStringLiteral("MOIS")).AsInteger()}]
            += Requete.FieldByName(Colonne).AsFloat();
    Requete.Close();
    return sommes;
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
