// The VAT block of the grouped layouts: the breakdown by rate under the payment terms, or the box
// of a reverse charge or of an exemption in its place; none without VAT.
#include "RegroupeFixture.h"

#include "CouleursEdition.h"
#include "FEFacturesAE3.h"
#include "FEFacturesAE3IMPPDF.h"
#include "FEFacturesAE3_IMPPDF_TVA.h"
#include "FEFacturesAE3_PDF.h"
#include "FEFacturesAE3_PDF_TVA.h"
#include "FEFacturesAE3_TVA.h"
#include "UClassesParam.h"

namespace {

// Expected background of the first and third rate rows in colour; in black and white those rows
// are white.
const QColor TeinteTVA(243, 243, 244);

struct TVARegroupe : Regroupe {
    // A member of class T on the grouped document Num, prepared as a preview prepares it.
    template <class T> std::unique_ptr<T> prepare(const QString& Num = NumRegroupe, bool NoirEtBlanc = false)
    {
        ouvrirRegroupe(Num);
        auto e = membre<T>(NoirEtBlanc);
        preparer(*e);
        return e;
    }
};

// Looks Nom up in the record of what the report printed. Null means that nothing of that name was
// printed, which is how the tests below assert absence. When a name was printed more than once,
// the first one recorded is returned. The tests dereference the result only for names they expect.
const TComposantImprime* Impression(const TEditionVente& E, const char* Nom)
{
    const auto& composants = E.QRFactDev.Releve().Composants;
    for (const TComposantImprime& c : composants)
        if (c.Nom == QLatin1String(Nom))
            return &c;
    return nullptr;
}

} // namespace

// Runs the same checks on three members that print the same block, so positions and values are
// shared and only the column titles vary by row of the table.
TEST_F(TVARegroupe, TheTableGivesTheRateTheBaseAndTheVatOfTheDocumentUnderThePenaltyRow)
{
    // The PDF member titles its columns in its own words.
    const struct {
        const char* Classe;
        // A factory rather than a member: nothing is built until Creer(*this) is called in the
        // loop, by which time ouvrirRegroupe has opened the document.
        Edition::TFabrique Creer;
        const char *Base, *Montant;
    } membres[] = {{"TFrmEFactureAE3_TVA", Edition::De<TFrmEFactureAE3_TVA>(), "Base HT", "Montant TVA"},
        {"TFrmFacturesAE3_PDF_TVA", Edition::De<TFrmFacturesAE3_PDF_TVA>(), "Base", "MontantTVA"},
        {"TFrmEFactureAE3IMPPDF_TVA", Edition::De<TFrmEFactureAE3IMPPDF_TVA>(), "Base HT", "Montant TVA"}};
    ouvrirRegroupe();
    for (const auto& m : membres) {
        SCOPED_TRACE(m.Classe);
        const auto e = m.Creer(*this);
        // Text extracted from a PDF carries line breaks and runs of spaces; simplified() folds
        // each run into one space so that a value can be searched for as a plain string.
        const QString texte = PdfTexte(pdf(*e)).simplified();
        // QRect::bottom() is top + height - 1, so + 1 gives the first unit below the penalty row
        // and 6 is the gap. A row at 100 that is 20 high has its bottom at 119, and the block then
        // starts at 126.
        const int haut = boite(*e, "QrPdfPenalites").bottom() + 1 + 6;
        EXPECT_EQ(boite(*e, "QrPdfTVA"), QRect(7, haut, 310, 23));
        const std::pair<const char*, const char*> entetes[] = {{"LblCodeTVA", "Taux"}, {"LblTauxTVA", m.Base}, {"LblMntTVA", m.Montant}};
        for (const auto& [nom, titre] : entetes) {
            EXPECT_EQ(imprime(*e, nom), QString::fromLatin1(titre)) << nom;
            EXPECT_EQ(boite(*e, nom).top(), haut + 1) << nom;
        }
        // The header is 23 high and 2 units separate it from the first rate row, hence 25. The
        // values sit one unit inside that row, hence 26 below.
        EXPECT_EQ(boite(*e, "QrPdfTVA1"), QRect(7, haut + 25, 310, 20));
        // The base is 10 × 110 + 2 × 50 + 1 × 34.50 = 1 234.50, and 20 % of it is 246.90: the
        // three lines share one rate, so they add up in one row.
        const std::pair<const char*, const char*> valeurs[] = {{"LblTauxTVA1", "20,00%"}, {"LblBaseTVA1", "1 234,50 €"}, {"MntTVA1", "246,90 €"}};
        for (const auto& [nom, valeur] : valeurs) {
            EXPECT_EQ(imprime(*e, nom), QString::fromUtf8(valeur)) << nom;
            EXPECT_EQ(boite(*e, nom).top(), haut + 26) << nom;
            EXPECT_TRUE(texte.contains(QString::fromUtf8(valeur))) << valeur;
        }
        // One rate fills one row, so rows 2 and 3 must not print. The frame is absent too: this
        // test does not call SetMEPTVA(true) as the framed tests do.
        for (const char* nom : {"QrPdfTVA2", "MntTVA2", "QrPdfTVA3", "LblAutoLiquidation", "LblMentionUE", "LblMentionHorsUE", "QrShapeTVA"})
            EXPECT_EQ(Impression(*e, nom), nullptr) << nom;
    }
}

// Neighbouring cases isolate what decides. The first two differ only in the reverse-charge flag,
// which wins over the EU mention. The EU company and the private person differ only in COD_CIV,
// and the EU company charged VAT differs from the plain one only in its VAT code.
TEST_F(TVARegroupe, TheBlockFollowsTheReverseChargeTheCustomerAndItsCountry)
{
    struct Cas {
        const char* Nom;
        const char* Pays;
        const char* CodCiv;
        const char* CodeTVA;
        // A QVariant rather than a bool, so that the last case can store no value at all, which is
        // distinct from "F".
        QVariant AutoLiquidation;
        const char* Composant; // what shows
        const char* Texte;
    };
    const QVariant non = QStringLiteral("F");
    const Cas cas[] = {
        {"reverse charge, a customer abroad", "Allemagne", "SARL", "00", QStringLiteral("T"), "LblAutoLiquidation", "AUTO-LIQUIDATION"},
        {"an EU company", "Allemagne", "SARL", "00", non, "LblMentionUE",
            "Autoliquidation par le preneur, article 262 ter 1° du CGI ou selon l'article 138 de la directive 2006/112/CE - Allemagne"},
        {"a company outside the EU", "Suisse", "SARL", "00", non, "LblMentionHorsUE", "Exonération de TVA - Article 262 1° du CGI"},
        {"a private person in the EU", "Allemagne", "PP", "00", non, "LblTauxTVA1", "0,00%"},
        {"a country PAYS does not know", "Atlantide", "SARL", "00", non, "LblTauxTVA1", "0,00%"},
        {"a company in France", "France", "SARL", "00", non, "LblTauxTVA1", "0,00%"},
        {"an EU company charged VAT", "Allemagne", "SARL", "03", non, "LblTauxTVA1", "20,00%"},
        // Only a document that says so is a reverse charge, as its totals read it.
        {"no reverse-charge flag", "France", "SARL", "03", QVariant(), "LblTauxTVA1", "20,00%"},
    };
    // Each case gets an invoice of its own, FA-2024-00010 to FA-2024-00017. Two digits after "000"
    // keep the number at five digits, and starting at 10 stays clear of the fixture's invoice.
    int n = 10;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QString num = QStringLiteral("FA-2024-000%1").arg(n++);
        facture(num, QStringLiteral("FA"), {{2, 60, 72, c.CodeTVA, "A", 0, "Biens"}},
            {{QStringLiteral("CLI_PAYS"), QString::fromUtf8(c.Pays)}, {QStringLiteral("COD_CIV"), QString::fromLatin1(c.CodCiv)},
                {QStringLiteral("AUTO_LIQUIDATION"), c.AutoLiquidation}});
        const auto e = prepare<TFrmEFactureAE3_TVA>(num);
        // A long mention can print on several lines, so its line breaks are turned into spaces
        // before it is compared with the one-line text.
        EXPECT_EQ(imprime(*e, c.Composant).replace(u'\n', u' '), QString::fromUtf8(c.Texte));
        // The QByteArray makes this a comparison of the characters; == between two const char*
        // would compare addresses.
        const bool tableau = QByteArray(c.Composant) == "LblTauxTVA1";
        // The header must be there exactly when the table is expected: a box replaces the table
        // and is never printed beside it.
        EXPECT_EQ(Impression(*e, "LblCodeTVA") != nullptr, tableau);
        if (!tableau) {
            EXPECT_EQ(Impression(*e, "QrPdfTVA1"), nullptr);
        }
    }
}

TEST_F(TVARegroupe, TheReverseChargeBoxIsAsHighAsItsTwoLinesAndItsFrameOneMore)
{
    // The stored row is changed before ouvrirRegroupe, so that the document opens as a reverse
    // charge.
    sql(QStringLiteral("UPDATE FACTDEV SET AUTO_LIQUIDATION = 'T' WHERE DF_NUM = :N"), {{QStringLiteral("N"), NumRegroupe}});
    // Turns on the frame, checked below as QrShapeTVA.
    ParamMEP->SetMEPTVA(true);
    struct Cas {
        const char* Classe;
        Edition::TFabrique Creer;
        int HauteurTitre, Points;
    };
    // The PDF made from the print layout writes the title taller, in 10 points.
    const Cas cas[] = {{"TFrmEFactureAE3_TVA", Edition::De<TFrmEFactureAE3_TVA>(), 14, 8},
        {"TFrmEFactureAE3IMPPDF_TVA", Edition::De<TFrmEFactureAE3IMPPDF_TVA>(), 19, 10}};
    ouvrirRegroupe();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Classe);
        const auto e = c.Creer(*this);
        preparer(*e);
        const QRect boiteTVA = boite(*e, "QrPdfTVA");
        EXPECT_EQ(boiteTVA.top(), boite(*e, "QrPdfPenalites").bottom() + 1 + 6);
        const QRect titre = boite(*e, "LblAutoLiquidation");
        EXPECT_EQ(titre.top(), boiteTVA.top() + 2);
        EXPECT_EQ(titre.height(), c.HauteurTitre);
        EXPECT_EQ(Impression(*e, "LblAutoLiquidation")->Police.pointSize(), c.Points);
        EXPECT_EQ(boite(*e, "LblMentionAutoLiq").top(), titre.bottom() + 1 + 2);
        // Two units above the title, the title, two units between the lines and 15 for the second
        // line: 14 + 15 + 4 = 33 for the first member, 19 + 15 + 4 = 38 for the other.
        EXPECT_EQ(boiteTVA.height(), c.HauteurTitre + 15 + 4);
        // The frame starts one unit higher than the box and is one unit taller, so both end on the
        // same line: a box at 200 that is 33 high ends at 232, as does a frame at 199 that is 34
        // high.
        EXPECT_EQ(boite(*e, "QrShapeTVA"), QRect(6, boiteTVA.top() - 1, 311, boiteTVA.height() + 1));
        for (const char* nom : {"LblCodeTVA", "QrPdfTVA1", "LblMentionUE", "LblMentionHorsUE"})
            EXPECT_EQ(Impression(*e, nom), nullptr) << nom;
    }
}

TEST_F(TVARegroupe, AnExemptionBoxIsFramedOneUnitOutsideIt)
{
    // Only the country is overridden here; the line's "00" code and the fixture's customer do the
    // rest to bring up the mention for a company outside the EU.
    facture(QStringLiteral("FA-2024-00010"), QStringLiteral("FA"), {{2, 60, 60, "00", "A", 0, "Biens"}},
        {{QStringLiteral("CLI_PAYS"), QStringLiteral("Suisse")}});
    ParamMEP->SetMEPTVA(true);
    const auto e = prepare<TFrmEFactureAE3_TVA>(QStringLiteral("FA-2024-00010"));
    const QRect boiteTVA = boite(*e, "QrPdfTVA");
    // The box is 26 high, and the mention starts 2 units down inside it.
    EXPECT_EQ(boiteTVA.height(), 22 + 4);
    EXPECT_EQ(boite(*e, "LblMentionHorsUE").top(), boiteTVA.top() + 2);
    EXPECT_EQ(boite(*e, "QrShapeTVA"), QRect(6, boiteTVA.top() - 1, 311, boiteTVA.height() + 1));
}

TEST_F(TVARegroupe, ThreeRatesFollowEachOtherTintedGreyWhiteGreyAndAllWhiteInBlackAndWhite)
{
    // Each base is 100, so the VAT amount reads like its rate: 20.00, 10.00 and 5.50. A row that
    // took the amount of another would show at once.
    facture(QStringLiteral("FA-2024-00010"), QStringLiteral("FA"),
        {{1, 100, 120, "03", "A", 0, "Biens"}, {1, 100, 110, "02", "A", 0, "Biens"}, {1, 100, 105.5, "01", "A", 0, "Services"}});
    for (const bool noirEtBlanc : {false, true}) {
        SCOPED_TRACE(noirEtBlanc);
        const auto e = prepare<TFrmEFactureAE3_TVA>(QStringLiteral("FA-2024-00010"), noirEtBlanc);
        const int haut = boite(*e, "QrPdfTVA").top();
        const struct {
            const char* Ligne;
            const char* Taux;
            const char* Montant;
            // Offset from the top of the header: 25 for the first row, then 22 more for each next
            // one, which is a row of 20 and a gap of 2.
            int Decalage;
            bool Grise;
        } lignes[] = {{"1", "20,00%", "20,00 €", 25, true}, {"2", "10,00%", "10,00 €", 47, false}, {"3", "5,50%", "5,50 €", 69, true}};
        for (const auto& l : lignes) {
            // The row number is appended to build component names such as QrPdfTVA2. The joined
            // QByteArray is a temporary that lives to the end of the full expression, so
            // constData() stays valid during each call.
            const QByteArray n(l.Ligne);
            EXPECT_EQ(boite(*e, ("QrPdfTVA" + n).constData()).top(), haut + l.Decalage) << l.Ligne;
            EXPECT_EQ(imprime(*e, ("LblTauxTVA" + n).constData()), QString::fromLatin1(l.Taux)) << l.Ligne;
            EXPECT_EQ(imprime(*e, ("MntTVA" + n).constData()), QString::fromUtf8(l.Montant)) << l.Ligne;
            EXPECT_EQ(imprime(*e, ("LblBaseTVA" + n).constData()), QStringLiteral("100,00 €")) << l.Ligne;
            // Black and white overrides the alternation: the grey rows turn white as well.
            const QColor fond = !noirEtBlanc && l.Grise ? TeinteTVA : QColor(Qt::white);
            EXPECT_EQ(Impression(*e, ("QrPdfTVA" + n).constData())->CouleurFond, fond) << l.Ligne;
            EXPECT_EQ(Impression(*e, ("MntTVA" + n).constData())->CouleurTexte, QColor(Qt::black)) << l.Ligne;
        }
        // In colour the header takes its background and text colours from the member itself, not
        // from a constant; in black and white it must be black on white.
        EXPECT_EQ(Impression(*e, "QrPdfTVA")->CouleurFond, noirEtBlanc ? QColor(Qt::white) : CouleurQt(e->CouleurDocument));
        EXPECT_EQ(Impression(*e, "LblCodeTVA")->CouleurTexte, noirEtBlanc ? QColor(Qt::black) : CouleurQt(e->CouleurTexteEntete));
    }
}

TEST_F(TVARegroupe, ADisbursementInvoiceHasNoTableNorFrameAndItsFooterTextComesUnderThePenaltyRow)
{
    // There is no WHERE clause, so every PREFIXE row gets the footer text and its height of 40,
    // whichever one the invoice uses.
    sql(QStringLiteral("UPDATE PREFIXE SET PIED_FACT = '<p>Merci de votre confiance</p>', DOC_HEIGHT_FACT = 40"));
    sql(QStringLiteral("UPDATE FACTDEV SET DF_DEBOURS = 'T' WHERE DF_NUM = :N"), {{QStringLiteral("N"), NumRegroupe}});
    // The frame is asked for, so its absence below comes from the disbursement flag and not from
    // the setting.
    ParamMEP->SetMEPTVA(true);
    const auto e = prepare<TFrmEFactureAE3_TVA>();
    for (const char* nom : {"QrPdfTVA", "LblCodeTVA", "QrPdfTVA1", "QrShapeTVA"})
        EXPECT_EQ(Impression(*e, nom), nullptr) << nom;
    const QRect pied = boite(*e, "EdPiedDePage");
    // The footer starts where the VAT block would have: the first unit below the penalty row, plus
    // 6.
    EXPECT_EQ(pied.top(), boite(*e, "QrPdfPenalites").bottom() + 1 + 6);
    EXPECT_EQ(pied.height(), 40);
}

TEST_F(TVARegroupe, WithoutVatThereIsNoVatBlock)
{
    // These are the counterparts of the _TVA members. They print the same stored invoice at 20 %,
    // so the missing block comes from the class chosen and not from the data.
    const std::pair<const char*, Edition::TFabrique> membres[] = {{"TFrmEFactureAE3", Edition::De<TFrmEFactureAE3>()},
        {"TFrmFacturesAE3_PDF", Edition::De<TFrmFacturesAE3_PDF>()}, {"TFrmEFactureAE3IMPPDF", Edition::De<TFrmEFactureAE3IMPPDF>()}};
    ouvrirRegroupe();
    for (const auto& [classe, creer] : membres) {
        SCOPED_TRACE(classe);
        const auto e = creer(*this);
        const QString texte = PdfTexte(pdf(*e));
        for (const char* nom : {"QrPdfTVA", "LblCodeTVA", "QrPdfTVA1", "QrShapeTVA", "LblMentionUE", "LblAutoLiquidation"})
            EXPECT_EQ(Impression(*e, nom), nullptr) << nom;
        EXPECT_FALSE(texte.contains(QStringLiteral("20,00%")));
        // The exemption wording must stand in the text where no rate is printed.
        EXPECT_TRUE(texte.simplified().contains(QStringLiteral("TVA non applicable art. 293 B du CGI")));
    }
}
