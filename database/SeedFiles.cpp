/*
 * Turns one tab-separated text file into rows of the table its name gives. The whole text is
 * decoded and split first, then the header line and the file name build one INSERT, prepared once
 * and executed for each following line. Each failure leaves as an fb::Error naming the file; the
 * transaction belongs to the caller, and nothing here commits or rolls back.
 */
#include "SeedFiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace {

// With a cause, the engine's codes and SQL code are carried over, so a caller can still examine
// them behind the new message.
fb::Error seedError(const QString& fileName, const QString& what, const fb::Error* cause = nullptr)
{
    const QString message = QStringLiteral("Données de référence %1 : %2").arg(fileName, what);
    return cause ? fb::Error(message, cause->codes(), cause->sqlCode()) : fb::Error(message);
}

QString atLine(int line, const QString& what)
{
    return QStringLiteral("ligne %1, %2").arg(line).arg(what);
}

// Table and column names go into the statement's text, so they must be plain names.
bool isName(const QString& text)
{
    static const QRegularExpression name(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return name.match(text).hasMatch();
}

} // namespace

void SeedFiles::load(fb::Attachment& attachment, fb::Transaction& transaction, const QString& fileName, const QByteArray& content)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(content);
    if (decoder.hasError())
        throw seedError(fileName, QStringLiteral("le texte n'est pas en UTF-8"));
    QStringList lines = text.split(QChar('\n'));
    // A final newline gives one empty last element, which is no row. An empty file splits into a
    // single empty string, so it ends up with no line at all.
    if (lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        throw seedError(fileName, QStringLiteral("la ligne des noms de colonnes manque"));

    const QString table = QFileInfo(fileName).completeBaseName();
    if (!isName(table))
        throw seedError(fileName, QStringLiteral("le nom du fichier n'est pas celui d'une table"));
    const QStringList columns = lines.first().split(QChar('\t'));
    QStringList params;
    for (const QString& column : columns) {
        if (!isName(column))
            throw seedError(fileName, atLine(1, QStringLiteral("nom de colonne incorrect « %1 »").arg(column)));
        params << QChar(':') + column;
    }

    // Preparing sits apart from the rows: an error here concerns the statement as a whole, so its
    // message has no line number.
    std::unique_ptr<fb::Statement> insert;
    try {
        insert = std::make_unique<fb::Statement>(attachment, transaction,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    } catch (const fb::Error& e) {
        throw seedError(fileName, e.message(), &e);
    }
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QChar('\t'));
        if (fields.size() != columns.size())
            throw seedError(fileName, atLine(i + 1, QStringLiteral("%1 champs au lieu de %2").arg(fields.size()).arg(columns.size())));
        // Fields bind by position, in the order of the header's columns.
        for (int j = 0; j < fields.size(); ++j)
            insert->bind(j, fields[j].isEmpty() ? QVariant() : QVariant(fields[j]));
        try {
            insert->execute();
        } catch (const fb::Error& e) {
            throw seedError(fileName, atLine(i + 1, e.message()), &e);
        }
    }
}
