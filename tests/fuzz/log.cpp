// A folder's log, as it comes with a folder from anywhere: the input is laid as VORN.LOG into a fresh folder beside a
// small table of our own, and a station joins the folder, which recovers from the log, reads the table's rows and saves
// one; then the same again while another station is there, so that the station takes the log's head as it stands. It
// must refuse what it cannot use with an Error, never write a file outside the folder, and make no file larger than a
// log of this size could.
//
// The log's checksums would keep nearly every mutation from the entries, so a checksum that the input leaves all zeros
// is taken for the right one: that of the head, and those of the entries that follow one another from where the head
// says that the tables were synced. Any other checksum stands as the input has it.

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/storage/disk_file.h"
#include "platform/xbase/transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <map>

namespace vorn::ITEMS {
#define VORN_LIST(F)                                                                                                   \
    F(NAME, text, 10)                                                                                                  \
    F(COUNT, number, 6)                                                                                                \
    F(NOTE, memo)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
inline constexpr TableDeclaration table{"ITEMS", "ITEMS", 0, columns};
}

namespace {

using namespace vorn;

void require(bool holds) {
    if (!holds)
        std::abort();
}

QByteArray read(const QString& path) {
    QFile file(path);
    require(file.open(QFile::ReadOnly));
    return file.readAll();
}

void write(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    require(file.open(QFile::WriteOnly | QFile::Truncate) && file.write(bytes.data(), bytes.size()) == bytes.size());
}

/// Every file below a folder with its content, but for those of the firm.
std::map<QString, QByteArray> contents(const QString& folder) {
    std::map<QString, QByteArray> found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString path = dir.filePath(name);
        if (name == "firm")
            continue;
        if (QFileInfo(path).isDir())
            for (auto& [below, bytes] : contents(path))
                found.emplace(name + '/' + below, std::move(bytes));
        else
            found.emplace(name, read(path));
    }
    return found;
}

// The log's layout: a head of the state and its checksum; from `entries_offset` on, each entry is a frame of the
// body's length and its checksum, the body, and a stamp of two numbers for each table.
constexpr char format_name[] = "VORN log 1";
constexpr qsizetype state_length = 6 * sizeof(qint64);
constexpr qsizetype checksum_length = 16;
constexpr qsizetype frame_length = sizeof(qint64) + checksum_length;
constexpr qsizetype stamp_length = 2 * sizeof(qint64);
constexpr qint64 entries_offset = 4096;
constexpr qint64 longest_body = 256 * 1024;
constexpr qint64 longest_file = 16 << 20;

template <class T>
QByteArrayView bytes_of(const T& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

template <class T>
T number_at(const QByteArray& bytes, qsizetype offset) {
    T value;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

/// Fills the checksum at `offset` when it is all zeros.
void fill_checksum(QByteArray& log, qsizetype offset, std::initializer_list<QByteArrayView> parts) {
    if (log.sliced(offset, checksum_length).count('\0') != checksum_length)
        return;
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(format_name);
    for (const QByteArrayView part : parts)
        hash.addData(part);
    log.replace(offset, checksum_length, hash.resultView());
}

/// The number of tables that a body says that it changes: after the marker, a string as the entry stores it.
std::optional<qint32> table_count(QByteArrayView body) {
    if (body.size() < 4)
        return std::nullopt;
    const quint32 marker = qFromBigEndian<quint32>(body.data());
    const qsizetype after = marker == 0xffffffff ? 4 : 4 + qsizetype(marker);
    if (body.size() - 4 < after)
        return std::nullopt;
    return qFromBigEndian<qint32>(body.data() + after);
}

void fill_checksums(QByteArray& log) {
    if (log.size() < state_length + checksum_length)
        return;
    fill_checksum(log, state_length, {QByteArrayView(log).first(state_length)});
    const auto identity = number_at<quint64>(log, 0);
    const auto previous_start = number_at<qint64>(log, 8);
    const auto start = number_at<qint64>(log, 16);
    qint64 position = number_at<qint64>(log, 24);
    for (int entry = 0; entry < 64; ++entry) {
        qint64 offset = 0;
        if (__builtin_sub_overflow(position, position >= start ? start : previous_start, &offset) || offset < 0 ||
            offset > log.size() - entries_offset - frame_length)
            return;
        offset += entries_offset;
        // The reader takes a body that the file cuts short, and so does this.
        const auto length = number_at<qint64>(log, offset);
        if (length <= 0 || (length > longest_body && length > log.size()))
            return;
        const QByteArray body =
            log.sliced(offset + frame_length).first(std::min(length, log.size() - offset - frame_length));
        fill_checksum(log, offset + sizeof(qint64), {bytes_of(identity), bytes_of(position), body});
        const auto tables = table_count(body);
        if (!tables || *tables < 0)
            return;
        if (__builtin_add_overflow(position, frame_length + body.size() + qint64(*tables) * stamp_length, &position))
            return;
    }
}

/// A folder of the firm beside files that no log of it may change.
struct Place {
    Place() {
        const QString template_table = outside.filePath("OUTSIDE.DBF");
        create_table(template_table, Schema::make(ITEMS::columns));
        table = read(template_table);
        memo = read(outside.filePath("OUTSIDE.FPT"));
        left = contents(outside.path());
    }

    QTemporaryDir outside;
    QString folder = outside.filePath("firm");
    QByteArray table;
    QByteArray memo;
    std::map<QString, QByteArray> left;
};

/// Lays the log into a fresh folder, where a station joins it, reads the table and saves a row into it.
void join(const Place& place, const QByteArray& log, bool another_station_there) {
    QDir(place.folder).removeRecursively();
    require(QDir().mkpath(place.folder));
    write(place.folder + "/ITEMS.DBF", place.table);
    write(place.folder + "/ITEMS.FPT", place.memo);
    write(place.folder + "/VORN.LOG", log);
    // Whoever comes while another station is there takes the log's head as he finds it, without recovering, and the
    // log stays when he leaves.
    std::optional<DiskFile> there;
    if (another_station_there)
        require(
            there.emplace(place.folder + "/VORN.LOG", DiskFile::Access::Write).try_lock({lock_area}, LockKind::Shared));

    const Paths paths(place.folder);
    Database database(paths);
    database.set_patience({});
    DataSession session(database);
    session.set_lock_retries(1, {});
    try {
        Table& items = session.table(ITEMS::table);
        const RecordNumber count = items.record_count();
        const std::vector<Row> rows = items.rows({}, {ITEMS::NAME});
        const std::optional<Row> found = items.find(ITEMS::NAME, "nový");
        Transaction save(session);
        items.append(items.blank().set(ITEMS::NAME, "nový").set(ITEMS::COUNT, 7).set(ITEMS::NOTE, "poznámka"));
        save.commit();
        require(items.record_count() > count);
        const Row last = items.read(items.record_count());
        require(last[ITEMS::NAME] == "nový" && last[ITEMS::NOTE] == "poznámka" && items.find(ITEMS::NAME, "nový"));
    } catch (const Error&) {
        // A log that the folder cannot use is refused.
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Place place;
    QByteArray log(reinterpret_cast<const char*>(data), qsizetype(size));
    fill_checksums(log);
    for (const bool another_station_there : {false, true}) {
        join(place, log, another_station_there);
        require(contents(place.outside.path()) == place.left);
        // What a log makes of a table is no larger than what it holds, and the tables of these inputs are small.
        for (const QFileInfo& file : QDir(place.folder).entryInfoList(QDir::Files))
            require(file.size() < longest_file);
    }
    return 0;
}
