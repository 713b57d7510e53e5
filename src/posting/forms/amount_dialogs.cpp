/*
 * Asks how much of an open amount is to be posted now, and how an invoice goes back to the ledger.
 * The first question enters at fmccastka, which passes a request with a currency on to fmccastkam
 * and otherwise asks for crowns alone; both edit a local value that a cancel drops. The return
 * dialog, fmsaldoo, writes straight into the caller's LedgerReturn, whose confirm() yields the
 * locks. Amounts that are only shown are passed as functions, so they are worked out from the
 * values as edited.
 */
#include "posting/forms/amount_dialogs.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "posting/write_off.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {
namespace {

Control& post_or_back(Rule check = [] {}) {
    return buttons({ok_button("Zaúčtovat", std::move(check)), cancel_button("Zpět")});
}

Control& with_unit(Control& box, const QString& unit) {
    return row({box, label(unit)});
}

Control& shown_amount(const QString& caption, const std::function<Decimal()>& value) {
    return shown(caption, value, amount_picture);
}

std::optional<Amounts> fmccastkam(Kh& kh, const PartRequest& request) {
    const Amounts& whole = request.remainder;
    Amounts part = whole;
    // A typed currency amount replaces both amounts with the matching part of the whole, so crowns
    // typed before it are overwritten.
    const auto follow_currency = [&] { part = whole.part(part.currency); };
    // Other crowns leave the currency amount alone; only the full sum pulls it along, so that no
    // currency is left over once all crowns are gone. With a remainder of 100 in currency and 2500
    // crowns, 40 and then 900 crowns stays 40 and 900, while 40 and then 2500 crowns becomes 100
    // and 2500.
    const auto follow_crowns = [&] {
        if (part.crowns == whole.crowns)
            part = whole;
    };

    FrmModal dialog(kh, "fmccastkam", request.title.isEmpty() ? "Odúčtování částky" : request.title);
    dialog.add(
        {group("Saldokonto v cizí měně:",
               {with_unit(shown_amount("Původně:", [&] { return request.original; }), request.currency),
                with_unit(shown_amount("Zůstatek:", [&] { return whole.currency; }), request.currency),
                with_unit(amount("Odúčtovat:", &part.currency).named("ccastkam").on_change(follow_currency),
                          request.currency),
                with_unit(shown_amount("Nový zůstatek:", [&] { return whole.currency - part.currency; }),
                          request.currency)}),
         with_unit(
             amount("Zadejte částku, která se má odúčtovat:", &part.crowns).named("ccastka").on_change(follow_crowns),
             crown_currency),
         post_or_back()});
    return dialog.run() ? std::optional(part) : std::nullopt;
}

/// The amounts of a return, in crowns and in the invoice's currency side by side.
Control& return_amounts(LedgerReturn& request) {
    const bool foreign = request.invoice[FAKTURY::CIZMFA];
    const QString currency = foreign ? request.invoice[FAKTURY::MENAFA] : crown_currency;
    // The boxes keep the function after this call has returned, so they hold a copy of it and not
    // a reference.
    const auto line = [&](const QString& caption, const std::function<Amounts()>& value) -> Control& {
        return row({shown_amount(caption, [value] { return value().crowns; }), label(crown_currency),
                    shown_amount({}, [value] { return value().currency; }), label(currency)});
    };
    // The currency box is disabled for a domestic invoice, so the currency amount must be copied
    // from the crowns here or the two would disagree.
    const auto follow_crowns = [&request, foreign] {
        if (!foreign)
            request.returned.currency = request.returned.crowns;
    };
    return stack(
        {row({amount("Vrátit částku do salda:", &request.returned.crowns).named("ccastka").on_change(follow_crowns),
              label(crown_currency), amount({}, &request.returned.currency).named("ccastkam").enabled_if(foreign),
              label(currency)}),
         line("Původní částka faktury:", [&request] { return invoice_amount(request.invoice); }),
         line("Zbývá k úhradě:", [&request] { return request.remainder; }),
         line("Nově zbývá k úhradě:", [&request] { return request.new_remainder(); })});
}

}

std::optional<Amounts> fmccastka(Kh& kh, const PartRequest& request) {
    if (!request.currency.isEmpty())
        return fmccastkam(kh, request);

    // Starts at the whole remainder, so confirming at once takes all of it.
    Decimal crowns = request.remainder.crowns;
    FrmModal dialog(kh, "fmccastka", "Odúčtování částky");
    dialog.add({heading(request.title.isEmpty() ? "Odúčtování částky:" : request.title),
                with_unit(amount("Zadejte částku:", &crowns).named("ccastka"), crown_currency), post_or_back()});
    return dialog.run() ? std::optional(Amounts::domestic(crowns)) : std::nullopt;
}

PostingLocks fmsaldoo(Kh& kh, LedgerReturn& request) {
    Assignment& counter = request.counter;
    // The three boxes are created ahead of the dialog because the confirm rule below has to move
    // the focus to them.
    Control& centre_box = centre("/", &counter.str).for_account(&counter.ucet).named("qstr");
    Control& job_box = job("/", &counter.zak).for_account(&counter.ucet).named("qzak");
    Control& account_box = account("Proti účtu /střed. /zak:", &counter.ucet).named("qucet");

    PostingLocks locks;
    // Each attempt overwrites the locks of the one before. An attempt that gets none answers false
    // and puts the focus in the box that the fault names, so a cancel after it still returns empty
    // locks.
    const auto confirm = [&] {
        locks = request.confirm();
        if (request.fault() == Kontrola::Fault::Account)
            account_box.focus();
        else if (request.fault() == Kontrola::Fault::Centre)
            centre_box.focus();
        else if (request.fault() == Kontrola::Fault::Job)
            job_box.focus();
        return bool(locks);
    };

    FrmModal dialog(kh, "fmsaldoo", "Vrácení faktury do saldokonta");
    dialog.add({return_amounts(request),
                row({shown(
                         "Na účet salda:", [&] { return request.invoice[FAKTURY::ANUFA]; }, account_picture(kh)),
                     shown(
                         "/", [&] { return request.invoice[FAKTURY::STRFA]; }, "999")}),
                row({account_box, centre_box, job_box}),
                text("Spár.znak:", &request.sparzn, "!!!!!!!!!!").named("qsparzn").enabled_if(kh.dod()[DOD::DSPARZN]),
                post_or_back(confirm)});
    dialog.run();
    return locks;
}

}
