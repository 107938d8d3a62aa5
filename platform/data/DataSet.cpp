/*
 * Implements a record store with a cursor, an edit buffer and a change log. Open loads rows
 * through InternalOpen; Edit and Insert fill buffer_, which takes the field writes until Post.
 * Post then writes at once through InternalApply or, when LogsChanges is true, marks the record
 * with a status and a sequence number. ApplyUpdates later writes the logged changes in sequence
 * order, and CommitUpdates or CancelUpdates settles them. Field reads go through ActiveRecord,
 * which chooses between the record being calculated, a viewed one, the buffer and the cursor row.
 */
#include "DataSet.h"

#include "Database.h"

#include <algorithm>

namespace {

void fire(const TDataSet::Event& event, TDataSet& dataSet)
{
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (event)
        event(dataSet);
}

} // namespace

TDataSet::TDataSet(QObject* parent)
    : QObject(parent)
{
}

TDataSet::~TDataSet() = default;

TField& TDataSet::AddField(const QString& name, TFieldType type, int size, TFieldKind kind)
{
    if (FindField(name))
        throw EDatabaseError(QStringLiteral("Le champ %1 existe déjà").arg(name));
    // Records hold their values by field index, and a new data field goes ahead of the calculated
    // ones, so adding one over loaded rows would shift their columns.
    if (Active())
        throw EDatabaseError(QStringLiteral("Impossible d'ajouter le champ %1 à un ensemble ouvert").arg(name));
    fields_.push_back(std::make_unique<TField>(*this, name, type, size, kind));
    Reindex();
    return *fields_.back();
}

TField& TDataSet::EnsureField(const QString& name, TFieldType type, int size)
{
    // An existing field is kept and only its type and size are refreshed, so pointers to it and
    // its handlers survive a reopen. Its kind does not change either.
    if (TField* field = FindField(name)) {
        field->type_ = type;
        field->size_ = size;
        return *field;
    }
    fields_.push_back(std::make_unique<TField>(*this, name, type, size, fkData));
    Reindex();
    return *fields_.back();
}

void TDataSet::Reindex()
{
    // Data fields first, in their order, then calculated ones: loaded rows fill the data part.
    std::stable_partition(fields_.begin(), fields_.end(), [](const auto& f) { return f->FieldKind() == fkData; });
    // Adding data field A, calculated field T and then data field B gives the order A, B, T, with
    // indexes 0, 1 and 2.
    for (int i = 0; i < int(fields_.size()); ++i)
        fields_[i]->index_ = i;
    parNom_.clear();
    for (const auto& field : fields_)
        parNom_.emplace(field->FieldName(), field.get());
    calculated_ = std::any_of(fields_.begin(), fields_.end(), [](const auto& f) { return f->FieldKind() == fkCalculated; });
}

namespace {

// Field names are ASCII but for a few: those fold without Qt's tables.
size_t ajouterCaractere(size_t hachage, char16_t c)
{
    if (c < 0x80)
        c = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    else
        c = QChar(c).toCaseFolded().unicode();
    // For "Id" the folded codes are 105 and 100: the hash goes from 0 to 105, then to 105 * 31 +
    // 100 = 3355, the same as for "ID".
    return hachage * 31 + c;
}

} // namespace

// Must give the same result as the Latin-1 overload for the same name, since both search one map.
size_t TDataSet::NomSansCasse::operator()(QStringView Nom) const
{
    size_t hachage = 0;
    for (const QChar c : Nom)
        hachage = ajouterCaractere(hachage, c.unicode());
    return hachage;
}

size_t TDataSet::NomSansCasse::operator()(QLatin1StringView Nom) const
{
    size_t hachage = 0;
    // The cast through uchar keeps a character above 0x7F positive. Where char is signed, 0xE9
    // would otherwise widen to 0xFFE9 and the name would miss its bucket.
    for (const char c : Nom)
        hachage = ajouterCaractere(hachage, char16_t(uchar(c)));
    return hachage;
}

TField* TDataSet::FindField(const QString& name) const
{
    const auto trouve = parNom_.find(name);
    return trouve == parNom_.end() ? nullptr : trouve->second;
}

TField* TDataSet::FindField(QLatin1StringView name) const
{
    const auto trouve = parNom_.find(name);
    return trouve == parNom_.end() ? nullptr : trouve->second;
}

TField& TDataSet::FieldByName(const QString& name) const
{
    if (TField* field = FindField(name))
        return *field;
    throw EDatabaseError(QStringLiteral("Champ '%1' non trouvé").arg(name));
}

TField& TDataSet::FieldByName(QLatin1StringView name) const
{
    if (TField* field = FindField(name))
        return *field;
    throw EDatabaseError(QStringLiteral("Champ '%1' non trouvé").arg(name));
}

void TDataSet::Open()
{
    if (Active())
        return;
    // The dataset is still inactive here, so a BeforeOpen handler may add fields.
    DoBeforeOpen();
    ClearRecords();
    // The state changes only after this returns, so a failed load leaves the dataset inactive.
    rowsPending_ = InternalOpen();
    state_ = dsBrowse;
    cursor_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    Q_EMIT layoutReset();
    Q_EMIT stateChanged();
    DoAfterOpen();
}

void TDataSet::Close()
{
    if (!Active())
        return;
    // The handler still sees the records. After it, an edit in progress is dropped without a post,
    // and logged changes go with the records.
    fire(BeforeClose, *this);
    state_ = dsInactive;
    rowsPending_ = false;
    InternalClose();
    ClearRecords();
    Q_EMIT layoutReset();
    Q_EMIT stateChanged();
    fire(AfterClose, *this);
}

void TDataSet::ClearRecords()
{
    records_.clear();
    deleted_.clear();
    buffer_ = {};
    editing_.reset();
    cursor_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
}

int TDataSet::RecordCount() const
{
    // Reading the rest is no change of the dataset as its callers see it.
    const_cast<TDataSet*>(this)->FetchAll();
    return int(records_.size());
}

bool TDataSet::InternalFetch(int)
{
    return false;
}

void TDataSet::FetchMore()
{
    if (!rowsPending_)
        return;
    const int first = int(records_.size());
    try {
        // PacketRecords is -1 by default, so the request is raised to at least one row.
        rowsPending_ = InternalFetch(std::max(PacketRecords, 1));
    } catch (...) {
        // A failed read ends the fetching: the rows already read stay, the source is released and
        // later calls return at once.
        rowsPending_ = false;
        InternalClose();
        throw;
    }
    // With 50 rows held and 20 more read, the signal carries 50 and 69.
    if (int(records_.size()) > first)
        Q_EMIT recordsFetched(first, int(records_.size()) - 1);
}

void TDataSet::FetchAll()
{
    while (rowsPending_)
        FetchMore();
}

void TDataSet::AppendLoadedRecord(std::vector<QVariant> values)
{
    auto record = std::make_shared<Record>();
    // Loaded rows may carry the data fields alone; the resize adds null slots for the calculated
    // fields that follow them.
    values.resize(fields_.size());
    record->values = std::move(values);
    CalculateFields(*record);
    // Copied after the calculation, so a later revert brings back calculated values that match the
    // data.
    record->original = record->values;
    records_.push_back(std::move(record));
}

void TDataSet::DoBeforeOpen()
{
    fire(BeforeOpen, *this);
}

void TDataSet::DoAfterOpen()
{
    fire(AfterOpen, *this);
    // Opening counts as arriving on the first record, so AfterScroll fires too, but not for an
    // empty result.
    if (!IsEmpty())
        DoAfterScroll();
}

void TDataSet::DoBeforeInsert()
{
    fire(BeforeInsert, *this);
}
void TDataSet::DoBeforeEdit()
{
    fire(BeforeEdit, *this);
}
void TDataSet::DoBeforeDelete()
{
    fire(BeforeDelete, *this);
}
void TDataSet::DoBeforePost()
{
    fire(BeforePost, *this);
}
void TDataSet::DoAfterScroll()
{
    fire(AfterScroll, *this);
}

void TDataSet::Scrolled()
{
    Q_EMIT scrolled();
    DoAfterScroll();
}

// Leaves bof_ and eof_ alone; callers set them to suit their own move. The row is clamped to the
// loaded records, and the cursor becomes -1 when there are none.
void TDataSet::MoveTo(int row)
{
    CheckBrowseMode();
    fire(BeforeScroll, *this);
    cursor_ = records_.empty() ? -1 : std::clamp(row, 0, int(records_.size()) - 1);
    Scrolled();
}

void TDataSet::First()
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("Opération impossible sur un ensemble de données fermé"));
    MoveTo(0);
    bof_ = true;
    eof_ = records_.empty();
}

void TDataSet::Last()
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("Opération impossible sur un ensemble de données fermé"));
    // The last loaded row is the real last one only once every packet has been read.
    FetchAll();
    MoveTo(int(records_.size()) - 1);
    eof_ = true;
    bof_ = records_.empty();
}

void TDataSet::Next()
{
    CheckBrowseMode();
    // On the last loaded row another packet is tried first, so eof_ means that no further row
    // came.
    if (cursor_ + 1 >= int(records_.size()))
        FetchMore();
    if (cursor_ + 1 < int(records_.size())) {
        fire(BeforeScroll, *this);
        ++cursor_;
        bof_ = eof_ = false;
        Scrolled();
    } else {
        // The cursor stays on the last record. Eof turns true on the call that finds nothing
        // further, not on arriving at that record, so a loop testing Eof still handles it.
        eof_ = true;
    }
}

void TDataSet::Prior()
{
    CheckBrowseMode();
    if (cursor_ > 0) {
        fire(BeforeScroll, *this);
        --cursor_;
        bof_ = eof_ = false;
        Scrolled();
    } else {
        bof_ = true;
    }
}

void TDataSet::SetRecNo(int recNo)
{
    while (recNo > int(records_.size()) && rowsPending_)
        FetchMore();
    // A number out of range is ignored before the edit in progress is touched. Numbers start at 1,
    // so 1 is row 0.
    if (recNo < 1 || recNo > int(records_.size()))
        return;
    // Set before the move: what follows the move reads them.
    CheckBrowseMode();
    bof_ = eof_ = false;
    MoveTo(recNo - 1);
}

bool TDataSet::Locate(const QString& fieldName, const QVariant& value, TLocateOption options)
{
    return Locate(QStringList{fieldName}, QVariantList{value}, options);
}

bool TDataSet::Locate(const QStringList& fieldNames, const QVariantList& values, TLocateOption options)
{
    // This ends the current edit even when the search then finds nothing.
    CheckBrowseMode();
    std::vector<TField*> fields;
    for (const QString& name : fieldNames)
        fields.push_back(&FieldByName(name));
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Rows are fetched as the scan reaches them, so an early match leaves the remaining packets
    // unread.
    for (int row = 0;; ++row) {
        if (row >= int(records_.size()))
            FetchMore();
        if (row >= int(records_.size()))
            break;
        const Record& record = *records_[row];
        bool match = true;
        for (size_t i = 0; i < fields.size() && match; ++i) {
            const QVariant& have = record.values[fields[i]->Index()];
            // A field without a matching value is searched as null: two names with one value
            // require the second field to be null.
            const QVariant want = i < size_t(values.size()) ? values[int(i)] : QVariant();
            if (have.isNull() || want.isNull()) {
                match = have.isNull() && want.isNull();
            } else if (fields[i]->DataType() == ftString || fields[i]->DataType() == ftMemo) {
                const QString h = have.toString();
                const QString w = want.toString();
                // With partialKey, "DUP" finds "DUPONT"; without it the whole text must match.
                match = options.partialKey ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
            } else {
                // The searched value is brought to the field's type first, as comparing variants
                // of different types could miss a match.
                match = have == fields[i]->Convert(want);
            }
        }
        if (match) {
            MoveTo(row);
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

void TDataSet::Append()
{
    FetchAll();
    Insert();
    // Insert has set the position to the cursor row, so it is replaced here. Reading the size now
    // also counts a record that Insert posted on its way.
    insertAt_ = int(records_.size());
}

void TDataSet::Insert()
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("Opération impossible sur un ensemble de données fermé"));
    CheckBrowseMode();
    DoBeforeInsert();
    buffer_ = {};
    buffer_.values.assign(fields_.size(), QVariant());
    buffer_.status = usInserted;
    editing_.reset();
    // The new record takes the cursor's place and pushes the current one down: with cursor 2 it
    // becomes row 2. An empty dataset gives row 0.
    insertAt_ = std::max(cursor_, 0);
    state_ = dsInsert;
    Q_EMIT stateChanged();
    fire(OnNewRecord, *this);
    // Defaults set by OnNewRecord do not count as changes, so leaving an otherwise untouched new
    // record cancels it instead of posting it.
    modified_ = false;
    fire(AfterInsert, *this);
}

void TDataSet::Edit()
{
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    if (!Active())
        throw EDatabaseError(QStringLiteral("Opération impossible sur un ensemble de données fermé"));
    // There is no record to edit, so the edit becomes an insertion, with the insert events instead
    // of the edit ones.
    if (records_.empty()) {
        Insert();
        return;
    }
    DoBeforeEdit();
    editing_ = records_[cursor_];
    // Edits go to a copy. The stored record keeps its values until Post copies the buffer back,
    // which is why Cancel has only to drop the buffer.
    buffer_ = *editing_;
    state_ = dsEdit;
    modified_ = false;
    Q_EMIT stateChanged();
    fire(AfterEdit, *this);
}

void TDataSet::AddRecordUpdater(const QObject* owner, std::function<bool()> update)
{
    updaters_.emplace_back(owner, std::move(update));
}

void TDataSet::RemoveRecordUpdaters(const QObject* owner)
{
    updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), [owner](const auto& u) { return u.first == owner; }), updaters_.end());
}

void TDataSet::Post()
{
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    // Runs over a copy of the list, since an updater may add or remove registrations while it is
    // called.
    for (const auto& [owner, update] : std::vector(updaters_))
        if (!update())
            Abort();
    // An updater may itself have posted or cancelled the record, leaving nothing to post.
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    DoBeforePost();
    // Comes after BeforePost so that values set by that handler enter the calculation.
    if (buffer_.calcStale)
        CalculateFields(buffer_);
    if (state_ == dsInsert) {
        auto record = std::make_shared<Record>(buffer_);
        record->status = usInserted;
        // An empty original marks a record that was never read from the source; CancelUpdates
        // relies on this for deleted records.
        record->original.clear();
        record->sequence = ++sequence_;
        const int row = std::clamp(insertAt_, 0, int(records_.size()));
        if (!LogsChanges()) {
            // Written at once: the record is current while the update logic reads it.
            const Record* saved = viewRecord_;
            viewRecord_ = record.get();
            try {
                InternalApply(ukInsert);
            } catch (...) {
                // The buffer and the insert state are untouched at this point, so after a failed
                // write the user can correct the record and post again.
                viewRecord_ = saved;
                throw;
            }
            viewRecord_ = saved;
            record->status = usUnmodified;
            record->original = record->values;
        }
        records_.insert(records_.begin() + row, record);
        cursor_ = row;
        state_ = dsBrowse;
        buffer_ = {};
        Q_EMIT recordInserted(row);
    } else {
        if (!LogsChanges()) {
            const Record* saved = viewRecord_;
            // While the write runs, values holds the new data and original the data before the
            // edit; original catches up only once the write succeeds.
            viewRecord_ = &buffer_;
            try {
                InternalApply(ukModify);
            } catch (...) {
                viewRecord_ = saved;
                throw;
            }
            viewRecord_ = saved;
            buffer_.original = buffer_.values;
        } else if (modified_) {
            // An unapplied insert keeps its status when edited again, so it is still written as
            // one insert with its latest values. An edit that changed no field logs nothing.
            if (buffer_.status == usUnmodified)
                buffer_.status = usModified;
            buffer_.applied = false;
            // A fresh number moves the record behind other changes: if A has 1 and B has 2,
            // editing A again gives it 3 and B is applied first.
            buffer_.sequence = ++sequence_;
        }
        *editing_ = buffer_;
        editing_.reset();
        state_ = dsBrowse;
        buffer_ = {};
        Q_EMIT recordChanged(cursor_);
    }
    modified_ = false;
    bof_ = eof_ = false;
    Q_EMIT stateChanged();
    fire(AfterPost, *this);
}

void TDataSet::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    fire(BeforeCancel, *this);
    // An abandoned insert was never in records_, so the cursor is still on the record it was on
    // before.
    buffer_ = {};
    editing_.reset();
    state_ = dsBrowse;
    modified_ = false;
    Q_EMIT stateChanged();
    Q_EMIT recordChanged(cursor_);
    fire(AfterCancel, *this);
}

void TDataSet::CheckBrowseMode()
{
    if (state_ == dsEdit || state_ == dsInsert) {
        // A refused post throws, so callers such as MoveTo stop before the cursor changes.
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void TDataSet::Delete()
{
    // A record being inserted is not stored yet, so deleting it is a cancel and no delete event
    // fires.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (!Active() || records_.empty())
        throw EDatabaseError(QStringLiteral("Aucun enregistrement à supprimer"));
    if (state_ == dsEdit)
        Cancel();
    DoBeforeDelete();
    RecordPtr record = records_[cursor_];
    if (!LogsChanges()) {
        const Record* saved = viewRecord_;
        viewRecord_ = record.get();
        try {
            // If the write fails, the exception leaves before the record is taken out of the list,
            // so it stays visible.
            InternalApply(ukDelete);
        } catch (...) {
            viewRecord_ = saved;
            throw;
        }
        viewRecord_ = saved;
    } else if (record->status != usInserted || record->applied) {
        // Only a record that may exist in the source is logged for deletion. An insert never
        // applied just disappears, as there is nothing to delete.
        record->status = usDeleted;
        record->applied = false;
        record->sequence = ++sequence_;
        deleted_.push_back(record);
    }
    const int row = cursor_;
    records_.erase(records_.begin() + row);
    // The following record slides into the same row. Deleting row 2 of three moves the cursor to
    // 1, and deleting the only record gives -1.
    if (cursor_ >= int(records_.size()))
        cursor_ = int(records_.size()) - 1;
    eof_ = records_.empty();
    bof_ = records_.empty();
    Q_EMIT recordRemoved(row);
    fire(AfterDelete, *this);
    Scrolled();
}

bool TDataSet::UpdatesPending() const
{
    if (!deleted_.empty())
        return true;
    // Applied changes still count as pending until CommitUpdates resets their status.
    return std::any_of(records_.begin(), records_.end(), [](const RecordPtr& r) { return r->status != usUnmodified; });
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    const Record* record = ActiveRecord();
    return record ? record->status : usUnmodified;
}

bool TDataSet::ApplyOne(const RecordPtr& record, TUpdateKind kind)
{
    const Record* saved = viewRecord_;
    viewRecord_ = record.get();
    // Puts the previous view back on each way out, by return or by exception.
    struct Restore {
        const Record*& view;
        const Record* saved;
        ~Restore() { view = saved; }
    } restore{viewRecord_, saved};
    // Repeats only when the handler answers uaRetry; the other answers return or throw.
    for (;;) {
        try {
            InternalApply(kind);
            record->applied = true;
            return true;
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            if (!OnUpdateError)
                throw;
            // A handler that leaves the action alone lets the original error through.
            TUpdateAction action = uaFail;
            OnUpdateError(*this, e, kind, action);
            switch (action) {
            case uaRetry:
                continue;
            case uaApplied:
                record->applied = true;
                return true;
            case uaSkip:
                return false;
            case uaAbort:
                throw EAbort();
            case uaFail:
                throw;
            }
        }
    }
}

bool TDataSet::ApplyUpdates()
{
    CheckBrowseMode();
    std::vector<std::pair<RecordPtr, TUpdateKind>> changes;
    for (const RecordPtr& r : deleted_)
        if (!r->applied)
            changes.emplace_back(r, ukDelete);
    for (const RecordPtr& r : records_)
        if (!r->applied && r->status != usUnmodified)
            changes.emplace_back(r, r->status == usInserted ? ukInsert : ukModify);
    // Replays the changes in the order they were made. If a deletion has number 4 and the
    // insertion of a record with the same key has 5, the key is free when the insert runs.
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.first->sequence < b.first->sequence; });
    if (changes.empty())
        return true;
    if (TDatabase* db = Database())
        db->NoteApplied(this);
    bool all = true;
    // ApplyOne stands on the left so that it runs even after a skipped record; with the operands
    // swapped, the first skip would stop the rest.
    for (const auto& [record, kind] : changes)
        all = ApplyOne(record, kind) && all;
    return all;
}

void TDataSet::CommitUpdates()
{
    MergeChanges(false);
}

void TDataSet::MergeChanges(bool all)
{
    deleted_.erase(std::remove_if(deleted_.begin(), deleted_.end(), [all](const RecordPtr& r) { return all || r->applied; }), deleted_.end());
    for (const RecordPtr& r : records_) {
        // Skipped records keep their status, so the next ApplyUpdates offers them again. For the
        // others, the present values become the ones a later cancel returns to.
        if (all || r->applied) {
            r->status = usUnmodified;
            r->original = r->values;
            r->applied = false;
        }
    }
}

void TDataSet::ForgetApplied()
{
    // The statuses were kept, so clearing the marks is enough for the next ApplyUpdates to write
    // these changes again.
    for (const RecordPtr& r : deleted_)
        r->applied = false;
    for (const RecordPtr& r : records_)
        r->applied = false;
}

void TDataSet::CancelUpdates()
{
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    std::vector<RecordPtr> kept;
    for (const RecordPtr& r : records_) {
        if (r->status == usInserted)
            continue;
        if (r->status == usModified) {
            r->values = r->original;
            r->status = usUnmodified;
        }
        r->applied = false;
        kept.push_back(r);
    }
    for (const RecordPtr& r : deleted_) {
        // The record was inserted here, applied and then deleted, so it has no earlier state to
        // return to.
        if (r->original.empty())
            continue;
        r->values = r->original;
        r->status = usUnmodified;
        r->applied = false;
        // Brought-back records go after the kept ones, not to their former rows.
        kept.push_back(r);
    }
    deleted_.clear();
    records_ = std::move(kept);
    // The cursor keeps its row number, not its record, within the new bounds.
    cursor_ = records_.empty() ? -1 : std::clamp(cursor_, 0, int(records_.size()) - 1);
    bof_ = eof_ = records_.empty();
    Q_EMIT layoutReset();
    if (Active())
        Scrolled();
}

void TDataSet::SortRecords(const TField& field)
{
    CheckBrowseMode();
    // Remembered by pointer, since row numbers change in the sort. CheckBrowseMode must come first
    // because a posted insert moves the cursor.
    const RecordPtr current = cursor_ >= 0 ? records_[cursor_] : nullptr;
    const int column = field.Index();
    std::stable_sort(records_.begin(), records_.end(), [column](const RecordPtr& a, const RecordPtr& b) {
        return QVariant::compare(a->values[column], b->values[column]) == QPartialOrdering::Less;
    });
    if (current)
        cursor_ = int(std::find(records_.begin(), records_.end(), current) - records_.begin());
    Q_EMIT layoutReset();
    Scrolled();
}

void TDataSet::RevertRecord()
{
    if (state_ == dsEdit || state_ == dsInsert) {
        Cancel();
        return;
    }
    if (cursor_ < 0)
        return;
    RecordPtr r = records_[cursor_];
    // A logged insert has no original values, so reverting it removes the record.
    if (r->status == usInserted) {
        records_.erase(records_.begin() + cursor_);
        if (cursor_ >= int(records_.size()))
            cursor_ = int(records_.size()) - 1;
        eof_ = bof_ = records_.empty();
        Q_EMIT layoutReset();
    } else if (r->status == usModified) {
        r->values = r->original;
        r->status = usUnmodified;
        Q_EMIT recordChanged(cursor_);
    }
}

void TDataSet::WithRecord(int row, const std::function<void()>& fn) const
{
    // The function is not called at all for a row that is not loaded.
    if (row < 0 || row >= int(records_.size()))
        return;
    const Record* saved = viewRecord_;
    // The view takes precedence over the edit buffer, so the row being edited shows its stored
    // values here. Saving the earlier view lets calls nest.
    viewRecord_ = records_[row].get();
    try {
        fn();
    } catch (...) {
        viewRecord_ = saved;
        throw;
    }
    viewRecord_ = saved;
}

void TDataSet::InternalApply(TUpdateKind)
{
    // A dataset that does not log its changes must override this, or its posts and deletes fail.
    throw EDatabaseError(QStringLiteral("Cet ensemble de données ne peut pas être modifié"));
}

TDataSet::Record* TDataSet::ActiveRecord() const
{
    // Comes first so that an OnCalcFields handler works on the record being computed, even during
    // an edit or inside WithRecord.
    if (calcRecord_)
        return calcRecord_;
    if (viewRecord_)
        return const_cast<Record*>(viewRecord_);
    if (state_ == dsEdit || state_ == dsInsert)
        return const_cast<Record*>(&buffer_);
    if (cursor_ >= 0 && cursor_ < int(records_.size()))
        return records_[cursor_].get();
    return nullptr;
}

QVariant TDataSet::ActiveValue(const TField& field) const
{
    Record* record = ActiveRecord();
    if (!record || field.Index() >= int(record->values.size()))
        return {};
    // Calculated values are brought up to date only when one is read, so several field writes in a
    // row cost one calculation.
    if (record->calcStale && field.FieldKind() == fkCalculated)
        const_cast<TDataSet*>(this)->CalculateFields(*record);
    return record->values[field.Index()];
}

void TDataSet::SetActiveValue(TField& field, const QVariant& value)
{
    const bool calculating = state_ == dsCalcFields;
    // A calculated field can be written only from OnCalcFields, and a data field only in edit or
    // insert state, so a calculation cannot change data.
    if (field.FieldKind() == fkCalculated ? !calculating : (state_ != dsEdit && state_ != dsInsert))
        throw EDatabaseError(QStringLiteral("L'ensemble de données n'est pas en mode édition ou insertion"));
    if (field.ReadOnly && !calculating)
        throw EDatabaseError(QStringLiteral("Le champ '%1' ne peut pas être modifié").arg(field.DisplayLabel()));
    Record* record = ActiveRecord();
    QVariant converted = field.Convert(value);
    QVariant& slot = record->values[field.Index()];
    // Calculated values skip validation and change events and do not mark the record as modified.
    if (calculating) {
        slot = converted;
        return;
    }
    QVariant previous = slot;
    slot = converted;
    // The edit buffer computes when a calculated field is read or the record is posted, so that
    // a line copied field by field computes once; the handlers below read it exact.
    const bool buffered = record == &buffer_;
    if (buffered && calculated_)
        record->calcStale = true;
    // The new value is already in place, so the handler can read it through the field; if it
    // throws, the previous value returns.
    if (field.OnValidate) {
        try {
            field.OnValidate(field);
        } catch (...) {
            slot = previous;
            // The handler may have read calculated fields based on the refused value, so they must
            // be computed again.
            record->calcStale = buffered && calculated_;
            throw;
        }
    }
    modified_ = true;
    if (field.OnChange)
        field.OnChange(field);
    // A stored record (written by the update logic) computes at once: grids and searches read it
    // directly.
    if (!buffered)
        CalculateFields(*record);
    Q_EMIT fieldChanged(&field);
}

// The stale mark is cleared before the handler runs; otherwise reading a calculated field inside
// it would start the calculation again without end.
void TDataSet::CalculateFields(Record& record)
{
    // Changes made while the handler is switched off keep the values last computed.
    record.calcStale = false;
    if (!OnCalcFields || !calculated_)
        return;
    record.values.resize(fields_.size());
    Record* savedCalc = calcRecord_;
    const TDataSetState saved = state_;
    calcRecord_ = &record;
    savedState_ = saved;
    state_ = dsCalcFields;
    try {
        // Cleared first, so a field the handler does not set ends up null instead of keeping an
        // old result.
        for (const auto& f : fields_)
            if (f->FieldKind() == fkCalculated)
                record.values[f->Index()] = QVariant();
        OnCalcFields(*this);
    } catch (...) {
        // Without this, a failing handler would leave the dataset in the calculating state, where
        // data fields cannot be written.
        state_ = saved;
        calcRecord_ = savedCalc;
        throw;
    }
    state_ = saved;
    calcRecord_ = savedCalc;
}
