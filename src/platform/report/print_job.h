#pragma once

#include "platform/base/translator.h"
#include "platform/xbase/row_set.h"
#include "platform/xbase/row_spool.h"

#include <functional>
#include <map>

namespace vorn {

/// Rows that are made one at a time as they print, for a listing too long to hold in memory. The rows it makes must
/// stay the same for as long as a print reads them.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int size() const = 0;
    /// Counted from 0.
    virtual Row row(int index) const = 0;
};

/// A source whose rows are made a block at a time, since a print asks for them in order: the rows of a block are read
/// together with what they need, and the last block is kept. A row asked out of order is made alone.
class BlockRowSource : public RowSource {
public:
    Row row(int index) const final;

protected:
    static constexpr int block_rows = 256;
    /// The `count` rows from `first` on.
    virtual std::vector<Row> read_block(int first, int count) const = 0;

private:
    mutable int first_ = 0;
    mutable int last_asked_ = -1;
    mutable std::vector<Row> block_;
};

/// Rows made once and kept in a spool in the order of the print, for a listing whose rows are costly to make or lie
/// all over their table: each of the print's runs reads a block of them in one piece.
class SpooledRows final : public BlockRowSource {
public:
    explicit SpooledRows(RowSpool rows) : rows_(std::move(rows)) {}

    const SchemaPointer& schema() const { return rows_.schema(); }
    int size() const override { return rows_.size(); }

private:
    std::vector<Row> read_block(int first, int count) const override { return rows_.read(first, count); }

    RowSpool rows_;
};

/// What the print dialog makes of a job.
enum class PrintOutput { Printer, Preview, File };

/// Everything one print needs: the layout's name and all that the layout may read. It holds copies, so it stays
/// valid after the tables have changed or closed. Names match without case. See docs/reports.md.
struct PrintJob {
    /// A form that prints from named values and records alone.
    explicit PrintJob(QString layout);
    /// The rows print in the order given; groups do not sort.
    PrintJob(QString layout, const RowSet& rows);
    PrintJob(QString layout, SchemaPointer schema, std::vector<Row> rows);
    /// The rows come from the source, which the job's copies share; `rows` stays empty.
    PrintJob(QString layout, SchemaPointer schema, std::shared_ptr<const RowSource> source);

    /// A named value. An object's properties are values with a dot in their name: "inPOKL.typ".
    PrintJob& value(const QString& name, Value value);
    /// One row, read as NAME.FIELD.
    PrintJob& record(const QString& name, Row row);
    /// NAME.FIELD reads the first row of `rows` whose `key` equals `by` of the row being printed, and is blank when
    /// there is none. Both are expressions, or lists of them: "ucet, str".
    PrintJob& lookup(const QString& name, const RowSet& rows, QString key, QString by);
    /// A function for the layout's expressions. It must not refer to anything that the job may outlive.
    using Function = std::function<Value(const std::vector<Value>& arguments)>;
    PrintJob& function(const QString& name, Function compute);

    /// The user's own copy of the layout, printed in its place when both of its files are on the search path.
    PrintJob& prefer(QString user_copy);
    /// Prints on the printer without the print dialog.
    PrintJob& at_once(bool immediate = true);
    /// Presets the printer; an empty name leaves the usual choice.
    PrintJob& on_printer(QString printer);
    /// English captions, whatever the user's language.
    PrintJob& in_english(bool english = true);
    /// Called right before each output made of the job, with the copy that is output: it reads the rows again where
    /// they may have changed while the print dialog stood open. False makes no output. It is called only while the
    /// print runs, so it may refer to its caller.
    using Refresh = std::function<bool(PrintJob& job, PrintOutput output)>;
    PrintJob& refreshed_by(Refresh refresh);
    /// Runs the refresh for that output; true when there is none.
    bool ready_for(PrintOutput output);

    int row_count() const { return source ? source->size() : int(rows.size()); }
    /// Counted from 0.
    Row row(int index) const { return source ? source->row(index) : rows[index]; }

    struct Lookup {
        SchemaPointer schema;
        std::vector<Row> rows;
        QString key;
        QString by;
    };

    QString layout;
    SchemaPointer schema;
    std::vector<Row> rows;
    std::shared_ptr<const RowSource> source;
    // By their names in capitals.
    std::map<QString, Value> values;
    std::map<QString, Row> records;
    std::map<QString, Lookup> lookups;
    std::map<QString, Function> functions;
    Refresh refresh;

    QString user_copy;
    QString printer;
    bool immediate = false;
    bool english = false;
    Translator translator;
};

}
