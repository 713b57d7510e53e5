/*
 * Finds the payments of one cash desk or bank account that still have an unposted remainder, and
 * posts it against the unit's account for receipts or for expenses. Both books share the code, and
 * `fields_of` supplies what differs. `has_accounts_for` tells beforehand, for a whole list,
 * whether `post_as_unidentified` will find the accounts it needs.
 */
#include "generalledger/unidentified_payments.h"

#include "dictionary/platby.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "dictionary/uctyb.h"
#include "frame/kh.h"
#include "posting/hlaknif.h"
#include "posting/payment_book.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

struct ClosingFields {
    const PaymentBook& payments;
    const char* operation_name;
    Field<bool> was_closed;
    Field<int> account_for_receipts;
    Field<int> account_for_expenses;
};

ClosingFields fields_of(JournalBook book) {
    if (book == JournalBook::Cash)
        return {cash_book, "Pokladna - uzávěrka", POKLADNA::STAPO, POKL::STAPOP, POKL::STAPOV};
    return {bank_book, "Banka - uzávěrka", PLATBY::STAPL, UCTYB::STAUCM, UCTYB::STAUCD};
}

int account_for(JournalBook book, const Row& unit, const Row& payment) {
    const ClosingFields fields = fields_of(book);
    return unit[fields.payments.is_receipt(payment) ? fields.account_for_receipts : fields.account_for_expenses];
}

}

std::vector<Row> unidentified_payments(Kh& kh, JournalBook book, const QString& unit, int before_period) {
    const ClosingFields fields = fields_of(book);
    const PaymentBook& payments = fields.payments;
    // The limit is strict: with before_period 202405 a payment of 202404 is taken and one of
    // 202405 is not.
    return find_where(kh.table(payments.table), payments.unit, unit, [&](const Row& payment) {
        return !payment[payments.remainder.is_settled] && !payment[fields.was_closed] &&
               payment[payments.period] < before_period;
    });
}

// A zero remainder needs no account, and an empty list passes.
bool has_accounts_for(JournalBook book, const Row& unit, const std::vector<Row>& payments) {
    return std::ranges::all_of(payments, [&](const Row& payment) {
        return payment[fields_of(book).payments.remainder.crowns].is_zero() || account_for(book, unit, payment) != 0;
    });
}

void post_as_unidentified(Kh& kh, const PostingLocks& locks, JournalBook book, const Row& unit, Row payment) {
    const ClosingFields fields = fields_of(book);
    const PaymentBook& payments = fields.payments;
    // Taken before the payment's account is replaced below, as the posting needs the former one.
    const Assignment own{payment[payments.account], payment[payments.centre]};
    const int account = account_for(book, unit, payment);
    const Assignment unidentified{account, payment[payments.centre]};
    const Decimal remainder = payment[payments.remainder.crowns];

    Hlaknif journal(kh, locks, new_operation(kh, payment, fields.operation_name, payment[payments.period]));
    if (payments.is_receipt(payment)) {
        journal.uloz(own, Side::Md, remainder);
        journal.uloz(unidentified, Side::Dal, remainder);
    } else {
        // An expense turns the sign: a remainder of -300 is posted as 300.
        journal.uloz(own, Side::Dal, -remainder);
        journal.uloz(unidentified, Side::Md, -remainder);
    }

    if (account != 0)
        payment.set(payments.account, account);
    // The flag keeps the payment out of the next closing, while its remainder stays as it was for
    // a later posting.
    kh.table(payments.table).update(payment.set(fields.was_closed, true));
}

}
