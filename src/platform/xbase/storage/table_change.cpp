#include "platform/xbase/storage/table_change.h"

#include "platform/xbase/storage/dbf_header.h"

#include <algorithm>
#include <map>

namespace vorn {
namespace {

constexpr qint64 disk_block = 4096;
constexpr qint64 longest_write = 1 << 20;
constexpr qint64 memo_header = 512;
constexpr qint64 longest_memo_block = 0xffff;

qint64 offset_of(const TableChange& change, qint64 number) {
    return change.header_length + (number - 1) * change.record_length;
}

/// The record that the end-of-file mark follows.
bool is_last_appended(const TableChange& change, const RecordChange& record) {
    return record.number == change.count_after && record.before.isEmpty();
}

/// Neighbouring records go in one write; the last appended one with the end-of-file mark.
void write_records(DiskFile& file, const TableChange& change) {
    QByteArray run;
    for (size_t i = 0; i < change.records.size(); ++i) {
        const RecordChange& record = change.records[i];
        run += record.after;
        if (i + 1 < change.records.size() && change.records[i + 1].number == record.number + 1 &&
            run.size() < longest_write)
            continue;
        const qint64 start = offset_of(change, record.number + 1) - run.size();
        if (is_last_appended(change, record))
            run += dbf::end_of_file;
        file.write(start, run);
        run.clear();
    }
}

/// Where the last byte that `write_records` writes ends.
qint64 end_of_records(const TableChange& change) {
    qint64 end = 0;
    for (const RecordChange& record : change.records)
        end = std::max(end, offset_of(change, record.number + 1) + (is_last_appended(change, record) ? 1 : 0));
    return end;
}

/// An interrupted write may leave any mixture of a record's versions.
bool is_mixture(const QByteArray& found, const std::vector<QByteArray>& versions) {
    if (found.size() != versions.front().size())
        return false;
    if (found == versions.back())
        return true;
    for (qsizetype i = 0; i < found.size(); ++i)
        if (std::ranges::none_of(versions, [&](const QByteArray& version) { return version[i] == found[i]; }))
            return false;
    return true;
}

}

/// The open file where one is given, or else the file at the path opened for writing.
DiskFile& open_for_writing(DiskFile* open, std::optional<DiskFile>& opened, const QString& path) {
    return open ? *open : opened.emplace(path, DiskFile::Access::Write);
}

void write_memos(const QString& folder, const MemoChange& memo, DiskFile* open) {
    std::optional<DiskFile> opened;
    DiskFile& file = open_for_writing(open, opened, folder + '/' + memo.file);
    file.write(memo.offset, memo.blocks);
    const quint32_be next(memo.next_free_block);
    file.write(0, bytes_of(next));
}

void reserve_room(const QString& folder, const TableChange& change) {
    const qint64 old_end = offset_of(change, change.count_before + 1);
    const qint64 new_end = offset_of(change, change.count_after + 1);
    std::optional<DiskFile> opened;
    DiskFile& file = open_for_writing(change.table_file, opened, folder + '/' + change.file);
    if (new_end / disk_block > (old_end - 1) / disk_block)
        file.reserve(old_end, new_end + 1 - old_end);
    if (const MemoChange& memo = change.memo; !memo.blocks.isEmpty()) {
        std::optional<DiskFile> opened_memo;
        open_for_writing(change.memo_file, opened_memo, folder + '/' + memo.file)
            .reserve(memo.offset, memo.blocks.size());
    }
}

void apply_change(const QString& folder, TableChange& change) {
    // Files opened anew, as for a save of the log that is replayed, are opened in the folder, never through a link out.
    std::optional<DiskFile> opened;
    if (!change.table_file && !(opened = DiskFile::try_open_in_folder(folder, change.file)))
        return; // It was deleted since.
    // In this order another program never finds a record without its memo, or a count without its records.
    if (!change.memo.blocks.isEmpty()) {
        std::optional<DiskFile> opened_memo;
        if (!change.memo_file)
            opened_memo = DiskFile::open_in_folder(folder, change.memo.file);
        write_memos(folder, change.memo, change.memo_file ? change.memo_file : &*opened_memo);
    }
    DiskFile& file = change.table_file ? *change.table_file : *opened;
    write_records(file, change);
    if (change.count_after != change.count_before) {
        if (!change.durable) // No synced entry would mend a count that reached the disk before its records.
            file.sync();
        write_record_count(file, change.count_after);
    }
    change.stamp_after = file.stamp();
    // A share's client may tell a length that falls short of what it has just written.
    change.stamp_after.size = std::max(change.stamp_after.size, end_of_records(change));
}

FileStamp stamp_on_a_share_after(const TableChange& change) {
    return {std::max(change.stamp_before.size, end_of_records(change)), change.stamp_before.modified};
}

bool could_result_from(const QString& folder, const std::vector<const TableChange*>& changes) {
    const TableChange& first = *changes.front();
    const DiskFile file(folder + '/' + first.file, DiskFile::Access::Write);
    const auto head = read_struct<dbf::Head>(file, 0);
    if (!head || head->record_count < quint32(first.count_before) ||
        head->record_count > quint32(changes.back()->count_after))
        return false;

    std::map<int, std::vector<QByteArray>> versions;
    // A save writes the records that the table has and those that it appends to them, one after another.
    qint64 reach = head->record_count;
    std::map<QString, qint64> memo_ends;
    for (const TableChange* change : changes) {
        if (change->header_length != head->header_length || change->record_length != head->record_length)
            return false;
        // A save adds its memos where the memo file ended, at the block after its length, and at no other place.
        if (const MemoChange& memo = change->memo; !memo.blocks.isEmpty()) {
            auto [end, unseen] = memo_ends.try_emplace(memo.file);
            if (unseen)
                end->second = std::max(DiskFile(folder + '/' + memo.file, DiskFile::Access::Write).size(), memo_header);
            if (memo.offset < 0 || memo.offset > end->second + longest_memo_block)
                return false;
            end->second = std::max(end->second, memo.offset + memo.blocks.size());
        }
        for (const RecordChange& record : change->records) {
            if (record.number < 1 || record.number > reach + 1)
                return false;
            reach = std::max<qint64>(reach, record.number);
            if (record.number <= first.count_before)
                versions[record.number].insert(versions[record.number].end(), {record.before, record.after});
        }
        if (change->count_before < 0 || change->count_after < change->count_before || change->count_after > reach)
            return false;
    }
    return std::ranges::all_of(versions, [&](const auto& record) {
        return is_mixture(file.read(offset_of(first, record.first), first.record_length), record.second);
    });
}

}
