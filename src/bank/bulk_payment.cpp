#include "bank/bulk_payment.h"
#include "dictionary/faktury.h"
#include "dictionary/platby.h"
#include "frame/kh.h"
#include "posting/kinds.h"
#include "posting/payment_list.h"
#include "posting/pla_fa.h"

#include <algorithm>
#include <iterator>

namespace vorn::bank {
namespace {

constexpr auto other_currency = "Nelze hromadně účtovat faktury a platby v různých měnách.";

/// What one invoice's part takes of the movement, in the movement's sign: a received invoice is paid out, an issued one
/// received. Nothing when the invoice is in a currency other than a foreign movement's.
std::optional<Amounts> taken_from_item(Kh& kh, const PlaFa& pairing, const Amounts& settled) {
    const PairingSide& item = pairing.pl;
    const bool foreign_invoice = pairing.fa.is_foreign && pairing.fa.kurs != 0;
    Amounts taken;
    if (!foreign_invoice && !item.is_foreign) {
        taken = Amounts::domestic(settled.crowns);
    } else if (!foreign_invoice) {
        taken = {settled.crowns, kc_mena(kh, settled.crowns, item.mena, item.kurs)};
    } else if (!item.is_foreign) {
        taken = Amounts::domestic(mena_kc(kh, settled.currency, pairing.fa.mena, pairing.fa.kurs));
    } else if (item.mena.trimmed().compare(pairing.fa.mena.trimmed(), Qt::CaseInsensitive) == 0) {
        taken = {mena_kc(kh, settled.currency, item.mena, item.kurs), settled.currency};
    } else {
        return std::nullopt;
    }
    return pairing.is_received_invoice() ? -taken : taken;
}

/// An invoice that has nothing left to pay is never paired: a pairing of 0.00 would only hide that it was paid
/// elsewhere, and one below zero would pay it back out of the movement.
void leave_out(Kh& kh, const Row& invoice, const Amounts& chosen) {
    QString why = invoice_changed_meanwhile(kh, invoice, chosen);
    if (why.isEmpty())
        why = kh.tx("Faktura ") + invoice_named(invoice) + kh.tx(" nemá nic k úhradě, zbývá ") +
              invoice_money(invoice, invoice_remainder.of(invoice)) + ".";
    kh.warn(why + "\n\n" + kh.tx("Faktura nebude hromadnou úhradou spárována."));
}

/// Asked before the books are locked, as the cash desk asks of its bulk receipt.
bool takes_as_it_is(Kh& kh, const BulkChoice::Invoice& chosen) {
    const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, chosen.id);
    if (!invoice)
        return true;
    if (has_nothing_to_pay(*invoice)) {
        leave_out(kh, *invoice, chosen.zbyva);
        return false;
    }
    return pairs_changed_invoice(kh, *invoice, chosen.zbyva);
}

}

bool hromadna_uhrada(Kh& kh, const QString& item_id, const BulkChoice& choice) {
    // A share of nothing, or less, would pair every invoice by 0.00 or pay it back.
    if (choice.faktoring && choice.procento <= 0)
        return kh.refuse(kh.tx("Podíl úhrady při faktoringu musí být větší než 0 %. Nic nebylo spárováno."));
    const auto movement = kh.table(PLATBY::table).find(PLATBY::ID, item_id);
    if (const auto lacking = movement ? bank_book.lacks_account(*movement) : std::nullopt)
        return kh.refuse(*lacking + " Hromadná úhrada nebyla zaúčtována.");
    std::vector<BulkChoice::Invoice> paid;
    std::ranges::copy_if(choice.invoices, std::back_inserter(paid),
                         [&](const BulkChoice::Invoice& chosen) { return takes_as_it_is(kh, chosen); });
    const PostingLocks locks = zamkni_hkf(kh, {Book::Bank, Book::Invoices, Book::Pairings});
    if (!locks)
        return false;
    Table& invoices = kh.table(FAKTURY::table);
    Table& items = kh.table(PLATBY::table);
    for (const BulkChoice::Invoice& chosen : paid) {
        const auto invoice = invoices.find(FAKTURY::ID, chosen.id);
        if (!invoice || !payment_list::may_pair(kh, bank_book, *invoice))
            continue;
        if (has_nothing_to_pay(*invoice)) {
            leave_out(kh, *invoice, chosen.zbyva);
            continue;
        }
        const auto item = items.find(PLATBY::ID, item_id);
        if (!item)
            break;
        PlaFa pairing(kh);
        pairing.nacti_faktury(*invoice);
        // Each invoice of the run takes from what the ones before it left on the movement.
        pairing.nacti_platby(*item);
        const Amounts settled{choice.share(pairing.fa.zbyva.crowns), choice.share(pairing.fa.zbyva.currency)};
        if (settled.currency.is_zero()) {
            kh.warn(kh.tx("Faktura ") + invoice_named(*invoice) + kh.tx(": podíl ") + choice.procento.to_string() +
                    kh.tx(" % ze zbývajících ") + invoice_money(*invoice, pairing.fa.zbyva) + kh.tx(" je 0,00.") +
                    "\n\n" + kh.tx("Faktura nebude hromadnou úhradou spárována."));
            continue;
        }
        const auto taken = taken_from_item(kh, pairing, settled);
        if (!taken) {
            kh.refuse(other_currency);
            continue;
        }
        pairing.fa.snizit = settled;
        pairing.pl.snizit = *taken;
        pairing.ulozit(locks);
    }
    return true;
}

}
