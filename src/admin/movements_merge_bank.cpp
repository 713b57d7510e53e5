// The merge of a package's bank items.

#include "admin/movements_merge.h"

namespace vorn::movements_merge {

// Appends the package's bank items on importable accounts that are not here yet, under their
// renamed identities, and only compares and reports those already here. Registers and balances
// follow the scan, once every item has been taken, compared or withheld.
void Merge::bank() {
    const std::set<QString> accounts = importable(UCTYB::table, UCTYB::DRUUC);
    ById& items = *bank_items_;
    QString hlaseni;
    source(PLATBY::table).scan([&](const Row& their_row) {
        const Row theirs = renamed(their_row);
        if (!accounts.contains(theirs[PLATBY::BANPL].trimmed()))
            return;
        // An item already here is not left out even when left_out_ names it; it goes on to the
        // comparison.
        if (left_out_.contains(theirs[PLATBY::ID]) && !items.contains(theirs[PLATBY::ID])) {
            tell_left_out(theirs[PLATBY::ID],
                          "Chyba při zatřídění platby " + theirs[PLATBY::BANPL] + "-" + statement_text(theirs));
            // The second amount is CASPLM for an item in a currency, else CASPL again.
            withhold(UCTYB::table, theirs[PLATBY::BANPL],
                     {theirs[PLATBY::CASPL], theirs[PLATBY::CIZMPL] ? theirs[PLATBY::CASPLM] : theirs[PLATBY::CASPL]});
            return;
        }
        if (const auto mine = items.find(theirs[PLATBY::ID])) {
            if (const auto change = changed(PLATBY::table, *mine, theirs))
                hlaseni += theirs[PLATBY::BANPL] + "-" + statement_text(theirs).trimmed() + " " +
                           theirs[PLATBY::ADRPL].trimmed() + *change + "\n";
            return;
        }
        items.append(theirs);
        ++counts_.bank;
        taken_[theirs[PLATBY::ID]] = {'B', theirs[PLATBY::BANPL], theirs[PLATBY::OBDPL]};
    });
    report_changes("Některé doklady v bance byly změněny:", hlaseni);
    overwrite_registers(UCTYB::table, UCTYB::DRUUC);
    lower_balances(UCTYB::table, UCTYB::DRUUC, UCTYB::ZUSTUC, UCTYB::ZUSTMUC);
}

}
