// The merge of a package's cash documents.

#include "admin/movements_merge.h"

namespace vorn::movements_merge {

// Takes the package's cash documents for importable desks in one scan, where a row is left out,
// compared with its counterpart here or appended. Existing documents are never overwritten, only
// reported when changed. Registers and balances come last.
void Merge::cash() {
    const std::set<QString> desks = importable(POKL::table, POKL::DRUPO);
    ById& documents = *cash_documents_;
    const std::set<QString> left_out = cash_left_out(desks);
    QString hlaseni;
    source(POKLADNA::table).scan([&](const Row& their_row) {
        const Row theirs = renamed(their_row);
        if (!desks.contains(theirs[POKLADNA::OZNPO].trimmed()))
            return;
        // A row with an IDH is judged by it and any other by its own ID, so rows sharing one IDH
        // are left out together.
        if (left_out.contains(theirs[POKLADNA::IDH].isEmpty() ? theirs[POKLADNA::ID] : theirs[POKLADNA::IDH])) {
            // An identity already noted keeps its text.
            left_out_.try_emplace(theirs[POKLADNA::ID], QString());
            return;
        }
        if (const auto mine = documents.find(theirs[POKLADNA::ID])) {
            if (const auto change = changed(POKLADNA::table, *mine, theirs))
                hlaseni += theirs[POKLADNA::OZNPO] + "-" + QString::number(theirs[POKLADNA::CVUPO]) + " " +
                           theirs[POKLADNA::NAZPO].trimmed() + *change + "\n";
            return;
        }
        documents.append(theirs);
        ++counts_.cash;
        taken_[theirs[POKLADNA::ID]] = {'P', theirs[POKLADNA::OZNPO], theirs[POKLADNA::OBDPO]};
    });
    report_changes("Některé pokladní doklady byly změněny:", hlaseni);
    overwrite_registers(POKL::table, POKL::DRUPO);
    lower_balances(POKL::table, POKL::DRUPO, POKL::ZUSTPO, POKL::ZUSTMPO);
}

}
