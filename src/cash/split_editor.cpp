/*
 * Edits the lines of a split document through one working row, line; loaded_ is the record it was
 * read from, or zero for a new one. Moving, inserting and removing end in load, which refills line
 * and so drops what was typed and not accepted. accept checks the line, fills in its account and
 * crown value, writes it into lines_ and renumbers. take_invoice, take_amount and correct_head
 * react to typed values, and correct_head alone changes the head.
 */
#include "cash/split_editor.h"

#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "ledger/invoice_choice.h"
#include "platform/base/picture.h"
#include "posting/kinds.h"
#include "posting/remainder.h"

namespace vorn {
namespace {

using namespace DOKLPR;

/// A positive amount is a receipt, a negative one an expense.
Row& set_signed_amount(Row& document, const Decimal& amount) {
    // An amount of 250 becomes a receipt of 250, -80 an expense of 80; the other side is zero.
    return document.set(CASPOPM, amount > 0 ? amount : 0).set(CASPOVM, amount < 0 ? -amount : 0);
}

Assignment account_of_invoice(Kh& kh, const QString& id) {
    const auto invoice = id.isEmpty() ? std::nullopt : kh.table(FAKTURY::table).find(FAKTURY::ID, id);
    return invoice ? Assignment{(*invoice)[FAKTURY::ANUFA], (*invoice)[FAKTURY::STRFA], (*invoice)[FAKTURY::ZAKFA]}
                   : Assignment{};
}

}

SplitEditor::SplitEditor(Kh& kh, Pokladna& head, MemoryRows& lines) : list(lines), kh_(kh), head_(head), lines_(lines) {
    remembered_.copy_from(head.row).set(TYPPO, payment_type::invoice);
    renumber();
    load(head.is_stored() ? 0 : 1);
}

Decimal SplitEditor::suma_r() const {
    return lines_.sum(CASPOPM) - lines_.sum(CASPOVM);
}

void SplitEditor::load_current() {
    load(list.has_row() ? list.row().number() : 0);
}

void SplitEditor::load(RecordNumber number) {
    // A number past the end means a new line, so 1 is a valid request for an empty list.
    loaded_ = number <= lines_.record_count() ? number : 0;
    list.requery();
    list.move_to(loaded_ - 1);
    if (is_new())
        return start_new_line();
    line = lines_.read(loaded_);
    if (line[TYPPO].isEmpty())
        line.set(TYPPO, payment_type::invoice);
}

void SplitEditor::start_new_line() {
    // The account of a paid invoice is nothing to offer for another line.
    const Assignment held = line[TYPPO] == payment_type::invoice ? Assignment{} : assignment_of(line);
    line = blank_cash_line();
    assign(line, held);
    line.set(DPOR, lines_.count(moves_cash) + 1)
        .set(TYPPO, remembered_[TYPPO])
        .set(CFMPO, remembered_[CFMPO])
        .set(NAZPO, remembered_[NAZPO])
        .set(NAZ2PO, remembered_[NAZ2PO]);
    // Proposes what the lines still lack to the head's amount: a head of 1000 with lines of 700
    // gives a receipt of 300, with lines of 1200 an expense of 200.
    if (moves_cash(head_.row))
        value_in_crowns(kh_, head_.row, set_signed_amount(line, head_.amount().currency - suma_r()));
}

void SplitEditor::go_up() {
    load(is_new() ? lines_.record_count() : std::max(loaded_ - 1, 1));
}

void SplitEditor::go_down() {
    if (!is_new() && moves_cash(line))
        load(loaded_ + 1);
}

void SplitEditor::insert() {
    if (is_new() || !may_change())
        return;
    lines_.insert(loaded_, lines_.blank());
    renumber();
    load(loaded_);
}

void SplitEditor::remove() {
    if (is_new() || !may_change())
        return;
    lines_.erase(loaded_);
    renumber();
    // After the last record is removed the one before it is loaded; an empty list gives 0, a new
    // line.
    load(std::min(loaded_, lines_.record_count()));
}

bool SplitEditor::accept() {
    if (!moves_cash(line))
        return kh_.refuse(kh_.tx("Zadejte částku příjmu nebo výdeje."));
    if (!may_change()) {
        load(loaded_ + 1);
        return true;
    }
    // Only a line that raises the count is refused; at 999 an existing line with an amount can
    // still be changed.
    if ((is_new() || !moves_cash(lines_.read(loaded_))) && lines_.count(moves_cash) >= most_lines)
        return kh_.refuse(kh_.tx("Doklad může mít nejvýše 999 řádků."));

    if (line[TYPPO] == payment_type::invoice)
        assign(line, account_of_invoice(kh_, line[FA_ID]));
    else if (!check_line_account(kh_, line.set(FA_ID, {}).set(ZBYFA, 0).set(ZBYFAM, 0)))
        return false;
    if (line[TYPPO] != payment_type::tax_document)
        cash_tax.copy(blank_cash_line(), line);
    value_in_crowns(kh_, head_.row, line);
    line.set(CVUPO, head_[CVUPO]).set(ROZDIL, line[CASPOPM] - line[CASPOVM]);

    // Must precede load, as start_new_line repeats remembered_.
    remembered_ = line;
    if (is_new())
        lines_.append(line);
    else
        lines_.update(lines_.read(loaded_).copy_from(line));
    renumber();
    // A new line is followed by another new one, since loaded_ is still 0; a changed one stays
    // loaded.
    load(loaded_);
    return true;
}

void SplitEditor::renumber() {
    int number = 0;
    // A line without an amount takes the number of the one before it: amounts 100, 0 and 50 are
    // numbered 1, 1 and 2.
    for (Row row : lines_.rows())
        lines_.update(row.set(DPOR, number += moves_cash(row)));
}

void SplitEditor::take_invoice() {
    // The old invoice is forgotten first, so that a number that finds nothing leaves no stale
    // link.
    line.set(FA_ID, {}).set(ZBYFA, 0).set(ZBYFAM, 0);
    if (line[TYPPO] != payment_type::invoice || line[CISPO] == 0)
        return;
    line.set(CFMPO, 0).set(NAZPO, {}).set(NAZ2PO, "platba faktury");
    // Of invoices of one number in crowns and in a foreign currency, the one in the desk's currency is paid.
    const auto invoice =
        find_open_invoice(kh_, line[CISPO], {}, in_currency_of(head_[POKLADNA::CIZMPO], head_[POKLADNA::MENAPO]));
    if (!invoice)
        return;

    const Amounts open = invoice_remainder.of(*invoice);
    line.set(FA_ID, (*invoice)[FAKTURY::ID])
        .set(ZBYFA, open.crowns)
        .set(ZBYFAM, open.currency)
        .set(CFMPO, (*invoice)[FAKTURY::CFMFA])
        .set(NAZPO, (*invoice)[FAKTURY::AD1FA]);
    if (!head_[POKLADNA::CIZMPO] && !(*invoice)[FAKTURY::CIZMFA]) {
        propose_payment(line, *invoice);
        value_in_crowns(kh_, head_.row, line);
    }
}

void SplitEditor::take_amount(const Field<Decimal>& typed) {
    clear_other_side(line, typed);
    value_in_crowns(kh_, head_.row, line);
}

void SplitEditor::correct_head() {
    const Decimal sum = suma_r();
    if (head_.is_stored() || sum == 0 || sum == head_[CASPOPM] - head_[CASPOVM])
        return;
    if (!moves_cash(head_.row) ||
        kh_.ask(kh_.tx("Opravit celkovou částku dokladu na ") + format(sum, "99 999 999.99").trimmed(), true))
        value_in_crowns(kh_, head_.row, set_signed_amount(head_.row, sum));
}

}
