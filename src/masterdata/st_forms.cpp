/*
 * Opens the table of form sizes, creating it first when it is not found, and makes sure that the
 * three known forms have their rows. On an error it answers with empty rows in memory, so the
 * caller gets a usable row set either way.
 */
#include "masterdata/st_forms.h"

#include "frame/error_log.h"
#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {
namespace {

using namespace ST_FORMS;

constexpr auto file = "st_forms.dbf";

void ensure_row(RowSet& forms, const QString& key, const QString& description) {
    // A row that exists gets only its description renewed; the sizes that the user chose stay. The
    // defaults below apply to a new row alone.
    if (auto found = forms.first([&](const Row& row) { return row[NAZEV].trimmed() == key; })) {
        forms.update(found->set(POPIS, description));
        return;
    }
    Row row = forms.blank().set(NAZEV, key).set(POPIS, description);
    forms.append(row.set(SIRKA, 100).set(VYSKA, 100).set(PISMO, 9).set(TXVYSKA, 23));
}

}

std::shared_ptr<RowSet> open_st_forms(Kh& kh) {
    try {
        if (!kh.paths().find(file))
            create_table(kh.paths().resolve(file), Schema::make(columns));
        const std::shared_ptr<RowSet> forms = kh.session().open_file(file);
        ensure_row(*forms, "AVPOKLW", "Zadání pokladny");
        ensure_row(*forms, "AVFAKTW", "Zadání faktury");
        ensure_row(*forms, "AVBANKW", "Zadání bank. výpisu");
        return forms;
    } catch (const Error& error) {
        kh.chyba(error_code(error), error.message(), "st_forms");
        return std::make_shared<MemoryRows>(columns);
    }
}

}
