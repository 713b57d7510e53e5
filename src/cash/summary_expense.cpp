/*
 * Holds the items of a summary expense and edits them one at a time: go_to loads a record into
 * line, accept writes it back and moves on. voucher and uloz then take only the items that move
 * cash.
 */
#include "cash/summary_expense.h"

#include "frame/kh.h"
#include "posting/kinds.h"

namespace vorn {

using namespace DOKLPS;

SummaryExpense::SummaryExpense(Kh& kh) : kh_(kh) {
    clear();
}

void SummaryExpense::clear() {
    rows_.clear();
    go_to(1);
}

void SummaryExpense::go_to(RecordNumber number) {
    // Asking for the record after the last one adds it; this keeps a row in the list after clear
    // and remove.
    if (number > rows_.record_count())
        rows_.append(rows_.blank());
    list_.requery();
    list_.move_to_record(loaded_ = number);
    line = rows_.read(number);
    if (line[TYPPO].isEmpty())
        line.set(TYPPO, kh_.firm().cfdph ? payment_type::tax_document : payment_type::universal);
}

void SummaryExpense::doklps_nacti() {
    // Loads only when the cursor has moved, so that a refresh on the same row keeps what was
    // typed.
    if (list_.has_row() && list_.row().number() != loaded_)
        go_to(list_.row().number());
}

bool SummaryExpense::accept() {
    if (!check_line_account(kh_, line))
        return false;
    if (line[TYPPO] != payment_type::tax_document)
        cash_tax.copy(rows_.blank(), line);
    rows_.update(rows_.read(loaded_).copy_from(line).set(CASPOVM, line[CASPOV]));

    // Only the last row gets a follower; accepting an earlier one loads the existing next row.
    if (loaded_ == rows_.record_count()) {
        Row next = rows_.blank().set(TYPPO, line[TYPPO]).set(CFMPO, line[CFMPO]);
        assign(next.set(NAZPO, line[NAZPO]).set(DIC, line[DIC]), assignment_of(line));
        rows_.append(next);
    }
    go_to(loaded_ + 1);
    return true;
}

void SummaryExpense::go_up() {
    go_to(std::max(loaded_ - 1, 1));
}

void SummaryExpense::go_down() {
    if (line[CASPOV] != 0)
        go_to(std::min(loaded_ + 1, rows_.record_count()));
}

void SummaryExpense::insert() {
    rows_.insert(loaded_, rows_.blank());
    go_to(loaded_);
}

void SummaryExpense::remove() {
    rows_.erase(loaded_);
    go_to(loaded_);
}

Voucher SummaryExpense::voucher(const Row& head) const {
    // The total is negative, as the items are expenses.
    return group_voucher(kh_, head, rows_.rows(moves_cash), -suma_s());
}

bool SummaryExpense::uloz(const Row& head) const {
    const std::vector<Row> items = rows_.rows(moves_cash);
    if (items.empty())
        return kh_.refuse(kh_.tx("Doplňte částku."));
    return store_group(kh_, head, items, {Book::Cash});
}

}
