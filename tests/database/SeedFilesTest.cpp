// Loading a seed file: its rows go in with their values, and a malformed file is refused with
// the file and the line named, leaving none of its rows once its transaction is rolled back.

#include "SeedFiles.h"
#include "SelectRows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SeedFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // directory.
        ASSERT_TRUE(dir_.isValid());
        fb::ConnectParams params;
        params.location = dir_.filePath(QStringLiteral("seeds.fdb"));
        db_ = fb::Attachment::create(params);
        // Each column gives the engine a reason to refuse a row: the primary key a repeated CP,
        // the 24 characters a longer name (BOURG-EN-BRESSE-ET-ENVIRONS has 27), the SMALLINT a
        // word such as "deux".
        db_->executeDdl(QStringLiteral("CREATE TABLE VILLES (CP VARCHAR(10) NOT NULL PRIMARY KEY, NOM VARCHAR(24), RANG SMALLINT)"));
    }

    // Loads the text as the file VILLES.tsv in a transaction committed when it went through;
    // returns the error message, empty when none.
    QString load(const QByteArray& content, const QString& fileName = QStringLiteral("VILLES.tsv"))
    {
        auto tr = db_->startTransaction();
        try {
            SeedFiles::load(*db_, *tr, fileName, content);
        } catch (const fb::Error& e) {
            // Returning here skips the commit. The count of 0 checked after each refusal relies on
            // the transaction ending uncommitted when tr goes out of scope.
            return e.message();
        }
        tr->commit();
        return {};
    }

    // Declared before db_, so removed after it: the attachment must let go of the file before its
    // directory is deleted.
    QTemporaryDir dir_;
    std::unique_ptr<fb::Attachment> db_;
};

TEST_F(SeedFilesTest, RowsGoInWithEmptyFieldsAsNull)
{
    // An empty field is tried both in the middle (NOM of 44000) and after the last tab (RANG of
    // 97100). "Basse-Terre – Guadeloupe" has exactly 24 characters but 26 bytes in UTF-8, so it
    // fits only if the column's length counts characters.
    EXPECT_EQ(load("CP\tNOM\tRANG\n95290\tL'ISLE-ADAM\t3\n97100\tBasse-Terre – Guadeloupe\t\n44000\t\t1\n"), QString());
    const auto rows = selectRows(*db_, QStringLiteral("SELECT CP, NOM, RANG FROM VILLES ORDER BY CP"));
    const QList<QVariantList> expected = {
        {QStringLiteral("44000"), QVariant(), 1},
        {QStringLiteral("95290"), QStringLiteral("L'ISLE-ADAM"), 3},
        {QStringLiteral("97100"), QStringLiteral("Basse-Terre – Guadeloupe"), QVariant()},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(SeedFilesTest, MalformedFilesAreRefusedWhole)
{
    struct Case {
        const char* what;
        QByteArray content;
        QString fileName;
        QString message;
    };
    const QString file = QStringLiteral("VILLES.tsv");
    const Case cases[] = {
        {"missing field", "CP\tNOM\tRANG\n01000\tBOURG\t1\n01100\tOYONNAX\n", file,
            QStringLiteral("Données de référence VILLES.tsv : ligne 3, 2 champs au lieu de 3")},
        {"extra field", "CP\tNOM\tRANG\n01000\tBOURG\t1\t\n", file,
            QStringLiteral("Données de référence VILLES.tsv : ligne 2, 4 champs au lieu de 3")},
        {"blank line", "CP\tNOM\tRANG\n01000\tBOURG\t1\n\n01100\tOYONNAX\t2\n", file,
            QStringLiteral("Données de référence VILLES.tsv : ligne 3, 1 champs au lieu de 3")},
        {"not a number", "CP\tNOM\tRANG\n01000\tBOURG\t1\n01100\tOYONNAX\tdeux\n", file,
            QStringLiteral("Données de référence VILLES.tsv : ligne 3, ")},
        {"same key twice", "CP\tNOM\tRANG\n01000\tBOURG\t1\n01000\tOYONNAX\t2\n", file,
            QStringLiteral("Données de référence VILLES.tsv : ligne 3, ")},
        {"too long", "CP\tNOM\tRANG\n01000\tBOURG-EN-BRESSE-ET-ENVIRONS\t1\n", file, QStringLiteral("Données de référence VILLES.tsv : ligne 2, ")},
        {"unknown column", "CP\tNOM\tHABITANTS\n01000\tBOURG\t1\n", file, QStringLiteral("Données de référence VILLES.tsv : ")},
        {"column name with SQL", "CP\tNOM\tRANG) VALUES (1, 2, 3); --\n", file,
            QStringLiteral("Données de référence VILLES.tsv : ligne 1, nom de colonne incorrect")},
        {"not UTF-8", "CP\tNOM\tRANG\n01000\tB\xe9ziers\t1\n", file, QStringLiteral("Données de référence VILLES.tsv : le texte n'est pas en UTF-8")},
        {"empty file", "", file, QStringLiteral("Données de référence VILLES.tsv : la ligne des noms de colonnes manque")},
        {"no such table", "CP\tNOM\tRANG\n01000\tBOURG\t1\n", QStringLiteral("COMMUNES.tsv"), QStringLiteral("Données de référence COMMUNES.tsv : ")},
    };
    // The cases share one database with no cleaning in between, so a row left by one would also
    // fail those after it.
    for (const Case& c : cases) {
        const QString message = load(c.content, c.fileName);
        // An accepted file fails here too: load() then returns an empty string, which starts with
        // none of the expected texts.
        EXPECT_TRUE(message.startsWith(c.message)) << c.what << ": " << message.toStdString();
        EXPECT_EQ(selectValue(*db_, QStringLiteral("SELECT COUNT(*) FROM VILLES")).toInt(), 0) << c.what;
    }
}

} // namespace
