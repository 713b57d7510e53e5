/*
 * Lets the user type the lines of a summary expense one at a time. The item fields are bound to
 * the summary's current line, so accepting, moving, inserting, removing or picking a line changes
 * that line first and redraws the fields afterwards. The employee is kept on the cash document
 * itself, not on the line.
 */
#include "cash/forms/cash_controls.h"
#include "cash/forms/entry_page.h"
#include "posting/forms/fmdane.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

using namespace DOKLPS;

/// The employee, the one item being typed, and the list of all items.
class SummaryExpensePage final : public EntryPage {
public:
    SummaryExpensePage(Kh& kh, CashEntry& entry) : EntryPage(kh, entry) {
        // Reads the current line at each call, so the tax group follows the type of whichever line
        // is being edited.
        const auto has_vat = [this] { return line_[TYPPO] == payment_type::tax_document; };
        // When accept() answers false, nothing is redrawn here and the typed values stay in the
        // fields.
        const auto accept = [this] {
            if (summary_.accept())
                show_line();
        };
        type_.on_change([this] { amount_.focus(); });
        add({beside(
                 {group("Položka", {employee_, type_, amount_, number("Číslo dokladu:", {line_, CISPO}, "9999999999")}),
                  group("Daňový doklad:", {vat_}).enabled_when(has_vat),
                  group("Partner a zaúčtování", {partner_boxes(line_, "Popis:"),
                                                 line_account_boxes(line_, "Zaúčtovat: účet:", "stř.:", "zak.:"),
                                                 buttons({button("OK", accept)})})}),
             list_bar(), list()});
    }

    void show_document() override { vat_.nastav(tax_side::purchase); }
    void focus_first() override { employee_.focus(); }

private:
    Control& list_bar() {
        return row({heading("Položky dokladu:"), line_up_button(moving(&SummaryExpense::go_up)),
                    line_down_button(moving(&SummaryExpense::go_down)),
                    insert_line_button(moving(&SummaryExpense::insert)),
                    remove_line_button(moving(&SummaryExpense::remove)), gap(),
                    shown(
                        "Kč:", [this] { return summary_.suma_s(); }, amount_picture)
                        .named("suma_s")});
    }

    Control& list() {
        // The rates are read while the page is being built, so the two headings keep them for as
        // long as the page exists.
        const auto vat_head = [](const Decimal& rate) -> QString { return "DPH " + tx_sazba(rate) + "%"; };
        return grid(summary_.list(), {column("Částka", CASPOV, amount_picture), column("Popis", NAZPO),
                                      column(vat_head(kh_.firm().cfsd1), DANPO1, amount_picture),
                                      column(vat_head(kh_.firm().cfsd2), DANPO2, amount_picture),
                                      column("Účet", UCET, account_picture(kh_))})
            .named("items")
            .fixed_columns()
            .lines(4)
            .skip_tab()
            .on_move([this](Key key) {
                // The line has to be loaded before either redraw. A mouse click also sends the
                // focus to the type, while a keyboard move leaves it alone, so the next key can go
                // on through the list.
                summary_.doklps_nacti();
                key == Key::Mouse ? show_line() : show_document();
            });
    }

    Action moving(void (SummaryExpense::*move)()) {
        return [this, move] {
            (summary_.*move)();
            show_line();
        };
    }

    void show_line() {
        show_document();
        type_.focus();
    }

    // Members are initialised in the order they are declared: the line needs the summary, and the
    // controls bind to the line. The constructor body then only lays out controls that already
    // exist.
    SummaryExpense& summary_ = entry_.summary;
    Row& line_ = summary_.line;
    Control& employee_ = text("Pracovník:", {entry_.pokladna.row, POKLADNA::NAZ2PO}).width(18);
    ComboBox& type_ = choice("Typ:", {line_, TYPPO}, posted_line_types(kh_)).named("line_type");
    Control& amount_ = amount("Výdej v Kč:", {line_, CASPOV}, "99 999 999.99");
    // The amount and the period are passed as functions, so the tax fields work with their values
    // at the time of the call, not at construction.
    Fmdane& vat_ = fmdane(kh_, {.row = line_,
                                .fields = cash_tax,
                                .castka = [this] { return line_[CASPOV]; },
                                .obdobi_zauctovani = [this] { return entry_.pokladna[POKLADNA::OBDPO]; }});
};

}

EntryPage& summary_expense_page(Kh& kh, CashEntry& entry) {
    return *new SummaryExpensePage(kh, entry);
}

}
