/*
 * Reads, adds, saves and removes the bank import settings, which share the table NASTIMP with
 * other imports and are told apart by TYPIMP. Both ways of saving end in write_bank_setting, so
 * the length check and the announcement are the same for a plain store and for the three-way
 * merge. Adding, saving and removing each announce the change under bank_settings_identity.
 */
#include "bank/import_settings.h"

#include "dictionary/nastimp.h"
#include "frame/detail_merge.h"
#include "frame/kh.h"
#include "platform/base/paths.h"

namespace vorn::bank {

const SharedEditor bank_import_setting_editor("bank_import_setting");

namespace {

constexpr int bank_statements = 2;

}

bool is_bank_setting(const Row& stored) {
    return stored[NASTIMP::TYPIMP] == bank_statements;
}

ImportSetting setting_of(const Row& stored) {
    // The order must follow the fields of ImportSetting, as the values are matched by position.
    return {stored[NASTIMP::NAZEV], stored[NASTIMP::DRUHIMP], stored[NASTIMP::SOUBVF], stored[NASTIMP::MAZAT]};
}

int add_bank_setting(Kh& kh) {
    Table& settings = kh.table(NASTIMP::table);
    // The number is read from the row that append returns, since the blank row has not been stored
    // yet.
    const int added = int(settings
                              .append(settings.blank()
                                          .set(NASTIMP::TYPIMP, bank_statements)
                                          .set(NASTIMP::DRUHIMP, first_format)
                                          .set(NASTIMP::NAZEV, "Nový import"))
                              .number());
    kh.row_changed(bank_settings_identity);
    return added;
}

Verdict write_bank_setting(Kh& kh, Row stored, const ImportSetting& detail) {
    // Checked before the transaction is opened, so a refusal has nothing to roll back.
    if (const auto too_long = path_too_long(detail.folder.trimmed(), NASTIMP::SOUBVF.width))
        return Verdict::refuses(*too_long);
    // Announced once stored for good: a save through the merge writes inside its transaction, which an open import
    // window, in a data session of its own, does not see before the commit.
    Transaction transaction(kh.session());
    kh.table(NASTIMP::table)
        .update(stored.set(NASTIMP::TYPIMP, bank_statements)
                    .set(NASTIMP::NAZEV, detail.nazev)
                    .set(NASTIMP::DRUHIMP, detail.format)
                    .set(NASTIMP::SOUBVF, detail.folder)
                    .set(NASTIMP::MAZAT, detail.rename));
    // Registered before commit, as the commit is what sets it off; a write that is not committed
    // is not announced.
    transaction.after_commit([&kh] { kh.row_changed(bank_settings_identity); });
    transaction.commit();
    return Verdict::stores();
}

bool store_bank_setting(Kh& kh, Row stored, const ImportSetting& detail) {
    return save_and_tell(kh, "store_bank_setting",
                         [&](Transaction&) { return write_bank_setting(kh, std::move(stored), detail); });
}

bool save_bank_setting(Kh& kh, int record, ImportSetting& read, ImportSetting& window,
                       const std::function<QString(const QString&)>& captions) {
    // The merge compares the four listed fields by name. A field added to ImportSetting must be
    // entered here as well as in setting_of and write_bank_setting, or another station's change of
    // it would go unnoticed.
    return save_detail<ImportSetting>(
        kh,
        {.editor = bank_import_setting_editor,
         .table = kh.table(NASTIMP::table),
         .record = record,
         .fields = {detail_field("NAZEV", &ImportSetting::nazev), detail_field("DRUHIMP", &ImportSetting::format),
                    detail_field("SOUBVF", &ImportSetting::folder), detail_field("MAZAT", &ImportSetting::rename)},
         .belongs = is_bank_setting,
         .of = setting_of,
         .store = [&](const Row& stored,
                      const ImportSetting& detail) { return write_bank_setting(kh, stored, detail); },
         .captions = captions,
         .record_name = kh.tx("Nastavení")},
        read, window);
}

void remove_bank_setting(Kh& kh, const Row& stored) {
    // Returns before the announcement too, as nothing has changed for the bank import.
    if (!is_bank_setting(stored))
        return;
    kh.table(NASTIMP::table).remove(stored);
    kh.row_changed(bank_settings_identity);
}

}
