/*
 * Edits the tax part of a document: its kind, the bases and taxes by rate, the advance and the tax
 * return it belongs to. The panel works on the host's row through the host's field map, and asks
 * the host's callbacks for the amount, the side and the period. The side determines which kinds
 * are offered, and the kind determines how a VatBreakdown computes the proposals made on entering
 * or changing a box. fmdph_o wraps the panel in a dialog over a copy of a cash document.
 */
#include "posting/forms/fmdane.h"

#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/pokladna.h"
#include "posting/forms/fmpdp1.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"
#include "posting/pokladna.h"
#include "ui/forms.h"

namespace vorn {
namespace {

constexpr auto vat_picture = "99 999 999.99";

}

Fmdane::Fmdane(Kh& kh, Host host) : kh_(kh), host_(std::move(host)) {
    setObjectName("fmdane");
    Row& document = host_.row;
    const TaxFields& fields = host_.fields;
    // A base that the user changes takes its tax along at once, so that a base moved to the other rate leaves no tax
    // behind; a tax typed afterwards stays as typed.
    const auto base_box = [&](VatRate rate) -> Control& {
        return amount({}, {document, fields.base(rate)})
            .on_enter([this, rate] { breakdown().propose_base(rate); })
            .on_change([this, rate] { breakdown().propose_vat(rate); });
    };
    Control& reduced_base = base_box(VatRate::Reduced);
    Control& basic_base = base_box(VatRate::Basic);

    // Leaving the list forwards jumps to the base of the kind's usual rate. Going backwards, or a
    // kind without a usual rate, keeps the normal order.
    kind_list_ = &choice("Druh:", {document, fields.ddd}).on_leave([&, this](Key key) {
        if (const auto rate = kind().usual_rate; rate && is_forward(key))
            (rate == VatRate::Reduced ? reduced_base : basic_base).focus();
    });
    kind_list_->on_change([this] {
        if (kind_changed_)
            kind_changed_();
    });
    add({row(kind_line()),
         matrix({{button("Osv.", [this] { breakdown().all_exempt(); }).skip_tab(),
                  amount({}, {document, fields.cas0}).on_enter([this] { breakdown().propose_exempt(); })},
                 rate_line(VatRate::Reduced, reduced_base),
                 rate_line(VatRate::Basic, basic_base),
                 {label("Záloha, dorovnání:"),
                  amount({}, {document, fields.zaloha}).on_enter([this] { breakdown().propose_advance(); }),
                  label("Kč")}}),
         row(return_line())});

    // Only a breakdown that was begun is completed, or passing through the panel would make all of it an advance.
    add_leave_rule([this] {
        if (host_.fields.bases(host_.row) != 0)
            breakdown().finish();
    });

    // The first side is read from the kind already in the row; a missing or unknown kind counts as
    // a purchase. The list is filled for that side before follow_side(), which lets a host that
    // knows the side overrule it.
    const TaxKind shown = kind();
    smer_ = shown.exists && !shown.is_purchase ? tax_side::sale : tax_side::purchase;
    offer_kinds();
    follow_side();
}

void Fmdane::follow_side() {
    if (host_.side)
        nastav(host_.side());
}

Controls Fmdane::kind_line() {
    if (!host_.pdp)
        return {*kind_list_};
    const auto edit_lines = [this] {
        // The lines dialog decides the final state of the box: its result is written back over the
        // user's click.
        host_.row.set(POKLADNA::PDP_ANO, fmpdp1(kh_, *host_.pdp, host_.fields.bases(host_.row)));
    };
    return {*kind_list_, check_box("PDP", {host_.row, POKLADNA::PDP_ANO})
                             .tip("Režim přenesené daňové povinnosti (doplnění záznamní povinnosti)")
                             .visible_when([this] { return offers_reverse_charge(); })
                             .on_change(edit_lines)};
}

Controls Fmdane::rate_line(VatRate rate, Control& base) {
    const Decimal percent = VatRates::of_firm(kh_).percent(rate);
    // A rate of zero has no useful percentage to show, so the button carries a word instead.
    const QString caption = percent != 0 ? tx_sazba(percent) + "%" : rate == VatRate::Reduced ? "Sníž" : "Zákl";
    return {button(caption, [this, rate] { breakdown().all_at(rate); }).skip_tab(), base,
            amount("DPH:", {host_.row, host_.fields.vat(rate)}, vat_picture).on_enter([this, rate] {
                breakdown().propose_vat(rate);
            })};
}

Controls Fmdane::return_line() {
    const Choices returns{{"Řádné v období zaúčtování", vat_return::own_period},
                          {"Řádné v jiném období:", vat_return::other_period},
                          {"Dodatečné v období:", vat_return::supplementary}};
    // A host without a choice of return still shows the list, disabled and fixed on the period of
    // posting.
    if (!host_.chooses_return)
        return {choice(
                    "Přizn.:", [] { return vat_return::own_period; }, returns)
                    .enabled_if(false)};
    const auto names_period = [this] { return host_.row[host_.fields.priznani] != vat_return::own_period; };
    // Fills in a period only when the chosen return needs one, none is set yet and the host can
    // name one. A period already entered is kept.
    const auto propose_period = [this, names_period] {
        if (names_period() && host_.row[host_.fields.obdobi] == 0 && host_.obdobi_zauctovani)
            host_.row.set(host_.fields.obdobi, host_.obdobi_zauctovani());
    };
    return {choice("Přizn.:", {host_.row, host_.fields.priznani}, returns).on_change(propose_period),
            period({}, {host_.row, host_.fields.obdobi}).visible_when(names_period)};
}

// Keeps the row's kind if the new side offers it. Otherwise it takes the firm's default for that
// side, and if that is not offered either, the first kind in the list.
void Fmdane::nastav(const QString& side) {
    smer_ = side;
    offer_kinds();

    const auto is_offered = [this](const QString& code) {
        return std::ranges::any_of(kinds_, [&](const Row& kind) { return kind[DANDOK::DRUDD] == code; });
    };
    // With no kinds at all the row is left as it is; front() below needs at least one.
    if (kinds_.empty() || is_offered(host_.row[host_.fields.ddd]))
        return;
    const QString usual = kh_.dod()[side == tax_side::purchase ? DOD::DEF_DDN : DOD::DEF_DDP];
    host_.row.set(host_.fields.ddd, is_offered(usual) ? usual : kinds_.front()[DANDOK::DRUDD]);
}

void Fmdane::offer_kinds() {
    kinds_ = kh_.table(DANDOK::table)
                 .rows([this](const Row& kind) { return kind[DANDOK::SMEDD] == smer_; }, {DANDOK::DRUDD});
    kind_list_->set_choices(choices_of(kinds_, DANDOK::DRUDD, DANDOK::NAZDD));
}

// Built afresh for every use, so it sees the current row, kind, side and amount. Reverse charge on
// a sale is tested first and so prevails over a kind that puts the tax on top; on a purchase only
// the kind's own setting counts.
VatBreakdown Fmdane::breakdown() const {
    using enum VatBreakdown::Regime;
    const bool buyer_declares = offers_reverse_charge() && smer_ == tax_side::sale;
    return {host_.row, host_.fields, VatRates::of_firm(kh_),
            buyer_declares   ? ReverseCharge
            : kind().vyp_dph ? OnTop
                             : Included,
            host_.castka()};
}

// Looked up at each call, since the code in the row can change at any time. The code may match no
// kind, hence the check of exists in the constructor.
TaxKind Fmdane::kind() const {
    return TaxKind::find(kh_, host_.row[host_.fields.ddd]);
}

bool Fmdane::offers_reverse_charge() const {
    return host_.pdp && kind().pdp_ano;
}

// Allocated with new because the panel must outlive this call; the caller places it in a form, as
// fmdph_o does.
Fmdane& fmdane(Kh& kh, Fmdane::Host host) {
    return *new Fmdane(kh, std::move(host));
}

bool fmdph_o(Kh& kh, const QString& title, Row& document) {
    // The panel and its callbacks work on this copy, so a cancel leaves the caller's document
    // untouched. It is declared before the dialog and is therefore destroyed after it, which the
    // references held by the callbacks rely on.
    Row edited = document;
    FrmModal dialog(kh, "fmdph_o", title.isEmpty() ? "Oprava daní" : title);
    Fmdane& panel = fmdane(kh, {.row = edited,
                                .fields = cash_tax,
                                .castka = [&] { return taxed_amount(edited); },
                                .obdobi_zauctovani = [&] { return edited[POKLADNA::OBDPO]; },
                                .side = [&] { return cash_book.tax_side_of(edited); }});
    dialog.add({row({number("Číslo daňového dokladu:", {edited, POKLADNA::CISPO})}), group("DPH", {panel}),
                buttons({ok_button("ano"), cancel_button("ne")})});
    if (!dialog.run())
        return false;
    document = edited;
    return true;
}

}
