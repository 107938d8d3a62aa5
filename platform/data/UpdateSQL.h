#pragma once
// The modify, insert and delete statements of a cached query: ":NAME" takes the field's new value,
// ":OLD_NAME" the value as read.

#include "DataSet.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace fb {
class Statement;
}

class TUpdateSQL : public QObject {
    Q_OBJECT
public:
    explicit TUpdateSQL(QObject* parent = nullptr);
    ~TUpdateSQL() override;

    QString ModifySQL;
    QString InsertSQL;
    QString DeleteSQL;

    // The three statements written from a table, its key and the columns written (every data
    // field of the dataset when empty), for statements left empty above.
    void SetTable(const QString& table, const QStringList& keyFields, const QStringList& columns = {});

    // Writes the active record of the dataset in the database's open transaction (or one of its
    // own); a modify or delete that finds no row fails with MiseAJourEchouee.
    virtual void Apply(TDataSet& dataSet, TUpdateKind kind);
    void Unprepare(TUpdateKind kind);

private:
    QString Statement(TDataSet& dataSet, TUpdateKind kind) const;

    QString table_;
    QStringList keys_;
    QStringList columns_;
    std::array<std::unique_ptr<fb::Statement>, 3> statements_;
    std::array<QString, 3> prepared_;
};
