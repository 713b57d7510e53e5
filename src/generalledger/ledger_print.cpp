/*
 * Gives year-to-date prints their common values and lookups, so that report layouts can rely on
 * the same names whatever rows they list.
 */
#include "generalledger/ledger_print.h"

#include "dictionary/anucty.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "frame/kh.h"

namespace vorn {

PrintJob ledger_print(Kh& kh, const QString& layout, const RowSet& rows, const YearToDate& bounds) {
    return ledger_print(kh, PrintJob(layout, rows), bounds);
}

PrintJob ledger_print(Kh& kh, PrintJob job, const YearToDate& bounds) {
    // Integer division takes the year from the period: 202405 / 100 gives 2024.
    job.value("qqobd", bounds.obdobi)
        .value("qrok", bounds.obdobi / 100)
        .value("qqucet1", bounds.accounts.from)
        .value("qqucet2", bounds.accounts.to)
        .value("_pstrod", bounds.centres.from)
        .value("_pstrdo", bounds.centres.to)
        .value("_pstr", bounds.centres_text())
        .value("qzak", bounds.job_mask.trimmed())
        .lookup("SYUCTY", kh.table(SYUCTY::table), "SUCET", "syn")
        .lookup("ANUCTY", kh.table(ANUCTY::table), "AUCET", "ucet");
    // The centre lookup is keyed by the row's `str`, so it is added only when the rows have that
    // field.
    if (job.schema->has_field("STR"))
        job.lookup("STREDISKO", kh.table(STR::table), "SCIS", "str");
    return job;
}

}
