#include "platform/sheet/compound_file.h"

#include "platform/sheet/little_endian.h"

// After the header come the sectors of the stream, one of the directory, those of the allocation table, and those that
// list the table's sectors beyond the 109 that the header has room for.

namespace vorn {
namespace {

constexpr int sector_size = 512;
constexpr int links_a_sector = sector_size / 4;
constexpr int links_in_header = 109;
/// A shorter stream would have to lie in a second, finer allocation table.
constexpr int shortest_stream = 4096;

enum Link { unused = -1, end_of_chain = -2, table_sector = -3, list_sector = -4 };
enum EntryType { no_entry = 0, stream_entry = 2, root_entry = 5 };

qint64 sectors_for(qint64 count, int a_sector) {
    return (count + a_sector - 1) / a_sector;
}

/// How many sectors each part takes, and where it begins.
struct Plan {
    explicit Plan(qint64 stream_size)
        : stream(sectors_for(std::max<qint64>(stream_size, shortest_stream), sector_size)) {
        while (table * links_a_sector < first_list() + list) {
            ++table;
            list = sectors_for(std::max<qint64>(table - links_in_header, 0), links_a_sector - 1);
        }
    }
    qint64 directory() const { return stream; }
    qint64 first_table() const { return directory() + 1; }
    qint64 first_list() const { return first_table() + table; }
    qint64 table_link(qint64 index) const { return index < table ? first_table() + index : qint64{unused}; }

    qint64 stream;
    qint64 table = 0;
    qint64 list = 0;
};

void put_header(LittleEndian& out, const Plan& plan) {
    out.raw(QByteArray::fromHex("D0CF11E0A1B11AE1")).raw(QByteArray(16, 0));
    out.word(0x3E).word(3).word(0xFFFE).word(9).word(6).raw(QByteArray(10, 0)); // Version, byte order, sector sizes.
    out.double_word(plan.table).double_word(plan.directory()).double_word(0).double_word(shortest_stream);
    out.double_word(end_of_chain).double_word(0);
    out.double_word(plan.list > 0 ? plan.first_list() : qint64{end_of_chain}).double_word(plan.list);
    for (int index = 0; index < links_in_header; ++index)
        out.double_word(plan.table_link(index));
}

void put_entry(LittleEndian& out, const QString& name, EntryType type, int child, int first_sector, qint64 size) {
    constexpr int name_letters = 32;
    constexpr int black = 1;
    for (const QChar letter : name.leftJustified(name_letters, u'\0'))
        out.word(letter.unicode());
    out.word(name.isEmpty() ? 0 : 2 * (name.size() + 1)).byte(type).byte(black);
    out.double_word(unused).double_word(unused).double_word(child).raw(QByteArray(36, 0)); // Class, state, times.
    out.double_word(first_sector).double_word(size).double_word(0);
}

void put_allocation(LittleEndian& out, const Plan& plan) {
    for (qint64 next = 1; next < plan.stream; ++next)
        out.double_word(next);
    out.double_word(end_of_chain).double_word(end_of_chain);
    for (qint64 index = 0; index < plan.table + plan.list; ++index)
        out.double_word(index < plan.table ? table_sector : list_sector);
    out.align(sector_size, unused);

    qint64 listed = links_in_header;
    for (qint64 next = 1; next <= plan.list; ++next) {
        for (int link = 1; link < links_a_sector; ++link)
            out.double_word(plan.table_link(listed++));
        out.double_word(next < plan.list ? plan.first_list() + next : qint64{end_of_chain});
    }
}

}

CompoundFrame compound_frame(const QString& stream_name, qint64 stream_size) {
    const Plan plan(stream_size);
    const qint64 stored_size = plan.stream * sector_size;
    LittleEndian head;
    put_header(head, plan);
    // The directory and the table each begin a sector.
    LittleEndian directory;
    put_entry(directory, "Root Entry", root_entry, 1, end_of_chain, 0);
    put_entry(directory, stream_name, stream_entry, unused, 0, stored_size);
    put_entry(directory, {}, no_entry, unused, 0, 0);
    put_entry(directory, {}, no_entry, unused, 0, 0);
    LittleEndian table;
    put_allocation(table, plan);
    return {head.bytes(), QByteArray(stored_size - stream_size, 0) + directory.bytes() + table.bytes()};
}

QByteArray compound_file(const QString& stream_name, const QByteArray& stream) {
    const CompoundFrame frame = compound_frame(stream_name, stream.size());
    return frame.head + stream + frame.tail;
}

}

namespace vorn {
namespace {

/// The container as stored: its sectors, the chains that the allocation tables make of them, and its directory.
class CompoundReader {
public:
    CompoundReader(const QByteArray& file, const QString& path)
        : file_(file, path, "není sešit XLS ani XLSX, nebo je poškozený.") {
        if (!file_.has(0, sector_size) || file_.raw(0, 8) != QByteArray::fromHex("D0CF11E0A1B11AE1"))
            file_.refuse();
        const int shift = file_.word(0x1E);
        if (shift != 9 && shift != 12)
            file_.refuse();
        unit_ = 1 << shift;
        mini_cutoff_ = file_.double_word(0x38);
        sectors_ = QByteArrayView(file).sliced(std::min<qsizetype>(unit_, file.size()));
        read_allocation();
        directory_ = chain(sectors_, unit_, allocation_, file_.double_word(0x30), file.size(), Reach::padded);
        const qint64 mini_table_size = qint64{file_.double_word(0x40)} * unit_;
        mini_allocation_ =
            links(chain(sectors_, unit_, allocation_, file_.double_word(0x3C), mini_table_size, Reach::padded));
    }

    std::optional<QByteArray> stream(const QStringList& names) const {
        constexpr int entry_size = 128, stream_entry = 2, mini_unit = 64;
        const LittleEndianReader directory(directory_, file_.path(), file_.reason());
        const qsizetype entries = directory.size() / entry_size;
        for (const QString& wanted : names)
            for (qsizetype at = entry_size; at < entries * entry_size; at += entry_size) {
                const int name_bytes = std::min<int>(directory.word(at + 64), 64);
                QString name;
                for (int letter = 0; letter + 2 < name_bytes; letter += 2)
                    name += QChar(directory.word(at + letter));
                if (directory.byte(at + 66) != stream_entry || name.compare(wanted, Qt::CaseInsensitive) != 0)
                    continue;
                const quint32 start = directory.double_word(at + 116);
                const qint64 size = directory.double_word(at + 120);
                if (size >= mini_cutoff_)
                    return chain(sectors_, unit_, allocation_, start, size, Reach::whole);
                // Short streams lie in the root entry's stream, in sectors of their own.
                const QByteArray mini_stream = chain(sectors_, unit_, allocation_, directory.double_word(116),
                                                     directory.double_word(120), Reach::as_stored);
                return chain(mini_stream, mini_unit, mini_allocation_, start, size, Reach::whole);
            }
        return std::nullopt;
    }

private:
    static constexpr quint32 end_of_chain = 0xFFFFFFFE;

    static std::vector<quint32> links(QByteArrayView bytes) {
        std::vector<quint32> found(size_t(bytes.size() / 4));
        for (size_t index = 0; index < found.size(); ++index)
            found[index] = qFromLittleEndian<quint32>(bytes.data() + 4 * index);
        return found;
    }

    /// A sector of `unit` bytes within `region`. The file's last one may be cut short: it reads as far as it goes,
    /// padded to its size unless `padded` is false.
    QByteArray sector(QByteArrayView region, int unit, quint32 index, bool padded = true) const {
        if (qint64(index) * unit >= region.size())
            file_.refuse();
        const QByteArray stored = region.sliced(qsizetype(index) * unit)
                                      .first(std::min<qsizetype>(unit, region.size() - qsizetype(index) * unit))
                                      .toByteArray();
        return padded ? stored.leftJustified(unit, '\0') : stored;
    }

    /// The sectors that make up the allocation table: 109 are listed in the header, the rest in a chain of their own.
    void read_allocation() {
        const qint64 table_sectors = file_.double_word(0x2C);
        if (table_sectors * unit_ > sectors_.size() + unit_)
            file_.refuse();
        std::vector<quint32> listed;
        for (int index = 0; index < links_in_header && qint64(listed.size()) < table_sectors; ++index)
            listed.push_back(file_.double_word(0x4C + 4 * index));
        quint32 next = file_.double_word(0x44);
        for (qint64 steps = 0; qint64(listed.size()) < table_sectors; ++steps) {
            if (steps * unit_ > sectors_.size())
                file_.refuse();
            const std::vector<quint32> more = links(sector(sectors_, unit_, next));
            for (size_t index = 0; index + 1 < more.size() && qint64(listed.size()) < table_sectors; ++index)
                listed.push_back(more[index]);
            next = more.back();
        }
        QByteArray table;
        for (const quint32 index : listed)
            table += sector(sectors_, unit_, index);
        allocation_ = links(table);
    }

    /// How a chain that the file's end cuts short is read.
    enum class Reach {
        padded,    ///< The directory and the tables: the last sector is filled with zeros.
        as_stored, ///< The root's stream of small sectors: as far as the file goes.
        whole,     ///< A stream that is asked for: refused unless all of its bytes are stored.
    };

    /// The bytes of the chain that begins at `start`, at most `size` of them. No sector is read twice, so a chain that
    /// loops is refused too.
    QByteArray chain(QByteArrayView region, int unit, const std::vector<quint32>& table, quint32 start, qint64 size,
                     Reach reach) const {
        QByteArray bytes;
        std::vector<bool> seen(table.size());
        for (quint32 index = start; index != end_of_chain && bytes.size() < size; index = table[index]) {
            if (index >= table.size() || seen[index])
                file_.refuse();
            seen[index] = true;
            const QByteArray stored = sector(region, unit, index, reach == Reach::padded);
            bytes += stored;
            // Past a sector cut short the chain's bytes would run on at a wrong place.
            if (stored.size() < unit)
                break;
        }
        if (reach == Reach::whole && bytes.size() < size)
            file_.refuse();
        return bytes.first(std::min<qint64>(size, bytes.size()));
    }

    LittleEndianReader file_;
    QByteArrayView sectors_;
    int unit_ = sector_size;
    qint64 mini_cutoff_ = shortest_stream;
    std::vector<quint32> allocation_;
    std::vector<quint32> mini_allocation_;
    QByteArray directory_;
};

}

std::optional<QByteArray> compound_stream(const QByteArray& file, const QStringList& names, const QString& path) {
    return CompoundReader(file, path).stream(names);
}

}
