/*
 * Describes the bank accounts to the shared balances book by naming the UCTYB fields that hold
 * each account's code, currency and balances, and fills the added number column of each listed row
 * through bank_account_number.
 */
#include "bank/balances.h"

#include "dictionary/uctyb.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

constexpr AnyField more_columns[] = {UCTYB1::TX_UCET};

}

QString bank_account_number(const Row& account) {
    using namespace UCTYB;
    // A new unit's account has no number until the firm sets its own, and "0/0000" would read as one.
    if (account[UCETB2] == 0)
        return {};
    // UCETB1 35, UCETB2 678, UCETB3 5 and KODB 300 give "35-678-005/0300"; a zero UCETB3 or UCETB1
    // drops its piece together with the dash.
    QString number = QString::number(account[UCETB2]);
    if (account[UCETB3] != 0)
        number += "-" + zero_padded(account[UCETB3], 3);
    number += "/" + zero_padded(account[KODB], 4);
    return account[UCETB1] != 0 ? QString::number(account[UCETB1]) + "-" + number : number;
}

const BalancesBook bank_balances{
    .units = UCTYB::table,
    .code = UCTYB::DRUUC,
    .is_foreign = UCTYB::CIZMUC,
    .currency = UCTYB::MENAUC,
    .balance = UCTYB::ZUSTUC,
    .currency_balance = UCTYB::ZUSTMUC,
    .none_message = "Není definován žádný bankovní účet",
    .layout = "r0zuucty",
    .more_columns = more_columns,
    .complete = [](Row& listed) { listed.set(UCTYB1::TX_UCET, bank_account_number(listed)); },
};

}
