/*
 * Keeps the posting and entry periods of cash desks and bank accounts in step with the firm's
 * settings row. A UnitPeriods plan names the table and fields to work on, so the same functions
 * serve both books. normalise writes to the table itself, while start, step_back and the two entry
 * corrections alter just the row they are given and leave storing it to the caller. Two further
 * functions settle where an opening balance comes from and fetch a unit from last year's data.
 */
#include "posting/unit_periods.h"

#include "dictionary/dod.h"
#include "dictionary/pokl.h"
#include "dictionary/uctyb.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "platform/base/paths.h"

namespace vorn {
namespace {

// Without a separate entry period the firm's entry field is ignored and the posting period stands
// for both.
int firm_entry_period(const UnitPeriods& plan, const Row& dod) {
    return dod[plan.separate_entry] ? dod[plan.firm_entry] : dod[plan.firm_posting];
}

// `change` gets a copy of the row, and a unit whose two periods come out the same is not written.
void update_units(Kh& kh, const UnitPeriods& plan, const std::function<void(Row&, const Row& dod)>& change) {
    const Row dod = kh.dod();
    Table& units = kh.table(plan.units);
    for (Row unit : units.rows()) {
        const Row before = unit;
        change(unit, dod);
        if (unit.value(plan.posting) != before.value(plan.posting) ||
            unit.value(plan.entry) != before.value(plan.entry))
            units.update(unit);
    }
}

}

const UnitPeriods cash_periods{POKL::table, POKL::DRUPO,    POKL::OBDJP, POKL::OBDJP_POR,
                               DOD::DOBDJP, DOD::DPOKL_POR, DOD::DOBDP,  DOD::DOBDP_POR};
const UnitPeriods bank_periods{UCTYB::table, UCTYB::DRUUC,   UCTYB::OBDJB, UCTYB::OBDJB_POR,
                               DOD::DOBDJB,  DOD::DBANK_POR, DOD::DOBDB,   DOD::DOBDB_POR};

void unit_periods::normalise(Kh& kh, const UnitPeriods& plan) {
    update_units(kh, plan, [&plan](Row& unit, const Row& dod) {
        if (!dod[plan.per_unit]) {
            unit.set(plan.posting, dod[plan.firm_posting]).set(plan.entry, firm_entry_period(plan, dod));
            return;
        }
        // A posting period of 0 counts as not set. It has to be filled before the entry period is
        // compared with it below.
        if (unit[plan.posting] == 0)
            unit.set(plan.posting, dod[plan.firm_posting]);
        // With separate entry on and posting at 5, an entry period of 4 is raised to 5 and one of
        // 7 stays.
        if (!dod[plan.separate_entry] || unit[plan.entry] <= unit[plan.posting])
            unit.set(plan.entry, unit[plan.posting]);
    });
}

void unit_periods::start(Kh& kh, const UnitPeriods& plan, Row& unit) {
    const Row dod = kh.dod();
    unit.set(plan.posting, dod[plan.firm_posting]).set(plan.entry, firm_entry_period(plan, dod));
}

// Gives 0 when there are no units.
int unit_periods::highest(Kh& kh, const UnitPeriods& plan) {
    int highest = 0;
    for (const Row& unit : kh.table(plan.units).rows())
        highest = std::max(highest, unit[plan.posting]);
    return highest;
}

bool unit_periods::step_back(Kh& kh, const UnitPeriods& plan, Row& unit, int highest) {
    const int period = unit[plan.posting];
    // The check comes before the first change, so a refused unit keeps both periods.
    if (!may_step_back(period, highest))
        return false;
    unit.set(plan.posting, period - 1);
    // A separate entry period stays where it was and may now lie above the posting period.
    if (!kh.dod()[plan.separate_entry])
        unit.set(plan.entry, period - 1);
    return true;
}

// Posting 5 with entry 7 gives entry 5, while entry 4 is left alone.
void unit_periods::entry_to_posting(const UnitPeriods& plan, Row& unit) {
    if (unit[plan.posting] < unit[plan.entry])
        unit.set(plan.entry, unit[plan.posting]);
}

// Corrects in the other direction: posting 5 with entry 4 gives entry 5, while entry 7 is left
// alone.
void unit_periods::entry_not_below(const UnitPeriods& plan, Row& unit) {
    if (unit[plan.posting] > unit[plan.entry])
        unit.set(plan.entry, unit[plan.posting]);
}

void unit_periods::lower_firm_period(Kh& kh, const UnitPeriods& plan, const Row& unit) {
    // A unit at 4 pulls a firm at 5 down to 4, and a unit at 6 changes nothing.
    Row dod = kh.dod();
    if (dod[plan.per_unit] && unit[plan.posting] < dod[plan.firm_posting])
        kh.save_only_row(DOD::table, dod.set(plan.firm_posting, unit[plan.posting]));
}

void unit_periods::change(Cursor& list, const UnitPeriods& plan, const std::function<void(Row&)>& change) {
    if (!list.has_row())
        return;
    // The change runs on a copy, which is then compared with the list field by field.
    Row unit = list.row();
    change(unit);
    if (unit[plan.posting] != list[plan.posting])
        list.set(plan.posting, unit[plan.posting]);
    if (unit[plan.entry] != list[plan.entry])
        list.set(plan.entry, unit[plan.entry]);
}

std::optional<OpeningBalance> ask_opening_balance(Kh& kh, const QString& typed, const QString& kept) {
    const QString question = kh.tx("Nastavit jako počáteční stav zůstatek z minulého roku ?") + "\n\n" +
                             kh.tx("Ano - použije se stav z minulého roku") + "\n" +
                             kh.tx("Ne - použije se stav zadaný jako '" + typed + "'") + "\n" + kh.tx(kept);
    const Answer answer =
        kh.prompts().show({.text = question, .icon = Icon::Question, .buttons = Buttons::YesNoCancel});
    if (answer == Answer::Yes)
        return OpeningBalance::PreviousYear;
    if (answer == Answer::No)
        return OpeningBalance::Typed;
    // Answers other than Yes and No end here, and the empty result tells the caller to leave the
    // balance alone.
    kh.inform(kh.tx("Stav zůstal beze změny."));
    return {};
}

std::optional<Row> previous_year_unit(Kh& kh, const UnitPeriods& plan, const QString& code, const QString& not_found) {
    const QString folder = kh.dod()[DOD::DCKNIHAS].trimmed();
    if (folder.isEmpty()) {
        kh.stop(kh.tx("Není zadaná cesta k minulému roku."));
        return {};
    }
    // The suffix gives last year's table an alias different from the plan's own.
    const QString alias = QString(plan.units.alias) + "_MR";
    Table* units = kh.use(alias, Paths::join_path(folder, plan.units.file), {.read_only = true});
    if (!units)
        return {};
    // The row is fetched before the table is closed, and the closing happens whether or not it was
    // found.
    const auto found = units->find(plan.code, code);
    kh.session().close(alias);
    if (!found)
        kh.stop(kh.tx(not_found));
    return found;
}

}
