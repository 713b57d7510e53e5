#include "bank/import_settings.h"

#include "dictionary/nastimp.h"
#include "frame/kh.h"
#include "platform/base/paths.h"

namespace vorn::bank {
namespace {

constexpr int bank_statements = 2;

}

bool is_bank_setting(const Row& stored) {
    return stored[NASTIMP::TYPIMP] == bank_statements;
}

ImportSetting setting_of(const Row& stored) {
    return {stored[NASTIMP::NAZEV], stored[NASTIMP::DRUHIMP], stored[NASTIMP::SOUBVF], stored[NASTIMP::MAZAT]};
}

int add_bank_setting(Kh& kh) {
    Table& settings = kh.table(NASTIMP::table);
    const int added = int(settings
                              .append(settings.blank()
                                          .set(NASTIMP::TYPIMP, bank_statements)
                                          .set(NASTIMP::DRUHIMP, first_format)
                                          .set(NASTIMP::NAZEV, "Nový import"))
                              .number());
    kh.row_changed(bank_settings_identity);
    return added;
}

bool store_bank_setting(Kh& kh, Row stored, const ImportSetting& detail) {
    if (const auto too_long = path_too_long(detail.folder.trimmed(), NASTIMP::SOUBVF.width))
        return kh.refuse(*too_long);
    kh.table(NASTIMP::table)
        .update(stored.set(NASTIMP::TYPIMP, bank_statements)
                    .set(NASTIMP::NAZEV, detail.nazev)
                    .set(NASTIMP::DRUHIMP, detail.format)
                    .set(NASTIMP::SOUBVF, detail.folder)
                    .set(NASTIMP::MAZAT, detail.rename));
    kh.row_changed(bank_settings_identity);
    return true;
}

void remove_bank_setting(Kh& kh, const Row& stored) {
    if (!is_bank_setting(stored))
        return;
    kh.table(NASTIMP::table).remove(stored);
    kh.row_changed(bank_settings_identity);
}

}
