/*
 * Gathers the receipts of a type and a customer over the fiscal years of QrExercice, takes off the
 * credit notes found on their documents and writes the sorted lines to CdsStat. Calculer drives
 * the whole: ParcourirStatistiques walks the receipts, and a callback adds up the total and adds a
 * line where a credit note exists. The lines stay in memory until the walk ends, because a credit
 * note may carry another date or year than its receipt. A stored procedure then gives the initial
 * amount.
 */
#include "MStatRecette.h"

#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "StatistiquesLivre.h"

#include <QSet>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// The numbered markers take an extra column and an extra condition. QString::arg replaces only
// numbered markers, so %ENTITE% is still there for the entity's condition.
const QString sqlRecettes
    = QStringLiteral("Select R.ID_EXERCICE, R.RC_DATE, R.ID, R.RC_MONTANT, R.RC_TYP_REC, T.LIB_TYP_REC, R.RC_NATURE, C.CLI_CODE, C.CLI_RAISOC, "
                     "E.DT_DEB_EX, E.DT_FIN_EX, R.TYPE_DF, R.DF_NUM%1 "
                     "From RECETTE R Join TYPE_RECETTE T On T.CODE_TYP_REC = R.RC_TYP_REC Join EXERCICES E On E.ID = R.ID_EXERCICE "
                     "Left Join CLIENT C On C.CLI_CODE = R.RC_CLI_CODE "
                     "Where R.ID_EXERCICE = :ID_EXERCICE And R.RC_TYP_REC = :RC_TYPE_REC%2 %ENTITE% "
                     "Order By R.ID_EXERCICE, R.RC_DATE, R.RC_MONTANT");

// The names are matched by position, so their order must follow the members of
// TChampsStatistiques.
const TChampsStatistiques champs = {"RC_DATE", "RC_MONTANT", "RC_TYP_REC", "LIB_TYP_REC", "RC_NATURE", "CLI_CODE", "CLI_RAISOC", "RC_TYPE_REC",
    "CLI_CODE", "RC_DATE", "CODE_TYPE_REC", "LIB_TYPE_REC", "CLI_CODE", "CLI_RAISOC"};

} // namespace

// The first text also selects the entity; the second is restricted to one customer through
// :CLI_CODE. Both are kept as members because Calculer starts again from them at each request.
TMdStatRecette::TMdStatRecette(QObject* owner)
    : QObject(owner)
    , sqlRecDep_(sqlRecettes.arg(QStringLiteral(", R.ENTITE_RAISOC"), QString()))
    , sqlRecDep2_(sqlRecettes.arg(QString(), QStringLiteral(" And R.RC_CLI_CODE = :CLI_CODE")))
{
    setObjectName(QStringLiteral("MdStatRecette"));
    DeclarerLecture(QrTypeRecette, QStringLiteral("QrTypeRecette"),
        QStringLiteral("Select CODE_TYP_REC, LIB_TYP_REC, SUPP_POSS From TYPE_RECETTE Order By CODE_TYP_REC"));
    DeclarerLecture(QrClient, QStringLiteral("QrClient"),
        QStringLiteral("Select CLI_CODE, CLI_RAISOC, Cast(CLI_CODE || ' - ' || Coalesce(CLI_RAISOC, '') As VarChar(70)) As CLIENT "
                       "From CLIENT Order By CLI_CODE"));
    DeclarerExercicesStatistiques(QrExercice);
    DeclarerLecture(QrRecDep, QStringLiteral("QrRecDep"), sqlRecDep_);
    DeclarerLecture(QrRecDep2, QStringLiteral("QrRecDep2"), sqlRecDep2_);
    DeclarerLecture(QrRechAvoir, QStringLiteral("QrRechAvoir"),
        QStringLiteral("Select A.AC_DATE, A.AC_MONTANT, A.DF_NUM_AV, A.ID_EXERCICE, E.DT_DEB_EX, E.DT_FIN_EX "
                       "From ACHAT A Join EXERCICES E On E.ID = A.ID_EXERCICE "
                       "Where A.DF_NUM = :DF_NUM And A.AC_TYPE_DEP = 'AVOIR' And Coalesce(A.DF_NUM_RBT, '') = '' "
                       "Order By A.AC_DATE, A.ID"));
    DeclarerStatistiques(CdsStat, champs, 100);
    DsStat.SetDataSet(&CdsStat);
    MdStatRecette = this;
}

TMdStatRecette::~TMdStatRecette()
{
    if (MdStatRecette == this)
        MdStatRecette = nullptr;
}

TMdStatRecette::TResultat TMdStatRecette::Calculer(
    const QString& TypeRecette, const QString& Client, const QString& Entite, const QDate& DebutExercice, const QDate& FinExercice)
{
    // The texts as declared are set back before each request, with the entity's condition.
    TSQuery& recettes = LectureStatistiques(QrRecDep, sqlRecDep_, QrRecDep2, sqlRecDep2_, Client, QStringLiteral("R.ENTITE_RAISOC"), Entite);

    TResultat resultat;
    std::vector<TLigneStatistique> lignes;
    // A document settled in several receipts has its credit note taken off once.
    QSet<QString> avoirsDeduits;
    const auto date = [](TDataSet& D, const char* Champ) { return D.FieldByName(QString::fromLatin1(Champ)).AsDateTime().date(); };
    ParcourirStatistiques(QrExercice, recettes, champs, TypesChoisis(QrTypeRecette, "CODE_TYP_REC", TypeRecette), Client, Entite,
        [&](TLigneStatistique& ligne, TSQuery& Lecture) {
            // The receipt is counted before any test on its document: the returns below skip only
            // the credit note, not the receipt.
            resultat.Trouve = true;
            resultat.Total += ligne.Montant;
            lignes.push_back(ligne);

            const QString typeDocument = Lecture.FieldByName(QStringLiteral("TYPE_DF")).AsString();
            const QString document = Lecture.FieldByName(QStringLiteral("DF_NUM")).AsString();
            if ((typeDocument != QLatin1String("FA") && typeDocument != QLatin1String("AC")) || document.isEmpty()
                || avoirsDeduits.contains(document))
                return;
            // The query is closed before its parameter changes, so that it runs again for this
            // document.
            QrRechAvoir.Close();
            QrRechAvoir.ParamByName(QStringLiteral("DF_NUM")).SetAsString(document);
            QrRechAvoir.Open();
            if (QrRechAvoir.IsEmpty())
                return;
            // Recorded only when a credit note is found. With receipts of 60.00 and 40.00 on one
            // document and a credit note of 30.00, the first receipt takes it off, the second
            // finds the document here, and the total is 70.00.
            avoirsDeduits.insert(document);
            // Starts as a copy of the receipt's line to keep its customer; the date, the fiscal
            // year with its bounds, the wording, the amount and the type are then replaced.
            TLigneStatistique avoir = ligne;
            const double montantAvoir = QrRechAvoir.FieldByName(QStringLiteral("AC_MONTANT")).AsFloat();
            avoir.Date = date(QrRechAvoir, "AC_DATE");
            avoir.Exercice = QrRechAvoir.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger();
            avoir.Du = date(QrRechAvoir, "DT_DEB_EX");
            avoir.Au = date(QrRechAvoir, "DT_FIN_EX");
            avoir.Nature = QStringLiteral("Avoir du règlement N° %1 - Avoir N°%2")
                               .arg(ligne.Id)
                               .arg(QrRechAvoir.FieldByName(QStringLiteral("DF_NUM_AV")).AsString());
            avoir.Montant = -montantAvoir;
            avoir.CodeType = QStringLiteral("AVOIR");
            avoir.LibelleType = QStringLiteral("Avoir");
            resultat.Total -= montantAvoir;
            lignes.push_back(avoir);
        });
    QrRechAvoir.Close();

    // Puts each credit note at its own year and date, away from its receipt if need be. Lines
    // equal on the four keys keep the order in which they were added.
    std::stable_sort(lignes.begin(), lignes.end(), [](const TLigneStatistique& a, const TLigneStatistique& b) {
        return std::tie(a.Exercice, a.Date, a.CodeType, a.CodeTiers) < std::tie(b.Exercice, b.Date, b.CodeType, b.CodeTiers);
    });
    EcrireStatistiques(CdsStat, champs, lignes);

    // The initial amount depends on the dates and the entity alone, not on the type or customer
    // chosen, and adds the procedure's two outputs.
    TStoredProc& ca = ExecuterProcedure(
        MdBaseFactDev->SpCalculInitCA, {{"DATE_DEB", DebutExercice}, {"DATE_FIN", FinExercice}, {"ENTITE_RAISOC", EntiteDemandee(Entite)}});
    resultat.MontantInitial
        = ca.ParamByName(QStringLiteral("MNT_CA_INIT_BIENS")).AsFloat() + ca.ParamByName(QStringLiteral("MNT_CA_INIT_SERV")).AsFloat();
    return resultat;
}
