#include "ui/lists/browser.h"

#include "frame/kh.h"
#include "ui/controls/labels.h"

namespace vorn {

Browser::Browser(Station& station) : FrmParent(station), filtr(kh), selection_(filtr.selection(-1)) {}

void Browser::take(const TableDeclaration& table, const QString& filter_key, SnapshotPlan plan) {
    filtr.form = filter_key;
    snapshot_ = std::make_unique<Snapshot>(kh.table(table), std::move(plan));
    list_ = std::make_unique<Cursor>(snapshot_->rows());
    list_->move_to(0);
}

void Browser::reload() {
    const int position = list_->position();
    snapshot_->reload();
    list_->requery();
    list_->move_to(std::min(position, list_->size() - 1));
}

void Browser::aktualizuj(const QString& id) {
        const int position = list_->position();
        const RecordNumber current = list_->row().number();
        snapshot_->aktualizuj(id);
        list_->requery();
        // When the current row has left the list, the next one takes its place.
        if (!list_->move_to_record(current))
            list_->move_to(std::min(position, list_->size() - 1));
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

void Browser::zobraz(const Selection& chosen, bool is_first) {
    selection_ = chosen;
    list_->set_filter(chosen.podm);
    if (!is_first || !list_->has_row())
        list_->move_to(0);
    grid_->focus();
}

}
