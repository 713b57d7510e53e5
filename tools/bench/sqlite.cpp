/*
 * Wraps the SQLite C interface for the benchmarks: an owned connection, prepared statements and
 * the copying of a table's rows into SQLite. A statement is bound, then stepped until step()
 * returns false, and binding again restarts it.
 */
#include "sqlite.h"

#include "platform/base/error.h"

namespace vorn {
namespace {

// A step reports success as SQLITE_ROW or SQLITE_DONE, so both pass beside SQLITE_OK. The message
// is that of the connection's latest call, so check before making another.
void check(sqlite3* database, int result) {
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        throw Error(sqlite3_errmsg(database));
}

// Dates are tested first and lose any time of day. Amounts keep their units without the scale, so
// 12.50 held to two places becomes 1250, and the reader must put the two places back.
qint64 whole_number(const Value& value) {
    if (value.is_date() || value.is_date_time())
        return value.to_date().julian_day();
    return value.is_logical() ? value.to_bool() : qint64(value.to_decimal().units());
}

}

Sqlite::Statement::Statement(Sqlite& database, const QString& sql) : handle_(nullptr, sqlite3_finalize) {
    sqlite3_stmt* prepared = nullptr;
    check(database.handle_.get(),
          sqlite3_prepare_v2(database.handle_.get(), qUtf8Printable(sql), -1, &prepared, nullptr));
    handle_.reset(prepared);
}

Sqlite::Statement& Sqlite::Statement::bind(const std::vector<Value>& parameters) {
    // SQLite refuses to bind to a statement that has been stepped and not reset. A reset keeps old
    // bindings, so a shorter list would leave earlier values in place.
    sqlite3_reset(handle());
    int index = 0;
    for (const Value& value : parameters) {
        // SQLITE_TRANSIENT makes SQLite copy the text, because the UTF-8 buffer dies at the end of
        // this statement. Parameters count from 1, hence the increment before use.
        if (value.is_text())
            sqlite3_bind_text(handle(), ++index, qUtf8Printable(value.to_text()), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(handle(), ++index, whole_number(value));
    }
    return *this;
}

Sqlite::Statement& Sqlite::Statement::bind(const Row& row) {
    std::vector<Value> values(row.schema()->columns().size());
    for (int column = 0; column < int(values.size()); ++column)
        values[column] = row.value(column);
    return bind(values);
}

bool Sqlite::Statement::step() {
    const int result = sqlite3_step(handle());
    check(sqlite3_db_handle(handle()), result);
    return result == SQLITE_ROW;
}

Sqlite::Sqlite(const QString& path) : handle_(nullptr, sqlite3_close_v2) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(qUtf8Printable(path), &opened);
    // Ownership comes before the check, since a failed open usually still returns a handle that
    // must be closed.
    handle_.reset(opened);
    check(opened, result);
    run("PRAGMA synchronous=FULL");
}

void Sqlite::run(const QString& sql) {
    check(handle_.get(), sqlite3_exec(handle_.get(), qUtf8Printable(sql), nullptr, nullptr, nullptr));
}

void Sqlite::copy(const QString& table, const RowSet& rows) {
    QStringList columns;
    for (const Column& column : rows.schema()->columns())
        columns << '"' + column.name + (value_type(column.type) == Value::Type::Text ? "\" TEXT" : "\" INTEGER");
    // One transaction spans all the inserts; otherwise each row would be its own commit and wait
    // for the disk under synchronous=FULL.
    run("BEGIN; CREATE TABLE " + table + " (" + columns.join(',') + ")");
    Statement insert = insertion(table, *rows.schema());
    rows.scan([&](const Row& row) { insert.bind(row).step(); });
    run("COMMIT");
}

Sqlite::Statement Sqlite::insertion(const QString& table, const Schema& schema) {
    return {*this, "INSERT INTO " + table + " VALUES (" + QStringList(schema.columns().size(), "?").join(',') + ")"};
}

}
