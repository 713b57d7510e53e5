#include "vat/forms/dane_id.h"

#include "dictionary/dandok.h"
#include "dictionary/dane_id.h"
#include "frame/periods.h"
#include "posting/kinds.h"
#include "posting/tax_fields.h"
#include "ui/forms.h"

namespace vorn {
namespace {

using namespace DANE_ID;

class DaneId final : public FrmModal {
public:
    DaneId(Kh& kh, const Row& stored)
        : FrmModal(kh, "dane_id", "Zadání DPH k ostatním účetním dokladům"), record(stored) {
        const std::vector<Row> kinds = kh.table(DANDOK::table).rows({}, {DANDOK::SMEDD, DANDOK::DRUDD});
        if (record[DRUDD].isEmpty() && !kinds.empty())
            record.set(DRUDD, kinds.front()[DANDOK::DRUDD]).set(SMEDD, kinds.front()[DANDOK::SMEDD]);
        follow_period();

        bind_to(record);
        Control& description = text("Popis dokladu:", POPISDD);
        add({row({date("Datum UZP:", DUZP).on_leave([this] { follow_date(); }), shown("Období:", OBDOBI, "9999/99")}),
             number("Číslo dokladu:", CISDD), description, return_group(),
             row({choice("Druh:", DRUDD, choices_of(kinds, DANDOK::DRUDD, DANDOK::NAZDD)).on_change([this] {
                      follow_kind();
                  }),
                  shown({}, SMEDD)}),
             amount("Osv.", CASDD0), rate_line(VatRate::Reduced), rate_line(VatRate::Basic),
             buttons({button("smazat", [this, &description] { remove(description); }).skip_tab(), gap(),
                      ok_button("uložit"), cancel_button()})});
    }

    Row record;
    bool is_removed = false;

private:
    Control& return_group() {
        return group("Uvést do přiznání k DPH:",
                     {options({}, DDPRIZ,
                              {{"Řádné v uvedeném období", vat_return::own_period},
                               {"Řádné v jiném období:", vat_return::other_period},
                               {"Dodatečné v období:", vat_return::supplementary}})
                          .on_change([this] { follow_period(); }),
                      period({}, DDOBD).enabled_when([this] { return record[DDPRIZ] != vat_return::own_period; })});
    }

    Control& rate_line(VatRate rate) {
        const VatRates rates = VatRates::of_firm(kh);
        const Field<Decimal>& base = other_document_tax.base(rate);
        const Field<Decimal>& vat = other_document_tax.vat(rate);
        const auto compute_vat = [=, this] { record.set(vat, rates.vat_on(record[base], rate)); };
        return row({amount(tx_sazba(rates.percent(rate)) + "%:", base).on_change(compute_vat), amount("Daň:", vat)});
    }

    void follow_date() {
        record.set(OBDOBI, obdobi(record[DUZP]));
        follow_period();
    }

    void follow_period() {
        if (record[DDPRIZ] == vat_return::own_period)
            record.set(DDOBD, record[OBDOBI]);
    }

    void follow_kind() {
        record.set(SMEDD, TaxKind::find(kh, record[DRUDD]).is_purchase ? tax_side::purchase : tax_side::sale);
    }

    void remove(Control& description) {
        is_removed = kh.ask("Vymazat plnění ?");
        is_removed ? release() : description.focus();
    }
};

}

VatRecordAnswer dane_id(Kh& kh, Row& record) {
    DaneId dialog(kh, record);
    if (!dialog.run())
        return dialog.is_removed ? VatRecordAnswer::Remove : VatRecordAnswer::Unchanged;
    record = dialog.record;
    other_document_tax.normalise_return(record, record[OBDOBI]);
    return VatRecordAnswer::Store;
}

}
