#include "platform/xbase/storage/redo_log.h"

#include "platform/base/error.h"
#include "platform/xbase/storage/raw_bytes.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <array>

namespace vorn {
namespace {

using Checksum = std::array<char, 16>;

struct Head {
    LogState state;
    Checksum checksum;
};

/// Followed by the entry's body and by one Stamp for each table.
struct Frame {
    qint64 body_length;
    Checksum checksum;
};

struct Stamp {
    qint64 size;
    qint64 modified;
};

constexpr qint64 entries_offset = 4096;
/// Between the head and the entries, the name of the station whose turn it is, and after it that of a station that
/// holds the folder at rest and what it does. They only tell, and nothing depends on them.
constexpr qint64 saver_offset = 2048;
constexpr qint64 saver_length = 256;
constexpr qint64 rest_offset = saver_offset + saver_length;
/// The file grows in steps filled with zeros, because a sync is quicker when it need not record a new length.
constexpr qint64 growth_step = 256 * 1024;
constexpr char format_name[] = "VORN log 1";

Checksum checksum(std::initializer_list<QByteArrayView> parts) {
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(format_name);
    for (const QByteArrayView part : parts)
        hash.addData(part);
    return *struct_from<Checksum>(hash.resultView());
}

/// Identity and position are part of it, so that what an earlier round left in the file is never taken for an entry.
Checksum entry_checksum(const LogState& state, qint64 position, QByteArrayView body) {
    return checksum({bytes_of(state.identity), bytes_of(position), body});
}

qint64 offset_of(const LogState& state, qint64 position) {
    return entries_offset + position - (position >= state.start ? state.start : state.previous_start);
}

/// A stored item takes at least this: a record its number and the lengths of its two versions.
constexpr qint64 least_item_length = 3 * sizeof(qint32);

/// Positions count bytes that a log can write. Beyond this lies no sound head's.
constexpr qint64 last_position = qint64(1) << 62;

/// A head that breaks the order of its positions is damaged, and its positions must not lead a read anywhere.
bool is_in_order(const LogState& state) {
    return 0 <= state.previous_start && state.previous_start <= state.start && state.start <= state.synced &&
           state.synced <= state.applied && state.applied < last_position;
}

/// Lists the stored members once for both directions. A read of `stored_length` bytes returns false where it meets a
/// count of items that they cannot hold, and takes none of those.
template <class Entry, class Transfer>
bool transfer_entry(Entry& entry, Transfer transfer, qint64 stored_length = 0) {
    bool counts_fit = true;
    const auto transfer_size = [&](auto& items) {
        qint32 size = qint32(items.size());
        transfer(size);
        if constexpr (!std::is_const_v<Entry>) {
            // A damaged count must not decide how much is taken from memory.
            if (size < 0 || size > stored_length / least_item_length) {
                counts_fit = false;
                size = 0;
            }
            items.resize(size);
        }
    };
    transfer(entry.undecided_marker);
    transfer_size(entry.tables);
    for (auto& table : entry.tables) {
        transfer(table.file, table.header_length, table.record_length, table.count_before, table.count_after,
                 table.durable, table.stamp_before.size, table.stamp_before.modified);
        transfer(table.memo.file, table.memo.offset, table.memo.blocks, table.memo.next_free_block);
        transfer_size(table.records);
        for (auto& record : table.records)
            transfer(record.number, record.before, record.after);
    }
    return counts_fit;
}

/// A log may come with a folder from anywhere; it must not lead a write out of that folder, nor to a folder, nor to
/// another name than it says.
bool stays_in_folder(const TableChange& table) {
    const auto is_file_here = [](const QString& name) {
        return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains(QChar(0));
    };
    return is_file_here(table.file) &&
           (table.memo.file.isEmpty() ? table.memo.blocks.isEmpty() : is_file_here(table.memo.file));
}

/// Each version of a record is a whole record of the table, so that none is written over its neighbours.
bool has_whole_records(const TableChange& table) {
    return table.record_length > 0 && std::ranges::all_of(table.records, [&](const RecordChange& record) {
               return record.after.size() == table.record_length &&
                      (record.before.isEmpty() || record.before.size() == table.record_length);
           });
}

qint64 stamps_length(const LogEntry& entry) {
    return qint64(entry.tables.size() * sizeof(Stamp));
}

}

std::optional<LogState> RedoLog::read_state() {
    QByteArray bytes = file_.read(0, sizeof(Head));
    if (bytes != last_head_) {
        const auto head = struct_from<Head>(bytes);
        const bool sound = head && head->checksum == checksum({bytes_of(head->state)}) && is_in_order(head->state);
        last_state_ = sound ? std::optional(head->state) : std::nullopt;
        last_head_ = std::move(bytes);
    }
    return last_state_;
}

void RedoLog::write_state(const LogState& state) {
    const Head head{state, checksum({bytes_of(state)})};
    file_.write(0, bytes_of(head));
}

std::optional<LogEntry> RedoLog::read_entry(const LogState& state, qint64 position) const {
    if (position < state.previous_start)
        return std::nullopt;
    // Most entries are short, and on a share each read is a round trip: the frame, the body and the stamps are read at
    // once, and only what lies beyond that afterwards.
    constexpr qint64 read_ahead = 8 * 1024;
    const qint64 offset = offset_of(state, position);
    QByteArray bytes = file_.read(offset, read_ahead);
    const auto frame = struct_from<Frame>(bytes);
    if (!frame || frame->body_length <= 0 ||
        (frame->body_length > growth_step && frame->body_length > file_.stamp().size))
        return std::nullopt;
    const auto read_to = [&](qint64 length) {
        if (bytes.size() < length && bytes.size() == read_ahead)
            bytes.append(file_.read(offset + bytes.size(), length - bytes.size()));
    };
    read_to(sizeof(Frame) + frame->body_length);
    const QByteArray body = bytes.mid(sizeof(Frame), frame->body_length);
    if (frame->checksum != entry_checksum(state, position, body))
        return std::nullopt;

    LogEntry entry;
    QDataStream stream(body);
    stream.setVersion(QDataStream::Qt_6_0);
    bool counts_fit = transfer_entry(
        entry, [&](auto&... members) { (stream >> ... >> members); }, body.size());
    // The places of a save over several folders follow the tables, where a station of an earlier kind wrote nothing.
    if (counts_fit && !stream.atEnd()) {
        qint32 count = 0;
        stream >> count;
        counts_fit = count >= 0 && count <= body.size() / least_item_length;
        for (qint32 i = 0; counts_fit && i < count && stream.status() == QDataStream::Ok; ++i) {
            LogPlace& place = entry.places.emplace_back();
            stream >> place.folder >> place.identity >> place.position;
        }
    }
    if (!counts_fit || stream.status() != QDataStream::Ok || !std::ranges::all_of(entry.tables, stays_in_folder) ||
        !std::ranges::all_of(entry.tables, has_whole_records))
        return std::nullopt;
    entry.position = position;
    entry.end = position + sizeof(Frame) + body.size() + stamps_length(entry);

    const qint64 stamps_offset = sizeof(Frame) + body.size();
    read_to(stamps_offset + stamps_length(entry));
    const QByteArray stamps = bytes.mid(stamps_offset, stamps_length(entry));
    for (size_t i = 0; i < entry.tables.size(); ++i)
        if (const auto stamp = struct_from<Stamp>(stamps, i * sizeof(Stamp)))
            entry.tables[i].stamp_after = {stamp->size, stamp->modified};
    return entry;
}

void RedoLog::write_entry(const LogState& state, LogEntry& entry) {
    QByteArray bytes(sizeof(Frame), '\0');
    {
        QDataStream stream(&bytes, QIODevice::Append);
        stream.setVersion(QDataStream::Qt_6_0);
        transfer_entry(std::as_const(entry), [&](const auto&... members) { (stream << ... << members); });
        if (!entry.places.empty()) {
            stream << qint32(entry.places.size());
            for (const LogPlace& place : entry.places)
                stream << place.folder << place.identity << place.position;
        }
    }
    const QByteArrayView body = QByteArrayView(bytes).sliced(sizeof(Frame));
    const Frame frame{body.size(), entry_checksum(state, state.applied, body)};
    bytes.replace(0, sizeof(Frame), bytes_of(frame));
    for (const TableChange& table : entry.tables)
        bytes.append(bytes_of(Stamp{table.stamp_after.size, table.stamp_after.modified}));
    entry.position = state.applied;
    entry.end = state.applied + bytes.size();

    const qint64 offset = offset_of(state, state.applied);
    const qint64 end = offset + bytes.size();
    const qsizetype length = bytes.size();
    // The length that the system tells may be old. Where it reaches past the entry no step is added: at worst the
    // write makes the file longer itself.
    if (file_.stamp().size < end && file_.read(end - 1, 1).isEmpty())
        bytes.append(growth_step - end % growth_step, '\0');
    try {
        file_.write(offset, bytes);
    } catch (const FileError& error) {
        // A disk without room for the step takes the entry alone, and gets back what the step took of it.
        if (error.fault() != FileFault::NoRoom || bytes.size() == length)
            throw;
        file_.write(offset, QByteArrayView(bytes).first(length));
        file_.resize(end);
    }
}

void RedoLog::write_stamps(const LogState& state, const LogEntry& entry) {
    QByteArray bytes;
    for (const TableChange& table : entry.tables)
        bytes.append(bytes_of(Stamp{table.stamp_after.size, table.stamp_after.modified}));
    file_.write(offset_of(state, entry.position) + entry.end - entry.position - bytes.size(), bytes);
}

QString RedoLog::read_saver() const {
    const QByteArray bytes = file_.read(saver_offset, saver_length);
    return QString::fromUtf8(bytes.left(bytes.indexOf('\0')));
}

void RedoLog::write_saver(const QString& station) {
    QByteArray name = station.toUtf8().left(saver_length - 1);
    if (file_.read(saver_offset, name.size() + 1) != name + '\0')
        file_.write(saver_offset, name.append(saver_length - name.size(), '\0'));
}

std::pair<QString, QString> RedoLog::read_rest_holder() const {
    const QList<QByteArray> parts = file_.read(rest_offset, saver_length).split('\0');
    return {QString::fromUtf8(parts.value(0)), QString::fromUtf8(parts.value(1))};
}

void RedoLog::write_rest_holder(const QString& station, const QString& act) {
    QByteArray text = station.toUtf8().left(saver_length / 2) + '\0' + act.toUtf8().left(saver_length / 2 - 2);
    file_.write(rest_offset, text.append(saver_length - text.size(), '\0'));
}

void RedoLog::erase_entry(const LogState& state) {
    const qint64 offset = offset_of(state, state.applied);
    if (read_struct<Frame>(file_, offset))
        file_.write(offset, bytes_of(Frame{}));
}

}
