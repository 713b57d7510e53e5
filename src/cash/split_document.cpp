/*
 * Stores, extends and prints a split cash document: a head row and, for each line that moves cash,
 * a row of its own tied to the head through IDH. zapsat_rozepsany writes a new one in the caller's
 * transaction, while add_parts opens a transaction for lines added to a stored head. Both store a
 * part before posting it and call akt_rozepsany on the head after the last part. stored_parts
 * turns the rows back into lines, and split_voucher builds its printed rows from the head and the
 * lines without storing them.
 */
#include "cash/split_document.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "posting/kinds.h"
#include "posting/remainder.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

using namespace POKLADNA;

/// Inside the split document's transaction.
Verdict store_part(Transaction& transaction, LineDocument& part, const Row& head, int order) {
    // The head must have its ID by now: IDH is what stored_parts and add_parts find the parts by.
    part.pokladna.set(IDH, head[ID]).set(DPOR, order).set(CVUPO, head[CVUPO]);
    part.pokladna.set(POKLADNA::UZIVATEL, head[POKLADNA::UZIVATEL]);
    return part.pokladna.zapsat_novy(transaction);
}

/// A closing has already booked the head's rest on the desk's account, against that of unidentified payments. A later
/// part takes its amount from there.
void inherit_closing(Kh& kh, Pokladna& part, const Row& head) {
    // The row was already stored by store_part, so both the table and the part in memory are
    // changed, to agree when the part is posted.
    Table& documents = kh.table(POKLADNA::table);
    documents.update(lock_for_update(documents, ID, part.id()).set(ANUPO, head[ANUPO]).set(STAPO, true));
    part.set(ANUPO, head[ANUPO]).set(STAPO, true);
}

/// One printed row for each line of the part's posting.
void add_posting_rows(Kh& kh, const Row& head, Row row, std::vector<Row>& rows) {
    LineDocument part(kh, head, row);
    part.pokladna.uctovat({}, assignment_of(row));
    for (const Row& line : part.pokladna.doklad.lines.rows()) {
        rows.push_back(row.copy_from(line));
        // The row arrives with PRVNI set. From the second posting line on, PRVNI is off and ROZDIL
        // zero, so a line of 100 posted in three rows shows its 100 once.
        row.set(DOKLPR::PRVNI, false).set(DOKLPR::ROZDIL, 0);
    }
}

}

Books books_of_split(const RowSet& lines) {
    const bool pays_invoice =
        lines.first([](const Row& line) { return line[TYPPO] == payment_type::invoice; }).has_value();
    return pays_invoice ? Books{Book::Cash, Book::Invoices, Book::Pairings} : Books{Book::Cash};
}

ChosenRemainders chosen_in_split(const RowSet& lines) {
    ChosenRemainders chosen;
    // Two lines may pay one invoice; emplace then keeps what the first of them saw.
    for (const Row& line : lines.rows(moves_cash))
        // A line that does not know what its invoice had open is judged by what it has now.
        if (line[TYPPO] == payment_type::invoice && !line[DOKLPR::FA_ID].isEmpty() &&
            (line[DOKLPR::ZBYFA] != 0 || line[DOKLPR::ZBYFAM] != 0))
            chosen.emplace(line[DOKLPR::FA_ID], Amounts{line[DOKLPR::ZBYFA], line[DOKLPR::ZBYFAM]});
    return chosen;
}

Verdict zapsat_rozepsany(Kh& kh, const PostingLocks& locks, Transaction& transaction, Pokladna& head,
                         const RowSet& lines, ChosenRemainders chosen, QStringList& left) {
    // Copying a blank line's tax fields empties those of the head; the parts carry their own.
    cash_tax.copy(blank_cash_line(), head.set(HLAV, true));
    if (Verdict stored = head.zapsat_novy(transaction); !stored)
        return stored;
    int order = 0;
    for (const Row& line : lines.rows(moves_cash)) {
        LineDocument part(kh, head.row, line);
        // Only lines that move cash are counted, so the parts get DPOR 1, 2, 3 without gaps.
        Verdict verdict = store_part(transaction, part, head.row, ++order);
        if (verdict)
            verdict = part.pair(locks, transaction, chosen);
        if (!verdict)
            return verdict;
        part.post(locks, {.period = head[OBDPO]});
        if (!part.left().isEmpty())
            left << part.left();
        // A later line of the same invoice is judged by what this one left of it.
        if (const auto seen = chosen.find(line[DOKLPR::FA_ID]); seen != chosen.end())
            if (const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, seen->first))
                seen->second = invoice_remainder.of(*invoice);
    }
    head.akt_rozepsany();
    return Verdict::stores();
}

MemoryRows stored_parts(Kh& kh, const Row& head) {
    MemoryRows lines(DOKLPR::columns);
    for (const Row& part : kh.table(POKLADNA::table).find_all(IDH, head[ID])) {
        Row line = lines.blank().copy_from(part);
        // For a desk not marked CIZMPO the amounts are taken from CASPOP and CASPOV, as
        // SplitEditor sums CASPOPM and CASPOVM.
        if (!head[CIZMPO])
            line.set(CASPOPM, part[CASPOP]).set(CASPOVM, part[CASPOV]);
        if (part[TYPPO] != payment_type::tax_document)
            cash_tax.copy(lines.blank(), line);
        lines.append(line.set(DOKLPR::ROZDIL, line[CASPOPM] - line[CASPOVM]));
    }
    lines.sort({DPOR});
    return lines;
}

bool add_parts(Kh& kh, Pokladna& head, const RowSet& lines) {
    const auto is_stored = [](const Row& line) { return !line[ID].isEmpty(); };
    return save_locked_and_tell(
        kh, "add_parts", {Book::Cash}, [&](const PostingLocks& locks, Transaction& transaction) {
            // Stored parts are counted again before anything is written: three lines with an ID
            // against four parts in the table mean that the list is out of date.
            if (std::ssize(kh.table(POKLADNA::table).find_all(IDH, head.id())) != lines.count(is_stored))
                return Verdict::refuses(kh.tx("Doklad mezitím rozepsal jiný uživatel. Nové řádky nebyly uloženy."));
            // STAPO is read from the locked row, as a closing may have set it since the head was
            // loaded.
            const Row stored_head = lock_for_update(kh.table(POKLADNA::table), ID, head.id());
            for (const Row& line : lines.rows([&](const Row& line) { return !is_stored(line) && moves_cash(line); })) {
                LineDocument part(kh, head.row, line);
                if (Verdict stored = store_part(transaction, part, head.row, line[DPOR]); !stored)
                    return stored;
                if (stored_head[STAPO])
                    inherit_closing(kh, part.pokladna, stored_head);
                part.post(locks, {});
            }
            head.akt_rozepsany();
            return Verdict::stores();
        });
}

Voucher split_voucher(Kh& kh, const Row& head, const RowSet& lines) {
    const bool lists_all_accounts = kh.dod()[DOD::PD_ROZ_UC];
    Voucher voucher{head, {}};
    for (Row row : lines.rows(moves_cash)) {
        value_in_crowns(kh, head, row.set(DOKLPR::PRVNI, true));
        if (row[TYPPO] == payment_type::invoice)
            voucher.rows.push_back(row);
        else if (lists_all_accounts)
            add_posting_rows(kh, head, row, voucher.rows);
        else
            voucher.rows.push_back(summed_up(row));
    }
    return voucher;
}

}
