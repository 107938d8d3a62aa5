#include "Database.h"
#include "CommittedWrites.h"

#include "DataSet.h"
#include "DbError.h"
#include "FbNative.h"

#include <algorithm>
#include <atomic>

namespace {

std::vector<TDatabase*>& registry()
{
    static std::vector<TDatabase*> databases;
    return databases;
}

QString paramValue(const QStringList& params, const QString& name)
{
    const QString prefix = name + QChar('=');
    for (const QString& p : params)
        if (p.startsWith(prefix, Qt::CaseInsensitive))
            return p.mid(prefix.size());
    return {};
}

} // namespace

const std::vector<TDatabase*>& Session::Databases()
{
    return registry();
}

TDatabase* Session::FindDatabase(const QString& databaseName)
{
    for (TDatabase* db : registry())
        if (db->DatabaseName.compare(databaseName, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

TDatabase::TDatabase(QObject* parent)
    : QObject(parent)
{
    registry().push_back(this);
}

TDatabase::~TDatabase()
{
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    transaction_.reset();
    attachment_.reset();
}

void TDatabase::Open()
{
    if (attachment_)
        return;
    fb::ConnectParams params;
    params.location = Location;
    const QString user = paramValue(Params, QStringLiteral("USER NAME"));
    if (!user.isEmpty())
        params.user = user;
    params.password = paramValue(Params, QStringLiteral("PASSWORD"));
    attachment_ = Connector ? Connector(params) : fb::Attachment::attach(params);
    static std::atomic<quint64> attachments{0};
    attachmentSerial_ = ++attachments;
}

void TDatabase::Close()
{
    std::vector<QPointer<TDataSet>> readers;
    readers.swap(readers_);
    for (const auto& ds : readers)
        if (ds)
            ds->FetchAll();
    if (transaction_)
        EndTransaction(false);
    attachment_.reset();
}

fb::Attachment& TDatabase::Attachment() const
{
    if (!attachment_)
        throw EDatabaseError(QStringLiteral("La base de données n'est pas connectée"));
    return *attachment_;
}

void TDatabase::StartTransaction(bool ReadOnly)
{
    if (transaction_)
        throw EDatabaseError(QStringLiteral("Une transaction est déjà en cours"));
    transaction_ = Attachment().startTransaction(ReadOnly, AttenteVerrou);
    readOnly_ = ReadOnly;
    applied_.clear();
}

void TDatabase::Commit()
{
    const bool couldWrite = InTransaction() && !readOnly_;
    EndTransaction(true);
    if (couldWrite)
        CommittedWrites::Notify(*this);
}

void TDatabase::Rollback()
{
    EndTransaction(false);
}

void TDatabase::EndTransaction(bool commit)
{
    if (!transaction_)
        throw EDatabaseError(QStringLiteral("Aucune transaction n'est en cours"));
    if (commit) {
        transaction_->commit(); // a failed commit leaves the transaction open for a rollback
    } else {
        std::vector<QPointer<TDataSet>> applied;
        applied.swap(applied_);
        const auto forget = [&applied] {
            for (const auto& ds : applied)
                if (ds)
                    ds->ForgetApplied();
        };
        try {
            transaction_->rollback();
        } catch (...) {
            transaction_.reset();
            forget();
            throw;
        }
        forget();
    }
    transaction_.reset();
    applied_.clear();
}

void TDatabase::RunInTransaction(const std::function<void(fb::Transaction&)>& fn)
{
    if (transaction_) {
        fn(*transaction_);
        return;
    }
    auto own = Attachment().startTransaction(false, AttenteVerrou);
    fn(*own);
    own->commit();
    if (fb::Native::wrote(*own))
        CommittedWrites::Notify(*this);
}

int TDatabase::ExecSQL(const QString& sql, const std::vector<std::pair<QString, QVariant>>& params)
{
    int rows = 0;
    RunInTransaction([&](fb::Transaction& tr) {
        fb::Statement st(Attachment(), tr, sql);
        for (const auto& [name, value] : params)
            st.bind(name, value);
        st.execute();
        rows = st.affectedRows();
    });
    return rows;
}

void TDatabase::NoteReader(TDataSet* dataSet)
{
    std::erase_if(readers_, [](const QPointer<TDataSet>& ds) { return !ds || !ds->CanFetchMore(); });
    readers_.push_back(dataSet);
}

void TDatabase::NoteApplied(TDataSet* dataSet)
{
    if (transaction_ && std::find(applied_.begin(), applied_.end(), dataSet) == applied_.end())
        applied_.push_back(dataSet);
}
