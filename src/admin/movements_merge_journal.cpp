// The merge of a package's journal lines.

#include "admin/movements_merge.h"

namespace vorn::movements_merge {

// Copies the package's journal lines into the local journal, picked by what became of the
// documents they belong to. journal() asks takes_line() about each renamed line, puts in scaled
// amounts, lets check_period() lock or report the line, and then appends it with its operation.
// The choice reads taken_, lowered_ and the invoices new in this run, so those must be complete
// before journal() runs.
bool Merge::takes_line(const Row& line) const {
    const QString type = line[HLAKNIF::DTYP].left(1);
    const bool settles_invoice = line[HLAKNIF::STYP].startsWith('F');
    const QString sid = line[HLAKNIF::SID];
    if (type == "F")
        return is_new_invoice(line[HLAKNIF::DID]);
    // A taken payment is not enough for a line that settles an invoice: if that invoice is neither
    // new nor in lowered_, the line is skipped.
    if (type == "P" || type == "B" || type == "Z")
        return taken_.contains(line[HLAKNIF::DID]) &&
               (!settles_invoice || is_new_invoice(sid) || lowered_.contains(sid));
    // A write-off goes with its pairing, which is taken for the invoices new in this run.
    return settles_invoice && is_new_invoice(sid);
}

void Merge::journal() {
    kh_.notice("Vybírám položky přenos pro zaúčtování - HLAKNIF");
    ById operations(local(OPERACE::table));
    Table& lines = local(HLAKNIF::table);
    source(HLAKNIF::table).scan([&](const Row& their_row) {
        Row theirs = renamed(their_row);
        if (!takes_line(theirs))
            return;
        // The scaled amounts are keyed by the record number in the package. A line scaled to zero
        // on both sides is dropped.
        if (const auto part = scaled_lines_.find(their_row.number()); part != scaled_lines_.end()) {
            if (part->second[HLAKNIF::MD].is_zero() && part->second[HLAKNIF::DAL].is_zero())
                return;
            theirs.set(HLAKNIF::MD, part->second[HLAKNIF::MD]).set(HLAKNIF::DAL, part->second[HLAKNIF::DAL]);
        }
        // This only reports; the line is still appended without an account.
        if (theirs[HLAKNIF::UCET] == 0 && (!theirs[HLAKNIF::MD].is_zero() || !theirs[HLAKNIF::DAL].is_zero()))
            unaccounted_ << line_named(theirs) + ": řádek zaúčtování MD " + crowns(theirs[HLAKNIF::MD]) + " DAL " +
                                crowns(theirs[HLAKNIF::DAL]) + " nemá účet";
        // Must come before the append, because it may set ZAMK on the row about to be stored.
        check_period(theirs);
        const QString operation = operation_for(theirs[HLAKNIF::ID_OPERACE]);
        lines.append(lines.blank().copy_from(theirs.set(HLAKNIF::ID_OPERACE, operation)));
        // The operation is looked up under the package's own ID but stored under the local one.
        // One that is already here is kept.
        if (!operations.contains(operation))
            if (auto found = their_operations_->find(their_row[HLAKNIF::ID_OPERACE]))
                operations.append(found->set(OPERACE::ID, operation));
    });
}

void Merge::check_period(Row& line) {
    const Row dod = kh_.dod();
    const int period = line[HLAKNIF::OBDOBI];
    const QString named = posted_named(line) + " (" + format(period, "9999/99") + ")";
    const int first = dod[DOD::DOBDU1];
    // Integer division clears the month: 202401 gives 202400, so period 202400 passes as the
    // opening one while 202312 is reported. A first period of 0 turns the check off.
    const bool opening = period == first / 100 * 100;
    if (first != 0 && ((period < first && !opening) || period > dod[DOD::DOBDU2])) {
        if (!other_year_.contains(named))
            other_year_ << named;
        // A line outside the year is reported once per name and left unlocked.
        return;
    }
    // Offsets and write-offs belong to the book of the invoice that they settle.
    const QString own = line[HLAKNIF::DTYP];
    const QString type = own == "PO" || own == "BA" || own == "FD" || own == "FO" ? own : line[HLAKNIF::STYP];
    // Any other type gives 0, so a positive period counts as open.
    const int closed = type == "PO"   ? dod[DOD::DOBDZP]
                       : type == "BA" ? dod[DOD::DOBDZB]
                       : type == "FD" ? dod[DOD::DOBDZD]
                       : type == "FO" ? dod[DOD::DOBDZO]
                                      : 0;
    // The closing period itself is closed: with 202403 closed, 202403 is locked and 202404 is not.
    // A line that arrives locked is not reported.
    if (period > closed || line[HLAKNIF::ZAMK])
        return;
    line.set(HLAKNIF::ZAMK, true);
    if (!closed_.contains(named))
        closed_ << named;
}

}
