#include "MDeclaTVA.h"

#include "DeclarationModule.h"
#include "OutilsDonnees.h"

#include <stdexcept>

using donnees::Champ;

namespace {

QStringList Codes()
{
    return QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("2A"), QStringLiteral("03"), QStringLiteral("3A"),
        QStringLiteral("3B"), QStringLiteral("3C"), QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("6A"),
        QStringLiteral("07"), QStringLiteral("7A"), QStringLiteral("7B"), QStringLiteral("08"), QStringLiteral("08T"), QStringLiteral("09"),
        QStringLiteral("09T"), QStringLiteral("9B"), QStringLiteral("9BT"), QStringLiteral("10"), QStringLiteral("10T"), QStringLiteral("11"),
        QStringLiteral("11T"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("14T"), QStringLiteral("15"), QStringLiteral("16"),
        QStringLiteral("17"), QStringLiteral("19"), QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"),
        QStringLiteral("25"), QStringLiteral("26"), QStringLiteral("27"), QStringLiteral("28"), QStringLiteral("29"), QStringLiteral("30"),
        QStringLiteral("31"), QStringLiteral("32")};
}

// The collected-VAT lines of the sales side: those of a deposit invoice in box 01.
TFiltreCase TvaCollecteeVentes()
{
    TFiltreCase filtre{QString(), QString(), TSens::CreditMoinsDebit};
    filtre.TypeCompte = QStringLiteral("TVA due");
    filtre.Cote = TCote::Ventes;
    filtre.Collectee = true;
    return filtre;
}

const QString Acomptes = QStringLiteral("SELECT A.DF_NUM, A.DF_FACT_ASS FROM FACTACT A WHERE A.DF_VALIDE = 'T' AND A.DF_ANNULEE = 'F' AND ");
const QString Recettes = QStringLiteral("SELECT R.ID_EXERCICE, R.ID, R.ORDER_ID, R.TYPE_DF, R.DF_NUM, R.RC_DATE, R.RC_MONTANT_HT, R.RC_MONTANT_TVA "
                                        "FROM RECETTE R WHERE R.DF_NUM = :DF_NUM");
const QString LigneCollecteeAcompte = QStringLiteral("T.JOURNAL = '70' AND T.NATURE LIKE 'TVA collectée%' AND T.PER_DECLA_TVA = 0");

} // namespace

const QStringList& TMdDeclaTVA::CodesCases()
{
    static const QStringList codes = Codes();
    return codes;
}

TMdDeclaTVA::TMdDeclaTVA(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdDeclaTVA"));
    const QString record = QStringLiteral("SELECT * FROM DECLARATION_TVA_CA3 WHERE ID = :ID");
    DeclarerModifiable(TblDeclaTVA, QStringLiteral("TblDeclaTVA"), record, QStringLiteral("DECLARATION_TVA_CA3"), {QStringLiteral("ID")});
    DeclarerModifiable(TblDeclaTVAForcer, QStringLiteral("TblDeclaTVAForcer"), record, QStringLiteral("DECLARATION_TVA_CA3"), {QStringLiteral("ID")});
    DeclarerLecture(TblDeclaTVARecap, QStringLiteral("TblDeclaTVARecap"), record);
    DeclarerModifiable(TblListeDeclaTVA, QStringLiteral("TblListeDeclaTVA"), QStringLiteral("SELECT * FROM DECLA_TVA ORDER BY ID DESC"),
        QStringLiteral("DECLA_TVA"), {QStringLiteral("ID")});
    DeclarerModifiable(TblListeDeclaTVARglt, QStringLiteral("TblListeDeclaTVARglt"), QStringLiteral("SELECT * FROM DECLA_TVA_RGLT ORDER BY ID DESC"),
        QStringLiteral("DECLA_TVA_RGLT"), {QStringLiteral("ID")});
    DeclarerLecture(TblRechPaiement, QStringLiteral("TblRechPaiement"), QStringLiteral("SELECT * FROM DECLA_TVA_RGLT WHERE ID = :ID"));
    DeclarerLecture(QrBanque, QStringLiteral("QrBanque"), QStringLiteral("SELECT RBA_NOM, RBA_LIB FROM BANQUE ORDER BY RBA_NOM"));
    DeclarerLecture(QrTypePaiement, QStringLiteral("QrTypePaiement"), QStringLiteral("SELECT * FROM TYPE_PAIEMENT ORDER BY CODE"));
    DeclarerLecture(QrPeriodeTVA, QStringLiteral("QrPeriodeTVA"), QStringLiteral("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'PERIODE_TVA'"));
    DeclarerLecture(QrRechExercice, QStringLiteral("QrRechExercice"),
        QStringLiteral("SELECT ID FROM EXERCICES WHERE CAST(:DATE_DECLA AS DATE) BETWEEN CAST(DT_DEB_EX AS DATE) AND CAST(DT_FIN_EX AS DATE)"));
    DeclarerLecture(QrRechExercice2, QStringLiteral("QrRechExercice2"),
        QStringLiteral("SELECT MIN(DT_DEB_EX) AS DATE_MIN, MAX(DT_FIN_EX) AS DATE_MAX FROM EXERCICES"));
    DeclarerLecture(QrRechExercice3, QStringLiteral("QrRechExercice3"),
        QStringLiteral("SELECT ID FROM EXERCICES WHERE CAST(:DATE_PAIEMENT AS DATE) BETWEEN CAST(DT_DEB_EX AS DATE) AND CAST(DT_FIN_EX AS DATE)"));
    DeclarerLecture(
        QrCase22, QStringLiteral("QrCase22"), QStringLiteral("SELECT CASE_27, CASE_27A, CASE_26A, CASE_27J FROM DECLARATION_TVA_CA3 WHERE ID = :ID"));
    DeclarerLecture(QrRechRbt, QStringLiteral("QrRechRbt"),
        QStringLiteral("SELECT MONTANT_REGLE FROM DECLA_TVA_RGLT WHERE ID = :ID AND TYPE_RGLT = 'Remboursement'"));

    DeclarerLecture(
        QrRechAcompteDebit, QStringLiteral("QrRechAcompteDebit"), Acomptes + QStringLiteral("A.DF_DATE_VALID BETWEEN :DATE_DEBUT AND :DATE_FIN"));
    DeclarerLecture(QrRechAcompteDebit2, QStringLiteral("QrRechAcompteDebit2"), Acomptes + QStringLiteral("A.DF_DATE_VALID < :DATE_DEBUT"));
    DeclarerLecture(QrCase01Acpt, QStringLiteral("QrCase01Acpt"),
        SqlLignesCase(TvaCollecteeVentes(), QStringLiteral("T.DF_NUM = :DF_NUM AND T.DATE_PIECE BETWEEN :DATE_DEBUT AND :DATE_FIN")));
    DeclarerLecture(QrCase01Acpt2, QStringLiteral("QrCase01Acpt2"),
        SqlLignesCase(TvaCollecteeVentes(), QStringLiteral("T.DF_NUM = :DF_NUM AND T.DATE_PIECE < :DATE_DEBUT")));

    DeclarerLecture(QrRecette, QStringLiteral("QrRecette"), Recettes + QStringLiteral(" AND R.RC_DATE BETWEEN :DATE_DEBUT AND :DATE_FIN"));
    DeclarerLecture(QrRecetteJ, QStringLiteral("QrRecetteJ"),
        Recettes
            + QStringLiteral(" AND R.RC_DATE < :DATE_DEBUT AND NOT EXISTS (SELECT 1 FROM TRANSFERT_COMPTA T WHERE T.ID_EXERCICE = R.ID_EXERCICE "
                             "AND T.RECETTE_ID = R.ID AND T.RECETTE_ORDER_ID = R.ORDER_ID AND T.PER_DECLA_TVA > 0)"));
    DeclarerLecture(QrRecette2, QStringLiteral("QrRecette2"), Recettes + QStringLiteral(" AND R.RC_DATE < :DATE_DEBUT"));
    DeclarerLecture(QrRecette4, QStringLiteral("QrRecette4"), Recettes);
    DeclarerLecture(QrRechFact, QStringLiteral("QrRechFact"),
        QStringLiteral("SELECT DF_NUM, DF_DATE_REGLEE FROM FACTDEV WHERE DF_NUM = :DF_NUM AND DF_REGLEE = 'T'"));
    const QString acompte = QStringLiteral("SELECT A.DF_NUM, A.DF_FACT_ASS, A.DF_TYPE_TVA, A.DF_MONTANT_SOUMIS_TVA, A.DF_MONTANT_TVA, "
                                           "A.DF_MONTANT_NON_SOUMIS_TVA, A.DF_REGLEE, A.DF_DATE_REGLEE FROM FACTACT A");
    DeclarerLecture(
        QrRechAcompte, QStringLiteral("QrRechAcompte"), acompte + QStringLiteral(" WHERE A.DF_FACT_ASS = :DF_FACT_ASS AND A.DF_REGLEE = 'T'"));
    DeclarerLecture(QrRechAcompte3, QStringLiteral("QrRechAcompte3"), acompte);
    DeclarerLecture(QrRechAcompte4, QStringLiteral("QrRechAcompte4"),
        QStringLiteral("SELECT A.DF_NUM, A.DF_FACT_ASS, F.DF_REGLEE AS DF_REGLEE_1, F.DF_DATE_REGLEE AS DF_DATE_REGLEE_1 FROM FACTACT A "
                       "JOIN FACTDEV F ON A.DF_FACT_ASS = F.DF_NUM WHERE A.DF_FACT_ASS = :DF_NUM AND A.DF_REGLEE = 'T' AND F.DF_REGLEE = 'T'"));
    // One row per deposit, however many undeclared collected-VAT lines it has: a deposit is
    // taken off once per receipt.
    DeclarerLecture(QrRechAcompteT, QStringLiteral("QrRechAcompteT"),
        acompte
            + QStringLiteral(" WHERE A.DF_FACT_ASS = :DF_NUM AND A.DF_REGLEE = 'T' AND A.DF_DATE_REGLEE < :DATE_DEBUT "
                             "AND EXISTS (SELECT 1 FROM TRANSFERT_COMPTA T WHERE T.DF_NUM = A.DF_NUM AND ")
            + LigneCollecteeAcompte + QStringLiteral(")"));
    DeclarerLecture(QrRechAA, QStringLiteral("QrRechAA"),
        QStringLiteral("SELECT DF_NUM FROM FACTDEV WHERE DF_TYPE = 'AA' AND DF_DATE_REGLEE BETWEEN :DATE_DEBUT AND :DATE_FIN"));
    DeclarerLecture(QrRechAA2, QStringLiteral("QrRechAA2"),
        QStringLiteral("SELECT F.DF_NUM, (SELECT SUM(T.BASE_HT) FROM TRANSFERT_COMPTA T WHERE T.DF_NUM = F.DF_NUM AND ") + LigneCollecteeAcompte
            + QStringLiteral(") AS BASE_HT FROM FACTDEV F WHERE F.DF_TYPE = 'AA' AND F.DF_REGLEE = 'T' AND F.DF_DATE_REGLEE < :DATE_DEBUT "
                             "AND EXISTS (SELECT 1 FROM TRANSFERT_COMPTA T WHERE T.DF_NUM = F.DF_NUM AND ")
            + LigneCollecteeAcompte + QStringLiteral(")"));
    DeclarerLecture(QrRechPerDeclaTVA, QStringLiteral("QrRechPerDeclaTVA"),
        QStringLiteral("SELECT FIRST 1 DF_NUM FROM TRANSFERT_COMPTA WHERE DF_NUM = :DF_NUM AND DATE_ECHEANCE IS NOT NULL "
                       "AND (PER_DECLA_TVA = 0 OR PER_DECLA_TVA = :ID)"));

    const TFiltreCase& ventes = FiltreCase(QStringLiteral("01"));
    const TFiltreCase& nonTaxees = FiltreCase(QStringLiteral("05"));
    // Only the documents that can add to box 01 in the period: a receipt of their own or of one
    // of their settled deposits in it, or an untaxed line due in it.
    DeclarerLecture(QrCase01E, QStringLiteral("QrCase01E"),
        SqlDocumentsCase(ventes,
            QStringLiteral("(EXISTS (SELECT 1 FROM RECETTE R WHERE R.DF_NUM = T.DF_NUM AND R.RC_DATE BETWEEN :DATE_DEBUT AND :DATE_FIN) "
                           "OR EXISTS (SELECT 1 FROM FACTACT A JOIN RECETTE R ON R.DF_NUM = A.DF_NUM WHERE A.DF_FACT_ASS = T.DF_NUM "
                           "AND A.DF_REGLEE = 'T' AND R.RC_DATE BETWEEN :DATE_DEBUT AND :DATE_FIN) "
                           "OR EXISTS (SELECT 1 FROM TRANSFERT_COMPTA N JOIN PLAN_COMPTABLE P ON N.CODE_COMPTE = P.NUMERO WHERE N.DF_NUM = T.DF_NUM "
                           "AND N.DATE_ECHEANCE BETWEEN :DATE_DEBUT AND :DATE_FIN AND ")
                + ConditionsCase(nonTaxees, QStringLiteral("N"), QStringLiteral("P")) + QStringLiteral("))")));
    DeclarerLecture(
        QrCase01EJ, QStringLiteral("QrCase01EJ"), SqlDocumentsCase(ventes, QStringLiteral("T.DATE_ECHEANCE IS NOT NULL AND T.PER_DECLA_TVA = 0")));
    DeclarerLecture(QrCase05E_Fact, QStringLiteral("QrCase05E_Fact"),
        SqlLignesCase(nonTaxees, QStringLiteral("T.DF_NUM = :DF_NUM AND ") + ConditionDate(TTranche::PeriodeEncaissement)));
    DeclarerLecture(QrCase05EJ_Fact, QStringLiteral("QrCase05EJ_Fact"),
        SqlLignesCase(nonTaxees, QStringLiteral("T.DF_NUM = :DF_NUM AND ") + ConditionDate(TTranche::AnterieurEncaissement)));
    DeclarerLecture(QrCase05EJ_Acpt, QStringLiteral("QrCase05EJ_Acpt"), SqlDocumentsCase(nonTaxees, QStringLiteral("T.DATE_ECHEANCE < :DATE_DEBUT")));

    DeclarerProcedure(SpDatePeriodeTVA, QStringLiteral("SpDatePeriodeTVA"), QStringLiteral("DATE_PERIODE_TVA"));
    DeclarerProcedure(SpTransfertComptaTVA, QStringLiteral("SpTransfertComptaTVA"), QStringLiteral("TRANSFERT_COMPTA_TVA"));
    DeclarerProcedure(SpTransfertComptaTVA0, QStringLiteral("SpTransfertComptaTVA0"), QStringLiteral("TRANSFERT_COMPTA_TVA_0"));
    DeclarerProcedure(SpEnregPaiementTVA, QStringLiteral("SpEnregPaiementTVA"), QStringLiteral("TRANSFERT_COMPTA_PAIEMENT_TVA"));
    DeclarerProcedure(SpDdeRbtTVA, QStringLiteral("SpDdeRbtTVA"), QStringLiteral("TRANSFERT_COMPTA_TVA_DDE_RBT"));

    for (const TFiltreCase& filtre : FiltresCases())
        for (TTranche tranche : {TTranche::Periode, TTranche::Anterieur, TTranche::PeriodeEncaissement, TTranche::AnterieurEncaissement}) {
            const QString nom = QStringLiteral("QrCase") + filtre.Requete + SuffixeTranche(tranche);
            auto requete = std::make_unique<TSQuery>(this);
            DeclarerLecture(*requete, nom, SqlCase(filtre, tranche));
            casesRequetes_.emplace(nom, std::move(requete));
        }

    TblDeclaTVA.OnNewRecord = [this](TDataSet&) { InitialiserCases(); };
    TblDeclaTVA.AfterOpen = [this](TDataSet&) { LierChampsDeclaration(); };
    TblDeclaTVA.BeforePost = [this](TDataSet& DataSet) { TblDeclaTVABeforePost(DataSet); };
    TblDeclaTVAForcer.AfterOpen = [this](TDataSet&) { LierChampsForces(); };
    TblDeclaTVAForcer.BeforePost = [this](TDataSet& DataSet) { TblDeclaTVAForcerBeforePost(DataSet); };
    TblDeclaTVAForcer.AfterPost = [this](TDataSet& DataSet) { TblDeclaTVAForcerAfterPost(DataSet); };
    TblListeDeclaTVA.AfterPost = [this](TDataSet& DataSet) { TblListeDeclaTVAAfterPost(DataSet); };
    TblListeDeclaTVARglt.OnNewRecord = [this](TDataSet& DataSet) { TblListeDeclaTVARgltNewRecord(DataSet); };
    MdDeclaTVA = this;
}

TMdDeclaTVA::~TMdDeclaTVA()
{
    if (MdDeclaTVA == this)
        MdDeclaTVA = nullptr;
}

TMdDeclaTVA::TLectures::TLectures(TMdDeclaTVA& Module)
    : lecture_(std::make_unique<TReadGuard>(*Module.QrRecette.Database()))
{
    for (TSQuery* requete : {&Module.QrRecette, &Module.QrRecetteJ, &Module.QrRecette2, &Module.QrRecette4, &Module.QrRechFact, &Module.QrRechAcompte,
             &Module.QrRechAcompte4, &Module.QrRechAcompteT, &Module.QrRechPerDeclaTVA, &Module.QrCase05E_Fact, &Module.QrCase05EJ_Fact,
             &Module.QrCase01Acpt, &Module.QrCase01Acpt2})
        if (!requete->Prepared()) {
            requete->Prepare();
            preparees_.push_back(requete);
        }
}

// Unprepared at the end, so that no statement outlives the connection it was made on.
TMdDeclaTVA::TLectures::~TLectures()
{
    for (TSQuery* requete : preparees_)
        requete->UnPrepare();
}

TSQuery& TMdDeclaTVA::QrCase(const QString& Nom)
{
    const auto trouvee = casesRequetes_.find(Nom);
    if (trouvee == casesRequetes_.end())
        throw std::invalid_argument("unknown CA3 box query " + Nom.toStdString());
    return *trouvee->second;
}

void TMdDeclaTVA::InitialiserCases()
{
    for (const QString& code : CodesCases())
        for (const QString& variante : {QString(), QStringLiteral("A"), QStringLiteral("J")})
            TblDeclaTVA.FieldByName(QStringLiteral("CASE_") + code + variante).SetAsFloat(0);
}
