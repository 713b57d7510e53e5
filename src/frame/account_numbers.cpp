/*
 * Brings stored bank account numbers to the form without the second hyphen. One shared routine
 * walks a list of tables with the text fields to rewrite in each, passes every such field through
 * uprav_ucet and treats UCTYB and DOD rows specially. The two public functions differ only in how
 * they open a table and whether they report the end. Each table is converted in a transaction of
 * its own and closed after the commit.
 */
#include "frame/account_numbers.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/dodf.h"
#include "dictionary/fa_poc.h"
#include "dictionary/fa_vzory.h"
#include "dictionary/faktury.h"
#include "dictionary/fakturyr.h"
#include "dictionary/faktvz.h"
#include "dictionary/opisy.h"
#include "dictionary/platby.h"
#include "dictionary/predkb.h"
#include "dictionary/uctyb.h"
#include "dictionary/uhradyk.h"
#include "dictionary/uhradyo.h"
#include "frame/kh.h"

namespace vorn {

QString uprav_ucet(const QString& text) {
    QString account = text.trimmed();
    const qsizetype length = account.size();
    // Positions count from the end, so only a hyphen three characters before the slash of a
    // four-character bank code goes. In "35117-482/0100" (14 characters) the slash is at index 9
    // and the hyphen at 5. In "19-2000145399/0800" index 9 holds a digit, so the prefix keeps its
    // hyphen. The length test keeps the indexes from going negative.
    if (length >= 9 && account[length - 5] == '/' && account[length - 9] == '-')
        account.remove(length - 9, 1);
    return account;
}

namespace {

void convert(Kh& kh, const std::function<Table*(const TableDeclaration&)>& open) {
    // UCTYB has no text fields to list, because its rows hold the number in numeric parts that are
    // joined below.
    const std::pair<const TableDeclaration*, std::vector<const char*>> converted[] = {
        {&DOD::table, {"DUCT", "DUCT1", "DUCT2", "DUCT3", "DUCT4"}},
        {&DODF::table, {"DUCTP"}},
        {&UCTYB::table, {}},
        {&AFM::table, {"FUCT", "FUCT2", "FUCT3", "FUCT4", "FUCT5", "FUCT6", "PL_UCET"}},
        {&PLATBY::table, {"UCTPL"}},
        {&FAKTURY::table, {"UCTFA"}},
        {&FAKTURYR::table, {"UCTFA"}},
        {&FAKTURYN::table, {"UCTFA"}},
        {&FAKTURYD::table, {"UCTFA"}},
        {&FAKTVZ::table, {"NAPUCT"}},
        {&FA_POC::table, {"UCTFA"}},
        {&FA_VZORY::table, {"UCTFA"}},
        {&OPISY::table, {"OUCT"}},
        {&PREDKB::table, {"UCETPK"}},
        {&UHRADYO::table, {"UCTFA"}},
        {&UHRADYK::table, {"UCTFA"}},
    };
    for (const auto& [table, fields] : converted) {
        Table* rows = open(*table);
        if (!rows)
            continue;
        Transaction transaction(kh.session());
        for (Row& row : rows->rows()) {
            for (const char* field : fields)
                if (row.has_field(field))
                    row.set_value(field, Value(uprav_ucet(row.value(field).to_text())));
            // The two numeric parts become one: 35117 and 482 give 35117 * 1000 + 482 = 35117482.
            // Zeroing UCETB3 also keeps a second run from multiplying the joined number again.
            if (table == &UCTYB::table && row[UCTYB::UCETB3] != 0)
                row.set(UCTYB::UCETB2, row[UCTYB::UCETB2] * 1000 + row[UCTYB::UCETB3]).set(UCTYB::UCETB3, 0);
            if (table == &DOD::table)
                row.set(DOD::KONV_UCTB, true);
            if (row.is_changed())
                rows->update(row);
        }
        transaction.commit();
        kh.session().close(table->alias);
    }
}

}

void prevest_ucty(Kh& kh) {
    convert(kh, [&](const TableDeclaration& table) { return kh.use(table); });
    kh.inform("Účty byly převedeny.");
}

void convert_account_numbers(Kh& kh) {
    // Existence is tested first, so that a missing table gives null and is skipped by the loop.
    convert(kh, [&](const TableDeclaration& table) { return kh.session().exists(table) ? &kh.table(table) : nullptr; });
}

}
