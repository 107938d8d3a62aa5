// The reference codes a new database comes filled with: activity codes, postcodes and communes of
// birth, as the build's database holds them.

#include "DatabaseScripts.h"
#include "SelectRows.h"
#include "TestHome.h"

#include <gtest/gtest.h>

namespace {

class ReferenceCodesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::ConnectParams params;
        params.location = home_.installDatabase();
        db_ = fb::Attachment::attach(params);
    }

    int count(const QString& sql, const std::vector<std::pair<QString, QVariant>>& params = {}) { return selectValue(*db_, sql, params).toInt(); }

    TestHome home_;
    std::unique_ptr<fb::Attachment> db_;
};

TEST_F(ReferenceCodesTest, ActivityCodesComeInCodeOrderWithoutDot)
{
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CODE_NAF")), 732);
    EXPECT_EQ(selectValue(*db_, QStringLiteral("SELECT LIBELLE FROM CODE_NAF WHERE CODE = '9602A'")).toString(), QStringLiteral("Coiffure"));
    EXPECT_EQ(selectValue(*db_, QStringLiteral("SELECT LIBELLE FROM CODE_NAF WHERE CODE = '0111Z'")).toString(),
        QStringLiteral("Culture de céréales (à l'exception du riz), de légumineuses et de graines oléagineuses"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CODE_NAF WHERE CODE CONTAINING '.' OR CHAR_LENGTH(CODE) <> 5")), 0);

    // The picker reads the table without ordering: the rows must come sorted all the same.
    QStringList codes;
    for (const QVariantList& row : selectRows(*db_, QStringLiteral("Select * From Code_NAF")))
        codes << row.value(0).toString();
    QStringList sorted = codes;
    sorted.sort();
    EXPECT_EQ(codes, sorted);
}

TEST_F(ReferenceCodesTest, KnownPostcodesAndTowns)
{
    struct Case {
        const char* postcode;
        const char* town;
        const char* insee;
    };
    const Case cases[] = {
        {"75001", "PARIS", "75101"},
        {"44000", "NANTES", "44109"},
        {"95290", "L'ISLE-ADAM", "95313"},
        {"20090", "AJACCIO", "2A004"},
        {"97100", "BASSE-TERRE", "97105"},
        // Two districts of Marseille share 13005: the 5th, whose postcode it is, stands for it.
        {"13005", "MARSEILLE", "13205"},
        // Two villages of that name share 62760: the one whose postcode it is.
        {"62760", "THIEVRES", "62814"},
    };
    for (const Case& c : cases) {
        const auto rows = selectRows(*db_, QStringLiteral("SELECT CODE_INSEE, PAYS FROM CODE_POSTAUX WHERE CODE_POSTAL = :CP AND VILLE = :VILLE"),
            {{QStringLiteral("CP"), QString::fromUtf8(c.postcode)}, {QStringLiteral("VILLE"), QString::fromUtf8(c.town)}});
        ASSERT_EQ(rows.size(), 1) << c.postcode << " " << c.town;
        EXPECT_EQ(rows[0].value(0).toString(), QString::fromUtf8(c.insee)) << c.postcode << " " << c.town;
        EXPECT_EQ(rows[0].value(1).toString(), QStringLiteral("FR")) << c.postcode << " " << c.town;
    }

    // One postcode for several towns, one town under several postcodes.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM CODE_POSTAUX WHERE CODE_POSTAL = '62760'")), 10);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CODE_POSTAUX WHERE VILLE = 'AJACCIO'")), 5);

    const int total = count(QStringLiteral("SELECT COUNT(*) FROM CODE_POSTAUX"));
    EXPECT_GT(total, 35000);
    EXPECT_LT(total, 40000);
}

TEST_F(ReferenceCodesTest, PostcodesCarryTheAdministrativeData)
{
    const auto rows = selectRows(*db_,
        QStringLiteral("SELECT DEPARTEMENT, REGION, STATUT, CODE_COMMUNE, CODE_ARRONDISSEMENT, CODE_DEPARTEMENT, "
                       "CODE_REGION, COMMUNE_INSEE FROM CODE_POSTAUX WHERE CODE_POSTAL = '44000' AND VILLE = 'NANTES'"));
    ASSERT_EQ(rows.size(), 1);
    const QVariantList expected = {QStringLiteral("Loire-Atlantique"), QStringLiteral("Pays de la Loire"), QStringLiteral("Préfecture de région"),
        109, 2, QStringLiteral("44"), 52, QStringLiteral("Nantes")};
    EXPECT_EQ(rows[0], expected);

    // Towns are stored as addresses write them, and every row's country is one the lists show.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CODE_POSTAUX WHERE VILLE <> UPPER(VILLE) OR VILLE SIMILAR TO '%[ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸ]%'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CODE_POSTAUX C WHERE NOT EXISTS (SELECT 1 FROM PAYS P WHERE P.CODE_ISO = C.PAYS)")), 0);
}

TEST_F(ReferenceCodesTest, AnUpToDateDatabaseLoadsNothingAgain)
{
    EXPECT_EQ(DatabaseScripts::update(*db_), QStringList());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CODE_NAF")), 732);
}

} // namespace

TEST_F(ReferenceCodesTest, BirthCommunesKeepEveryNameOfTheirCode)
{
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SAP_COMMUNE")), 37516);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT CODE) FROM SAP_COMMUNE")), 37006);

    struct Case {
        const char* code;
        const char* name;
        const char* departement;
        const char* number;
    };
    const Case cases[] = {
        {"97105", "Basse-Terre", "971", "105"},
        {"2A004", "Ajaccio", "2A", "004"},
        {"75101", "Paris 1er Arrondissement", "75", "101"},
        // A merger kept the code: the new commune and its delegated one are both found.
        {"01033", "Valserhône", "01", "033"},
        {"01033", "Bellegarde-sur-Valserine", "01", "033"},
    };
    for (const Case& c : cases) {
        const auto rows
            = selectRows(*db_, QStringLiteral("SELECT CODE_DEPARTEMENT, CODE_COMMUNE FROM SAP_COMMUNE WHERE CODE = :CODE AND LIBELLE_COMMUNE = :NOM"),
                {{QStringLiteral("CODE"), QString::fromUtf8(c.code)}, {QStringLiteral("NOM"), QString::fromUtf8(c.name)}});
        ASSERT_EQ(rows.size(), 1) << c.code << " " << c.name;
        EXPECT_EQ(rows[0].value(0).toString(), QString::fromUtf8(c.departement)) << c.code;
        EXPECT_EQ(rows[0].value(1).toString(), QString::fromUtf8(c.number)) << c.code;
    }
}
