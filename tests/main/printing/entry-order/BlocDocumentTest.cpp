/*
 * Prints sales documents and checks the block that carries their number, date, customer code and
 * payment details, along with the stamps and the reference lines below it. A test first stores
 * rows and sets options, then has a member prepare the open document, and finally reads positions,
 * texts, fonts and colours from the record of what was printed. Options and rows must be in place
 * before the print, since the record reflects the state at that moment. Two arrangements are
 * covered: a strip across the page by default, and a box when MEP_CHOIX is 1. The paid stamp is
 * also looked for in the pixels of a rendered PDF page.
 */
#include "CouleursEdition.h"
#include "EnTeteFixture.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFacturesAE2.h"
#include "Globales.h"

namespace {

int HautDocument(const TEditionVente& E, const char* Nom)
{
    return Place(E, Nom).y();
}

int HauteurEntete(const TEditionVente& E)
{
    // Reads the first printing of the band, so the document must have been prepared and the band
    // printed at least once.
    return E.QRFactDev.Releve().ImpressionsBande(QStringLiteral("QRBand1")).front().Hauteur;
}

// Each picture is followed by its black and white twin. A stamp missing from this list would print
// without Tampons reporting it.
const char* const Images[] = {"ImgRelance", "ImgRelanceNB", "ImgRelance2", "ImgRelance2NB", "ImgRelance3", "ImgRelance3NB", "ImgPaye", "ImgPayeNB",
    "ImgDuplicata", "ImgDuplicataNB"};

// The stamp pictures that printed.
QStringList Tampons(const TEditionVente& E)
{
    // The names come out in the order of Images, and the callers compare the whole list, so an
    // extra stamp fails a test just as a missing one does.
    QStringList noms;
    for (const char* nom : Images)
        if (Imprime(E, nom))
            noms << QString::fromLatin1(nom);
    return noms;
}

// Any pixel of the page near that colour.
bool ContientCouleur(const QImage& Page, const QColor& Couleur)
{
    // An image without pixels gives false, and the scan stops at the first match.
    for (int y = 0; y < Page.height(); ++y)
        for (int x = 0; x < Page.width(); ++x) {
            const QColor p = Page.pixelColor(x, y);
            // The three channels must each differ by less than 25. For the blue (28, 92, 176) that
            // accepts red 4 to 52, green 68 to 116 and blue 152 to 200, which leaves room for
            // smoothing when the page is rendered.
            if (std::abs(p.red() - Couleur.red()) < 25 && std::abs(p.green() - Couleur.green()) < 25 && std::abs(p.blue() - Couleur.blue()) < 25)
                return true;
        }
    return false;
}

struct BlocDocument : EnTete {
    // A link of the invoice to the document it was made from.
    void origine(const QString& Source, const QString& Type)
    {
        // The source is stored as a document of its own, with one line, before the link names it.
        facture(Source, Type, {{1, 10, 12}});
        // NUM_DEVIS takes the source number whatever its type, so an order such as BC-2024-00001
        // goes there too. The row has a fixed ID of 1, and the tests insert it once each.
        inserer(QStringLiteral("LIEN_DEV_FACT"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("NUM_DEVIS"), Source}, {QStringLiteral("NUM_FACT"), Numero}});
    }
};

} // namespace

TEST_F(BlocDocument, TheStripRunsUnderBothBlocks)
{
    auto e = imprimer();
    // Texts sit 3 below the top of their background: captions at 270 on the strip at 267, values
    // at 293 on the row at 290.
    EXPECT_EQ(HautDocument(*e, "PdfShapeHeader"), 267);
    for (const char* legende : {"LblNumero", "LblDate", "LblCodeClient", "LblReglementHeader", "LblEcheance"})
        EXPECT_EQ(HautDocument(*e, legende), 270) << legende;
    EXPECT_EQ(HautDocument(*e, "QRPDFShape4"), 290);
    EXPECT_EQ(imprime(*e, "QRDfNum"), Numero);
    EXPECT_EQ(Place(*e, "QRDfNum"), QPoint(15, 293));
    EXPECT_EQ(imprime(*e, "QrDfDate"), QStringLiteral("15/03/2024"));
    EXPECT_EQ(imprime(*e, "QrCliCode"), QStringLiteral("CL00001"));
    EXPECT_TRUE(Imprime(*e, "QRDfNum")->Police.bold());
    // No customer order number: its column leaves its place empty.
    EXPECT_FALSE(Imprime(*e, "LblBdcClient"));
    EXPECT_FALSE(Imprime(*e, "QrNumBdcClient"));
    EXPECT_FALSE(Imprime(*e, "QrShapeHeader"));
    // Nothing under the strip: the band is 340 high at least.
    EXPECT_EQ(HauteurEntete(*e), 340);
    const auto legende = Imprime(*e, "LblNumero");
    // The captions lie on the document's own colour, and their text takes the colour computed for
    // that background.
    EXPECT_EQ(legende->CouleurFond, CouleurQt(e->CouleurDocument));
    EXPECT_EQ(legende->CouleurTexte, CouleurQt(e->CouleurTexteEntete));
    EXPECT_EQ(Imprime(*e, "QRDfNum")->CouleurFond, QColor(243, 244, 244));

    // The document is still open from the first print, so the black and white member only has to
    // be prepared.
    auto nb = membre<TFrmEFactureAE2_TVA>(true);
    preparer(*nb);
    EXPECT_EQ(Imprime(*nb, "LblNumero")->CouleurFond, QColor(Qt::white));
    EXPECT_EQ(Imprime(*nb, "LblNumero")->CouleurTexte, QColor(Qt::black));
    EXPECT_EQ(Imprime(*nb, "QRDfNum")->CouleurFond, QColor(Qt::white));
    EXPECT_EQ(Imprime(*nb, "PdfShapeHeader")->CouleurFond, QColor(Qt::white));
}

TEST_F(BlocDocument, TheLayoutOptionsFrameTheStripAndSetTheValuesWeight)
{
    // MEP_HEADER asks for the frame, and MEP_POLICE_HEADER at F takes the bold off the values.
    miseEnPage({{QStringLiteral("MEP_HEADER"), QStringLiteral("T")}, {QStringLiteral("MEP_POLICE_HEADER"), QStringLiteral("F")}});
    modifierDocument({{QStringLiteral("NUM_BDC_CLIENT"), QStringLiteral("CMD-778")}});
    auto e = imprimer();
    const auto cadre = Imprime(*e, "QrShapeHeader");
    // The result is an optional, so the test stops here when the frame did not print, before it is
    // dereferenced.
    ASSERT_TRUE(cadre);
    // The frame starts one pixel above the strip, 266 against 267, and ends at 266 + 47 = 313.
    EXPECT_EQ(cadre->Geometrie, QRect(0, 266, 734, 47));
    EXPECT_EQ(imprime(*e, "QrNumBdcClient"), QStringLiteral("CMD-778"));
    for (const char* valeur : {"QRDfNum", "QrDfDate", "QrCliCode", "QrNumBdcClient"})
        EXPECT_FALSE(Imprime(*e, valeur)->Police.bold()) << valeur;
}

TEST_F(BlocDocument, TheBoxHoldsTheTitleAndOneRowPerItem)
{
    miseEnPage({{QStringLiteral("MEP_CHOIX"), 1}});
    auto e = imprimer();
    EXPECT_FALSE(Imprime(*e, "PdfShapeHeader"));
    EXPECT_FALSE(Imprime(*e, "QRPDFShape4"));
    EXPECT_EQ(Imprime(*e, "LblFactDev")->Geometrie, QRect(450, 4, 272, 19));
    // The rows are 15 apart, from 35 for the number to 35 + 4 * 15 = 95 for the due date. The
    // values stand 100 to the right of their captions.
    const std::pair<const char*, int> rangs[]
        = {{"LblNumero", 35}, {"LblDate", 50}, {"LblCodeClient", 65}, {"LblReglementHeader", 80}, {"LblEcheance", 95}};
    for (const auto& [nom, haut] : rangs)
        EXPECT_EQ(Place(*e, nom), QPoint(450, haut)) << nom;
    EXPECT_EQ(Place(*e, "QrDfDate"), QPoint(550, 50));
    EXPECT_EQ(Imprime(*e, "QrDfDate")->Police.pointSize(), 10);
    EXPECT_EQ(Imprime(*e, "LblReglementHeader")->Police.pointSize(), 9);
    EXPECT_EQ(Imprime(*e, "LblNumero")->CouleurTexte, CouleurQt(e->CouleurDocument));
    EXPECT_EQ(Imprime(*e, "QrShapeHeader")->Geometrie, QRect(444, 1, 280, 113));

    // A quote with a customer order number: no due-date row, the order in its place.
    facture(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"), {{1, 10, 12}}, {{QStringLiteral("NUM_BDC_CLIENT"), QStringLiteral("CMD-1")}});
    auto devis = imprimer<TFrmEFactureAE2>(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"));
    EXPECT_FALSE(Imprime(*devis, "LblEcheance"));
    EXPECT_EQ(Place(*devis, "LblBdcClient"), QPoint(450, 95));
    EXPECT_EQ(Place(*devis, "QrNumBdcClient"), QPoint(550, 95));
    EXPECT_EQ(Imprime(*devis, "LblNumero")->Geometrie.width(), 53);
    // The order number takes the position the due date had, at 95, so the frame is as high as for
    // the invoice.
    EXPECT_EQ(Imprime(*devis, "QrShapeHeader")->Geometrie.height(), 113);
}

TEST_F(BlocDocument, TheStampFollowsTheStateOfTheDocumentAndThePrint)
{
    // The quote is stored as settled from the start, to show that this state alone gives a quote
    // no paid stamp.
    facture(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"), {{1, 10, 12}}, {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    // A case describes the document, the print flags and the full list of stamps expected. The
    // duplicate of a settled invoice expects a single name: the duplicate stamp takes the place of
    // the paid one.
    struct Cas {
        const char* nom;
        const char* type;
        const char* reglee;
        bool duplicata;
        int relance;
        bool noirEtBlanc;
        QStringList attendu;
    } cas[] = {
        {"settled invoice", "FA", "T", false, 0, false, {QStringLiteral("ImgPaye")}},
        {"settled invoice in black and white", "FA", "T", false, 0, true, {QStringLiteral("ImgPayeNB")}},
        {"duplicate of a settled invoice", "FA", "T", true, 0, false, {QStringLiteral("ImgDuplicata")}},
        {"second reminder in black and white", "FA", "F", false, 2, true, {QStringLiteral("ImgRelance2NB")}},
        {"first reminder", "FA", "F", false, 1, false, {QStringLiteral("ImgRelance")}},
        {"unpaid invoice", "FA", "F", false, 0, false, {}},
        {"accepted quote", "DV", "T", false, 0, false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        modifierDocument({{QStringLiteral("DF_REGLEE"), QString::fromLatin1(c.reglee)}});
        // These are globals, so every flag is written on each pass, including to false; otherwise
        // a reminder or a duplicate would carry over into the next case. A relance of 2 sets only
        // the second flag, and 0 sets none.
        ImpDuplicata = c.duplicata;
        ImpRelance1 = c.relance == 1;
        ImpRelance2 = c.relance == 2;
        ImpRelance3 = c.relance == 3;
        const bool devis = QLatin1String(c.type) == QLatin1String("DV");
        ouvrirPourImpression(devis ? QStringLiteral("DV-2024-00001") : Numero, QString::fromLatin1(c.type));
        auto e = membre<TFrmEFactureAE2_TVA>(c.noirEtBlanc);
        preparer(*e);
        EXPECT_EQ(Tampons(*e), c.attendu);
        const auto cadre = Imprime(*e, "ShapeImg");
        // The frame prints exactly when a stamp is expected. A mismatch has to stop the test,
        // because front() below needs a list that is not empty.
        ASSERT_EQ(cadre.has_value(), !c.attendu.isEmpty());
        if (cadre) {
            // The frame leaves 8 pixels around the picture: 450 - 8 = 442, 296 + 16 = 312 and 70 +
            // 16 = 86.
            EXPECT_EQ(cadre->Geometrie, QRect(442, 42, 312, 86));
            EXPECT_EQ(Imprime(*e, c.attendu.front().toLatin1().constData())->Geometrie, QRect(450, 50, 296, 70));
        }
    }
}

TEST_F(BlocDocument, ThePaidStampPrintsInTheDocumentPdf)
{
    modifierDocument({{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    ouvrirPourImpression();
    auto couleur = membre<TFrmEFactureAE2_PDF_TVA>();
    // The record only tells that the picture was placed; looking at the rendered page shows that
    // it reached the file.
    const QImage page = PdfImage(pdf(*couleur, QStringLiteral("couleur.pdf")), 1);
    // The blue of the paid icon.
    EXPECT_TRUE(ContientCouleur(page, QColor(28, 92, 176)));
    auto nb = membre<TFrmEFactureAE2_PDF_TVA>(true);
    EXPECT_FALSE(ContientCouleur(PdfImage(pdf(*nb, QStringLiteral("nb.pdf")), 1), QColor(28, 92, 176)));
}

TEST_F(BlocDocument, InTheBoxLayoutTheStampGoesUnderTheBlocks)
{
    miseEnPage({{QStringLiteral("MEP_CHOIX"), 1}});
    modifierDocument({{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    auto e = imprimer();
    // The expected places are relative to BasBlocEntreprise, read after the print, so they follow
    // the company block whatever its height. The picture keeps the 8 pixel margin of the strip
    // layout: 14 + 8 = 22.
    EXPECT_EQ(Imprime(*e, "ShapeImg")->Geometrie, QRect(14, e->BasBlocEntreprise, 312, 86));
    EXPECT_EQ(Place(*e, "ImgPaye"), QPoint(22, e->BasBlocEntreprise + 8));
    // The stamp is the lowest line printed: the band ends 17 below it.
    EXPECT_EQ(HauteurEntete(*e), e->BasBlocEntreprise + 86 + 17);
}

TEST_F(BlocDocument, TheObjectSourceAndCommentLinesPrintUnderTheStrip)
{
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET SAISIE_REFERENCE = 'T'"));
    // The parameters are read again after the update, before the print, so that the object entry
    // option takes effect.
    relireParametres();
    origine(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"));
    modifierDocument({{QStringLiteral("DF_REF"), QStringLiteral("Chantier Martin")},
        {QStringLiteral("DF_TEXTE_LIBRE"), QStringLiteral("<p>Livraison le matin</p>")}});
    auto e = imprimer();
    EXPECT_EQ(Place(*e, "LblReference"), QPoint(33, 330));
    EXPECT_EQ(imprime(*e, "LblReference"), QStringLiteral("Objet"));
    EXPECT_EQ(Place(*e, "QrDfRef"), QPoint(119, 330));
    EXPECT_EQ(imprime(*e, "QrDfRef"), QStringLiteral("Chantier Martin"));
    EXPECT_EQ(imprime(*e, "LblRefContrat"), QStringLiteral("Rarod : DV-2024-00001"));
    // The source line comes 33 below the object and the comment 30 below the source, 330, 363,
    // 393. The texts start 86 right of their captions: 33 + 86 = 119.
    EXPECT_EQ(Place(*e, "LblRefContrat"), QPoint(33, 363));
    EXPECT_EQ(Place(*e, "LblCommentaire"), QPoint(33, 393));
    EXPECT_EQ(Place(*e, "EdTexteLibre"), QPoint(119, 393));
    EXPECT_EQ(imprime(*e, "EdTexteLibre"), QStringLiteral("Livraison le matin"));
    // The comment, 54 high, is the lowest content, and 17 is left under it: 464 in all, above the
    // minimum of 340.
    EXPECT_EQ(HauteurEntete(*e), 393 + 54 + 17);
}

TEST_F(BlocDocument, AnInvoiceFromAnOrderNamesTheOrder)
{
    origine(QStringLiteral("BC-2024-00001"), QStringLiteral("BC"));
    auto e = imprimer();
    EXPECT_EQ(imprime(*e, "LblRefContrat"), QStringLiteral("Bon de commande : BC-2024-00001"));
    // Without object entry nor comment: 17 under the value row, at its design left.
    EXPECT_EQ(Place(*e, "LblRefContrat"), QPoint(5, 330));
    EXPECT_FALSE(Imprime(*e, "LblReference"));
    EXPECT_FALSE(Imprime(*e, "QrDfRef"));
    // The source line alone, 16 high, already pushes the band to 363, past its minimum of 340.
    EXPECT_EQ(HauteurEntete(*e), 330 + 16 + 17);
}

TEST_F(BlocDocument, ReferenceLinesWithoutObjectEntry)
{
    // A disposition of 0 is the strip and 1 the box. When both lines print, the comment is 30
    // under the source: 330 gives 360 and 297 gives 327.
    struct Cas {
        const char* nom;
        int disposition;
        bool origine;
        QPoint source, commentaire;
    } cas[] = {
        {"strip, comment only", 0, false, {}, {33, 320}},
        {"strip, source and comment", 0, true, {5, 330}, {33, 360}},
        {"box, no stamp, source and comment", 1, true, {33, 297}, {33, 327}},
    };
    modifierDocument({{QStringLiteral("DF_TEXTE_LIBRE"), QStringLiteral("<p>Merci</p>")}});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        miseEnPage({{QStringLiteral("MEP_CHOIX"), c.disposition}});
        // The link stays in the database once inserted, so the case without a source must come
        // first, and the count keeps the third case from storing it again.
        if (c.origine && valeur(QStringLiteral("SELECT COUNT(*) FROM LIEN_DEV_FACT")).toInt() == 0)
            origine(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"));
        auto e = imprimer();
        EXPECT_EQ(Imprime(*e, "LblRefContrat").has_value(), c.origine);
        if (c.origine) {
            EXPECT_EQ(Place(*e, "LblRefContrat"), c.source);
        }
        EXPECT_EQ(Place(*e, "LblCommentaire"), c.commentaire);
        EXPECT_EQ(Imprime(*e, "LblCommentaire")->Geometrie.width(), 80);
        // The rich text starts 6 after the 80 pixels of its caption in every arrangement.
        EXPECT_EQ(Place(*e, "EdTexteLibre"), c.commentaire + QPoint(86, 0));
    }
}

TEST_F(BlocDocument, AnOrderNamesItsQuoteAndAQuoteNamesNothing)
{
    facture(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"), {{1, 10, 12}});
    facture(QStringLiteral("BC-2024-00001"), QStringLiteral("BC"), {{1, 10, 12}});
    // The order finds its quote through LIEN_DEV_BDC, while invoices use LIEN_DEV_FACT.
    inserer(QStringLiteral("LIEN_DEV_BDC"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("NUM_DEVIS"), QStringLiteral("DV-2024-00001")},
            {QStringLiteral("NUM_BDC"), QStringLiteral("BC-2024-00001")}});
    auto commande = imprimer(QStringLiteral("BC-2024-00001"), QStringLiteral("BC"));
    EXPECT_EQ(imprime(*commande, "LblRefContrat"), QStringLiteral("Rarod : DV-2024-00001"));
    auto devis = imprimer(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"));
    // The quote is the source side of that link, and prints no line for it.
    EXPECT_FALSE(Imprime(*devis, "LblRefContrat"));
}
