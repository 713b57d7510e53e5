#include "invoices/import_settings.h"

#include "dictionary/nastimp.h"
#include "frame/kh.h"
#include "platform/base/paths.h"

namespace vorn {

using namespace NASTIMP;

/// TYPIMP and DRUHIMP of the settings of this import.
constexpr int invoice_import = 1;

ImportSetting ImportSetting::of(const Row& stored) {
    return {stored[NAZEV], stored[SOUBEX], stored[SOUBVF], stored[SOUBUC], stored[DRF0],
            stored[DRD0],  stored[DRF9],   stored[DRD9],   stored[STR]};
}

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
    return int(added.number());
}

bool store_import_setting(Kh& kh, Row stored, const ImportSetting& detail) {
    for (const auto& [path, field] :
         {std::pair(&detail.soubex, &SOUBEX), std::pair(&detail.soubvf, &SOUBVF), std::pair(&detail.soubuc, &SOUBUC)})
        if (const auto too_long = path_too_long(path->trimmed(), field->width))
            return kh.refuse(*too_long);
    detail.store_into(stored);
    kh.table(NASTIMP::table).update(stored);
    return true;
}

void remove_import_setting(Kh& kh, const Row& stored) {
    if (is_invoice_import(stored))
        kh.table(NASTIMP::table).remove(stored);
}

}
