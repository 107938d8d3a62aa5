#pragma once
// The floor of a screen's reads: the same statements run on the client library's own API, on the
// program's attachment, in a read-only transaction of their own; each prepared, bound and its rows
// fetched, no value converted.

#include "FbClient.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

struct TLectureBrute {
    QString Sql; // parameters written :NAME
    std::vector<std::pair<QString, QVariant>> Valeurs; // QDate, QDateTime, QString, integers, double; null for NULL
    int Lignes = -1; // the rows fetched at most, all of them for -1
};

// The rows fetched, all statements together.
long long LectureBrute(fb::Attachment& Attachement, const std::vector<TLectureBrute>& Lectures);
