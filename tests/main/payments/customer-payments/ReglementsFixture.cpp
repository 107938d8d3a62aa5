/*
 * Sets up and clears away the data and global state that the customer payment tests run on. SetUp
 * fixes the clock, then writes the fiscal years, customer, bank and payment modes on which the
 * rows of document, acompte and recette depend, since those reuse the same customer, year and bank
 * codes. Tests add their documents first, then put a module in md; cocher and montant drive that
 * module's datasets, while compte reads the result back from the tables. TearDown releases the
 * module before the base fixture ends and resets the globals that would otherwise leak into the
 * next test.
 */
#include "ReglementsFixture.h"

#include "Globales.h"
#include "Horloge.h"
#include "OutilsFactures.h"
#include "UClassesParam.h"
#include "VenteComptabilisable.h"

using factures::Champ;

void ReglementsFixture::SetUp()
{
    // A fatal assertion in the base SetUp leaves just that function, so the failure is tested here
    // before anything is written.
    ParametersFixture::SetUp();
    if (HasFatalFailure())
        return;
    // The lambda copies the moment because it is called long after SetUp has returned.
    const QDateTime moment(Jour, QTime(9, 30));
    HorlogeProgramme = [moment] { return moment; };
    for (const auto& [id, annee] : {std::pair{Precedent, 2025}, std::pair{Courant, 2026}})
        inserer(S("EXERCICES"),
            {{S("ID"), id}, {S("DT_DEB_EX"), QDate(annee, 1, 1)}, {S("DT_FIN_EX"), QDate(annee, 12, 31)}, {S("EX_CLOTURE"), S("F")},
                {S("EX_DEFAULT"), id == Courant ? S("T") : S("F")}});
    // These globals repeat by hand the row of year 2 inserted above; change both together.
    IdExerciceCourant = Courant;
    DebutExerciceCourant = QDate(2026, 1, 1);
    FinExerciceCourant = QDate(2026, 12, 31);
    ExerciceCourantCloture = false;
    Entreprise->SetAssujettiTVA(true);
    Entreprise->SetDateAssujettiTVA(QDateTime(QDate(2020, 1, 1), QTime()));
    Entreprise->SetBanqueDefaut(S("BQ1"));
    inserer(S("CLIENT"),
        {{S("CLI_CODE"), Client}, {S("CLI_RAISOC"), S("Durand SARL")}, {S("CIVILITE"), 0}, {S("CLI_ADR_FACT"), 0},
            {S("DF_TYPE_PAIEMENT"), S("VIR")}});
    inserer(S("BANQUE"),
        {{S("RBA_NOM"), S("BQ1")}, {S("RBA_LIB"), S("Compte courant")}, {S("RBA_DEFAUT"), S("T")}, {S("CODE_COMPTA"), S("5121000000")},
            {S("JOURNAL"), S("BQ")}});
    for (const char* mode : {"CHQ", "VIR"})
        inserer(S("TYPE_PAIEMENT"), {{S("CODE"), S(mode)}, {S("LIBELLE"), S(mode)}, {S("PAIEMENT"), S(mode)}});
}

void ReglementsFixture::TearDown()
{
    // The module goes first, while what the base fixture set up still exists.
    md.reset();
    HorlogeProgramme = nullptr;
    IdExerciceCourant = 0;
    DebutExerciceCourant = FinExerciceCourant = QDate();
    RecetteEnregistree = false;
    ParametersFixture::TearDown();
}

// Amounts come in including VAT and are split with the rate read from TVA for the line's code. At
// 20 %, 120 gives 120 / 1.2 = 100 before tax and 20 of VAT. Lines are numbered from 1, and the
// sums build up unrounded.
void ReglementsFixture::document(const QString& Num, const std::vector<std::pair<double, QString>>& Lignes, const QString& Type, int Exercice)
{
    inserer(S("FACTDEV"),
        {{S("DF_NUM"), Num}, {S("DF_TYPE"), Type}, {S("ID_EXERCICE"), Exercice}, {S("DF_DATE"), Jour.addDays(-10).startOfDay()},
            {S("DF_DATE_ECHEANCE"), Jour.addDays(20).startOfDay()}, {S("CLI_CODE"), Client}, {S("CLI_RAISOC"), S("Durand SARL")},
            {S("DF_TYPE_REMISE"), S("A")}, {S("DF_REMISE"), 0.0}, {S("MNT_REMISE"), 0.0}, {S("DF_VALIDE"), S("F")}, {S("DF_REGLEE"), S("F")},
            {S("DF_ANNULEE"), S("F")}, {S("FACTURER_TTC"), S("F")}, {S("DF_DEBOURS"), S("F")}, {S("ENTITE_RAISOC"), S("Atelier Nord")},
            {S("AVOIR_DEVIS"), S("T")}, {S("ACPT_DV_FORC"), S("F")}, {S("NUM_ADHERENT"), 0}, {S("TRANSFERT_COMPTA"), S("F")}});
    int n = 0;
    double ht = 0, tva = 0;
    for (const auto& [ttc, code] : Lignes) {
        const double taux = valeur(S("SELECT DF_TVA_POURC FROM TVA WHERE DF_TYPE_TVA = :C"), {{S("C"), code}}).toDouble();
        const double h = ttc / (1 + taux / 100);
        ht += h;
        tva += ttc - h;
        ++n;
        inserer(S("LIGNE_DF"),
            {{S("DF_NUM"), Num}, {S("DF_TYPE"), Type}, {S("DF_LIG"), n}, {S("DF_NB_LIG"), n}, {S("ID_EXERCICE"), Exercice},
                {S("ART_DESIGNATION"), S("Pose")}, {S("TYPE_ART"), S("Services")}, {S("ART_QTE"), 1.0}, {S("ART_PU_HT"), h}, {S("ART_PU"), ttc},
                {S("DF_MNT_LIG_HT"), h}, {S("DF_MNT_LIG"), ttc}, {S("DF_TYPE_REMISE"), S("A")}, {S("DF_REMISE"), 0.0}, {S("DF_TYPE_TVA"), code},
                {S("MNT_EP"), 0.0}, {S("MNT_A_ZERO"), S("F")}, {S("SERV_PERS"), S("F")}});
    }
    // Gets the unrounded sums, whereas the credit below is rounded to the cent: 100 at 20 % gives
    // 83.33 and 16.67.
    VenteComptabilisable(*this, Num, Type, ht, tva);
    if (Type == QLatin1String("AV"))
        inserer(S("CLI_AVOIR"),
            {{S("CLI_CODE"), Client}, {S("DF_NUM"), S("FA-ORIGINE")}, {S("DF_AVOIR"), Num}, {S("MNT_AVOIR"), std::round(ht * 100) / 100},
                {S("MNT_REMBOURSE"), 0.0}, {S("DF_RBT"), S("F")}, {S("MNT_AVOIR_TVA"), std::round(tva * 100) / 100}, {S("MNT_REMBOURSE_TVA"), 0.0}});
}

void ReglementsFixture::acompte(const QString& Num, const QString& Facture, double Ttc)
{
    // The VAT is the amount less its pre-tax part, so the two add up to Ttc: 60 gives 50 and 10.
    inserer(S("FACTACT"),
        {{S("ID_EXERCICE"), Courant}, {S("DF_NUM"), Num}, {S("DF_FACT_ASS"), Facture}, {S("CLI_CODE"), Client}, {S("DF_DATE_ACT"), Jour.addDays(-8)},
            {S("DF_MONTANT"), Ttc}, {S("DF_MONTANT_HT"), Ttc / 1.2}, {S("DF_MONTANT_TVA"), Ttc - Ttc / 1.2}, {S("DF_MONTANT_SOUMIS_TVA"), Ttc},
            {S("DF_MONTANT_NON_SOUMIS_TVA"), 0.0}, {S("DF_TYPE_TVA"), S("03")}, {S("DF_MODE_PAIEMENT"), S("CHQ")}, {S("DF_REGLEE"), S("F")},
            {S("DF_VALIDE"), S("F")}, {S("DF_ANNULEE"), S("F")}});
}

void ReglementsFixture::recette(int Id, int Ordre, const QString& Code, double Montant, const QDate& Date, const QString& Mode)
{
    // The document number derives from Id alone, so lines sharing an Id and differing in Ordre
    // belong to the same number, X7 for 7.
    inserer(S("RECETTE"),
        {{S("ID_EXERCICE"), Courant}, {S("ID"), Id}, {S("ORDER_ID"), Ordre}, {S("TYPE_DF"), S("FA")}, {S("DF_NUM"), S("X%1").arg(Id)},
            {S("RC_CLI_CODE"), Code}, {S("RC_MONTANT"), Montant}, {S("RC_PAIEMENT"), Mode}, {S("RBA_NOM"), S("BQ1")},
            {S("RC_DATE"), Date.startOfDay()}, {S("TRANSFERT_COMPTA"), S("F")}, {S("RC_TYP_REC"), S("RECETTE")}});
}

void ReglementsFixture::cocher(const QString& Num)
{
    // On failure this leaves the helper without ticking, but the calling test runs on.
    ASSERT_TRUE(md->CdsRecette.Locate(S("DF_NUM"), Num)) << Num.toStdString();
    md->BasculerSelection();
}

void ReglementsFixture::montant(double Montant)
{
    // Writes to the current row of CdsFactures, and posts it before the remainder is worked out
    // again.
    md->CdsFactures.Edit();
    Champ(md->CdsFactures, "RC_MONTANT").SetAsFloat(Montant);
    md->CdsFactures.Post();
    md->RecalculerReste();
}

int ReglementsFixture::compte(const QString& Select, const ParametresSql& Parametres)
{
    // Select follows FROM directly: it starts with the table name and may go on with a WHERE whose
    // values come from Parametres.
    return valeur(QStringLiteral("SELECT COUNT(*) FROM ") + Select, Parametres).toInt();
}
