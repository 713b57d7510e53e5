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

QByteArray compound_file(const QString& stream_name, const QByteArray& stream) {
    const Plan plan(stream.size());
    const qint64 stored_size = plan.stream * sector_size;
    LittleEndian out;
    put_header(out, plan);
    out.raw(stream).raw(QByteArray(stored_size - stream.size(), 0));
    put_entry(out, "Root Entry", root_entry, 1, end_of_chain, 0);
    put_entry(out, stream_name, stream_entry, unused, 0, stored_size);
    put_entry(out, {}, no_entry, unused, 0, 0);
    put_entry(out, {}, no_entry, unused, 0, 0);
    put_allocation(out, plan);
    return out.bytes();
}

}
