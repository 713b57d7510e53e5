#pragma once

#include "platform/base/code_page.h"
#include "platform/xbase/schema.h"
#include "platform/xbase/storage/dbf_header.h"

namespace vorn {

class MemoFile;

/// Where a column lies in a record.
struct StoredField {
    FieldType type;
    int offset;
    int width;
    int decimals;
    /// In another program's table: the bit of the record, counted from its start, that says "no value".
    int null_bit = -1;

    std::string_view bytes(const char* record) const { return {record + offset, size_t(width)}; }
    /// Without the padding.
    std::string_view text_bytes(const char* record) const {
        size_t length = width;
        while (length > 0 && (record[offset + length - 1] == ' ' || record[offset + length - 1] == '\0'))
            --length;
        return {record + offset, length};
    }
};

/// A number as nearly all are stored: right-aligned, with no more digits than fit 64 bits.
struct PlainNumber {
    qint64 units = 0;
    int decimals = 0;

    /// False for any other form, which may still be a number.
    bool parse(std::string_view bytes) {
        constexpr int most_digits = 18;
        const char* next = bytes.data();
        const char* const end = next + bytes.size();
        while (next != end && *next == ' ')
            ++next;
        const bool negative = next != end && *next == '-';
        next += negative;
        if (end - next > most_digits)
            return false;
        for (; next != end; ++next) {
            if (const unsigned digit = *next - '0'; digit < 10)
                units = units * 10 + digit;
            else if (*next == '.' && decimals == 0)
                decimals = int(end - next - 1);
            else
                return false;
        }
        if (negative)
            units = -units;
        return true;
    }
};

/// How one table file keeps its values in bytes. Rows share it through their Schema.
struct RecordFormat {
    QString path;
    quint64 inode = 0;             ///< Record numbers hold only within one file.
    mutable bool replaced = false; ///< That file is known to be gone, and its inode may serve another.
    CodePage code_page = CodePage::Windows1250;
    int header_length = 0;
    int record_length = 0;
    std::vector<StoredField> fields;
    QByteArray blank_record;
    bool has_own_counter = false;  ///< Another program numbers the records itself, so we may not append.
    bool has_hidden_memos = false; ///< Pictures and the like, which a new memo file would lose.
    std::shared_ptr<MemoFile> memo_file;

    /// Throws when the bytes are no value of that type.
    Value read(const Column& column, const StoredField& field, const char* record) const;
    QString text(const StoredField& field, const char* record) const;
    /// Not for memos. Throws OverflowError, and then leaves the record as it was.
    void write(const Column& column, const StoredField& field, const Value& value, char* record) const;
    void write_memo_block(const StoredField& field, quint32 block, char* record) const;
    void make_blank_record(const std::vector<Column>& columns);
};

Value blank_value(const Column& column);

}
