#include "bank/bulk_payment.h"
#include "dictionary/faktury.h"
#include "dictionary/platby.h"
#include "frame/kh.h"
#include "posting/chosen_invoice.h"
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
void leave_out(Kh& kh, const ChosenInvoice& invoice) {
    kh.warn(invoice.left_out(kh.tx("Faktura nebude hromadnou úhradou spárována.")));
}

/// Asked before the books are locked, as the cash desk asks of its bulk receipt. The user agrees to pay what the
/// invoice has open when asked; nothing when it is not to be paid.
std::optional<BulkChoice::Invoice> agreed(Kh& kh, const BulkChoice::Invoice& chosen) {
    const auto invoice = ChosenInvoice::read(kh, chosen.id, chosen.zbyva);
    if (!invoice || !invoice->changed())
        return chosen;
    if (invoice->has_nothing_to_pay()) {
        leave_out(kh, *invoice);
        return std::nullopt;
    }
    if (!pairs_changed_invoice(kh, invoice->invoice, chosen.zbyva))
        return std::nullopt;
    return BulkChoice::Invoice{chosen.id, invoice->open};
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
    for (const BulkChoice::Invoice& chosen : choice.invoices)
        if (const auto invoice = agreed(kh, chosen))
            paid.push_back(*invoice);
    const PostingLocks locks = zamkni_hkf(kh, {Book::Bank, Book::Invoices, Book::Pairings});
    if (!locks)
        return false;
    Table& items = kh.table(PLATBY::table);
    for (const BulkChoice::Invoice& agreed : paid) {
        // Read again under the locks: another station may have paid it during the question.
        const auto invoice = ChosenInvoice::read(kh, agreed.id, agreed.zbyva);
        if (!invoice || !payment_list::may_pair(kh, bank_book, invoice->invoice))
            continue;
        const Decimal payable = invoice->payable(agreed.zbyva.currency);
        if (payable.is_zero()) {
            leave_out(kh, *invoice);
            continue;
        }
        const auto item = items.find(PLATBY::ID, item_id);
        if (!item)
            break;
        PlaFa pairing(kh);
        pairing.nacti_faktury(invoice->invoice);
        // Each invoice of the run takes from what the ones before it left on the movement.
        pairing.nacti_platby(*item);
        // No more than the user agreed to, nor than is still open.
        const Amounts open = pairing.fa.zbyva.part(payable);
        const Amounts settled{choice.share(open.crowns), choice.share(open.currency)};
        if (settled.currency.is_zero()) {
            kh.warn(kh.tx("Faktura ") + invoice_named(invoice->invoice) + kh.tx(": podíl ") +
                    choice.procento.to_string() + kh.tx(" % ze zbývajících ") + invoice->money(open.currency) +
                    kh.tx(" je 0,00.") + "\n\n" + kh.tx("Faktura nebude hromadnou úhradou spárována."));
            continue;
        }
        const auto taken = taken_from_item(kh, pairing, settled);
        if (!taken) {
            kh.refuse(other_currency);
            continue;
        }
        pairing.fa.snizit = settled;
        pairing.pl.snizit = *taken;
        if (pairing.ulozit(locks) && payable != agreed.zbyva.currency)
            kh.warn(invoice->only_open(payable, kh.tx("hromadnou úhradou s ní bylo spárováno ") +
                                                    invoice->money(settled.currency) +
                                                    kh.tx(" a zbytek zůstává na platbě.")));
    }
    return true;
}

}
