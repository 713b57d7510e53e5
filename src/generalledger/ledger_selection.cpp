/*
 * Decides which postings a report takes, by period, account, centre and job. YearToDate holds the
 * bounds as a user states them and turns them into a LedgerSelection, whose tests are then applied
 * row by row.
 */
#include "generalledger/ledger_selection.h"

#include "dictionary/dod.h"
#include "frame/kh.h"
#include "platform/base/text.h"

namespace vorn {

// A number ending in 99 stands for its whole hundred: 299 gives 200 to 299, while 250 gives itself
// alone.
NumberRange centres_of(int centre) {
    if (centre == every_centre)
        return {};
    return {centre % 100 == 99 ? centre - 99 : centre, centre};
}

int highest_account(const Firm& firm) {
    return firm.cfktr * 10 - 1;
}

// A star matches nothing or takes one character and stays in the mask; a question mark takes
// exactly one. The whole job must be used up, so "A*" fits "AB" but "A" does not.
bool matches_job_mask(QStringView job, QStringView mask) {
    if (mask.isEmpty())
        return job.isEmpty();
    if (mask.front() == '*')
        return matches_job_mask(job, mask.sliced(1)) || (!job.isEmpty() && matches_job_mask(job.sliced(1), mask));
    return !job.isEmpty() && (mask.front() == '?' || mask.front() == job.front()) &&
           matches_job_mask(job.sliced(1), mask.sliced(1));
}

bool o_betw(int period, int from, int to) {
    if (from <= period && period <= to)
        return true;
    constexpr int short_form_above = 9999;
    // Periods may also be stored without the century: 2411 lies in 202407 to 202506, as it is
    // compared with 2407 and 2506.
    return period < short_form_above && from % 10000 <= period && period <= to % 10000;
}

bool LedgerSelection::has_period(int period) const {
    // In a year from July to June the closing period of the year before lies inside the range.
    constexpr int closing_month = 13;
    // This test must precede the one for month 13, or an opening period with that month would be
    // refused. An unset opening period matches nothing.
    if (period == opening_period)
        return true;
    if (period % 100 == closing_month)
        return false;
    return with_short_periods ? o_betw(period, periods.from, periods.to) : periods.contains(period);
}

bool LedgerSelection::has_centre(int centre) const {
    return std::ranges::any_of(centres, [centre](const NumberRange& range) { return range.contains(centre); });
}

YearToDate YearToDate::proposed(Kh& kh) {
    const Row dod = kh.dod();
    return {.obdobi = std::max(dod[DOD::DOBD], dod[DOD::DOBDU]), .accounts = {0, highest_account(kh.firm())}};
}

LedgerSelection YearToDate::selection(const Firm& firm) const {
    LedgerSelection selection{
        .periods = {firm.urok1, obdobi}, .opening_period = firm.urokp, .accounts = accounts, .centres = {centres}};
    // A lone star sets no mask, so every job passes. A blank mask is kept and selects postings
    // without a job.
    if (firm.cfzak && job_mask.trimmed() != "*")
        selection.job_mask = job_mask.trimmed();
    return selection;
}

QString YearToDate::centres_text() const {
    if (centres.from == centres.to)
        return pad_left(QString::number(centres.from), 3);
    if (centres == NumberRange{0, every_centre})
        return "VŠE";
    return QString("%1-%2").arg(centres.from).arg(centres.to);
}

}
