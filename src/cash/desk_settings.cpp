/*
 * Rebuilds the running balance of one desk's cash book and closes the desk's own row with it. The
 * opening balance is settled first, then the book is locked, and documents and desk are written in
 * one transaction, so an early return leaves both as they were.
 */
#include "cash/desk_settings.h"

#include "dictionary/dod.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "platform/xbase/transaction.h"
#include "posting/unit_periods.h"

namespace vorn {
std::optional<DeskBalance> recalculate_desk(Kh& kh, const Row& desk, OpeningBalance from) {
    const QString code = desk[POKL::DRUPO];
    const bool foreign = desk[POKL::CIZMPO];
    // A desk in crowns carries the same figure in both balances, here and after each document.
    DeskBalance running{desk[POKL::ZUSTPO], foreign ? desk[POKL::ZUSTMPO] : desk[POKL::ZUSTPO]};
    if (from == OpeningBalance::PreviousYear) {
        const auto previous = previous_year_unit(kh, cash_periods, code, "Nenašel jsem pokladnu v minulém roce.");
        if (!previous)
            return {};
        // Last year's row decides by its own CIZMPO which field holds its currency balance.
        running = {(*previous)[POKL::ZUSTPO], (*previous)[(*previous)[POKL::CIZMPO] ? POKL::ZUSTMPO : POKL::ZUSTPO]};
    }

    Table& documents = kh.table(POKLADNA::table);
    Table& desks = kh.table(POKL::table);
    const auto stored_desk = desks.find(POKL::DRUPO, code);
    const Lock book = kh.z_flock(documents);
    if (!book || !stored_desk) {
        kh.stop(kh.tx("Zůstatky v pokladně nebyly přepočítány."));
        return {};
    }

    const Row dod = kh.dod();
    const auto in_year = [&](const Row& row) {
        using namespace POKLADNA;
        return row[OZNPO] == code && row[IDH].isEmpty() && row[OBDPO] >= dod[DOD::DOBDU1] &&
               row[OBDPO] <= dod[DOD::DOBDU2];
    };
    Transaction transaction(kh.session());
    for (Row row : documents.rows(in_year)) {
        using namespace POKLADNA;
        // The balance is stored before the document's amounts are added. From an opening 100, a
        // receipt of 50 and an expense of 170 store 100 and 150, and the desk closes at -20 with
        // one negative document.
        documents.update(row.set(CASPOZ, running.balance).set(CASPOZM, running.currency_balance));
        running.balance += row[CASPOP] - row[CASPOV];
        running.currency_balance = foreign ? running.currency_balance + row[CASPOPM] - row[CASPOVM] : running.balance;
        if (running.balance < 0 || running.currency_balance < 0)
            ++running.negative;
    }
    // The desk's balance is stored with the book that it closes, so that the book always ends at it.
    Row stored = desks.read(stored_desk->number());
    desks.update(stored.set(POKL::ZUSTPO, running.balance).set(POKL::ZUSTMPO, running.currency_balance));
    transaction.commit();
    return running;
}

}
