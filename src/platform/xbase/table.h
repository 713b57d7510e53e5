#pragma once

#include "platform/base/code_page.h"
#include "platform/xbase/row_set.h"

#include <map>
#include <utility>

namespace vorn {

/// A record, header or table lock, held until this guard goes. It converts to false when the lock was refused.
/// A data session may take a lock that it already holds; inside a Transaction a lock lasts until that ends.
class [[nodiscard]] Lock {
public:
    Lock() = default;
    explicit Lock(std::function<void()> release) : release_(std::move(release)) {}
    Lock(Lock&& other) noexcept : release_(std::exchange(other.release_, {})) {}
    Lock& operator=(Lock other) noexcept {
        std::swap(release_, other.release_);
        return *this;
    }
    ~Lock() {
        if (release_)
            release_();
    }
    explicit operator bool() const { return bool(release_); }

private:
    std::function<void()> release_;
};

class DataSession;
class NewTable;
class TableAccess;

struct OpenMode {
    bool exclusive = false;
    bool read_only = false;
    /// The table belongs to another program: it is updated in place and nothing of ours is left in its folder.
    bool foreign = false;
    /// Writes take effect at once, also while the session has a Transaction open, and are not synced to disk.
    bool outside_transactions = false;
    /// In place of the header's code page.
    std::optional<CodePage> code_page;
};

/// A DBF file as one data session has it open. A write outside a Transaction is a transaction of its own.
/// Writing a record that another session has locked throws LockError.
class Table final : public RowSet {
public:
    /// Tables are opened through a DataSession.
    Table(QString alias, std::shared_ptr<TableAccess> access, OpenMode mode);
    ~Table() override;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const QString& alias() const { return alias_; }
    const QString& path() const;
    const OpenMode& mode() const { return mode_; }
    DataSession& session() const;

    const SchemaPointer& schema() const override;
    RecordNumber record_count() const override;
    Row read(RecordNumber number) const override;
    std::vector<Row> read_each(std::span<const RecordNumber> numbers) const override;
    void scan_while(const RowFilter& visit, Deleted deleted = Deleted::Hidden) const override;
    Row append(const Row& row) override;
    using RowSet::update;
    void update(Row& row) override;
    void set_deleted(RecordNumber number, bool deleted) override;
    void all_or_nothing(const std::function<void()>& writes) override;
    std::uint64_t revision() const override;
    /// As the folder's log tells the saves of every station; nothing where the file changed otherwise, as where
    /// another program wrote it, or the saves since changed more records than a station keeps in mind.
    std::optional<std::vector<RecordNumber>> changed_since(std::uint64_t& seen) const override;
    std::uint64_t numbering() const override;

    /// Throws an Error naming the file when it holds whole records past those that its header counts, as an append of
    /// another program that was cut short leaves it. For a reader that must have all of a table or nothing.
    void require_all_counted() const;

    Lock lock_record(RecordNumber number);
    /// Keeps other sessions from appending.
    Lock lock_header();
    Lock lock_table();

    // These need the table open exclusively and no Transaction. Each writes a new file and renames it into place.
    void pack();
    void zap();
    void rewrite(const Order& order);
    /// Puts these rows, of this table's columns, in place of all that it holds, in this order.
    void replace_rows(const std::vector<Row>& rows);
    /// Gives the table other columns and carries the rows that are not deleted over by name.
    /// A value that no longer fits is left blank; this counts them by the name of their field.
    std::map<QString, int> restructure(const SchemaPointer& schema);

private:
    std::vector<Row> look_up(const TagQuery& query) const override;
    std::vector<std::vector<Row>> look_up_each(const std::vector<TagQuery>& queries) const override;
    void require_writable() const;
    void replace(const std::function<void(NewTable&)>& fill, const SchemaPointer& new_columns = {});

    QString alias_;
    std::shared_ptr<TableAccess> access_;
    OpenMode mode_;
};

/// What one write changes of a table, for a check of a rule that its rows keep together.
struct TableWrites {
    const RowSet& table;     ///< As the write leaves it.
    std::vector<Row> before; ///< The stored rows that it changes, as they are stored.
    std::vector<Row> after;  ///< The rows that it writes, as it leaves them; a removed one is marked deleted.
};
using WriteCheck = std::function<void(const TableWrites&)>;

enum class TableFormat { WithMemos, Plain };

/// Writes a new table, replacing any file of that name only when the new one is complete. `path` is a real path.
/// Long field names are cut to ten letters. A plain table stores a memo as text, and a moment as its date.
void create_table(const QString& path, const SchemaPointer& schema, TableFormat format = TableFormat::WithMemos,
                  CodePage code_page = CodePage::Windows1250);
void create_table(const QString& path, const RowSet& rows, TableFormat format = TableFormat::WithMemos,
                  CodePage code_page = CodePage::Windows1250);

/// Whether a file in a folder of tables is the engine's own log or marker. A backup or a copy of the folder leaves it
/// out, and a restore leaves it alone.
bool is_engine_file(const QString& path);

}
