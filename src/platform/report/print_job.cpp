/*
 * Fills a print job and serves its rows. The setters return the job itself so that calls can be
 * chained, and they store named items under capitals, where a name given twice keeps the later
 * one. `BlockRowSource` reads whole blocks while rows are asked for in sequence, and remembers the
 * last index asked to tell when they are.
 */
#include "platform/report/print_job.h"

namespace vorn {

Row BlockRowSource::row(int index) const {
    const bool in_order = index == last_asked_ + 1;
    last_asked_ = index;
    if (index < first_ || index >= first_ + int(block_.size())) {
        // A row asked out of order, as setting the pages asks for the first row of each, is made by itself.
        if (!in_order)
            return read_block(index, 1).at(0);
        // After a lone request for row 600, row 601 counts as in order and loads rows 512 to 767,
        // or fewer where the source ends sooner.
        first_ = index - index % block_rows;
        // `first_` has already moved, so the old rows must go before the read: should it throw,
        // they would otherwise be served under the wrong indexes.
        block_.clear();
        block_ = read_block(first_, std::min(block_rows, size() - first_));
    }
    return block_[std::size_t(index - first_)];
}

PrintJob::PrintJob(QString layout)
    : PrintJob(std::move(layout), Schema::make(std::vector<Column>()), std::vector<Row>()) {
    // The single blank row makes `row_count()` 1, so a form runs through its rows once.
    rows.emplace_back(schema);
}

PrintJob::PrintJob(QString layout, const RowSet& rows) : PrintJob(std::move(layout), rows.schema(), rows.rows()) {}

PrintJob::PrintJob(QString layout, SchemaPointer schema, std::vector<Row> rows)
    : layout(std::move(layout)), schema(std::move(schema)), rows(std::move(rows)) {}

PrintJob::PrintJob(QString layout, SchemaPointer schema, std::shared_ptr<const RowSource> source)
    : layout(std::move(layout)), schema(std::move(schema)), source(std::move(source)) {}

PrintJob& PrintJob::value(const QString& name, Value value) {
    values.insert_or_assign(name.toUpper(), std::move(value));
    return *this;
}

PrintJob& PrintJob::record(const QString& name, Row row) {
    records.insert_or_assign(name.toUpper(), std::move(row));
    return *this;
}

PrintJob& PrintJob::lookup(const QString& name, const RowSet& rows, QString key, QString by) {
    lookups.insert_or_assign(name.toUpper(), Lookup{rows.schema(), rows.rows(), std::move(key), std::move(by)});
    return *this;
}

PrintJob& PrintJob::function(const QString& name, Function compute) {
    functions.insert_or_assign(name.toUpper(), std::move(compute));
    return *this;
}

PrintJob& PrintJob::prefer(QString user_copy) {
    this->user_copy = std::move(user_copy);
    return *this;
}

PrintJob& PrintJob::at_once(bool immediate) {
    this->immediate = immediate;
    return *this;
}

PrintJob& PrintJob::on_printer(QString printer) {
    this->printer = std::move(printer);
    return *this;
}

PrintJob& PrintJob::in_english(bool english) {
    this->english = english;
    return *this;
}

PrintJob& PrintJob::refreshed_by(Refresh refresh) {
    this->refresh = std::move(refresh);
    return *this;
}

bool PrintJob::ready_for(PrintOutput output) {
    if (!refresh)
        return true;
    // The refresh may replace what the job holds, itself included.
    const Refresh now = refresh;
    return now(*this, output);
}

}
