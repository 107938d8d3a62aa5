#include "EditionFixture.h"
#include "FEFactureAE2_PDF_TVA.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// A designation as the line editor stores it: two paragraphs, bold, italic and a colour, the
// second long enough to wrap in its column.
QString designationRiche(int n)
{
    return QStringLiteral("<html><body><p><b>Pose</b> de <i>fenêtre</i> <span style=\"color:#c00000\">rouge</span> en chêne</p>"
                          "<p>Dépose de l'ancien dormant, calfeutrement, réglage des ouvrants et nettoyage du chantier n°%1</p></body></html>")
        .arg(n);
}

constexpr int LignesRiches = 14;

// The words of one designation as the layout prints them: left edge and drop from the line's first
// word, in points.
struct MotAttendu {
    const char* texte;
    double gauche, decalage;
};

const MotAttendu motsDesignation[] = {{"Pose", 26.43, 0}, {"de", 50.43, 0}, {"fenêtre", 62.93, 0}, {"rouge", 93.42, 0}, {"en", 118.92, 0},
    {"chêne", 131.43, 0}, {"Dépose", 26.43, 19.5}, {"de", 59.93, 19.5}, {"l'ancien", 72.43, 19.5}, {"dormant,", 105.14, 19.5},
    {"calfeutrement,", 143.12, 19.5}, {"réglage", 202.6, 19.5}, {"des", 235.09, 19.5}, {"ouvrants", 252.1, 19.5}, {"et", 289.09, 19.5},
    {"nettoyage", 299.09, 19.5}, {"du", 26.43, 30}, {"chantier", 38.93, 30}, {"n°", 73.42, 30}};

// Where each line's designation begins: its page and the top of its first word. Eleven lines fill
// the first page, the other three begin the second under its headers.
struct DebutLigne {
    int page;
    double haut;
};

const DebutLigne debuts[] = {{1, 290.17}, {1, 334.42}, {1, 378.67}, {1, 422.92}, {1, 467.17}, {1, 511.42}, {1, 555.67}, {1, 599.92}, {1, 644.17},
    {1, 688.42}, {1, 732.67}, {2, 290.17}, {2, 334.42}, {2, 378.67}};

} // namespace

TEST_F(Edition, RichTextLinesPrintTheSameTextAtTheSamePlacesOverAPageBreak)
{
    const QString numero = QStringLiteral("FA-2024-00002");
    facture(numero, QStringLiteral("FA"), std::vector<TLigneStockee>(LignesRiches, {1, 100, 120}));
    for (int n = 1; n <= LignesRiches; ++n)
        sql(QStringLiteral("UPDATE LIGNE_DF SET ART_DESIGNATION = :D WHERE DF_NUM = :N AND DF_LIG = :L"),
            {{QStringLiteral("D"), designationRiche(n)}, {QStringLiteral("N"), numero}, {QStringLiteral("L"), n}});
    ouvrirPourImpression(numero);
    ASSERT_FALSE(HasFatalFailure());
    auto e = membre<TFrmEFactureAE2_PDF_TVA>();
    const QString fichier = pdf(*e);
    EXPECT_EQ(PdfInfo(fichier, QStringLiteral("Pages")), QStringLiteral("2"));

    const std::vector<TMot> mots = PdfMots(fichier);
    std::vector<TMot> premiers;
    std::copy_if(mots.begin(), mots.end(), std::back_inserter(premiers), [](const TMot& m) { return m.Texte == QLatin1String("Pose"); });
    ASSERT_EQ(premiers.size(), std::size(debuts));
    for (int n = 1; n <= LignesRiches; ++n) {
        SCOPED_TRACE(n);
        const TMot& premier = premiers[std::size_t(n - 1)];
        const DebutLigne& debut = debuts[n - 1];
        EXPECT_EQ(premier.Page, debut.page);
        EXPECT_NEAR(premier.Boite.top(), debut.haut, 0.02);
        // The designation column, from the line's first word down to its last.
        std::vector<TMot> designation;
        for (const TMot& m : mots)
            if (m.Page == premier.Page && m.Boite.left() < 350 && m.Boite.top() > premier.Boite.top() - 1 && m.Boite.top() < premier.Boite.top() + 35)
                designation.push_back(m);
        std::sort(designation.begin(), designation.end(),
            [](const TMot& a, const TMot& b) { return std::pair(a.Boite.top(), a.Boite.left()) < std::pair(b.Boite.top(), b.Boite.left()); });
        ASSERT_EQ(designation.size(), std::size(motsDesignation));
        for (std::size_t i = 0; i < designation.size(); ++i) {
            const MotAttendu& attendu = motsDesignation[i];
            const QString texte
                = i + 1 == designation.size() ? QString::fromUtf8(attendu.texte) + QString::number(n) : QString::fromUtf8(attendu.texte);
            EXPECT_EQ(designation[i].Texte, texte);
            EXPECT_NEAR(designation[i].Boite.left(), attendu.gauche, 0.02) << qPrintable(texte);
            EXPECT_NEAR(designation[i].Boite.top() - premier.Boite.top(), attendu.decalage, 0.02) << qPrintable(texte);
        }
    }
    // The snapshot keeps each designation's plain text.
    const auto textes = imprimes(*e, "EdDesignation");
    ASSERT_EQ(textes.size(), std::size_t(LignesRiches));
    EXPECT_EQ(textes.back(),
        QStringLiteral(
            "Pose de fenêtre rouge en chêne\nDépose de l'ancien dormant, calfeutrement, réglage des ouvrants et nettoyage du chantier n°14"));
}
