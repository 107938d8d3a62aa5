// The totals of the open document in both entry modes with the document discount and the fees,
// the amounts of a line as it posts and the running totals it moves, the stored totals of a
// document whose lines open, and the totals panel of the entry screen. Every expected amount is
// worked out in decimals by hand, in cents.
#include "FacturesFixture.h"

namespace {

struct Totaux : Factures {
    TTotauxDocument& registres() { return *MdBaseFactDev; }
    TField& entete(const char* nom) { return md->TblFactures.FieldByName(QString::fromLatin1(nom)); }
    // The text the entry screen shows in a control, without its padding.
    std::string affiche(const QString& controle) const { return saisie.texte(controle).trimmed().toStdString(); }
    TField& ligneCourante(const char* nom) { return md->CdsLigFactAff.FieldByName(QString::fromLatin1(nom)); }
    void calculer(double& tva, double& ttc) { md->CalculTotaux(entete("DF_TYPE_REMISE").AsString(), entete("MNT_REMISE").AsFloat(), tva, ttc); }
    // An options row: shipping and file fees at code 03 (20 %), each flag null when not given.
    static ParametresSql frais(double port, const char* remFDP, const char* remFDD, double dossier = 0)
    {
        const auto drapeau = [](const char* d) { return d ? QVariant(QString::fromLatin1(d)) : QVariant(); };
        return {{QStringLiteral("DF_FRAIS_PORT"), port}, {QStringLiteral("DF_FRAIS_DOSSIER"), dossier},
            {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")}, {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QStringLiteral("03")},
            {QStringLiteral("REM_FDP"), drapeau(remFDP)}, {QStringLiteral("REM_FDD"), drapeau(remFDD)}, {QStringLiteral("DF_ESCOMPTE"), 0.0}};
    }
    static ParametresSql remise(const char* type, double valeur, double montant, const char* facturerTTC = "F", const char* debours = "F")
    {
        return {{QStringLiteral("DF_TYPE_REMISE"), QString::fromLatin1(type)}, {QStringLiteral("DF_REMISE"), valeur},
            {QStringLiteral("MNT_REMISE"), montant}, {QStringLiteral("FACTURER_TTC"), QString::fromLatin1(facturerTTC)},
            {QStringLiteral("DF_DEBOURS"), QString::fromLatin1(debours)}};
    }
};

struct CasTotaux {
    const char* nom;
    std::vector<Factures::TLigneStockee> lignes;
    ParametresSql entete;
    ParametresSql options;
    long long totHT, tva, ttc, baseRemiseHT, fraisPortAffiche;
};

} // namespace

TEST_F(Totaux, DocumentTotalsByEntryModeDiscountAndFees)
{
    const Factures::TLigneStockee troisFois10 = {3, 10, 12, "03"};
    const std::vector<Factures::TLigneStockee> remisesDeLigne = {{1, 50, 60, "03", "P", 100}, {2, 10, 12, "03", "X", 0}, {1, 100, 120, "03"}};
    const CasTotaux cas[] = {
        // 30.00 less 10 %: 27.00, VAT 5.40. MNT_REMISE is not the percentage.
        {"HT, 10 %", {troisFois10}, remise("P", 10, 3), frais(0, "T", "T"), 2700, 540, 3240, 3000, 0},
        // 6.00 over 30.00 + 10.00 is 15 %: lines 25.50, shipping 8.50 + VAT 1.70.
        {"HT, 6.00 over the lines and the shipping", {troisFois10}, remise("M", 6, 6), frais(10, "T", "F"), 3400, 680, 4080, 3000, 1170},
        // One flag set, the other empty: no share at all.
        {"HT, 6.00 with one flag empty", {troisFois10}, remise("M", 6, 6), frais(10, "T", nullptr), 4000, 800, 4800, 3000, 1200},
        // Both empty: 6.00 over the lines alone is 20 %, the shipping keeps its 10.00.
        {"HT, 6.00 with both flags empty", {troisFois10}, remise("M", 6, 6), frais(10, nullptr, nullptr), 3400, 680, 4080, 3000, 1200},
        // Nothing to share an amount over.
        {"HT, an amount over nothing", {}, remise("M", 5, 5), frais(10, "F", "F"), 1000, 200, 1200, 0, 1200},
        {"TTC, 2 x 12.00", {{2, 10, 12, "03"}}, remise("A", 0, 0, "T"), frais(0, "T", "T"), 2000, 400, 2400, 2000, 0},
        {"TTC, shipping 12.00", {{2, 10, 12, "03"}}, remise("A", 0, 0, "T"), frais(12, "T", "T"), 3000, 600, 3600, 2000, 1200},
        // Typed including VAT whatever FACTURER_TTC: the price without VAT is never read.
        {"disbursement", {{1, 0, 12, "00"}}, remise("A", 0, 0, "F", "T"), frais(0, "T", "T"), 1200, 0, 1200, 1200, 0},
        // 100 % leaves 0, an unknown kind counts gross: 20.00 + 100.00.
        {"line discounts, none on the document", remisesDeLigne, remise("A", 0, 0), frais(0, "T", "T"), 12000, 2400, 14400, 12000, 0},
        // The unknown kind is left out: 100.00 less 10 %.
        {"line discounts under 10 %", remisesDeLigne, remise("P", 10, 10), frais(0, "T", "T"), 9000, 1800, 10800, 10000, 0},
        // Three VAT amounts of 0.006 are rounded once: 0.02, not 3 x 0.01.
        {"VAT rounded on the sum", {{1, 0.03, 0.036, "03"}, {1, 0.03, 0.036, "03"}, {1, 0.03, 0.036, "03"}}, remise("A", 0, 0), frais(0, "T", "T"), 9,
            2, 11, 9, 0},
    };
    int n = 0;
    for (const CasTotaux& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString numero = QStringLiteral("FA-%1").arg(++n);
        document(numero, QStringLiteral("FA"), c.lignes, c.entete, c.options);
        ouvrirDocument(numero, QStringLiteral("FA"));
        double tva = 0, ttc = 0;
        calculer(tva, ttc);
        EXPECT_EQ(cents(registres().MntHT), c.totHT);
        EXPECT_EQ(cents(md->TotalHT()), c.totHT);
        EXPECT_EQ(cents(tva), c.tva);
        EXPECT_EQ(cents(ttc), c.ttc);
        EXPECT_EQ(cents(registres().MntHTLignesAvantRemise), c.baseRemiseHT);
        EXPECT_EQ(cents(registres().MntFraisPortSaisi), c.fraisPortAffiche);
    }
}

TEST_F(Totaux, DiscountedShippingKeepsItsOwnVATAndTheHeaderPercentage)
{
    // "P" reads the header's percentage: 10 % of the shipping too, 9.00 + 1.80.
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{3, 10, 12, "03"}}, remise("P", 10, 0), frais(10, "T", "F", 5));
    ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
    double tva = 0, ttc = 0;
    calculer(tva, ttc);
    EXPECT_EQ(cents(registres().MntTTCFraisPort), 1080);
    EXPECT_EQ(cents(registres().MntTVAFraisPort), 180);
    EXPECT_EQ(cents(registres().MntTTCFraisDossier), 600);
    EXPECT_EQ(cents(registres().MntFraisDossierSaisi), 600);
    EXPECT_EQ(cents(registres().MntHTLignes), 3000);
    EXPECT_EQ(cents(registres().MntTTCLignes), 3240);
    EXPECT_EQ(cents(registres().MntHT), 4100);
    EXPECT_EQ(cents(ttc), 4920);
}

TEST_F(Totaux, AnUnknownDiscountKindGivesTheLastTotals)
{
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 100, 120, "03"}}, remise("A", 0, 0), frais(0, "T", "T"));
    ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
    TTotauxDocument& r = registres();
    r.MntHT = 50;
    r.MntTVALignes = 10.004;
    r.MntTVAFraisDossier = r.MntTVAFraisPort = 0;
    double tva = 0, ttc = 0;
    md->CalculTotaux(QStringLiteral("X"), 0, tva, ttc);
    EXPECT_EQ(cents(tva), 1000);
    EXPECT_EQ(cents(ttc), 6000);
    EXPECT_EQ(cents(r.MntHT), 5000);
}

TEST_F(Totaux, AnEditedLineMovesTheRunningTotalsByItsDifference)
{
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 100, 120, "03"}, {1, 50, 60, "03"}}, remise("A", 0, 0), frais(0, "T", "T"));
    ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
    double tva = 0, ttc = 0;
    calculer(tva, ttc);
    md->CdsLigFactAff.First();
    md->CdsLigFactAff.Edit();
    ligneCourante("ART_PU_HT").SetAsFloat(80);
    md->CdsLigFactAff.Post();
    EXPECT_EQ(cents(md->MntLigneHT), 8000);
    EXPECT_EQ(cents(registres().MntHT), 13000);
    EXPECT_EQ(cents(registres().MntHTLignes), 13000);
}

TEST_F(Totaux, ANewLineAddsItsAmountsInTTCEntry)
{
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 10, 12, "03"}}, remise("A", 0, 0, "T"), frais(0, "T", "T"));
    ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
    double tva = 0, ttc = 0;
    calculer(tva, ttc);
    ajouterLigne(2, 12);
    EXPECT_EQ(cents(md->MntLigneTTC), 2400);
    EXPECT_EQ(cents(md->MntLigneTVA), 400);
    EXPECT_EQ(cents(md->MntLigneHT), 2000);
    EXPECT_EQ(cents(registres().MntHT), 3000);
    EXPECT_EQ(cents(registres().MntTTCLignes), 3600);
    EXPECT_EQ(cents(registres().MntTVALignes), 600);
}

TEST_F(Totaux, ALineWithoutQuantityOrPriceMovesNothing)
{
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 10, 12, "03"}}, remise("A", 0, 0), frais(0, "T", "T"));
    ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
    double tva = 0, ttc = 0;
    calculer(tva, ttc);
    for (const auto& [quantite, prix] : {std::pair{0.0, 10.0}, std::pair{2.0, 0.0}, std::pair{-1.0, 10.0}}) {
        ajouterLigne(quantite, prix);
        EXPECT_EQ(cents(md->MntLigneHT), 0);
        EXPECT_EQ(cents(registres().MntHT), 1000);
    }
}

TEST_F(Totaux, GoodsBearTheirVATOnInvoicingServicesOnPayment)
{
    inserer(QStringLiteral("TVA"),
        {{QStringLiteral("DF_TYPE_TVA"), QStringLiteral("T9")}, {QStringLiteral("DF_TVA_POURC"), 20.0},
            {QStringLiteral("DF_CODE_ACTIF"), QStringLiteral("T")}, {QStringLiteral("TVA_VENTE"), QStringLiteral("T")},
            {QStringLiteral("CODE_TVA_COLL_DEBIT"), QStringLiteral("4457119001")},
            {QStringLiteral("CODE_TVA_COLL_ENCAISS"), QStringLiteral("4457119002")}});
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {}, remise("A", 0, 0), frais(0, "T", "T"));
    ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
    ajouterLigne(1, 10, "T9", QStringLiteral("Biens"));
    EXPECT_EQ(ligneCourante("COMPTE_TVA").AsString(), QStringLiteral("4457119001"));
    ajouterLigne(1, 10, "T9", QStringLiteral("Services"));
    EXPECT_EQ(ligneCourante("COMPTE_TVA").AsString(), QStringLiteral("4457119002"));
}

TEST_F(Totaux, OpeningTheLinesLoadsTheStoredTotalsAndEcoParticipation)
{
    struct Cas {
        const char* facturerTTC;
        long long totHT, tvaLignes, ttcLignes, tvaPort, ttcPort;
    };
    // 2 x 10.00 HT or 2 x 12.00 TTC at 20 %, shipping 5.00 at 20 %: the stored HT is the lines'.
    const Cas cas[] = {{"F", 2000, 400, 2400, 100, 600}, {"T", 2000, 400, 2400, 83, 500}};
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.facturerTTC);
        const QString numero = QStringLiteral("FA-%1").arg(++n);
        document(numero, QStringLiteral("FA"), {{1, 10, 12, "03"}, {1, 10, 12, "03"}}, remise("A", 0, 0, c.facturerTTC), frais(5, "T", "T"));
        sql(QStringLiteral("UPDATE LIGNE_DF SET MNT_EP = DF_LIG * 0.75 WHERE DF_NUM = :N"), {{QStringLiteral("N"), numero}});
        ouvrirDocument(numero, QStringLiteral("FA"));
        EXPECT_EQ(cents(registres().MntHT), c.totHT);
        EXPECT_EQ(cents(registres().MntHTLignes), 2000);
        EXPECT_EQ(cents(registres().MntTVALignes), c.tvaLignes);
        EXPECT_EQ(cents(registres().MntTTCLignes), c.ttcLignes);
        EXPECT_EQ(cents(registres().MntTVAFraisPort), c.tvaPort);
        EXPECT_EQ(cents(registres().MntTTCFraisPort), c.ttcPort);
        EXPECT_EQ(cents(md->TotalEcoPart), 225);
    }

    // A document without lines starts from nothing.
    document(QStringLiteral("FA-VIDE"), QStringLiteral("FA"), {}, remise("A", 0, 0), frais(0, "T", "T"));
    ouvrirDocument(QStringLiteral("FA-VIDE"), QStringLiteral("FA"));
    EXPECT_EQ(cents(registres().MntHT), 0);
    EXPECT_EQ(cents(registres().MntTTCLignes), 0);
    EXPECT_EQ(cents(md->TotalEcoPart), 0);
}

TEST_F(Totaux, ThePanelShowsTheTotalsOfItsEntryMode)
{
    struct Cas {
        const char* facturerTTC;
        std::map<QString, QString> textes;
    };
    // 3 lines of 10.00 HT / 12.00 TTC less 10 %, shipping 10.00 HT or 12.00 TTC discounted too.
    const Cas cas[] = {
        {"F",
            {{QStringLiteral("HCMntTot"), QStringLiteral("36,00")}, {QStringLiteral("HCMntTotHT"), QStringLiteral("30,00")},
                {QStringLiteral("HCTotalTVA"), QStringLiteral("7,20")}, {QStringLiteral("HCTotalTTC"), QStringLiteral("43,20")},
                {QStringLiteral("HCAvoir"), QStringLiteral("0,00")}, {QStringLiteral("HCARegler"), QStringLiteral("43,20")},
                {QStringLiteral("LblHCMntTotHT"), QStringLiteral("Total TTC")}, {QStringLiteral("LblTotLigne"), QStringLiteral("Total HT")},
                {QStringLiteral("LblFDP"), QStringLiteral("Frais de port HT")}, {QStringLiteral("LblFDD"), QStringLiteral("Frais de dossier HT")},
                {QStringLiteral("LblMntFactOptPort"), QStringLiteral("10,00")}, {QStringLiteral("LblEcoPart"), QStringLiteral("0,00")}}},
        {"T",
            {{QStringLiteral("HCMntTot"), QStringLiteral("36,00")}, {QStringLiteral("HCMntTotHT"), QStringLiteral("36,00")},
                {QStringLiteral("HCTotalTVA"), QStringLiteral("7,20")}, {QStringLiteral("HCTotalTTC"), QStringLiteral("43,20")},
                {QStringLiteral("HCARegler"), QStringLiteral("43,20")}, {QStringLiteral("LblTotLigne"), QStringLiteral("Total TTC")},
                {QStringLiteral("LblFDP"), QStringLiteral("Frais de port TTC")}, {QStringLiteral("LblFDD"), QStringLiteral("Frais de dossier TTC")},
                {QStringLiteral("LblMntFactOptPort"), QStringLiteral("12,00")}}},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.facturerTTC);
        const QString numero = QStringLiteral("FA-%1").arg(++n);
        const bool ttc = *c.facturerTTC == 'T';
        document(numero, QStringLiteral("FA"), {{3, 10, 12, "03"}}, remise("P", 10, 0, c.facturerTTC), frais(ttc ? 12 : 10, "T", "F"));
        ouvrirDocument(numero, QStringLiteral("FA"));
        saisie = {};
        md->VueSaisie = &saisie;
        md->TblLigDF.Close();
        md->TblLigDF.Open();
        for (const auto& [controle, texte] : c.textes)
            EXPECT_EQ(affiche(controle), texte.toStdString()) << controle.toStdString();
        // Opening shows no payment received.
        EXPECT_EQ(saisie.textes.count(QStringLiteral("HCVersement")), 0u);
        md->VueSaisie = nullptr;
    }
}

TEST_F(Totaux, DeletingALineShowsTheDiscountedShippingAndPutsTheHeaderInEdit)
{
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{3, 10, 12, "03"}, {1, 20, 24, "03"}}, remise("P", 10, 0), frais(10, "T", "F"));
    ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
    md->VueSaisie = &saisie;
    md->CdsLigFactAff.Last();
    md->CdsLigFactAff.Delete();
    // The panel is computed with the line still there: 50.00 less 10 % + 9.00 shipping.
    EXPECT_EQ(affiche(QStringLiteral("HCMntTot")), "54,00");
    EXPECT_EQ(affiche(QStringLiteral("LblMntFactOptPort")), "9,00");
    EXPECT_EQ(affiche(QStringLiteral("HCVersement")), "0,00");
    EXPECT_EQ(md->TblFactures.State(), dsEdit);
    md->VueSaisie = nullptr;
}

TEST_F(Totaux, ALinePostedWithTheEntryScreenOpenIsInItsPanel)
{
    document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, 10, 12, "03"}}, remise("A", 0, 0, "T"), frais(0, "T", "T"));
    ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
    md->TblFactures.Edit();
    md->VueSaisie = &saisie;
    ajouterLigne(2, 12);
    EXPECT_EQ(affiche(QStringLiteral("HCTotalTTC")), "36,00");
    EXPECT_EQ(affiche(QStringLiteral("HCARegler")), "36,00");
    md->CdsLigFactAff.First();
    md->CdsLigFactAff.Edit();
    ligneCourante("ART_PU").SetAsFloat(6);
    md->CdsLigFactAff.Post();
    EXPECT_EQ(affiche(QStringLiteral("HCTotalTTC")), "30,00");
    md->VueSaisie = nullptr;
}
