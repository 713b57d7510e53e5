/*
 * Keeps the invoice templates in the FAKTVZ table: it numbers them, puts in their Czech captions,
 * stores and deletes them, and finds or makes the layout file that a template prints with. The
 * Czech captions are set only in the row in memory and reach the table when that row is stored.
 * Each function that writes to the table opens its own transaction, locks an existing record
 * before changing it and commits last.
 */
#include "issuing/invoice_patterns.h"

#include "dictionary/dod.h"
#include "dictionary/faktvz.h"
#include "frame/kh.h"
#include "frame/report_layouts.h"
#include "platform/base/paths.h"
#include "platform/report/layout_files.h"
#include "posting/stored_rows.h"

namespace vorn::invoice_patterns {

using namespace FAKTVZ;

// Numbering goes on from the highest number in use, so gaps are not refilled: with 3, 0, 7 and 0
// the two zeros become 8 and 9.
void number_all(Kh& kh) {
    Table& patterns = kh.table(FAKTVZ::table);
    const auto unnumbered = patterns.rows([](const Row& row) { return row[CISVZ] <= 0; });
    if (unnumbered.empty())
        return;
    Transaction transaction(kh.session());
    // Starting at 0 makes the first number 1 when no template has one yet.
    int highest = 0;
    for (const Row& row : patterns.rows())
        highest = std::max(highest, row[CISVZ]);
    for (const Row& row : unnumbered) {
        Row numbered = lock_for_update(patterns, row);
        patterns.update(numbered.set(CISVZ, ++highest));
    }
    transaction.commit();
}

void fill_czech(Kh& kh, Row& pattern) {
    const Row dod = kh.dod();
    // NAPDOR1 and NAPDOR2 are taken from the dod row, the other captions are fixed texts. A field
    // that is not listed here keeps its value.
    const std::pair<const Field<QString>*, QString> captions[] = {
        {&NAPFAK, "FAKTURA - DAŇOVÝ DOKLAD"},
        {&NAPDOD, "DODAVATEL:"},
        {&NAPCIS, "Číslo dokladu:"},
        {&NAPODB, "ODBĚRATEL:"},
        {&NAPICO, "IČO:"},
        {&NAPDIC, "DIČ:"},
        {&NAPDOR1, dod[DOD::DOR1]},
        {&NAPDOR2, dod[DOD::DOR2]},
        {&NAPBANK, "Banka:"},
        {&NAPUCT, "Účet:"},
        {&NAPSWIFT, "SWIFT (BIC):"},
        {&NAPIBAN, "IBAN:"},
        {&NAPTEL, "Telefon:"},
        {&NAPFAX, "FAX:"},
        {&NAPEMAIL, "E-mail:"},
        {&NAPICOO, "IČO:"},
        {&NAPDICO, "DIČ odběratele"},
        {&NAPDATU, "Datum usk.zdanit.plnění:"},
        {&NAPDATV, "Datum vystavení dokladu:"},
        {&NAPDATO, "Datum odeslání dokladu:"},
        {&NAPDATS, "Datum splatnosti:"},
        {&NAPOPR_C, "Oprava dokladu č."},
        {&NAPOPR_D, "vystaveného"},
        {&NAPSML, "Smlouva:"},
        {&NAPOBJ, "Objednávka:"},
        {&NAPOZN1, "Označení dodávky"},
        {&NAPOZN2, "Množství"},
        {&NAPOZN3, "Cena/JM"},
        {&NAPOZN9, "%DPH"},
        {&NAPOZN4, "Částka bez DPH"},
        {&NAPOZN5, "Úhrnná částka:"},
        {&NAPOZN6, "Zaokrouhlení:"},
        {&NAPOZN7, "Zaplacené zálohy:"},
        {&NAPOZN8, "K úhradě v"},
        {&NAPOZN11, "Částky v"},
        {&NAPOZN12, "DPH CELKEM:"},
        {&NAPOZN13, "DPH ZE ZÁLOH:"},
        {&NAPOZN21, "V Kč:"},
        {&NAPOZN22, "Částka za dodávku"},
        {&NAPOZN23, "Základ pro DPH"},
        {&NAPOZN24, "DPH"},
        {&NAPOZN25, "Osv.:"},
        {&NAPOZN28, "Celk.:"},
    };
    for (const auto& [field, text] : captions)
        pattern.set(*field, text);
}

void store(Kh& kh, Row& pattern) {
    Table& patterns = kh.table(FAKTVZ::table);
    Transaction transaction(kh.session());
    // The record number, not CISVZ, tells a new template from a stored one.
    if (pattern.number() == 0) {
        int highest = 0;
        for (const Row& row : patterns.rows())
            highest = std::max(highest, row[CISVZ]);
        pattern = patterns.append(pattern.set(CISVZ, highest + 1));
    } else {
        // The edits are carried over to the locked record, and the caller then gets that record
        // back in place of its own row.
        Row stored = lock_for_update(patterns, pattern);
        stored.copy_changes_from(pattern);
        patterns.update(stored);
        pattern = stored;
    }
    transaction.commit();
}

void remove(Kh& kh, const Row& pattern) {
    Table& patterns = kh.table(FAKTVZ::table);
    Transaction transaction(kh.session());
    const Row stored = lock_for_update(patterns, pattern);
    patterns.set_deleted(stored.number(), true);
    transaction.commit();
}

QString layout_to_edit(Kh& kh, const QString& suffix) {
    constexpr const char* base = "TIfaktC";
    // A suffix "EN " gives the name TIfaktCEN and, for a new file, TIFAKTCEN.FRX. An empty suffix
    // leaves the base layout's own name.
    const QString name = base + suffix.trimmed();
    // A layout that exists is answered as it is, so the copy below cannot overwrite the user's
    // changes.
    if (const auto found = find_user_layout(kh, name))
        return *found;
    const auto user_base = find_user_layout(kh, base);
    const reports::Layout copied = user_base ? reports::read_layout(*user_base) : reports::built_in_layout("tifaktc");
    const QString folder = kh.paths().make_folder(kh.folders().ccfrep);
    const QString path = Paths::join_path(folder, name.toUpper() + ".FRX");
    reports::write_user_layout(copied, path);
    return path;
}

}
