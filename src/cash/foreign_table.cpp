/*
 * Reads tables whose layout is not known beforehand, so fields are asked for by name at run time
 * and a missing one gives a blank value.
 */
#include "cash/foreign_table.h"

#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/xbase/data_session.h"

namespace vorn {

std::shared_ptr<Table> open_foreign(Kh& kh, const QString& path, OpenMode mode) {
    try {
        // The flag is set on the local copy of the mode, whatever the caller passed.
        mode.foreign = true;
        return kh.session().open_file(path, mode);
    } catch (const Error& error) {
        kh.stop(error.message());
        return nullptr;
    }
}

Value foreign_value(const Row& row, const QString& name) {
    return row.has_field(name) ? row.value(name) : Value();
}

QString foreign_key(const Row& row, const QString& name) {
    const Value value = foreign_value(row, name);
    // A numeric 7 and the text " 7 " both become "7".
    return value.is_number() ? QString::number(value.to_int64()) : value.to_text().trimmed();
}

std::vector<Row> foreign_rows(const RowSet& table) {
    std::vector<Row> rows;
    table.scan([&](const Row& row) { rows.push_back(row); });
    return rows;
}

}
