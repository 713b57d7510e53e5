#include "cash/desk_settings.h"

#include "dictionary/dod.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "platform/base/paths.h"
#include "platform/xbase/transaction.h"

namespace vorn {
namespace {

int firm_entry_period(const Row& dod) {
    return dod[DOD::DPOKL_POR] ? dod[DOD::DOBDP_POR] : dod[DOD::DOBDP];
}

void update_desks(Kh& kh, const std::function<void(Row&, const Row& dod)>& change) {
    const Row dod = kh.dod();
    Table& desks = kh.table(POKL::table);
    for (Row desk : desks.rows()) {
        const Row before = desk;
        change(desk, dod);
        if (desk.value(POKL::OBDJP) != before.value(POKL::OBDJP) ||
            desk.value(POKL::OBDJP_POR) != before.value(POKL::OBDJP_POR))
            desks.update(desk);
    }
}

std::optional<Row> previous_year_desk(Kh& kh, const QString& code) {
    const QString folder = kh.dod()[DOD::DCKNIHAS].trimmed();
    if (folder.isEmpty()) {
        kh.stop(kh.tx("Není zadaná cesta k minulému roku."));
        return {};
    }
    constexpr auto alias = "POKL_MR";
    Table* desks = kh.use(alias, Paths::join_path(folder, POKL::table.file), {.read_only = true});
    if (!desks)
        return {};
    const auto found = desks->find(POKL::DRUPO, code);
    kh.session().close(alias);
    if (!found)
        kh.stop(kh.tx("Nenašel jsem pokladnu v minulém roce."));
    return found;
}

}

void desk_periods::normalise(Kh& kh) {
    update_desks(kh, [](Row& desk, const Row& dod) {
        if (!dod[DOD::DOBDJP]) {
            desk.set(POKL::OBDJP, dod[DOD::DOBDP]).set(POKL::OBDJP_POR, firm_entry_period(dod));
            return;
        }
        if (desk[POKL::OBDJP] == 0)
            desk.set(POKL::OBDJP, dod[DOD::DOBDP]);
        if (!dod[DOD::DPOKL_POR] || desk[POKL::OBDJP_POR] <= desk[POKL::OBDJP])
            desk.set(POKL::OBDJP_POR, desk[POKL::OBDJP]);
    });
}

void desk_periods::start(Kh& kh, Row& desk) {
    const Row dod = kh.dod();
    desk.set(POKL::OBDJP, dod[DOD::DOBDP]).set(POKL::OBDJP_POR, firm_entry_period(dod));
}

int desk_periods::highest(Kh& kh) {
    int highest = 0;
    for (const Row& desk : kh.table(POKL::table).rows())
        highest = std::max(highest, desk[POKL::OBDJP]);
    return highest;
}

bool desk_periods::step_back(Kh& kh, Row& desk, int highest) {
    const int period = desk[POKL::OBDJP];
    if (!may_step_back(period, highest))
        return false;
    desk.set(POKL::OBDJP, period - 1);
    if (!kh.dod()[DOD::DPOKL_POR])
        desk.set(POKL::OBDJP_POR, period - 1);
    return true;
}

void desk_periods::entry_to_posting(Row& desk) {
    if (desk[POKL::OBDJP] < desk[POKL::OBDJP_POR])
        desk.set(POKL::OBDJP_POR, desk[POKL::OBDJP]);
}

void desk_periods::entry_not_below(Row& desk) {
    if (desk[POKL::OBDJP] > desk[POKL::OBDJP_POR])
        desk.set(POKL::OBDJP_POR, desk[POKL::OBDJP]);
}

void desk_periods::lower_firm_period(Kh& kh, const Row& desk) {
    Row dod = kh.dod();
    if (dod[DOD::DOBDJP] && desk[POKL::OBDJP] < dod[DOD::DOBDP])
        kh.save_only_row(DOD::table, dod.set(DOD::DOBDP, desk[POKL::OBDJP]));
}

std::optional<DeskBalance> recalculate_desk(Kh& kh, const Row& desk, OpeningBalance from) {
    const QString code = desk[POKL::DRUPO];
    const bool foreign = desk[POKL::CIZMPO];
    DeskBalance running{desk[POKL::ZUSTPO], foreign ? desk[POKL::ZUSTMPO] : desk[POKL::ZUSTPO]};
    if (from == OpeningBalance::PreviousYear) {
        const auto previous = previous_year_desk(kh, code);
        if (!previous)
            return {};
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
