/*
 * Gives one session its view of a table file. Reads go to the shared TableAccess together with the
 * mode of opening; writes first pass `require_writable` and then hand over a callback that edits
 * the record. Whatever rewrites the whole file goes through `replace`, which fills the new table
 * from a callback before it touches the old file.
 */
#include "platform/xbase/table.h"

#include "platform/xbase/errors.h"
#include "platform/xbase/storage/new_table.h"
#include "platform/xbase/storage/row_storage.h"
#include "platform/xbase/storage/table_access.h"
#include "platform/xbase/transaction.h"

namespace vorn {
namespace {

/// Where the values do not fit, the fields stay blank, and `lost` counts them.
Row carried_over(const Row& old, const SchemaPointer& schema, const std::vector<int>& old_columns,
                 std::map<QString, int>& lost) {
    Row row(schema);
    // `old_columns` holds, for each new column, its index in the old row; a negative one marks a
    // column that the old row lacks, which stays blank.
    for (int column = 0; column < int(old_columns.size()); ++column) {
        try {
            if (old_columns[column] >= 0)
                row.set_value(column, old.value(old_columns[column]));
        } catch (const OverflowError&) {
            ++lost[schema->columns()[std::size_t(column)].name];
        }
    }
    return row;
}

}

Table::Table(QString alias, std::shared_ptr<TableAccess> access, OpenMode mode)
    : alias_(std::move(alias)), access_(std::move(access)), mode_(mode) {
    // If this throws, the destructor does not run, so `end_exclusive` is called only for an
    // exclusive hold that was really begun.
    if (mode_.exclusive)
        access_->locks().begin_exclusive();
}

Table::~Table() {
    if (mode_.exclusive)
        access_->end_exclusive();
}

const QString& Table::path() const {
    return access_->file().path();
}

DataSession& Table::session() const {
    DataSession* session = access_->session().owner;
    if (!session)
        throw FileError(path(), "jeho datová seance už skončila.");
    return *session;
}

const SchemaPointer& Table::schema() const {
    return access_->file().schema();
}

RecordNumber Table::record_count() const {
    return access_->record_count(mode_);
}

Row Table::read(RecordNumber number) const {
    return access_->read(mode_, number);
}

std::vector<Row> Table::read_each(std::span<const RecordNumber> numbers) const {
    return access_->read_each(mode_, numbers);
}

void Table::scan_while(const RowFilter& visit, Deleted deleted) const {
    // Copies, because the visitor may close the alias.
    std::shared_ptr(access_)->scan(OpenMode(mode_), visit, deleted);
}

std::vector<Row> Table::look_up(const TagQuery& query) const {
    return access_->look_up(mode_, query);
}

std::vector<std::vector<Row>> Table::look_up_each(const std::vector<TagQuery>& queries) const {
    return access_->look_up_each(mode_, queries);
}

std::uint64_t Table::revision() const {
    return access_->revision();
}

std::optional<std::vector<RecordNumber>> Table::changed_since(std::uint64_t& seen) const {
    return access_->changed_since(seen);
}

std::uint64_t Table::numbering() const {
    access_->file().refresh();
    return access_->file().numbering();
}

void Table::require_writable() const {
    // Opening exclusively outweighs `read_only`.
    if (mode_.read_only && !mode_.exclusive)
        throw FileError(path(), "je otevřen jen pro čtení.");
}

Row Table::append(const Row& row) {
    require_writable();
    // A row without a number, or one of a table without a memo file, is taken over whole if it
    // shares this table's schema. A row read as record 7 of a table with memos goes through
    // `copy_from` instead.
    return access_->write(mode_, 0, [&](Row& added) {
        // Two records must not share a memo's blocks: other programs change a memo in place.
        if (row.schema() == added.schema() && (row.number() == 0 || !row.schema()->format()->memo_file))
            added = row;
        else
            added.copy_from(row);
    });
}

void Table::update(Row& row) {
    require_writable();
    const RecordFormat* source = row.schema()->format();
    if (row.number() < 1 || !source)
        throw FileError(path(), "měněná věta z něj nepochází.");
    // An unchanged row is not written but read again, so the caller ends up with the stored record
    // either way.
    if (!row.is_changed()) {
        row = read(row.number());
        return;
    }
    row = access_->write(mode_, row.number(), [&](Row& stored) {
        // Once the file has been replaced, the row's number may belong to another record, so the
        // write is refused.
        if (source->replaced || source->inode != stored.schema()->format()->inode)
            throw_replaced(path());
        stored.copy_changes_from(row);
    });
}

void Table::set_deleted(RecordNumber number, bool deleted) {
    require_writable();
    if (read(number).is_deleted() != deleted)
        access_->write(mode_, number, [&](Row& stored) { RowStorage::settle(stored, number, deleted); });
}

void Table::all_or_nothing(const std::function<void()>& writes) {
    // If `writes` throws, `commit` is not reached and the destructor rolls everything back.
    Transaction transaction(session());
    writes();
    transaction.commit();
}

void Table::require_all_counted() const {
    TableFile& file = access_->file();
    // The header's count and the file's length must come from the same moment; an append under way
    // could otherwise look like uncounted records.
    if (const qint64 uncounted = file.steadily([&] { return file.uncounted_records(); }); uncounted > 0)
        throw_damaged(path(), QString("obsahuje více vět, než udává jeho hlavička (navíc %1)").arg(uncounted));
}

Lock Table::lock_record(RecordNumber number) {
    // A number below 1 belongs to no record and yields an empty lock, which reads as a refused
    // one.
    return number > 0 ? access_->lock(mode_, number) : Lock();
}

Lock Table::lock_header() {
    return access_->lock(mode_, RecordLocks::header);
}

Lock Table::lock_table() {
    return access_->lock(mode_, RecordLocks::whole_table);
}

void Table::pack() {
    replace([&](NewTable& packed) { scan([&](const Row& row) { packed.add(row); }); });
}

void Table::zap() {
    replace([](NewTable&) {});
}

void Table::rewrite(const Order& order) {
    replace([&](NewTable& sorted) {
        // Deleted records are asked for too, so that a new order does not drop them.
        for (const RecordNumber number : record_numbers({}, order, Deleted::Shown))
            sorted.add(read(number));
    });
}

std::map<QString, int> Table::restructure(const SchemaPointer& new_columns) {
    std::map<QString, int> lost;
    replace(
        [&](NewTable& rebuilt) {
            // Maps the columns as the new header gives them: where the old ones are CITY, AGE and
            // the new ones NAME, CITY, this holds a negative index and then 0.
            std::vector<int> old_columns;
            for (const Column& column : rebuilt.schema()->columns())
                old_columns.push_back(schema()->index_of(column.name));
            scan([&](const Row& row) { rebuilt.add(carried_over(row, rebuilt.schema(), old_columns, lost)); });
        },
        new_columns);
    return lost;
}

void Table::replace_rows(const std::vector<Row>& rows) {
    access_->session().check_replacement(access_->file(), *this, rows);
    replace([&](NewTable& replacement) {
        for (const Row& row : rows)
            replacement.add(row);
    });
}

void Table::replace(const std::function<void(NewTable&)>& fill, const SchemaPointer& new_columns) {
    if (!mode_.exclusive || access_->session().depth() > 0)
        throw FileError(path(), "lze jej přepsat jen při výhradním otevření a mimo transakci.");
    TableFile& file = access_->file();
    if (file.folder()->only_reads())
        throw FileError(path(), "do jeho složky nelze zapisovat.");
    access_->locks();
    if (!new_columns && file.format().has_hidden_memos)
        throw FileError(path(), "obsahuje objekty jiného programu, které by se ztratily.");

    // Without new columns the header's bytes and the schema are kept as they are. With new ones
    // the table is written in Windows1250, whatever its code page was, and the header is parsed
    // back so that the rows' layout matches its bytes.
    const QByteArray header = new_columns
                                  ? make_header(path(), new_columns->columns(), dbf::Extended, CodePage::Windows1250)
                                  : file.read_header_bytes();
    NewTable replacement(path(), header, new_columns ? parse_header(path(), header) : schema());
    // Filling may read the old file, so it must be done before `put_in_place`; if it throws, the
    // old file still stands.
    fill(replacement);
    const Folder::Hold hold(*file.folder()); // Nobody opens the new file before it is ours.
    replacement.put_in_place(*file.folder());
    access_->locks();
}

}
