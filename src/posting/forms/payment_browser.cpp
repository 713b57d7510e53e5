/*
 * Carries out the actions of a payment list on the payment behind the current row. The row serves
 * mainly for its identity: posting, pairing and the tax document read the stored payment first,
 * since the list may be out of date. What differs between books comes from `book_`, the invoice
 * picker and the virtual `payment` and `oductovat`. A payment that has disappeared is reported or
 * the action simply ends, depending on the action.
 */
#include "posting/forms/payment_browser.h"

#include "frame/kh.h"
#include "posting/forms/fmdd_pl.h"
#include "posting/forms/opruct.h"
#include "posting/payment_list.h"
#include "ui/controls/button.h"

namespace vorn {

PaymentBrowser::PaymentBrowser(Station& station, const PaymentBook& book, bool unposted_only, const char* not_found,
                               InvoicePicker pick_invoice)
    : Browser(station), book_(book), unposted_only_(unposted_only), not_found_(not_found), pick_invoice_(pick_invoice) {
}

std::optional<Row> PaymentBrowser::stored(const Row& row) {
    return kh.table(book_.table).find(book_.id, row[book_.id]);
}

std::unique_ptr<Payment> PaymentBrowser::loaded(const Row& row) {
    std::unique_ptr<Payment> document = payment();
    if (document->nacti(row[book_.id]))
        return document;
    refuse_missing();
    return nullptr;
}

// Judges by the list's own row, so it suits enabling a button; `cast` and `sparovat_fa` check the
// stored payment again.
bool PaymentBrowser::settles() const {
    return list().has_row() && payment_list::may_settle(book_, list().row());
}

void PaymentBrowser::refuse_missing() const {
    kh.refuse(kh.tx(not_found_));
}

void PaymentBrowser::vyber(const Row& row) {
    open(row, is_read_only() ? DocumentMode::ReadOnly : DocumentMode::View);
}

void PaymentBrowser::open(const Row& row, DocumentMode mode) {
    // A reader's request to correct is ignored without a message.
    if (is_read_only() && mode == DocumentMode::Correct)
        return;
    if (!show_document(kh, row[book_.id], mode))
        refuse_missing();
}

void PaymentBrowser::open_menu(const Row& row) {
    QStringList items{kh.tx("Otevřít platbu")};
    if (!is_read_only())
        items << kh.tx("Opravit");
    const auto chosen = kh.prompts().choose({}, items);
    // Index 0 is opening; the only other item, correcting, is in the menu just for users who may
    // write.
    if (chosen)
        *chosen == 0 ? vyber(row) : open(row, DocumentMode::Correct);
}

void PaymentBrowser::zauctovat(const Row& row) {
    const auto document = stored(row);
    if (!document) {
        refuse_missing();
        return;
    }
    // Capturing by reference is fine here, because the function is called before
    // `zauctovat_platbu` returns.
    zauctovat_platbu(kh, book_, *document, unposted_only_, is_read_only(), [&] { oductovat(row, false); });
}

void PaymentBrowser::cast(const Row& row) {
    const auto document = stored(row);
    // A payment that is gone or no longer open ends the action without a message from here.
    if (document && payment_list::is_still_open(kh, book_, *document))
        oductovat(row, true);
}

Control& PaymentBrowser::tax_document_button() {
    return button(" Daň.d.", with_row([this](const Row& row) { tisk_ddpl(row); }))
        .tip("Tisk daňového dokladu k přijaté platbě")
        .enabled_when([this] { return list().has_row() && book_.has_tax_document(list().row()); })
        .for_viewers();
}

void PaymentBrowser::tisk_ddpl(const Row& row) {
    const auto document = stored(row);
    if (!document) {
        kh.refuse(kh.tx(book_.tax_document_missing));
        return;
    }
    // The button was enabled from the list's row, so the rule is applied again to the stored
    // payment.
    if (!book_.has_tax_document(*document)) {
        kh.refuse(kh.tx(book_.no_tax_document));
        return;
    }
    // The qualifier is needed: the member of the same name hides the free function.
    vorn::tisk_ddpl(kh, *document, !is_read_only());
}

void PaymentBrowser::tisk(const std::vector<ListPrint>& prints) {
    QStringList names;
    for (const ListPrint& print : prints)
        names << kh.tx(print.name);
    const auto chosen = kh.prompts().choose({}, names);
    // The focus returns before the print starts, and also when nothing was chosen.
    table().focus();
    if (chosen)
        prints[*chosen].print();
}

void PaymentBrowser::sparovat_fa(const Row& row) {
    const auto document = stored(row);
    if (!document || !payment_list::is_still_open(kh, book_, *document))
        return;
    std::unique_ptr<Payment> paying = payment();
    // The payment is loaded as a whole after the check, because the pairing works on a `Payment`,
    // not on a bare row.
    if (!paying->nacti(row[book_.id]))
        return;
    const Row& paid_by = paying->row;
    payment_list::pair_with(kh, *paying,
                            pick_invoice_(kh, book_.invoice_side_of(paid_by), paid_by[book_.variable_symbol]));
    // The row is announced as changed whatever came of the picking and pairing.
    kh.row_changed(paying->id());
}

}
