// The merge of a package's invoices.

#include "admin/movements_merge.h"

namespace vorn::movements_merge {

// Appends the package's new invoices and reports how the ones already held here differ. Rows are
// matched by ID after renamed(), and left_out_ must be filled beforehand, because it decides how
// much of a new invoice is still open. The IDs of appended invoices go into new_invoices_. drop()
// works the other way and takes local invoices out again, unless the journal refers to them.
void Merge::invoices() {
    const std::set<QString> kinds = importable(DRUFAKT::table, DRUFAKT::DRUFA);
    ById& invoices = *invoices_;
    // A new invoice keeps open what the payments left out paid of it.
    std::map<QString, Amounts> unpaid;
    // One payment can have rows for several invoices. If 600 of it go to a missing invoice and 400
    // to a new one, the whole payment stays out and the new invoice gets its 400 back.
    source(PLAFA::table).scan([&](const Row& their_row) {
        const Row theirs = renamed(their_row);
        if (left_out_.contains(theirs[PLAFA::ZIDPL])) {
            Amounts& sum = unpaid[theirs[PLAFA::ZIDFA]];
            sum.crowns += theirs[PLAFA::ZCASFA];
            sum.currency += theirs[PLAFA::ZCASFAM];
        }
    });
    QString hlaseni;
    source(FAKTURY::table).scan([&](const Row& their_row) {
        Row theirs = renamed(their_row);
        if (!kinds.contains(theirs[FAKTURY::DRUFA].trimmed()))
            return;
        // An invoice that is already here is only compared, so its balance and other fields stay
        // as they are.
        if (const auto mine = invoices.find(theirs[FAKTURY::ID])) {
            if (const auto change = changed(FAKTURY::table, *mine, theirs))
                hlaseni += theirs[FAKTURY::DRUFA] + "-" + QString::number(theirs[FAKTURY::SBOFA]) + " " +
                           theirs[FAKTURY::AD1FA].trimmed() + *change + "\n";
            return;
        }
        if (const auto open = unpaid.find(theirs[FAKTURY::ID]); open != unpaid.end()) {
            theirs.set(FAKTURY::ZBYFA, theirs[FAKTURY::ZBYFA] + open->second.crowns)
                .set(FAKTURY::ZBYFAM, theirs[FAKTURY::ZBYFAM] + open->second.currency);
            // The flag is worked out again from the raised balances: 0 + 400 clears it. The
            // currency balance counts only when CIZMFA is set.
            theirs.set(FAKTURY::ZRUFA,
                       theirs[FAKTURY::ZBYFA] == 0 && (!theirs[FAKTURY::CIZMFA] || theirs[FAKTURY::ZBYFAM] == 0));
        }
        invoices.append(theirs);
        ++(theirs[FAKTURY::SMEFA] == "D" ? counts_.received : counts_.issued);
        new_invoices_.insert(theirs[FAKTURY::ID]);
    });
    report_changes("Některé faktury byly změněny:", hlaseni);
    overwrite_registers(DRUFAKT::table, DRUFAKT::DRUFA);
}

void Merge::drop(const std::vector<Row>& dropped) {
    if (dropped.empty())
        return;
    std::set<QString> posted;
    local(HLAKNIF::table).scan([&](const Row& line) {
        posted.insert(line[HLAKNIF::DID]);
        posted.insert(line[HLAKNIF::SID]);
    });
    Table& invoices = local(FAKTURY::table);
    for (Row invoice : dropped) {
        // Reads the row again by its number, so that the change starts from what the table holds
        // now and not from the caller's copy.
        invoice = invoices.read(invoice.number());
        // An invoice named by a journal line, as DID or SID, stays with both amounts at zero;
        // removing it would leave that line pointing at nothing.
        if (posted.contains(invoice[FAKTURY::ID]))
            invoices.update(invoice.set(FAKTURY::ZBYFAR, Decimal()).set(FAKTURY::ZBYFARM, Decimal()));
        else
            invoices.remove(invoice);
    }
}

}
