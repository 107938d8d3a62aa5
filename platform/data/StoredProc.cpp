/*
 * Calls a stored procedure with parameters discovered from the system tables. Prepare reads their
 * names and directions, then ExecProc builds the call from them, binds the inputs and copies the
 * results back into the output parameters. Both work through params_, where the caller's input
 * values are found by name.
 */
#include "StoredProc.h"

#include "DbError.h"

TStoredProc::TStoredProc(QObject* parent)
    : QObject(parent)
{
}

TStoredProc::~TStoredProc() = default;

TDatabase* TStoredProc::Database() const
{
    if (database_)
        return database_;
    return Session::FindDatabase(DatabaseName);
}

void TStoredProc::Prepare()
{
    if (prepared_)
        return;
    TDatabase* db = Database();
    if (!db)
        throw EDatabaseError(QStringLiteral("Base de données '%1' inconnue").arg(DatabaseName));
    // Names created without quotes are stored in upper case, and the comparison in the query is
    // exact.
    const QString name = StoredProcName.trimmed().toUpper();
    QStringList inputs;
    QStringList outputs;
    bool exists = false;
    db->RunInTransaction([&](fb::Transaction& tr) {
        fb::Statement proc(db->Attachment(), tr, QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :NAME"));
        proc.bind(QStringLiteral("NAME"), name);
        proc.execute(tr);
        exists = proc.fetch();
        proc.close();
        fb::Statement st(db->Attachment(), tr,
            QStringLiteral("SELECT TRIM(RDB$PARAMETER_NAME), RDB$PARAMETER_TYPE FROM RDB$PROCEDURE_PARAMETERS "
                           "WHERE RDB$PROCEDURE_NAME = :NAME ORDER BY RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER"));
        st.bind(QStringLiteral("NAME"), name);
        st.execute(tr);
        while (st.fetch())
            (st.value(1).toInt() == 0 ? inputs : outputs) << st.value(0).toString();
        st.close();
    });
    if (!exists)
        throw EDatabaseError(QStringLiteral("Procédure stockée '%1' introuvable").arg(StoredProcName));
    // Values already given to inputs survive the preparation.
    TParams next;
    for (const QString& in : inputs) {
        TParam& p = next.Add(in, ptInput);
        if (TParam* old = params_.FindParam(in))
            p.SetValue(old->Value());
    }
    for (const QString& out : outputs)
        next.Add(out, ptOutput);
    // The members change only here, after the last check, so a failed preparation leaves the
    // former parameters in place.
    params_ = next;
    inputs_ = inputs;
    outputs_ = outputs;
    prepared_ = true;
}

// params_ is kept, so the next Prepare can carry the input values over by name.
void TStoredProc::UnPrepare()
{
    prepared_ = false;
    call_.Reset();
}

void TStoredProc::ExecProc()
{
    Prepare();
    TDatabase* db = Database();
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + StoredProcName.trimmed().toUpper();
    // With inputs A and B the call ends in "(:A, :B)"; without inputs the parentheses are left
    // out.
    if (!inputs_.isEmpty()) {
        QStringList markers;
        for (const QString& in : inputs_)
            markers << QChar(':') + in;
        sql += QChar('(') + markers.join(QStringLiteral(", ")) + QChar(')');
    }
    db->RunInTransaction([&](fb::Transaction& tr) {
        fb::Statement& st = call_.Execute(*db, tr, sql, [this](fb::Statement& call) {
            for (const QString& in : inputs_)
                call.bind(in, params_.ParamByName(in).Value());
        });
        // Results are copied before close, while the statement still holds its row.
        for (int i = 0; i < outputs_.size(); ++i)
            params_.ParamByName(outputs_[i]).SetValue(st.value(i));
        st.close();
    });
}
