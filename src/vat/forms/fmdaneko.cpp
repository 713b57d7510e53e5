/*
 * Asks for a period range, document kinds, accounts, a rate and a side, and hands them to a
 * PostingCheck that does the checking and the output. The boxes write straight into the fields of
 * that one object, so printing needs no copying step. The two list boxes can be typed into or
 * extended from a lookup, one entry for each pick.
 */
#include "vat/forms/fmdaneko.h"

#include "dictionary/anucty.h"
#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "ui/codes/lookups.h"
#include "ui/lists.h"
#include "ui/lists/report_dialog.h"
#include "vat/posting_check.h"

namespace vorn {
namespace {

constexpr int vat_synthetic_account = 343;

class FmDaneKo final : public ReportDialog {
public:
    explicit FmDaneKo(Station& station) : ReportDialog(station) {
        // Both ends start at the same DOBD, so the form opens on a single period until the user
        // widens it.
        check_.periods = {kh.dod()[DOD::DOBD], kh.dod()[DOD::DOBD]};
        // The caption drops decimals without rounding, so 21.00 reads "21 %"; the stored choice is
        // the VatRate, not this text.
        const auto whole = [](const Decimal& rate) { return QString::number(rate.truncated(0).to_int64()) + " %"; };
        add({
            from_to(period("Období (RRRR/MM):", &check_.periods.from).named("obdobi_od"),
                    period({}, &check_.periods.to).named("obdobi_do")),
            text("Seznam druhů daňových dokladů, oddělených čárkami (např. A1,A2,A3):", &check_.kinds)
                .picture("@!")
                .on_pick([this] { pick_kind(); })
                .named("druhy"),
            text("Seznam analytických účtů oddělených čárkami (např. 34301,34302):", &check_.accounts)
                .on_pick([this] { pick_account(); })
                .named("ucty"),
            options("Sazba DPH:", &check_.rate,
                    {{whole(kh.firm().cfsd1), VatRate::Reduced}, {whole(kh.firm().cfsd2), VatRate::Basic}})
                .named("sazba"),
            options("Strana:", &check_.side,
                    {{"Má dáti (přijatá plnění)", PostingCheck::Side::Debit},
                     {"Dal (uskutečněná plnění a dovozy)", PostingCheck::Side::Credit}})
                .named("strana"),
            print_bar_without_export(),
        });
    }

private:
    bool tiskni(const QString&) override { return check_.tiskni(kh); }

    void pick_kind() {
        if (const auto kind = hleddd(kh))
            check_.kinds = appended_to_list(check_.kinds, (*kind)[DANDOK::DRUDD].trimmed());
    }

    // A cancelled lookup leaves the list as it was.
    void pick_account() {
        const auto account = hledau(kh, vat_synthetic_account);
        // Account number zero counts as no pick, which keeps "0" out of the list.
        if (account && (*account)[ANUCTY::AUCET] != 0)
            check_.accounts = appended_to_list(check_.accounts, QString::number((*account)[ANUCTY::AUCET]));
    }

    // The boxes point into its fields, so it has to live as long as the form.
    PostingCheck check_;
};

}

void register_fmdaneko(FormRegister& forms) {
    forms.add<FmDaneKo>("FMDANEKO");
}

}
