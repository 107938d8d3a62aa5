// The deposit-invoice layouts on the engine's snapshot and on the PDF they write: what is settled
// and left to pay, the payment terms, the reverse charge, the bank details, the coupon, the
// recovery-fee line, the sizes of the names, and the same page from two preparations.
#include "AcompteFixture.h"

#include "EnTeteFixture.h"
#include "FEFactures_AC.h"
#include "FEFactures_ACIMPPDF.h"
#include "FEFactures_ACIMPPDF_TVA.h"
#include "FEFactures_AC_PDF.h"
#include "FEFactures_AC_PDF_TVA.h"
#include "FEFactures_AC_TVA.h"
#include "Globales.h"
#include "LogosEntreprise.h"

#include <functional>

namespace {

using TFabriqueAcompte = std::function<std::unique_ptr<TEditionFactureAcompte>(Acompte&)>;
// Turns the compile-time choice of a layout class into a plain function, so that classes of
// different types can stand in one table. The lambda captures nothing and receives the fixture at
// each call, which lets the table be built before any test object exists.
template <class T> TFabriqueAcompte De()
{
    return [](Acompte& f) -> std::unique_ptr<TEditionFactureAcompte> { return f.membreAcompte<T>(); };
}

struct TMembre {
    const char* Nom;
    TFabriqueAcompte Creer;
    // True for the layouts that print VAT rows. The others print the deposit as one whole amount,
    // with the article 293 B mention.
    bool TVA;
};
// The order matters: the test of the name sizes takes the first two entries by index.
const TMembre membres[] = {
    {"TFrmEFactures_AC_TVA", De<TFrmEFactures_AC_TVA>(), true},
    {"TFrmEFactures_AC", De<TFrmEFactures_AC>(), false},
    {"TFrmEFactures_AC_PDF_TVA", De<TFrmEFactures_AC_PDF_TVA>(), true},
    {"TFrmEFactures_AC_PDF", De<TFrmEFactures_AC_PDF>(), false},
    {"TFrmEFactures_ACIMPPDF", De<TFrmEFactures_ACIMPPDF>(), false},
    {"TFrmEFactures_ACIMPPDF_TVA", De<TFrmEFactures_ACIMPPDF_TVA>(), true},
};

// Trims the blanks around the printed text, so the expected values hold the bare wording.
QString Texte(const TEditionVente& E, const char* Nom)
{
    return Edition::imprime(E, QString::fromLatin1(Nom)).trimmed();
}

} // namespace

// Every member on the same deposit: the snapshot and the PDF text agree with what the user reads.
TEST_F(Acompte, EveryMemberPrintsWhatIsSettledAndWhatIsLeftOrThePaidBalance)
{
    struct Cas {
        const char* Regle; // DF_REGLEE
        double Encaisse;
        const char* Reglement;
        const char* Net;
        // Null when the title depends on the layout; the test then picks "A payer" or "Net à
        // payer" by the member's name.
        const char* TitreNet; // French, by member below
        bool Papillon;
    };
    mode(QStringLiteral("ESP"), QStringLiteral("Espèces"), QStringLiteral("Espèces"), 0);
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET EDT_BORDEREAU = 'T'"));
    // The parameter table was changed by direct SQL, so the program's parameters are read again
    // before a member is built.
    relireParametres();
    // The settlement date is written for both cases, but the test expects to read it just on the
    // paid deposit.
    modifierAcompte(
        {{QStringLiteral("DF_MODE_PAIEMENT"), QStringLiteral("ESP")}, {QStringLiteral("DF_DATE_REGLEE"), QDateTime(QDate(2024, 3, 25), QTime())}});
    // The net is the deposit less its receipts: 1000 - 300 leaves 700,00 and keeps the coupon,
    // while 1000 - 1000 leaves 0,00 under the title "Solde", without a coupon.
    const Cas cas[] = {
        {"F", 300, "300,00 €", "700,00 €", nullptr, true},
        {"T", 1000, "1 000,00 €", "0,00 €", "Solde", false},
    };
    for (const Cas& c : cas) {
        // Without this the 300 of the first case would still be there when the 1000 of the second
        // is added, and both rows would carry the same ID.
        sql(QStringLiteral("DELETE FROM RECETTE"));
        encaissement(c.Encaisse);
        modifierAcompte({{QStringLiteral("DF_REGLEE"), QString::fromLatin1(c.Regle)}});
        for (const TMembre& m : membres) {
            SCOPED_TRACE(std::string(m.Nom) + " DF_REGLEE " + c.Regle);
            auto e = m.Creer(*this);
            preparer(*e);
            // These two layouts word the unpaid title as "A payer"; the other four use "Net à
            // payer".
            const bool modele = std::string(m.Nom) == "TFrmEFactures_AC_TVA" || std::string(m.Nom) == "TFrmEFactures_ACIMPPDF_TVA";
            const QString titre = c.TitreNet != nullptr ? QString::fromUtf8(c.TitreNet)
                : modele                                ? QStringLiteral("A payer")
                                                        : QStringLiteral("Net à payer");
            EXPECT_EQ(Texte(*e, "MntReglement"), QString::fromUtf8(c.Reglement));
            EXPECT_EQ(Texte(*e, "NetAPayer"), QString::fromUtf8(c.Net));
            EXPECT_EQ(Texte(*e, "LblNetAPayer"), titre);
            // The paid stamp and the coupon exclude each other, so both are checked against the
            // same flag.
            const bool paye = !imprimes(*e, "ImgPaye").empty();
            EXPECT_EQ(paye, !c.Papillon);
            EXPECT_EQ(imprimes(*e, "LblPapillon").empty(), !c.Papillon);
            // Line breaks and runs of blanks become one space, so a title and its amount can be
            // searched as one phrase wherever the PDF text breaks.
            const QString texte = PdfTexte(pdf(*e)).simplified();
            // The title and the amount are joined in one search to prove that they stand side by
            // side on the page, not merely that both occur.
            EXPECT_TRUE(texte.contains(titre + u' ' + QString::fromUtf8(c.Net))) << qPrintable(texte);
            EXPECT_TRUE(texte.contains(QString::fromUtf8(c.Reglement)));
            if (c.Papillon) {
                // The coupon carries the invoice's date, customer and number, and the net to pay.
                EXPECT_TRUE(texte.contains(QStringLiteral("Papillon à découper et à joindre à votre règlement")));
                EXPECT_EQ(Texte(*e, "DatePapillon"), QStringLiteral("15/03/2024"));
                EXPECT_EQ(Texte(*e, "ClientPapillon"), QStringLiteral("Durand SARL"));
                // The coupon's number is that of the deposit, although its date, 15/03/2024, is
                // that of the invoice; the deposit itself is dated 20/03/2024.
                EXPECT_EQ(Texte(*e, "FacturePapillon"), NumAcompte);
                EXPECT_EQ(Texte(*e, "MontantPapillon"), QStringLiteral("700,00 €"));
            } else {
                EXPECT_FALSE(texte.contains(QStringLiteral("Papillon")));
                // Once paid, the row shows the settlement date in place of a due date, and the
                // payment code ESP instead of its label "Espèces".
                EXPECT_EQ(Texte(*e, "LblDatePaiement"), QStringLiteral("25/03/2024"));
                EXPECT_EQ(Texte(*e, "LblModPaiement"), QStringLiteral("ESP"));
            }
            EXPECT_EQ(texte.contains(QStringLiteral("TVA non applicable art. 293 B du CGI")), !m.TVA);
            // The amounts of the deposit: before VAT, its rate and VAT with VAT, the whole without.
            if (m.TVA) {
                // The component's name misleads here: in a layout with VAT MontantTTC prints the
                // amount before VAT, 833,33, and MntTotalTTC prints the total. Without VAT the
                // same component prints the whole 1 000,00.
                EXPECT_EQ(Texte(*e, "MontantTTC"), QStringLiteral("833,33 €"));
                EXPECT_EQ(Texte(*e, "MntTauxTVA"), QStringLiteral("20,00 %"));
                EXPECT_EQ(Texte(*e, "MntTotalTVA"), QStringLiteral("166,67 €"));
                EXPECT_EQ(Texte(*e, "MntTotalTTC"), QStringLiteral("1 000,00 €"));
            } else {
                EXPECT_EQ(Texte(*e, "MontantTTC"), QStringLiteral("1 000,00 €"));
                EXPECT_TRUE(texte.contains(QStringLiteral("Total net de taxes 1 000,00 €")));
            }
            // The detail line shows the full amount in both families of layouts, without the
            // currency sign.
            EXPECT_EQ(Texte(*e, "Df_Mnt_Lig_TTC"), QStringLiteral("1 000,00"));
        }
    }
}

// Runs four combinations of the deposit's own payment mode and the customer's terms through one
// layout. The deposit's mode wins when there is one; the customer's terms come next, and with
// neither the date reads "A réception" and the label stays empty.
TEST_F(Acompte, TheDueDateRowFollowsThePaymentTerms)
{
    struct Cas {
        const char* Mode;
        const char* ModeClient;
        const char* Date;
        const char* Libelle;
    };
    mode(QStringLiteral("REC"), QStringLiteral("Chèque à réception"), QStringLiteral("Chèque"), 0);
    // Thirty days from 20/03/2024 give 19/04/2024: 11 days to the end of March and 19 in April.
    // REC has the same family as CHQ30 but CHOIX 0, and prints no date.
    const Cas cas[] = {
        {"REC", "", "A réception", "Chèque à réception"},
        {"CHQ30", "", "19/04/2024", "Chèque à 30 jours"},
        // Without a mode the customer's terms, their code shown.
        {"", "CHQ30", "19/04/2024", "CHQ30"},
        {"", "", "A réception", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Date);
        modifierAcompte({{QStringLiteral("DF_MODE_PAIEMENT"), QString::fromLatin1(c.Mode)}});
        // Both fields are rewritten in each case, empty strings included, so no terms are left
        // over from the case before.
        sql(QStringLiteral("UPDATE CLIENT SET DF_TYPE_PAIEMENT = :P"), {{QStringLiteral("P"), QString::fromLatin1(c.ModeClient)}});
        auto e = imprimerAcompte<TFrmEFactures_AC_TVA>();
        EXPECT_EQ(Texte(*e, "LblDatePaiement"), QString::fromUtf8(c.Date));
        EXPECT_EQ(Texte(*e, "LblModPaiement"), QString::fromUtf8(c.Libelle));
    }
}

// With the penalty rate at 0, the penalty text must be missing from the page and from the PDF, and
// the frame around the payment rows must close just under the mode row instead of keeping room for
// the missing line.
TEST_F(Acompte, WithoutPenaltyRateTheRowGoesAndTheFrameEndsAtTheMode)
{
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET NL_TX_PEN = 0"));
    sql(QStringLiteral("INSERT INTO PARAM_MEP_EDT (MEP_CHOIX, MEP_MODPAI) VALUES (0, 'T')"));
    relireParametres();
    for (const TMembre& m : membres) {
        SCOPED_TRACE(m.Nom);
        auto e = m.Creer(*this);
        preparer(*e);
        EXPECT_TRUE(imprimes(*e, "LblNlTauxPen").empty());
        EXPECT_FALSE(PdfTexte(pdf(*e)).contains(QStringLiteral("pénalités")));
        // Stops the test when the frame did not print, because the next line measures its box.
        ASSERT_FALSE(imprimes(*e, "QrShapeMdP").empty());
        // The frame is expected to end one unit below the mode row.
        EXPECT_EQ(boite(*e, "QrShapeMdP").bottom(), boite(*e, "QrPdfModePaiement").bottom() + 1);
    }
}

// The flag is set on the invoice, not on the deposit, so this also checks that a layout reads the
// attached invoice's header. The VAT labels must disappear and the settlement block must move up
// into their place.
TEST_F(Acompte, ReverseChargeRemovesTheVatRowsAndRaisesTheSettlement)
{
    sql(QStringLiteral("UPDATE FACTDEV SET AUTO_LIQUIDATION = 'T'"));
    for (const TMembre& m : membres) {
        // The layouts without VAT have no VAT rows to lose.
        if (!m.TVA)
            continue;
        SCOPED_TRACE(m.Nom);
        auto e = m.Creer(*this);
        preparer(*e);
        for (const char* nom : {"LblTauxTVA", "LblTotalTVA", "LblTotalTTC"})
            EXPECT_TRUE(imprimes(*e, nom).empty()) << nom;
        EXPECT_EQ(Texte(*e, "LblAutoLiquidation"), QStringLiteral("AUTO-LIQUIDATION"));
        // The settlement starts 2 units below the gross total: + 1 steps past the bottom of that
        // box and + 2 is the gap.
        EXPECT_EQ(boite(*e, "QrPdfReglement").top(), boite(*e, "QrPdfTotalBrut").bottom() + 1 + 2);
        // With no VAT charged, the component that otherwise shows 833,33 shows the whole deposit.
        EXPECT_EQ(Texte(*e, "MontantTTC"), QStringLiteral("1 000,00 €"));
        const QString texte = PdfTexte(pdf(*e));
        EXPECT_FALSE(texte.contains(QStringLiteral("Taux de TVA")));
        EXPECT_FALSE(texte.contains(QStringLiteral("Total TTC")));
    }
}

// Pays the deposit by transfer and checks the bank details in both families of layouts: a single
// line where there is VAT, separate table cells where there is none. The last part turns the
// setting off and expects the line to go, although the deposit is still paid by transfer.
TEST_F(Acompte, ATransferPrintsTheBankLineWithVatAndTheBankTableWithout)
{
    mode(QStringLiteral("VIR"), QStringLiteral("Virement"), QStringLiteral("VIREMENT"), 0);
    banque(QStringLiteral("BNP"), QStringLiteral("BNP Paribas"), QStringLiteral("30004"), QStringLiteral("FR7630004005500001234567840"), true);
    // Completes the account with the parts the line joins: bank, branch, account and key. The IBAN
    // holds the same four parts in a row after its country code and check digits.
    sql(QStringLiteral("UPDATE BANQUE SET RBA_GUICHET = '00550', RBA_COMPTE = '00012345678', RBA_CLERIB = '40', RBA_BIC = 'BNPAFRPP'"));
    sql(QStringLiteral("UPDATE PARAM_EDT SET IMP_VIREMENT = 'T', IMP_RIB_IBAN = 0"));
    // The coupon is switched on, so its absence below comes from the transfer and not from the
    // setting.
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET EDT_BORDEREAU = 'T'"));
    relireParametres();
    modifierAcompte({{QStringLiteral("DF_MODE_PAIEMENT"), QStringLiteral("VIR")}, {QStringLiteral("BANQUE"), QStringLiteral("BNP")}});
    for (const TMembre& m : membres) {
        SCOPED_TRACE(m.Nom);
        auto e = m.Creer(*this);
        preparer(*e);
        const QString texte = PdfTexte(pdf(*e)).simplified();
        if (m.TVA) {
            // Both identifiers, the BIC and the bank's name have to come out in this order on one
            // line. It is checked on the component and again in the PDF text.
            const QString ligne
                = QStringLiteral("RIB : 30004 00550 00012345678 40 - IBAN : FR7630004005500001234567840 - BIC : BNPAFRPP - BNP Paribas");
            EXPECT_EQ(Texte(*e, "LblRIBIBAN"), ligne);
            EXPECT_TRUE(texte.contains(ligne)) << qPrintable(texte);
        } else {
            EXPECT_EQ(Texte(*e, "LblRIB"), QStringLiteral("RIB - BNP Paribas"));
            EXPECT_EQ(Texte(*e, "LblRbaCompte"), QStringLiteral("00012345678"));
            EXPECT_TRUE(texte.contains(QStringLiteral("RIB - BNP Paribas")));
        }
        // A transfer has no coupon.
        EXPECT_FALSE(texte.contains(QStringLiteral("Papillon")));
    }

    // The mode and the bank stay as they were, so this setting alone accounts for the missing
    // line.
    sql(QStringLiteral("UPDATE PARAM_EDT SET IMP_VIREMENT = 'F'"));
    relireParametres();
    auto e = imprimerAcompte<TFrmEFactures_AC_TVA>();
    EXPECT_TRUE(imprimes(*e, "LblRIBIBAN").empty());
}

// Checks when the recovery-fee line is printed. It needs a deposit dated 01/01/2013 or later and a
// customer whose legal category does not have CIV_PRO set to 1. The attached invoice is given the
// opposite answer on purpose, so a layout that looked at it would fail.
TEST_F(Acompte, TheRecoveryFeeLineFollowsTheDepositDateAndItsCustomersLegalCategory)
{
    struct Cas {
        const char* Nom;
        QDate Date;
        int CivPro;
        QString Facture;
        bool Ligne;
    };
    // The category is recognised by its CIV_PRO flag; customers in the exempt cases are given this
    // code.
    inserer(QStringLiteral("CIVILITES"), {{QStringLiteral("CODE_CIV"), QStringLiteral("EXON")}, {QStringLiteral("CIV_PRO"), 1}});
    // What the invoice says decides nothing: a deposit made for a customer alone has none.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_DATE = :D, COD_CIV = 'EXON'"), {{QStringLiteral("D"), QDateTime(QDate(2012, 6, 1), QTime())}});
    // The first two cases stand on either side of the limit, 31/12/2012 and 01/01/2013. NUM_TEMPO
    // in place of an invoice number stands for a deposit with no invoice, where the header query
    // is meant to find no row.
    const Cas cas[] = {
        {"before 2013", QDate(2012, 12, 31), 0, Numero, false},
        {"from 2013", QDate(2013, 1, 1), 0, Numero, true},
        {"a category that owes none", QDate(2013, 1, 1), 1, Numero, false},
        {"made for the customer alone", DateAcompte, 0, QStringLiteral("NUM_TEMPO"), true},
        {"made for the customer alone, who owes none", DateAcompte, 1, QStringLiteral("NUM_TEMPO"), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        modifierAcompte({{QStringLiteral("DF_DATE_ACT"), QDateTime(c.Date, QTime())}, {QStringLiteral("DF_FACT_ASS"), c.Facture}});
        // CivPro does not go into the customer row itself; it selects the category code that the
        // row receives.
        sql(QStringLiteral("UPDATE CLIENT SET COD_CIV = :C"),
            {{QStringLiteral("C"), c.CivPro == 1 ? QStringLiteral("EXON") : QStringLiteral("SARL")}});
        for (const TMembre& m : membres) {
            SCOPED_TRACE(m.Nom);
            auto e = m.Creer(*this);
            preparer(*e);
            // One comparison covers both directions: the line must be there when it is due and
            // missing when it is not.
            EXPECT_EQ(PdfTexte(pdf(*e)).contains(QStringLiteral("Art. D. 441-5")), c.Ligne);
        }
    }
}

TEST_F(Acompte, EveryMemberStatesThatTheDepositHasNoCashDiscountUnderTheFeeLine)
{
    for (const TMembre& m : membres) {
        SCOPED_TRACE(m.Nom);
        auto e = m.Creer(*this);
        preparer(*e);
        EXPECT_TRUE(PdfTexte(pdf(*e)).simplified().contains(QStringLiteral("Pas d'escompte pour paiement anticipé")));
        // The discount line follows the fee line at the same gap of 2 units that the
        // reverse-charge test expects between its blocks.
        EXPECT_EQ(boite(*e, "LblEscompte").top(), boite(*e, "LblArt2013").bottom() + 1 + 2);
    }
}

// Long names get a smaller font and a long postcode a wider box, with the town moved along after
// it. The cases change the lengths and read the resulting point sizes and widths from the prepared
// page.
TEST_F(Acompte, TheNamesAndThePostcodeAreSizedByTheirLength)
{
    struct Cas {
        const char* Entreprise;
        const char* Client;
        const char* CodePostal;
        int PointsEntreprise;
        int PointsClient;
        int LargeurCP;
    };
    Logo(FichierLogoEntreprise(), 120, 90);
    // The company names have 5, 25 and 26 characters and give 15, 11 and 10 points, so one letter
    // more than 25 costs a point. Customer names of 11 and 21 characters give 11 and 9 points.
    // Postcodes of 5 and 7 characters give widths of 57 and 62.
    const Cas cas[] = {
        {"Dupon", "Durand SARL", "69001", 15, 11, 57},
        {"Menuiserie Dupont et Fils", "Durand Menuiseries SA", "6900123", 11, 9, 62},
        {"Menuiserie Dupont et Fille", "Durand SARL", "69001", 10, 11, 57},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Entreprise);
        sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_RAISOC = :R"), {{QStringLiteral("R"), QString::fromLatin1(c.Entreprise)}});
        sql(QStringLiteral("UPDATE CLIENT SET CLI_RAISOC = :R"), {{QStringLiteral("R"), QString::fromLatin1(c.Client)}});
        // ENTITE_RAISOC is emptied so that the names just written to ENTREPRISE and CLIENT are the
        // ones measured, not the one stored on the deposit.
        modifierAcompte({{QStringLiteral("CLI_CP"), QString::fromLatin1(c.CodePostal)}, {QStringLiteral("ENTITE_RAISOC"), QString()}});
        relireParametres();
        // Limited to the first two entries of the table, the layouts TFrmEFactures_AC_TVA and
        // TFrmEFactures_AC.
        for (const TMembre& m : {membres[0], membres[1]}) {
            SCOPED_TRACE(m.Nom);
            auto e = m.Creer(*this);
            preparer(*e);
            const auto nom = Imprime(*e, "LblEntRaisoc");
            // The result is dereferenced on the next line, so a name that did not print has to end
            // the test here.
            ASSERT_TRUE(nom);
            EXPECT_EQ(nom->Police.pointSize(), c.PointsEntreprise);
            const auto client = Imprime(*e, "LblRaisoc");
            ASSERT_TRUE(client);
            EXPECT_EQ(client->Police.pointSize(), c.PointsClient);
            EXPECT_EQ(boite(*e, "LblCP").width(), c.LargeurCP);
            // The town starts 3 units after the postcode box, so it moves right when the box grows
            // from 57 to 62.
            EXPECT_EQ(boite(*e, "LblVille").left(), boite(*e, "LblCP").right() + 1 + 3);
        }
    }
}

// Prepares the same report twice and compares the two records component by component. A layout
// that moves or rewrites its components while preparing must start from the same state each time,
// or the second page would drift from the first.
TEST_F(Acompte, TwoPreparationsGiveTheSamePage)
{
    // SetUp puts this global back to false before the next test of the fixture.
    ImpDuplicata = true;
    modifierAcompte({{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_DATE_REGLEE"), QDateTime(QDate(2024, 3, 25), QTime())}});
    for (const TMembre& m : membres) {
        SCOPED_TRACE(m.Nom);
        auto e = m.Creer(*this);
        // Calls the report's own Preparer instead of the fixture's helper, which already makes two
        // passes and would hide the first.
        e->QRFactDev.Preparer();
        // Held by value, so the second preparation cannot change what the first one recorded.
        const auto premiere = e->QRFactDev.Releve().Composants;
        e->QRFactDev.Preparer();
        const auto seconde = e->QRFactDev.Releve().Composants;
        // Equal sizes are required before the loop, which uses one index for both lists.
        ASSERT_EQ(premiere.size(), seconde.size());
        for (size_t i = 0; i < premiere.size(); ++i) {
            // Components are compared by position, so a change in printing order fails as well as
            // a change in text or place.
            EXPECT_EQ(premiere[i].Nom, seconde[i].Nom);
            EXPECT_EQ(premiere[i].Texte, seconde[i].Texte);
            EXPECT_EQ(premiere[i].Geometrie, seconde[i].Geometrie);
        }
        // A duplicate of a paid deposit: the duplicate stamp and the empty paid-stamp frame.
        EXPECT_FALSE(imprimes(*e, "ImgShapeDuplicata").empty());
        EXPECT_FALSE(imprimes(*e, "ShapeImg").empty());
        // Neither the colour nor the black-and-white paid image may appear on a duplicate, even
        // though the deposit is paid.
        EXPECT_TRUE(imprimes(*e, "ImgPaye").empty());
        EXPECT_TRUE(imprimes(*e, "ImgPayeNB").empty());
    }
}

// The wording of the detail line depends on CREATION: M prints the deposit's own description, A
// builds a sentence from the invoice number. The reference is added to that sentence when
// SAISIE_REFERENCE is T.
TEST_F(Acompte, TheDetailLineIsTheDescriptionOrTheInvoiceTheDepositWasMadeFrom)
{
    struct Cas {
        const char* Creation;
        const char* Reference; // SAISIE_REFERENCE
        const char* Ligne;
    };
    // The invoice has a reference in all three cases, so its absence from the second line is due
    // to the setting.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_REF = 'Escalier chêne'"));
    // The first case has the setting at T and still prints the plain description, which shows that
    // the reference belongs to the built sentence. The third joins number and reference with a
    // dash.
    const Cas cas[] = {
        {"M", "T", "Acompte sur l'escalier"},
        {"A", "F", "Acompte sur facture N°FA-2024-00001"},
        {"A", "T", "Acompte sur facture N°FA-2024-00001-Escalier chêne"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Ligne);
        modifierAcompte({{QStringLiteral("CREATION"), QString::fromLatin1(c.Creation)}});
        sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET SAISIE_REFERENCE = :S"), {{QStringLiteral("S"), QString::fromLatin1(c.Reference)}});
        relireParametres();
        auto e = imprimerAcompte<TFrmEFactures_AC_TVA>();
        EXPECT_EQ(Texte(*e, "EdDesignation"), QString::fromUtf8(c.Ligne));
        EXPECT_TRUE(PdfTexte(pdf(*e)).simplified().contains(QString::fromUtf8(c.Ligne)));
    }
}
