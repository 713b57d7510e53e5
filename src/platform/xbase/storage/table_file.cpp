#include "platform/xbase/storage/table_file.h"

#include "platform/base/paths.h"
#include "platform/xbase/storage/memo_file.h"
#include "platform/xbase/storage/new_table.h"
#include "platform/xbase/storage/open_everywhere.h"
#include "platform/xbase/storage/raw_bytes.h"
#include "platform/xbase/storage/record_locks.h"
#include "platform/xbase/storage/row_storage.h"

namespace vorn {
namespace {

constexpr int chunk_bytes = 120 * 1024;

bool is_memo_file_in_place(const RecordFormat& format) {
    return !format.memo_file || format.memo_file->is_in_place();
}

bool is_same_layout(const Schema& a, const Schema& b) {
    return a.columns() == b.columns() && a.format()->inode == b.format()->inode &&
           a.format()->header_length == b.format()->header_length &&
           a.format()->record_length == b.format()->record_length && a.format()->code_page == b.format()->code_page;
}

OpenEverywhere<TableFile>& everywhere() {
    static OpenEverywhere<TableFile> all;
    return all;
}

}

TableFile::TableFile(std::shared_ptr<Folder> folder, QString path, std::optional<CodePage> code_page)
    : folder_(std::move(folder)), path_(std::move(path)), name_(file_name(path_)), code_page_(code_page) {
    folder_->add(*this);
    everywhere().add(*this);
}

TableFile::~TableFile() {
    folder_->remove(*this);
    everywhere().remove(*this);
}

void TableFile::let_go_of(const QString& real_path) {
    everywhere().at(real_path, [](TableFile& file) {
        file.file_.reset();
        file.stale_ = true;
    });
}

bool TableFile::is_fresh(const void* reader) {
    if (stale_)
        return false;
    // While a transaction has the folder's turn, another station's save reaches this file only through the log, and
    // another program that writes meanwhile is not safe anyway: the file is looked at once in the turn, and again at
    // the commit.
    const std::uint64_t turn = folder_->turn_serial();
    if (turn != 0 && turn == checked_in_turn_)
        return true;
    if (!folder_->on_a_share())
        return file_->stamp_at_path() == stamp_ && is_memo_file_in_place(format());
    // A share's client may tell the old file's state by the name after another computer put another file in its
    // place; the log tells that there (`Folder::tell_replaced`), and first, since each look costs a round trip. Our
    // saves are all in the log, so a length that they made, told late, is theirs while the time stays; a time that
    // moves is looked into.
    if ((!folder_->is_followed_in_turn(reader, name_) && !folder_->is_caught_up()) || stale_)
        return false;
    const auto found = file_->stamp_at_path();
    if (!found || found->inode != stamp_.inode || !is_memo_file_in_place(format()))
        return false;
    if (found->modified != seen_.modified || (found->size != seen_.size && found->size != stamp_.size))
        return false;
    seen_ = *found;
    return true;
}

bool TableFile::holds_what_is_known() {
    if (stale_ || !digest_ || !folder_->on_a_share())
        return false;
    try {
        // The state first: a write after it moves it again.
        const auto found = file_->stamp_at_path();
        if (!found || found->inode != stamp_.inode || !is_memo_file_in_place(format()) || file_->size() != stamp_.size)
            return false;
        const auto head = read_struct<dbf::Head>(*file_, 0);
        if (!head || head->record_count != quint32(record_count_) || digest_of_content() != *digest_)
            return false;
        // Without the hold, another station's save may have begun meanwhile.
        if (!folder_->is_followed())
            return false;
        seen_ = *found;
        return true;
    } catch (const Error&) {
        return false; // Opening it anew tells what is wrong.
    }
}

std::uint64_t TableFile::digest_of(RecordNumber number, QByteArrayView record) {
    return qHashBits(record.data(), size_t(record.size()), size_t(number) * 0x9E3779B97F4A7C15u);
}

std::uint64_t TableFile::digest_of_content() const {
    QByteArray header = read_header_bytes();
    if (header.size() != format().header_length)
        throw_damaged(path_, "chybí mu hlavička");
    // Our saves write the count and the day of the change there.
    constexpr qsizetype changed_from = offsetof(dbf::Head, changed_on);
    constexpr qsizetype changed_to = offsetof(dbf::Head, header_length);
    header.replace(changed_from, changed_to - changed_from, QByteArray(changed_to - changed_from, '\0'));
    std::uint64_t digest = digest_of(0, header);
    const int length = format().record_length;
    for (int done = 0; done < record_count_;) {
        const QByteArray chunk = read_records(done + 1, std::min(records_per_chunk(), record_count_ - done));
        for (qsizetype at = 0; at < chunk.size(); at += length)
            digest += digest_of(++done, QByteArrayView(chunk).sliced(at, length));
    }
    return digest;
}

void TableFile::refresh(const void* reader) {
    if (!is_fresh(reader)) {
        folder_->catch_up();
        if (!is_fresh(reader) && !holds_what_is_known()) {
            const Folder::Hold hold(*folder_);
            if (!is_fresh(reader) && !holds_what_is_known())
                reload();
        }
    }
    checked_in_turn_ = folder_->turn_serial();
}

void TableFile::recheck() {
    checked_in_turn_ = 0;
    refresh();
}

void TableFile::reload() {
    stale_ = true;
    // Another program may have written the file, and what the log holds of it must never be played over that.
    const bool opened_before = file_.has_value();
    if (opened_before)
        folder_->checkpoint(name_);
    tags_.clear();
    told_.clear();
    ++revision_;
    changes_.clear();
    changes_from_ = revision_;

    if (!folder_->only_reads())
        NewTable::finish_interrupted(path_);
    else if (NewTable::is_interrupted(path_))
        throw FileError(path_, "jeho výměna nebyla dokončena a nelze ji dokončit bez zápisu.");
    DiskFile file = open_anew();
    stamp_ = file.stamp();
    TableHeader header = read_header(file, code_page_);
    const bool same_table = schema_ && is_same_layout(*schema_, *header.schema);
    if (schema_ && !same_table)
        format().replaced = true;
    if (!same_table || header.record_count < record_count_)
        ++numbering_;
    if (!same_table || !is_memo_file_in_place(format()))
        schema_ = std::move(header.schema);
    record_count_ = header.record_count;
    file_ = std::move(file);
    if (folder_->on_a_share()) {
        seen_ = stamp_;
        stamp_.size = file_->size();
        digest_.reset();
        // A table that changed under the station is likely to again, and the next time the share tells late need not
        // open it anew.
        try {
            if (opened_before)
                digest_ = digest_of_content();
        } catch (const Error&) {
            // The next look finds what is wrong.
        }
    }
    stale_ = false;
}

/// A share refuses to open a name while this program still has open the file that lay there before: one that another
/// station has put a new file in place of ("Invalid argument"), or removed, whose name then stays until every station
/// has closed it ("No such file"). Its client may meanwhile tell the old file's state by that name. So where the open
/// of a table that looked changed fails so, the file is let go of wherever the program has it, as before a replacement
/// of its own, and the name is opened again.
DiskFile TableFile::open_anew() {
    const auto access = folder_->only_reads() ? DiskFile::Access::Read : DiskFile::Access::WriteIfAllowed;
    // After the folder's files were replaced, a share's client may open the old file by the name, too.
    if (std::exchange(lost_track_, false) && file_ && folder_->on_a_share())
        let_go_of_everywhere(path_);
    try {
        return DiskFile(path_, access);
    } catch (const FileError& error) {
        if (!file_ || !may_be_held_here(error))
            throw;
    }
    let_go_of_everywhere(path_);
    return DiskFile(path_, access);
}

bool TableFile::may_be_held_here(const FileError& error) {
    return error.fault() == FileFault::Missing || error.fault() == FileFault::Other;
}

void TableFile::let_go_of_everywhere(const QString& path) {
    const QString real_path = OpenEverywhere<TableFile>::real_path_of(path);
    let_go_of(real_path);
    RecordLocks::let_go_of(real_path);
}

void TableFile::follow(const TableChange& change, const void* author) {
    if (change.file != name_)
        return;
    ++revision_;
    // Enough for the rows that a list shows to follow the saves between two looks; a list that looks after more
    // takes all its rows anew.
    constexpr std::size_t changes_kept = 1024;
    for (const RecordChange& record : change.records)
        changes_.emplace_back(revision_, record.number);
    for (; changes_.size() > changes_kept; changes_.pop_front())
        changes_from_ = changes_.front().first;
    // On a share each connection tells a time of its own, and the length tells there that the saver knew the file as
    // this station does.
    const bool same_before =
        folder_->on_a_share() ? change.stamp_before.size == stamp_.size : stamp_.same_content(change.stamp_before);
    stale_ = stale_ || !same_before || change.count_before != record_count_ ||
             change.record_length != format().record_length;
    if (stale_)
        return;
    stamp_ = {change.stamp_after.size, change.stamp_after.modified, stamp_.inode};
    if (author) // What the station's own client tells just after its write.
        seen_ = stamp_;
    record_count_ = change.count_after;
    if (digest_)
        for (const RecordChange& record : change.records)
            *digest_ += digest_of(record.number, record.after) -
                        (record.before.isEmpty() ? 0 : digest_of(record.number, record.before));
    constexpr std::size_t told_kept = 64;
    if (told_.size() + change.records.size() > told_kept)
        told_.clear();
    if (change.records.size() <= told_kept)
        for (const RecordChange& record : change.records)
            told_[record.number] = record.after;
    for (const RecordChange& record : change.records) {
        if (tags_.is_empty())
            break;
        const bool appended = record.before.isEmpty();
        const Row before = appended ? Row() : RowStorage::make(schema_, record.before, record.number);
        tags_.set(RowStorage::make(schema_, record.after, record.number), appended ? nullptr : &before);
    }
}

std::optional<std::vector<RecordNumber>> TableFile::changed_since(std::uint64_t revision) const {
    if (revision < changes_from_)
        return std::nullopt;
    std::vector<RecordNumber> changed;
    for (const auto& [made, number] : changes_)
        if (made > revision && std::ranges::find(changed, number) == changed.end())
            changed.push_back(number);
    return changed;
}

QByteArray TableFile::read_records(RecordNumber first, int count) const {
    const qint64 length = format().record_length;
    QByteArray records = file_->read(format().header_length + (first - 1) * length, count * length);
    if (records.size() != count * length)
        throw_damaged(path_, "je kratší, než udává jeho hlavička");
    return records;
}

Row TableFile::read_row(RecordNumber number) const {
    QByteArray record = read_records(number, 1);
    check_record(record.constData(), number);
    return RowStorage::make(schema_, std::move(record), number);
}

const QByteArray* TableFile::told_record(RecordNumber number) const {
    if (stale_)
        return nullptr;
    const auto found = told_.find(number);
    return found == told_.end() ? nullptr : &found->second;
}

qint64 TableFile::uncounted_records() const {
    const qint64 length = format().record_length;
    const qint64 counted_end = format().header_length + record_count_ * length;
    const qint64 beyond = file_->size() - counted_end;
    if (beyond < length)
        return 0; // at most the end-of-file mark
    const QByteArray mark = file_->read(counted_end, 1);
    return mark.startsWith(dbf::live_mark) || mark.startsWith(dbf::deleted_mark) ? beyond / length : 0;
}

int TableFile::records_per_chunk() const {
    return std::max(1, chunk_bytes / format().record_length);
}

const Tag& TableFile::tag_for(const TagQuery& query) {
    // A record that is being saved meanwhile may be read wrong here; following that save puts it right.
    return tags_.tag_for(query, schema_, [this](const RowVisitor& add) {
        Row row(schema_);
        const int length = format().record_length;
        for (int done = 0; done < record_count_;) {
            const QByteArray chunk = read_records(done + 1, std::min(records_per_chunk(), record_count_ - done));
            for (const char* record = chunk.begin(); record != chunk.end(); record += length) {
                RowStorage::load(row, record, ++done);
                add(row);
            }
        }
    });
}

}
