#include "platform/xbase/storage/table_access.h"

#include "platform/xbase/errors.h"
#include "platform/xbase/storage/row_storage.h"

#include <QScopeGuard>

namespace vorn {
namespace {

/// The system gets slow with many separate locks on a file, so a large save tries for the whole table instead.
constexpr size_t many_locks = 256;
/// Reading over this much between two records that are asked for costs less than reading them apart.
constexpr int gap_bytes = 16 * 1024;

}

TableAccess::TableAccess(std::shared_ptr<SessionState> session, std::shared_ptr<TableFile> file)
    : session_(std::move(session)), file_(std::move(file)),
      locks_(file_->path(), file_->folder()->only_reads(), file_->format().inode) {}

RecordLocks& TableAccess::locks() {
    file_->refresh();
    locks_.move_to(file_->format().inode);
    return locks_;
}

const void* TableAccess::reader(const OpenMode& mode) const {
    return !mode.outside_transactions && session_->depth() > 0 ? session_.get() : nullptr;
}

FolderSnapshot* TableAccess::begin_read(const OpenMode& mode) {
    locks_.move_to(file_->format().inode);
    if (mode.outside_transactions)
        return nullptr;
    if (session_->depth() > 0 && !mode.read_only && !mode.foreign && file_->folder()->start_log())
        session_->take_turn(file_->folder());
    return session_->snapshot_of(file_->folder());
}

Overlay* TableAccess::overlay(const OpenMode& mode, FolderSnapshot* snapshot) {
    if (snapshot)
        return snapshot->overlay_for(*file_);
    return unsaved_ && !mode.outside_transactions ? &*unsaved_ : nullptr;
}

Row TableAccess::row_through(const Overlay* overlay, RecordNumber number, const void* reader, bool to_change) const {
    if (number < 1 || number > (overlay ? overlay->record_count : file_->record_count()))
        throw FileError(file_->path(), QString("nemá větu %1.").arg(number));
    if (const Row* row = overlay ? overlay->find(number) : nullptr)
        return *row;
    // A transaction that has the turn followed the log in it, and a write at once of another station into a table that
    // it read so fails its commit: the file holds the record as the log last told it. A row read to be changed is
    // taken so only from a table read so already; else it is read under its lock, with what such a write changed.
    const QByteArray* told = reader ? file_->told_record(number) : nullptr;
    Folder& folder = *file_->folder();
    if (told && (to_change ? folder.was_read_in_turn(reader, file_->name())
                           : folder.is_followed_in_turn(reader, file_->name()))) {
        file_->check_record(told->constData(), number);
        return RowStorage::make(file_->schema(), *told, number);
    }
    return file_->read_row(number);
}

RecordNumber TableAccess::record_count(const OpenMode& mode) {
    FolderSnapshot* snapshot = begin_read(mode);
    return file_->steadily(
        [&] {
            const Overlay* newer = overlay(mode, snapshot);
            return newer ? newer->record_count : file_->record_count();
        },
        reader(mode));
}

std::vector<Row> TableAccess::rows_through(const Overlay* overlay, std::span<const RecordNumber> numbers) const {
    const RecordNumber count = overlay ? overlay->record_count : file_->record_count();
    std::vector<Row> rows(numbers.size());
    std::vector<std::size_t> stored; // The places of the rows to read from the file, by record number.
    for (std::size_t place = 0; place < numbers.size(); ++place) {
        const RecordNumber number = numbers[place];
        if (number < 1 || number > count)
            throw FileError(file_->path(), QString("nemá větu %1.").arg(number));
        if (const Row* row = overlay ? overlay->find(number) : nullptr)
            rows[place] = *row;
        else
            stored.push_back(place);
    }
    std::ranges::stable_sort(stored, {}, [&](std::size_t place) { return numbers[place]; });

    // Near records are read at once, with the few between them, so that a sparse run costs no more than a scan.
    const int length = file_->format().record_length;
    const int most_records = file_->records_per_chunk();
    const int widest_gap = std::max(1, gap_bytes / length);
    for (std::size_t first = 0; first < stored.size();) {
        const RecordNumber low = numbers[stored[first]];
        std::size_t end = first + 1;
        while (end < stored.size() && numbers[stored[end]] - low < most_records &&
               numbers[stored[end]] - numbers[stored[end - 1]] <= widest_gap)
            ++end;
        const RecordNumber high = numbers[stored[end - 1]];
        const QByteArray chunk = file_->read_records(low, high - low + 1);
        for (; first < end; ++first) {
            const RecordNumber number = numbers[stored[first]];
            const char* record = chunk.constData() + qsizetype(number - low) * length;
            file_->check_record(record, number);
            rows[stored[first]] = RowStorage::make(file_->schema(), QByteArray(record, length), number);
        }
    }
    return rows;
}

Row TableAccess::read(const OpenMode& mode, RecordNumber number) {
    FolderSnapshot* snapshot = begin_read(mode);
    return file_->steadily([&] { return row_through(overlay(mode, snapshot), number, reader(mode)); }, reader(mode));
}

std::vector<Row> TableAccess::read_each(const OpenMode& mode, std::span<const RecordNumber> numbers) {
    FolderSnapshot* snapshot = begin_read(mode);
    return file_->steadily([&] { return rows_through(overlay(mode, snapshot), numbers); }, reader(mode));
}

std::vector<Row> TableAccess::look_up_through(const OpenMode& mode, FolderSnapshot* snapshot, TagQuery& query,
                                              SchemaPointer& schema) {
    if (schema != file_->schema()) {
        query.column = file_->schema()->require(schema->columns()[query.column].name);
        schema = file_->schema();
    }
    Overlay* newer = overlay(mode, snapshot);
    const auto read = [&](RecordNumber number) { return row_through(newer, number, reader(mode)); };
    if (!newer)
        return run_query(query, file_->tag_for(query), read);
    return run_query(query, file_->tag_for(query), read, &newer->tag_for(query, schema),
                     [&](RecordNumber number) { return newer->covers(number); });
}

std::vector<Row> TableAccess::look_up(const OpenMode& mode, TagQuery query) {
    SchemaPointer schema = file_->schema();
    FolderSnapshot* snapshot = begin_read(mode);
    return file_->steadily([&] { return look_up_through(mode, snapshot, query, schema); }, reader(mode));
}

std::vector<std::vector<Row>> TableAccess::look_up_each(const OpenMode& mode, std::vector<TagQuery> queries) {
    SchemaPointer schema = file_->schema();
    FolderSnapshot* snapshot = begin_read(mode);
    return file_->steadily(
        [&] {
            std::vector<std::vector<Row>> found;
            found.reserve(queries.size());
            for (TagQuery& query : queries)
                found.push_back(look_up_through(mode, snapshot, query, schema));
            return found;
        },
        reader(mode));
}

void TableAccess::scan(const OpenMode& mode, const RowFilter& visit, Deleted deleted) {
    std::optional<FolderSnapshot> own_snapshot;
    FolderSnapshot* snapshot = begin_read(mode);
    if (!snapshot)
        snapshot = &own_snapshot.emplace(file_->folder(), session_.get());
    file_->refresh();
    const SchemaPointer schema = file_->schema();
    const int length = file_->format().record_length;
    const Overlay* at_start = overlay(mode, nullptr) ? &*unsaved_ : snapshot->overlay_for(*file_);
    const RecordNumber last = at_start ? at_start->record_count : file_->record_count();

    Row stored(schema);
    for (RecordNumber next = 1; next <= last;) {
        const int count = std::clamp(std::min(last, file_->record_count()) - next + 1, 0, file_->records_per_chunk());
        if (file_->schema() != schema || (count == 0 && !unsaved_))
            throw_replaced(file_->path());
        const QByteArray chunk = file_->read_records(next, count);
        // Whatever a save has overwritten in that chunk, the snapshot has after this.
        file_->folder()->catch_up();
        const Overlay* past = snapshot->overlay_for(*file_);

        // The visitor may commit something, and then the rest of the chunk is read again.
        const std::uint64_t revision = file_->revision();
        const RecordNumber first = next;
        for (const RecordNumber end = count > 0 ? next + count : last + 1; next < end && revision == file_->revision();
             ++next) {
            const Row* newer = unsaved_ && !mode.outside_transactions ? unsaved_->find(next) : nullptr;
            if (!newer && past)
                newer = past->find(next);
            if (newer) {
                if ((deleted == Deleted::Shown || !newer->is_deleted()) && !visit(Row(*newer)))
                    return;
            } else if (count > 0) {
                const char* record = chunk.constData() + qsizetype(next - first) * length;
                file_->check_record(record, next);
                RowStorage::load(stored, record, next);
                if ((deleted == Deleted::Shown || !stored.is_deleted()) && !visit(stored))
                    return;
            }
        }
    }
}

std::uint64_t TableAccess::revision() {
    return file_->steadily([&] { return file_->revision() + own_revision_; });
}

std::optional<std::vector<RecordNumber>> TableAccess::changed_since(std::uint64_t& seen) {
    auto [now, changed] = file_->steadily([&] { return std::pair(file_->revision(), file_->changed_since(seen)); });
    seen = now;
    return changed;
}

Row TableAccess::edited_row(const Overlay& overlay, RecordNumber number, const std::function<void(Row&)>& edit,
                            const void* reader, QByteArray* as_read) const {
    if (number == 0 && file_->format().has_own_counter)
        throw FileError(file_->path(), "věty do něj může přidávat jen program, který je čísluje.");
    Row row = number > 0 ? row_through(&overlay, number, reader, true) : Row(file_->schema());
    if (as_read && number > 0 && !overlay.find(number))
        *as_read = RowStorage::record(row);
    edit(row);
    RowStorage::settle(row, number > 0 ? number : overlay.record_count + 1, number > 0 && row.is_deleted());
    return row;
}

Row TableAccess::write(const OpenMode& mode, RecordNumber number, const std::function<void(Row&)>& edit) {
    if (!file_->folder()->start_log()) // The system refused to make the folder's log or to open it for writing.
        throw FileError(file_->path(), "do jeho složky nelze zapisovat.", FileFault::NoAccess);
    if (mode.outside_transactions)
        return write_at_once(number, edit);
    if (session_->depth() > 0)
        return write_in_transaction(number, edit);

    session_->begin();
    auto rolling_back = qScopeGuard([&] { session_->roll_back(); });
    Row row = write_in_transaction(number, edit);
    rolling_back.dismiss();
    session_->commit();
    return row;
}

Row TableAccess::write_at_once(RecordNumber number, const std::function<void(Row&)>& edit) {
    if (!locks().take(number, session_->lock_patience))
        throw_record_locked(file_->path());
    const auto unlock = qScopeGuard([&] { locks_.release(number); });
    const Folder::Hold hold(*file_->folder());
    file_->refresh();

    const RecordNumber stored_count = file_->record_count();
    Overlay written(stored_count);
    const Row row = edited_row(written, number, edit, nullptr);
    written.set(row);
    written.record_count = std::max(stored_count, row.number());
    commit_rows({{file_.get(), &written, stored_count}}, session_.get(), Durability::Unsynced);
    return row;
}

Row TableAccess::write_in_transaction(RecordNumber number, const std::function<void(Row&)>& edit) {
    session_->take_turn(file_->folder());
    if (!unsaved_) {
        session_->enlist(shared_from_this());
        // No other station saves through the turn, but one that died after its save was decided left the rest of it
        // to the next to hold the folder, and the file need not show that save yet. So a turn whose first step here is
        // a write looks at the log once, as a read would, and the length and the records that it reads are those after
        // every save; on a share that look is the one that the file's state needs anyway. The commit finds under the
        // hold whether a write at once of another station changed the length since.
        if (Folder& folder = *file_->folder(); !folder.was_followed_in_turn(session_.get()))
            folder.catch_up();
        file_->refresh(session_.get());
        stored_count_ = file_->record_count();
        locks_.move_to(file_->format().inode);
        unsaved_.emplace(stored_count_);
    }
    if (number <= stored_count_)
        lock_until_end(number);
    // With the turn and the record's lock nobody can be writing this record, and the commit need not read it again.
    QByteArray as_read;
    const std::uint64_t revision = file_->revision();
    const Row row = edited_row(*unsaved_, number, edit, session_.get(), &as_read);
    if (!as_read.isEmpty())
        as_read_.try_emplace(number, std::move(as_read), revision);

    const Row* earlier = unsaved_->find(row.number());
    session_->on_inner_rollback([this, number = row.number(), count = unsaved_->record_count,
                                 earlier = earlier ? std::optional(*earlier) : std::nullopt] {
        earlier ? unsaved_->set(*earlier) : unsaved_->erase(number);
        unsaved_->record_count = count;
        ++own_revision_;
    });
    unsaved_->set(row);
    unsaved_->record_count = std::max(unsaved_->record_count, row.number());
    ++own_revision_;
    return row;
}

void TableAccess::lock_until_end(int what) {
    if (locks_.holds(what)) // Perhaps by a Lock, which lasts to the end too.
        return;
    if (transaction_locks_.size() % many_locks == many_locks - 1 && locks_.take(RecordLocks::whole_table, {}, true))
        what = RecordLocks::whole_table;
    else if (!locks_.take(what, session_->lock_patience, true))
        throw_record_locked(file_->path());
    transaction_locks_.push_back(what);
}

Lock TableAccess::lock(const OpenMode& mode, int what) {
    try {
        begin_read(mode); // Turn first, lock second: else two transactions could each wait for what the other has.
        // One taken in a transaction most often goes at its end, with the transaction's own.
        const bool in_transaction = !mode.outside_transactions && session_->depth() > 0;
        if (!locks().take(what, session_->lock_patience, in_transaction))
            return {};
    } catch (const LockError&) {
        return {};
    }
    return Lock([weak = weak_from_this(), what, at_once = mode.outside_transactions] {
        const auto self = weak.lock();
        if (!self)
            return;
        if (at_once || self->session_->depth() == 0)
            return self->locks_.release(what);
        self->session_->enlist(self);
        self->transaction_locks_.push_back(what);
    });
}

std::optional<UnsavedRows> TableAccess::unsaved_rows() const {
    if (!unsaved_ || unsaved_->rows().empty())
        return std::nullopt;
    return UnsavedRows{file_.get(), &*unsaved_, stored_count_, &as_read_};
}

void TableAccess::end_transaction() noexcept {
    unsaved_.reset();
    as_read_.clear();
    ++own_revision_;
    for (const int what : std::exchange(transaction_locks_, {}))
        locks_.release(what);
    locks_.end_batch();
}

}
