/*
 * Checks a document's lines in one pass and reports the first fault found, with its notice and the
 * line to go to. The registers of accounts, centres and jobs are read whole beforehand, so a line
 * costs only lookups in the sets.
 */
#include "posting/posting_editor.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/str.h"
#include "dictionary/uzakaz.h"
#include "frame/chart_of_accounts.h"
#include "frame/kh.h"
#include "posting/doklad.h"

#include <set>

namespace vorn {

PostingEditorCheck uctovani_kontrola(Kh& kh, const RowSet& lines) {
    using Fault = PostingEditorCheck::Fault;
    const Row dod = kh.dod();
    std::set<int> accounts;
    kh.table(ANUCTY::table).scan([&](const Row& row) { accounts.insert(row[ANUCTY::AUCET]); });
    std::set<int> centres;
    kh.table(STR::table).scan([&](const Row& row) { centres.insert(row[STR::SCIS]); });
    std::set<QString> jobs;
    kh.table(UZAKAZ::table).scan([&](const Row& row) { jobs.insert(row[UZAKAZ::ZCIS].trimmed()); });

    PostingEditorCheck check;
    Decimal md;
    Decimal dal;
    lines.scan_while([&](const Row& line) {
        if (!has_amount(line))
            return true;
        const auto failed = [&](Fault fault, const char* text) {
            check = {fault, line.number(), text};
            return false;
        };
        const int account = line[DOKLAD::UCET];
        if (!accounts.contains(account))
            return failed(Fault::Account, "Chybný účet !");
        // With DVSTR on, the account decides: a centre filled in on an account that takes none is
        // not looked up. With it off, any centre other than 0 must exist.
        const bool centre_required = dod[DOD::DVSTR] ? takes_centres(kh, account) : line[DOKLAD::STR] != 0;
        if (centre_required && !centres.contains(line[DOKLAD::STR]))
            return failed(Fault::Centre, "Chybné středisko !");
        if (dod[DOD::DVZAK] && takes_jobs(kh, account) && !jobs.contains(line[DOKLAD::ZAK].trimmed()))
            return failed(Fault::Job, "Chybná zakázka !");
        md += line[DOKLAD::MD];
        dal += line[DOKLAD::DAL];
        return true;
    });
    // A failed line stops the scan with the sums incomplete, so they are compared only when no
    // fault was found.
    if (check && md != dal)
        check = {Fault::Balance, 0, "Rozdíl ve stranách MD / DAL."};
    return check;
}

}
