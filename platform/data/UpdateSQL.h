#pragma once
// The modify, insert and delete statements of a cached query: ":NAME" takes the field's new value,
// ":OLD_NAME" the value as read.
//
// The statements written from a table change a row only while it is the one that was read: the
// modify also requires each column it writes to still hold the value read (NULL matching NULL,
// a timestamp or time to the millisecond it was read with), so that a change saved meanwhile on
// another workstation is never overwritten; the modify then finds no row and fails with
// MiseAJourEchouee, and nothing is written.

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
    // field of the dataset when empty), for statements left empty above. A table without a key
    // has its one row found by every column written, for the delete too. A statement given
    // above runs as written.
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
