/*
 * Keeps the payment export settings in NASTIMP, the table in which they are told from other
 * records by their TYPIMP. An ExportSetting is unpacked from a row by `of` and packed again by
 * `write_export_setting`, the payer's account travelling as the variable "skbuct" inside the text
 * of POPIS. The whole detail is written by the two detail saves, while the narrower stores of a
 * target, foreign values or a layout go through `update_setting`, which changes just their own
 * fields in a freshly read row. `export_path` finally turns the stored folder and file pattern
 * into the path for a given date.
 */
#include "payments/export_settings.h"

#include "dictionary/nastimp.h"
#include "frame/detail_merge.h"
#include "frame/kh.h"
#include "platform/base/paths.h"
#include "platform/base/saved_variables.h"
#include "platform/base/text.h"
#include "platform/xbase/transaction.h"

namespace vorn {

const SharedEditor payment_export_setting_editor("payment_export_setting");

namespace {

using namespace NASTIMP;

constexpr int payment_export = 3;
constexpr int account_width = 23;

// Text that can't be parsed counts as an empty set of variables, so readers fall back to their
// defaults instead of failing.
SavedVariables saved(const QString& text) {
    return SavedVariables::from_text(text).value_or(SavedVariables{});
}

/// Writes a few fields of the setting at once, under its lock, into the record as it is stored now; a setting that
/// another station deleted meanwhile is told and not written into.
bool update_setting(Kh& kh, const Row& shown, const std::function<void(Row&)>& change) {
    Table& settings = kh.table(NASTIMP::table);
    return save_and_tell(kh, "update_setting", [&](Transaction&) {
        // The lock comes before the read, so that the change is applied to what is stored now and
        // not to `shown`, which gives just the record number.
        const Lock lock = kh.rlock(settings, shown.number());
        Row stored = settings.read(shown.number());
        if (!lock)
            return kh.busy(settings);
        if (stored.is_deleted())
            return removed_meanwhile(kh, kh.tx("Nastavení"));
        change(stored);
        settings.update(stored);
        return Verdict::stores();
    });
}

/// The folder is never cut to its field: the file would go beside the chosen folder.
bool folder_fits(Kh& kh, const QString& soubvf) {
    // The length is measured after trimming, as `store_export_target` stores the folder trimmed
    // too.
    const auto too_long = path_too_long(soubvf.trimmed(), SOUBVF.width);
    return !too_long || kh.refuse(*too_long);
}

}

const QStringList export_kind_captions{
    "KB - komp.médium (ABO formát)",
    "HomeBanking - ČSOB",
    "HomeBanking - Česká spořitelna",
    "TXT - pevný formát",
    "MultiCash (ČSOB)",
    "CITIBANK (IMP)",
    "MultiCash - platby v CM (ČSOB)",
    "KB- formát BEST v Kč (IKM)",
    "ABO formát + AV pole",
};

// The account comes padded to 23 characters, the same width `write_export_setting` stores, so an
// untouched account reads back equal to what was written.
ExportSetting ExportSetting::of(const Row& stored) {
    return {stored[NAZEV].trimmed(), stored[DRUHIMP], stored[SOUBVF].trimmed(), stored[SOUBUC].trimmed(),
            export_payer_account(stored)};
}

bool is_payment_export(const Row& stored) {
    return stored[TYPIMP] == payment_export;
}

int add_export_setting(Kh& kh) {
    Table& settings = kh.table(NASTIMP::table);
    const Row added =
        settings.append(settings.blank().set(TYPIMP, payment_export).set(DRUHIMP, 1).set(NAZEV, "Nový export"));
    return int(added.number());
}

namespace {

// Expects to run inside the caller's transaction, and checks the folder first, so that a refusal
// leaves the row untouched. POPIS is built anew with "skbuct" alone: a further variable kept there
// would have to be added here to survive a save.
Verdict write_export_setting(Kh& kh, Row stored, const ExportSetting& detail) {
    if (const auto too_long = path_too_long(detail.soubvf.trimmed(), SOUBVF.width))
        return Verdict::refuses(*too_long);
    stored.set(TYPIMP, payment_export)
        .set(NAZEV, detail.nazev)
        .set(DRUHIMP, detail.druhimp)
        .set(SOUBVF, detail.soubvf)
        .set(SOUBUC, detail.soubuc.toUpper())
        .set(POPIS, SavedVariables().set("skbuct", pad_right(detail.skbuct, account_width)).to_text());
    kh.table(NASTIMP::table).update(stored);
    return Verdict::stores();
}

}

// Writes into `stored` as the caller passed it, without reading the record again, unlike
// `update_setting`.
bool store_export_setting(Kh& kh, Row stored, const ExportSetting& detail) {
    return save_and_tell(kh, "store_export_setting",
                         [&](Transaction&) { return write_export_setting(kh, std::move(stored), detail); });
}

bool save_export_setting(Kh& kh, int record, ExportSetting& read, ExportSetting& window,
                         const std::function<QString(const QString&)>& captions) {
    return save_detail<ExportSetting>(
        kh,
        {.editor = payment_export_setting_editor,
         .table = kh.table(NASTIMP::table),
         .record = record,
         .fields = {detail_field("NAZEV", &ExportSetting::nazev), detail_field("DRUHIMP", &ExportSetting::druhimp),
                    detail_field("SOUBVF", &ExportSetting::soubvf), detail_field("SOUBUC", &ExportSetting::soubuc),
                    detail_field("skbuct", &ExportSetting::skbuct)},
         .belongs = is_payment_export,
         .of = ExportSetting::of,
         .store = [&](const Row& stored,
                      const ExportSetting& detail) { return write_export_setting(kh, stored, detail); },
         .captions = captions,
         .record_name = kh.tx("Nastavení")},
        read, window);
}

// A row of another TYPIMP is left in place without a word.
void remove_export_setting(Kh& kh, const Row& stored) {
    if (is_payment_export(stored))
        kh.table(NASTIMP::table).remove(stored);
}

// The folder is checked before the transaction starts. The file name is stored in upper case,
// which also lets a typed "ddmm" match the case-sensitive "DDMM" that `export_path` looks for.
bool store_export_target(Kh& kh, const Row& stored, const QString& soubvf, const QString& soubuc) {
    if (!folder_fits(kh, soubvf))
        return false;
    return update_setting(kh, stored,
                          [&](Row& row) { row.set(SOUBVF, soubvf.trimmed()).set(SOUBUC, soubuc.toUpper()); });
}

QString export_payer_account(const Row& stored) {
    return pad_right(saved(stored[POPIS]).get("skbuct").to_text(), account_width);
}

// An empty pattern gives BANKA.TXT. Otherwise the first "DDMM" becomes the day and month:
// "KBDDMM.TXT" on 5 March gives "KB0503.TXT". A second "DDMM" stays as it is.
QString export_path(const Row& stored, Date date) {
    const QString pattern = stored[SOUBUC].trimmed();
    QString name = pattern.isEmpty() ? QStringLiteral("BANKA.TXT") : pattern;
    if (const auto at = name.indexOf("DDMM"); !pattern.isEmpty() && at >= 0)
        name.replace(at, 4, date.to_text("ddMM"));
    return Paths::join_path(stored[SOUBVF].trimmed(), name);
}

// `defaults` is a copy that is overwritten value by value and returned, so a variable missing from
// POPIS1 keeps its default.
ForeignExportValues foreign_export_values(const Row& stored, ForeignExportValues defaults) {
    if (is_blank(stored[POPIS1]))
        return defaults;
    const SavedVariables values = saved(stored[POPIS1]);
    const auto text = [&](const char* name, QString& value) { value = values.get(name, value).to_text(); };
    text("n2_nazev", defaults.n2_nazev);
    text("n2_mena", defaults.n2_mena);
    text("n2_swift", defaults.n2_swift);
    defaults.n2_kodb = values.get("n2_kodb", defaults.n2_kodb).to_int();
    defaults.n2_ucet = values.get("n2_ucet", defaults.n2_ucet).to_int64();
    defaults.n2_ucetp = values.get("n2_ucetp", defaults.n2_ucetp).to_int64();
    return defaults;
}

bool store_foreign_export_values(Kh& kh, const Row& stored, const ForeignExportValues& values) {
    const QString text = SavedVariables()
                             .set("n2_nazev", values.n2_nazev)
                             .set("n2_mena", values.n2_mena.toUpper())
                             .set("n2_swift", values.n2_swift)
                             .set("n2_kodb", values.n2_kodb)
                             .set("n2_ucet", values.n2_ucet)
                             .set("n2_ucetp", values.n2_ucetp)
                             .to_text();
    return update_setting(kh, stored, [&](Row& row) { row.set(POPIS1, text); });
}

// Replaces the whole of POPIS1, the same field that holds the foreign values, so one record keeps
// either a layout or those values.
bool store_export_layout(Kh& kh, const Row& stored, const QString& layout) {
    return update_setting(kh, stored, [&](Row& row) { row.set(POPIS1, layout); });
}

}
