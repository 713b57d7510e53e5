/*
 * Holds the rules for the account, centre and job of a posting line in two forms.
 * with_account_rules() adjusts an assignment and never refuses it, which suits writing to the
 * journal. Kontrola::ok() also looks the values up and stops at the first fault, leaving its kind
 * and message to be read until the next check.
 */
#include "posting/kontrola.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/str.h"
#include "dictionary/uzakaz.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace vorn {

Assignment with_account_rules(Kh& kh, const Assignment& wanted) {
    const Firm& firm = kh.firm();
    // Only the account is taken over at first, so a centre or job that no rule below admits stays
    // 0 or empty.
    Assignment line{wanted.ucet};
    if (firm.cfstr)
        line.str = kept_centre(kh, wanted.ucet, wanted.str);
    if (firm.cfzak && takes_jobs(kh, wanted.ucet))
        line.zak = wanted.zak;
    return line;
}

bool Kontrola::ok(Assignment& line) {
    if (line.ucet == 0 || !kh_.table(ANUCTY::table).find(ANUCTY::AUCET, line.ucet))
        return fail(Fault::Account, "Neexistující účet " + account_text(kh_, line.ucet));

    const Row dod = kh_.dod();
    Assignment corrected = line;

    if (!dod[DOD::DSTR] || !takes_centres(kh_, line.ucet))
        corrected.str = dod[DOD::DSTR] ? dod[DOD::DREZ] : 0;
    else if ((line.str != 0 || dod[DOD::DVSTR]) && !kh_.table(STR::table).find(STR::SCIS, line.str))
        return fail(Fault::Centre, "Neexistující středisko " + format(line.str, "999"));

    if (!dod[DOD::DZAK] || !takes_jobs(kh_, line.ucet)) {
        corrected.zak.clear();
    } else if (!is_blank(line.zak) || dod[DOD::DVZAK]) {
        // Reached with a blank job only when DVZAK demands one, and then the lookup decides.
        const auto job = kh_.table(UZAKAZ::table).find(UZAKAZ::ZCIS, line.zak);
        if (!job)
            return fail(Fault::Job, "Neexistující zakázka " + line.zak);
        if ((*job)[UZAKAZ::ZUZAV])
            return fail(Fault::ClosedJob, "Uzavřená zakázka " + line.zak);
    }

    line = corrected;
    fault_ = Fault::None;
    hlaseni_.clear();
    return true;
}

bool Kontrola::fail(Fault fault, const QString& message) {
    fault_ = fault;
    hlaseni_ = message;
    return false;
}

}
