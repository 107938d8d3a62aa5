// The printed CA12 recapitulative: three pages counted "/ 3", each with its title, the return's
// boxes on the first, the refund request on the last.

#include "FEDeclaTVACA12.h"
#include "FenetresCA12Fixture.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "RapportImprime.h"

using donnees::S;

namespace {

struct FEDeclaTVACA12Test : FenetresCA12Fixture { };

TEST_F(FEDeclaTVACA12Test, ThreePagesEachCountedOutOfThreeUnderTheirTitles)
{
    // The figures are written straight to the record, so no recalculation touches them. 180 in box
    // 56 differs on purpose from the 200 of box 5A: each printed amount can then come from one box
    // only.
    sql(QStringLiteral("UPDATE DECLARATION_TVA_CA12 SET CASE_5A = 1000, CASE_5AT = 200, CASE_56 = 180, DM_E = 12"));
    TFrmEDeclaTVACA12 edition(*md12, 1);
    PreparerRapport(edition.QrERapportTVACA12);
    EXPECT_EQ(edition.QrERapportTVACA12.NombrePages(), 3);
    // One entry per printing of the control, in page order, so the vector checks both the number
    // of pages and the text on each.
    EXPECT_EQ(Impressions(edition.QrERapportTVACA12, QStringLiteral("LblNbPages")),
        (std::vector<QString>{QStringLiteral("/ 3"), QStringLiteral("/ 3"), QStringLiteral("/ 3")}));
    EXPECT_EQ(Impressions(edition.QrERapportTVACA12, QStringLiteral("LblTitre")),
        (std::vector<QString>{
            S("Rapport récapitulatif déclaration TVA - CA12"), S("DECOMPTE DES TAXES ET ASSIMILEES"), S("IV - DECOMPTE DES TAXES ET ASSIMILEES")}));
    EXPECT_EQ(PremiereImpression(edition.QrERapportTVACA12, QStringLiteral("LblPeriode")), QStringLiteral("01/01/2025 au 31/12/2025"));
    EXPECT_EQ(PremiereImpression(edition.QrERapportTVACA12, QStringLiteral("LblRegime")), S("Régime de TVA : débit"));
    const std::vector<QString> libelles = Impressions(edition.QrERapportTVACA12, QStringLiteral("DbLIBELLE"));
    const std::vector<QString> taxes = Impressions(edition.QrERapportTVACA12, QStringLiteral("DbTAXE"));
    // Labels and amounts are two separate lists paired by position. The sizes must agree before
    // montant uses an index of one to read the other.
    ASSERT_EQ(libelles.size(), taxes.size());
    // Returns the amount beside the first label starting with the given text. A line that was not
    // printed gives "absent", so the comparison fails with a readable value.
    const auto montant = [&](const QString& Debut) {
        for (size_t i = 0; i < libelles.size(); ++i)
            if (libelles[i].startsWith(Debut))
                return taxes[i].trimmed();
        return QStringLiteral("absent");
    };
    // The space after the number closes it: "Case 5A " cannot match a label whose box number
    // merely begins with 5A.
    EXPECT_EQ(montant(QStringLiteral("Case 5A ")), S("200 €"));
    EXPECT_EQ(montant(QStringLiteral("Case 56 ")), S("180 €"));
    EXPECT_EQ(montant(QStringLiteral("e - ")), S("12 €"));
    RapportEnPdf(edition.QrERapportTVACA12, home.path() + QStringLiteral("/"), QStringLiteral("CA12.pdf"));
}

TEST_F(FEDeclaTVACA12Test, TheRecapitulativeOpensInThePreviewOfTheOtherEditions)
{
    // Records that a window really opened. Without it the test would also pass if the call
    // returned without showing anything.
    bool vu = false;
    // No window name is given here, so the script takes the next modal window whatever it is
    // called. Closing it lets the printing call return.
    OnNextModal([&vu](QWidget* w) {
        vu = true;
        w->close();
    });
    ImprimerRecapitulatifCA12(nullptr, *md12, 1);
    EXPECT_TRUE(vu);
    EXPECT_TRUE(messages.textsOf(ScriptedMessages::Kind::Erreur).isEmpty());
}

} // namespace
