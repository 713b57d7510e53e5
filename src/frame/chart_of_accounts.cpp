#include "frame/chart_of_accounts.h"

#include "dictionary/anucty.h"
#include "frame/kh.h"
#include "platform/base/text.h"

namespace vorn {

QString account_text(Kh& kh, int account) {
    return zero_padded(account, static_cast<int>(kh.firm().cfpic.size()));
}

QString account_name(Kh& kh, int account) {
    const auto analytic = kh.table(ANUCTY::table).find(ANUCTY::AUCET, account);
    return analytic && account != 0 ? (*analytic)[ANUCTY::ANAZEV] : QString();
}

}
