/*
 * Builds the entry page for money that a driver brings for several invoices. The page keeps no
 * amounts itself: the grid edits the list of entry_.bulk, the callbacks hand the work on a line to
 * that BulkReceipt, and the total is asked of it too.
 */
#include "cash/forms/cash_controls.h"
#include "cash/forms/entry_page.h"

namespace vorn {
namespace {

using namespace DOKLPH;

/// The driver, and the grid of the invoices that he was paid for.
class BulkReceiptPage final : public EntryPage {
public:
    BulkReceiptPage(Kh& kh, CashEntry& entry) : EntryPage(kh, entry) {
        add({driver_, invoices_,
             row({insert_line_button(changing(&BulkReceipt::insert)),
                  remove_line_button(changing(&BulkReceipt::remove)), gap(), label("Příjem celkem:"),
                  shown(
                      "Kč:", [this] { return bulk_.suma_h(); }, amount_picture)
                      .named("suma_h")})});
    }

    void focus_first() override { driver_.focus(); }
    void focus_amount() override { invoices_.focus_cell(CISFA); }

private:
    GridColumns columns() {
        // Enter in the paid amount calls extend; leaving the cell by another key does nothing
        // here.
        const auto paid = [this](Key key) {
            if (key == Key::Enter)
                bulk_.extend();
        };
        return {column(number("Č. faktury", CISFA, "9999999999").on_leave([this] { bulk_.nactifakt(); })),
                column("Splatnost", DATFA),
                column("DR", DRUFA),
                column("Sb.č.", SBOFA),
                column(text("Odběratel", AD1FA).on_leave([this] { bulk_.take_customer(); })),
                column("K úhradě", ZBYFA, amount_picture),
                column(amount("Uhrazeno", UHRADA).on_leave(paid))};
    }

    Action changing(void (BulkReceipt::*change)()) {
        // After the change the focus goes back to the invoice number, so the user can type on
        // without reaching for the grid.
        return [this, change] {
            (bulk_.*change)();
            focus_amount();
        };
    }

    // Must stay declared before invoices_: members are initialised in this order, and the grid is
    // built from bulk_.list().
    BulkReceipt& bulk_ = entry_.bulk;
    Control& driver_ = text("Řidič (2. řádek poznámky):", {entry_.pokladna.row, POKLADNA::NAZ2PO});
    KhGrid& invoices_ = grid(bulk_.list(), columns()).named("invoices").fixed_columns().lines(6).appends();
};

}

EntryPage& bulk_receipt_page(Kh& kh, CashEntry& entry) {
    return *new BulkReceiptPage(kh, entry);
}

}
