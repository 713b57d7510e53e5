#pragma once

#include "platform/xbase/row_set.h"

#include <sqlite3.h>

namespace vorn {

/// The reference: an SQLite database in a file, with synchronous=FULL and otherwise as it comes.
class Sqlite {
public:
    /// A prepared statement. Columns are read from `handle()`.
    class Statement {
    public:
        Statement(Sqlite& database, const QString& sql);
        sqlite3_stmt* handle() const { return handle_.get(); }
        /// Starts anew with these parameters. An amount goes in as whole hellers, a date as its Julian day.
        Statement& bind(const std::vector<Value>& parameters);
        Statement& bind(const Row& row);
        /// Whether it gave a row.
        bool step();

    private:
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle_;
    };

    explicit Sqlite(const QString& path);

    void run(const QString& sql);
    /// Makes a table with the same columns and rows.
    void copy(const QString& table, const RowSet& rows);
    /// An INSERT for `Statement::bind(row)`.
    Statement insertion(const QString& table, const Schema& schema);

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_;
};

}
