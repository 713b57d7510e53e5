/*
 * Shows a modal form over a copy of the caller's VAT record and reports whether to store it,
 * remove it or leave it. The form keeps the tax period in step with the date and the period of the
 * return in step with both. The caller's record is written only after the form was confirmed, and
 * then normalised.
 */
#include "vat/forms/dane_id.h"

#include "dictionary/dandok.h"
#include "dictionary/dane_id.h"
#include "frame/periods.h"
#include "posting/kinds.h"
#include "posting/tax_fields.h"
#include "ui/forms.h"
#include "vat/forms/vat_entry.h"

namespace vorn {
namespace {

using namespace DANE_ID;

// The record and the removal flag are public because dane_id reads them once the form has closed.
class DaneId final : public FrmModal {
public:
    DaneId(Kh& kh, const Row& stored)
        : FrmModal(kh, "dane_id", "Zadání DPH k ostatním účetním dokladům"), record(stored) {
        Control& kind = vat_entry::kind_line(kh, record);
        // Runs before the binding, so the controls start from a period of the return that already
        // agrees with the record.
        follow_period();

        bind_to(record);
        Control& description = text("Popis dokladu:", POPISDD);
        add({row({date("Datum UZP:", DUZP).on_leave([this] { follow_date(); }), shown("Období:", OBDOBI, "9999/99")}),
             number("Číslo dokladu:", CISDD), description, vat_entry::return_group(record, [this] { follow_period(); }),
             kind, amount("Osv.", CASDD0), vat_entry::rate_line(kh, record, VatRate::Reduced),
             vat_entry::rate_line(kh, record, VatRate::Basic),
             buttons({button("smazat", [this, &description] { remove(description); }).skip_tab(), gap(),
                      ok_button("uložit"), cancel_button()})});
    }

    Row record;
    bool is_removed = false;

private:
    void follow_date() {
        record.set(OBDOBI, obdobi(record[DUZP]));
        follow_period();
    }

    // For the document's own period DDOBD is overwritten each time; for another return the period
    // entered there stays.
    void follow_period() {
        if (record[DDPRIZ] == vat_return::own_period)
            record.set(DDOBD, record[OBDOBI]);
    }

    // Without the confirmation the form stays open and the cursor goes to the description.
    void remove(Control& description) {
        is_removed = kh.ask("Vymazat plnění ?");
        is_removed ? release() : description.focus();
    }
};

}

VatRecordAnswer dane_id(Kh& kh, Row& record) {
    DaneId dialog(kh, record);
    // Both cancelling and removing end here; the flag tells them apart.
    if (!dialog.run())
        return dialog.is_removed ? VatRecordAnswer::Remove : VatRecordAnswer::Unchanged;
    record = dialog.record;
    other_document_tax.normalise_return(record, record[OBDOBI]);
    return VatRecordAnswer::Store;
}

}
