// The summary band of a credit note: the recap of its amounts and refunds, the payment terms, the
// VAT block of the members with VAT, their colours and frames.
#include "AvoirFixture.h"

#include "CouleursEdition.h"
#include "FEFacturesAV.h"
#include "FEFacturesAV_IMPPDF_TVA.h"
#include "FEFacturesAV_PDF.h"
#include "FEFacturesAV_PDF_TVA.h"
#include "FEFacturesAV_TVA.h"
#include "Globales.h"
#include "UClassesParam.h"

#include <optional>

namespace {

// Fill expected behind every second row of the box, and behind the refund date. The helpers below
// read the record of a prepared member and give each absent component a value that no printed one
// would have.
const QColor Teinte(243, 243, 244);

// First printing of the component, or nothing if it did not print. Callers that use -> directly
// count on it having printed.
std::optional<TComposantImprime> impression(const TEditionVente& E, const char* Nom)
{
    const auto impressions = E.QRFactDev.Releve().Impressions(QString::fromLatin1(Nom));
    if (impressions.empty())
        return std::nullopt;
    return impressions.front();
}

int haut(const TEditionVente& E, const char* Nom)
{
    const auto c = impression(E, Nom);
    return c ? c->Geometrie.top() : -1;
}

// The marker for an absent component differs from the empty string, so a check can tell a blank
// component from one that did not print.
QString texte(const TEditionVente& E, const char* Nom)
{
    const auto c = impression(E, Nom);
    return c ? c->Texte.simplified() : QStringLiteral("<absent>");
}

int hauteurRecap(const TEditionVente& E)
{
    const auto bandes = E.QRFactDev.Releve().ImpressionsBande(QStringLiteral("QrRecap"));
    return bandes.empty() ? -1 : bandes.front().Hauteur;
}

struct RecapAvoir : Avoir {
    // ImpDuplicata is a global: left on, it would change the band height in the tests that follow.
    // Resetting it here also covers a test that stops early on a failed ASSERT.
    void TearDown() override
    {
        ImpDuplicata = false;
        Avoir::TearDown();
    }
    // Columns of the credit note's header.
    void entete(const ParametresSql& Colonnes)
    {
        // One UPDATE per column, because a column name cannot be a bound parameter. The name is
        // inserted into the text, so it must be a literal of the test; the value is bound.
        for (const auto& [colonne, valeur] : Colonnes)
            sql(QStringLiteral("UPDATE FACTDEV SET %1 = :V WHERE DF_NUM = :N").arg(colonne),
                {{QStringLiteral("V"), valeur}, {QStringLiteral("N"), NumAvoir}});
    }
    // The credit note's options row.
    void options(const ParametresSql& Colonnes)
    {
        // The key columns come first and the caller's after them, since this inserts a whole row
        // where entete() updates an existing one.
        ParametresSql options = {{QStringLiteral("DF_NUM"), NumAvoir}, {QStringLiteral("DF_TYPE"), QStringLiteral("AV")}};
        options.insert(options.end(), Colonnes.begin(), Colonnes.end());
        inserer(QStringLiteral("FACTOPT"), options);
    }
    // A member of class T on the credit note, prepared as a preview prepares it.
    template <class T> std::unique_ptr<T> prepare(bool NoirEtBlanc = false)
    {
        // The credit note is opened again at each call, so header columns, options and settings
        // have to be changed before prepare(), not on the member it returns.
        ouvrirAvoir();
        auto e = avoir<T>(NoirEtBlanc);
        preparer(*e);
        return e;
    }
};

TEST_F(RecapAvoir, TheVATCreditNotePdfShowsItsTotalsItsRefundsAndItsRate)
{
    auto e = prepare<TFrmEFacturesAV_PDF_TVA>();
    // In this layout MontantTTC holds the total without tax and MontantBrut the total with tax:
    // 100 + 20 = 120, then 120 - 48 refunded leaves 72.
    EXPECT_EQ(texte(*e, "MontantTTC"), QStringLiteral("100,00 €"));
    EXPECT_EQ(texte(*e, "MntTVA"), QStringLiteral("20,00 €"));
    EXPECT_EQ(texte(*e, "MontantBrut"), QStringLiteral("120,00 €"));
    // Both refunds count, each with its VAT.
    EXPECT_EQ(texte(*e, "MntRemb"), QStringLiteral("48,00 €"));
    EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("72,00 €"));
    EXPECT_EQ(texte(*e, "LblTauxTVA1"), QStringLiteral("20,00%"));
    // The components were checked one by one above; the printed text also shows that each label
    // stands next to its amount.
    const QString pdfTexte = PdfTexte(pdf(*e)).simplified();
    for (const char* attendu :
        {"AVOIR", "Total HT 100,00 €", "Total TVA 20,00 €", "Total TTC 120,00 €", "Montant remboursé 48,00 €", "A rembourser 72,00 €", "20,00%"})
        EXPECT_TRUE(pdfTexte.contains(QString::fromUtf8(attendu))) << attendu << "\n" << pdfTexte.toStdString();
}

TEST_F(RecapAvoir, ACancelledCreditNoteLeavesNothingToRefund)
{
    entete({{QStringLiteral("DF_ANNULEE"), QStringLiteral("T")}});
    for (bool tva : {false, true}) {
        SCOPED_TRACE(tva);
        std::unique_ptr<TEditionVente> e;
        if (tva)
            e = prepare<TFrmEFactureAV_TVA>();
        else
            e = prepare<TFrmEFactureAV>();
        // Set to zero, not computed: the subtraction would give 120 - 48 = 72 with VAT and 100 -
        // 40 = 60 without.
        EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("0,00 €"));
        // Its rows still print.
        EXPECT_EQ(texte(*e, "MntRemb"), tva ? QStringLiteral("48,00 €") : QStringLiteral("40,00 €"));
    }
}

TEST_F(RecapAvoir, WithoutVATTheRefundsAreTakenFromTheCreditedAmount)
{
    auto e = prepare<TFrmEFactureAV>();
    EXPECT_EQ(texte(*e, "LblMontantTTC"), QStringLiteral("Total"));
    EXPECT_EQ(texte(*e, "MontantTTC"), QStringLiteral("100,00 €"));
    EXPECT_EQ(texte(*e, "LblReglement"), QStringLiteral("Montant remboursé"));
    // The VAT part of the refunds, 8,00 €, is left out here, so 100 - 40 = 60.
    EXPECT_EQ(texte(*e, "MntRemb"), QStringLiteral("40,00 €"));
    EXPECT_EQ(texte(*e, "LblNetAPayer"), QStringLiteral("A rembourser"));
    EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("60,00 €"));

    // With no refund left, the row still prints, at zero, and the whole amount remains to be
    // refunded.
    sql(QStringLiteral("DELETE FROM CLI_AVOIR"));
    e = prepare<TFrmEFactureAV>();
    EXPECT_EQ(texte(*e, "MntRemb"), QStringLiteral("0,00 €"));
    EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("100,00 €"));
}

TEST_F(RecapAvoir, TheRowsWithoutVATStackUnderTheTotalWithAlternateTints)
{
    struct Ligne {
        const char* Forme;
        int Haut;
        bool Teintee;
    };
    struct Cas {
        const char* Nom;
        bool FraisDossier;
        double FraisPort;
        bool Remise;
        // In order of printing. Rows are 26 apart from 33 on, and a missing one leaves no gap:
        // with shipping alone, 33, 59, 85, 111, then the box at 137. The discount is the
        // exception, 3 lower than its step, at 114 instead of 111, while the row after it is back
        // on the step at 137.
        std::vector<Ligne> Lignes;
        int Net;
        // Components that must not print in this case. MontantBrut is among them when no fee or
        // discount changes the total, as it would only repeat it.
        std::vector<const char*> Absents;
    } cas[] = {
        {"no optional row", false, 0, false, {{"QrPdfTotalBrut", 33, true}, {"QrPdfReglement", 59, false}}, 85,
            {"QrPdfFraisDoss", "FraisPort", "QrPdfRemise", "MontantBrut", "QrMentionRemise"}},
        {"shipping only", false, 10, false, {{"QrPdfFraisPort", 59, false}, {"QrPdfMontantBrut", 85, true}, {"QrPdfReglement", 111, false}}, 137,
            {"QrPdfFraisDoss", "QrPdfRemise"}},
        {"every row", true, 10, true,
            {{"QrPdfFraisDoss", 59, false}, {"QrPdfFraisPort", 85, true}, {"QrPdfRemise", 114, false}, {"LblRemise", 114, false},
                {"QrPdfMontantBrut", 137, true}, {"QrPdfReglement", 163, false}},
            189, {}},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A new number for each case, since every turn stores its own credit note: 00011, 00012,
        // 00013.
        const QString num = QStringLiteral("AV-2024-0001%1").arg(++n);
        ParametresSql entete = {{QStringLiteral("DF_DATE"), QDateTime(DateAvoir, QTime())}};
        if (c.Remise)
            entete.insert(entete.end(),
                {{QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("M")}, {QStringLiteral("DF_REMISE"), 5.0}, {QStringLiteral("MNT_REMISE"), 5.0}});
        facture(num, QStringLiteral("AV"), {{1, 100, 120}}, entete);
        // Inserted directly because options() writes for NumAvoir, not for the number of this
        // case.
        inserer(QStringLiteral("FACTOPT"),
            {{QStringLiteral("DF_NUM"), num}, {QStringLiteral("DF_TYPE"), QStringLiteral("AV")}, {QStringLiteral("DF_FRAIS_PORT"), c.FraisPort},
                {QStringLiteral("DF_FRAIS_DOSSIER"), 0.0}});
        // The stored fee is 0, so this setting alone brings the fee row. It is set in each case,
        // false included, so that no case inherits it.
        ParamGeneraux->SetFraisDossier(c.FraisDossier);
        ouvrirAvoir(num);
        auto e = avoir<TFrmEFactureAV>();
        preparer(*e);
        for (const Ligne& l : c.Lignes) {
            EXPECT_EQ(haut(*e, l.Forme), l.Haut) << l.Forme;
            // Tints follow the rank of the printed row, not its kind: the refund row is white in
            // all three cases because an even number of rows separates it from the tinted total.
            EXPECT_EQ(impression(*e, l.Forme)->CouleurFond, l.Teintee ? Teinte : QColor(Qt::white)) << l.Forme;
        }
        EXPECT_EQ(haut(*e, "QrPdflblMntTotal"), c.Net);
        EXPECT_EQ(haut(*e, "NetAPayer"), c.Net + 6);
        for (const char* absent : c.Absents)
            EXPECT_FALSE(impression(*e, absent)) << absent;
        if (impression(*e, "QrPdfMontantBrut")) {
            EXPECT_EQ(texte(*e, "LblTotalBrut"), QStringLiteral("Montant Avoir"));
        }
        // The band ends under the mention, or under the box.
        EXPECT_EQ(hauteurRecap(*e), c.Remise ? c.Net + 31 + 5 + 14 + 3 : c.Net + 31 + 3);
    }
}

TEST_F(RecapAvoir, TheFeesForcedOnShowZeroAndBringTheCreditedAmount)
{
    // No fee is stored for this credit note: the setting alone prints the row at zero, and the
    // credited amount follows although it equals the total.
    ParamGeneraux->SetFraisDossier(true);
    auto e = prepare<TFrmEFacturesAV_PDF>();
    EXPECT_EQ(texte(*e, "LblFraisDoss"), QStringLiteral("Frais de dossier"));
    EXPECT_EQ(texte(*e, "FraisDossier"), QStringLiteral("0,00 €"));
    EXPECT_EQ(texte(*e, "LblTotalBrut"), QStringLiteral("Montant Avoir"));
    EXPECT_EQ(texte(*e, "MontantBrut"), QStringLiteral("100,00 €"));
}

TEST_F(RecapAvoir, ADiscountOfTheCreditNoteIsToldUnderTheBox)
{
    const QString num = QStringLiteral("AV-2024-00002");
    facture(num, QStringLiteral("AV"), {{1, 1200, 1440}},
        {{QStringLiteral("DF_DATE"), QDateTime(DateAvoir, QTime())}, {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("M")},
            {QStringLiteral("DF_REMISE"), 60.0}, {QStringLiteral("MNT_REMISE"), 60.0}});
    ouvrirAvoir(num);
    auto e = avoir<TFrmEFactureAV>();
    preparer(*e);
    EXPECT_EQ(texte(*e, "LblRemise"), QStringLiteral("Remise"));
    EXPECT_EQ(texte(*e, "Remise"), QStringLiteral("-60,00 €"));
    // 1200 - 60 = 1140, and the mention's rate is 60 / 1200 = 5 %. texte() also turns the
    // thousands separator into a plain blank if it is another kind of space.
    EXPECT_EQ(texte(*e, "MontantBrut"), QStringLiteral("1 140,00 €"));
    EXPECT_EQ(texte(*e, "QrMentionRemise"), QStringLiteral("Total avec remise 60,00 € soit (5,00 %)"));
    const auto net = impression(*e, "QrPdflblMntTotal");
    // net is dereferenced just below, so the test has to stop here if the box did not print.
    ASSERT_TRUE(net);
    EXPECT_EQ(haut(*e, "QrMentionRemise"), net->Geometrie.top() + 31 + 5);
    const QString pdfTexte = PdfTexte(pdf(*e)).simplified();
    for (const char* attendu : {"Montant Avoir 1 140,00 €", "A rembourser", "Total avec remise 60,00 € soit (5,00 %)"})
        EXPECT_TRUE(pdfTexte.contains(QString::fromUtf8(attendu))) << attendu << "\n" << pdfTexte.toStdString();
}

TEST_F(RecapAvoir, AFileFeeEnteredWithTaxesPrintsWithoutThem)
{
    entete({{QStringLiteral("FACTURER_TTC"), QStringLiteral("T")}});
    // The fee is stored with its tax because the header is in tax-included mode: 120 / 1.20 = 100
    // is what prints.
    options({{QStringLiteral("DF_FRAIS_DOSSIER"), 120.0}, {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QStringLiteral("03")}});
    auto e = prepare<TFrmEFactureAV_TVA>();
    EXPECT_EQ(texte(*e, "LblFraisDoss"), QStringLiteral("Frais de dossier HT"));
    EXPECT_EQ(texte(*e, "FraisDossier"), QStringLiteral("100,00 €"));
}

TEST_F(RecapAvoir, APercentageDiscountIsCaptionedByThePriceMode)
{
    entete({{QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("P")}, {QStringLiteral("DF_REMISE"), 5.0}});
    for (const char* ttc : {"T", "F"}) {
        SCOPED_TRACE(ttc);
        // Changes the price mode only; the discount written before the loop stays on the header
        // for both turns.
        entete({{QStringLiteral("FACTURER_TTC"), QString::fromLatin1(ttc)}});
        auto e = prepare<TFrmEFacturesAV_PDF_TVA>();
        EXPECT_EQ(texte(*e, "LblRemise"), ttc[0] == 'T' ? QStringLiteral("Remise sur TTC : 5,00 %") : QStringLiteral("Remise sur HT : 5,00 %"));
        EXPECT_EQ(texte(*e, "LblMntHT"), QStringLiteral("Total HT remisé"));
        // The mention keeps its room under the box, blank.
        EXPECT_EQ(texte(*e, "QrMentionRemise"), QString());
    }
}

TEST_F(RecapAvoir, AReverseChargeCreditNoteHasNoVATRowsAndItsMention)
{
    entete({{QStringLiteral("AUTO_LIQUIDATION"), QStringLiteral("T")}});
    for (bool impPdf : {false, true}) {
        SCOPED_TRACE(impPdf);
        std::unique_ptr<TEditionVente> e;
        if (impPdf)
            e = prepare<TFrmEFacturesAV_IMPPDF_TVA>();
        else
            e = prepare<TFrmEFacturesAV_PDF_TVA>();
        // The VAT amount, the total with taxes and the rate row all go, and the reverse-charge
        // mention takes their place in the block.
        EXPECT_FALSE(impression(*e, "MntTVA"));
        EXPECT_FALSE(impression(*e, "MontantBrut"));
        EXPECT_FALSE(impression(*e, "LblTauxTVA1"));
        EXPECT_TRUE(impression(*e, "LblAutoLiquidation"));
        // The printer-PDF variant has a taller title.
        EXPECT_EQ(impression(*e, "QrPdfTVA")->Geometrie.height(), impPdf ? 38 : 33);
        // What is left still starts from the total with taxes.
        EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("72,00 €"));
    }
}

TEST_F(RecapAvoir, TheRefundDateAndModePrintOnceTheCreditNoteIsRefunded)
{
    for (bool reglee : {true, false}) {
        SCOPED_TRACE(reglee);
        // Date and mode are stored in both turns, so their blanks in the second one come from
        // DF_REGLEE alone. The captions print either way.
        entete({{QStringLiteral("DF_REGLEE"), reglee ? QStringLiteral("T") : QStringLiteral("F")},
            {QStringLiteral("DF_DATE_REGLEE"), QDateTime(QDate(2024, 3, 10), QTime())},
            {QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("Chèque")}});
        auto e = prepare<TFrmEFactureAV>();
        EXPECT_EQ(texte(*e, "LblModalite"), QStringLiteral("Modalités et conditions de règlement"));
        EXPECT_EQ(texte(*e, "DatePaiement"), QStringLiteral("Date de remboursement"));
        EXPECT_EQ(texte(*e, "Modepaiement"), QStringLiteral("Mode de paiement"));
        EXPECT_EQ(imprime(*e, QStringLiteral("LblDatePaiement")), reglee ? QStringLiteral("10/03/2024") : QString());
        EXPECT_EQ(imprime(*e, QStringLiteral("LblModPaiement")), reglee ? QStringLiteral("Chèque") : QString());
        EXPECT_EQ(impression(*e, "QrPdfDatePaiement")->CouleurFond, Teinte);
        EXPECT_EQ(impression(*e, "QrPdfModePaiement")->CouleurFond, QColor(Qt::white));
    }
}

TEST_F(RecapAvoir, InBlackAndWhiteNoAreaOfTheSummaryIsColoured)
{
    // Forces the optional rows on, so that more areas of the band are put to the test.
    ParamGeneraux->SetFraisDossier(true);
    for (bool noirEtBlanc : {false, true}) {
        SCOPED_TRACE(noirEtBlanc);
        std::vector<std::unique_ptr<TEditionVente>> membres;
        membres.push_back(prepare<TFrmEFactureAV>(noirEtBlanc));
        membres.push_back(prepare<TFrmEFactureAV_TVA>(noirEtBlanc));
        for (const auto& e : membres) {
            int colores = 0;
            for (const TComposantImprime& c : e->QRFactDev.Releve().Composants) {
                // Counts only real colours in this band: an invalid colour means no fill at all,
                // and white is paper.
                if (c.Bande != QLatin1String("QrRecap") || !c.CouleurFond.isValid() || c.CouleurFond == QColor(Qt::white))
                    continue;
                ++colores;
                EXPECT_FALSE(noirEtBlanc) << c.Nom.toStdString();
            }
            if (!noirEtBlanc) {
                // Without this count, a band that lost all its colours would pass the colour turn,
                // since the loop above only fails in black and white.
                EXPECT_GT(colores, 0);
                // The colour step gives the credit note's colour to its titles and to the box.
                for (const char* nom : {"QrPdflblMntTotal", "LblNetAPayer", "LblModalite", "PdfShapeModalites"})
                    EXPECT_EQ(impression(*e, nom)->CouleurFond, CouleurQt(e->CouleurDocument)) << nom;
                EXPECT_EQ(impression(*e, "NetAPayer")->CouleurTexte, CouleurQt(e->CouleurTexteEntete));
            }
            if (noirEtBlanc) {
                for (const char* nom : {"LblNetAPayer", "LblModalite", "LblRecap", "LblMontantTTC"})
                    EXPECT_EQ(impression(*e, nom)->CouleurTexte, QColor(Qt::black)) << nom;
            }
        }
    }
}

TEST_F(RecapAvoir, ADuplicateKeepsTheBandTallEnoughForItsStamp)
{
    ImpDuplicata = true;
    auto e = prepare<TFrmEFactureAV>();
    // 220 is a minimum height here: the same band without the stamp ends at 85 + 31 + 3 = 119, as
    // checked further down.
    EXPECT_EQ(hauteurRecap(*e), 220);
    // With VAT the band reaches the stamp's frame: 171 + 86, below the box at 129.
    auto tva = prepare<TFrmEFactureAV_TVA>();
    EXPECT_EQ(haut(*tva, "QrPdflblMntTotal"), 129);
    // The stamp's frame, not the box, sets the height: 260 against 129 + 31 + 3 = 163.
    EXPECT_EQ(hauteurRecap(*tva), 171 + 86 + 3);
    // The flag has to change before the next prepare(), because the height is settled during
    // preparation.
    ImpDuplicata = false;
    e = prepare<TFrmEFactureAV>();
    EXPECT_EQ(hauteurRecap(*e), 85 + 31 + 3);
    tva = prepare<TFrmEFactureAV_TVA>();
    EXPECT_EQ(hauteurRecap(*tva), 129 + 31 + 3);
}

TEST_F(RecapAvoir, TheVATBlockStartsUnderThePaymentTermsAsLaidOut)
{
    struct Cas {
        bool Cadre;
        int Haut;
    };
    for (const Cas& c : {Cas{true, 102}, Cas{false, 101}}) {
        SCOPED_TRACE(c.Cadre);
        ParamMEP->SetMEPModpai(c.Cadre);
        ouvrirAvoir();
        auto e = avoir<TFrmEFactureAV_TVA>();
        // The pass that counts the pages places it as the one that prints them.
        e->QRFactDev.Preparer();
        EXPECT_EQ(haut(*e, "QrPdfTVA"), c.Haut);
        // A second preparation of the same member must give the same place. A shift added to the
        // position left by the first one would show here.
        e->QRFactDev.Preparer();
        EXPECT_EQ(haut(*e, "QrPdfTVA"), c.Haut);
        // One rate: one row 2 under the header, the others gone.
        EXPECT_EQ(haut(*e, "QrPdfTVA1"), c.Haut + 25);
        EXPECT_FALSE(impression(*e, "QrPdfTVA2"));
        EXPECT_EQ(texte(*e, "MntTVA1"), QStringLiteral("20,00 €"));
        EXPECT_EQ(impression(*e, "QrShapeMdP").has_value(), c.Cadre);
    }
    auto e = prepare<TFrmEFacturesAV_PDF_TVA>();
    // The PDF member lays the block out higher. The frame is still off here, from the last turn of
    // the loop.
    EXPECT_EQ(haut(*e, "QrPdfTVA"), 79);
}

TEST_F(RecapAvoir, TheFramesHoldThePaymentTermsAndTheRecap)
{
    ParamMEP->SetMEPModpai(true);
    ParamMEP->SetMEPRecap(true);
    auto e = prepare<TFrmEFactureAV>();
    EXPECT_EQ(impression(*e, "QrShapeMdP")->Geometrie, QRect(8, 0, 314, 85));
    // The box starts at 85 and is 31 high, so it ends at 116 and a frame 117 high closes just
    // below it.
    EXPECT_EQ(impression(*e, "QrShapeRecap")->Geometrie, QRect(455, 0, 279, 117));

    ParamMEP->SetMEPModpai(false);
    ParamMEP->SetMEPRecap(false);
    e = prepare<TFrmEFactureAV>();
    // Switched off, the frames are not printed at all, rather than printed empty or without a
    // line.
    EXPECT_FALSE(impression(*e, "QrShapeMdP"));
    EXPECT_FALSE(impression(*e, "QrShapeRecap"));
}

} // namespace
