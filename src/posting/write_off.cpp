/*
 * Takes the open remainder of an invoice out of the ledger without a payment, whole or in part,
 * and puts it back. Both directions find the invoice, handle an advance by changing its remainder
 * alone, and otherwise build two balancing lines, get the locks through a dialog and save a
 * pairing. The amount is positive for a write-off and negated for a return, which lets both share
 * one saving step. LedgerReturn carries the proposal for a return and the user's choices, and
 * checks the counter-account before it locks.
 */
#include "posting/write_off.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "posting/kinds.h"
#include "posting/pla_fa.h"
#include "posting/posting_dialogs.h"

namespace vorn {
namespace {

using namespace FAKTURY;

constexpr auto invoice_locked = "Nepodařilo se zamknout záznam faktury.";

std::optional<Row> find_invoice(Kh& kh, const QString& id) {
    auto invoice = kh.table(FAKTURY::table).find(ID, id);
    if (!invoice)
        kh.stop("Nenašel jsem fakturu v souboru FAKTURY.");
    return invoice;
}

/// The side on which the invoice's own account is cleared.
Side settling_side(const Row& invoice) {
    return invoice[SMEFA] == invoice_side::received ? Side::Md : Side::Dal;
}

Assignment on_behalf_of(const Row& invoice, int account) {
    return {account, invoice[STRFA], invoice[ZAKFA]};
}

// The lock lives until the function returns, so the record stays held through the update. A zero
// remainder takes the advance out, and the full invoice amount puts it back.
bool set_advance_remainder(Kh& kh, Row invoice, const Amounts& remainder) {
    Table& invoices = kh.table(FAKTURY::table);
    const Lock lock = invoices.lock_record(invoice.number());
    if (!lock)
        return kh.refuse(invoice_locked);
    invoice_remainder.set(invoice, remainder);
    invoices.update(invoice);
    kh.row_changed(invoice[ID]);
    return true;
}

std::optional<Amounts> ask_part(Kh& kh, const Row& invoice) {
    PartRequest request{"Částečné zaúčtování faktury v saldokontu", invoice_remainder.of(invoice)};
    if (invoice[CIZMFA])
        request = {"Částečné zaúčtování faktury v cizí měně v saldokontu", request.remainder, invoice[MENAFA],
                   invoice[CASMFA]};
    return PostingDialogs::of(kh).ask_part(kh, request);
}

/// Takes over the locks, so that they are gone by the time the caller reports to the user.
bool store(Kh& kh, PostingLocks locks, const Row& invoice, const Amounts& amount, const Doklad& lines,
           const QString& description) {
    // Empty locks mean that the user cancelled or that the refusal was already reported, so
    // nothing more is said here.
    if (!locks)
        return false;
    // Taken only once the posting locks are held, and kept until the pairing has been saved.
    const Lock lock = kh.table(FAKTURY::table).lock_record(invoice.number());
    if (!lock)
        return kh.refuse(invoice_locked);

    PlaFa pairing(kh);
    pairing.nacti_faktury(invoice);
    pairing.fa.snizit = amount;
    return pairing.ulozit_write_off(locks, lines, description);
}

}

bool uctovat_saldo(Kh& kh, const QString& invoice_id, Extent extent) {
    const auto found = find_invoice(kh, invoice_id);
    if (!found)
        return false;
    const Row& invoice = *found;
    if (invoice[ZALOHOVA])
        return kh.ask("Vyřadit z neuhrazených zálohovou fakturu ?") && set_advance_remainder(kh, invoice, {});

    // The whole remainder is taken without a question. Only a part can come back empty, and at
    // that point nothing has been locked or written.
    const auto amount = extent == Extent::Part ? ask_part(kh, invoice) : invoice_remainder.of(invoice);
    if (!amount)
        return false;
    // The job serves as the pairing mark, by which the two lines are found again on their accounts.
    Doklad lines(kh);
    const Side side = settling_side(invoice);
    // Both lines carry the same crowns on opposite sides: a received invoice with 1,000 open gives
    // Md 1,000 on its own account and Dal 1,000 on UCT_FAS.
    lines.add_own_line(on_behalf_of(invoice, invoice[ANUFA]), side, amount->crowns, invoice[ZAKFA]);
    lines.pridej_radek(on_behalf_of(invoice, kh.dod()[DOD::UCT_FAS]), opposite(side), amount->crowns, invoice[ZAKFA]);

    if (!store(kh, PostingDialogs::of(kh).confirm_lines(kh, lines, {Book::Invoices, Book::Pairings}), invoice, *amount,
               lines, extent == Extent::Part ? "Část. odúčt. ze salda" : "Odúčtování ze salda"))
        return false;
    kh.inform("Odúčtováno.");
    return true;
}

bool vratit_do_salda(Kh& kh, const QString& invoice_id) {
    const auto found = find_invoice(kh, invoice_id);
    if (!found)
        return false;
    const Row& invoice = *found;
    if (invoice[ZALOHOVA])
        return kh.ask("Vrátit do neuhtazených zálohovou fakturu ?") &&
               set_advance_remainder(kh, invoice, invoice_amount(invoice));
    // A remainder equal to the invoice amount leaves nothing to return. An invoice with ZRUFA set
    // passes regardless, because LedgerReturn counts its remainder as zero.
    if (!invoice[ZRUFA] && invoice[ZBYFA] == invoice[CASFA]) {
        kh.inform("Faktura nebyla ze saldokonta odúčtovaná !");
        return false;
    }

    LedgerReturn request(kh, invoice);
    // The lines below read the user's choices from the request, so they must be built after the
    // dialog. If the locks come back empty the lines are still built, but only in memory, and
    // store turns back before writing.
    PostingLocks locks = PostingDialogs::of(kh).ask_return(kh, request);
    // The lines of a write-off with a minus sign, so that the turnover of both accounts falls again.
    Doklad lines(kh);
    const Side side = settling_side(invoice);
    lines.pridej_radek(on_behalf_of(invoice, invoice[ANUFA]), side, -request.returned.crowns, invoice[ZAKFA]);
    lines.pridej_radek(request.counter, opposite(side), -request.returned.crowns, request.sparzn);

    if (!store(kh, std::move(locks), invoice, -request.returned, lines, "Vrácení do salda"))
        return false;
    kh.inform("Faktura nebo její část byla vrácena do salda.");
    return true;
}

// The remainder must be ready before the returned amount, which is worked out from it; the order
// of the members in the class sees to that. An invoice of 1,000 with 300 open proposes 700. With
// ZRUFA set the remainder counts as 0 and the proposal is 1,000.
LedgerReturn::LedgerReturn(Kh& kh, const Row& invoice)
    : invoice(invoice), remainder(invoice[ZRUFA] ? Amounts{} : invoice_remainder.of(invoice)),
      returned(invoice_amount(invoice) - remainder), kh_(kh), kontrola_(kh) {}

PostingLocks LedgerReturn::confirm() {
    kontrola_.ok(counter);
    switch (fault()) {
    case Kontrola::Fault::Account:
        kh_.oznam("Chybné číslo účtu: " + account_text(kh_, counter.ucet) + ".");
        return {};
    case Kontrola::Fault::Centre:
        kh_.oznam("Zadejte středisko !");
        return {};
    case Kontrola::Fault::Job:
        kh_.oznam("Zadejte zakázku !");
        return {};
    case Kontrola::Fault::ClosedJob: // A return undoes what was posted while the job was open.
    case Kontrola::Fault::None:
        break;
    }
    // For an invoice kept in crowns both amounts must agree, so a changed crowns figure is carried
    // over to the currency one.
    if (!invoice[CIZMFA])
        returned.currency = returned.crowns;
    // Locking comes last, so a rejected counter-account keeps no other station waiting.
    return zamkni_hkf(kh_, {Book::Invoices, Book::Pairings});
}

}
