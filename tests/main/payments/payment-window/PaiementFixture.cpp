/*
 * Writes the rows and sets the globals a payment test runs on, then clears what must not leak into
 * the next test. SetUp fixes the clock, the current year and the company, then stores the
 * customer, the bank, the payment mode and its fee. The other methods add documents on top, and
 * ouvrir opens the payment module over one of them. The rows fit together through Jour, Client,
 * year 1 and VAT at 20 %, so changing one of these touches several methods.
 */
#include "PaiementFixture.h"

#include "Globales.h"
#include "Horloge.h"
#include "UClassesParam.h"
#include "VenteComptabilisable.h"

void PaiementFixture::SetUp()
{
    ParametersFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this test
    // the inserts below would still run on a half-built fixture.
    if (HasFatalFailure())
        return;
    const QDateTime moment(Jour, QTime(10, 0));
    // The moment is captured by value because the function is called long after this local
    // variable is gone.
    HorlogeProgramme = [moment] { return moment; };
    exercice(1, 2026);
    // These globals repeat by hand the row just written for year 1; the two must stay in step.
    IdExerciceCourant = 1;
    DebutExerciceCourant = QDate(2026, 1, 1);
    FinExerciceCourant = QDate(2026, 12, 31);
    ExerciceCourantCloture = false;
    Entreprise->SetAssujettiTVA(true);
    Entreprise->SetDateAssujettiTVA(QDateTime(QDate(2020, 1, 1), QTime()));
    Entreprise->SetBanqueDefaut(S("BQ1"));
    ParamGeneraux->SetDateEncaissement(true);
    inserer(S("CLIENT"), {{S("CLI_CODE"), Client}, {S("CLI_RAISOC"), S("Durand SARL")}, {S("CIVILITE"), 0}, {S("CLI_ADR_FACT"), 0}});
    inserer(S("BANQUE"),
        {{S("RBA_NOM"), S("BQ1")}, {S("RBA_LIB"), S("Compte courant")}, {S("RBA_DEFAUT"), S("T")}, {S("CODE_COMPTA"), S("5121000000")},
            {S("JOURNAL"), S("BQ")}});
    inserer(S("TYPE_PAIEMENT"), {{S("CODE"), S("CHQ")}, {S("LIBELLE"), S("Chèque")}, {S("PAIEMENT"), S("Chèque")}});
    inserer(S("COMMISSION_BQE"),
        {{S("CODE"), S("CHQ")}, {S("COMM_FIXE"), S("T")}, {S("COMM_FIXE_MNT"), 1.5}, {S("COMM_FIXE_UNITE"), S("M")}, {S("COMM_VARIABLE"), S("F")}});
    ventes = std::make_unique<TMdFactures>();
    // The global only borrows the module: ventes owns it.
    MdFactures = ventes.get();
}

void PaiementFixture::TearDown()
{
    // The global is cleared before the module is destroyed so that it never points at a dead
    // object, and the base fixture goes last, in the reverse order of SetUp.
    MdFactures = nullptr;
    ventes.reset();
    HorlogeProgramme = nullptr;
    IdExerciceCourant = 0;
    DebutExerciceCourant = FinExerciceCourant = QDate();
    RecetteEnregistree = false;
    ParametersFixture::TearDown();
}

void PaiementFixture::exercice(int Id, int Annee, bool Cloture)
{
    // Only year 1 is written as the default one, so a test that adds years must give them other
    // Ids.
    inserer(S("EXERCICES"),
        {{S("ID"), Id}, {S("DT_DEB_EX"), QDate(Annee, 1, 1)}, {S("DT_FIN_EX"), QDate(Annee, 12, 31)}, {S("EX_CLOTURE"), Cloture ? S("T") : S("F")},
            {S("EX_DEFAULT"), Id == 1 ? S("T") : S("F")}});
}

void PaiementFixture::autreClient(const QString& Code)
{
    inserer(S("CLIENT"), {{S("CLI_CODE"), Code}, {S("CLI_RAISOC"), S("Durand SARL")}, {S("CIVILITE"), 0}, {S("CLI_ADR_FACT"), 0}});
}

void PaiementFixture::facture(const QString& Num, double Ttc, const QString& Type, const QString& CliCode)
{
    // Not rounded: 1200 gives 1000 excluding VAT, but 100 gives 83.333..., and the line below
    // stores it as it is.
    const double ht = Ttc / 1.2;
    inserer(S("FACTDEV"),
        {{S("DF_NUM"), Num}, {S("DF_TYPE"), Type}, {S("ID_EXERCICE"), 1}, {S("DF_DATE"), Jour.addDays(-5).startOfDay()},
            {S("DF_DATE_ECHEANCE"), Jour.addDays(25).startOfDay()}, {S("CLI_CODE"), CliCode}, {S("CLI_RAISOC"), S("Durand SARL")},
            {S("DF_TYPE_REMISE"), S("A")}, {S("DF_REMISE"), 0.0}, {S("MNT_REMISE"), 0.0}, {S("DF_VALIDE"), S("T")}, {S("DF_REGLEE"), S("F")},
            {S("DF_ANNULEE"), S("F")}, {S("FACTURER_TTC"), S("F")}, {S("DF_DEBOURS"), S("F")}, {S("AVOIR_DEVIS"), S("T")},
            {S("ACPT_DV_FORC"), S("F")}, {S("NUM_ADHERENT"), 0}, {S("DF_TYPE_PAIEMENT"), S("CHQ")}, {S("TRANSFERT_COMPTA"), S("F")}});
    inserer(S("LIGNE_DF"),
        {{S("DF_NUM"), Num}, {S("DF_TYPE"), Type}, {S("DF_LIG"), 1}, {S("DF_NB_LIG"), 1}, {S("ID_EXERCICE"), 1}, {S("ART_DESIGNATION"), S("Pose")},
            {S("TYPE_ART"), S("Services")}, {S("ART_QTE"), 1.0}, {S("ART_PU_HT"), ht}, {S("ART_PU"), Ttc}, {S("DF_MNT_LIG_HT"), ht},
            {S("DF_MNT_LIG"), Ttc}, {S("DF_TYPE_REMISE"), S("A")}, {S("DF_REMISE"), 0.0}, {S("DF_TYPE_TVA"), S("03")}, {S("MNT_EP"), 0.0},
            {S("MNT_A_ZERO"), S("F")}, {S("SERV_PERS"), S("F")}});
    // The VAT is the difference, 1200 - 1000 = 200, so the two parts add up to Ttc.
    VenteComptabilisable(*this, Num, Type, ht, Ttc - ht);
}

void PaiementFixture::dejaRegle(const QString& Num, double Montant, double Tva)
{
    // The ID is fixed at 90, so a second call in one test would write the same year, ID and order
    // again. The invoice's own DF_REGLEE stays F whatever the amount.
    inserer(S("RECETTE"),
        {{S("ID_EXERCICE"), 1}, {S("ID"), 90}, {S("ORDER_ID"), 1}, {S("TYPE_DF"), S("FA")}, {S("DF_NUM"), Num}, {S("RC_CLI_CODE"), Client},
            {S("RC_MONTANT"), Montant}, {S("RC_MONTANT_HT"), Montant - Tva}, {S("RC_MONTANT_TVA"), Tva}, {S("RC_DATE"), Jour.startOfDay()}});
}

void PaiementFixture::acompte(const QString& Num, const QString& Facture, double Ttc)
{
    inserer(S("FACTACT"),
        {{S("ID_EXERCICE"), 1}, {S("DF_NUM"), Num}, {S("DF_FACT_ASS"), Facture}, {S("CLI_CODE"), Client}, {S("DF_DATE_ACT"), Jour.addDays(-8)},
            {S("DF_MONTANT"), Ttc}, {S("DF_MONTANT_HT"), Ttc / 1.2}, {S("DF_MONTANT_TVA"), Ttc - Ttc / 1.2}, {S("DF_MONTANT_NON_SOUMIS_TVA"), 0.0},
            {S("DF_TYPE_TVA"), S("03")}, {S("DF_MODE_PAIEMENT"), S("CHQ")}, {S("DF_REGLEE"), S("F")}, {S("DF_VALIDE"), S("T")},
            {S("DF_ANNULEE"), S("F")}});
}

void PaiementFixture::credit(const QString& Avoir, double Ttc)
{
    // The credit note itself is written here; a test must not also call facture for it.
    facture(Avoir, Ttc, S("AV"));
    // Rounded to the cent, then taken off the total: 100 gives a VAT of 16.67 and 83.33 without
    // it, which still make 100.
    const double tva = std::round((Ttc - Ttc / 1.2) * 100) / 100;
    inserer(S("CLI_AVOIR"),
        {{S("CLI_CODE"), Client}, {S("DF_NUM"), S("FA-ORIGINE")}, {S("DF_AVOIR"), Avoir}, {S("MNT_AVOIR"), Ttc - tva}, {S("MNT_REMBOURSE"), 0.0},
            {S("DF_RBT"), S("F")}, {S("MNT_AVOIR_TVA"), tva}, {S("MNT_REMBOURSE_TVA"), 0.0}});
}

std::unique_ptr<TMdNewEncaiss> PaiementFixture::ouvrir(const QString& Genre, const QString& Num, const QString& Type, const QString& CliCode)
{
    TDemandePaiement demande;
    demande.TypeDocument = Genre;
    demande.CliCode = CliCode;
    demande.CliRaisoc = S("Durand SARL");
    demande.ModePaiement = S("CHQ");
    TDocumentPaiement document;
    document.DfNum = Num;
    document.DfType = Type;
    document.CliCode = CliCode;
    // The same offsets as in facture, 5 March and 4 April 2026, so the header agrees with the
    // stored row.
    document.DfDate = Jour.addDays(-5);
    document.DfDateEcheance = Jour.addDays(25);
    auto md = std::make_unique<TMdNewEncaiss>(*ventes, demande, document);
    md->Ouvrir();
    return md;
}

int PaiementFixture::compte(const QString& Select, const ParametresSql& Parametres)
{
    // Select is what follows FROM, a table with its conditions if any; values go through
    // Parametres.
    return valeur(QStringLiteral("SELECT COUNT(*) FROM ") + Select, Parametres).toInt();
}
