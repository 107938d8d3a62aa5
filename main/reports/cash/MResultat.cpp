/*
 * Works in two steps that must run in order for the same period. PreparerDepenses opens the
 * queries and fills CdsDepense; CalculerRecettes then reads the receipts left open, fills
 * CdsRecette and totals both sides. The second step also appends the opening expenses to
 * CdsDepense, so each run of it needs a fresh PreparerDepenses, or that row would be added again.
 */
#include "MResultat.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "RecettesNettes.h"

using namespace donnees;

namespace {

// The field names are passed in because the two datasets spell them differently: "MONTANT" for
// expenses, "Montant" for receipts.
void Ajouter(TClientDataSet& Donnees, const char* Libelle, const char* Montant, const QString& Texte, double Valeur)
{
    Donnees.Append();
    Champ(Donnees, Libelle).SetAsString(Texte);
    Champ(Donnees, Montant).SetAsFloat(Valeur);
    Donnees.Post();
}

} // namespace

TMdResultat::TMdResultat(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdResultat"));
    // The contribution types are left out because their amounts come from QrRgltCharges; taking
    // both would count them twice. The join also drops expenses whose type has no TYPE_DEPENSE
    // row.
    DeclarerLecture(QrDepense, QStringLiteral("QrDepense"),
        QStringLiteral("Select A.AC_TYPE_DEP || ' - ' || D.LIB_TYP_DEP As TYPE_DEP, Sum(A.AC_MONTANT) As MONTANT From ACHAT A, TYPE_DEPENSE D "
                       "Where Cast(A.AC_DATE As Date) Between :DATE_DEB And :DATE_FIN And A.AC_TYPE_DEP = D.CODE_TYP_DEP "
                       "And A.AC_TYPE_DEP Not In ('AVOIR', 'CHRGES SOC', 'CONT FORM', 'TAXE_FC') Group By 1"));
    // With no extra condition, "GAINSDIV" and "PERTE" receipts are read too.
    DeclarerLecture(QrRecette, QStringLiteral("QrRecette"), SqlRecettesNettes(QStringLiteral("RC_MONTANT"), QStringLiteral("AC_MONTANT"), QString()));
    // Both ends of a declaration must fall inside the period: for 15 January to 31 March, one
    // running from 1 January to 31 March is left out.
    DeclarerLecture(QrRgltCharges, QStringLiteral("QrRgltCharges"),
        QStringLiteral("Select Sum(MNT_CHARGES) As CHARGES_SOC, Sum(MNT_CONT_FP) As CONT_FP, Sum(MNT_FRAIS_CHAMBRE) As FC From RGLT_CHARGES "
                       "Where PERIODE_DU Between :DATE_DEB And :DATE_FIN And PERIODE_AU Between :DATE_DEB_2 And :DATE_FIN_2"));
    CdsDepense.setObjectName(QStringLiteral("CdsDepense"));
    DeclarerChamps(CdsDepense, {{"TYPE_DEP", ftString, 50}, {"MONTANT", ftFloat}});
    CdsRecette.setObjectName(QStringLiteral("CdsRecette"));
    DeclarerChamps(CdsRecette, {{"Montant", ftFloat}, {"TYPE_REC", ftString, 50}});
    FormaterChamp(CdsDepense.FieldByName(QStringLiteral("MONTANT")), QStringLiteral("### ##0.00"), QStringLiteral("0.00"));
    FormaterChamp(CdsRecette.FieldByName(QStringLiteral("Montant")), QStringLiteral("### ##0.00"), QStringLiteral("0.00"));
}

TMdResultat::~TMdResultat() = default;

bool TMdResultat::PreparerDepenses(const QDate& Debut, const QDate& Fin)
{
    Rouvrir(QrDepense, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}});
    Rouvrir(QrRgltCharges, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}, {"DATE_DEB_2", Debut}, {"DATE_FIN_2", Fin}});
    ViderOuCreer(CdsDepense);
    for (QrDepense.First(); !QrDepense.Eof(); QrDepense.Next())
        Ajouter(CdsDepense, "TYPE_DEP", "MONTANT", Champ(QrDepense, "TYPE_DEP").AsString(), Champ(QrDepense, "MONTANT").AsFloat());
    // Sums without Group By return a row even when no declaration matches, so it is the test on
    // each amount that decides whether a line appears.
    if (!QrRgltCharges.IsEmpty())
        for (const auto& [colonne, ligne] :
            {std::pair{"CHARGES_SOC", "CHRGES SOC"}, std::pair{"CONT_FP", "CONT FORM"}, std::pair{"FC", "FRAIS CHAM"}})
            if (const double montant = Champ(QrRgltCharges, colonne).AsFloat(); montant > 0)
                Ajouter(CdsDepense, "TYPE_DEP", "MONTANT", QString::fromLatin1(ligne), montant);
    Rouvrir(QrRecette, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}});
    const double initial = MdBaseFactDev->CAInitial(Debut, Fin);
    // Opening expenses are not looked at: a period holding nothing else gives false.
    return !(CdsDepense.IsEmpty() && QrRecette.IsEmpty() && initial == 0);
}

void TMdResultat::CalculerRecettes(const QDate& Debut, const QDate& Fin)
{
    ViderOuCreer(CdsRecette);
    TotalRecettes = 0;
    if (const double initial = MdBaseFactDev->CAInitial(Debut, Fin); initial > 0) {
        Ajouter(CdsRecette, "TYPE_REC", "Montant", QStringLiteral("C.A. initial"), initial);
        TotalRecettes += initial;
    }
    // QrRecette is not reopened: these are the rows PreparerDepenses selected, with its dates.
    for (QrRecette.First(); !QrRecette.Eof(); QrRecette.Next()) {
        const double montant = Champ(QrRecette, "MONTANT").AsFloat();
        Ajouter(CdsRecette, "TYPE_REC", "Montant", Champ(QrRecette, "TYPE_REC").AsString(), montant);
        // The test is on the bare code, as TYPE_REC also carries the label. With 500 of sales and
        // 40 of "GAINSDIV", both lines show and the total is 500.
        if (Champ(QrRecette, "RC_TYP_REC").AsString() != QLatin1String("GAINSDIV"))
            TotalRecettes += montant;
    }
    TotalDepenses = 0;
    // Summed before the opening expenses are appended, which are then added by hand: 300 and 200
    // give 500, and an opening 100 makes 600. Summing after the append as well would count them
    // twice.
    for (CdsDepense.First(); !CdsDepense.Eof(); CdsDepense.Next())
        TotalDepenses += Champ(CdsDepense, "MONTANT").AsFloat();
    if (const double initiales = MdBaseFactDev->CAInitialDepenses(Debut, Fin); initiales > 0) {
        Ajouter(CdsDepense, "TYPE_DEP", "MONTANT", QStringLiteral("Montant Dépenses initiales"), initiales);
        TotalDepenses += initiales;
    }
    CdsDepense.First();
    CdsRecette.First();
}
