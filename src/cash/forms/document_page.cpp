/*
 * Builds the page for cash documents with one amount and keeps amounts, VAT and posting in step
 * while the user types. The boxes write straight into the row of the entry, which is shared with
 * the window around the page. Leaving an amount or the rate runs prepocet_page1, which passes
 * through show_document: the entry recalculates, then the VAT boxes and the posting grid follow.
 * The buttons for invoices and for splitting end in the same refresh and then hand the focus on
 * through the finish action.
 */
#include "cash/forms/document_page.h"

#include "cash/forms/cash_controls.h"
#include "cash/forms/fmpokl_r.h"
#include "ledger/forms/fa_saldo.h"
#include "posting/forms/fmdane.h"
#include "posting/forms/uct_grid.h"
#include "posting/kinds.h"

namespace vorn {

using namespace POKLADNA;

namespace {

constexpr int listed_lines = 4;

}

// The initializers run in the order in which the members are declared. document_ comes first
// because the boxes and the VAT callbacks after it bind to that row.
DocumentPage::DocumentPage(Kh& kh, CashEntry& entry, Action finish)
    : EntryPage(kh, entry), document_(entry.pokladna.row), finish_(std::move(finish)), split_list_(entry.split_lines),
      symbol_(number("Var. symbol (F2):", {document_, CISPO}, "9999999999")), receipt_(amount_box("Příjem:", CASPOPM)),
      vat_(fmdane(kh, {.row = document_,
                       .fields = cash_tax,
                       .castka = [this] { return taxed_amount(document_); },
                       .obdobi_zauctovani = [this] { return document_[OBDPO]; },
                       .pdp = &entry.pokladna.pdp,
                       .side = [this] { return cash_book.tax_side_of(document_); }})),
      posting_(uct_grid(kh, entry.pokladna.doklad, {.lines = listed_lines})) {
    // The flag is cleared by every leaving, whatever the key. Only an Enter that leaves the box
    // first after ask_for_invoice opens the list; after a Tab, a later Enter just moves on.
    symbol_.add_leave_rule([this](Key key) {
        if (std::exchange(asked_for_invoice_, false) && key == Key::Enter)
            faktury();
    });
    vat_.on_leave([this] { entry_.prepocet(); });
    const auto is_split = [this] { return entry_.is(payment_type::split); };
    // The posting grid and the list of split lines have opposite visibility conditions, so one
    // replaces the other. The posting of an invoice payment is displayed but cannot be edited
    // here.
    posting_.visible_when(std::not_fn(is_split)).enabled_when([this] {
        return entry_.uctovano() && !entry_.is(payment_type::invoice);
    });

    add({beside({amount_boxes(),
                 group("Daňový doklad:", {vat_}).enabled_when([this] { return entry_.is(payment_type::tax_document); }),
                 group("Partner a popis", {partner_boxes(document_, "Název:"), text("Popis:", {document_, NAZ2PO})})}),
         posting_bar(), posting_, split_grid(kh, split_list_).lines(listed_lines).visible_when(is_split)});
}

// The other side is cleared before the recalculation, so that the balance and the VAT are worked
// out from the side just typed.
PlainBox& DocumentPage::amount_box(const QString& caption, const Field<Decimal>& field) {
    return amount(caption, {document_, field}).on_leave([this, field] {
        clear_other_side(document_, field);
        prepocet_page1();
    });
}

Control& DocumentPage::amount_boxes() {
    // Enter reaches the expense only while the receipt is 0: after a receipt of 500 it passes the
    // box by. Other keys still get there, so a receipt can be changed into an expense.
    const auto needs_expense = [this](Key key) { return key != Key::Enter || document_[CASPOPM] == 0; };
    return group("Částka", {symbol_, receipt_, amount_box("Výdej:", CASPOVM).on_enter(needs_expense),
                            number("Kurz:", {document_, KURSPO}, "99 999.999")
                                .enabled_when([this] { return document_[CIZMPO]; })
                                .on_leave([this] { prepocet_page1(); }),
                            shown("Příjem v Kč:", {document_, CASPOP}, amount_picture),
                            shown("Výdej v Kč:", {document_, CASPOV}, amount_picture)});
}

Control& DocumentPage::posting_bar() {
    // The list of types is captured by value because the condition is evaluated long after this
    // method has returned.
    const auto for_types = [this](Button& made, std::vector<const char*> types) -> Button& {
        return made.visible_when(
            [this, types] { return std::ranges::any_of(types, [this](const char* type) { return entry_.is(type); }); });
    };
    Button& invoices = button("faktury", [this] { faktury(); }).tip("Vyhledat v seznamu neuhrazených faktur");
    Button& post = button("účtovat", [this] { uctovat(); }).tip("Nastavit zaúčtování");
    Button& split = button("rozepsat", [this] { rozepsat(); }).tip("Rozepsat doklad na dílčí doklady");
    // The chosen invoice is dropped only when the grid reports that it was erased. The focus moves
    // in either case, to the button that the current type shows.
    const auto erase = [this, &invoices, &post] {
        if (posting_.smaz_vse())
            entry_.choose_invoice({});
        (entry_.is(payment_type::invoice) ? invoices : post).focus();
    };
    return row({for_types(invoices.icon(icons::pair), {payment_type::invoice}),
                for_types(post, {payment_type::tax_document, payment_type::universal}),
                for_types(split.icon(icons::details), {payment_type::split}),
                icon_button(icons::clear, "Vymazat účtování", erase).unchecked().visible_when([this] {
                    return !entry_.is(payment_type::split);
                })});
}

// The recalculation goes first, since the VAT side and the grid are derived from the amounts it
// settles.
void DocumentPage::show_document() {
    entry_.prepocet();
    vat_.follow_side();
    posting_.nastav();
}

// A negative balance only brings a notice here and typing continues: -100 is reported, 0 is not.
void DocumentPage::prepocet_page1() {
    show_document();
    if (entry_.stav_kon() < 0)
        kh_.oznam("Stav v pokladně je menší než 0. Doklad nebude možné uložit.");
}

void DocumentPage::ask_for_invoice() {
    asked_for_invoice_ = true;
    symbol_.focus();
}

void DocumentPage::focus_wrong_line() {
    if (posting_.is_enabled())
        posting_.focus_line(entry_.pokladna.doklad.line_to_correct());
}

void DocumentPage::faktury() {
    // Taken before the choice, which may itself fill in the amount. A document that already had
    // one is only refreshed, without the notice about a negative balance.
    const bool had_amount = moves_cash(document_);
    entry_.choose_invoice(fa_saldo(kh_, cash_book.invoice_side_of(document_), document_[CISPO]));
    had_amount ? show_document() : prepocet_page1();
    finish_();
}

void DocumentPage::uctovat() {
    entry_.uctovat();
    // The grid takes the focus only once it is enabled.
    form().refresh();
    posting_.focus_last_line();
}

void DocumentPage::rozepsat() {
    // A split document carries no invoice of its own, so any earlier choice is dropped before the
    // dialog opens.
    entry_.choose_invoice({});
    const bool confirmed = fmpokl_r(kh_, entry_.pokladna, entry_.split_lines);
    // The refresh is needed after a cancelled dialog too, because the lines stay as edited.
    show_document();
    if (confirmed)
        finish_();
}

}
