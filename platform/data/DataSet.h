#pragma once
// The dataset model the screens and data modules are written against: fields, a current record,
// a state, events, and cached updates. Records live in memory once read: all of them at Open, or,
// for a list of years of data, a packet at a time as the grid or the cursor reaches them.

#include "DbError.h"
#include "Field.h"

#include <QObject>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TDatabase;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum TUpdateKind { ukModify, ukInsert, ukDelete };
enum TUpdateAction { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };

struct TLocateOption {
    bool caseInsensitive = false;
    bool partialKey = false;
};

class TDataSet : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(TDataSet& DataSet)>;
    using UpdateErrorEvent = std::function<void(TDataSet& DataSet, const std::exception& E, TUpdateKind UpdateKind, TUpdateAction& UpdateAction)>;

    explicit TDataSet(QObject* parent = nullptr);
    ~TDataSet() override;

    // Fields. Fields keep their identity (and their handlers) across Close and Open.
    TField& AddField(const QString& name, TFieldType type, int size = 0, TFieldKind kind = fkData);
    TField& FieldByName(const QString& name) const; // throws when absent
    TField* FindField(const QString& name) const;
    // The same for a name written in the source, found without building a string.
    TField& FieldByName(QLatin1StringView name) const;
    TField* FindField(QLatin1StringView name) const;
    int FieldCount() const { return int(fields_.size()); }
    TField& Fields(int index) const { return *fields_[index]; }

    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return state_; }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return records_.empty(); }
    int RecordCount() const; // every record: the ones not read yet are read first

    // Rows read at Open and then at each FetchMore when positive; every row at Open when not.
    int PacketRecords = -1;
    bool CanFetchMore() const { return rowsPending_; }
    int FetchedCount() const { return int(records_.size()); }
    void FetchMore(); // one more packet
    void FetchAll();
    int RecNo() const { return cursor_ + 1; } // 1-based, 0 when empty
    void SetRecNo(int recNo);
    bool Locate(const QStringList& fieldNames, const QVariantList& values, TLocateOption options = {});
    bool Locate(const QString& fieldName, const QVariant& value, TLocateOption options = {});

    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode(); // posts pending changes, or cancels an untouched edit
    bool Modified() const { return modified_; }

    // Cached updates: Post and Delete are kept until ApplyUpdates writes them through the update
    // logic of the dataset; CommitUpdates forgets what was applied, CancelUpdates reverts it all.
    bool CachedUpdates = false;
    // ApplyUpdates is false when the update-error handler skipped a record, which stays pending.
    bool UpdatesPending() const;
    bool ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    void RevertRecord();
    TUpdateStatus UpdateStatus() const;

    // Reads the fields of another record without moving the cursor (grids, totals).
    void WithRecord(int row, const std::function<void()>& fn) const;

    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event OnNewRecord, OnCalcFields;
    UpdateErrorEvent OnUpdateError;

    // The data sources of the dataset register here: a post first has them write the text their
    // controls hold, and one that refuses ends the post silently (its message is shown).
    void AddRecordUpdater(const QObject* owner, std::function<bool()> update);
    void RemoveRecordUpdaters(const QObject* owner);

    // The database whose transaction the dataset's statements run in, if any.
    virtual TDatabase* Database() const { return nullptr; }

Q_SIGNALS:
    void layoutReset(); // opened, closed, refreshed
    void recordInserted(int row);
    void recordRemoved(int row);
    void recordChanged(int row);
    void stateChanged();
    void recordsFetched(int first, int last); // appended at the end by a fetch after Open
    void scrolled();
    void fieldChanged(TField* field);

protected:
    struct Record {
        std::vector<QVariant> values;
        std::vector<QVariant> original; // as read; empty for a record inserted here
        TUpdateStatus status = usUnmodified;
        bool applied = false; // written in the open transaction, not yet forgotten
        quint64 sequence = 0; // order of the changes, for applying
        // A data field changed since the calculated fields were last computed.
        bool calcStale = false;
    };
    using RecordPtr = std::shared_ptr<Record>;

    // Fills the records of a dataset being opened: fields first (AddField or EnsureField), then
    // AppendLoadedRecord for each row. A dataset that reads by packets appends the first one and
    // returns true while rows remain for InternalFetch.
    virtual bool InternalOpen() = 0;
    // Appends up to count more rows; true while rows remain.
    virtual bool InternalFetch(int count);
    // Releases what the reading of rows still holds.
    virtual void InternalClose() { }
    // Writes one change at once (not cached) or while applying; the active record is the one to write.
    virtual void InternalApply(TUpdateKind kind);
    virtual bool LogsChanges() const { return CachedUpdates; }

    virtual void DoBeforeOpen();
    virtual void DoAfterOpen();
    virtual void DoBeforeInsert();
    virtual void DoBeforeEdit();
    virtual void DoBeforeDelete();
    virtual void DoBeforePost();

    TField& EnsureField(const QString& name, TFieldType type, int size);
    void AppendLoadedRecord(std::vector<QVariant> values);
    void DoAfterScroll();
    void ClearRecords();
    // Puts the records in the order of one field, keeping ties as they stand; the current record
    // stays current. Only while browsing.
    void SortRecords(const TField& field);
    void MergeChanges(bool all); // forgets the applied changes, or every change

private:
    friend class TField;
    friend class TDatabase;

    Record* ActiveRecord() const;
    QVariant ActiveValue(const TField& field) const;
    void SetActiveValue(TField& field, const QVariant& value);
    void CalculateFields(Record& record);
    void Scrolled();
    void MoveTo(int row);
    bool ApplyOne(const RecordPtr& record, TUpdateKind kind);
    void ForgetApplied(); // the transaction that held the applied changes rolled back
    void Reindex();

    std::vector<std::pair<const QObject*, std::function<bool()>>> updaters_;
    std::vector<std::unique_ptr<TField>> fields_;
    // The fields by name, whatever its case: a data module reads fields by name at every turn.
    struct NomSansCasse {
        using is_transparent = void;
        size_t operator()(QStringView Nom) const;
        size_t operator()(QLatin1StringView Nom) const;
        size_t operator()(const QString& Nom) const { return (*this)(QStringView(Nom)); }
        bool operator()(const QString& A, const QString& B) const { return A.compare(B, Qt::CaseInsensitive) == 0; }
        bool operator()(const QString& A, QLatin1StringView B) const { return A.compare(B, Qt::CaseInsensitive) == 0; }
        bool operator()(QLatin1StringView A, const QString& B) const { return B.compare(A, Qt::CaseInsensitive) == 0; }
    };
    std::unordered_map<QString, TField*, NomSansCasse, NomSansCasse> parNom_;
    bool calculated_ = false; // some field is calculated
    std::vector<RecordPtr> records_;
    std::vector<RecordPtr> deleted_;
    Record buffer_; // the record being edited or inserted
    RecordPtr editing_; // the record being edited (null while inserting)
    int insertAt_ = -1;
    Record* calcRecord_ = nullptr;
    mutable const Record* viewRecord_ = nullptr;
    TDataSetState state_ = dsInactive;
    TDataSetState savedState_ = dsInactive;
    int cursor_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    bool rowsPending_ = false;
    quint64 sequence_ = 0;
};
