#pragma once
// Reference rows shipped with the database (folder seeds/): one file a table, named after it,
// UTF-8 text, one row a line, fields separated by tabs, the first line naming the columns; an
// empty field is NULL.

#include "FbClient.h"

#include <QByteArray>
#include <QString>

namespace SeedFiles {

// Inserts every row of one file into its table, in the transaction given, with one prepared
// INSERT whose values are bound. A malformed file throws an Error naming the file and the line;
// the caller then rolls the transaction back, so no row of it remains.
void load(fb::Attachment& attachment, fb::Transaction& transaction, const QString& fileName, const QByteArray& content);

} // namespace SeedFiles
