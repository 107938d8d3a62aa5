// The credit note on a deposit invoice: its one line for the deposit it cancels, its recap of the
// stored amounts and of the refunds, its payment box and its reverse-charge cadre.
#include "AvoirFixture.h"

#include "CouleursEdition.h"
#include "FEFactureAA_IMPPDF.h"
#include "FEFactureAA_PDF.h"
#include "FEFactureAA_PDF_TVA.h"
#include "FEFacturesAA.h"
#include "FEFacturesAA_TVA.h"
#include "FEFactures_AAIMPPDF_TVA.h"
#include "Globales.h"
#include "MBaseFactDev.h"

#include <type_traits>

namespace {

// Menuiserie Dupont's credit note AA-2024-00001 of 05/03/2024 cancels the deposit invoice
// AC-2024-00001 at 10 %: 100.00 + 10.00 VAT, refunded by cheque on 20/03/2024, 30.00 + 3.00 then
// 10.00 + 1.00.
struct AvoirAcompte : Avoir {
    // This one number ties the three tables together: it is DF_NUM in FACTDEV, DF_AC_AV_ASS on the
    // deposit invoice and DF_AVOIR on the refunds.
    static inline const QString NumAvoirAcompte = QStringLiteral("AA-2024-00001");
    static inline const QString NumAcompte = QStringLiteral("AC-2024-00001");

    // Runs the base set-up first, then adds three kinds of rows: the credit note with its stored
    // totals, the deposit invoice that points to it, and two refunds. The tests change these rows
    // by SQL before they open the credit note.
    void SetUp() override
    {
        Avoir::SetUp();
        // A fatal assertion leaves just the function it stands in, so the base set-up can fail and
        // still return here. Without this check the inserts would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The empty braces stand where the ordinary credit note passes its line. This one has no
        // detail lines, so what prints comes from the amounts stored here: 100.00 + 10.00 =
        // 110.00.
        facture(NumAvoirAcompte, QStringLiteral("AA"), {},
            {{QStringLiteral("DF_DATE"), QDateTime(QDate(2024, 3, 5), QTime())}, {QStringLiteral("DF_REF"), QStringLiteral("Acompte travaux")},
                {QStringLiteral("DF_MONTANT"), 100.0}, {QStringLiteral("DF_MONTANT_TVA"), 10.0}, {QStringLiteral("DF_MONTANT_TTC"), 110.0},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("T")},
                {QStringLiteral("DF_DATE_REGLEE"), QDateTime(QDate(2024, 3, 20), QTime())},
                {QStringLiteral("AUTO_LIQUIDATION"), QStringLiteral("F")}});
        // DF_AC_AV_ASS is the link from the deposit back to its credit note. The VAT code 02 held
        // here gives the printed rate of 10,00 %; with this row deleted the rate falls to 0,00 %.
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("DF_NUM"), NumAcompte}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
                {QStringLiteral("DF_MONTANT"), 110.0}, {QStringLiteral("DF_AC_AV_ASS"), NumAvoirAcompte},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("02")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("T")}});
        // The two refunds carry different DF_NUM values but the same DF_AVOIR, and both must
        // count. The members with VAT give 33.00 + 11.00 = 44.00, those without VAT 30.00 + 10.00
        // = 40.00.
        rembourserAcompte(NumAcompte, 30, 3);
        rembourserAcompte(QStringLiteral("FA-2024-00002"), 10, 1);
    }

    // Adds one refund row against the deposit's credit note. The credit's own amounts, 110.00 with
    // 10.00 of VAT, are repeated on each row, so a total must add up MNT_REMBOURSE and
    // MNT_REMBOURSE_TVA and not those two columns.
    void rembourserAcompte(const QString& Facture, double Montant, double TVA)
    {
        inserer(QStringLiteral("CLI_AVOIR"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), Facture},
                {QStringLiteral("DF_AVOIR"), NumAvoirAcompte}, {QStringLiteral("MNT_AVOIR"), 110.0}, {QStringLiteral("MNT_REMBOURSE"), Montant},
                {QStringLiteral("DF_RBT"), QStringLiteral("T")}, {QStringLiteral("MNT_AVOIR_TVA"), 10.0},
                {QStringLiteral("MNT_REMBOURSE_TVA"), TVA}});
    }

    // The credit note as the list of credit notes on deposits opens it.
    void ouvrirAvoirAcompte()
    {
        // The query is closed before its parameters change and opened again after, so it runs with
        // the new number and kind. Changes made to the tables before this call are therefore seen.
        TSQuery& f = MdBaseFactDev->QrFacture;
        f.Close();
        f.ParamByName(QStringLiteral("DF_NUM")).SetAsString(NumAvoirAcompte);
        f.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(QStringLiteral("AA"));
        f.Open();
        // An empty result stops the helper here, before the global kind is switched to AA.
        ASSERT_FALSE(f.IsEmpty());
        TypeDFCourant = QStringLiteral("AA");
    }

    // Builds a member on the query as it stands, so the tests call ouvrirAvoirAcompte first. The
    // constructor is chosen at compile time: a class that accepts a second TQuery gets the
    // customer query as well, and the branch not taken is never instantiated for T.
    template <class T> std::unique_ptr<T> avoirAcompte(bool NoirEtBlanc = false)
    {
        TSQuery& f = MdBaseFactDev->QrFacture;
        if constexpr (std::is_constructible_v<T, TDataSet&, TQuery&, TQuery&, bool>)
            return std::make_unique<T>(f, md->QrAvoirRbt_Edt, md->QrClient, NoirEtBlanc);
        else
            return std::make_unique<T>(f, md->QrAvoirRbt_Edt, NoirEtBlanc);
    }
};

// A null box stands for a control that left no trace in the output, which lets the tests check for
// absence by name.
bool EstImprime(const TEditionVente& E, const char* Nom)
{
    return !Avoir::boite(E, Nom).isNull();
}

// Takes the colour of the first printing of the control. If it was not printed the result is an
// invalid QColor, which equals no real colour, so a comparison fails instead of passing by chance.
QColor Fond(const TEditionVente& E, const char* Nom)
{
    const auto impressions = E.QRFactDev.Releve().Impressions(QString::fromLatin1(Nom));
    return impressions.empty() ? QColor() : impressions.front().CouleurFond;
}

using TFabriqueAA = std::function<std::unique_ptr<TEditionVente>(AvoirAcompte&)>;
// Wraps the class T in a factory that returns the common base type, so that one loop can run over
// different classes. Nothing is built until the factory is called with a live fixture, which is
// why the tables below can be namespace constants.
template <class T> TFabriqueAA De()
{
    return [](AvoirAcompte& f) -> std::unique_ptr<TEditionVente> { return f.avoirAcompte<T>(); };
}

// One row per class under test: the name shown when a check fails, the way to build it, and the
// text expected in LblMontantNet.
struct TMembreAA {
    const char* Classe;
    TFabriqueAA Creer;
    const char* TitreMontant;
};
// These three share every amount the tests check and differ in the column title, which is plain
// "Montant" in the PDF member.
const TMembreAA membresTVA[] = {
    {"TFrmEFactureAA_TVA", De<TFrmEFactureAA_TVA>(), "Montant HT"},
    {"TFrmEFactureAA_PDF_TVA", De<TFrmEFactureAA_PDF_TVA>(), "Montant"},
    {"TFrmEFactureAAIMPPDF_TVA", De<TFrmEFactureAAIMPPDF_TVA>(), "Montant HT"},
};
const TMembreAA membresSansTVA[] = {
    {"TFrmEFactureAA", De<TFrmEFactureAA>(), "Montant"},
    {"TFrmEFactureAA_PDF", De<TFrmEFactureAA_PDF>(), "Montant"},
    {"TFrmEFactureAAIMPPDF", De<TFrmEFactureAAIMPPDF>(), "Montant"},
};

// The leading space is part of the expected text. The number is the credit note's own, not the
// deposit's, and the words after the hyphen are its DF_REF.
const QString designation = QStringLiteral(" Avoir sur acompte N° AA-2024-00001-Acompte travaux");

} // namespace

// Walks the recap from top to bottom for the three members with VAT: amount, rate, VAT, total,
// refunds, balance, then the payment box.
TEST_F(AvoirAcompte, TheVatMemberPrintsTheDepositItCancelsAndWhatIsLeftToRefund)
{
    ouvrirAvoirAcompte();
    for (const TMembreAA& m : membresTVA) {
        SCOPED_TRACE(m.Classe);
        auto e = m.Creer(*this);
        preparer(*e);
        EXPECT_EQ(imprime(*e, "EdDesignation"), designation);
        // In spite of the control's name the line shows the amount without VAT, 100.00 and not
        // 110.00. MontantTTC below does the same under the title "Total HT".
        EXPECT_EQ(imprime(*e, "Df_Mnt_Lig_TTC"), QStringLiteral("100,00"));
        EXPECT_EQ(imprime(*e, "LblMontantNet"), QString::fromUtf8(m.TitreMontant));
        EXPECT_EQ(imprime(*e, "LblMontantTTC"), QStringLiteral("Total HT"));
        EXPECT_EQ(imprime(*e, "MontantTTC"), QStringLiteral("100,00 €"));
        // The rate of the deposit's VAT code, not of the company's default one.
        EXPECT_EQ(imprime(*e, "MntTauxTVA"), QStringLiteral("10,00 %"));
        EXPECT_EQ(imprime(*e, "MntTotalTVA"), QStringLiteral("10,00 €"));
        EXPECT_EQ(imprime(*e, "MntTotalTTC"), QStringLiteral("110,00 €"));
        // Both refunds count.
        EXPECT_EQ(imprime(*e, "MntRemb"), QStringLiteral("44,00 €"));
        // The balance is the total with VAT less the refunds with their VAT: 110.00 - 44.00 =
        // 66.00.
        EXPECT_EQ(imprime(*e, "NetAPayer"), QStringLiteral("66,00 €"));
        EXPECT_EQ(imprime(*e, "LblDatePaiement"), QStringLiteral("20/03/2024"));
        EXPECT_EQ(imprime(*e, "LblModPaiement"), QStringLiteral("Chèque"));
        // AUTO_LIQUIDATION is 'F' on this credit note, so neither the reverse-charge title nor its
        // frame may print.
        EXPECT_FALSE(EstImprime(*e, "LblAutoLiquidation"));
        EXPECT_FALSE(EstImprime(*e, "QrShapeTVA"));
        // The same control carries the company's VAT number here and the "TVA non applicable"
        // mention in the members without VAT.
        EXPECT_EQ(imprime(*e, "QrTVANonApplic"), QStringLiteral("N° TVA : FR44732829320"));
        EXPECT_EQ(imprime(*e, "LblSiret"), QStringLiteral("RCS Lyon B 732 829 320 - SIRET 73282932000074 - NAF 1623Z"));
        // The sales VAT table is not part of this layout.
        EXPECT_FALSE(e->Existe("LblCodeTVA"));
        EXPECT_FALSE(e->Existe("QrPdfTVA1"));
    }
}

// These members leave VAT out on both sides: the credit is 100.00, the refunds are 30.00 + 10.00 =
// 40.00 and 60.00 is left. The stored 110.00 and the VAT part of the refunds must not show
// through.
TEST_F(AvoirAcompte, TheMembersWithoutVatCreditTheAmountAloneAndItsRefunds)
{
    ouvrirAvoirAcompte();
    for (const TMembreAA& m : membresSansTVA) {
        SCOPED_TRACE(m.Classe);
        auto e = m.Creer(*this);
        preparer(*e);
        EXPECT_EQ(imprime(*e, "EdDesignation"), designation);
        EXPECT_EQ(imprime(*e, "LblMontantNet"), QString::fromUtf8(m.TitreMontant));
        EXPECT_EQ(imprime(*e, "LblMontantTTC"), QStringLiteral("Total net de taxes"));
        EXPECT_EQ(imprime(*e, "MontantTTC"), QStringLiteral("100,00 €"));
        EXPECT_EQ(imprime(*e, "MontantBrut"), QStringLiteral("100,00 €"));
        EXPECT_EQ(imprime(*e, "MntRemb"), QStringLiteral("40,00 €"));
        EXPECT_EQ(imprime(*e, "NetAPayer"), QStringLiteral("60,00 €"));
        EXPECT_FALSE(EstImprime(*e, "MntTauxTVA"));
        EXPECT_EQ(boite(*e, "QrPdflblMntTotal").top(), 112);
        EXPECT_EQ(imprime(*e, "QrTVANonApplic"), QStringLiteral("TVA non applicable art. 293 B du CGI"));
    }
}

// Goes one step further than the recorded controls and reads the text back from the PDF itself. On
// failure the whole extracted text is shown.
TEST_F(AvoirAcompte, ThePdfShowsTheDescriptionAndTheBalance)
{
    ouvrirAvoirAcompte();
    auto e = avoirAcompte<TFrmEFactureAA_PDF_TVA>();
    const QString texte = PdfTexte(pdf(*e));
    EXPECT_TRUE(texte.contains(QStringLiteral("Avoir sur acompte N° AA-2024-00001-Acompte travaux"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("66,00 €"))) << texte.toStdString();
}

TEST_F(AvoirAcompte, ADuplicateCarriesTheStampOfItsColourScheme)
{
    ouvrirAvoirAcompte();
    struct Cas {
        const char* nom;
        bool duplicata, noirEtBlanc;
        // Unused slots hold nullptr, as in the first case, where the paid stamp stands alone.
        const char* imprimees[2]; // the stamps that print, the paid one with them
    };
    const Cas cas[] = {
        {"not a duplicate", false, false, {"ImgPaye", nullptr}},
        {"a duplicate in colour", true, false, {"ImgDuplicata", "ImgPaye"}},
        {"a duplicate in black and white", true, true, {"ImgDuplicataNB", "ImgPayeNB"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The flag is a global, so it is set before the member is built and prepared for this
        // case.
        ImpDuplicata = c.duplicata;
        auto e = avoirAcompte<TFrmEFactureAA_TVA>(c.noirEtBlanc);
        preparer(*e);
        // The frame depends on the duplicate flag alone, while the stamp inside it also depends on
        // the colour scheme.
        EXPECT_EQ(EstImprime(*e, "ImgShapeDuplicata"), c.duplicata);
        for (const char* nom : {"ImgDuplicata", "ImgDuplicataNB", "ImgPaye", "ImgPayeNB"}) {
            // The null test comes first because of the unused slots. Names are compared by
            // content, since equal literals need not share an address. All four stamps are
            // checked, so an extra one fails as surely as a missing one.
            const bool attendu
                = std::any_of(std::begin(c.imprimees), std::end(c.imprimees), [&](const char* n) { return n && qstrcmp(n, nom) == 0; });
            EXPECT_EQ(EstImprime(*e, nom), attendu) << nom;
        }
    }
}

// Separates the two sources: the rate is looked up through the deposit invoice, while the VAT and
// the total come from the credit note's own row and stay at 10.00 and 110.00.
TEST_F(AvoirAcompte, WithoutItsDepositInvoiceTheRateIsZeroAndTheStoredAmountsStay)
{
    sql(QStringLiteral("DELETE FROM FACTACT"));
    ouvrirAvoirAcompte();
    auto e = avoirAcompte<TFrmEFactureAA_TVA>();
    preparer(*e);
    EXPECT_EQ(imprime(*e, "MntTauxTVA"), QStringLiteral("0,00 %"));
    EXPECT_EQ(imprime(*e, "MntTotalTVA"), QStringLiteral("10,00 €"));
    EXPECT_EQ(imprime(*e, "MntTotalTTC"), QStringLiteral("110,00 €"));
}

TEST_F(AvoirAcompte, ACreditNoteNotRefundedYetHasNoStampNorRefundDetails)
{
    // The paid flag and the refund date are cleared together, so neither the stamp nor the date
    // row has anything to show.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = 'F', DF_DATE_REGLEE = NULL WHERE DF_NUM = :N"), {{QStringLiteral("N"), NumAvoirAcompte}});
    sql(QStringLiteral("DELETE FROM CLI_AVOIR"));
    ouvrirAvoirAcompte();
    // Each scheme has its own paid stamp, so both are tried.
    for (const bool noirEtBlanc : {false, true}) {
        SCOPED_TRACE(noirEtBlanc ? "black and white" : "colour");
        auto e = avoirAcompte<TFrmEFactureAA_TVA>(noirEtBlanc);
        preparer(*e);
        EXPECT_FALSE(EstImprime(*e, "ImgPaye"));
        EXPECT_FALSE(EstImprime(*e, "ImgPayeNB"));
        // The rows stay, empty.
        ASSERT_TRUE(EstImprime(*e, "LblDatePaiement"));
        EXPECT_EQ(imprime(*e, "LblDatePaiement"), QString());
        ASSERT_TRUE(EstImprime(*e, "LblModPaiement"));
        EXPECT_EQ(imprime(*e, "LblModPaiement"), QString());
        EXPECT_EQ(imprime(*e, "MntRemb"), QStringLiteral("0,00 €"));
        // With no refund rows the sum is zero and the whole 110.00 is left to refund.
        EXPECT_EQ(imprime(*e, "NetAPayer"), QStringLiteral("110,00 €"));
    }
}

TEST_F(AvoirAcompte, UnderReverseChargeTheBoxReplacesTheVatRows)
{
    sql(QStringLiteral("UPDATE FACTDEV SET AUTO_LIQUIDATION = 'T' WHERE DF_NUM = :N"), {{QStringLiteral("N"), NumAvoirAcompte}});
    sql(QStringLiteral("INSERT INTO PARAM_MEP_EDT (MEP_CHOIX, MEP_TVA) VALUES (0, 'T')"));
    // The settings were changed by SQL above, so they are read again before a member uses them.
    relireParametres();
    ouvrirAvoirAcompte();
    for (const TMembreAA& m : membresTVA) {
        SCOPED_TRACE(m.Classe);
        auto e = m.Creer(*this);
        preparer(*e);
        for (const char* nom : {"QrPdfTauxTVA", "MntTauxTVA", "LblTotalTVA", "MntTotalTVA", "LblTotalTTC", "MntTotalTTC"})
            EXPECT_FALSE(EstImprime(*e, nom)) << nom;
        EXPECT_EQ(imprime(*e, "MontantTTC"), QStringLiteral("100,00 €"));
        // The balance does not change when the VAT rows go: it is still 110.00 - 44.00, although
        // the total of 110.00 no longer prints.
        EXPECT_EQ(imprime(*e, "NetAPayer"), QStringLiteral("66,00 €"));
        EXPECT_EQ(Fond(*e, "MntRemb"), QColor(Qt::white));
        EXPECT_EQ(imprime(*e, "LblAutoLiquidation"), QStringLiteral("AUTO-LIQUIDATION"));
        EXPECT_EQ(imprime(*e, "LblMentionAutoLiq"), QStringLiteral("justifiant l'absence de collecte de la taxe par le sous-traitant"));
        // 17 under the refund mode row, the mention under the title, the box around both.
        const QRect cadre = boite(*e, "QrPdfTVA");
        const QRect titre = boite(*e, "LblAutoLiquidation");
        const QRect mention = boite(*e, "LblMentionAutoLiq");
        EXPECT_EQ(cadre.top(), 59 + 25 + 17);
        EXPECT_EQ(titre.top(), cadre.top() + 2);
        // QRect::bottom() is the last row inside the rectangle, top + height - 1. Adding 1 gives
        // the first row below the title, and the other 2 are the gap.
        EXPECT_EQ(mention.top(), titre.bottom() + 1 + 2);
        // The 4 is the 2 above the title plus the 2 between title and mention, so the box ends
        // level with the mention.
        EXPECT_EQ(cadre.height(), titre.height() + mention.height() + 4);
        EXPECT_EQ(Fond(*e, "LblAutoLiquidation"), CouleurQt(e->CouleurDocument));
        const int marge = e->Membre.Variante == vPdfTVA ? 3 : 1;
        // The outer shape starts 1 to the left and 1 above. With a margin of 1 its right edge
        // meets the box's; with 3, in the vPdfTVA variant, it goes 2 beyond. The bottom edges meet
        // in both cases.
        EXPECT_EQ(boite(*e, "QrShapeTVA"), QRect(cadre.left() - 1, cadre.top() - 1, cadre.width() + marge, cadre.height() + 1));
    }
}

// Cancelling forces the balance to zero and nothing else: the total still prints 110.00. One
// member with VAT and one without are checked, as they work out the balance from different
// amounts.
TEST_F(AvoirAcompte, ACancelledCreditNoteLeavesNothingToRefund)
{
    sql(QStringLiteral("UPDATE FACTDEV SET DF_ANNULEE = 'T' WHERE DF_NUM = :N"), {{QStringLiteral("N"), NumAvoirAcompte}});
    ouvrirAvoirAcompte();
    auto tva = avoirAcompte<TFrmEFactureAA_TVA>();
    preparer(*tva);
    EXPECT_EQ(imprime(*tva, "NetAPayer"), QStringLiteral("0,00 €"));
    EXPECT_EQ(imprime(*tva, "MntTotalTTC"), QStringLiteral("110,00 €"));
    auto sansTVA = avoirAcompte<TFrmEFactureAA_PDF>();
    preparer(*sansTVA);
    EXPECT_EQ(imprime(*sansTVA, "NetAPayer"), QStringLiteral("0,00 €"));
}

TEST_F(AvoirAcompte, AnEntityPrintsItsCreditNotesOnDepositsInTheirOwnColour)
{
    // Colour row 1 for its credit notes, none for those on deposits: the default grey.
    inserer(QStringLiteral("ENTITE"),
        {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Dupont Agencement")}, {QStringLiteral("ID_COULEUR_AAV"), 1},
            {QStringLiteral("ID_COULEUR_AAC"), 99}});
    // The credit note is tied to the entity by its name, so this text must match ENTITE_RAISOC
    // above exactly.
    sql(QStringLiteral("UPDATE FACTDEV SET ENTITE_RAISOC = 'Dupont Agencement' WHERE DF_NUM = :N"), {{QStringLiteral("N"), NumAvoirAcompte}});
    relireParametres();
    ouvrirAvoirAcompte();
    auto e = avoirAcompte<TFrmEFactureAA_TVA>();
    preparer(*e);
    // Colour 99 has no row, hence the default. If colour row 1 were read by mistake, these fills
    // would no longer be this grey.
    const QColor gris(226, 227, 228);
    EXPECT_EQ(Fond(*e, "NetAPayer"), gris);
    EXPECT_EQ(Fond(*e, "LblRecap"), gris);
    EXPECT_EQ(Fond(*e, "LblModalite"), gris);
    // The shaded rows keep the light grey; in black and white every fill is white.
    EXPECT_EQ(Fond(*e, "MontantTTC"), QColor(243, 243, 244));
    auto nb = avoirAcompte<TFrmEFactureAA_TVA>(true);
    preparer(*nb);
    EXPECT_EQ(Fond(*nb, "NetAPayer"), QColor(Qt::white));
    EXPECT_EQ(Fond(*nb, "MontantTTC"), QColor(Qt::white));
}

TEST_F(AvoirAcompte, TheFooterStacksItsLinesAndWritesThePendingRegistrationAsItsMemberDoes)
{
    // With both registration numbers empty and ENT_ASS_PRO at 'T', the footer falls back on its
    // pending wording.
    sql(QStringLiteral("UPDATE ENTREPRISE SET NUM_RCS = NULL, ENT_SIRET = NULL, ENT_ASS_PRO = 'T'"));
    relireParametres();
    ouvrirAvoirAcompte();
    auto papier = avoirAcompte<TFrmEFactureAA_TVA>();
    preparer(*papier);
    EXPECT_EQ(boite(*papier, "LblRCS").topLeft(), QPoint(0, 45));
    // The lines stack downwards: the SIRET is 15 below the RCS line, and the page number 17 below
    // that, at 77.
    EXPECT_EQ(boite(*papier, "LblSiret").topLeft(), QPoint(5, 60));
    EXPECT_EQ(imprime(*papier, "LblSiret"), QStringLiteral("SIRET Immatriculation en cours"));
    EXPECT_EQ(boite(*papier, "LblPage").top(), 77);
    auto pdf = avoirAcompte<TFrmEFactureAA_PDF>();
    preparer(*pdf);
    // The two spaces before "en cours" are expected in this member, where the paper one above has
    // a single space. Do not even them out.
    EXPECT_EQ(imprime(*pdf, "LblSiret"), QStringLiteral("SIRET Immatriculation  en cours"));
    EXPECT_EQ(boite(*pdf, "LblSiret").width(), 729);
}
