// The merge of a package's other documents, with their ledger lines and VAT records.

#include "admin/movements_merge.h"

namespace vorn::movements_merge {

// Takes documents of the kinds whose import is allowed here and appends those not yet known. The
// ids of the appended ones are gathered in pom_id, and the ledger lines and VAT records that
// follow are filtered by it, so the scan of documents has to finish first. A document already here
// gets just its designation, and its other differences are reported.
void Merge::other_documents() {
    const std::set<QString> kinds = importable(DRUDOKL::table, DRUDOKL::DRUH);
    ById& documents = *other_documents_;
    std::set<QString> pom_id;
    QString hlaseni;
    source(IDOKLADY::table).scan([&](const Row& their_row) {
        const Row theirs = renamed(their_row);
        if (!kinds.contains(theirs[IDOKLADY::DRUH].trimmed()))
            return;
        if (auto mine = documents.find(theirs[IDOKLADY::ID])) {
            // Its designation is taken; the rest is told.
            if (const auto change = changed(IDOKLADY::table, *mine, theirs))
                hlaseni += theirs[IDOKLADY::DRUH] + "-" + QString::number(theirs[IDOKLADY::DOKLAD]) + " " +
                           theirs[IDOKLADY::POZN].trimmed() + *change + "\n";
            local(IDOKLADY::table).update(mine->set(IDOKLADY::POZN, theirs[IDOKLADY::POZN]));
            return;
        }
        documents.append(theirs); // with its corrections
        ++counts_.other;
        // Ids are noted just for documents appended in this run, so a later import does not append
        // the lines of an older document again.
        pom_id.insert(theirs[IDOKLADY::ID]);
    });
    source(KNIHA::table).scan([&](const Row& their_line) {
        const Row line = renamed(their_line);
        if (pom_id.contains(line[KNIHA::DID]))
            local(KNIHA::table).append(local(KNIHA::table).blank().copy_from(line));
    });
    source(DANE_ID::table).scan([&](const Row& their_record) {
        const Row record = renamed(their_record);
        if (pom_id.contains(record[DANE_ID::ID_IDOKL]))
            local(DANE_ID::table).append(local(DANE_ID::table).blank().copy_from(record));
    });
    report_changes("Některé ostatní doklady byly změněny:", hlaseni);
    overwrite_registers(DRUDOKL::table, DRUDOKL::DRUH);
}

}
