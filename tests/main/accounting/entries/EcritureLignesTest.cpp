// The lines of a manual entry as they are typed in the journal-entry window: the VAT line each line
// with a code carries, on the code's account and on the line's side, and the totals shown.
#include "EcrituresFixture.h"

#include "ModalDriver.h"
#include "UClassesParam.h"
#include "VclDerivControles.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using EcritureLignes = EcrituresFixture;

// One typed line and the VAT expected from it. Code refers to one of the label constants of the
// fixture header, which outlive the table. Debit tells the side typed, and the VAT is expected on
// that side.
struct CasTVA {
    const char* Montant;
    bool Debit;
    const QString& Code;
    qint64 TVA; // cents
    const char* Compte;
    const char* Total; // the total of the side, VAT included
};

TEST_F(EcritureLignes, ALineWithAVatCodeCarriesItsVatOnTheSameSideOnTheCodesAccount)
{
    // For 33,33 at 5,5 % the VAT is 1.83315, rounded to 1.83 or 183 cents, and the side totals
    // 33.33 + 1.83 = 35.16. The last case types the same amount with a point, on the credit side.
    const CasTVA cas[] = {
        {"100", true, Achat20, 2000, "4456610000", "120,00"},
        {"33,33", true, Achat55, 183, "4456610000", "35,16"},
        {"100", false, Vente20, 2000, "4457110000", "120,00"},
        {"33.33", false, Achat55, 183, "4456610000", "35,16"},
    };
    for (const CasTVA& c : cas) {
        SCOPED_TRACE(std::string(c.Montant) + " " + c.Code.toStdString());
        // A new window for each case starts a new entry. Amounts left from the case before would
        // show in the totals, the opposite side being expected at 0,00.
        ouvrir();
        // The amount goes to one side and an empty text to the other, which saisir() leaves
        // untouched.
        saisir(1, Fournitures, c.Debit ? QString::fromLatin1(c.Montant) : QString(), c.Debit ? QString() : QString::fromLatin1(c.Montant), c.Code);
        const LigneTVA tva = ligneTVA(1);
        EXPECT_EQ(tva.Compte, QLatin1String(c.Compte));
        EXPECT_EQ(c.Debit ? tva.Debit : tva.Credit, c.TVA);
        EXPECT_EQ(c.Debit ? tva.Credit : tva.Debit, 0);
        EXPECT_EQ(total(c.Debit ? "LblMntTotalDebit" : "LblMntTotalCredit"), QLatin1String(c.Total));
        EXPECT_EQ(total(c.Debit ? "LblMntTotalCredit" : "LblMntTotalDebit"), QStringLiteral("0,00"));
    }
}

TEST_F(EcritureLignes, TheVatAccountFollowsTheSideOfTheCodeAndTheCompanysVatBasis)
{
    // Accounts of their own for each column, so that the one read shows.
    sql(QStringLiteral("UPDATE TVA SET CODE_TVA_COLL_DEBIT = '4457110000', CODE_TVA_COLL_ENCAISS = '4457180000', "
                       "CODE_TVA_DEDU_DEBIT = '4456610000', CODE_TVA_DEDU_ENCAISS = '4456700000' WHERE DF_TYPE_TVA = '03'"));
    // The code picks between the collected and the deductible columns, and the basis picks within
    // the pair: D reads the DEBIT column, E the ENCAISS one. The purchase and sale labels share
    // the type 03, so the single update above serves the four cases.
    const struct {
        const char* Base;
        const QString& Code;
        const char* Compte;
    } cas[] = {
        {"D", Vente20, "4457110000"},
        {"E", Vente20, "4457180000"},
        {"D", Achat20, "4456610000"},
        {"E", Achat20, "4456700000"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.Base) + " " + c.Code.toStdString());
        ParamGeneraux->SetGestionTVA(QString::fromLatin1(c.Base));
        ouvrir();
        // The amount is a debit in the four cases, even for the sales code. The account must
        // follow the code, not the side on which the line is typed.
        saisir(1, Fournitures, QStringLiteral("50"), {}, c.Code);
        EXPECT_EQ(ligneTVA(1).Compte, QLatin1String(c.Compte));
    }
}

TEST_F(EcritureLignes, ADebitTypedOnALineWithACreditClearsTheCreditAndMovesItsVat)
{
    ouvrir();
    saisir(1, Fournitures, {}, QStringLiteral("50"), Achat20);
    // 20 % of 50 is 10.00, so 1000 cents on the credit side before the debit is typed.
    EXPECT_EQ(ligneTVA(1).Credit, 1000);
    TypeText(fenetre->Lignes[0].EdMntDebit, QStringLiteral("80"), AfterTyping::Leave);
    // Both the text of the input and the field behind it must be back to zero. The VAT is computed
    // again from the new amount, 20 % of 80 being 16.00, and the debit total becomes 96,00.
    EXPECT_EQ(fenetre->Lignes[0].EdMntCredit->text(), QStringLiteral("0,00"));
    EXPECT_EQ(ligne("MNT_CREDIT_", 1).AsFloat(), 0);
    const LigneTVA tva = ligneTVA(1);
    EXPECT_EQ(tva.Debit, 1600);
    EXPECT_EQ(tva.Credit, 0);
    EXPECT_EQ(total("LblSsTotCredit"), QStringLiteral("0,00"));
    EXPECT_EQ(total("LblMntTotalDebit"), QStringLiteral("96,00"));
}

TEST_F(EcritureLignes, ACodeWithoutAmountWaitsForTheAmountAndAChangedCodeRecomputes)
{
    ouvrir();
    saisir(1, Fournitures, {}, {}, Achat20);
    // A code alone creates no VAT line, not even one of zero: ligneTVA() finds nothing and gives
    // back an empty account.
    EXPECT_TRUE(ligneTVA(1).Compte.isEmpty());
    EXPECT_EQ(md->TblEcritureDetTVA.RecordCount(), 0);
    TypeText(fenetre->Lignes[0].EdMntDebit, QStringLiteral("200"), AfterTyping::Leave);
    EXPECT_EQ(ligneTVA(1).Debit, 4000);
    // The amount stays at 200 and only the rate changes, so the VAT goes from 40.00 to 11.00. The
    // record count below shows that the existing VAT line was replaced and no second one added.
    ChooseText(fenetre->Lignes[0].EdTVA, Achat55);
    EXPECT_EQ(ligneTVA(1).Debit, 1100);
    EXPECT_EQ(md->TblEcritureDetTVA.RecordCount(), 1);
    EXPECT_EQ(total("LblSsTotDebitTVA"), QStringLiteral("11,00"));
}

TEST_F(EcritureLignes, ClearingTheVatCodeDeletesTheVatLineAndItsAmountFromTheTotals)
{
    ouvrir();
    saisir(1, Fournitures, QStringLiteral("100"), {}, Achat20);
    ASSERT_EQ(total("LblSsTotDebitTVA"), QStringLiteral("20,00"));
    md->CdsEcriture.Edit();
    // The code is emptied through the field, so the VAT line must go because the field changed,
    // whatever control or code changed it.
    ligne("DF_TYPE_TVA_", 1).SetAsString(QString());
    EXPECT_EQ(md->TblEcritureDetTVA.RecordCount(), 0);
    EXPECT_EQ(total("LblSsTotDebitTVA"), QStringLiteral("0,00"));
    EXPECT_EQ(total("LblMntTotalDebit"), QStringLiteral("100,00"));
}

TEST_F(EcritureLignes, TheAccountNumberComesFromTheNameChosen)
{
    ouvrir();
    saisir(1, Fournitures, QStringLiteral("10"));
    saisir(2, TVADeductible, {}, QStringLiteral("10"));
    EXPECT_EQ(ligne("COMPTE_", 1).AsString(), QStringLiteral("6064000000"));
    EXPECT_EQ(ligne("COMPTE_", 2).AsString(), QStringLiteral("4456610000"));
}

TEST_F(EcritureLignes, ANegativeAmountComputesNoVat)
{
    ouvrir();
    // The negative amount itself is accepted and counts as -100 in the debit total. Only its VAT
    // stays at zero.
    saisir(1, Fournitures, QStringLiteral("-100"), {}, Achat20);
    EXPECT_EQ(ligneTVA(1).Debit, 0);
    EXPECT_EQ(md->Totaux().Debit, -100);
    EXPECT_EQ(total("LblSsTotDebitTVA"), QStringLiteral("0,00"));
}

} // namespace
