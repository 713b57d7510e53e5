/*
 * Answers questions about an account from the firm's chart. Names come from the analytic table,
 * while the centre and job rules come from the synthetic row found by dividing the account number.
 */
#include "frame/chart_of_accounts.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/syucty.h"
#include "frame/kh.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

bool synthetic_says(Kh& kh, int account, const Field<bool>& rule) {
    const auto synthetic = synthetic_account_of(kh, account);
    return synthetic && (*synthetic)[rule];
}

}

QString account_text(Kh& kh, int account) {
    // The length of the firm's cfpic sets the width.
    return zero_padded(account, static_cast<int>(kh.firm().cfpic.size()));
}

QString account_name(Kh& kh, int account) {
    const auto analytic = kh.table(ANUCTY::table).find(ANUCTY::AUCET, account);
    // Account 0 has no name, even if the chart holds a row for it.
    return analytic && account != 0 ? (*analytic)[ANUCTY::ANAZEV] : QString();
}

std::optional<Row> synthetic_account_of(Kh& kh, int account) {
    // Integer division drops the analytic digits: with a cfksu of 1000, account 321001 looks up
    // 321.
    return kh.table(SYUCTY::table).find(SYUCTY::SUCET, account / kh.firm().cfksu);
}

bool takes_centres(Kh& kh, int account) {
    return synthetic_says(kh, account, SYUCTY::SSTRED);
}

bool takes_jobs(Kh& kh, int account) {
    return synthetic_says(kh, account, SYUCTY::SZAKAZ);
}

int kept_centre(Kh& kh, int account, int centre) {
    return takes_centres(kh, account) ? centre : kh.dod()[DOD::DREZ];
}

}
