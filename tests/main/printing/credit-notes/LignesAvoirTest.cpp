// The lines table of a credit note: the columns its lines fill, where they print, the discount cell.
#include "AvoirFixture.h"

#include "EditionAvoir.h"
#include "Etiquettes.h"
#include "FEFacturesAV.h"
#include "FEFacturesAV_IMPPDF.h"
#include "FEFacturesAV_PDF.h"
#include "FEFacturesAV_PDF_TVA.h"
#include "FEFacturesAV_TVA.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"

#include <functional>

namespace {

// Where a component is expected in the printed table: its left edge and its width, compared with
// the rectangle that boite returns.
struct Colonne {
    const char* Nom;
    int Gauche, Largeur;
};

using TCreation = std::function<std::unique_ptr<TEditionAvoir>(Avoir&)>;
// Defers the construction so that a table can name its members. It does not open the document, so
// a test has to call ouvrirAvoir before it runs the function.
template <class T> TCreation Avec()
{
    return [](Avoir& f) -> std::unique_ptr<TEditionAvoir> { return f.avoir<T>(); };
}

// The captions' widths that the tables leave as designed are the credit note's: quantity 56,
// unit price 71, gross amount 67, net amount 73.
TEST_F(Avoir, TheCreditNoteLinesPrintInTheColumnsOfItsMember)
{
    // Code, Unite and the discount are written to the line, and the table has to find its columns
    // from them. Components in Imprimees must print at the given place, those in Absentes must not
    // print at all.
    struct Cas {
        const char* Nom;
        TCreation Creer;
        bool Code, Unite;
        const char* TypeRemise;
        double Remise;
        std::vector<Colonne> Imprimees;
        std::vector<const char*> Absentes;
        const char* LegendeQuantite;
    };
    // In the first case the cells follow one another: quantity 430 + 80 = 510, unit price 510 + 70
    // = 580, gross 580 + 70 = 650, net amount at 650. A caption kept at its designed width may
    // differ from its cell, as the unit price's 71 over 70 does. A unit on the line also changes
    // the quantity heading from "Qté / Hr." to "Quantité".
    const Cas cas[] = {
        {"no VAT, the credit note as it is", Avec<TFrmEFactureAV>(), false, false, "A", 0,
            {{"LblDesignation", 0, 425}, {"EdDesignation", 5, 420}, {"LblQte", 430, 80}, {"ArtQte", 430, 80}, {"LblPU", 510, 71}, {"ArtPU", 510, 70},
                {"LblTotalBrutlig", 580, 67}, {"DfMntLig", 580, 70}, {"LblMontantNet", 650, 73}, {"Df_Mnt_Lig_TTC", 650, 73}},
            {"LblArtCode", "ArtCode", "LblUnite", "ArtUnite", "LblRemiseLig", "QrRemise", "LblTVA", "TauxTVA"}, "Qté / Hr."},
        {"VAT, the credit note as it is", Avec<TFrmEFactureAV_TVA>(), false, false, "A", 0,
            {{"LblDesignation", 0, 430}, {"EdDesignation", 5, 430}, {"LblQte", 440, 80}, {"ArtQte", 440, 80}, {"LblPU", 530, 70}, {"ArtPU", 530, 70},
                {"LblTVA", 600, 55}, {"TauxTVA", 600, 55}, {"LblMontantNet", 660, 73}, {"Df_Mnt_Lig_TTC", 660, 73}},
            {"LblArtCode", "ArtCode", "LblUnite", "ArtUnite", "LblTotalBrutlig", "DfMntLig", "LblRemiseLig", "QrRemise"}, "Qté / Hr."},
        {"VAT PDF, code and unit", Avec<TFrmEFacturesAV_PDF_TVA>(), true, true, "A", 0,
            {{"LblArtCode", 6, 144}, {"ArtCode", 0, 150}, {"LblDesignation", 155, 215}, {"LblQte", 375, 56}, {"ArtQte", 375, 80},
                {"LblUnite", 455, 60}, {"LblPU", 515, 71}, {"ArtPU", 515, 70}, {"LblTVA", 590, 55}, {"LblMontantNet", 650, 73}},
            {"LblTotalBrutlig", "LblRemiseLig"}, "Quantité"},
        {"VAT, unit and discount: the rate between the quantity and the unit", Avec<TFrmEFactureAV_TVA>(), false, true, "P", 5,
            {{"LblDesignation", 0, 235}, {"EdDesignation", 5, 235}, {"LblQte", 235, 80}, {"LblTVA", 330, 55}, {"LblUnite", 390, 60},
                {"LblPU", 450, 71}, {"LblTotalBrutlig", 520, 67}, {"DfMntLig", 520, 70}, {"LblRemiseLig", 590, 64}, {"QrRemise", 590, 64},
                {"LblMontantNet", 655, 73}, {"Df_Mnt_Lig_TTC", 655, 70}},
            {"LblArtCode"}, "Quantité"},
        {"no VAT PDF, code and discount: no gross amount", Avec<TFrmEFacturesAV_PDF>(), true, false, "M", 5,
            {{"LblArtCode", 6, 124}, {"ArtCode", 0, 130}, {"LblDesignation", 135, 280}, {"LblQte", 415, 80}, {"LblPU", 495, 71}, {"ArtPU", 495, 70},
                {"LblRemiseLig", 575, 65}, {"LblMontantNet", 650, 73}},
            {"LblTotalBrutlig", "DfMntLig", "LblUnite", "LblTVA"}, "Qté / Hr."},
        {"no VAT, a zero rate is no discount", Avec<TFrmEFactureAV>(), false, false, "P", 0, {{"LblDesignation", 0, 425}},
            {"LblRemiseLig", "QrRemise"}, "Qté / Hr."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = :C, UNITE = :U, DF_TYPE_REMISE = :T, DF_REMISE = :R WHERE DF_NUM = :N"),
            {{QStringLiteral("C"), c.Code ? QStringLiteral("ART-1") : QString()}, {QStringLiteral("U"), c.Unite ? QStringLiteral("h") : QString()},
                {QStringLiteral("T"), QString::fromLatin1(c.TypeRemise)}, {QStringLiteral("R"), c.Remise}, {QStringLiteral("N"), NumAvoir}});
        // Opened again in each pass, after the update, so the layout works on this case's line and
        // not on the one loaded before.
        ouvrirAvoir();
        // An ASSERT that fails inside ouvrirAvoir leaves that function alone; this stops the test
        // before a layout is made on a document that isn't open.
        ASSERT_FALSE(HasFatalFailure());
        auto e = c.Creer(*this);
        preparer(*e);
        for (const Colonne& col : c.Imprimees) {
            const QRect g = boite(*e, col.Nom);
            // A null rectangle has its left edge at 0, which would even match the columns expected
            // at 0, so a component that did not print is caught here first.
            ASSERT_FALSE(g.isNull()) << col.Nom;
            EXPECT_EQ(g.left(), col.Gauche) << col.Nom;
            EXPECT_EQ(g.width(), col.Largeur) << col.Nom;
        }
        for (const char* nom : c.Absentes)
            EXPECT_TRUE(boite(*e, nom).isNull()) << nom;
        EXPECT_EQ(imprime(*e, QStringLiteral("LblQte")), QString::fromUtf8(c.LegendeQuantite));
        // A discount needs both a type other than A and a rate above zero: P with 5 counts, P with
        // 0 does not. Wrapping the type in QByteArray compares the characters, not the two
        // pointers.
        EXPECT_EQ(e->RemiseSurLignes, c.Remise > 0 && QByteArray(c.TypeRemise) != "A");
    }
}

// The line costs 100 before tax and 120 with it. The VAT member follows FACTURER_TTC, while the
// one without VAT shows 120 whichever way the flag is set.
TEST_F(Avoir, TheCreditNoteLineShowsItsAmountsInThePriceBasisOfItsMember)
{
    for (const char* ttc : {"F", "T"}) {
        SCOPED_TRACE(ttc);
        sql(QStringLiteral("UPDATE FACTDEV SET FACTURER_TTC = :T WHERE DF_NUM = :N"),
            {{QStringLiteral("T"), QString::fromLatin1(ttc)}, {QStringLiteral("N"), NumAvoir}});
        ouvrirAvoir();
        ASSERT_FALSE(HasFatalFailure());
        // As the entry screen does before it prints.
        for (const char* prix : {"ART_PU", "ART_PU_HT"})
            FormaterChamp(module->CdsLigFact.FieldByName(QString::fromLatin1(prix)), FormatMontant, QStringLiteral("0.00"));
        auto tva = avoir<TFrmEFactureAV_TVA>();
        preparer(*tva);
        const bool enTTC = ttc[0] == 'T';
        // Blanks are removed because the number format may pad or group the digits; the test is
        // about the amount.
        EXPECT_EQ(imprimes(*tva, "ArtPU").at(0).remove(QLatin1Char(' ')), enTTC ? QStringLiteral("120,00") : QStringLiteral("100,00"));
        EXPECT_EQ(imprimes(*tva, "Df_Mnt_Lig_TTC").at(0).remove(QLatin1Char(' ')), enTTC ? QStringLiteral("120,00") : QStringLiteral("100,00"));
        auto sansTVA = avoir<TFrmEFactureAV>();
        preparer(*sansTVA);
        EXPECT_EQ(imprimes(*sansTVA, "ArtPU").at(0).remove(QLatin1Char(' ')), QStringLiteral("120,00"));
        EXPECT_EQ(imprimes(*sansTVA, "DfMntLig").at(0).remove(QLatin1Char(' ')), QStringLiteral("120,00"));
    }
    // What the PDF shows of the one line.
    ouvrirAvoir();
    // The last pass left FACTURER_TTC at T, so the VAT PDF is expected to contain the price with
    // tax.
    auto e = avoir<TFrmEFacturesAV_PDF_TVA>();
    const QString texte = PdfTexte(pdf(*e));
    EXPECT_TRUE(texte.contains(QStringLiteral("120,00"))) << texte.toStdString();
}

TEST_F(Avoir, TheDiscountCellShowsTheRateOrTheAmountOfEachLine)
{
    // One line for each form of the cell: a rate of 5 gives "5,00%", an amount of 12.5 gives
    // "12,50€", a negative amount gives "-3,00" without the euro sign, and type A leaves the cell
    // empty.
    facture(QStringLiteral("AV-2024-00002"), QStringLiteral("AV"),
        {{1, 100, 120, "03", "P", 5}, {1, 100, 120, "03", "M", 12.5}, {1, 100, 120, "03", "M", -3}, {1, 100, 120, "03", "A", 0}},
        {{QStringLiteral("DF_DATE"), QDateTime(DateAvoir, QTime())}});
    ouvrirAvoir(QStringLiteral("AV-2024-00002"));
    ASSERT_FALSE(HasFatalFailure());
    for (const TCreation& creer : {Avec<TFrmEFactureAV>(), Avec<TFrmEFacturesAV_PDF_TVA>()}) {
        auto e = creer(*this);
        preparer(*e);
        // The line without a discount still gives an entry, an empty one, so the list stays in
        // step with the lines. The parentheses around the vector keep the macro from splitting it
        // at its commas.
        EXPECT_EQ(
            imprimes(*e, "QrRemise"), (std::vector<QString>{QStringLiteral("5,00%"), QStringLiteral("12,50€"), QStringLiteral("-3,00"), QString()}));
    }
}

TEST_F(Avoir, TheCreditNoteTitlesAreItsOwnDesign)
{
    ouvrirAvoir();
    struct Cas {
        const char* Nom;
        TCreation Creer;
        TAlignment Code;
    };
    // The item code is centred in the two PDF members and left-aligned in the others, the printer
    // PDF included.
    const Cas cas[] = {
        {"print", Avec<TFrmEFactureAV>(), taLeftJustify},
        {"print with VAT", Avec<TFrmEFactureAV_TVA>(), taLeftJustify},
        {"printer PDF", Avec<TFrmEFacturesAV_IMPPDF>(), taLeftJustify},
        {"PDF", Avec<TFrmEFacturesAV_PDF>(), taCenter},
        {"PDF with VAT", Avec<TFrmEFacturesAV_PDF_TVA>(), taCenter},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto e = c.Creer(*this);
        // The layouts are not prepared here, so the components are seen as constructed.
        // LblTotalBrutlig can therefore be read in all five members, though it does not print in
        // some of them.
        for (const char* titre : {"LblDesignation", "LblQte", "LblPU", "LblMontantNet", "LblTotalBrutlig"})
            EXPECT_EQ(e->C<TQRLabel>(titre)->Font().pointSize(), 8) << titre;
        EXPECT_EQ(e->C<TQRDBText>("ArtCode")->Alignment, c.Code);
        EXPECT_EQ(e->C<TQRLabel>("LblTotalBrutlig")->Caption(), QStringLiteral("Total Brut"));
    }
}

} // namespace
