/*
 * Recomputes the crown balances of foreign-currency units at a given rate and posts each
 * difference as a new payment document. The constructor prepares one working row per unit, and a
 * changed rate is carried into its row by `prepocti_kurz`. `zkontroluj` has to pass before
 * `prepocet`, which posts the ticked rows without checking them again. The book passed in supplies
 * the fields, texts and document type, so the same steps work for any book described that way.
 */
#include "posting/revaluation.h"

#include "dictionary/dod.h"
#include "dictionary/meny.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "frame/tiskw.h"
#include "posting/currency.h"
#include "posting/kinds.h"
#include "posting/kontrola.h"

namespace vorn {
Revaluation::Revaluation(Kh& kh, const RevaluationBook& book)
    : datum(kh.datum()), kh_(kh), book_(book), rows_(book.columns) {
    const PaymentBook& payments = book.book;
    const auto is_foreign = [&](const Row& unit) { return unit[payments.unit_is_foreign]; };
    for (const Row& unit : kh.table(payments.units).rows(is_foreign, {payments.unit_code})) {
        Row row = rows_.blank();
        const QString code = unit[payments.unit_code];
        row.set(book.code, code)
            .set(book.name, unit[book.unit_name])
            .set(PKURSY::OBDOBI, payments.current_period(kh, code, PeriodFor::Posting))
            .set(book.account, unit[payments.unit_account])
            .set(book.currency, unit[payments.unit_currency])
            .set(book.currency_balance, unit[book.unit_currency_balance])
            .set(book.balance, unit[book.unit_balance]);
        // A currency missing from the list leaves the row out until a rate is typed.
        if (const auto currency = kh.table(MENY::table).find(MENY::MENA, row[book.currency])) {
            row.set(PKURSY::NKURS, (*currency)[MENY::KURS]);
            row.set(book.new_balance, mena_kc(kh, row[book.currency_balance], row[book.currency], row[PKURSY::NKURS]));
            // A balance now worth 2500 crowns but kept at 2400 gives a ZISK of 100; a negative
            // result is a loss.
            row.set(PKURSY::ZISK, row[book.new_balance] - row[book.balance]);
            propose_counter(row);
        }
        rows_.append(row);
    }
    list_.move_to(0);
}

// Chooses the account and centre by the sign of ZISK and overwrites whatever the row held, so a
// new rate also discards a counter-account typed earlier. The job is left alone. Zero falls to the
// loss side, which does no harm as such a row is not posted.
void Revaluation::propose_counter(Row& row) const {
    const Row dod = kh_.dod();
    const bool gain = row[PKURSY::ZISK] > 0;
    row.set(PKURSY::PUCET, dod[gain ? DOD::UCETKR_V : DOD::UCETKR_N]);
    row.set(PKURSY::PSTR, dod[gain ? DOD::STRKR_V : DOD::STRKR_N]);
}

void Revaluation::prepocti_kurz() {
    if (!list_.has_row())
        return;
    Row row = list_.row();
    row.set(book_.new_balance, mena_kc(kh_, row[book_.currency_balance], row[book_.currency], row[PKURSY::NKURS]));
    row.set(PKURSY::ZISK, row[book_.new_balance] - row[book_.balance]);
    propose_counter(row);
    rows_.update(row);
}

bool Revaluation::is_to_revalue(const Row& row) const {
    return row[PKURSY::PREPOC] && row[PKURSY::ZISK] != 0;
}

bool Revaluation::zkontroluj() {
    Kontrola kontrola(kh_);
    for (int position = 0; position < list_.size(); ++position) {
        Row row = list_.at(position);
        if (!is_to_revalue(row))
            continue;
        // Moving first leaves the faulty row current when the check stops.
        list_.move_to(position);
        if (obdobi(datum) != row[PKURSY::OBDOBI]) {
            kh_.stop(kh_.tx(book_.wrong_period) + row[book_.code]);
            return false;
        }
        Assignment counter{row[PKURSY::PUCET], row[PKURSY::PSTR], row[PKURSY::PZAK]};
        if (!kontrola.ok(counter)) {
            kh_.stop(kontrola.hlaseni());
            return false;
        }
        // The check may have altered the centre or the job, and posting reads them from the row,
        // so they are stored back.
        rows_.update(row.set(PKURSY::PSTR, counter.str).set(PKURSY::PZAK, counter.zak));
    }
    list_.move_to(0);
    return true;
}

bool Revaluation::prepocet() {
    // The locks are taken once and held over all rows, while each row is saved separately: a
    // failure leaves the rows before it posted.
    const PostingLocks locks = zamkni_hkf(kh_, {book_.book.lock});
    if (!locks)
        return kh_.refuse(kh_.tx("Kurzové rozdíly nebyly přepočítány."));
    for (Row row : rows_.rows()) {
        if (!is_to_revalue(row))
            continue;
        if (!revalue(locks, row)) {
            // The row keeps its tick and its ZISK, so another run tries it again.
            kh_.oznam(kh_.tx(book_.not_saved) + row[book_.code] + " " + kh_.tx("nepřepočítáno !"));
            continue;
        }
        // Posting has moved the unit's balances, so they are read again for display.
        if (const auto unit = kh_.table(book_.book.units).find(book_.book.unit_code, row[book_.code]))
            row.set(book_.currency_balance, (*unit)[book_.unit_currency_balance])
                .set(book_.balance, (*unit)[book_.unit_balance]);
        // Clearing the difference and the tick keeps a second run from posting it twice.
        rows_.update(row.set(PKURSY::ZISK, 0).set(PKURSY::PREPOC, false));
    }
    // True means that the run took place, even if some rows were reported as not saved.
    return true;
}

bool Revaluation::revalue(const PostingLocks& locks, Row& row) {
    const std::unique_ptr<Payment> document = book_.make(kh_);
    book_.fill(*document, row, datum);
    return save_and_tell(kh_, "Revaluation::revalue", [&](Transaction& transaction) {
        // The document is stored before its lines are proposed and posted for the whole amount; a
        // refusal ends here with nothing posted.
        if (Verdict stored = document->zapsat_novy(transaction); !stored)
            return stored;
        document->uctovat({}, Assignment{row[PKURSY::PUCET], row[PKURSY::PSTR], row[PKURSY::PZAK]});
        document->post(locks, document->amount(), {.popis = book_.operation_name});
        return Verdict::stores();
    });
}

void Revaluation::tisk() {
    if (list_.size() == 0)
        return;
    // `zkontroluj` moves the list, whether it passes or not, so the user's position is kept and
    // restored at the end.
    const int current = list_.position();
    if (zkontroluj()) {
        // Ticked rows are printed even with a zero difference, unlike in posting, which skips
        // them.
        const std::vector<Row> ticked = rows_.rows([](const Row& row) { return row[PKURSY::PREPOC]; });
        if (!ticked.empty())
            tiskw(kh_, PrintJob(book_.layout, rows_.schema(), ticked).value("datpo", datum));
    }
    list_.move_to(std::min(current, list_.size() - 1));
}

}
