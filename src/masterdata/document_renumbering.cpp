/*
 * Opens the documents and their ledger lines exclusively, gives consecutive numbers to the
 * documents whose number is above 0, and copies each number to the lines with that document's ID.
 * Starting from 1, three documents get 1 to 3 and DCDOK becomes 4.
 */
#include "masterdata/document_renumbering.h"

#include "dictionary/dod.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "frame/kh.h"

#include <QScopeGuard>

namespace vorn {

bool renumber_documents(Kh& kh, int first_number) {
    const auto use_exclusively = [&](const TableDeclaration& table) {
        return kh.use(table.alias, kh.station().path_of(table), {.exclusive = true});
    };
    // Set up before the first opening, so both aliases are closed on every return, also when only
    // the documents could be opened.
    const auto close_both = qScopeGuard([&] {
        kh.session().close(IDOKLADY::table.alias);
        kh.session().close(KNIHA::table.alias);
    });
    Table* documents = use_exclusively(IDOKLADY::table);
    Table* lines = documents ? use_exclusively(KNIHA::table) : nullptr;
    if (!lines)
        return false;

    Transaction transaction(kh.session());
    int number = first_number;
    for (Row& document : documents->rows([](const Row& row) { return row[IDOKLADY::DOKLAD] > 0; })) {
        documents->update(document.set(IDOKLADY::DOKLAD, number));
        for (Row& line : lines->find_all(KNIHA::DID, document[IDOKLADY::ID]))
            lines->update(line.set(KNIHA::DOKLAD, number));
        ++number;
    }
    kh.save_only_row(DOD::table, kh.dod().set(DOD::DCDOK, number));
    transaction.commit();
    return true;
}

}
