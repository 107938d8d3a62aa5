#include "FEBordereau.h"
#include "FEBordereauIBANBIC.h"
#include "MBordereau.h"
#include "ParametersFixture.h"
#include "Poppler.h"
#include "Sorties.h"
#include "UClassesPDF.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

struct Bordereaux : ParametersFixture {
    void SetUp() override
    {
        ParametersFixture::SetUp();
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB, RBA_BANQUE, RBA_GUICHET, RBA_COMPTE, RBA_CLERIB, RBA_IBAN, RBA_BIC, RBA_TITU, "
                           "RBA_DOMICI) VALUES ('CIC', 'Compte courant', '30066', '10021', '00010203040', '47', 'FR7630066100210001020304047', "
                           "'CMCIFRPP', 'SARL Dupont', 'CIC Lyon')"));
        md = new TMdBordereau;
        md->Ouvrir();
    }
    void TearDown() override
    {
        delete md;
        ParametersFixture::TearDown();
    }
    TField& f(const QString& Nom) { return md->TblBordereau.FieldByName(Nom); }
    void nouveau(const char* Compte = "CIC")
    {
        md->TblBordereau.Append();
        f(QStringLiteral("DATE_REMISE")).SetAsDateTime(QDateTime(QDate(2024, 3, 15), QTime()));
        f(QStringLiteral("RBA_CODE")).SetAsString(QLatin1String(Compte));
    }
    QString pdf(TQuickRep& Rapport)
    {
        const QString dossier = home.path() + QStringLiteral("/pdf/");
        EnregistrerRapportPDF(RapportAExporter(Rapport), dossier, QStringLiteral("bordereau.pdf"));
        return dossier + QStringLiteral("bordereau.pdf");
    }
    TMdBordereau* md = nullptr;
};

TEST_F(Bordereaux, SlipWithOnlyAccountAndDateHasNoChequeAndADashTotal)
{
    nouveau();
    md->Enregistrer();
    md->Ouvrir();
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM BORDEREAU WHERE RBA_CODE = 'CIC'")).toInt(), 1);
    EXPECT_EQ(f(QStringLiteral("NBR_CHEQUE")).DisplayText(), QStringLiteral("0"));
    EXPECT_EQ(f(QStringLiteral("MNT_REMISE")).DisplayText(), QStringLiteral("-"));
    EXPECT_EQ(f(QStringLiteral("RBA_DOMICI")).AsString(), QStringLiteral("CIC Lyon"));
}

TEST_F(Bordereaux, ChequesCountByBankAndTotalByAmount)
{
    nouveau();
    f(QStringLiteral("MNT_3")).SetAsFloat(100.5);
    f(QStringLiteral("BQE_7")).SetAsString(QStringLiteral("LCL"));
    f(QStringLiteral("MNT_12")).SetAsFloat(1234.25);
    f(QStringLiteral("BQE_12")).SetAsString(QStringLiteral("BNP"));
    EXPECT_EQ(f(QStringLiteral("NBR_CHEQUE")).AsInteger(), 2);
    EXPECT_EQ(f(QStringLiteral("MNT_REMISE")).DisplayText(), QStringLiteral("1 334,75"));
}

TEST_F(Bordereaux, LineTextsJoinBankDrawerAndInvoice)
{
    nouveau();
    struct Cas {
        const char *Banque, *Emetteur, *Facture, *Banque_, *Client;
    };
    const Cas cas[] = {{"BNP", "Martin", "FA0001", "BNP - Martin", "BNP - Martin - FA0001"}, {"BNP", "Martin", "", "BNP - Martin", "BNP - Martin"},
        {"", "Martin", "FA0001", "Martin", "Martin - FA0001"}, {"", "Martin", "", "Martin", "Martin"}, {"BNP", "", "", "BNP - ", "BNP - "}};
    for (const Cas& c : cas) {
        f(QStringLiteral("BQE_1")).SetAsString(QLatin1String(c.Banque));
        f(QStringLiteral("EMETTEUR_1")).SetAsString(QLatin1String(c.Emetteur));
        f(QStringLiteral("FACTURE_1")).SetAsString(QLatin1String(c.Facture));
        EXPECT_EQ(f(QStringLiteral("BQE_EMETTEUR_1")).AsString(), QLatin1String(c.Banque_)) << c.Banque << c.Emetteur << c.Facture;
        EXPECT_EQ(f(QStringLiteral("CLI_EMETTEUR_1")).AsString(), QLatin1String(c.Client)) << c.Banque << c.Emetteur << c.Facture;
    }
}

TEST_F(Bordereaux, DateIsReportedBeforeAccount)
{
    md->TblBordereau.Append();
    EXPECT_ANY_THROW(md->Enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La date de remise du bordereau est obligatoire")});
    messages.clear();
    f(QStringLiteral("DATE_REMISE")).SetAsDateTime(QDateTime(QDate(2024, 3, 15), QTime()));
    EXPECT_ANY_THROW(md->Enregistrer());
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_TRUE(messages.calls()[0].texts.join(QString()).contains(QStringLiteral("RBA_CODE")));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM BORDEREAU")).toInt(), 0);
}

TEST_F(Bordereaux, InvoiceTakenCutsNameAndKeepsBank)
{
    nouveau();
    f(QStringLiteral("BQE_4")).SetAsString(QStringLiteral("LCL"));
    md->PrendreFacture(4, QStringLiteral("FA2024-0012"), QString(45, QLatin1Char('x')), 240);
    EXPECT_EQ(f(QStringLiteral("FACTURE_4")).AsString(), QStringLiteral("FA2024-0012"));
    EXPECT_EQ(f(QStringLiteral("EMETTEUR_4")).AsString(), QString(40, QLatin1Char('x')));
    EXPECT_EQ(f(QStringLiteral("BQE_4")).AsString(), QStringLiteral("LCL"));
    EXPECT_EQ(f(QStringLiteral("MNT_REMISE")).DisplayText(), QStringLiteral("240,00"));
}

TEST_F(Bordereaux, PrintShowsLinesAtTheirPlacesOnBothCopies)
{
    nouveau();
    f(QStringLiteral("BQE_2")).SetAsString(QStringLiteral("BNP"));
    f(QStringLiteral("EMETTEUR_2")).SetAsString(QStringLiteral("Martin"));
    f(QStringLiteral("MNT_2")).SetAsFloat(100);
    f(QStringLiteral("BQE_5")).SetAsString(QStringLiteral("LCL"));
    f(QStringLiteral("EMETTEUR_5")).SetAsString(QStringLiteral("Durand"));
    f(QStringLiteral("FACTURE_5")).SetAsString(QStringLiteral("FA0005"));
    f(QStringLiteral("MNT_5")).SetAsFloat(50.5);
    md->Enregistrer();
    md->PreparerImpression();
    TFrmEBordereau edition(false);
    edition.QrBordereau.Preparer();
    const QString fichier = pdf(edition.QrBordereau);
    const QString texte = PdfTexte(fichier);
    EXPECT_EQ(texte.count(QStringLiteral("150,50")), 2);
    EXPECT_EQ(texte.count(QStringLiteral("TOTAL REMISE")), 2);
    EXPECT_TRUE(texte.contains(QStringLiteral("LCL - Durand - FA0005")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Code Banque")));
    EXPECT_FALSE(texte.contains(QStringLiteral("IBAN")));
    const auto mots = PdfMots(fichier);
    const TMot martin = PdfMot(mots, QStringLiteral("Martin"));
    const TMot durand = PdfMot(mots, QStringLiteral("Durand"));
    // Three lines of 23 pixels apart (0.75 point each), lines 3 and 4 left blank between them.
    EXPECT_NEAR(durand.Boite.top() - martin.Boite.top(), 3 * 23 * 0.75, 2);
    EXPECT_EQ(texte.count(QStringLiteral("Nombre de chèques : 2")), 2);
}

TEST_F(Bordereaux, IbanLayoutPrintsIbanAndBicInsteadOfRib)
{
    nouveau();
    f(QStringLiteral("IMP_RIB_IBAN")).SetAsInteger(1);
    md->Enregistrer();
    md->PreparerImpression();
    TFrmEBordereauIBANBIC edition(false);
    edition.QrBordereau.Preparer();
    const QString texte = PdfTexte(pdf(edition.QrBordereau));
    EXPECT_TRUE(texte.contains(QStringLiteral("FR7630066100210001020304047")));
    EXPECT_TRUE(texte.contains(QStringLiteral("BIC")));
    EXPECT_FALSE(texte.contains(QStringLiteral("Code Banque")));
}

} // namespace
