// What REC_ECART_IMPUTATION leaves for a receipt in REC_A_IMPUTER and REC_ECART, on the database as
// the build makes it: one row per receipt in each table, adding up the amounts of its lines.

#include "DatabaseScripts.h"
#include "SelectRows.h"
#include "TestHome.h"

#include <gtest/gtest.h>

namespace {

// One call of the procedure. Only what varies between cases is here: the customer code 'C0001' and
// the empty fourth argument are fixed in imputer().
struct Appel {
    int exercice;
    int recette;
    const char* type;
    double ecart;
    double aImputer;
};

struct Cas {
    const char* nom;
    std::vector<Appel> appels;
    double resteAImputer;
    double montantEcart;
    // The type expected is the one of the line that brought a gap, whatever its place: P, 3 then
    // A, 0 leaves P, and A, 0 then N, 2.5 leaves N. With no gap at all it is A.
    const char* typeEcart;
};

// Every case reads receipt 7 of fiscal year 1.
const std::vector<Cas> Cas_ = {
    {"une ligne", {{1, 7, "A", 0, 15.5}}, 15.5, 0, "A"},
    {"deux lignes additionnées", {{1, 7, "A", 0, 10}, {1, 7, "A", 0, 5.25}}, 15.25, 0, "A"},
    {"un écart puis une ligne exacte", {{1, 7, "P", 3, 0}, {1, 7, "A", 0, 0}}, 0, 3, "P"},
    {"une perte après un reste", {{1, 7, "A", 0, 8}, {1, 7, "N", 2.5, 0}}, 8, 2.5, "N"},
    {"montant nul", {{1, 7, "A", 0, 0}}, 0, 0, "A"},
    {"même numéro sur un autre exercice", {{2, 7, "P", 40, 99}, {1, 7, "A", 0, 4}}, 4, 0, "A"},
};

class RecordsRecettes : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::ConnectParams params;
        params.location = home_.installDatabase();
        db_ = fb::Attachment::attach(params);
    }

    void imputer(const Appel& A)
    {
        db_->executeImmediate(QStringLiteral("EXECUTE PROCEDURE REC_ECART_IMPUTATION(:E, :R, 'C0001', '', :M, :T, :A)"),
            {{QStringLiteral("E"), A.exercice}, {QStringLiteral("R"), A.recette}, {QStringLiteral("M"), A.ecart},
                {QStringLiteral("T"), QString::fromLatin1(A.type)}, {QStringLiteral("A"), A.aImputer}});
    }

    // Table and column names cannot be bound as parameters, so they are pasted into the text. The
    // key is fixed: what the call for year 2 adds (40 and 99) must not show in the row read here.
    QList<QVariantList> lignes(const QString& Colonnes, const QString& Table)
    {
        return selectRows(*db_, QStringLiteral("SELECT %1 FROM %2 WHERE ID_EXERCICE = 1 AND ID = 7").arg(Colonnes, Table));
    }

    // Declared before db_, so destroyed after it: the attachment goes first, then the home that
    // holds its database.
    TestHome home_;
    std::unique_ptr<fb::Attachment> db_;
};

TEST_F(RecordsRecettes, EachReceiptKeepsOneRowOfEachSummingItsLines)
{
    for (const Cas& c : Cas_) {
        SCOPED_TRACE(c.nom);
        // The cases share one key and the procedure adds to what it finds. Without these deletions
        // the second case would read 15.5 + 15.25 = 30.75 instead of 15.25.
        db_->executeImmediate(QStringLiteral("DELETE FROM REC_A_IMPUTER"));
        db_->executeImmediate(QStringLiteral("DELETE FROM REC_ECART"));
        for (const Appel& a : c.appels)
            imputer(a);

        const QList<QVariantList> reste = lignes(QStringLiteral("CLI_CODE, RESTE_A_IMPUTER, CODE_COMPTA"), QStringLiteral("REC_A_IMPUTER"));
        // Fatal on purpose: the lines below index reste[0].
        ASSERT_EQ(reste.size(), 1);
        EXPECT_EQ(reste[0][0].toString(), QStringLiteral("C0001"));
        EXPECT_DOUBLE_EQ(reste[0][1].toDouble(), c.resteAImputer);
        EXPECT_TRUE(reste[0][2].isNull());

        const QList<QVariantList> ecart = lignes(QStringLiteral("CLI_CODE, MONTANT_ECART, TYPE_ECART"), QStringLiteral("REC_ECART"));
        ASSERT_EQ(ecart.size(), 1);
        EXPECT_EQ(ecart[0][0].toString(), QStringLiteral("C0001"));
        EXPECT_DOUBLE_EQ(ecart[0][1].toDouble(), c.montantEcart);
        EXPECT_EQ(ecart[0][2].toString(), QString::fromLatin1(c.typeEcart));
    }
}

} // namespace
