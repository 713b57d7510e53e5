#pragma once

#include "platform/xbase/row_set.h"

namespace vorn {

/// What a browser takes from its table.
struct SnapshotPlan {
    /// Which stored rows are listed; empty for all.
    RowFilter admits;
    /// Columns beside the table's own.
    std::vector<Column> further;
    /// Fills the further columns. The stored row tells its record number.
    std::function<void(Row& listed, const Row& stored)> complete;
    /// The field by which `aktualizuj` knows a row.
    QString identity = "ID";
};

/// Some rows of a table, as a browser lists them. Which rows are listed, and in what order, does not change under its
/// reader, except for one row at a time on request. Only their record numbers are kept: a row is read from the table
/// and completed when it is asked for, so a long table costs little more than the rows in view.
class Snapshot {
public:
    /// The source must outlive the snapshot.
    Snapshot(const RowSet& source, SnapshotPlan plan);
    ~Snapshot();

    RowSet& rows();
    /// Takes all rows afresh.
    void reload();
    /// Takes one row afresh: it changes, joins the list or leaves it. A row that the table lacks stays as it is,
    /// and gives false.
    bool aktualizuj(const QString& id);
    /// Takes afresh the rows that saves of any station changed since the last look, as the table tells them: each
    /// changes, joins the list or leaves it, a removed one too. Where the table cannot tell which, all rows are taken
    /// afresh. False when nothing changed.
    bool follow_source();

private:
    class Listed;
    std::unique_ptr<Listed> listed_;
};

}
