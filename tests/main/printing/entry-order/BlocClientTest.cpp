/*
 * Checks where the customer block of a sales document prints: name, civility, VAT number, address
 * and head office. Each test changes the stored document or customer, calls imprimer for a layout,
 * then reads texts, positions and fonts from the edition it returns. Positions are exact, and they
 * are linked: address lines follow each other 13 units apart, a line that does not print leaves no
 * gap, and the vertical rule ends with the last line.
 */
#include "EnTeteFixture.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2IMPPDF.h"

namespace {

struct BlocClient : EnTete {
    void SetUp() override
    {
        EnTete::SetUp();
        sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET EDT_MARGE_ADR = 'T'"));
        // The setting was changed in the table after the base SetUp ran, so the parameters must be
        // read again for the editions to see it.
        relireParametres();
    }
    // The document addressed to its billing address: two lines, a postcode and a town.
    void facturation(const QString& CodePostal = QStringLiteral("13002"))
    {
        // The flag selects the billing address and the other columns supply it. No billing country
        // is given, so no country line is expected.
        modifierDocument({{QStringLiteral("CLI_ADR_FACT"), 1}, {QStringLiteral("CLI_ADR1_FACT"), QStringLiteral("9 quai de la Facture")},
            {QStringLiteral("CLI_ADR2_FACT"), QStringLiteral("Entrepôt 4")}, {QStringLiteral("CLI_CP_FACT"), CodePostal},
            {QStringLiteral("CLI_VILLE_FACT"), QStringLiteral("MARSEILLE")}});
    }
};

int Haut(const TEditionVente& E, const char* Nom)
{
    return Place(E, Nom).y();
}

} // namespace

TEST_F(BlocClient, TheBillingAddressPrintsUnderTheVATNumberAndTheHeadOfficeBelow)
{
    facturation();
    auto e = imprimer();
    EXPECT_EQ(imprime(*e, "LblAdrPrincipale"), QStringLiteral("Adresse facturation"));
    EXPECT_EQ(Place(*e, "LblAdrPrincipale"), QPoint(457, 138));
    EXPECT_EQ(imprime(*e, "LblCliNumTVAIntra"), QStringLiteral("FR12345678901"));
    EXPECT_EQ(Place(*e, "LblCliNumTVAIntra"), QPoint(457, 173));
    EXPECT_EQ(imprime(*e, "LblAdr1"), QStringLiteral("9 quai de la Facture"));
    EXPECT_EQ(Place(*e, "LblAdr1"), QPoint(457, 186));
    EXPECT_EQ(Place(*e, "LblAdr2"), QPoint(457, 199));
    EXPECT_EQ(Place(*e, "LblCP"), QPoint(457, 212));
    EXPECT_EQ(imprime(*e, "LblVille"), QStringLiteral("MARSEILLE"));
    EXPECT_EQ(Place(*e, "LblVille"), QPoint(517, 212));
    EXPECT_FALSE(Imprime(*e, "LblPays"));
    const auto regle = Imprime(*e, "LigneVerticalAdr");
    ASSERT_TRUE(regle);
    // The rule runs from 143 to 225, the bottom of the postcode line: 212 + 13 = 225, hence a
    // height of 82.
    EXPECT_EQ(regle->Geometrie, QRect(444, 143, 1, 82));

    EXPECT_EQ(Place(*e, "LblAdresseSiege"), QPoint(457, 285));
    EXPECT_EQ(imprime(*e, "LblAdresseSiege"), QStringLiteral("Adresse Siège"));
    EXPECT_EQ(imprime(*e, "LblAdr1Siege"), QStringLiteral("1 rue du Siège"));
    EXPECT_EQ(Place(*e, "LblAdr1Siege"), QPoint(457, 298));
    // The head office has no second address line, so its postcode comes directly 13 below the
    // street.
    EXPECT_EQ(Place(*e, "LblCPSiege"), QPoint(457, 311));
    EXPECT_EQ(Place(*e, "LblVilleSiege"), QPoint(517, 311));
    EXPECT_EQ(Place(*e, "LblPaysSiege"), QPoint(457, 324));
    // The header block keeps clear of the head office: 13 below its last line, + 17.
    EXPECT_EQ(e->HautSousClient, 337);
    EXPECT_EQ(e->BasBlocEntreprise, 354);
    EXPECT_EQ(Haut(*e, "PdfShapeHeader"), 354);
}

TEST_F(BlocClient, TheMainAddressHasNoHeadOffice)
{
    // Removes the VAT number and then the street, so the postcode moves up to 173, the place the
    // VAT number would take.
    sql(QStringLiteral("UPDATE CLIENT SET NUM_TVA_INTRA = NULL"));
    modifierDocument({{QStringLiteral("CLI_ADR1"), QString()}});
    auto e = imprimer();
    EXPECT_FALSE(Imprime(*e, "LblAdrPrincipale"));
    EXPECT_FALSE(Imprime(*e, "LblCliNumTVAIntra"));
    EXPECT_FALSE(Imprime(*e, "LblAdr1"));
    EXPECT_EQ(Place(*e, "LblCP"), QPoint(457, 173));
    EXPECT_EQ(imprime(*e, "LblCP"), QStringLiteral("69001"));
    EXPECT_EQ(Place(*e, "LblPays"), QPoint(457, 186));
    // The country is now the last line: 186 + 13 - 143 = 56. Without it, further down, the rule is
    // one line shorter, 43.
    EXPECT_EQ(Imprime(*e, "LigneVerticalAdr")->Geometrie.height(), 56);
    for (const char* absent : {"LblAdresseSiege", "LblAdr1Siege", "LblCPSiege", "LblVilleSiege", "LblPaysSiege"})
        EXPECT_FALSE(Imprime(*e, absent)) << absent;
    EXPECT_EQ(e->HautSousClient, 199);

    // A country made only of spaces counts as empty and must not keep a blank line.
    modifierDocument({{QStringLiteral("CLI_PAYS"), QStringLiteral("  ")}});
    e = imprimer();
    EXPECT_FALSE(Imprime(*e, "LblPays"));
    EXPECT_EQ(Imprime(*e, "LigneVerticalAdr")->Geometrie.height(), 43);
}

TEST_F(BlocClient, TheNameSizeAndTheCivilityFollowTheDocument)
{
    // The size falls as the name gets longer: 4 characters give 13 points, 6 give 12, 30 give 8
    // and 59 give 6. A null titre means that no civility prints.
    struct Cas {
        int civilite;
        const char* nom;
        const char* titre;
        int points;
    } cas[] = {
        {0, "Bois", nullptr, 13},
        {3, "Établissements Durand et Frère", "M.", 8},
        {2, "Durand", "Mme", 12},
        {0, "Société Coopérative des Menuisiers et Charpentiers du Rhône", nullptr, 6},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        modifierDocument({{QStringLiteral("CIVILITE"), c.civilite}, {QStringLiteral("CLI_RAISOC"), QString::fromUtf8(c.nom)}});
        auto e = imprimer();
        const auto nom = Imprime(*e, "LblRaisoc");
        ASSERT_TRUE(nom);
        EXPECT_EQ(nom->Police.pointSize(), c.points);
        EXPECT_EQ(nom->Geometrie.top(), 153);
        if (c.titre == nullptr) {
            EXPECT_FALSE(Imprime(*e, "LblCivilite"));
            EXPECT_EQ(nom->Geometrie.left(), 457);
            EXPECT_EQ(nom->Geometrie.width(), 275);
        } else {
            const auto titre = Imprime(*e, "LblCivilite");
            ASSERT_TRUE(titre);
            EXPECT_EQ(titre->Texte, QString::fromLatin1(c.titre));
            EXPECT_EQ(titre->Geometrie.left(), 457);
            // The name starts 5 units after the civility, whatever the civility's width, and its
            // own width drops from 275 to 250.
            EXPECT_EQ(nom->Geometrie.left(), 457 + titre->Geometrie.width() + 5);
            EXPECT_EQ(nom->Geometrie.width(), 250);
        }
    }
    // Only the VAT print layout goes below 8 points for a long name.
    auto pdf = imprimer<TFrmEFactureAE2_PDF_TVA>();
    EXPECT_EQ(Imprime(*pdf, "LblRaisoc")->Police.pointSize(), 8);
}

TEST_F(BlocClient, ThePostcodeLabelGrowsWithItsPostcode)
{
    facturation(QStringLiteral("CH-12345"));
    auto e = imprimer();
    const auto cp = Imprime(*e, "LblCP");
    ASSERT_TRUE(cp);
    // The town starts 3 units after the postcode label: 457 + 67 + 3 = 527. The head office keeps
    // its own postcode and so its usual width: 457 + 57 + 3 = 517.
    EXPECT_EQ(cp->Geometrie.width(), 67);
    EXPECT_EQ(Place(*e, "LblVille").x(), 527);
    EXPECT_EQ(Imprime(*e, "LblCPSiege")->Geometrie.width(), 57);
    EXPECT_EQ(Place(*e, "LblVilleSiege").x(), 517);
}

TEST_F(BlocClient, ALayoutWithoutVATHasNoVATNumberLine)
{
    facturation();
    auto e = imprimer<TFrmEFactureAE2>();
    EXPECT_FALSE(Imprime(*e, "LblCliNumTVAIntra"));
    // Without the VAT number the billing lines all move up by 13, while the head office stays at
    // its fixed place, 298.
    EXPECT_EQ(Place(*e, "LblAdr1"), QPoint(457, 173));
    EXPECT_EQ(imprime(*e, "LblAdr1"), QStringLiteral("9 quai de la Facture"));
    EXPECT_EQ(Imprime(*e, "LblAdr1")->Geometrie.width(), 271);
    EXPECT_EQ(Place(*e, "LblCP"), QPoint(457, 199));
    EXPECT_EQ(Place(*e, "LblAdr1Siege"), QPoint(457, 298));
}

TEST_F(BlocClient, ABillingFlagWithoutBillingColumnsPrintsTheEmptyPostcodeLine)
{
    modifierDocument({{QStringLiteral("CLI_ADR_FACT"), 1}});
    auto e = imprimer();
    EXPECT_EQ(Place(*e, "LblCliNumTVAIntra").y(), 173);
    EXPECT_FALSE(Imprime(*e, "LblAdr1"));
    // The flag alone is enough to leave the main address: the postcode label prints with an empty
    // text under the VAT number, and nothing falls back to the other address.
    EXPECT_EQ(Place(*e, "LblCP"), QPoint(457, 186));
    EXPECT_EQ(imprime(*e, "LblCP"), QString());
    EXPECT_EQ(Place(*e, "LblAdr1Siege").y(), 298);
}

TEST_F(BlocClient, ThePdfMadeFromThePrintLayoutWithoutVATSetsTheNameHigher)
{
    auto e = imprimer<TFrmEFactureAE2_IMPPDF>();
    const auto nom = Imprime(*e, "LblRaisoc");
    ASSERT_TRUE(nom);
    // The name, the address and the rule all sit 6 units higher than in the other layouts: 147 for
    // 153, 167 for 173 and 137 for 143.
    EXPECT_EQ(nom->Geometrie.top(), 147);
    // "Durand SARL" has 11 characters: the run-time size wins over the larger design font.
    EXPECT_EQ(nom->Police.pointSize(), 11);
    const auto adresse = Imprime(*e, "LblAdr1");
    ASSERT_TRUE(adresse);
    EXPECT_EQ(adresse->Geometrie, QRect(457, 167, 333, 17));
    EXPECT_EQ(adresse->Police.pointSize(), 9);
    // The step between lines is still 13, although the street label is 17 high.
    EXPECT_EQ(Place(*e, "LblCP").y(), 180);
    EXPECT_EQ(Imprime(*e, "LigneVerticalAdr")->Geometrie.top(), 137);
}
