/*
 * Keeps the stored reverse-charge lines of a document in step with an edited list. A line
 * remembers the number of the record it was loaded from, and saving matches by that number, not by
 * position or content. Rows are picked by document and kind together, so a save leaves the other
 * kind's records alone.
 */
#include "posting/reverse_charge.h"

#include "dictionary/pdp_zaz.h"
#include "posting/stored_rows.h"

namespace vorn {

ReverseChargeLines ReverseChargeRecords::load() const {
    ReverseChargeLines lines;
    for (const Row& row : stored())
        lines.push_back({row[PDP_ZAZ::ID_PLN], row[PDP_ZAZ::ZAKLAD], row[PDP_ZAZ::MNOZST], row.number()});
    return lines;
}

void ReverseChargeRecords::store(const ReverseChargeLines& lines) const {
    std::vector<Row> kept = stored();
    for (const ReverseChargeLine& line : lines) {
        const auto own = std::ranges::find(kept, line.record, &Row::number);
        // A line kept here that another station removed takes its record back.
        const auto taken_back =
            line.record != 0 && own == kept.end()
                ? take_back(
                      table_, line.record,
                      [this](const Row& row) { return row[PDP_ZAZ::DID] == document_ && row[PDP_ZAZ::DRUH] == kind_; })
                : std::nullopt;
        Row row = line.record != 0 && own != kept.end() ? *own : taken_back ? *taken_back : table_.blank();
        row.set(PDP_ZAZ::DRUH, kind_)
            .set(PDP_ZAZ::DID, document_)
            .set(PDP_ZAZ::ID_PLN, line.id_pln)
            .set(PDP_ZAZ::ZAKLAD, line.zaklad)
            .set(PDP_ZAZ::MNOZST, line.mnozst);
        if (taken_back) {
            table_.update(row);
        } else if (own == kept.end() || line.record == 0) {
            table_.append(row);
        } else {
            table_.update(row);
            // Struck off, so that the removal below spares it. A second line with the same number
            // then finds neither this entry nor a deleted record to recall, and is appended.
            kept.erase(own);
        }
    }
    // With records 5, 6 and 7 stored and lines numbered 6 and 0, record 6 is rewritten, one is
    // added, and 5 and 7 go here.
    remove_rows(table_, kept);
}

std::vector<Row> ReverseChargeRecords::stored() const {
    return find_where(table_, PDP_ZAZ::DID, document_, [this](const Row& row) { return row[PDP_ZAZ::DRUH] == kind_; });
}

ReverseChargeLines lines_with_base(ReverseChargeLines lines) {
    std::erase_if(lines, [](const ReverseChargeLine& line) { return line.zaklad.is_zero(); });
    return lines;
}

}
