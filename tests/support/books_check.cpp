/*
 * Test helpers that judge the books from the stored tables: one turns a list of faults into a test
 * result, the other nets each invoice against its pairings in two scans.
 */
#include "support/books_check.h"

#include "dictionary/faktury.h"
#include "dictionary/plafa.h"
#include "frame/kh.h"
#include "posting/books_audit.h"

namespace vorn {

testing::AssertionResult books_are_true(Kh& kh) {
    const QStringList faults = books_faults(kh);
    if (faults.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << faults.join('\n').toStdString();
}

std::map<QString, Decimal> open_balances(Kh& kh, const QString& side, int period) {
    using namespace FAKTURY;
    std::map<QString, Decimal> open;
    kh.table(FAKTURY::table).scan([&](const Row& invoice) {
        const bool of_side = side.trimmed().isEmpty() || invoice[SMEFA] == side;
        if (of_side && !invoice[ZALOHOVA] && (period == 0 || invoice[OBDFA] <= period))
            open[invoice[ID]] = invoice[CASFA];
    });
    // Runs second: pairings of invoices left out above find no entry and are skipped.
    kh.table(PLAFA::table).scan([&](const Row& pairing) {
        const auto invoice = open.find(pairing[PLAFA::ZIDFA]);
        if (invoice != open.end() && (period == 0 || pairing[PLAFA::ZOBD] <= period))
            invoice->second -= pairing[PLAFA::ZCASFA];
    });
    // An invoice of 1000 paired with 400 and 600 drops out; paired with 1100 it stays as -100.
    std::erase_if(open, [](const auto& entry) { return entry.second.is_zero(); });
    return open;
}

}
