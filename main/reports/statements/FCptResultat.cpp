#include "FCptResultat.h"

#include "EtatsAnnuels.h"
#include "FECptResultat.h"
#include "MCptResultat.h"

#include <QGridLayout>

namespace {

// The captions of the totals, with the rows they stand on, the labels and fields of both sides.
struct TTotalCptResultat {
    int Ligne;
    int Colonne; // 0 charges, 3 products
    const char* Libelle;
    const char* Label; // the N label; the N-1 one adds "1"
    const char* Champ; // the N field, ending in N; the N-1 one adds "1"
};

const TTotalCptResultat Totaux[] = {
    {13, 0, "TOTAL (I)", "LblTotalN", "TOTAL_CHRG_N"},
    {16, 0, "TOTAL DES CHARGES (I+II+III)", "LblTotChargesN", "TOTAL2_CHRG_N"},
    {18, 0, "TOTAL GENERAL", "LblTotalGenN", "TOTAL_GEN_N"},
    {13, 3, "TOTAL (I)", "LblTotalPN", "TOTAL_PROD_N"},
    {16, 3, "TOTAL DES PRODUITS (1+2)", "LblTotChargesPN", "TOTAL2_PROD_N"},
    {18, 3, "TOTAL GENERAL", "LblTotalGenPN", "TOTAL_GEN_PN"},
};

// The row of a rubric: A1 to A12 from row 1, A13 and A14 under the total (I); the products on
// the rows of the charges, P13 beside A13.
int LigneRubrique(const QString& Code)
{
    const int n = Code.mid(1).toInt();
    if (n <= 12)
        return n;
    return n + 1;
}

} // namespace

TFrmCptResultat::TFrmCptResultat(TMdCptResultat& Module, const QDate& Debut, const QDate& Fin, QWidget* owner)
    : TFrmEtatAnnuel(QStringLiteral("FrmCptResultat"), QStringLiteral("Compte de résultat"), Module, Debut, Fin, owner)
    , module_(Module)
{
    const char* titres[] = {"Charges (hors taxes)", "Exercice N", "Exercice N-1", "Produits (hors taxes)", "Exercice N", "Exercice N-1"};
    for (int c = 0; c < 6; ++c)
        Legende(0, c, QString::fromUtf8(titres[c]), true);
    Legende(1, 0, QStringLiteral("CHARGES D'EXPLOITATION"), true);
    Legende(1, 3, QStringLiteral("PRODUITS D'EXPLOITATION"), true);
    // The section captions take a row of their own above the rubrics.
    const auto ligne = [](int Ligne) { return Ligne + 1; };
    for (const TRubriqueCptResultat& r : RubriquesCptResultat()) {
        const int l = ligne(LigneRubrique(r.Rubrique.Code));
        const int c = r.Charge ? 0 : 3;
        const bool exceptionnel = r.Rubrique.Code.mid(1).toInt() >= 13;
        Legende(l, c, QString::fromUtf8(r.Libelle), exceptionnel);
        for (const bool n1 : {false, true}) {
            const QString nom = QLatin1String(r.LabelN) + (n1 ? QStringLiteral("1") : QString());
            valeurs_.append(
                {r.Rubrique.Code + (n1 ? QStringLiteral("N1") : QStringLiteral("N")), ValeurRubrique(l, c + 1 + int(n1), nom, r.Rubrique, n1)});
        }
    }
    for (const TTotalCptResultat& t : Totaux) {
        Legende(ligne(t.Ligne), t.Colonne, QString::fromUtf8(t.Libelle), true);
        for (const bool n1 : {false, true})
            valeurs_.append({QLatin1String(t.Champ) + (n1 ? QStringLiteral("1") : QString()),
                Valeur(ligne(t.Ligne), t.Colonne + 1 + int(n1), QLatin1String(t.Label) + (n1 ? QStringLiteral("1") : QString()), true)});
    }
    Legende(ligne(17), 0, QStringLiteral("BENEFICE OU PERTE"), true);
    for (const bool n1 : {false, true})
        valeurs_.append({n1 ? QStringLiteral("BENEF_PERTE_N1") : QStringLiteral("BENEF_PERTE_N"),
            ValeurRubrique(
                ligne(17), 1 + int(n1), n1 ? QStringLiteral("LblBenefPertesN1") : QStringLiteral("LblBenefPertesN"), RubriqueResultat(), n1)});
    Corps->setRowStretch(ligne(19), 1);
}

void TFrmCptResultat::Calculer()
{
    module_.Calculer(DateDebut, DateFin);
    for (const auto& [champ, label] : valeurs_)
        label->setText(TexteUnites(module_.Valeur(champ)));
}

void TFrmCptResultat::Imprimer()
{
    TFrmECptResultat edition(module_, DateDebut, DateFin);
    edition.Imprimer();
}

void AfficherCompteResultat(QWidget* parent, const QDate& Debut, const QDate& Fin)
{
    TMdCptResultat module;
    module.OuvrirEntete();
    module.DefinirDates(Debut, Fin);
    TFrmCptResultat ecran(module, Debut, Fin, parent);
    ecran.exec();
}
