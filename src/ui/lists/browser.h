#pragma once

#include "platform/report/print_job.h"
#include "platform/xbase/declaration.h"
#include "ui/grid/kh_grid.h"
#include "ui/lists/kh_filtry.h"
#include "ui/logic/snapshot.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

/// The window over many documents. It lists a snapshot taken when it opens, under the user's filter, and takes a row
/// afresh whenever a window of this station says that its document changed, and the rows that other stations saved
/// whenever it looks again.
class Browser : public FrmParent {
public:
    void aktualizuj(const QString& id) override;
    /// Takes afresh the rows that any station saved since the last look.
    bool look_again() override;

protected:
    explicit Browser(Station& station);

    /// Takes the snapshot. It comes first; `filter_key` is the key of the list's stored filters.
    void take(const TableDeclaration& table, const QString& filter_key, SnapshotPlan plan = {});
    /// Takes all rows afresh, staying at the same place in the list.
    void reload();
    Cursor& list() const { return *list_; }

    /// The grid over the list; Enter and a double click run `vyber`.
    KhGrid& table(GridColumns columns);
    KhGrid& table() const { return *grid_; }
    /// The bar with these buttons and the filter bar, for which `filtr` must be filled by now.
    FormRow& button_bar(Controls buttons);
    /// For a button or menu item: runs the action only when a row is current, and returns the focus to the grid.
    Action with_row(std::function<void(const Row&)> action);

    /// Opens the current row's document.
    virtual void vyber(const Row&) {}
    void opened() override;

    /// The filter in force and its name for the headings of prints.
    const Selection& selection() const { return selection_; }
    /// The rows as listed, for a print.
    std::vector<Row> listed_rows() const;
    /// The same rows, each read when a print asks for it, so that a long list prints without being held. The window
    /// must outlive the print.
    std::shared_ptr<const RowSource> listed_source() const;
    /// The rows that the list took, of which `listed_numbers` and `taken_numbers` give the numbers. The window must
    /// outlive them.
    const RowSet& taken() const { return snapshot_->rows(); }
    std::vector<RecordNumber> listed_numbers() const;
    std::vector<RecordNumber> taken_numbers() const;
    /// The rows under the filter in the order they were taken, whatever order the grid's headers chose.
    std::vector<Row> taken_rows() const;

    KhFiltr filtr;

private:
    void zobraz(const Selection& chosen, bool is_first);

    std::unique_ptr<Snapshot> snapshot_;
    std::unique_ptr<Cursor> list_;
    KhGrid* grid_ = nullptr;
    Selection selection_;
};

}
