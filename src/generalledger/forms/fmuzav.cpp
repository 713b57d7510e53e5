/*
 * Shows the units of one book with their periods and closes the book's period for posting or for
 * entry. The book comes from the form's argument, and usefiles then makes closing_, the cursor
 * units_ over its rows and the grid, in that order. The closing itself is done by closing_, after
 * which the rows are read again.
 */
#include "generalledger/forms/fmuzav.h"

#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace PUZAV;

// The default covers both invoice books; JournalBook::All never gets here, as usefiles turns it
// away first.
const char* name_caption(JournalBook book) {
    switch (book) {
    case JournalBook::Cash:
        return "Název pokladny";
    case JournalBook::Bank:
        return "Název banky";
    default:
        return "Název druhu faktur";
    }
}

}

FmUzav::FmUzav(Station& station, const FormArguments& arguments)
    : FrmParent(station), book_(journal_book(arguments.argument.to_text())) {}

// Returns false when there is no single book to close, before closing_ and units_ exist. The other
// methods use both without a check, so they rely on this having succeeded.
bool FmUzav::usefiles() {
    // Only the four books close periods, each on its own.
    if (book_ == JournalBook::All)
        return false;
    closing_.emplace(kh, book_);
    units_.emplace(closing_->units());
    const bool per_unit = closing_->jednotlive();
    // Builds the condition for a tick box: units must be closable singly, and the row's period
    // must not lie beyond the one being closed. With 202404 being closed, a unit at 202403 or
    // 202404 may be ticked, one at 202405 may not. The field is held by reference, so it must
    // outlive the grid.
    const auto may_tick = [this, per_unit](const Field<int>& period) {
        return [this, per_unit, &period] { return per_unit && units_->row()[period] <= closing_->uobd(); };
    };
    GridColumns columns{
        column("Dr.", DRUH),
        column(name_caption(book_), NAZEV).stretch(),
        column("An.účet", UCET, account_picture(kh)),
        column("Nezaučt.", NEZAUCT, "99999"),
    };
    // Books without an entry period get neither of its two columns, and its button below stays
    // disabled.
    if (closing_->has_entry_period()) {
        columns.push_back(column("Pořiz.obd.", OBD_POR, "9999/99").background(colours::light_green, [](const Row& row) {
            return row[POVOL_POR];
        }));
        columns.push_back(column("Uzavřít", UZAV_POR).tickable({}, may_tick(OBD_POR)));
    }
    columns.push_back(column("Akt.obd.", OBDOBI, "9999/99").background(colours::light_green, [](const Row& row) {
        return row[POVOL];
    }));
    columns.push_back(column("Uzavřít", UZAVRIT).tickable({}, may_tick(OBDOBI)));
    grid_ = &grid(*units_, columns).fixed_columns().lines(8).named("grid");

    add({
        shown(
            "Uzavírané období:", [this] { return closing_->uobd(); }, "9999/99")
            .named("uobd"),
        *grid_,
        buttons({button("Uzavřít období pro účtování", [this] { close_posting_period(); })
                     .named("cmb_uctovani")
                     .tip("Uzavře se období pro účtování")
                     .enabled_when([this] { return may_close_now(); }),
                 button("Uzavřít období pro pořízení", [this] { close_entry_period(); })
                     .named("cmb_porizeni")
                     .tip("Uzavře se období pro pořízení, období pro zaúčtování se ponechá")
                     .enabled_when([this] { return may_close_now() && closing_->has_entry_period(); }),
                 gap(), cancel_button("Konec")}),
    });
    return true;
}

// Shared by both buttons, so neither can close a period while the book is ahead of the firm.
bool FmUzav::may_close_now() const {
    return !closing_->is_ahead_of_firm();
}

void FmUzav::close_posting_period() {
    closing_->close_posting_period();
    // The closing changes the units' periods, so the rows are read again before the grid is shown.
    units_->requery();
    grid_->focus();
}

void FmUzav::close_entry_period() {
    closing_->close_entry_period();
    units_->requery();
    grid_->focus();
}

}
