/*
 * Holds a chosen invoice as it is stored now beside what it had open when chosen, and words the
 * difference for the user. `read` looks the row up again and `of` works out what is open; the
 * amounts and messages then use this snapshot and do not look again. It should therefore be made
 * within the transaction that writes the payment.
 */
#include "posting/chosen_invoice.h"

#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "posting/pla_fa.h"
#include "posting/remainder.h"

namespace vorn {

std::optional<ChosenInvoice> ChosenInvoice::read(Kh& kh, const QString& id, const Amounts& chosen) {
    const auto invoice = id.isEmpty() ? std::nullopt : kh.table(FAKTURY::table).find(FAKTURY::ID, id);
    if (!invoice)
        return std::nullopt;
    return of(kh, *invoice, chosen);
}

ChosenInvoice ChosenInvoice::of(Kh& kh, const Row& invoice, const Amounts& chosen) {
    return {&kh, invoice, chosen, invoice_remainder.of(invoice)};
}

bool ChosenInvoice::has_nothing_to_pay() const {
    return vorn::has_nothing_to_pay(invoice);
}

Decimal ChosenInvoice::payable(const Decimal& wanted) const {
    // A sum of the other sign takes nothing: with 150 open, -50 gives 0.
    if (has_nothing_to_pay() || wanted.is_zero() || (wanted > 0) != (open.currency > 0))
        return {};
    // Absolute values let credit notes work alike: with -100 open, -80 stays and -130 becomes
    // -100.
    return wanted.abs() <= open.currency.abs() ? wanted : open.currency;
}

QString ChosenInvoice::left_out(const QString& consequence) const {
    QString why = changed() ? invoice_changed_meanwhile(*kh, invoice, chosen) : QString();
    // Used when the invoice has not changed, or when no words came back for the change.
    if (why.isEmpty())
        why = kh->tx("Faktura ") + invoice_named(invoice) + kh->tx(" nemá nic k úhradě, zbývá ") +
              money(open.currency) + ".";
    return why + "\n\n" + consequence;
}

QString ChosenInvoice::only_open(const Decimal& open_part, const QString& what_was_done) const {
    return kh->tx("Faktura ") + invoice_named(invoice) + kh->tx(" měla k úhradě už jen ") + money(open_part) + ": " +
           what_was_done;
}

QString ChosenInvoice::nothing_open(const QString& what_was_done) const {
    return kh->tx("Faktura ") + invoice_named(invoice) + kh->tx(" už nemá nic k úhradě: ") + what_was_done;
}

QString ChosenInvoice::money(const Decimal& in_currency) const {
    // Both parts get the same sum, so the currency amount is shown whichever of them is printed.
    return invoice_money(invoice, {in_currency, in_currency});
}

}
