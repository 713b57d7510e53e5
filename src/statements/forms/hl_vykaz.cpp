/*
 * Shows the rows of one statement template in a modal grid and returns the number of the row
 * picked. Double-clicking in the grid and pressing the button share pick(), which sets picked_ and
 * only then accepts the dialog, so a confirmed dialog carries a number.
 */
#include "statements/forms/hl_vykaz.h"

#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {
namespace {

/// The rows of a template, to be picked from.
class HlVykaz final : public FrmModal {
public:
    HlVykaz(Kh& kh, const StatementTemplate& statement, int start)
        : FrmModal(kh, "hl_vykaz", "Výběr řádku výkazu"), rows_(kh.table(statement.table)) {
        rows_.set_order({VR::RADEK});
        // When nothing is found for `start`, the list opens on its first row.
        if (!rows_.seek_near(start))
            rows_.move_to(0);
        // Tests the same flag as pick(), so the greyed rows are the ones it refuses.
        const RowFilter is_sum = [](const Row& row) { return row[VR::R_SUM]; };
        const auto greyed = [&](GridColumn column) { return column.background(colours::grey, is_sum); };
        grid_ = &grid(rows_, {greyed(column("Řádek", VR::RADEK, "9999")), greyed(column("Ozn.", VR::OZN)),
                              greyed(column("Popis řádku", VR::NAZEV).width(60))})
                     .fixed_columns()
                     .lines(18)
                     .on_pick([this] { pick(); });
        add({*grid_, buttons({button("vyber", [this] { pick(); }).named("vyber"), gap(), cancel_button()})});
    }

    std::optional<int> picked() const { return picked_; }

private:
    void opened() override { grid_->focus(); }

    void pick() {
        // An empty template has no current row to read.
        if (!rows_.has_row())
            return;
        if (rows_[VR::R_SUM]) {
            kh.stop("Toto je součový řádek. Nelze jej vybrat.");
            // The dialog stays open so that another row can be chosen.
            return grid_->focus();
        }
        picked_ = rows_[VR::RADEK];
        accept();
    }

    Cursor rows_;
    KhGrid* grid_ = nullptr;
    std::optional<int> picked_;
};

}

std::optional<int> hl_vykaz(Kh& kh, const StatementTemplate& statement, int start) {
    HlVykaz dialog(kh, statement, start);
    return dialog.run() ? dialog.picked() : std::nullopt;
}

}
