/*
 * Carries one cash document or bank item through saving, posting, pairing and unpairing, with
 * PaymentBook naming the fields, accounts and messages in which the two differ. Posting takes two
 * steps: uctovat() proposes the lines in doklad, and post() writes whatever doklad then holds and
 * lowers the remainder in the same transaction. Pairing is left to PlaFa and runs under the
 * posting locks. These operations change the stored row, so the row in memory is brought up to
 * date after them.
 */
#include "posting/payment.h"

#include "frame/kh.h"
#include "posting/hlaknif.h"
#include "posting/kinds.h"
#include "posting/pla_fa.h"
#include "posting/stored_rows.h"
#include "posting/unpairing.h"

namespace vorn {

const SharedEditor cash_document_editor("cash_document");
const SharedEditor bank_item_editor("bank_item");

// The book is recognised by its address, so callers must pass cash_book itself; a copy of it would
// get the bank editor.
Payment::Payment(Kh& kh, const PaymentBook& book)
    : Document(kh, kh.table(book.table).blank(), &book == &cash_book ? cash_document_editor : bank_item_editor),
      book_(book) {}

bool Payment::is_tax_document() const {
    return row[book_.type] == payment_type::tax_document;
}

int Payment::current_period(PeriodFor purpose) const {
    return book_.current_period(kh_, row[book_.unit], purpose);
}

bool Payment::uloz_dph() {
    enter_telling_save(kh_, "Payment::uloz_dph");
    if (!zkontroluj())
        return kh_.refuse(kontrola_chyba);
    if (!is_stored())
        return kh_.refuse(kh_.tx("Oprava nebyla uložena."));
    book_.tax.normalise_return(row, row[book_.period]);
    // Only what was changed here is written, so that what another station stored in the other fields stays.
    return store_merged({.wanted = [this] {
        Row wanted = *as_loaded();
        // A payment that is no longer a tax document gets the tax fields of a blank row, which
        // clears those stored earlier.
        book_.tax.copy(is_tax_document() ? row : kh_.table(book_.table).blank(), wanted);
        wanted.set(book_.type, row[book_.type]).set(book_.variable_symbol, row[book_.variable_symbol]);
        with_tax(wanted);
        return wanted;
    }});
}

bool Payment::store_stored(const StoredSave& how) {
    enter_telling_save(kh_, "Payment::store_stored");
    if (!zkontroluj())
        return kh_.refuse(kontrola_chyba);
    book_.tax.normalise_return(row, row[book_.period]);
    with_tax(row);
    return store_merged(how);
}

bool Payment::uctovat(std::optional<Decimal> part, const std::optional<Assignment>& counter) {
    doklad.zap();
    // doklad has already been emptied at this point, so a refusal for an unknown unit also leaves
    // no old proposal behind.
    const auto unit = book_.find_unit(kh_, row);
    if (!unit)
        return kh_.refuse(book_.unknown_unit_message);

    const int centre = (*unit)[book_.unit_centre];
    const auto add_vat = [&](const PaymentBook::Accounts& accounts, Side side) {
        doklad.pridej_radek({(*unit)[accounts.reduced_vat], centre}, side, row[book_.tax.dan1]);
        doklad.pridej_radek({(*unit)[accounts.basic_vat], centre}, side, row[book_.tax.dan2]);
    };
    // A closing moves an unposted rest to the account of unidentified payments and notes that account in the row.
    const int own_account = row[book_.account] != 0 ? row[book_.account] : (*unit)[book_.unit_account];
    const Decimal posted = part.value_or(amount().crowns);
    const PaymentBook::Accounts& accounts = is_receipt() ? book_.receipts : book_.expenses;
    const Side own_side = is_receipt() ? Side::Md : Side::Dal;

    // Expenses are negated: an amount of -500 becomes 500 on Dal, while a receipt of 500 goes to
    // Md unchanged.
    doklad.add_own_line({own_account, centre}, own_side, is_receipt() ? posted : -posted);
    if (is_tax_document()) {
        // Tax that the buyer assesses is owed and deducted at once.
        if (!is_receipt() && TaxKind::find(kh_, row[book_.tax.ddd]).vyp_dph)
            add_vat(book_.receipts, Side::Dal);
        // The tax stands against the payment, on Dal for a receipt and on Md for an expense. Where
        // the buyer assesses it, the line above has put the same tax on Dal, so the two cancel out
        // in the balance.
        add_vat(accounts, opposite(own_side));
    }
    // Must come last, as it takes what the other lines leave open. A receipt of 121 with tax of 21
    // has 121 on Md and 21 on Dal, so the counter account gets 100 on Dal.
    doklad.pridej_rozdil(counter.value_or(Assignment{(*unit)[accounts.counter], centre}));
    return true;
}

void Payment::post(const PostingLocks& locks, const Amounts& posted, const PostingTime& time) {
    Table& table = kh_.table(book_.table);
    Transaction transaction(kh_.session());
    // The row is read again under the lock, so that the period, text and remainder come from what
    // is stored now and not from the copy in memory.
    const Row before = lock_for_update(table, book_.id, id());

    Operation operation = new_operation(kh_, before, book_.operation_name, book_.posting_period(kh_, before));
    time.apply_to(operation);
    Hlaknif(kh_, locks, operation).uloz(doklad);

    Row after = before;
    book_.remainder.reduce(after, posted);
    // A bank item that was stored without a type is a universal one once it is posted.
    if (&book_ == &bank_book && after[book_.type].trimmed().isEmpty())
        after.set(book_.type, payment_type::universal);
    table.update(after);
    commit(transaction);
    // Done only after the commit, so that a failed posting does not leave the row in memory
    // changed.
    take_changes(before, after);
}

bool Payment::sparovat(const Row& invoice) {
    enter_telling_save(kh_, "Payment::sparovat");
    // Only a new payment needs its unit checked here, because it is about to be stored along with
    // the pairing.
    if (!is_stored() && !book_.find_unit(kh_, row))
        return kh_.refuse(book_.unknown_unit_message);

    PlaFa pairing(kh_);
    // A stored payment may already be partly used, so only its remainder is offered; a new one
    // offers its whole amount.
    pairing.nacti_platby(row, is_stored() ? remainder() : amount());
    pairing.nacti_faktury(invoice);
    if (!is_stored())
        pairing.pl.id.clear();
    Table& table = kh_.table(book_.table);
    // Declared outside the save, because the comparison after it needs the row as it was before
    // the pairing.
    std::optional<Row> before;
    if (!save_locked_and_tell(
            kh_, "Payment::sparovat", [&] { return pairing.dotaz(); },
            [&](const PostingLocks& locks, Transaction& transaction) {
                // A new payment is stored in the same transaction as its pairing, and a failure to
                // store it ends the save before anything is paired.
                if (!is_stored())
                    if (Verdict stored = zapsat_novy(transaction); !stored)
                        return stored;
                before = lock_for_update(table, book_.id, id());
                // The id cleared above for a new payment is valid only now that its row exists,
                // and the pairing must refer to it.
                pairing.pl.id = id();
                return pairing.zapsat(locks, transaction);
            }))
        return false;
    // The pairing wrote to the table and not to row, so the result is read back by record number.
    take_changes(*before, table.read(before->number()));
    return true;
}

bool Payment::rozparovat(const QString& invoice_id) {
    // The payment is loaded anew only if the unpairing succeeded, so true means that both worked.
    return unpair(kh_, row, invoice_id) && nacti(id());
}

bool Payment::load_by_id(const QString& id) {
    const auto stored = kh_.table(book_.table).find(book_.id, id);
    if (!stored) {
        // Empties the document, so that the payment shown before does not remain under an id that
        // was not found.
        prazdna();
        return false;
    }
    load(*stored);
    derive(row);
    return true;
}

void Payment::derive(Row& fields) const {
    // Payments in crowns get the same remainder in both fields, such as 500 and 500 at rate 1, so
    // later code need not treat them apart. Foreign ones keep their stored values.
    if (!fields[book_.remainder.is_foreign])
        fields.set(book_.currency, crown_currency)
            .set(book_.rate, 1)
            .set(book_.remainder.currency, fields[book_.remainder.crowns]);
}

void Payment::take_from_unit(const Row& unit) {
    // A unit in crowns resets the rate to 1; a foreign one keeps the rate already in the row, as
    // the unit supplies only the currency.
    const bool foreign = unit[book_.unit_is_foreign];
    row.set(book_.account, unit[book_.unit_account])
        .set(book_.centre, unit[book_.unit_centre])
        .set(book_.remainder.is_foreign, foreign)
        .set(book_.currency, foreign ? unit[book_.unit_currency] : crown_currency)
        .set(book_.rate, foreign ? row[book_.rate] : 1);
}

}
