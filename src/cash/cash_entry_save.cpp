// The check, the print and the save of the document being entered.

#include "cash/cash_entry.h"
#include "cash/split_document.h"
#include "frame/kh.h"
#include "posting/kinds.h"
#include "posting/payment_save.h"
#include "posting/voucher_print.h"

namespace vorn {
namespace {

using namespace POKLADNA;

constexpr auto amount_missing = "Doplňte částku.";

}

// A group document needs an existing desk, any other an amount. The voucher is made from the
// document as typed, and nothing is saved here.
bool CashEntry::tisk_dokladu() {
    if (is_group() && !cash_book.find_unit(kh_, pokladna.row))
        return kh_.refuse(kh_.tx("Není zvolená pokladna."));
    if (!is_group() && !moves_cash(pokladna.row))
        return kh_.refuse(kh_.tx(amount_missing));

    // Brings the crowns, the number and the posting up to date before the voucher is built from
    // them.
    prepocet();
    const Row& head = pokladna.row;
    const Voucher voucher = is(payment_type::bulk_receipt)      ? bulk.voucher(head)
                            : is(payment_type::summary_expense) ? summary.voucher(head)
                            : is(payment_type::split)           ? split_voucher(kh_, head, split_lines)
                                                                : Voucher{head, pokladna.doklad.lines.rows()};
    // The voucher has its own head; the document takes the number from it, so that the window
    // shows the one that was printed.
    pokladna.set(CVUPO, voucher.head[CVUPO]);
    vorn::tisk_dokladu(kh_, voucher, PrintWay::AtOnce);
    return true;
}

// The date is remembered before novy_radek, which clears the row and offers that date again. After
// a refusal neither happens, and the typed document stays in the window.
CashEntry::Outcome CashEntry::uloz() {
    if (const Outcome checked = check(); checked != Outcome::Saved)
        return checked;
    if (!store())
        return Outcome::Refused;
    datum_po_ = pokladna[DATPO];
    novy_radek(pokladna[OZNPO]);
    return Outcome::Saved;
}

// Saved here means only that nothing was objected to; the writing is left to store().
CashEntry::Outcome CashEntry::check() {
    if (!check_date())
        return Outcome::WrongDate;
    // The group types keep their amounts in their own lists, so the check of the head's amount
    // does not apply to them.
    if (is_group())
        return Outcome::Saved;
    if (!moves_cash(pokladna.row)) {
        kh_.stop(kh_.tx(amount_missing));
        return Outcome::NoAmount;
    }
    // The check below has to see the crowns and the posting that belong to the amounts as they are
    // now.
    prepocet();
    switch (payment_save::check(kh_, pokladna, writes_posting())) {
    case payment_save::Checked::Refused:
        return Outcome::Refused;
    case payment_save::Checked::WrongPosting:
        return Outcome::WrongPosting;
    case payment_save::Checked::Ok:
        return Outcome::Saved;
    }
    return Outcome::Saved;
}

// A payment of a chosen invoice and a split document are left out, because store() hands them to
// sparovat and zapsat_rozepsany. A document of the invoice type without a chosen invoice can still
// carry its own posting.
bool CashEntry::writes_posting() const {
    const bool pays_invoice = is(payment_type::invoice) && !id_fa_.isEmpty();
    return uctovano() && !pays_invoice && !is(payment_type::split) && pokladna.doklad.has_amounts();
}

bool CashEntry::store() {
    if (is(payment_type::bulk_receipt))
        return bulk.uloz(pokladna.row);
    if (is(payment_type::summary_expense))
        return summary.uloz(pokladna.row);

    // A copy is saved, so that a save that fails halfway leaves no trace in the typed document. Its number is taken
    // under the lock.
    Pokladna document(kh_);
    document.row = pokladna.row;
    document.pdp = pokladna.pdp;
    document.set(CVUPO, 0);
    // A payment of an invoice ends here. It is handed the invoice as it was when chosen, and the
    // stored row only when no such copy is held.
    if (const auto invoice = paid_invoice())
        return document.sparovat(chosen_invoice_.value_or(*invoice));

    const bool is_split = is(payment_type::split);
    // The invoices that another station paid since the lines chose them are asked about before anything is locked.
    const ChosenRemainders chosen = is_split ? chosen_in_split(split_lines) : ChosenRemainders{};
    std::vector<std::pair<Row, Amounts>> changed;
    // Only invoices that can be read and that differ from their chosen state are collected. For a
    // document that is not split the list stays empty.
    for (const auto& [invoice_id, when_chosen] : chosen)
        if (const auto invoice = ChosenInvoice::read(kh_, invoice_id, when_chosen); invoice && invoice->changed())
            changed.emplace_back(invoice->invoice, when_chosen);
    if (!pairs_changed_invoices(kh_, changed))
        return false;
    // Null when the document is to be saved without a posting of its own. The lines stay in the
    // typed document and are only pointed to, as the copy takes over just the row and pdp.
    const Doklad* posting = writes_posting() ? &pokladna.doklad : nullptr;
    QStringList left;
    const bool stored = payment_save::lock_and_write(
        kh_, document, is_split ? books_of_split(split_lines) : Books{Book::Cash},
        [&](const PostingLocks& locks, Transaction& transaction) {
            // Each run of this function starts with no messages, so none from an earlier run could
            // be shown twice.
            left.clear();
            return is_split ? zapsat_rozepsany(kh_, locks, transaction, document, split_lines, chosen, left)
                            : payment_save::write_posted(locks, transaction, document, posting);
        });
    // What the lines left of invoices paid meanwhile is told once the locks are let go.
    if (stored && !left.isEmpty())
        kh_.warn(left.join("\n\n"));
    return stored;
}

}
