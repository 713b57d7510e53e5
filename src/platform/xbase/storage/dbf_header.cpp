/*
 * Translates between the header bytes at the front of a table file and a Schema with its
 * RecordFormat. Reading goes through descriptions_in, which cuts the bytes into field
 * descriptions, and describe, which lays the fields out and checks them; read_header and
 * parse_header both rely on it. make_header goes the other way and applies the same is_sound test,
 * so columns refused on reading are also refused on writing. write_record_count later rewrites
 * just the date and the count in place.
 */
#include "platform/xbase/storage/dbf_header.h"

#include "platform/base/error.h"
#include "platform/xbase/storage/memo_file.h"
#include "platform/xbase/storage/record_format.h"

#include <QDate>

namespace vorn {
namespace {

// One field as it lies on disk, copied to and from raw bytes, so the order and sizes of the
// members must not change. The name is padded with zeros but may fill all 11 bytes without one.
struct [[gnu::packed]] Description {
    char name[11];
    char type;
    quint32 offset;
    quint8 width;
    quint8 decimals;
    quint8 flags;
    quint8 reserved[13];
};
static_assert(sizeof(Description) == 32);

constexpr char end_of_descriptions = 0x0D;
constexpr int container_link_length = 263; ///< Closes an extended header; blank in a free table.
constexpr quint8 table_has_memos = 0x02;
constexpr quint8 field_may_be_null = 0x02;
constexpr quint8 field_is_counter = 0x08;
constexpr char null_flags_type = '0';
constexpr std::string_view binary_types = "GPW"; ///< Pictures and the like: we keep them, but do not show them.
constexpr int most_fields = 255;

// Searched by mark when reading and by code page when writing, and the first match wins, so the
// order of the table matters: Dos852 is written as 0x64, while 0x1F and 0x87 are merely
// recognised.
struct CodePageMark {
    quint8 mark;
    CodePage code_page;
};
/// A table without a mark, or with one not listed, is taken for windows-1250.
constexpr CodePageMark code_page_marks[] = {{0xC8, CodePage::Windows1250},
                                            {0x64, CodePage::Dos852},
                                            {0x68, CodePage::Kamenicky895},
                                            {0x1F, CodePage::Dos852},
                                            {0x87, CodePage::Dos852}};

CodePage code_page_of(quint8 mark) {
    const auto found = std::ranges::find(code_page_marks, mark, &CodePageMark::mark);
    return found == std::end(code_page_marks) ? CodePage::Windows1250 : found->code_page;
}

bool is_extended(quint8 version) {
    return version == dbf::Extended || version == dbf::ExtendedWithCounter;
}

/// 0 for the types whose width is chosen.
int fixed_width(FieldType type) {
    switch (type) {
    case FieldType::Logical:
        return 1;
    case FieldType::Integer:
    case FieldType::Memo:
        return 4;
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Double:
    case FieldType::Currency:
        return 8;
    default:
        return 0;
    }
}

// Used for columns read from a file and for those about to be written. An unknown type ends in the
// default branch, where fixed_width gives 0; the width is at least 1 by then, so it never passes.
bool is_sound(const Column& column) {
    constexpr int text_memo_width = 10;
    constexpr int most_decimals = 18;
    if (column.name.isEmpty() || column.width < 1 || column.decimals < 0 || column.decimals > most_decimals)
        return false;
    switch (column.type) {
    case FieldType::Text:
        return true;
    case FieldType::Number:
    case FieldType::Float:
        return column.width <= dbf::widest_number;
    case FieldType::Memo:
        return column.width == fixed_width(column.type) || column.width == text_memo_width;
    default:
        return column.width == fixed_width(column.type);
    }
}

// Steps through the header 32 bytes at a time, from behind the Head to the end mark. A description
// cut short by the end of the header throws.
std::vector<Description> descriptions_in(const QString& path, const QByteArray& header) {
    std::vector<Description> descriptions;
    for (qsizetype at = sizeof(dbf::Head); at < header.size() && header[at] != end_of_descriptions;
         at += sizeof(Description)) {
        const auto description = struct_from<Description>(header, at);
        if (!description)
            throw_damaged(path, "popis polí není ukončen");
        descriptions.push_back(*description);
    }
    return descriptions;
}

/// Fills in the format and returns the columns that it has.
std::vector<Column> describe(RecordFormat& format, const QByteArray& header, std::optional<CodePage> code_page) {
    const auto head = *struct_from<dbf::Head>(header);
    // A code page given by the caller overrides the table's mark. It has to be settled before the
    // loop, which decodes the field names with it.
    format.code_page = code_page.value_or(code_page_of(head.code_page));
    format.header_length = head.header_length;
    format.record_length = head.record_length;

    std::vector<Column> columns;
    // Byte 0 of a record is its deletion mark, so the first field starts at 1. Offsets are summed
    // from the widths; the ones stored in the descriptions are not consulted.
    int offset = 1;
    // Numbers the fields that may be null, in the order of their descriptions. Hidden fields use
    // up a number too, or the bits of those after them would shift.
    int null_bits = 0;
    std::optional<StoredField> null_flags;
    for (const Description& described : descriptions_in(format.path, header)) {
        const QByteArrayView name(described.name, qstrnlen(described.name, sizeof described.name));
        Column column(decode(name, format.code_page).trimmed(), FieldType(described.type), described.width,
                      value_type(FieldType(described.type)) == Value::Type::Number ? described.decimals : 0);
        // In plain tables the flags byte is ignored, so their fields get no null bit and no
        // counter.
        const quint8 flags = is_extended(head.version) ? described.flags : 0;
        const StoredField field{column.type, offset, column.width, column.decimals,
                                flags & field_may_be_null ? null_bits++ : -1};
        // Must come before the sorting below: fields that are not shown still take up room in the
        // record.
        offset += column.width;
        format.has_own_counter |= (flags & field_is_counter) != 0;
        if (described.type == null_flags_type) {
            null_flags = field;
        } else if (binary_types.find(described.type) != binary_types.npos) {
            format.has_hidden_memos = true;
        } else {
            if (!is_sound(column))
                throw_damaged(format.path, "pole " + column.name + " má neznámý typ nebo šířku");
            columns.push_back(std::move(column));
            format.fields.push_back(field);
        }
    }
    // The deletion mark and all widths, hidden fields included, must add up to the stated record
    // length. Widths 10 and 4 need 15. A table with nothing but hidden fields is refused as well.
    if (columns.empty() || offset != head.record_length)
        throw_damaged(format.path, "délka věty neodpovídá polím");

    // A second pass, because the field holding the null flags may follow the fields that use it.
    // The number becomes a bit position within the whole record: bit 2 of flags at offset 21 gives
    // 21 * 8 + 2 = 170. Without flags, or with too few bits in them, it falls back to -1, as for a
    // field that cannot be null.
    for (StoredField& field : format.fields)
        if (field.null_bit >= 0)
            field.null_bit =
                null_flags && field.null_bit < null_flags->width * 8 ? null_flags->offset * 8 + field.null_bit : -1;
    format.make_blank_record(columns);
    return columns;
}

bool has_memos(const std::vector<Column>& columns) {
    return std::ranges::find(columns, FieldType::Memo, &Column::type) != columns.end();
}

// The year is stored in one byte as years since 1900, so 2024 becomes 124.
void note_today(dbf::Head& head) {
    const QDate today = QDate::currentDate();
    head.changed_on[0] = quint8(today.year() - 1900);
    head.changed_on[1] = quint8(today.month());
    head.changed_on[2] = quint8(today.day());
}

}

TableHeader read_header(const DiskFile& file, std::optional<CodePage> code_page) {
    const auto head = read_struct<dbf::Head>(file, 0);
    if (!head || head->header_length <= sizeof(dbf::Head))
        throw_damaged(file.path(), "chybí mu hlavička");
    // Checked before the rest of the header is read, so a file of another kind is reported as
    // unknown and not as damaged.
    if (!is_extended(head->version) && head->version != dbf::Plain && head->version != dbf::PlainWithMemos)
        throw FileError(file.path(), "není tabulkou známého typu.");
    const FileStamp stamp = file.stamp();
    const QByteArray header = file.read(0, head->header_length);
    // Where the last counted record ends: a header of 360 bytes and 3 records of 15 give 405.
    // Computed in 64 bits, since a 32-bit count times the record length can exceed 32 bits. A
    // longer file is accepted.
    const qint64 counted_end = head->header_length + qint64(head->record_count) * head->record_length;
    // The count plus one must fit an int, which also keeps the cast in the return value exact. The
    // stamp is compared first because size() costs at least one more read; that probe past the
    // reported end is made only when the stamp looks too short.
    if (header.size() < head->header_length || !std::in_range<int>(head->record_count + qint64(1)) ||
        (stamp.size < counted_end && file.size() < counted_end))
        throw_damaged(file.path(), "je kratší, než udává jeho hlavička");

    auto format = std::make_shared<RecordFormat>(RecordFormat{.path = file.path(), .inode = stamp.inode});
    std::vector<Column> columns = describe(*format, header, code_page);
    // Hidden binary fields are not among the columns, so they alone do not open a memo file. This
    // has to happen before the columns are moved into the schema.
    if (has_memos(columns))
        format->memo_file = std::make_shared<MemoFile>(
            memo_path_of(file.path()), file.is_writable() ? DiskFile::Access::WriteIfAllowed : DiskFile::Access::Read);
    return {std::make_shared<Schema>(std::move(columns), std::move(format)), int(head->record_count)};
}

// Works from bytes alone, which must hold at least a whole Head. The code page comes from the
// mark, and neither the version nor the record count is checked.
SchemaPointer parse_header(const QString& path, const QByteArray& header) {
    auto format = std::make_shared<RecordFormat>(RecordFormat{.path = path});
    std::vector<Column> columns = describe(*format, header, std::nullopt);
    return std::make_shared<Schema>(std::move(columns), std::move(format));
}

QByteArray make_header(const QString& path, const std::vector<Column>& columns, dbf::Version version,
                       CodePage code_page) {
    if (columns.empty() || columns.size() > most_fields)
        throw FileError(path, QString("tabulka musí mít 1 až %1 polí.").arg(most_fields));
    QByteArray descriptions;
    int offset = 1;
    for (Column column : columns) {
        // Types with a fixed width get it here, whatever width the caller set, so is_sound judges
        // the width that will be stored.
        if (const int width = fixed_width(column.type))
            column.width = width;
        if (!is_sound(column) || column.name.size() > dbf::longest_name || column.width > dbf::widest_field)
            throw FileError(path, "pole " + column.name + " nelze do tabulky uložit.");
        // Members not named here become zero, so a new table has no field flagged as nullable or
        // as a counter.
        Description described{.type = char(column.type),
                              .offset = is_extended(version) ? quint32(offset) : 0,
                              .width = quint8(column.width),
                              .decimals = quint8(column.decimals)};
        std::ranges::copy(encode(column.name, code_page), described.name);
        descriptions.append(bytes_of(described));
        offset += column.width;
    }
    // The end mark is written for every version, the blank link for extended ones alone. Two
    // columns make a header of 32 + 64 + 1 = 97 bytes, or 360 when extended.
    descriptions.append(end_of_descriptions).append(is_extended(version) ? container_link_length : 0, '\0');

    // The limits checked above keep both lengths within 16 bits: 255 fields of 254 bytes and the
    // deletion mark make 64771.
    dbf::Head head{.version = version,
                   .header_length = quint16(sizeof(dbf::Head) + descriptions.size()),
                   .record_length = quint16(offset),
                   .flags = has_memos(columns) ? table_has_memos : quint8(0),
                   .code_page = std::ranges::find(code_page_marks, code_page, &CodePageMark::code_page)->mark};
    note_today(head);
    return descriptions.prepend(bytes_of(head));
}

// Fills a scratch Head but writes just bytes 1 to 7, the date and the count. The version before
// them and the lengths, flags and code page after them stay as they are in the file.
void write_record_count(DiskFile& file, int count) {
    dbf::Head head{.record_count = quint32(count)};
    note_today(head);
    constexpr qsizetype start = offsetof(dbf::Head, changed_on);
    file.write(start, bytes_of(head).sliced(start, offsetof(dbf::Head, header_length) - start));
}

}
