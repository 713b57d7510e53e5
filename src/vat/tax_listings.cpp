/*
 * Turns collected DANE rows into a printable listing, working on copies so that the caller's rows
 * stay as they were. prehled() widens the rows with popis and adds the assessed output tax, then
 * filters, sorts or sums them by the chosen shape and wraps the result in a print job. Each shape
 * picks its layout and its row order in the same branch.
 */
#include "vat/tax_listings.h"

#include "dictionary/dandok.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "platform/xbase/table.h"

namespace vorn {
namespace {

constexpr auto popis = fields::text("popis", 30);

const std::vector<AnyField>& listing_columns() {
    static const std::vector<AnyField> columns = [] {
        std::vector<AnyField> all(std::begin(DANE::columns), std::end(DANE::columns));
        all.push_back(popis);
        return all;
    }();
    return columns;
}

// Tells where the other half of a row belongs: tridit 1 names the posting period, as "Účt.
// 2014/03" for obd_uc 201403, and 2 names the tax period. Other rows get an empty text.
QString class_text(const Row& row) {
    switch (row[DANE::tridit]) {
    case 1:
        return "Účt. " + format(Decimal(row[DANE::obd_uc]), "9999/99");
    case 2:
        return "DPH " + format(Decimal(row[DANE::obd]), "9999/99");
    default:
        return {};
    }
}

QString summary_text(int tridit) {
    switch (tridit) {
    case 1:
        return "Zaúčt.v jiném období";
    case 2:
        return "Zaúčt., DPH v jiném období";
    default:
        return "Zaúčt. i DPH v tomto období";
    }
}

MemoryRows summed(const MemoryRows& rows) {
    MemoryRows sums(listing_columns());
    for (const auto& group : group_rows(rows.rows(), {DANE::np, DANE::saz, DANE::drd, DANE::tridit})) {
        // The sum starts as a copy of the group's first row, so fields outside the group key, such
        // as dic or sbo, still hold that one document's values.
        Row sum = sums.blank().copy_from(group.front());
        Decimal cas;
        Decimal dan;
        Decimal dan_uc;
        for (const Row& row : group) {
            cas += row[DANE::cas];
            dan += row[DANE::dan];
            dan_uc += row[DANE::dan_uc];
        }
        sums.append(sum.set(DANE::cas, cas)
                        .set(DANE::dan, dan)
                        .set(DANE::dan_uc, dan_uc)
                        .set(popis, summary_text(group.front()[DANE::tridit])));
    }
    return sums;
}

}

MemoryRows with_assessed_tax(Kh& kh, const MemoryRows& dane) {
    MemoryRows rows(listing_columns());
    rows.append_from(dane);
    const Table& kinds = kh.table(DANDOK::table);
    // Scans the source and not the growing copy, so an added row is never examined itself. A
    // purchase with base 1000 and VAT 210 whose kind has VYP_DPH gets a second row with the same
    // amounts under "P"; an unknown kind adds none.
    dane.scan([&](const Row& row) {
        if (row[DANE::np] != "N" || row[DANE::saz].is_zero())
            return;
        if (const auto kind = kinds.find(DANDOK::DRUDD, row[DANE::drd]); kind && (*kind)[DANDOK::VYP_DPH])
            rows.append(rows.blank().copy_from(row).set(DANE::np, "P"));
    });
    return rows;
}

std::optional<PrintJob> prehled(Kh& kh, const MemoryRows& dane, const ListingChoice& choice, PeriodRange periods,
                                ReturnKind kind) {
    MemoryRows rows = with_assessed_tax(kh, dane);
    QString layout;
    switch (choice.shape) {
    case TaxListing::KeptOut:
        layout = "r0d_mimo";
        rows.sort({DANE::np, DANE::saz, DANE::drd, DANE::dru, DANE::sbo});
        break;
    case TaxListing::Summaries:
        layout = "r1danew";
        rows = summed(rows);
        break;
    case TaxListing::Documents:
        if (!choice.kind.trimmed().isEmpty())
            rows.remove_where([&](const Row& row) { return row[DANE::drd] != choice.kind; });
        // by_country counts only together with a kind; without one the order goes by drd.
        layout = choice.kind.trimmed().isEmpty() ? "r0danew" : choice.by_country ? "r0danez" : "r0daned";
        rows.sort({DANE::np, DANE::saz, choice.by_country && !choice.kind.trimmed().isEmpty() ? DANE::stat : DANE::drd,
                   DANE::tridit, DANE::dru, DANE::sbo});
        for (Row row : rows.rows())
            rows.update(row.set(popis, class_text(row)));
        break;
    }
    if (rows.is_empty())
        return std::nullopt;
    PrintJob job(layout, rows);
    job.value("qqood", periods.from).value("qqodo", periods.to).value("dp_druh", static_cast<int>(kind));
    job.lookup("DANDOK", kh.table(DANDOK::table), "DRUDD", "drd");
    return job;
}

}
