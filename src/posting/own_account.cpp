/*
 * Matches the prefix and number from a bank statement to a row of the firm's own accounts.
 */
#include "posting/own_account.h"

#include "dictionary/uctyb.h"
#include "frame/kh.h"

namespace vorn {

qint64 full_account_number(const Row& account) {
    const qint64 number = account[UCTYB::UCETB2];
    const int suffix = account[UCTYB::UCETB3];
    // The suffix takes the last three digits: 1234567 with suffix 5 gives 1234567005.
    return suffix == 0 ? number : number * 1000 + suffix;
}

std::optional<Row> find_own_account(Kh& kh, qint64 prefix, qint64 number) {
    std::optional<Row> found;
    kh.table(UCTYB::table).scan([&](const Row& account) {
        // The whole table is scanned, and the lowest DRUUC wins among several matches.
        if (account[UCTYB::UCETB1] == prefix && full_account_number(account) == number &&
            (!found || account[UCTYB::DRUUC] < (*found)[UCTYB::DRUUC]))
            found = account;
    });
    return found;
}

}
