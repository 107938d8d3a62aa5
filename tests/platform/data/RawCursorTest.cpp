// Tests of the raw cursor: the values of the fetched message read in place, each type as the
// statement's value() gives it, on a database file of each test's own.

#include "FbClientTestSupport.h"

#include "FbClient.h"
#include "RawCursor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a fresh database file before each test, with three rows: one full, one null but for its
// ID, and one whose NOM is empty rather than null.
class RawCursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fbtest::ensureEnvironment();
        ASSERT_TRUE(dir_.isValid());
        fb::ConnectParams p;
        p.location = dir_.filePath(QStringLiteral("raw.fdb"));
        db_ = fb::Attachment::create(p);
        db_->executeImmediate(QStringLiteral("CREATE TABLE R (ID INTEGER NOT NULL, PETIT SMALLINT, GRAND BIGINT, CODE CHAR(6), NOM VARCHAR(20), "
                                             "MONTANT DOUBLE PRECISION, REEL FLOAT, JOUR DATE, HEURE TIMESTAMP)"));
        // 9000000000 does not fit in 32 bits, 'AB' is padded to six characters by CHAR(6), and é
        // and € take several bytes in UTF-8.
        db_->executeImmediate(
            QStringLiteral("INSERT INTO R VALUES (1, -7, 9000000000, 'AB', 'Zoé ; €', -12.3, 0.5, '2025-02-28', '2025-12-31 23:59:59')"));
        db_->executeImmediate(QStringLiteral("INSERT INTO R (ID) VALUES (2)"));
        db_->executeImmediate(QStringLiteral("INSERT INTO R (ID, NOM, JOUR) VALUES (3, '', '2026-01-01')"));
    }

    // Declared before db_ so that it is destroyed after it: the attachment lets go of the file
    // before the directory is removed.
    QTemporaryDir dir_;
    std::unique_ptr<fb::Attachment> db_;
};

// Two date-times in a row: each column its own value.
const QString Toutes = QStringLiteral(
    "SELECT ID, PETIT, GRAND, CODE, NOM, MONTANT, REEL, JOUR, HEURE, DATEADD(1 SECOND TO HEURE) FROM R WHERE ID BETWEEN :DE AND :A ORDER BY ID");

} // namespace

TEST_F(RawCursorTest, ReadsEachTypeAsTheStatementDoes)
{
    auto tr = db_->startTransaction(true);
    fb::RawCursor brut(*db_, *tr, Toutes);
    // The statement runs the same text with the same values and serves as the reference, row by
    // row.
    fb::Statement s(*db_, *tr, Toutes);
    for (const auto& [nom, valeur] : {std::pair{QStringLiteral("DE"), 1}, std::pair{QStringLiteral("A"), 3}}) {
        brut.bind(nom, valeur);
        s.bind(nom, valeur);
    }
    brut.execute();
    s.execute();
    int lignes = 0;
    while (s.fetch()) {
        ASSERT_TRUE(brut.fetch());
        ++lignes;
        // Ten columns, numbered from 0 to 9 in the order of the SELECT list.
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(brut.isNull(c), s.value(c).isNull()) << c;
        // Row 2 also checks nulls here: they must read as a null QVariant converts, so 0, an empty
        // text or an invalid date.
        EXPECT_EQ(brut.integer(0), s.value(0).toLongLong());
        EXPECT_EQ(brut.integer(1), s.value(1).toLongLong());
        EXPECT_EQ(brut.integer(2), s.value(2).toLongLong());
        // CHAR loses its trailing blanks; an empty VARCHAR is empty, not null.
        EXPECT_EQ(QString::fromUtf8(brut.text(3)), s.value(3).toString());
        EXPECT_EQ(QString::fromUtf8(brut.text(4)), s.value(4).toString());
        EXPECT_EQ(brut.number(5), s.value(5).toDouble());
        EXPECT_EQ(brut.number(6), s.value(6).toDouble());
        EXPECT_EQ(brut.date(7), s.value(7).toDate());
        EXPECT_EQ(brut.dateTime(8), s.value(8).toDateTime());
        // One second after 2025-12-31 23:59:59 is 2026-01-01 00:00:00, so both the date and the
        // time differ from column 8.
        EXPECT_EQ(brut.dateTime(9), s.value(9).toDateTime());
        // Column 8 is read again after column 9, so a value remembered from the last date-time
        // read would show.
        EXPECT_EQ(brut.dateTime(8), s.value(8).toDateTime());
    }
    EXPECT_FALSE(brut.fetch());
    // Without this count, a reference that returned no row would let the loop's checks pass unrun.
    EXPECT_EQ(lignes, 3);
}

TEST_F(RawCursorTest, BindsDatesTimestampsIntegersAndTexts)
{
    auto tr = db_->startTransaction(true);
    struct Cas {
        const char* Sql;
        QVariant Valeur;
        qint64 Attendu; // the ID found, 0 for none
    };
    // A plain date compared with a timestamp stands for its midnight, and 2025-12-31 23:59:59
    // comes before 2026-01-01, so no row is found. A null is equal to nothing in SQL, hence 0
    // there too.
    const Cas cas[] = {
        {"SELECT ID FROM R WHERE JOUR = :V", QDate(2025, 2, 28), 1},
        {"SELECT ID FROM R WHERE HEURE >= :V", QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)), 1},
        {"SELECT ID FROM R WHERE HEURE >= :V", QDate(2026, 1, 1), 0},
        {"SELECT ID FROM R WHERE GRAND = :V", qlonglong(9000000000), 1},
        {"SELECT ID FROM R WHERE ID = :V", 3, 3},
        {"SELECT ID FROM R WHERE NOM = :V", QStringLiteral("Zoé ; €"), 1},
        {"SELECT ID FROM R WHERE NOM = :V", QVariant(), 0},
    };
    for (const Cas& c : cas) {
        fb::RawCursor brut(*db_, *tr, QString::fromUtf8(c.Sql));
        // The texts say :V and the name is given as v: parameter names match whatever their case.
        brut.bind(QStringLiteral("v"), c.Valeur);
        brut.execute();
        EXPECT_EQ(brut.fetch() ? brut.integer(0) : 0, c.Attendu) << c.Sql << " " << c.Valeur.toString().toStdString();
    }
}

TEST_F(RawCursorTest, RefusesWhatItCannotReadOrBind)
{
    auto tr = db_->startTransaction(true);
    fb::RawCursor brut(*db_, *tr, Toutes);
    // An unknown name is refused at once by bind, before anything is executed.
    EXPECT_THROW(brut.bind(QStringLiteral("AUTRE"), 1), fb::Error);
    brut.bind(QStringLiteral("DE"), QStringLiteral("un"));
    EXPECT_THROW(brut.execute(), fb::Error);
    brut.bind(QStringLiteral("DE"), 1);
    // 1 << 40 is 1099511627776, beyond the 2147483647 an INTEGER can hold; bind takes it and
    // execute throws. The cursor stays usable once a fitting value is bound.
    brut.bind(QStringLiteral("A"), qlonglong(1) << 40);
    EXPECT_THROW(brut.execute(), fb::Error);
    brut.bind(QStringLiteral("A"), 1);
    // Before the first row, and on a column of another type.
    EXPECT_THROW(brut.integer(0), fb::Error);
    brut.execute();
    ASSERT_TRUE(brut.fetch());
    EXPECT_THROW(brut.text(0), fb::Error);
    EXPECT_THROW(brut.integer(4), fb::Error);
    // One past the last column, which is number 9.
    EXPECT_THROW(brut.date(10), fb::Error);
    // Column 7 is a DATE: it is refused as a date-time instead of being read as midnight.
    EXPECT_THROW(brut.dateTime(7), fb::Error);
    // The text is prepared by the constructor, so an unknown column fails there and no cursor
    // exists.
    EXPECT_THROW(fb::RawCursor(*db_, *tr, QStringLiteral("SELECT NOPE FROM R")), fb::Error);
}

TEST_F(RawCursorTest, AnEndedTransactionOrADetachedBaseFailsAndIsLeftQuietly)
{
    auto tr = db_->startTransaction(true);
    fb::RawCursor brut(*db_, *tr, QStringLiteral("SELECT ID FROM R"));
    brut.execute();
    ASSERT_TRUE(brut.fetch());
    tr->commit();
    EXPECT_THROW(brut.fetch(), fb::Error);
    // The cursor stays tied to the transaction it was built with, so executing again cannot revive
    // it.
    EXPECT_THROW(brut.execute(), fb::Error);

    auto autre = db_->startTransaction(true);
    // Held by pointer so that the test chooses when it is destroyed: after the detach, with its
    // result set still open.
    auto restant = std::make_unique<fb::RawCursor>(*db_, *autre, QStringLiteral("SELECT ID FROM R"));
    restant->execute();
    db_->detach();
    EXPECT_THROW(restant->fetch(), fb::Error);
    // The destructor finds the attachment gone and must not throw, since an exception leaving a
    // destructor would end the program.
    restant.reset();
}
