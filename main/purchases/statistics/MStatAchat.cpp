/*
 * Reads the expenses of each fiscal year for the chosen types and supplier, adds them up, sorts
 * them for the layouts' groups and writes them to CdsStat. Two variants of one request serve the
 * case with a supplier and the case without. The opening expenses come separately from a stored
 * procedure and are not part of the rows' total.
 */
#include "MStatAchat.h"

#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "StatistiquesLivre.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// The left join keeps an expense without supplier, while the inner joins drop one whose type or
// fiscal year is not found. Coalesce makes a null refund number count as empty. The constructor
// fills %1 with nothing or with the supplier's condition; %ENTITE% is not a numbered marker, so
// arg leaves it in the text for the entity's condition.
const QString sqlDepenses
    = QStringLiteral("Select A.ID_EXERCICE, A.AC_DATE, A.ID, A.AC_MONTANT, A.AC_TYPE_DEP, T.LIB_TYP_DEP, A.AC_NATURE, F.FOU_CODE, F.FOU_RAISOC, "
                     "E.DT_DEB_EX, E.DT_FIN_EX "
                     "From ACHAT A Left Join FOURNISSEUR F On F.FOU_CODE = A.AC_FOU_CODE "
                     "Join TYPE_DEPENSE T On T.CODE_TYP_DEP = A.AC_TYPE_DEP Join EXERCICES E On E.ID = A.ID_EXERCICE "
                     "Where A.ID_EXERCICE = :ID_EXERCICE And A.AC_TYPE_DEP = :AC_TYPE_DEP And A.AC_TYPE_DEP <> 'AVOIR' "
                     "And Coalesce(A.DF_NUM_RBT, '') = ''%1 %ENTITE% "
                     "Order By A.ID_EXERCICE, A.AC_DATE, A.AC_MONTANT");

const TChampsStatistiques champs = {"AC_DATE", "AC_MONTANT", "AC_TYPE_DEP", "LIB_TYP_DEP", "AC_NATURE", "FOU_CODE", "FOU_RAISOC", "AC_TYPE_DEP",
    "FOU_CODE", "AC_DATE", "CODE_TYPE_DEP", "LIB_TYPE_DEP", "FOU_CODE", "FOU_RAISOC"};

} // namespace

TMdStatAchat::TMdStatAchat(QObject* owner)
    : QObject(owner)
    , sqlRecDep_(sqlDepenses.arg(QString()))
    , sqlRecDep2_(sqlDepenses.arg(QStringLiteral(" And A.AC_FOU_CODE = :FOU_CODE")))
{
    setObjectName(QStringLiteral("MdStatAchat"));
    DeclarerLecture(QrTypeDepense, QStringLiteral("QrTypeDepense"),
        QStringLiteral("Select CODE_TYP_DEP, SUPP_POSS, SAISIE_ACHAT, LIB_TYP_DEP From TYPE_DEPENSE Where CODE_TYP_DEP <> 'AVOIR' "
                       "Order By CODE_TYP_DEP"));
    DeclarerLecture(QrFournisseur, QStringLiteral("QrFournisseur"),
        QStringLiteral("Select FOU_CODE, FOU_RAISOC, Cast(FOU_CODE || ' - ' || Coalesce(FOU_RAISOC, '') As VarChar(70)) As FOUR "
                       "From FOURNISSEUR Order By FOU_CODE"));
    DeclarerExercicesStatistiques(QrExercice);
    DeclarerLecture(QrRecDep, QStringLiteral("QrRecDep"), sqlRecDep_);
    DeclarerLecture(QrRecDep2, QStringLiteral("QrRecDep2"), sqlRecDep2_);
    DeclarerStatistiques(CdsStat, champs, 60);
    DsStat.SetDataSet(&CdsStat);
    MdStatAchat = this;
}

TMdStatAchat::~TMdStatAchat()
{
    if (MdStatAchat == this)
        MdStatAchat = nullptr;
}

// Total grows in the same callback that collects the rows, so it always matches the statement:
// rows of 50 and 30 give 80. With nothing found it stays 0 and the empty list is still passed on
// to CdsStat.
TMdStatAchat::TResultat TMdStatAchat::Calculer(
    const QString& TypeDepense, const QString& Fournisseur, const QString& Entite, const QDate& DebutExercice, const QDate& FinExercice)
{
    // The texts as declared are set back before each request, with the entity's condition.
    TSQuery& depenses = LectureStatistiques(QrRecDep, sqlRecDep_, QrRecDep2, sqlRecDep2_, Fournisseur, QStringLiteral("A.ENTITE_RAISOC"), Entite);

    TResultat resultat;
    std::vector<TLigneStatistique> lignes;
    ParcourirStatistiques(QrExercice, depenses, champs, TypesChoisis(QrTypeDepense, "CODE_TYP_DEP", TypeDepense), Fournisseur, Entite,
        [&](TLigneStatistique& Ligne, TSQuery&) {
            resultat.Total += Ligne.Montant;
            lignes.push_back(Ligne);
        });
    // The order of the layouts' groups; within a supplier the payment dates stay in order.
    std::stable_sort(lignes.begin(), lignes.end(), [](const TLigneStatistique& a, const TLigneStatistique& b) {
        // The keys compare from left to right: (1, B, F001), (1, A, F002), (1, A, F001) become
        // A/F001, A/F002, B/F001 within fiscal year 1. The layouts start a band when the type
        // changes, so rows of one type must stay together.
        return std::tie(a.Exercice, a.CodeType, a.CodeTiers) < std::tie(b.Exercice, b.CodeType, b.CodeTiers);
    });
    EcrireStatistiques(CdsStat, champs, lignes);

    // Only the dates and the entity are passed: the opening expenses do not depend on the chosen
    // type or supplier.
    TStoredProc& dep = ExecuterProcedure(
        MdBaseFactDev->SpCalculInitCADep, {{"DATE_DEB", DebutExercice}, {"DATE_FIN", FinExercice}, {"ENTITE_RAISOC", EntiteDemandee(Entite)}});
    resultat.MontantInitial = dep.ParamByName(QStringLiteral("MNT_CA_INIT_DEP")).AsFloat();
    return resultat;
}
