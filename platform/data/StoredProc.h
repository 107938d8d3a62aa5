#pragma once
// A stored procedure run by name: inputs and outputs by name, read from the database's catalogue
// when it is prepared.

#include "Database.h"
#include "KeptStatement.h"
#include "Params.h"

#include <QObject>
#include <QPointer>

class TStoredProc : public QObject {
    Q_OBJECT
public:
    explicit TStoredProc(QObject* parent = nullptr);
    ~TStoredProc() override;

    QString DatabaseName;
    void SetDatabase(TDatabase* database) { database_ = database; }
    TDatabase* Database() const;

    QString StoredProcName;
    TParams& Params() { return params_; }
    TParam& ParamByName(const QString& name) { return params_.ParamByName(name); }

    void Prepare();
    void UnPrepare();
    bool Prepared() const { return prepared_; }
    // Runs the procedure in the open transaction, else committed at once; fills the outputs.
    void ExecProc();

private:
    QPointer<TDatabase> database_;
    TParams params_;
    QStringList inputs_;
    QStringList outputs_;
    bool prepared_ = false;
    KeptStatement call_;
};
