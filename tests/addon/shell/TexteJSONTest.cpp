// The two JSON layouts of the texts sent to the URSSAF service, and the numbers and texts in them.

#include "TexteJSON.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Covers the shapes that matter to the layout in one value: an object nested in an array, an empty
// text, an empty array and a decimal number.
TValeurJSON Demande()
{
    TValeurJSON lignes = TValeurJSON::Tableau();
    lignes.Element(TValeurJSON::Objet().Membre(QStringLiteral("codeNature"), QStringLiteral("60")).Membre(QStringLiteral("quantite"), 2.5));
    return TValeurJSON::Objet()
        .Membre(QStringLiteral("idClient"), QStringLiteral("urssaf-1"))
        .Membre(QStringLiteral("numFactureTiers"), QString())
        .Membre(QStringLiteral("inputPrestations"), lignes)
        .Membre(QStringLiteral("complements"), TValeurJSON::Tableau())
        .Membre(QStringLiteral("mntFactureTTC"), 52.5);
}

// The text itself is compared, because reading it back into a QJsonObject would sort the keys and
// hide their order. The indent follows the depth: "codeNature" lies three levels down and gets
// three spaces. The empty array stays on its line.
TEST(TexteJSON, LaidOutOneMemberPerLineInTheOrderAddedIndentedByOneSpace)
{
    EXPECT_EQ(Demande().MisEnPage(),
        QStringLiteral("{\r\n"
                       " \"idClient\": \"urssaf-1\",\r\n"
                       " \"numFactureTiers\": \"\",\r\n"
                       " \"inputPrestations\": [\r\n"
                       "  {\r\n"
                       "   \"codeNature\": \"60\",\r\n"
                       "   \"quantite\": 2.5\r\n"
                       "  }\r\n"
                       " ],\r\n"
                       " \"complements\": [],\r\n"
                       " \"mntFactureTTC\": 52.5\r\n"
                       "}"));
}

TEST(TexteJSON, CompactOnOneLineWithEveryCharacterOutsideAsciiEscaped)
{
    const TValeurJSON nom = TValeurJSON::Objet()
                                .Membre(QStringLiteral("nomNaissance"), QStringLiteral("Lefèvre \"dit\" Jo\\"))
                                .Membre(QStringLiteral("adresse"), QStringLiteral("1 rue\tdes Œillets"));
    EXPECT_EQ(nom.Compact(), QStringLiteral(R"({"nomNaissance":"Lef\u00e8vre \"dit\" Jo\\","adresse":"1 rue\u0009des \u0152illets"})"));
    // Laid out, accented letters stay as they are; control characters are escaped in both.
    EXPECT_EQ(
        nom.MisEnPage(), QStringLiteral("{\r\n \"nomNaissance\": \"Lefèvre \\\"dit\\\" Jo\\\\\",\r\n \"adresse\": \"1 rue\\u0009des Œillets\"\r\n}"));
    // Both read back as the same value.
    const QJsonDocument compact = QJsonDocument::fromJson(nom.Compact().toUtf8());
    EXPECT_EQ(compact, QJsonDocument::fromJson(nom.MisEnPage().toUtf8()));
    // Two texts that both failed to parse would compare equal above, so one value is checked by
    // itself.
    EXPECT_EQ(compact.object().value(QStringLiteral("nomNaissance")).toString(), QStringLiteral("Lefèvre \"dit\" Jo\\"));
}

TEST(TexteJSON, NumbersWithAPointAndNoTrailingZeros)
{
    // Negative zero loses its sign, 1500000 is not turned into an exponent, and 0.1 does not show
    // its binary rounding.
    const struct {
        double valeur;
        const char* texte;
    } cas[] = {{52.5, "52.5"}, {21, "21"}, {0, "0"}, {-0.0, "0"}, {1500000, "1500000"}, {-12.05, "-12.05"}, {0.1, "0.1"}};
    for (const auto& c : cas)
        EXPECT_EQ(TValeurJSON(c.valeur).Compact(), QString::fromLatin1(c.texte)) << c.texte;
    EXPECT_EQ(TValeurJSON(3).MisEnPage(), QStringLiteral("3"));
    EXPECT_EQ(TValeurJSON(true).Compact(), QStringLiteral("true"));
    // A value built without an argument is null, not an empty text or object.
    EXPECT_EQ(TValeurJSON().Compact(), QStringLiteral("null"));
    EXPECT_EQ(TValeurJSON::Objet().MisEnPage(), QStringLiteral("{}"));
}

} // namespace
