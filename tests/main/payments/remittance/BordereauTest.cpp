/*
 * Checks the cheque remittance slip on a real database, from the entry of its lines to the printed
 * page. The first tests fill a record of TMdBordereau field by field and look at what it derives
 * (count, total, line texts), at what a save refuses and at the number it gives. The last ones
 * save a slip, prepare it for printing, turn the report into a PDF and read its words back with
 * their positions. A page carries two copies, the bank's above and the customer's below, each with
 * two blocks of ten lines, so most texts have to be looked for in a given half or block.
 */
#include "FEBordereau.h"
#include "FEBordereauIBANBIC.h"
#include "MBordereau.h"
#include "ParametersFixture.h"
#include "Poppler.h"
#include "RapportImprime.h"
#include "Sorties.h"
#include "UClassesPDF.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Kind = ScriptedMessages::Kind;

// A printed text where the layout puts it, in report pixels of the band: its left edge, centre or
// right edge at X, and its top at Haut (or, in a frame, both its top and bottom from Haut to Bas);
// the left or right block of lines when the text is in both.
struct TPlace {
    QString Texte;
    double X;
    char Ancre; // 'G' left, 'C' centre, 'D' right
    // A negative Bas means that only the top is compared, within 3 pixels; otherwise the text must
    // lie wholly between Haut and Bas.
    double Haut, Bas = -1;
    // Needed for headings such as "Montant", which stand once over each block: without it the
    // search returns the first one it meets.
    std::optional<bool> BlocDroit = std::nullopt;
    // Tolerance across the page only, in pixels.
    double Ecart = 3;
};

// The words of Texte, in a row, in the half of the page of one copy (and in one block of lines when
// asked), as one box in report pixels of the band (the page's margins of 10 and 5.3 mm taken off).
std::optional<QRectF> BoiteImprimee(const std::vector<TMot>& Mots, const QString& Texte, bool Client, std::optional<bool> BlocDroit = std::nullopt)
{
    // A report pixel is 1/96 inch and a PDF point 1/72 inch, so one pixel is 72 / 96 = 0.75 point.
    constexpr double PointsParPixel = 0.75;
    // Margins turned from millimetres into points: 10 mm is about 28.3 points and 5.3 mm about 15.
    const double gauche = 10 / 25.4 * 72, haut = 5.3 / 25.4 * 72;
    const QStringList parties = Texte.split(QLatin1Char(' '));
    // The bound keeps Mots[i + k] within the list; when the page has fewer words than the text,
    // the loop does not run at all.
    for (size_t i = 0; i + parties.size() <= Mots.size(); ++i) {
        QRectF boite;
        bool suite = true;
        for (qsizetype k = 0; k < parties.size() && suite; ++k) {
            // Whole words are compared, so looking for "1,00" does not stop at "11,00". The first
            // word that differs ends the attempt.
            suite = Mots[i + k].Texte == parties[k];
            boite = boite.isNull() ? Mots[i + k].Boite : boite.united(Mots[i + k].Boite);
        }
        if (!suite)
            continue;
        // For example, a left edge at 66 points gives (66 - 28.3) / 0.75, about pixel 50 of the
        // band.
        const QRectF pixels((boite.left() - gauche) / PointsParPixel, (boite.top() - haut) / PointsParPixel, boite.width() / PointsParPixel,
            boite.height() / PointsParPixel);
        // Pixel 369 down separates the two copies and pixel 520 across the two blocks. A match on
        // the wrong side is passed over and the search goes on, since most texts are printed on
        // both copies.
        if ((pixels.top() >= 369) == Client && (!BlocDroit || (pixels.left() >= 520) == *BlocDroit))
            return pixels;
    }
    // No box is an answer in itself: one test uses it to check that a text is absent from a copy.
    return std::nullopt;
}

// Each test gets an open module and one bank account, CIC, and builds its slips through nouveau().
struct Bordereaux : ParametersFixture {
    void SetUp() override
    {
        ParametersFixture::SetUp();
        // The account has both its bank, branch, number and key and its IBAN and BIC, so that
        // either print layout finds its values.
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB, RBA_BANQUE, RBA_GUICHET, RBA_COMPTE, RBA_CLERIB, RBA_IBAN, RBA_BIC, RBA_TITU, "
                           "RBA_DOMICI) VALUES ('CIC', 'Compte courant', '30066', '10021', '00010203040', '47', 'FR7630066100210001020304047', "
                           "'CMCIFRPP', 'SARL Dupont', 'CIC Lyon')"));
        // Created once the base fixture is ready and the account stored, and deleted in TearDown
        // before the base fixture ends.
        md = new TMdBordereau;
        md->Ouvrir();
    }
    void TearDown() override
    {
        delete md;
        ParametersFixture::TearDown();
    }
    // Field of the current record, whichever that is: after an Append it is the slip being
    // entered.
    TField& f(const QString& Nom) { return md->TblBordereau.FieldByName(Nom); }
    // Starts a slip with the two values a save demands, its date and its account. The record stays
    // in entry until the test saves or cancels it.
    void nouveau(const char* Compte = "CIC")
    {
        md->TblBordereau.Append();
        f(QStringLiteral("DATE_REMISE")).SetAsDateTime(QDateTime(QDate(2024, 3, 15), QTime()));
        f(QStringLiteral("RBA_CODE")).SetAsString(QLatin1String(Compte));
    }
    QString pdf(TQuickRep& Rapport)
    {
        return RapportEnPdf(Rapport, home.path() + QStringLiteral("/pdf/"), QStringLiteral("bordereau.pdf"));
    }
    TMdBordereau* md = nullptr;
};

TEST_F(Bordereaux, SlipWithOnlyAccountAndDateHasNoChequeAndADashTotal)
{
    nouveau();
    md->Enregistrer();
    // Opened again so that the values below are read from the stored slip, not from the record
    // just typed.
    md->Ouvrir();
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM BORDEREAU WHERE RBA_CODE = 'CIC'")).toInt(), 1);
    EXPECT_EQ(f(QStringLiteral("NBR_CHEQUE")).DisplayText(), QStringLiteral("0"));
    // With no amount at all the total shows a dash instead of 0,00, while the count shows a plain
    // 0.
    EXPECT_EQ(f(QStringLiteral("MNT_REMISE")).DisplayText(), QStringLiteral("-"));
    // Never entered in the slip: it comes from the row of account CIC.
    EXPECT_EQ(f(QStringLiteral("RBA_DOMICI")).AsString(), QStringLiteral("CIC Lyon"));
}

// Every line the total adds is a cheque, its bank chosen or not; a bank alone is no cheque.
TEST_F(Bordereaux, EveryLineWithAnAmountIsACheque)
{
    nouveau();
    struct Cas {
        int Ligne;
        const char* Banque;
        double Montant;
        int Cheques;
        const char* Total;
    };
    const Cas cas[] = {{3, "", 100.5, 1, "100,50"}, {7, "LCL", 0, 1, "100,50"}, {12, "BNP", 1234.25, 2, "1 334,75"}, {20, "", -34.25, 3, "1 300,50"},
        {7, "LCL", 50, 4, "1 350,50"}};
    for (const Cas& c : cas) {
        f(QStringLiteral("BQE_%1").arg(c.Ligne)).SetAsString(QLatin1String(c.Banque));
        f(QStringLiteral("MNT_%1").arg(c.Ligne)).SetAsFloat(c.Montant);
        // Read with no save in between: the count and the total follow each change of a line.
        EXPECT_EQ(f(QStringLiteral("NBR_CHEQUE")).AsInteger(), c.Cheques) << c.Ligne;
        EXPECT_EQ(f(QStringLiteral("MNT_REMISE")).DisplayText(), QLatin1String(c.Total)) << c.Ligne;
    }
}

// A cheque whose drawer's bank is not chosen is refused at the save, on its line: nothing stored.
TEST_F(Bordereaux, AChequeWithoutItsBankIsRefusedAtTheSave)
{
    nouveau();
    f(QStringLiteral("BQE_1")).SetAsString(QStringLiteral("BNP"));
    f(QStringLiteral("MNT_1")).SetAsFloat(100);
    f(QStringLiteral("BQE_4")).SetAsString(QStringLiteral("LCL"));
    f(QStringLiteral("MNT_14")).SetAsFloat(20);
    // Blanks count as no bank chosen.
    f(QStringLiteral("BQE_14")).SetAsString(QStringLiteral("   "));
    EXPECT_ANY_THROW(md->Enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La banque de l'émetteur du chèque de la ligne 14 est obligatoire, veuillez la sélectionner")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM BORDEREAU")).toInt(), 0);
    messages.clear();
    // The refused slip is still in entry with its other lines, so filling in the missing bank is
    // enough to save it.
    f(QStringLiteral("BQE_14")).SetAsString(QStringLiteral("LCL"));
    md->Enregistrer();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM BORDEREAU")).toInt(), 1);
}

// A slip takes its number at its save: none before, none drawn by an entry given up or refused,
// and the number of a deleted slip is never given again.
TEST_F(Bordereaux, ASlipTakesItsNumberAtItsSaveAndNeverOneGivenBefore)
{
    // All the stored numbers in one string, sorted before they are joined.
    const auto numeros = [this] { return valeur(QStringLiteral("SELECT LIST(ID, ' ') FROM (SELECT ID FROM BORDEREAU ORDER BY ID)")).toString(); };
    nouveau();
    EXPECT_TRUE(f(QStringLiteral("ID")).IsNull());
    md->TblBordereau.Cancel();
    // Has neither date nor account, so that its save is refused.
    md->TblBordereau.Append();
    EXPECT_ANY_THROW(md->Enregistrer());
    EXPECT_EQ(f(QStringLiteral("ID")).DisplayText(), QString());
    md->TblBordereau.Cancel();
    // The first number is 1, which shows that the cancelled and the refused slips used none.
    for (int attendu : {1, 2}) {
        nouveau();
        md->Enregistrer();
        EXPECT_EQ(f(QStringLiteral("ID")).AsInteger(), attendu);
    }
    EXPECT_EQ(numeros(), QStringLiteral("1 2"));
    md->Ouvrir();
    // The deletion below acts on the current record, so the test first makes sure that this is
    // slip 2, the highest.
    ASSERT_EQ(f(QStringLiteral("ID")).AsInteger(), 2);
    md->TblBordereau.Delete();
    EXPECT_EQ(numeros(), QStringLiteral("1"));
    nouveau();
    md->Enregistrer();
    // Taking the highest stored number plus one would give 2 again; the slip gets 3.
    EXPECT_EQ(numeros(), QStringLiteral("1 3"));
}

TEST_F(Bordereaux, LineTextsJoinBankDrawerAndInvoice)
{
    nouveau();
    struct Cas {
        const char *Banque, *Emetteur, *Facture, *Banque_, *Client;
    };
    // Without a bank the text starts at the drawer, with no separator before it. A bank with no
    // drawer keeps its separator, as in "BNP - ". The invoice goes in the second text only.
    const Cas cas[] = {{"BNP", "Martin", "FA0001", "BNP - Martin", "BNP - Martin - FA0001"}, {"BNP", "Martin", "", "BNP - Martin", "BNP - Martin"},
        {"", "Martin", "FA0001", "Martin", "Martin - FA0001"}, {"", "Martin", "", "Martin", "Martin"}, {"BNP", "", "", "BNP - ", "BNP - "}};
    for (const Cas& c : cas) {
        // The same record serves for every case, so the empty values are written too, to wipe
        // those of the case before.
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
    // Both the date and the account are missing, yet only the date is reported: the checks stop at
    // the first fault.
    EXPECT_ANY_THROW(md->Enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La date de remise du bordereau est obligatoire")});
    messages.clear();
    f(QStringLiteral("DATE_REMISE")).SetAsDateTime(QDateTime(QDate(2024, 3, 15), QTime()));
    EXPECT_ANY_THROW(md->Enregistrer());
    // Asserted before the first call is read, as an empty list would have nothing at index 0.
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_TRUE(messages.calls()[0].texts.join(QString()).contains(QStringLiteral("RBA_CODE")));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM BORDEREAU")).toInt(), 0);
}

TEST_F(Bordereaux, InvoiceTakenCutsNameAndKeepsBank)
{
    nouveau();
    f(QStringLiteral("BQE_4")).SetAsString(QStringLiteral("LCL"));
    // The name has 45 characters and the field keeps 40. Cutting it beforehand lets the line be
    // filled in without an error.
    md->PrendreFacture(4, QStringLiteral("FA2024-0012"), QString(45, QLatin1Char('x')), 240);
    EXPECT_EQ(f(QStringLiteral("FACTURE_4")).AsString(), QStringLiteral("FA2024-0012"));
    EXPECT_EQ(f(QStringLiteral("EMETTEUR_4")).AsString(), QString(40, QLatin1Char('x')));
    // The bank chosen beforehand is left alone, as an invoice does not tell which bank the cheque
    // is drawn on.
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
    // Comes after the save and before the report is built, in the same order as in the other print
    // tests.
    md->PreparerImpression();
    TFrmEBordereau edition(false);
    edition.QrBordereau.Preparer();
    const QString fichier = pdf(edition.QrBordereau);
    const QString texte = PdfTexte(fichier);
    // 100 + 50,50 = 150,50, found twice because each copy prints the total once.
    EXPECT_EQ(texte.count(QStringLiteral("150,50")), 2);
    EXPECT_EQ(texte.count(QStringLiteral("TOTAL REMISE")), 2);
    // The invoice number belongs to the customer copy only; the bank copy prints "LCL - Durand".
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
    // The choice of layout is kept in the slip, but here the test itself creates the matching
    // report.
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

// Every text of both copies stands where the layout of the slip puts it, within 3 pixels; lines
// "about 23 pixels" apart and the account values "about" their row within 4.
TEST_F(Bordereaux, EveryPrintedTextStandsAtItsPlaceOnBothCopies)
{
    nouveau();
    // Fills all the lines with distinct texts, so that each can be found on its own. The amounts 1
    // to 20 add up to the 210,00 expected in the total.
    for (int n = 1; n <= TMdBordereau::NombreLignes; ++n) {
        f(QStringLiteral("BQE_%1").arg(n)).SetAsString(QStringLiteral("B%1").arg(n));
        f(QStringLiteral("EMETTEUR_%1").arg(n)).SetAsString(QStringLiteral("E%1").arg(n));
        f(QStringLiteral("FACTURE_%1").arg(n)).SetAsString(QStringLiteral("F%1").arg(n));
        f(QStringLiteral("MNT_%1").arg(n)).SetAsFloat(n);
    }
    md->Enregistrer();
    md->PreparerImpression();
    TFrmEBordereau edition(false);
    edition.QrBordereau.Preparer();
    const std::vector<TMot> mots = PdfMots(pdf(edition.QrBordereau));

    struct TCopie {
        bool Client;
        // Positions that differ from one copy to the other, in pixels of the same band; those
        // common to both are written directly in the places below.
        double TitreX, TitreY, EnteteX, BeneficiaireY, InfosY, SignatureX, BlocY, PremiereLigneY, TotalX, TotalY, TotalTexteY, IdentiteY, ValeurY;
    };
    const TCopie copies[]
        = {{false, 870, 4, 14, 16, 38, 182, 63, 91, 870, 319, 325, 322, 346}, {true, 740, 372, 7, 394, 416, 175, 438, 468, 719, 694, 699, 703, 725}};
    for (const TCopie& c : copies) {
        SCOPED_TRACE(c.Client ? "customer copy" : "bank copy");
        std::vector<TPlace> places = {
            {c.Client ? QStringLiteral("Remise de chèques (exemplaire client)") : QStringLiteral("Remise de chèques"), c.TitreX, 'G', c.TitreY},
            {QStringLiteral("Bénéficiaire :"), c.EnteteX, 'G', c.BeneficiaireY},
            {QStringLiteral("Le :"), c.EnteteX, 'G', c.InfosY},
            {QStringLiteral("Signature :"), c.SignatureX, 'G', c.InfosY},
            {QStringLiteral("Nombre de chèques :"), 706, 'G', c.InfosY},
            {QStringLiteral("Emetteur"), 7 + 437 / 2.0, 'C', c.BlocY, c.BlocY + 22, false},
            {QStringLiteral("Montant"), 443 + 32, 'C', c.BlocY, c.BlocY + 22, false},
            {QStringLiteral("Emetteur"), 535 + 438 / 2.0, 'C', c.BlocY, c.BlocY + 22, true},
            {QStringLiteral("Montant"), 973 + 32, 'C', c.BlocY, c.BlocY + 22, true},
            {QStringLiteral("TOTAL REMISE"), c.TotalX, 'G', c.TotalY, c.TotalY + 22},
            // Right-aligned in its frame of 64 pixels, off its edge by a margin.
            {QStringLiteral("210,00"), 973 + 64, 'D', c.TotalTexteY, -1, std::nullopt, 6},
            {QStringLiteral("Code Banque"), 10 + 40, 'C', c.IdentiteY},
            {QStringLiteral("Guichet"), 95 + 40, 'C', c.IdentiteY},
            {QStringLiteral("Numéro de compte"), 183 + 56, 'C', c.IdentiteY},
            {QStringLiteral("Clé"), 305 + 10, 'C', c.IdentiteY},
        };
        for (int n = 1; n <= TMdBordereau::NombreLignes; ++n) {
            const bool gauche = n <= 10;
            const double y = c.PremiereLigneY + ((n - 1) % 10) * 23;
            places.push_back({n % 10 == 0 ? QStringLiteral("%1 -").arg(n) : QStringLiteral("%1-").arg(n), gauche ? 10.0 : 539.0, 'G', y});
            const QString texte = QStringLiteral("B%1 - E%1").arg(n) + (c.Client ? QStringLiteral(" - F%1").arg(n) : QString());
            // The left block's texts from x 32, not 25: its label "10 -" reaches x 29.
            places.push_back({texte, gauche ? 32.0 : 562.0, 'G', y});
            // The right block's amounts 1 pixel inside their frame, the left block's alike.
            places.push_back({QStringLiteral("%1,00").arg(n), gauche ? 444 + 56.0 : 974 + 56.0, 'D', y});
        }
        for (const TPlace& p : places) {
            SCOPED_TRACE(p.Texte.toStdString());
            const std::optional<QRectF> b = BoiteImprimee(mots, p.Texte, c.Client, p.BlocDroit);
            // Stops here when the text is not found, as the box is read just below.
            ASSERT_TRUE(b.has_value());
            // Compares the edge by which the layout places the text, so that the width of the
            // printed font does not matter for the other one.
            const double x = p.Ancre == 'G' ? b->left() : p.Ancre == 'C' ? b->center().x() : b->right();
            EXPECT_NEAR(x, p.X, p.Ecart);
            if (p.Bas < 0)
                EXPECT_NEAR(b->top(), p.Haut, 3);
            else {
                // In a frame the exact height is left free, but the text may not stick out above
                // or below.
                EXPECT_GE(b->top(), p.Haut);
                EXPECT_LE(b->bottom(), p.Bas);
            }
        }
        // The account's values under their labels, each centred on its column.
        const std::pair<const char*, double> valeurs[] = {{"30066", 10 + 40}, {"10021", 95 + 40}, {"00010203040", 183 + 56}, {"47", 305 + 10}};
        // Searched as whole words like the rest, so "47" is not found inside a longer number.
        for (const auto& [texte, centre] : valeurs) {
            SCOPED_TRACE(texte);
            const std::optional<QRectF> b = BoiteImprimee(mots, QLatin1String(texte), c.Client);
            ASSERT_TRUE(b.has_value());
            EXPECT_NEAR(b->center().x(), centre, 3);
            EXPECT_NEAR(b->top(), c.ValeurY, 4);
        }
        // The bank copy names no invoice; the customer copy names them all.
        EXPECT_EQ(BoiteImprimee(mots, QStringLiteral("F1"), c.Client).has_value(), c.Client);
    }
}

} // namespace
