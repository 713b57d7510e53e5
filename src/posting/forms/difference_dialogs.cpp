/*
 * Lets the user decide what becomes of the difference when a payment is paired with an invoice.
 * Both dialogs bind their boxes directly to the PlaFa they are given, so choices and amounts
 * change it while the user types, and a cancel does not restore it. The choice decides which boxes
 * can be edited: rozdilp opens the account row, rozdilm the part on one of its two side panels.
 * Both end in ask(), where the pairing is confirmed and its locks are obtained.
 */
#include "posting/forms/difference_dialogs.h"

#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using enum PlaFa::Volba;

constexpr auto currency_picture = "99 999 999 999.99";
// The picture has 17 characters, so the rate box gets the width of the amounts above and below it.
constexpr int rate_width = std::string_view(currency_picture).size();

Controls guidance() {
    return {hint("Pokud se jedná o fakturu, která bude doplacena další platbou, zvolte \"Ponechat ve fakturách\"."),
            hint("Pokud touto platbou potřebujete uhradit více faktur, volte \"Ponechat v platbách\"."),
            hint("Poslední možnost zvolte, pokud nedojde k úhradě rozdílu mezi platbou a fakturou.")};
}

/// Adds the two buttons and runs the dialog.
PostingLocks ask(FrmModal& dialog, PlaFa& pairing) {
    // The OK rule stores what confirm() returns and answers whether it holds anything. A cancel,
    // even after a failed attempt, therefore returns empty locks.
    PostingLocks locks;
    dialog.add({buttons({ok_button("spárovat", [&] { return bool(locks = pairing.confirm()); })
                             .icon(icons::pair)
                             .tip("Uhradit fakturu platbou"),
                         cancel_button().tip("Konec bez spárování platby k faktuře")})});
    dialog.run();
    return locks;
}

// The name is a prefix for the names of the boxes: "pl" gives pl_snizitm and "fa" gives
// fa_snizitm, which keeps the two panels of one dialog apart.
struct SideCaptions {
    QString name;
    QString title;
    QString open;
    QString part;
};

/// One side of a foreign-currency pairing. Its part can be typed only under the choice that leaves a rest on it.
Control& side_panel(PlaFa& pairing, PairingSide& side, const SideCaptions& captions, PlaFa::Volba typed_under,
                    void (PlaFa::*set_part)(const Decimal&)) {
    // Evaluated again as the choice changes, unlike the test for a side in crowns further down,
    // which is settled when the panel is built. The lambdas here outlive the call, so they hold
    // the choice by value and refer only to the pairing and its side.
    const auto is_typed = [&pairing, typed_under] { return pairing.volba == typed_under; };
    const auto in_currency = [&](Control& box) -> Control& { return row({box, label(side.mena)}); };
    const auto in_crowns = [](Control& box) -> Control& { return row({box, label("Kč")}); };
    const auto recalculate = [&pairing] { pairing.propose_difference_account(); };

    // The currency part goes through the setter of its side, while the crowns are bound directly
    // and merely renew the proposed account. Crowns typed after the currency therefore stand until
    // the currency part is changed again. For a side kept in crowns the second box stays disabled,
    // as there is no separate accounting amount to type.
    return group(captions.title,
                 {in_currency(shown(
                      "Částka:", [&side] { return side.castka.currency; }, currency_picture)),
                  shown(
                      "Kurz ke Kč:", [&side] { return side.kurs; }, "99 999.999")
                      .width(rate_width),
                  in_currency(shown(
                      captions.open, [&side] { return side.zbyva.currency; }, currency_picture)),
                  in_currency(amount(captions.part, &side.snizit.currency, currency_picture)
                                  .named(captions.name + "_snizitm")
                                  .enabled_when(is_typed)
                                  .on_change([&pairing, &side, set_part, recalculate] {
                                      (pairing.*set_part)(Decimal(side.snizit.currency));
                                      // Must follow the setter, because the proposal is to be made
                                      // from the new part and not from the old one.
                                      recalculate();
                                  })),
                  in_crowns(amount("- účetně:", &side.snizit.crowns, currency_picture)
                                .named(captions.name + "_snizit")
                                .enabled_when(is_typed)
                                .enabled_if(!side.is_in_crowns())
                                .on_change(recalculate)),
                  in_currency(shown(
                                  "Nový zůst.:", [&side] { return side.nzbytek().currency; }, currency_picture)
                                  .named(captions.name + "_nzbytekm")),
                  in_crowns(shown(
                                "- účetně:", [&side] { return side.nzbytek().crowns; }, currency_picture)
                                .named(captions.name + "_nzbytek"))});
}

}

PostingLocks rozdilp(Kh& kh, PlaFa& pairing) {
    // The value is copied into the function, since some callers pass a temporary. These lines stay
    // fixed while the dialog is open.
    const auto in_crowns = [](const QString& caption, const Decimal& value) -> Control& {
        return row({shown(
                        caption, [value] { return value; }, amount_picture),
                    label("Kč")});
    };
    // The user thinks of an expense as a positive sum.
    const int sign = pairing.is_receipt() ? 1 : -1;
    const Decimal paid = pairing.pl.zbyva.crowns;
    const Decimal invoiced = pairing.fa.zbyva.crowns;
    // Positive when the payment exceeds the invoice. An expense is held as a negative sum, so
    // against a received invoice the two are added: -1000 paid on 800 gives -1 * (-1000 + 800) =
    // 200. A receipt of 1000 on an issued invoice of 800 gives 1000 - 800 = 200.
    const Decimal difference = sign * (pairing.is_received_invoice() ? paid + invoiced : paid - invoiced);
    Assignment& on = pairing.difference_account;

    FrmModal dialog(kh, "rozdilp", "Zaúčtování platby proti faktuře");
    dialog.add({in_crowns(pairing.is_receipt() ? "Platba - PŘÍJEM:" : "Platba - VÝDEJ:", sign * paid),
                in_crowns(pairing.is_received_invoice() ? "Dodavatelská faktura:" : "Odběratelská faktura:", invoiced),
                in_crowns("Rozdíl částek je rovný:", difference),
                options("Rozdíl:", &pairing.volba,
                        {{"Ponechat ve fakturách", LeaveOnInvoice},
                         {"Ponechat v platbách", LeaveOnPayment},
                         {"Zaúčtovat na účet / středisko /zakázku:", PostToAccount}})
                    .named("volba")
                    .on_change([&] { pairing.choose(pairing.volba); }),
                row({account(" ", &on.ucet).named("ucet"), centre("/", &on.str).for_account(&on.ucet).named("str"),
                     job("/", &on.zak).for_account(&on.ucet).named("zak")})
                    .enabled_when([&] { return pairing.volba == PostToAccount; }),
                group("Návod:", guidance())});
    return ask(dialog, pairing);
}

PostingLocks rozdilm(Kh& kh, PlaFa& pairing) {
    // The account, centre and job boxes write into the pairing itself. They stay enabled under
    // every choice here, unlike in rozdilp, because an exchange difference can arise even when the
    // rest is left on one side.
    Assignment& on = pairing.difference_account;
    const SideCaptions of_payment{"pl", pairing.is_receipt() ? "PŘÍJEM:" : "VÝDEJ:", "K zaúčt.:", "Použít k úhr.:"};
    const SideCaptions of_invoice{"fa", pairing.is_received_invoice() ? "DOD.FA:" : "ODB.FA:", "K úhradě:", "Uhradit:"};

    FrmModal dialog(kh, "rozdilm", "Saldokonto v cizí měně");
    dialog.add({options({}, &pairing.volba,
                        {{"Ponechat ve fakturách + KR", LeaveOnInvoice},
                         {"Ponechat v platbách + KR", LeaveOnPayment},
                         {"Celý zbytek zaúčtovat", PostToAccount}})
                    .across()
                    .named("volba")
                    .on_change([&] {
                        // The choice has to be applied first, as the account is then proposed for
                        // the difference that results from it.
                        pairing.choose(pairing.volba);
                        pairing.propose_difference_account();
                    }),
                beside({side_panel(pairing, pairing.pl, of_payment, LeaveOnPayment, &PlaFa::set_payment_part),
                        side_panel(pairing, pairing.fa, of_invoice, LeaveOnInvoice, &PlaFa::set_invoice_part)}),
                group("Účetní rozdíl v Kč:",
                      {row({shown(
                                "Účetní rozdíl (KR +zisk  -ztráta):", [&] { return pairing.rozdil(); }, amount_picture)
                                .named("rozdil"),
                            label("Kč")}),
                       row({account("Zaúčtovat: účet:", &on.ucet).povol_nulu().named("ucet"),
                            centre("stř.:", &on.str).for_account(&on.ucet).named("str"),
                            job("zak.:", &on.zak).for_account(&on.ucet).named("zak")})}),
                stack(guidance())});
    return ask(dialog, pairing);
}

}
