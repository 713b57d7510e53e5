#pragma once

#include "platform/base/code_page.h"
#include "platform/xbase/schema.h"
#include "platform/xbase/storage/raw_bytes.h"

namespace vorn {
namespace dbf {

constexpr char live_mark = ' ';
constexpr char deleted_mark = '*';
constexpr char end_of_file = 0x1A;
constexpr int longest_name = 10;
constexpr int widest_field = 254;
constexpr int widest_number = 20;

enum Version : quint8 { Plain = 0x03, Extended = 0x30, ExtendedWithCounter = 0x31, PlainWithMemos = 0xF5 };

/// The first bytes of a table. The fields' descriptions follow.
struct Head {
    quint8 version;
    quint8 changed_on[3];
    quint32 record_count;
    quint16 header_length;
    quint16 record_length;
    quint8 reserved[16];
    quint8 flags;
    quint8 code_page;
    quint8 more_reserved[2];
};
static_assert(sizeof(Head) == 32);

}

struct TableHeader {
    SchemaPointer schema; ///< With its RecordFormat.
    int record_count = 0;
};

/// Checks the header against itself and the file's length, and opens the memo file. Throws FileError.
TableHeader read_header(const DiskFile& file, std::optional<CodePage> code_page);
/// The header of an empty table. Throws when no table can have those columns.
QByteArray make_header(const QString& path, const std::vector<Column>& columns, dbf::Version version,
                       CodePage code_page);
/// The schema that a header describes, without its memo file.
SchemaPointer parse_header(const QString& path, const QByteArray& header);
/// Also notes the day.
void write_record_count(DiskFile& file, int count);

}
