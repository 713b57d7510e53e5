/*
 * Shows a snapshot of a table through a cursor, which holds the filter and order, and a grid over
 * that cursor. A derived window calls `take` first, since the grid and the filter bar work on the
 * cursor made there. Each filter the user chooses arrives in `zobraz`, and the row getters read
 * the snapshot under the cursor's current filter.
 */
#include "ui/lists/browser.h"

#include "frame/kh.h"
#include "ui/controls/labels.h"

namespace vorn {
namespace {

/// Rows of a list by their numbers, read as a print asks for them.
class ListedSource final : public RowSource {
public:
    ListedSource(const RowSet& rows, std::vector<RecordNumber> numbers) : rows_(rows), numbers_(std::move(numbers)) {}

    int size() const override { return int(numbers_.size()); }
    Row row(int index) const override { return rows_.read(numbers_[std::size_t(index)]); }

private:
    const RowSet& rows_;
    std::vector<RecordNumber> numbers_;
};

}

// `filtr` is declared before `selection_`, so it is already built when the initial selection is
// asked of it.
Browser::Browser(Station& station) : FrmParent(station), filtr(kh), selection_(filtr.selection(-1)) {}

void Browser::take(const TableDeclaration& table, const QString& filter_key, SnapshotPlan plan) {
    filtr.form = filter_key;
    // The cursor runs over the snapshot's rows, so the snapshot is made first and, by the order of
    // the members, destroyed last.
    snapshot_ = std::make_unique<Snapshot>(kh.table(table), std::move(plan));
    list_ = std::make_unique<Cursor>(snapshot_->rows());
}

void Browser::reload() {
    snapshot_->reload();
    list_->requery();
}

void Browser::aktualizuj(const QString& id) {
    if (snapshot_->aktualizuj(id))
        list_->requery();
}

bool Browser::look_again() {
    // The window may be asked to look again before `take` has made a snapshot.
    if (!snapshot_ || !snapshot_->follow_source())
        return false;
    list_->requery();
    return true;
}

KhGrid& Browser::table(GridColumns columns) {
    grid_ = &grid(*list_, std::move(columns)).lines(24).on_pick([this] { vyber(list_->row()); });
    return *grid_;
}

FormRow& Browser::button_bar(Controls members) {
    members.push_back(gap());
    members.push_back(filter_bar(filtr, [this](const Selection& chosen, bool is_first) { zobraz(chosen, is_first); }));
    return buttons(members);
}

Action Browser::with_row(std::function<void(const Row&)> action) {
    return [this, action] {
        // Focus moves before the test, so it returns to the grid even when the list is empty.
        grid_->focus();
        if (list_->has_row())
            action(list_->row());
    };
}

void Browser::opened() {
    grid_->focus();
}

std::vector<Row> Browser::listed_rows() const {
    return snapshot_->rows().rows(list_->filter(), list_->order());
}

// The numbers are fixed here, so a later filter or sort does not change which rows print.
std::shared_ptr<const RowSource> Browser::listed_source() const {
    return std::make_shared<ListedSource>(taken(), listed_numbers());
}

std::vector<RecordNumber> Browser::listed_numbers() const {
    return taken().record_numbers(list_->filter(), list_->order());
}

std::vector<RecordNumber> Browser::taken_numbers() const {
    return taken().record_numbers(list_->filter());
}

std::vector<Row> Browser::taken_rows() const {
    return snapshot_->rows().rows(list_->filter(), {});
}

void Browser::zobraz(const Selection& chosen, bool is_first) {
    selection_ = chosen;
    list_->set_filter(chosen.podm);
    // The first showing keeps a row that the cursor already stands on; later choices start at the
    // top.
    if (!is_first || !list_->has_row())
        list_->move_to(0);
    grid_->focus();
}

}
