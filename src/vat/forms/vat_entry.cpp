/*
 * Builds groups of boxes that edit a caller's row directly. The controls keep references to that
 * row, so it must outlive them and stay at the same address. Choosing a kind or changing a base
 * writes the dependent field into the same row.
 */
#include "vat/forms/vat_entry.h"

#include "dictionary/dandok.h"
#include "dictionary/dane_id.h"
#include "posting/kinds.h"
#include "posting/tax_fields.h"

namespace vorn::vat_entry {

using namespace DANE_ID;

Control& return_group(Row& record, Action changed) {
    return group("Uvést do přiznání k DPH:", {options({}, {record, DDPRIZ},
                                                      {{"Řádné v uvedeném období", vat_return::own_period},
                                                       {"Řádné v jiném období:", vat_return::other_period},
                                                       {"Dodatečné v období:", vat_return::supplementary}})
                                                  .on_change([changed] {
                                                      // The callback is optional and empty by default, so
                                                      // it is tested before the call.
                                                      if (changed)
                                                          changed();
                                                  }),
                                              period({}, {record, DDOBD}).enabled_when([&record] {
                                                  return record[DDPRIZ] != vat_return::own_period;
                                              })});
}

Control& kind_line(Kh& kh, Row& record) {
    const std::vector<Row> kinds = kh.table(DANDOK::table).rows({}, {DANDOK::SMEDD, DANDOK::DRUDD});
    // A record without a kind takes the first one in the sorted list, together with its direction,
    // so the two fields agree from the start.
    if (record[DRUDD].isEmpty() && !kinds.empty())
        record.set(DRUDD, kinds.front()[DANDOK::DRUDD]).set(SMEDD, kinds.front()[DANDOK::SMEDD]);
    return row(
        {choice("Druh:", {record, DRUDD}, choices_of(kinds, DANDOK::DRUDD, DANDOK::NAZDD)).on_change([&kh, &record] {
             record.set(SMEDD, TaxKind::find(kh, record[DRUDD]).is_purchase ? tax_side::purchase : tax_side::sale);
         }),
         shown({}, {record, SMEDD})});
}

Control& rate_line(Kh& kh, Row& record, VatRate rate) {
    // The rates are read once and copied into the callback, so they stay the same while the boxes
    // exist. At 21 percent a base of 1000 gives a tax of 210.
    const VatRates rates = VatRates::of_firm(kh);
    const Field<Decimal>& base = other_document_tax.base(rate);
    const Field<Decimal>& vat = other_document_tax.vat(rate);
    const auto compute_vat = [=, &record] { record.set(vat, rates.vat_on(record[base], rate)); };
    return row({amount(tx_sazba(rates.percent(rate)) + "%:", {record, base}).on_change(compute_vat),
                amount("Daň:", {record, vat}, "99 999 999.99")});
}

}
