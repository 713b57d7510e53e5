/*
 * Adds, stores and removes the rows of NASTIMP that hold settings of the invoice import. There are
 * two ways to save, a direct store and a three-way merge through save_detail, and both end in
 * write_import_setting, which checks the paths before it writes.
 */
#include "invoices/import_settings.h"

#include "dictionary/nastimp.h"
#include "frame/detail_merge.h"
#include "frame/kh.h"
#include "platform/base/paths.h"

namespace vorn {

const SharedEditor invoice_import_setting_editor("invoice_import_setting");

using namespace NASTIMP;

/// TYPIMP and DRUHIMP of the settings of this import.
constexpr int invoice_import = 1;

// The values are matched to the members by position. Nearly all are strings, so two in the wrong
// order would still compile.
ImportSetting ImportSetting::of(const Row& stored) {
    return {stored[NAZEV], stored[SOUBEX], stored[SOUBVF], stored[SOUBUC], stored[DRF0],
            stored[DRD0],  stored[DRF9],   stored[DRD9],   stored[STR]};
}

// The four document codes are stored in capitals, so "fa" becomes "FA". DRUHIMP is not touched and
// keeps what the row had.
void ImportSetting::store_into(Row& stored) const {
    stored.set(TYPIMP, invoice_import)
        .set(NAZEV, nazev)
        .set(SOUBEX, soubex)
        .set(SOUBVF, soubvf)
        .set(SOUBUC, soubuc)
        .set(DRF0, drf0.toUpper())
        .set(DRD0, drd0.toUpper())
        .set(DRF9, drf9.toUpper())
        .set(DRD9, drd9.toUpper())
        .set(STR, str);
}

bool is_invoice_import(const Row& stored) {
    return stored[TYPIMP] == invoice_import;
}

int add_import_setting(Kh& kh) {
    Table& settings = kh.table(NASTIMP::table);
    const Row added = settings.append(
        settings.blank().set(TYPIMP, invoice_import).set(DRUHIMP, invoice_import).set(NAZEV, "Nový import"));
    // This number is what save_import_setting takes as `record`.
    return int(added.number());
}

namespace {

Verdict write_import_setting(Kh& kh, Row stored, const ImportSetting& detail) {
    // All three paths are tested before the row is changed, and the first one too long refuses the
    // save. Blanks around a path do not count towards its length.
    for (const auto& [path, field] :
         {std::pair(&detail.soubex, &SOUBEX), std::pair(&detail.soubvf, &SOUBVF), std::pair(&detail.soubuc, &SOUBUC)})
        if (const auto too_long = path_too_long(path->trimmed(), field->width))
            return Verdict::refuses(*too_long);
    detail.store_into(stored);
    kh.table(NASTIMP::table).update(stored);
    return Verdict::stores();
}

}

bool store_import_setting(Kh& kh, Row stored, const ImportSetting& detail) {
    return save_and_tell(kh, "store_import_setting",
                         [&](Transaction&) { return write_import_setting(kh, std::move(stored), detail); });
}

bool save_import_setting(Kh& kh, int record, ImportSetting& read, ImportSetting& window,
                         const std::function<QString(const QString&)>& captions) {
    // The list names all nine members of ImportSetting. A new member needs an entry here as well
    // as in `of` and store_into, or the merge would not know of it.
    return save_detail<ImportSetting>(
        kh,
        {.editor = invoice_import_setting_editor,
         .table = kh.table(NASTIMP::table),
         .record = record,
         .fields = {detail_field("NAZEV", &ImportSetting::nazev), detail_field("SOUBEX", &ImportSetting::soubex),
                    detail_field("SOUBVF", &ImportSetting::soubvf), detail_field("SOUBUC", &ImportSetting::soubuc),
                    detail_field("DRF0", &ImportSetting::drf0), detail_field("DRD0", &ImportSetting::drd0),
                    detail_field("DRF9", &ImportSetting::drf9), detail_field("DRD9", &ImportSetting::drd9),
                    detail_field("STR", &ImportSetting::str)},
         .belongs = is_invoice_import,
         .of = ImportSetting::of,
         .store = [&](const Row& stored,
                      const ImportSetting& detail) { return write_import_setting(kh, stored, detail); },
         .captions = captions,
         .record_name = kh.tx("Nastavení")},
        read, window);
}

void remove_import_setting(Kh& kh, const Row& stored) {
    // Other imports keep their rows in the same table, so the type is tested before the removal.
    if (is_invoice_import(stored))
        kh.table(NASTIMP::table).remove(stored);
}

}
