#pragma once
// Reads the rows of a select straight through the client layer, for the checks of the tests.

#include "FbClient.h"

#include <QList>
#include <QVariantList>

#include <utility>
#include <vector>

QList<QVariantList> selectRows(fb::Attachment& attachment, const QString& sql, const std::vector<std::pair<QString, QVariant>>& params = {});

// The one value of a select of one row and one column.
QVariant selectValue(fb::Attachment& attachment, const QString& sql, const std::vector<std::pair<QString, QVariant>>& params = {});
