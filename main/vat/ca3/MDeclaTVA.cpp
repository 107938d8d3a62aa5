/*
 * Gives the datasets and stored procedures of the return their names and SQL, connects the events
 * of the edited tables, and hands out the box queries by name. The constructor does nearly all the
 * work: fixed reads first, then the deposit and receipt queries built from the filters of boxes 01
 * and 05, then one query for each box filter and slice and one grouped read for each slice. Since
 * the special queries and the box queries share the same filters, a change to the filter table
 * reaches both. The queries carry named parameters to be bound before a read.
 */
#include "MDeclaTVA.h"

#include "DeclarationModule.h"
#include "OutilsDonnees.h"

#include <stdexcept>

using donnees::Champ;

namespace {

// InitialiserCases writes three fields for each code, so a code added here needs its CASE_ column
// plus the A and J variants in the record. Codes ending in T are the tax columns beside a base.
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
    // Has no query name or box because it is not part of FiltresCases and cannot be found by
    // FiltreCase; it serves to build conditions only. No VAT codes are set, so lines of any rate
    // pass.
    TFiltreCase filtre{QString(), QString(), TSens::CreditMoinsDebit};
    filtre.TypeCompte = QStringLiteral("TVA due");
    filtre.Cote = TCote::Ventes;
    filtre.Collectee = true;
    return filtre;
}

// Ends with a space and no WHERE, so that a user can add a JOIN or a WHERE on the alias R. Each
// query made from it needs :ID bound besides its dates. Accepting PER_DECLA_TVA = :ID keeps
// DECLARABLE at 1 for lines this return has itself declared, so reading the return again gives the
// same answer.
const QString Recettes = QStringLiteral("SELECT R.DF_NUM, R.TYPE_DF, R.RC_DATE, R.RC_MONTANT_HT, R.RC_MONTANT_TVA, R.RC_NATURE, "
                                        "IIF(EXISTS (SELECT 1 FROM TRANSFERT_COMPTA D WHERE D.DF_NUM = R.DF_NUM AND D.DATE_ECHEANCE IS NOT NULL "
                                        "AND (D.PER_DECLA_TVA = 0 OR D.PER_DECLA_TVA = :ID)), 1, 0) AS DECLARABLE FROM RECETTE R ");
// A document with a line with a receipts date undeclared or declared by this return.
const QString Declarable = QStringLiteral(", IIF(EXISTS (SELECT 1 FROM TRANSFERT_COMPTA D WHERE D.DF_NUM = T.DF_NUM AND D.DATE_ECHEANCE IS NOT NULL "
                                          "AND (D.PER_DECLA_TVA = 0 OR D.PER_DECLA_TVA = :ID)), 1, 0) AS DECLARABLE");
// A receipt before the period that no return has declared.
const QString RecetteNonDeclaree
    = QStringLiteral("R.RC_DATE < :DATE_DEBUT AND NOT EXISTS (SELECT 1 FROM TRANSFERT_COMPTA T WHERE T.ID_EXERCICE = R.ID_EXERCICE "
                     "AND T.RECETTE_ID = R.ID AND T.RECETTE_ORDER_ID = R.ORDER_ID AND T.PER_DECLA_TVA > 0)");
// Works on a TRANSFERT_COMPTA line under the alias T, so it goes inside an EXISTS that declares T.
// The label is matched by its start, accent included: a change in the wording of posted lines
// would make this find nothing.
const QString LigneCollecteeAcompte = QStringLiteral("T.JOURNAL = '70' AND T.NATURE LIKE 'TVA collectée%' AND T.PER_DECLA_TVA = 0");

} // namespace

// Built once at the first call; the reference stays valid until the program ends.
const QStringList& TMdDeclaTVA::CodesCases()
{
    static const QStringList codes = Codes();
    return codes;
}

TMdDeclaTVA::TMdDeclaTVA(QObject* owner, bool Globale)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdDeclaTVA"));
    // Three datasets read the same row by :ID: two can be edited and one is read only. The
    // computed return and the forced values have separate datasets so that each can have its own
    // events, connected at the end of the constructor.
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
    // Both sides are cast to DATE so that a time of day cannot push a date out of its exercise: 31
    // December at 15:00 would otherwise be after an end stored as 31 December at 00:00.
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

    // These refer to entries of the static filter table and are not copies. FiltreCase throws for
    // an unknown name, so renaming query 01 or 05 in the table would make this constructor fail.
    const TFiltreCase& ventes = FiltreCase(QStringLiteral("01"));
    const TFiltreCase& nonTaxees = FiltreCase(QStringLiteral("05"));
    // Leaves the parenthesis of EXISTS open: each text that uses it adds its conditions on A and
    // then closes it. It refers to the outer line as T.
    const QString acompteValide
        = QStringLiteral("EXISTS (SELECT 1 FROM FACTACT A WHERE A.DF_NUM = T.DF_NUM AND A.DF_VALIDE = 'T' AND A.DF_ANNULEE = 'F' AND ");
    // A deposit whose invoice falls in its own period leaves box 01 there at once: the invoice's
    // line declares the whole sale.
    const QString acomptesPeriode = QStringLiteral("T.DATE_PIECE BETWEEN :DATE_DEBUT AND :DATE_FIN AND ") + acompteValide
        + QStringLiteral("A.DF_DATE_VALID BETWEEN :DATE_DEBUT AND :DATE_FIN AND NOT ")
        + SqlExisteLigneCase(ventes, QStringLiteral("A.DF_FACT_ASS"), QStringLiteral("V.DATE_PIECE BETWEEN :DATE_DEBUT AND :DATE_FIN"))
        + QStringLiteral(")");
    // The counterpart for deposits of an earlier period, with EXISTS where the text above has NOT
    // EXISTS. A deposit validated in March whose invoice has a box 01 line in April is found by
    // the first text for March, when the invoice had no line yet, and by this one for April. Until
    // the invoice has such a line in the period read, the deposit is not found here.
    const QString acomptesAnterieurs = QStringLiteral("T.DATE_PIECE < :DATE_DEBUT AND ") + acompteValide
        + QStringLiteral("A.DF_DATE_VALID < :DATE_DEBUT AND ")
        + SqlExisteLigneCase(ventes, QStringLiteral("A.DF_FACT_ASS"), QStringLiteral("V.DATE_PIECE BETWEEN :DATE_DEBUT AND :DATE_FIN"))
        + QStringLiteral(")");
    // The sum is null, not 0, when no deposit line matches.
    DeclarerLecture(QrCase01Acpt, QStringLiteral("QrCase01Acpt"), SqlSommeBasesCase(TvaCollecteeVentes(), acomptesPeriode));
    DeclarerLecture(QrCase01Acpt2, QStringLiteral("QrCase01Acpt2"), SqlSommeBasesCase(TvaCollecteeVentes(), acomptesAnterieurs));
    // Takes the same filter and condition text as QrCase01Acpt, so the lines listed are the ones
    // behind its sum. Change the condition in the shared text, not in one of the two queries.
    DeclarerLecture(QrCase01AcptLignes, QStringLiteral("QrCase01AcptLignes"), SqlLignesCase(TvaCollecteeVentes(), acomptesPeriode));
    DeclarerLecture(QrCase01Acpt2Lignes, QStringLiteral("QrCase01Acpt2Lignes"), SqlLignesCase(TvaCollecteeVentes(), acomptesAnterieurs));

    DeclarerLecture(QrRecette, QStringLiteral("QrRecette"), Recettes + QStringLiteral("WHERE R.RC_DATE BETWEEN :DATE_DEBUT AND :DATE_FIN"));
    // A receipt counts as undeclared until an accounting line tied to it by exercise, receipt and
    // order number has PER_DECLA_TVA above 0. A receipt with no accounting line at all therefore
    // counts as undeclared too.
    DeclarerLecture(QrRecetteJ, QStringLiteral("QrRecetteJ"), Recettes + QStringLiteral("WHERE ") + RecetteNonDeclaree);
    // The inner join keeps receipts of deposits only. Unlike QrRecetteJ it does not ask whether
    // they were declared.
    DeclarerLecture(
        QrRecette2, QStringLiteral("QrRecette2"), Recettes + QStringLiteral("JOIN FACTACT A ON A.DF_NUM = R.DF_NUM WHERE R.RC_DATE < :DATE_DEBUT"));
    // COALESCE makes a null VAT amount count as zero. No date limits this read, so only :ID is to
    // be bound.
    DeclarerLecture(QrRecette4, QStringLiteral("QrRecette4"),
        Recettes + QStringLiteral("JOIN FACTACT A ON A.DF_NUM = R.DF_NUM WHERE COALESCE(R.RC_MONTANT_TVA, 0) = 0"));
    // UNION, not UNION ALL, so an invoice with several receipts, or with one in the period and one
    // before it, comes out once.
    DeclarerLecture(QrRechFact, QStringLiteral("QrRechFact"),
        QStringLiteral("SELECT F.DF_NUM, F.DF_DATE_REGLEE FROM RECETTE R JOIN FACTDEV F ON F.DF_NUM = R.DF_NUM WHERE F.DF_REGLEE = 'T' "
                       "AND R.RC_DATE BETWEEN :DATE_DEBUT AND :DATE_FIN UNION SELECT F.DF_NUM, F.DF_DATE_REGLEE FROM RECETTE R "
                       "JOIN FACTDEV F ON F.DF_NUM = R.DF_NUM WHERE F.DF_REGLEE = 'T' AND ")
            + RecetteNonDeclaree);
    DeclarerLecture(QrRechAcompte3, QStringLiteral("QrRechAcompte3"),
        QStringLiteral("SELECT A.DF_NUM, A.DF_FACT_ASS, A.DF_TYPE_TVA, A.DF_MONTANT_SOUMIS_TVA, A.DF_MONTANT_TVA, A.DF_MONTANT_NON_SOUMIS_TVA, "
                       "A.DF_REGLEE, A.DF_DATE_ACT FROM FACTACT A"));
    // Pairs a settled deposit with its settled invoice; the date returned is the invoice's, not
    // the deposit's.
    DeclarerLecture(QrRechAcompte4, QStringLiteral("QrRechAcompte4"),
        QStringLiteral("SELECT A.DF_NUM, A.DF_FACT_ASS, F.DF_DATE_REGLEE FROM FACTACT A JOIN FACTDEV F ON A.DF_FACT_ASS = F.DF_NUM "
                       "WHERE A.DF_REGLEE = 'T' AND F.DF_REGLEE = 'T'"));
    // One row per receipt, however many undeclared collected-VAT lines its deposit has: a
    // deposit is taken off once per receipt. An invoice whose receipt in the period posts the
    // reversal of the deposit's VAT has it taken off by that line already.
    DeclarerLecture(QrRechAcompteT, QStringLiteral("QrRechAcompteT"),
        QStringLiteral("SELECT A.DF_FACT_ASS, A.DF_TYPE_TVA, R.RC_MONTANT_HT, R.RC_MONTANT_TVA, ") + SqlRangSolde(QStringLiteral("A.DF_FACT_ASS"))
            + QStringLiteral(
                " AS RANG FROM FACTACT A JOIN RECETTE R ON R.DF_NUM = A.DF_NUM WHERE A.DF_REGLEE = 'T' AND A.DF_DATE_REGLEE < :DATE_DEBUT "
                "AND R.RC_DATE < :DATE_DEBUT AND R.RC_MONTANT_TVA > 0 AND EXISTS (SELECT 1 FROM TRANSFERT_COMPTA T WHERE T.DF_NUM = A.DF_NUM AND ")
            + LigneCollecteeAcompte
            + QStringLiteral(
                ") AND NOT EXISTS (SELECT 1 FROM TRANSFERT_COMPTA X WHERE X.DF_NUM = A.DF_FACT_ASS "
                "AND X.DATE_ECHEANCE BETWEEN :DATE_DEBUT AND :DATE_FIN AND X.NATURE LIKE 'TVA collectée - Acompte ' || A.DF_NUM || ' %')"));
    DeclarerLecture(QrRechAA, QStringLiteral("QrRechAA"),
        QStringLiteral("SELECT DF_NUM FROM FACTDEV WHERE DF_TYPE = 'AA' AND DF_DATE_REGLEE BETWEEN :DATE_DEBUT AND :DATE_FIN"));
    // Adds to the date test an undeclared collected-VAT line, so a document of an earlier period
    // drops out once no such line is left at 0. QrRechAA, for the period itself, makes no such
    // test.
    DeclarerLecture(QrRechAA2, QStringLiteral("QrRechAA2"),
        QStringLiteral("SELECT F.DF_NUM FROM FACTDEV F WHERE F.DF_TYPE = 'AA' AND F.DF_REGLEE = 'T' AND F.DF_DATE_REGLEE < :DATE_DEBUT "
                       "AND EXISTS (SELECT 1 FROM TRANSFERT_COMPTA T WHERE T.DF_NUM = F.DF_NUM AND ")
            + LigneCollecteeAcompte + QStringLiteral(")"));

    // Only the documents that can add to box 01 in the period: a receipt of their own or of one
    // of their settled deposits in it, or an untaxed line due in it.
    DeclarerLecture(QrCase01E, QStringLiteral("QrCase01E"),
        QStringLiteral("SELECT R.DF_NUM FROM RECETTE R WHERE R.RC_DATE BETWEEN :DATE_DEBUT AND :DATE_FIN AND ")
            + SqlExisteLigneCase(ventes, QStringLiteral("R.DF_NUM"))
            + QStringLiteral(" UNION SELECT A.DF_FACT_ASS FROM FACTACT A JOIN RECETTE R ON R.DF_NUM = A.DF_NUM WHERE A.DF_REGLEE = 'T' "
                             "AND R.RC_DATE BETWEEN :DATE_DEBUT AND :DATE_FIN AND ")
            + SqlExisteLigneCase(ventes, QStringLiteral("A.DF_FACT_ASS")) + QStringLiteral(" UNION ")
            + SqlDocumentsCase(nonTaxees,
                QStringLiteral("T.DATE_ECHEANCE BETWEEN :DATE_DEBUT AND :DATE_FIN AND ") + SqlExisteLigneCase(ventes, QStringLiteral("T.DF_NUM")),
                false, PlanLignesCodesEcheance())
            + QStringLiteral(" ORDER BY 1"));
    // The documents with an undeclared sale that can add to it before the period: an earlier
    // receipt undeclared, or an earlier untaxed line due.
    const QString venteNonDeclaree = QStringLiteral("V.DATE_ECHEANCE IS NOT NULL AND V.PER_DECLA_TVA = 0");
    // venteNonDeclaree is written on V because SqlExisteLigneCase gives its lines that alias.
    // UNION drops a document found both by its receipt and by its untaxed line. SqlDocumentsCase
    // is told not to sort, since the order must follow the last member; ORDER BY 1 does it there
    // by position. The plan covers the T and C of that member alone.
    DeclarerLecture(QrCase01EJ, QStringLiteral("QrCase01EJ"),
        QStringLiteral("SELECT R.DF_NUM FROM RECETTE R WHERE ") + RecetteNonDeclaree + QStringLiteral(" AND ")
            + SqlExisteLigneCase(ventes, QStringLiteral("R.DF_NUM"), venteNonDeclaree) + QStringLiteral(" UNION ")
            + SqlDocumentsCase(nonTaxees,
                ConditionDate(TTranche::AnterieurEncaissement) + QStringLiteral(" AND ")
                    + SqlExisteLigneCase(ventes, QStringLiteral("T.DF_NUM"), venteNonDeclaree),
                false, PlanLignesCodesEcheance())
            + QStringLiteral(" ORDER BY 1"));
    // Needs :ID for DECLARABLE as well as the two dates. The sum takes the lines due in the period
    // whatever their PER_DECLA_TVA; whether the document is open to this return is told by
    // DECLARABLE.
    DeclarerLecture(QrCase05E_Fact, QStringLiteral("QrCase05E_Fact"),
        SqlSommesDocumentsCase(nonTaxees, Declarable, ConditionDate(TTranche::PeriodeEncaissement), PlanLignesCodesEcheance()));
    // The slice itself requires PER_DECLA_TVA = 0, so lines already declared are not in the sum,
    // even those declared by the return in :ID.
    DeclarerLecture(QrCase05EJ_Fact, QStringLiteral("QrCase05EJ_Fact"),
        SqlSommesDocumentsCase(nonTaxees, Declarable, ConditionDate(TTranche::AnterieurEncaissement), PlanLignesCodesEcheance()));
    // The date is written out instead of taken from ConditionDate, which would add PER_DECLA_TVA =
    // 0: documents whose earlier lines are already declared are listed here too.
    DeclarerLecture(QrCase05EJ_Acpt, QStringLiteral("QrCase05EJ_Acpt"),
        SqlDocumentsCase(nonTaxees, QStringLiteral("T.DATE_ECHEANCE < :DATE_DEBUT"), true, PlanLignesCodesEcheance()));

    DeclarerProcedure(SpDatePeriodeTVA, QStringLiteral("SpDatePeriodeTVA"), QStringLiteral("DATE_PERIODE_TVA"));
    DeclarerProcedure(SpTransfertComptaTVA, QStringLiteral("SpTransfertComptaTVA"), QStringLiteral("TRANSFERT_COMPTA_TVA"));
    DeclarerProcedure(SpTransfertComptaTVA0, QStringLiteral("SpTransfertComptaTVA0"), QStringLiteral("TRANSFERT_COMPTA_TVA_0"));
    DeclarerProcedure(SpEnregPaiementTVA, QStringLiteral("SpEnregPaiementTVA"), QStringLiteral("TRANSFERT_COMPTA_PAIEMENT_TVA"));
    DeclarerProcedure(SpDdeRbtTVA, QStringLiteral("SpDdeRbtTVA"), QStringLiteral("TRANSFERT_COMPTA_TVA_DDE_RBT"));

    // The 19 filters in 4 slices give 76 queries. Filter "08b" in the earlier receipts slice
    // becomes QrCase08bEJ, the full name that QrCase expects.
    for (const TFiltreCase& filtre : FiltresCases())
        for (TTranche tranche : {TTranche::Periode, TTranche::Anterieur, TTranche::PeriodeEncaissement, TTranche::AnterieurEncaissement}) {
            const QString nom = QStringLiteral("QrCase") + filtre.Requete + SuffixeTranche(tranche);
            auto requete = std::make_unique<TSQuery>(this);
            // Must come before the move into the map, after which the local pointer is null.
            DeclarerLecture(*requete, nom, SqlCase(filtre, tranche));
            casesRequetes_.emplace(nom, std::move(requete));
        }
    // One grouped read for each slice, whose groups can be tested against the box filters with
    // FiltreAccepte instead of opening each box query. The two earlier slices also need :DEPUIS.
    for (TTranche tranche : {TTranche::Periode, TTranche::Anterieur, TTranche::PeriodeEncaissement, TTranche::AnterieurEncaissement}) {
        auto groupes = std::make_unique<TSQuery>(this);
        DeclarerLecture(*groupes, QStringLiteral("QrGroupesCases") + SuffixeTranche(tranche), SqlGroupesCases(tranche));
        groupesRequetes_.emplace(tranche, std::move(groupes));
    }

    // Sets the boxes of a new record to 0, so that they do not start as null.
    TblDeclaTVA.OnNewRecord = [this](TDataSet&) { InitialiserCases(); };
    TblDeclaTVA.AfterOpen = [this](TDataSet&) { LierChampsDeclaration(); };
    TblDeclaTVA.BeforePost = [this](TDataSet& DataSet) { TblDeclaTVABeforePost(DataSet); };
    // Saving forced values runs the handlers of this table and not those of TblDeclaTVA, though
    // both write the same record. A rule that must hold for both kinds of save has to be reached
    // from both BeforePost handlers.
    TblDeclaTVAForcer.AfterOpen = [this](TDataSet&) { LierChampsForces(); };
    TblDeclaTVAForcer.BeforePost = [this](TDataSet& DataSet) { TblDeclaTVAForcerBeforePost(DataSet); };
    TblDeclaTVAForcer.AfterPost = [this](TDataSet& DataSet) { TblDeclaTVAForcerAfterPost(DataSet); };
    TblListeDeclaTVA.AfterPost = [this](TDataSet& DataSet) { TblListeDeclaTVAAfterPost(DataSet); };
    TblListeDeclaTVARglt.OnNewRecord = [this](TDataSet& DataSet) { TblListeDeclaTVARgltNewRecord(DataSet); };
    // Done last, once the datasets are ready. A second global module replaces the first in
    // MdDeclaTVA; one built with Globale false leaves the pointer alone.
    if (Globale)
        MdDeclaTVA = this;
}

// Clears the global pointer only if it still points here, so destroying a local module, or one
// that was replaced, does not take the current one away.
TMdDeclaTVA::~TMdDeclaTVA()
{
    if (MdDeclaTVA == this)
        MdDeclaTVA = nullptr;
}

// Takes the full name with prefix and slice, such as "QrCase01J", where FiltreCase takes "01". The
// reference is to a query the module owns, so it must not be kept after the module is gone. An
// unknown name throws.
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
