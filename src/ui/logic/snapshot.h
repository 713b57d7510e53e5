#pragma once

#include "platform/xbase/memory_rows.h"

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

/// A private copy of some rows of a table. It does not change under its reader, except for one row at a time on
/// request.
class Snapshot {
public:
    /// The source must outlive the snapshot.
    Snapshot(const RowSet& source, SnapshotPlan plan);

    MemoryRows& rows() { return rows_; }
    /// Takes all rows afresh.
    void reload();
    /// Takes one row afresh: it changes, joins the list or leaves it. A row that the table lacks stays as it is,
    /// and gives false.
    bool aktualizuj(const QString& id);

private:
    bool admits(const Row& stored) const { return !plan_.admits || plan_.admits(stored); }
    Row filled(Row listed, const Row& stored) const;

    const RowSet& source_;
    SnapshotPlan plan_;
    MemoryRows rows_;
};

}
