/*
 * Keeps items prepared for invoicing in the VSTUP table, from their entry until an invoice bills
 * them. Entered lines are stored under a customer and a proforma number, can be listed, taken back
 * for editing or removed, and are offered for invoicing in groups of those two numbers. A line
 * drawn from an item carries the item's record number in PRECN, and mark_billed follows it back
 * once the invoice is there. Items with ZSOU set are billed and are left out of the lists, groups
 * and invoice lines. Changes run in a transaction committed as the last step.
 */
#include "issuing/invoicing_preparation.h"

#include "dictionary/afm.h"
#include "dictionary/vstup.h"
#include "frame/kh.h"
#include "issuing/tisk_fa.h"
#include "platform/xbase/transaction.h"
#include "posting/stored_rows.h"

#include <map>

namespace vorn::invoicing_preparation {
namespace {

/// Whether the item's record is still the customer's: the list links to it by its place only.
std::optional<Row> still_theirs(const Table& items, qint64 customer, const Row& listed) {
    // The list may be older than the table, so the record number is checked against the table's
    // range, and the record itself for deletion and for its customer.
    const qint64 number = listed[ULOZENO::PRECN];
    if (number <= 0 || number > items.record_count())
        return std::nullopt;
    Row item = items.read(RecordNumber(number));
    if (item.is_deleted() || item[VSTUP::ZCFM] != customer)
        return std::nullopt;
    return item;
}

bool unbilled_of(const Row& item, qint64 customer, qint64 proforma) {
    return !item[VSTUP::ZSOU] && item[VSTUP::ZCFM] == customer && item[VSTUP::ZCIS] == proforma;
}

// Opens no transaction of its own: the caller has one open and commits it. Lines that are not used
// are skipped and do not count in `stored`.
void append_items(Table& items, qint64 customer, qint64 proforma, const RowSet& lines, int& stored) {
    using namespace ZBOZI;
    lines.scan([&](const Row& line) {
        if (!is_used_line(line))
            return;
        Row item = items.blank();
        // Until the item is billed, FAKTURA holds the proforma's number like ZCIS; mark_billed
        // later replaces it with the invoice's, while ZCIS stays.
        items.append(item.set(VSTUP::ZCFM, customer)
                         .set(VSTUP::ZCIS, proforma)
                         .set(VSTUP::ZCIS_ZB, line[ZCIS])
                         .set(VSTUP::ZNAR, line[ZNAZ])
                         .set(VSTUP::ZMNO, line[ZMNO])
                         .set(VSTUP::ZCEN, line[ZCEN])
                         .set(VSTUP::ZJME, line[ZJME])
                         .set(VSTUP::ZSAZ, line[ZSAZ])
                         .set(VSTUP::ZCAS, line[ZCASTKA])
                         .set(VSTUP::FAKTURA, proforma)
                         .set(VSTUP::ZSOU, false));
        ++stored;
    });
}

/// An entry or invoice line from a stored item; the stored amount is computed anew.
Row line_of(const Row& item, const Row& blank) {
    using namespace ZBOZI;
    Row line = blank;
    // PRECN ties the line to its item. ZCAS is not copied, so the caller has to compute the
    // amounts.
    return line.set(ZCIS, item[VSTUP::ZCIS_ZB])
        .set(ZNAZ, item[VSTUP::ZNAR])
        .set(ZMNO, item[VSTUP::ZMNO])
        .set(ZJME, item[VSTUP::ZJME])
        .set(ZCEN, item[VSTUP::ZCEN])
        .set(ZSAZ, item[VSTUP::ZSAZ])
        .set(PRECN, item.number());
}

}

// Computes on a copy with reverse charge and credit note switched off, and takes back only
// ZCASTKAB and ZCASTKA. The line's other fields, ZALOHA among them, stay as entered.
void recompute(Row& line, const PricingRules& rules) {
    PricingRules plain = rules;
    plain.reverse_charge = false;
    plain.credit_note = false;
    // Stored items are never advance deductions, and so neither is an entry line.
    Row computed = line;
    computed.set(ZBOZI::ZALOHA, QString());
    vorn::recompute_line(computed, plain);
    line.set(ZBOZI::ZCASTKAB, computed[ZBOZI::ZCASTKAB]).set(ZBOZI::ZCASTKA, computed[ZBOZI::ZCASTKA]);
}

int store(Kh& kh, qint64 customer, qint64 proforma, const RowSet& lines) {
    Table& items = kh.table(VSTUP::table);
    int stored = 0;
    Transaction save(kh.session());
    append_items(items, customer, proforma, lines, stored);
    save.commit();
    return stored;
}

int store_with_proforma(Kh& kh, TiskFa& proforma, qint64 customer, const RowSet& lines) {
    Table& items = kh.table(VSTUP::table);
    int stored = 0;
    Transaction save(kh.session());
    // The items take the number that the proforma has now, so this comes before dalsi_cislo. Both
    // steps share one transaction, and the commit is reached only when both have passed.
    append_items(items, customer, proforma.doc[OPISY::CIS], lines, stored);
    proforma.dalsi_cislo();
    save.commit();
    return stored;
}

// PRECN holds the item's record number, by which reload and remove find it again. The amount shown
// is the stored one, not a new computation.
MemoryRows stored_items(Kh& kh, qint64 customer) {
    using namespace ULOZENO;
    MemoryRows list(std::initializer_list<AnyField>{VYBER, PRECN, ZCIS, ZNAR, ZMNO, ZCEN, ZJME, ZSAZ, ZCASTKA});
    kh.table(VSTUP::table).scan([&](const Row& item) {
        if (item[VSTUP::ZSOU] || item[VSTUP::ZCFM] != customer)
            return;
        Row row(list.schema());
        list.append(row.set(VYBER, false)
                        .set(PRECN, item.number())
                        .set(ZCIS, item[VSTUP::ZCIS])
                        .set(ZNAR, item[VSTUP::ZNAR])
                        .set(ZMNO, item[VSTUP::ZMNO])
                        .set(ZCEN, item[VSTUP::ZCEN])
                        .set(ZJME, item[VSTUP::ZJME])
                        .set(ZSAZ, item[VSTUP::ZSAZ])
                        .set(ZCASTKA, item[VSTUP::ZCAS]));
    });
    return list;
}

// Moves the listed items back into entry: each becomes a line with fresh amounts and its record is
// marked deleted, so that storing the lines again does not double them. Until then they exist only
// in the returned rows.
std::vector<Row> reload(Kh& kh, qint64 customer, const std::vector<Row>& listed, const PricingRules& rules) {
    Table& items = kh.table(VSTUP::table);
    const Row blank = MemoryRows(ZBOZI::columns).blank();
    std::vector<Row> lines;
    Transaction save(kh.session());
    for (const Row& row : listed) {
        const auto item = still_theirs(items, customer, row);
        // An item that is gone or belongs to another customer is passed over, so there can be
        // fewer lines than listed rows.
        if (!item)
            continue;
        Row line = line_of(*item, blank);
        recompute(line, rules);
        lines.push_back(line);
        items.set_deleted(item->number(), true);
    }
    save.commit();
    return lines;
}

// Answers how many items were really removed, which can be less than the number listed.
int remove(Kh& kh, qint64 customer, const std::vector<Row>& listed) {
    Table& items = kh.table(VSTUP::table);
    int removed = 0;
    Transaction save(kh.session());
    for (const Row& row : listed)
        if (const auto item = still_theirs(items, customer, row)) {
            items.set_deleted(item->number(), true);
            ++removed;
        }
    save.commit();
    return removed;
}

bool has_unbilled(Kh& kh) {
    bool found = false;
    // The scan goes on while this is true, so it stops at the first unbilled item and leaves
    // `found` set.
    kh.table(VSTUP::table).scan_while([&](const Row& item) { return !(found = !item[VSTUP::ZSOU]); });
    return found;
}

MemoryRows groups(Kh& kh) {
    using namespace SUMVSTUP;
    // The map serves as a sorted set of customer and proforma, and its value is not used. Items of
    // customer 5 with proformas 12, 0 and 12 give two groups, 5/0 and 5/12.
    std::map<std::pair<qint64, qint64>, bool> keys;
    kh.table(VSTUP::table).scan([&](const Row& item) {
        if (!item[VSTUP::ZSOU])
            keys[{item[VSTUP::ZCFM], item[VSTUP::ZCIS]}] = true;
    });
    MemoryRows list(std::initializer_list<AnyField>{ZCFM, ZCIS, FNA1, FNA2, FOBE});
    const Table& partners = kh.table(AFM::table);
    for (const auto& [key, unused] : keys) {
        Row row(list.schema());
        row.set(ZCFM, key.first).set(ZCIS, key.second);
        // A group whose partner is not found is still listed, just without names.
        if (const auto partner = partners.find(AFM::FCIS, key.first))
            row.set(FNA1, (*partner)[AFM::FNA1].left(30))
                .set(FNA2, (*partner)[AFM::FNA2].left(30))
                .set(FOBE, (*partner)[AFM::FOBE].left(30));
        list.append(row);
    }
    return list;
}

// Only reads: the items stay unbilled until mark_billed is called with the invoice's lines.
std::vector<Row> invoice_lines(Kh& kh, qint64 customer, qint64 proforma, const TiskFa& invoice) {
    std::vector<Row> lines;
    const Row blank = invoice.zbozi.blank();
    kh.table(VSTUP::table).scan([&](const Row& item) {
        if (!unbilled_of(item, customer, proforma))
            return;
        Row line = line_of(item, blank);
        // Here the invoice's own computation applies, unlike in entry, where recompute leaves out
        // reverse charge and credit notes.
        invoice.recompute_line(line);
        lines.push_back(line);
    });
    return lines;
}

// Works in two passes: the first locks and checks every drawn item, the second marks them. One
// item taken by another station therefore refuses the whole invoice before any item has been
// changed.
Verdict mark_billed(Kh& kh, const PreparedGroup& group, const RowSet& lines, qint64 invoice) {
    Table& items = kh.table(VSTUP::table);
    Transaction save(kh.session());
    std::vector<Row> billed;
    QStringList taken;
    lines.scan([&](const Row& line) {
        const qint64 drawn = line[ZBOZI::PRECN];
        // A line without a valid record number was not drawn from a stored item, so there is
        // nothing to mark.
        if (drawn < 1 || drawn > items.record_count())
            return;
        // The checks below use the row that the lock gives back, not the one read just before it.
        Row item = lock_for_update(items, items.read(RecordNumber(drawn)));
        const QString name = "„" + item[VSTUP::ZNAR].trimmed() + "“";
        if (item.is_deleted() || item[VSTUP::ZCFM] != group.customer)
            taken << kh.tx("Položku %1 mezitím odebrala z přípravy pro fakturaci jiná stanice.").arg(name);
        else if (item[VSTUP::ZSOU])
            taken << kh.tx("Položku %1 mezitím vyfakturovala jiná stanice fakturou %2.")
                         .arg(name, QString::number(item[VSTUP::FAKTURA]));
        else if (unbilled_of(item, group.customer, group.proforma))
            billed.push_back(item);
    });
    if (!taken.isEmpty())
        return Verdict::refuses(taken.join("\n") + "\n" + kh.tx("Faktura nebyla uložena."), kh.tx("Uložení dat"));
    for (Row& item : billed)
        items.update(item.set(VSTUP::ZSOU, true).set(VSTUP::FAKTURA, invoice));
    save.commit();
    return Verdict::stores();
}

}
