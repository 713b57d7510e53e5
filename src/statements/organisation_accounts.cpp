/*
 * Works out what a change of the kind of organisation does to the accounts kept in the settings,
 * and applies part of it. accounts_for_kind() only reads: it judges the firm's settings and those
 * of each cash desk, bank account and invoice kind against the new kind's proposals and statement
 * ranges, and collects changed, added and unknown accounts. text() words that collection for the
 * user. add_proposed_accounts() extends the chart and store_unit_accounts() writes the units' new
 * numbers, while the firm's own settings are reported but not written here.
 */
#include "statements/organisation_accounts.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/pokl.h"
#include "dictionary/syucty.h"
#include "dictionary/uctyb.h"
#include "frame/chart_of_accounts.h"
#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/xbase/transaction.h"
#include "posting/account_classes.h"
#include "statements/nonprofit_statements.h"

#include <map>
#include <optional>

namespace vorn {
namespace {

/// What a proposed account is for, where the kinds of organisation keep it in different account groups.
enum class Purpose { None, Rounding, ExchangeLoss, ExchangeGain, Discount, BankCharges, BankIncome };

/// An account of a kind's chart for a purpose: its synthetic account and the place of its analytic digits, 0 for the
/// first account of the synthetic one (56300), 1 for the next (56310).
struct Proposal {
    OrganisationType kind;
    Purpose purpose;
    int synthetic = 0;
    int analytic = 0;
    const char* name = "";
    const char* name_de = "";
    const char* name_en = "";
};

/// The template firm's accounts for a business, and in their place the groups of the charts of a non-profit (545
/// exchange losses, 645 gains, 549 and 649 other costs and revenues) and of a state-funded organisation (563, 663, 549,
/// 569 and 669), which those kinds' statements lead to their rows.
constexpr Proposal proposals[] = {
    {OrganisationType::Business, Purpose::Rounding, 548, 1, "Haléřové rozdíly", "Rundungsdifferenzen",
     "Rounding differences"},
    // The group 548 of both other charts creates funds.
    {OrganisationType::NonProfit, Purpose::Rounding, 549, 3, "Haléřové rozdíly", "Rundungsdifferenzen",
     "Rounding differences"},
    {OrganisationType::StateFunded, Purpose::Rounding, 549, 1, "Haléřové rozdíly", "Rundungsdifferenzen",
     "Rounding differences"},
    {OrganisationType::Business, Purpose::ExchangeLoss, 563, 0, "Kurzové ztráty", "Kursverluste", "Exchange losses"},
    {OrganisationType::Business, Purpose::ExchangeGain, 663, 0, "Kurzové zisky", "Kursgewinne", "Exchange gains"},
    {OrganisationType::Business, Purpose::Discount, 568, 0, "Ostatní finanční náklady", "Sonstiger Finanzaufwand",
     "Other financial expenses"},
    {OrganisationType::Business, Purpose::BankCharges, 568, 1, "Bankovní poplatky", "Bankgebühren", "Bank charges"},
    {OrganisationType::Business, Purpose::BankIncome, 668, 0, "Ostatní finanční výnosy", "Sonstige Finanzerträge",
     "Other financial income"},
    {OrganisationType::NonProfit, Purpose::ExchangeLoss, 545, 1, "Kurzové ztráty", "Kursverluste", "Exchange losses"},
    {OrganisationType::NonProfit, Purpose::ExchangeGain, 645, 1, "Kurzové zisky", "Kursgewinne", "Exchange gains"},
    {OrganisationType::NonProfit, Purpose::Discount, 549, 1, "Jiné ostatní náklady", "Sonstiger Aufwand",
     "Other expenses"},
    {OrganisationType::NonProfit, Purpose::BankCharges, 549, 2, "Bankovní poplatky", "Bankgebühren", "Bank charges"},
    {OrganisationType::NonProfit, Purpose::BankIncome, 649, 1, "Jiné ostatní výnosy", "Sonstige Erträge",
     "Other income"},
    {OrganisationType::StateFunded, Purpose::ExchangeLoss, 563, 0, "Kurzové ztráty", "Kursverluste", "Exchange losses"},
    {OrganisationType::StateFunded, Purpose::ExchangeGain, 663, 0, "Kurzové zisky", "Kursgewinne", "Exchange gains"},
    {OrganisationType::StateFunded, Purpose::Discount, 569, 1, "Ostatní finanční náklady", "Sonstiger Finanzaufwand",
     "Other financial expenses"},
    {OrganisationType::StateFunded, Purpose::BankCharges, 569, 2, "Bankovní poplatky", "Bankgebühren", "Bank charges"},
    {OrganisationType::StateFunded, Purpose::BankIncome, 669, 1, "Ostatní finanční výnosy", "Sonstige Finanzerträge",
     "Other financial income"},
};

// Each pair of kind and purpose stands once in the list, so the first match is the only one.
// Purpose::None has no entry and gives nothing.
std::optional<Proposal> proposal(OrganisationType kind, Purpose purpose) {
    for (const Proposal& proposed : proposals)
        if (proposed.kind == kind && proposed.purpose == purpose)
            return proposed;
    return std::nullopt;
}

/// The analytic account of a proposal in the firm's width: 54510 with two analytic digits, 545100 with three.
int account_of(const Proposal& proposed, int cfksu) {
    // `analytic` fills the first analytic digit, so it must stay within 0 to 9: 549 with 3 gives
    // 549 * 100 + 3 * 10 = 54930.
    return proposed.synthetic * cfksu + proposed.analytic * (cfksu / 10);
}

struct Setting {
    const char* field;
    const char* caption;
    // With None the account is never replaced, only reported when the new kind's statements do not
    // know it.
    Purpose purpose = Purpose::None;
};

struct SettingsTable {
    // Held by reference, because store_unit_accounts() recognises a table by its address.
    const TableDeclaration& table;
    std::optional<AnyField> code; ///< Of the desk, bank account or kind; none for the firm's settings.
    const char* unit_caption;
    std::vector<Setting> settings;
};

// Built on first use and then shared. The order of the tables and settings is also the order of
// the lines within the sections of text() that list settings.
const std::vector<SettingsTable>& settings_tables() {
    static const std::vector<SettingsTable> tables{
        {DOD::table,
         std::nullopt,
         "",
         {{"DUCZ", "Rozdíl mezi platbou a fakturou - zaúčtovat na účet", Purpose::Rounding},
          {"UCETKR_N", "Účet kurzových rozdílů - do nákladů", Purpose::ExchangeLoss},
          {"UCETKR_V", "Účet kurzových rozdílů - do výnosů", Purpose::ExchangeGain},
          {"PLATBY_ZP", "Banka - přijaté platby"},
          {"PLATBY_ZV", "Banka - odeslané platby"},
          {"DEXPP", "Zaúčtování exportu pokladny"},
          {"DUZAPOC", "Účtování zápočtů"},
          {"AHO_UCT", "Odúčtování faktury (AHOLD)"},
          {"AHOS_UCT", "Odúčtování skonta (AHOLD)", Purpose::Discount}}},
        {POKL::table,
         POKL::DRUPO,
         "Pokladna",
         {{"UCTPO", "účet pokladny"},
          {"PREPOV", "protiúčet výdajů"},
          {"PREPOP", "protiúčet příjmů"},
          {"STAPOV", "neidentifikované platby - výdaje"},
          {"STAPOP", "neidentifikované platby - příjmy"}}},
        {UCTYB::table,
         UCTYB::DRUUC,
         "Bankovní účet",
         {{"UCTUC", "účet banky"},
          {"PREPLV", "protiúčet výdajů", Purpose::BankCharges},
          {"PREPLP", "protiúčet příjmů", Purpose::BankIncome},
          {"STAUCD", "neidentifikované platby - výdaje"},
          {"STAUCM", "neidentifikované platby - příjmy"}}},
        {DRUFAKT::table, DRUFAKT::DRUFA, "Druh faktur", {{"UCTFA", "účet faktur"}, {"PREFA", "protiúčet"}}},
    };
    return tables;
}

/// The synthetic accounts that a kind's statements lead to rows: the profit and loss statement for costs and
/// revenues, the balance sheet for the other classes. Nothing for a business, whose accounts carry rows of their own,
/// or where the kind's tables cannot be read.
class StatementRanges {
public:
    StatementRanges(Kh& kh, OrganisationType kind) {
        if (kind == OrganisationType::Business)
            return;
        const NonprofitDefinitions& definitions =
            kind == OrganisationType::NonProfit ? nonprofit_definitions : state_funded_definitions;
        try {
            results_ = kh.table(definitions.vysledovka_ucty).rows();
            balances_ = kh.table(definitions.rozvaha_ucty).rows();
            // Set last, so a failure on the second table leaves the ranges unused even though the
            // first one was read.
            known_ = true;
        } catch (const Error&) {
            // Without its tables the kind's statements cannot be printed either; nothing is judged.
        }
    }

    // True also when no ranges were read, so that nothing is reported without grounds. The row of
    // a range is not looked at: a range leading to row 0 still makes its accounts known. Balance
    // sheet ranges are read through the NEZISK_VU fields, as NEZISK_RU declares UCET and UCET2
    // alike.
    bool knows(int synthetic) const {
        if (!known_)
            return true;
        const int account_class = synthetic_class(synthetic);
        if (account_class == 7 || account_class == 8)
            return true; // Closing and off-balance accounts are in neither statement.
        const auto& ranges = is_result_class(account_class) ? results_ : balances_;
        return std::ranges::any_of(ranges, [&](const Row& range) {
            return range[NEZISK_VU::UCET] <= synthetic && synthetic <= range[NEZISK_VU::UCET2];
        });
    }

private:
    bool known_ = false;
    std::vector<Row> results_;
    std::vector<Row> balances_;
};

// Judges settings for one pair of kinds and writes the findings into `accounts`. It holds
// references, so it must not outlive the objects it was given.
struct Judged {
    Kh& kh;
    OrganisationType from;
    OrganisationType to;
    const StatementRanges& ranges;
    OrganisationAccounts& accounts;

    void judge(const SettingsTable& table, const Setting& setting, const QString& unit, const QString& unit_name,
               int account) {
        // 0 stands for a setting without an account; there is nothing to replace or report.
        if (account == 0)
            return;
        const int cfksu = kh.firm().cfksu;
        const auto wanted = proposal(to, setting.purpose);
        const auto left = proposal(from, setting.purpose);
        const bool known = ranges.knows(account / cfksu);
        // The account is still exactly what the old kind proposes, so it follows the change even
        // when the new kind's statements know it. An account that differs from that proposal and
        // is known to the new kind stays as it is.
        const bool left_behind = left && account == account_of(*left, cfksu);
        QString caption = setting.caption;
        if (table.code)
            caption = QString(table.unit_caption) + ' ' + unit + " (" + unit_name.trimmed() + "), " + caption;
        ProposedAccount found{&table.table, unit, setting.field, caption, account};
        // From Business to NonProfit with two analytic digits, the exchange loss account 56300
        // equals 563 * 100 and turns into 54510. From Business to StateFunded both kinds propose
        // 56300, so the inner test finds no change and records nothing.
        if (wanted && (!known || left_behind)) {
            found.to = account_of(*wanted, cfksu);
            if (found.to != account) {
                accounts.changed.push_back(found);
                add_missing(*wanted, found.to);
            }
        } else if (!known) {
            // There is no proposal for this purpose, so the account is left for the user to
            // correct.
            accounts.unknown.push_back(found);
        }
    }

    void add_missing(const Proposal& wanted, int account) {
        // The collected list is searched as well as the chart, because several units can need the
        // same account: two bank accounts that both move to 54920 add it once.
        if (kh.table(ANUCTY::table).find(ANUCTY::AUCET, account) ||
            std::ranges::any_of(accounts.added, [&](const NewAccount& added) { return added.account == account; }))
            return;
        accounts.added.push_back({account, wanted.name, wanted.name_de, wanted.name_en});
    }
};

// The name columns are tried in turn and the first that the row has is used; a row with none of
// them gives an empty name.
QString unit_name_of(const Row& unit) {
    for (const char* name : {"NAZPO", "NAZUC", "NAZFA"})
        if (unit.has_field(name))
            return unit.value(name).to_text();
    return {};
}

}

OrganisationAccounts accounts_for_kind(Kh& kh, const Row& dod, OrganisationType from, OrganisationType to) {
    OrganisationAccounts accounts;
    if (from == to)
        return accounts;
    const StatementRanges ranges(kh, to);
    // The firm's settings in `dod` are judged from the kind the caller passes, the units from the
    // kind that is stored. With Business stored and a call from NonProfit to Business, the firm's
    // settings are turned back, while the units are skipped because their stored kind is already
    // the wanted one.
    const auto stored = OrganisationType(kh.dod()[DOD::TYP_ORG]);
    for (const SettingsTable& table : settings_tables()) {
        if (!table.code) {
            Judged judged{kh, from, to, ranges, accounts};
            for (const Setting& setting : table.settings)
                judged.judge(table, setting, {}, {}, dod.value(setting.field).to_int());
            continue;
        }
        if (stored == to)
            continue;
        Judged judged{kh, stored, to, ranges, accounts};
        for (const Row& unit : kh.table(table.table).rows()) {
            // store_unit_accounts() finds the unit again by this trimmed text.
            const QString code = unit.value(*table.code).to_text().trimmed();
            for (const Setting& setting : table.settings)
                judged.judge(table, setting, code, unit_name_of(unit), unit.value(setting.field).to_int());
        }
    }
    return accounts;
}

// Each section appears only when its list has entries, so an empty text means that the change
// touches no account.
QString OrganisationAccounts::text(Kh& kh) const {
    QStringList lines;
    if (!changed.empty()) {
        lines << "Typ účetní jednotky mění účty, které program navrhuje (uloží se s nastavením firmy):";
        for (const ProposedAccount& account : changed)
            lines << "- " + account.caption + ": " + account_text(kh, account.from) + " -> " +
                         account_text(kh, account.to);
    }
    if (!added.empty()) {
        lines << "Do účtové osnovy jsou přidány účty:";
        for (const NewAccount& account : added)
            lines << "- " + account_text(kh, account.account) + " " + account.name;
    }
    if (!unknown.empty()) {
        lines << "Výkazy tohoto typu účetní jednotky neznají tyto účty, opravte je:";
        for (const ProposedAccount& account : unknown)
            lines << "- " + account.caption + ": " + account_text(kh, account.from);
    }
    return lines.join('\n');
}

// Call it once for a list: the analytic numbers are not looked up again here, because
// accounts_for_kind() already left out those that the chart has.
void add_proposed_accounts(Kh& kh, const OrganisationAccounts& accounts) {
    if (accounts.added.empty())
        return;
    const int cfksu = kh.firm().cfksu;
    Table& synthetic = kh.table(SYUCTY::table);
    Table& analytic = kh.table(ANUCTY::table);
    // One transaction spans both tables and is committed after the last account, so that a new
    // synthetic account and its analytic one are stored together.
    Transaction transaction(kh.session());
    for (const NewAccount& account : accounts.added) {
        const int number = account.account / cfksu;
        if (!synthetic.find(SYUCTY::SUCET, number)) {
            // It keeps centres and jobs as its neighbours in the group do.
            Row row = synthetic.blank();
            // The model is the last row in stored order with the same first two digits and a lower
            // number: for 549, both 545 and 548 qualify, since each gives 54 when divided by 10.
            // Each match starts from a fresh blank row, and without a match the row stays blank.
            for (const Row& other : synthetic.rows())
                if (other[SYUCTY::SUCET] / 10 == number / 10 && other[SYUCTY::SUCET] < number)
                    row = synthetic.blank().copy_from(other);
            // The number and names are set after the copy, otherwise the neighbour's would remain.
            synthetic.append(row.set(SYUCTY::SUCET, number)
                                 .set(SYUCTY::SNAZEV, account.name)
                                 .set(SYUCTY::SNAZEVN, account.name_de)
                                 .set(SYUCTY::SNAZEVA, account.name_en));
        }
        analytic.append(analytic.blank()
                            .set(ANUCTY::AUCET, account.account)
                            .set(ANUCTY::ANAZEV, account.name)
                            .set(ANUCTY::ANAZEVN, account.name_de)
                            .set(ANUCTY::ANAZEVA, account.name_en));
    }
    transaction.commit();
}

// Writes only the changes of cash desks, bank accounts and invoice kinds. The firm's settings have
// no code column and are passed over; text() tells the user that they are saved with the firm's
// settings.
void store_unit_accounts(Kh& kh, const OrganisationAccounts& accounts) {
    for (const SettingsTable& table : settings_tables()) {
        if (!table.code)
            continue;
        Table& units = kh.table(table.table);
        for (const ProposedAccount& account : accounts.changed) {
            // Comparing addresses is enough, since both sides point to the declarations named in
            // settings_tables().
            if (account.table != &table.table)
                continue;
            // The unit is looked up anew for each change, so a second changed setting of the same
            // unit does not start from a row read before the first update.
            auto unit = units.find(*table.code, account.unit);
            // A unit that another station changed meanwhile keeps what it holds now.
            if (unit && unit->value(account.field).to_int() == account.from)
                units.update(unit->set_value(account.field, Value(account.to)));
        }
    }
}

}
