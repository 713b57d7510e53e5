/*
 * Computes profit and loss, balance sheet and cash flow statements from ledger sums, and prints or
 * exports the result. compute_statement starts one run of Run, which loads the statement's
 * template, sums the ledger by account, finds the template row that takes an account's amount, and
 * adds the amounts to rows held in memory. An account's own settings in the chart go before the
 * ranges of the mapping tables. The order of steps matters: rows are built before amounts are
 * added, units are converted after the adding, and prepocet works out the totals last, from the
 * converted amounts. The finished ComputedStatement carries the rows, the values for the print and
 * the with_previous flag, which the print and export functions read to choose layout and columns.
 */
#include "statements/business_statements.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/syucty.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "generalledger/account_sums.h"
#include "platform/base/paths.h"
#include "platform/base/picture.h"
#include "statements/statement_side.h"

#include <unordered_map>

namespace vorn {
namespace {

using namespace VYKAZ_RADEK;

/// Debit and credit of one analytic account, or of one of its jobs or pairing marks.
struct Turnover {
    int ucet = 0;
    Decimal md;
    Decimal dal;

    // The balance seen from the given side, negative when the other side is larger. With md 100
    // and dal 300 it is -200 for the debit sign and 200 for the credit sign; a sign other than
    // debit is treated as credit.
    Decimal by_sign(const QString& sign) const { return sign == statement_side::debit ? md - dal : dal - md; }
};

// Settings may hold something other than a side in their sign field. Callers test with this and
// fall back to a derived sign when it returns false.
bool is_side(const QString& sign) {
    return sign == statement_side::debit || sign == statement_side::credit;
}

/// The ledger of the year, or of the previous year, that a statement reads.
struct Sources {
    const LedgerReader* current;
    const LedgerReader* previous; ///< None without a previous year's column.
};

// Passes no split options, so the ledger sums are not divided by period, job or pairing mark. The
// full account number stays in ucet, and callers divide it by cfksu to get the synthetic account.
std::vector<Turnover> turnovers(const LedgerReader& ledger, const LedgerSelection& selection, int cfksu) {
    std::vector<Turnover> accounts;
    for (const auto& [key, sums] : sum_accounts(ledger, selection, {}, cfksu)) {
        const Sides closing = sums.closing();
        accounts.push_back({key.ucet, closing.md, closing.dal});
    }
    return accounts;
}

/// Every account of the chart with its own setting for one statement, by its number.
std::unordered_map<int, Row> own_settings(const Table& accounts, const AnyField& number, const Field<bool>& flag) {
    std::unordered_map<int, Row> found;
    accounts.scan([&](const Row& account) {
        // Rows without the flag are left out, so a missing key means "no own setting" to callers.
        // If a number occurs twice, emplace keeps the first row scanned.
        if (account[flag])
            found.emplace(account.value(number).to_int(), account);
    });
    return found;
}

/// The first range, in the order of their ends, that does not end below the synthetic account, when it begins at or
/// below it.
std::optional<Row> mapping_range(const std::vector<Row>& by_end, int synthetic) {
    // Relies on by_end being sorted by SU_DO, as mapping_by_end returns it. With ranges 10-19 and
    // 30-39, account 25 stops at 30-39 because 39 is the first end not below it, and gets nothing
    // because 30 is above it. The search doesn't go on after that, so with overlapping ranges the
    // one that ends first decides.
    for (const Row& range : by_end)
        if (range[VR_VYSLU::SU_DO] >= synthetic)
            return range[VR_VYSLU::SU_OD] <= synthetic ? std::optional(range) : std::nullopt;
    return std::nullopt;
}

// The sort by SU_DO is what mapping_range depends on; in another order it could stop at the wrong
// range.
std::vector<Row> mapping_by_end(Kh& kh, const TableDeclaration& mapping) {
    return kh.table(mapping).rows({}, {VR_VYSLU::SU_DO});
}

// --- The statement's rows --------------------------------------------------------------------------------------------

const StatementTemplate& template_of(Sestava sestava) {
    switch (sestava) {
    case Sestava::VZ:
        return VR_V2;
    case Sestava::RP:
        return VR_R1;
    case Sestava::RZ:
        return VR_R2;
    case Sestava::CF:
        return VR_CF;
    // Sestava::VP is handled here too, together with any value not listed above.
    default:
        return VR_V1;
    }
}

/// One row for each row of the template, in row order, with its text in the print's language.
MemoryRows statement_rows(Kh& kh, Sestava sestava, const std::vector<Row>& template_rows, bool anglicky, bool bez_nul) {
    const Translator language = kh.translator().for_report(anglicky);
    const int first_liability = template_of(sestava).rad_pasiva;
    MemoryRows rows(columns);
    // Counts the TZ flags of the rows already passed, so rows between two flagged ones share a
    // number that a print can group by.
    int underlined = 0;
    int poradi = 0;
    for (const Row& line : template_rows) {
        const int radek = line[VR::RADEK];
        Row row = rows.blank();
        row.set(RADEK, radek).set(PORADI, ++poradi).set(OZN, line[VR::OZN]).set(R_SUM, line[VR::R_SUM]);
        row.set(NAZEV, language.jaz(line[VR::NAZEV], line[VR::NAZEVN], line[VR::NAZEVA]).left(60));
        // For template flags 0, 1, 0 the statements other than CF get 0, 0, 1: the flagged row
        // still belongs to the group it closes. CF gets 0, 1, 2, because doubling the count and
        // adding the row's own flag sets the flagged row apart from the rows before and after it.
        row.set(TZ, sestava == Sestava::CF ? 2 * underlined + int(line[VR::TZ]) : underlined);
        // A second group number. With bez_nul the thousands of the row number are not used: profit
        // and loss becomes one group, and the full balance sheet just two, split at the first
        // liability row. The short balance sheet and CF stay at 0.
        int ts = 0;
        if (sestava == Sestava::VP || sestava == Sestava::VZ)
            ts = bez_nul ? 0 : radek / 1000;
        else if (sestava == Sestava::RP)
            ts = bez_nul ? (radek >= first_liability ? 2 : 1) : radek / 1000;
        // A first liability row of 0 means the template has no liability side, so it has to be
        // tested first; otherwise every row with a number from 0 up would be marked.
        row.set(TS, ts).set(PASIVA, first_liability != 0 && radek >= first_liability);
        rows.append(row);
        underlined += line[VR::TZ];
    }
    return rows;
}

/// Adds an amount to a row; a row the template lacks is reported and the amount left out.
void add_to_row(Kh& kh, MemoryRows& rows, int radek, std::initializer_list<std::pair<Field<Decimal>, Decimal>> amounts,
                const QString& unknown) {
    // Rows are looked up by RADEK, the template's row number, not by the running PORADI.
    // statement_rows must have filled the rows before this is called.
    std::optional<Row> row = rows.find(RADEK, radek);
    if (!row) {
        kh.inform(unknown);
        return;
    }
    for (const auto& [column, amount] : amounts)
        row->add(column, amount);
    rows.update(*row);
}

// 1234560 becomes 1234.56 for VTisicich and a whole number of thousands for TisZaokr; other
// choices leave the amount as it is.
Decimal in_units(const Decimal& amount, Castky castky) {
    switch (castky) {
    case Castky::VTisicich:
        return divide(amount, 1000, 2);
    case Castky::TisZaokr:
        return divide(amount, 1000, 0);
    default:
        return amount;
    }
}

// Works on whole rows after all accounts have been added, so rounding happens once for a row and
// not once for each account in it.
void convert_units(MemoryRows& rows, Castky castky, std::initializer_list<Field<Decimal>> amounts, bool netto) {
    // In crowns there is nothing to divide, but a balance sheet must still go on, because NETTO is
    // filled nowhere else before the totals.
    if (castky == Castky::VKorunach && !netto)
        return;
    for (Row& row : rows.rows()) {
        for (const auto& column : amounts)
            row.set(column, in_units(row[column], castky));
        // The net amount is taken from the already converted columns, so that it agrees with the
        // two figures shown beside it. With rounding to the nearest thousand, 1400 and 600 become
        // 1 and 1 and the net is 0, whereas converting the net of 800 by itself would give 1.
        if (netto)
            row.set(NETTO, row[BRUTTO] - row[KOREKCE]);
        rows.update(row);
    }
}

// Gives "VŠE" when the firm keeps no centres or the whole range is chosen, "5" for the range 5 to
// 5, and "5-9" for 5 to 9.
QString centres_text(const Firm& firm, const NumberRange& centres) {
    if (!firm.cfstr || centres == NumberRange{0, every_centre})
        return "VŠE";
    if (centres.from == centres.to)
        return QString::number(centres.from);
    return QString("%1-%2").arg(centres.from).arg(centres.to);
}

/// The lines of the chosen centres and jobs, where the firm keeps them.
void restrict(LedgerSelection& selection, const Firm& firm, const StatementChoice& choice) {
    // The whole range and the mask "*" set no condition in the selection. The test for the whole
    // range is the same as in centres_text, so the printed text and the lines read agree.
    if (firm.cfstr && choice.centres != NumberRange{0, every_centre})
        selection.centres = {choice.centres};
    if (firm.cfzak && choice.job_mask.trimmed() != "*")
        selection.job_mask = choice.job_mask.trimmed();
}

QString in_form_words(Kh& kh, const StatementChoice& choice, bool full) {
    // A German program language takes the Czech words, even when anglicky is set; otherwise either
    // anglicky or an English program language is enough for the English ones.
    const bool english = kh.translator().language() != Language::German &&
                         (choice.anglicky || kh.translator().language() == Language::English);
    if (english)
        return full ? "In Full Form" : "In Short Form";
    return full ? "v plném rozsahu" : "ve zkráceném rozsahu";
}

// --- Profit and loss -------------------------------------------------------------------------------------------------

struct PlacedAmount {
    int radek;
    Decimal castka;
};

/// The row and the amount of each account: by the mapping, unless its synthetic or analytic account says otherwise.
std::vector<PlacedAmount> vysledn(Kh& kh, bool full, const std::vector<Turnover>& accounts) {
    // Three sources are applied in turn, each overriding the one before: the mapping range, the
    // synthetic account's setting, then the analytic account's setting. The full form reads the V1
    // fields and RAD1, the short form the V2 fields and RAD2.
    const Firm& firm = kh.firm();
    const std::vector<Row> mapping = mapping_by_end(kh, VR_VYSLU::table);
    const auto synthetic_settings =
        own_settings(kh.table(SYUCTY::table), SYUCTY::SUCET, full ? SYUCTY::V1 : SYUCTY::V2);
    const auto analytic_settings = own_settings(kh.table(ANUCTY::table), ANUCTY::AUCET, full ? ANUCTY::V1 : ANUCTY::V2);
    std::vector<PlacedAmount> placed;
    for (const Turnover& account : accounts) {
        // Integer division cuts off the analytic part: with a cfksu of 1000, account 518100
        // belongs to synthetic account 518.
        const int synthetic = account.ucet / firm.cfksu;
        QString sign = statement_side::in_profit_and_loss(synthetic);
        int row = 0;
        if (const auto range = mapping_range(mapping, synthetic))
            row = (*range)[full ? VR_VYSLU::RAD1 : VR_VYSLU::RAD2];
        const auto apply = [&](const Row& setting, const Field<int>& own_row, const Field<QString>& own_sign) {
            // The row is taken over even when it is 0, which keeps the account out of the
            // statement although the mapping has a row for it. The sign is replaced only by a real
            // side, so an analytic setting without one keeps the sign reached so far.
            row = setting[own_row];
            if (is_side(setting[own_sign]))
                sign = setting[own_sign];
        };
        if (const auto found = synthetic_settings.find(synthetic); found != synthetic_settings.end())
            apply(found->second, full ? SYUCTY::V1R : SYUCTY::V2R, full ? SYUCTY::V1Z : SYUCTY::V2Z);
        if (const auto found = analytic_settings.find(account.ucet); found != analytic_settings.end())
            apply(found->second, full ? ANUCTY::V1R : ANUCTY::V2R, full ? ANUCTY::V1Z : ANUCTY::V2Z);
        // Row 0 means that no row was found, or that a setting took the account out; it is dropped
        // without a message.
        if (row != 0)
            placed.push_back({row, account.by_sign(sign)});
    }
    return placed;
}

// --- Balance sheet ---------------------------------------------------------------------------------------------------

struct BalanceLine {
    int radek = 0;
    Decimal brutto;
    Decimal korekce;
};

/// The fields of one form's own balance-sheet setting.
struct BalanceSetting {
    // Holds field descriptors, not values, so the same code can read the full or short form's
    // settings from either the synthetic or the analytic chart.
    Field<bool> flag;
    Field<int> row;
    Field<QString> sign;
    Field<int> alternative;
    Field<int> correction;
    Field<QString> correction_sign;
};

constexpr BalanceSetting synthetic_full{SYUCTY::R1, SYUCTY::R1R, SYUCTY::R1Z, SYUCTY::R1A, SYUCTY::K1R, SYUCTY::K1Z};
constexpr BalanceSetting synthetic_short{SYUCTY::R2, SYUCTY::R2R, SYUCTY::R2Z, SYUCTY::R2A, SYUCTY::K2R, SYUCTY::K2Z};
constexpr BalanceSetting analytic_full{ANUCTY::R1, ANUCTY::R1R, ANUCTY::R1Z, ANUCTY::R1A, ANUCTY::K1R, ANUCTY::K1Z};
constexpr BalanceSetting analytic_short{ANUCTY::R2, ANUCTY::R2R, ANUCTY::R2Z, ANUCTY::R2A, ANUCTY::K2R, ANUCTY::K2Z};

// fallback_sign puts this account on the debit side when its losses rule is on, even if its row
// lies among the liabilities, where the row alone would give credit.
constexpr int accumulated_losses = 429;

/// Where one account goes: its row, its row for a balance on the other side, its correction row and the signs.
struct Placement {
    // 0 in any of the three row numbers means "none". A correction row is used only when there is
    // no ordinary row.
    int row = 0;
    int alternative = 0;
    int correction = 0;
    QString sign;
    QString correction_sign = statement_side::credit;
};

// Decides where balance sheet amounts go. Settings and mapping are read once, on construction, and
// place can then be called for several ledgers; rozvaha uses one object for both years, so the
// previous year's accounts are placed by the settings that kh gives now.
class BalanceSheetPlacement {
public:
    BalanceSheetPlacement(Kh& kh, bool full)
        : kh_(kh), full_(full), first_liability_(full ? VR_R1.rad_pasiva : VR_R2.rad_pasiva),
          mapping_(mapping_by_end(kh, VR_ROZVU::table)),
          synthetic_(
              own_settings(kh.table(SYUCTY::table), SYUCTY::SUCET, full ? synthetic_full.flag : synthetic_short.flag)),
          analytic_(
              own_settings(kh.table(ANUCTY::table), ANUCTY::AUCET, full ? analytic_full.flag : analytic_short.flag)) {}

    /// Places the accounts of a selection; the accounts split by jobs or pairing marks are read again by those.
    std::vector<BalanceLine> place(const LedgerReader& ledger, const LedgerSelection& selection) const {
        const int cfksu = kh_.firm().cfksu;
        const std::vector<Turnover> accounts = turnovers(ledger, selection, cfksu);
        std::vector<BalanceLine> lines;
        // Accounts that their own setting did not place wait here, since their row can depend on
        // the sum of the whole group, which is known only after the first loop.
        std::vector<Turnover> unplaced;
        std::map<int, std::vector<Turnover>> by_job;
        std::map<int, std::vector<Turnover>> by_mark;
        // Splitting needs two more passes over the ledger, so they are made only when some setting
        // asks for them.
        if (splits_any())
            read_parts(ledger, selection, by_job, by_mark);

        for (const Turnover& account : accounts) {
            const int synthetic = account.ucet / cfksu;
            const auto own = analytic_.find(account.ucet);
            if (own == analytic_.end() || !place_by_own(own->second, synthetic, account, by_job, by_mark, lines))
                unplaced.push_back(account);
        }

        // An account without its own setting follows the balance of its synthetic account as a whole.
        std::map<int, Sides> synthetic_sums;
        // Only the accounts left in unplaced are summed. Those already placed by their own setting
        // do not influence which side the rest of the synthetic account falls on.
        for (const Turnover& account : unplaced)
            synthetic_sums[account.ucet / cfksu] += {account.md, account.dal};
        for (const Turnover& account : unplaced) {
            const int synthetic = account.ucet / cfksu;
            const Sides& sums = synthetic_sums[synthetic];
            // Equal sides count as a debit balance.
            const bool on_debit = sums.md >= sums.dal;
            const Placement placement = by_synthetic(synthetic);
            if (placement.row != 0) {
                const Decimal amount = account.by_sign(placement.sign);
                const bool opposite = placement.sign == statement_side::debit ? !on_debit : on_debit;
                // The whole group moves together. If sign is debit and two accounts hold 100 on
                // debit and 300 on credit, the group has a credit balance, so both go to the
                // alternative row, as -100 and 300, which makes 200 there. Without an alternative
                // row they stay in the ordinary row as 100 and -300.
                if (placement.alternative != 0 && opposite)
                    lines.push_back({placement.alternative, -amount, {}});
                else
                    lines.push_back({placement.row, amount, {}});
            } else if (placement.correction != 0) {
                // Corrections fill the second amount, which ends in KOREKCE for the current year
                // and is subtracted from the gross amount for the previous one.
                lines.push_back({placement.correction, {}, account.by_sign(placement.correction_sign)});
            }
        }
        return lines;
    }

private:
    const BalanceSetting& analytic_fields() const { return full_ ? analytic_full : analytic_short; }
    const BalanceSetting& synthetic_fields() const { return full_ ? synthetic_full : synthetic_short; }
    const Field<int>& split_mode() const { return full_ ? ANUCTY::R1AZ : ANUCTY::R2AZ; }

    // The default side when a setting or the mapping gives none; the order of the tests matters,
    // as the account number goes before the row.
    QString fallback_sign(int synthetic, int row, bool with_losses_rule) const {
        if (with_losses_rule && synthetic == accumulated_losses)
            return statement_side::debit;
        // Costs and revenues are both taken as credit minus debit, so that together they give the
        // result: a cost of 100 on debit adds -100, revenue of 300 on credit adds 300, and the row
        // shows 200.
        if (synthetic >= 500)
            return statement_side::credit;
        // Rows before the first liability row are assets and take the debit side; the others take
        // the credit side.
        return row < first_liability_ ? statement_side::debit : statement_side::credit;
    }

    // Turns a chart row into a Placement. A sign that is not a side is derived from the account
    // and its row, whereas a correction sign is credit unless it is plainly debit.
    Placement setting_of(const Row& account, const BalanceSetting& fields, int synthetic, bool with_losses_rule) const {
        Placement placement{account[fields.row], account[fields.alternative], account[fields.correction]};
        placement.sign = is_side(account[fields.sign]) ? account[fields.sign]
                                                       : fallback_sign(synthetic, placement.row, with_losses_rule);
        placement.correction_sign =
            account[fields.correction_sign] == statement_side::debit ? statement_side::debit : statement_side::credit;
        return placement;
    }

    Placement by_synthetic(int synthetic) const {
        // An own setting replaces the mapping completely. If it names neither a row nor a
        // correction row, the account is left out and the mapping is not tried. The losses rule
        // applies here in both forms, but for a placement by the mapping only in the full form.
        if (const auto own = synthetic_.find(synthetic); own != synthetic_.end())
            return setting_of(own->second, synthetic_fields(), synthetic, true);
        Placement placement;
        if (const auto range = mapping_range(mapping_, synthetic)) {
            using namespace VR_ROZVU;
            placement.row = (*range)[full_ ? RAD1 : RAD2];
            placement.correction = (*range)[full_ ? RAD1K : RAD2K];
            placement.alternative = (*range)[full_ ? RAD1A : RAD2A];
        }
        placement.sign = fallback_sign(synthetic, placement.row, full_);
        return placement;
    }

    // The condition has to match the splitting one in place_by_own. If this one were narrower, the
    // parts would not be read and place_by_own would find none, so the account would vanish from
    // the statement without a message.
    bool splits_any() const {
        return std::ranges::any_of(analytic_, [&](const auto& entry) {
            const Row& account = entry.second;
            return account[analytic_fields().row] != 0 && account[analytic_fields().alternative] != 0 &&
                   (account[split_mode()] == 1 || account[split_mode()] == 2);
        });
    }

    void read_parts(const LedgerReader& ledger, const LedgerSelection& selection,
                    std::map<int, std::vector<Turnover>>& by_job, std::map<int, std::vector<Turnover>>& by_mark) const {
        // The first pass splits by job, the second by pairing mark. Each part is stored under its
        // account as a separate Turnover; which job or mark it was is not kept, since only its
        // balance decides the row.
        for (const bool jobs : {true, false})
            for (const auto& [key, sums] :
                 sum_accounts(ledger, selection, {.by_job = jobs, .by_mark = !jobs}, kh_.firm().cfksu)) {
                const Sides closing = sums.closing();
                (jobs ? by_job : by_mark)[key.ucet].push_back({key.ucet, closing.md, closing.dal});
            }
    }

    /// False when the account's own setting names neither a row nor a correction row.
    bool place_by_own(const Row& own, int synthetic, const Turnover& account,
                      const std::map<int, std::vector<Turnover>>& by_job,
                      const std::map<int, std::vector<Turnover>>& by_mark, std::vector<BalanceLine>& lines) const {
        // Here the account's own balance, or that of each part, chooses between the ordinary and
        // the alternative row, unlike the accounts in place that follow their synthetic account.
        const Placement placement = setting_of(own, analytic_fields(), synthetic, full_);
        const int mode = own[split_mode()];
        const auto split = [&](const Decimal& amount) {
            // A negative amount changes sign on its way to the alternative row. With no
            // alternative it stays negative in the ordinary row.
            if (amount < 0 && placement.alternative != 0)
                lines.push_back({placement.alternative, amount.abs(), {}});
            else
                lines.push_back({placement.row, amount, {}});
        };
        // Mode 1 splits by jobs and mode 2 by pairing marks, so balances on opposite sides are not
        // set off against each other. With debit as sign, one mark with 500 on debit and another
        // with 200 on credit give 500 in the ordinary row and 200 in the alternative, not a net
        // 300 in one row.
        if (placement.row != 0 && placement.alternative != 0 && (mode == 1 || mode == 2)) {
            const auto& parts = mode == 1 ? by_job : by_mark;
            if (const auto found = parts.find(account.ucet); found != parts.end())
                for (const Turnover& part : found->second)
                    split(part.by_sign(placement.sign));
            return true;
        }
        if (placement.row != 0) {
            split(account.by_sign(placement.sign));
            return true;
        }
        if (placement.correction != 0) {
            lines.push_back({placement.correction, {}, account.by_sign(placement.correction_sign)});
            return true;
        }
        // The caller then treats the account as if it had no setting and places it by its
        // synthetic account.
        return false;
    }

    Kh& kh_;
    bool full_;
    int first_liability_;
    std::vector<Row> mapping_;
    std::unordered_map<int, Row> synthetic_;
    std::unordered_map<int, Row> analytic_;
};

// --- Cash flow -------------------------------------------------------------------------------------------------------

/// The amounts of an account before the range and within it.
struct CashFlowSums {
    // cflow fills both from the year's sums by period; "before" takes the periods lower than the
    // first chosen one.
    Sides before;
    Sides within;
};

// Kind "P" gives the opening balance, "K" the closing one, and anything else the turnover within
// the range. With 100 on debit before, then 50 on debit and 20 on credit within, the debit sign
// gives 100, 130 and 30. The minus flag turns the sign round at the end.
Decimal cflowp_radek(const CashFlowSums& sums, const QString& sign, const QString& kind, bool minus) {
    const bool debit = sign == statement_side::debit;
    const Decimal turnover = debit ? sums.within.md - sums.within.dal : sums.within.dal - sums.within.md;
    const Decimal opening = debit ? sums.before.md - sums.before.dal : sums.before.dal - sums.before.md;
    const Decimal amount = kind == "P" ? opening : kind == "K" ? opening + turnover : turnover;
    return minus ? -amount : amount;
}

// Accounts 580 to 599 and 680 to 699 are excluded from the profit that cflow puts in the rad_zisk
// row.
bool counts_in_profit(int synthetic) {
    return (synthetic >= 500 && synthetic <= 579) || (synthetic >= 600 && synthetic <= 679);
}

// --- The runs --------------------------------------------------------------------------------------------------------

struct Run {
    // The state of one computation. kh and choice are references, so a Run must not outlive the
    // objects passed to compute_statement.
    Kh& kh;
    const StatementChoice& choice;
    ComputedStatement statement;
    std::optional<LedgerReader> previous;
    std::vector<Row> template_rows;

    // Returns false both when no previous year is wanted and when its data can't be opened. Only
    // the second case is reported, and in both the statement is computed without the older column.
    bool open_previous_year() {
        if (choice.roky == MinulyRok::Zadne)
            return false;
        const QString folder = kh.dod()[DOD::DCKNIHAS].trimmed();
        const auto exists = [&](const TableDeclaration& store) {
            return kh.session().exists(Paths::join_path(folder, store.file));
        };
        // Both stores have to be there before the reader is made; an empty folder name is ruled
        // out first, so that no path is built from it.
        if (!folder.isEmpty() && exists(KNIHA::table) && exists(HLAKNIF::table))
            previous.emplace(kh.session(), folder);
        else
            kh.inform(kh.tx("Nepodařilo se otevřít data minulého období."));
        return previous.has_value();
    }

    // Must come before build_rows, which needs template_rows, and before prepocet, which works
    // with the template loaded into statement.vykaz.
    void begin() {
        const StatementTemplate& shape = template_of(choice.sestava);
        template_rows = kh.table(shape.table).rows();
        // CF hands its rows to nacti_vykaz in the order the table gives them; the other statements
        // are sorted by row number first.
        if (choice.sestava != Sestava::CF)
            std::ranges::stable_sort(template_rows, {}, [](const Row& row) { return row[VR::RADEK]; });
        statement.vykaz.nacti_vykaz(shape, template_rows);
        // 9999 stands for "no liability side", so that a comparison with an ordinary row number
        // finds none.
        statement.first_liability = shape.rad_pasiva != 0 ? shape.rad_pasiva : 9999;
    }

    void build_rows() {
        // Sorts a copy, so template_rows keeps the order that begin gave it. For CF this is the
        // step that puts the rows in order of their numbers.
        std::vector<Row> in_order = template_rows;
        std::ranges::stable_sort(in_order, {}, [](const Row& row) { return row[VR::RADEK]; });
        statement.rows = statement_rows(kh, choice.sestava, in_order, choice.anglicky, choice.bez_nul);
    }

    // Reads with_previous and key.previous, so it has to be called after the previous year has
    // been handled. If that year could not be opened, "_pmrv" says there is none, whatever the
    // choice was.
    void values_common(const QString& napis) {
        const Firm& firm = kh.firm();
        statement.values = {
            {"_pmrv", int(statement.with_previous ? choice.roky : MinulyRok::Zadne)},
            {"_ptk", int(choice.castky)},
            {"lbBez_data", choice.bez_data},
            {"qqTYP", statement.key.typ},
            {"qqobd1", statement.key.own.from},
            {"qqobd2", statement.key.own.to},
            {"ke_dni", posl_den(choice.periods.to)},
            {"d_sestaveno", choice.d_sestaveno},
            {"_pstr", centres_text(firm, choice.centres)},
            {"napis", napis},
            {"jednotky", choice.castky == Castky::VKorunach ? QString("v Kč") : QString("v tis. Kč")},
            {"pic", choice.castky == Castky::VTisicich ? QString("999 999 999.99") : QString("999 999 999 999")}};
        if (statement.key.previous) {
            statement.values.emplace_back("qqsobd1", statement.key.previous->from);
            statement.values.emplace_back("qqsobd2", statement.key.previous->to);
        }
    }

    bool vysled() {
        const Firm& firm = kh.firm();
        const bool full = choice.sestava == Sestava::VP;
        const Row dod = kh.dod();
        statement.key.typ = sestava_code(choice.sestava);
        statement.key.own = choice.periods;
        begin();

        LedgerSelection current{.periods = choice.periods};
        restrict(current, firm, choice);
        // The current ledger is read with the chosen periods; no opening period is set, so the
        // profit and loss figures come from these periods alone.
        const std::vector<PlacedAmount> own = vysledn(kh, full, turnovers(LedgerReader(kh), current, firm.cfksu));

        std::vector<PlacedAmount> earlier;
        QString textobd;
        if (open_previous_year()) {
            // Periods are numbers made of year and month, so subtracting 100 goes back one year:
            // 202403 becomes 202303. KeKonciRoku takes the previous year's range stored in the
            // firm's settings instead.
            const NumberRange range = choice.roky == MinulyRok::KeKonciRoku
                                          ? NumberRange{dod[DOD::DOBDS1], dod[DOD::DOBDS2]}
                                          : NumberRange{choice.periods.from - 100, choice.periods.to - 100};
            LedgerSelection selection{.periods = range, .without_closing_document = true};
            restrict(selection, firm, choice);
            earlier = vysledn(kh, full, turnovers(*previous, selection, firm.cfksu));
            // Set only after the previous year has really been read; titles, layouts and exported
            // columns depend on it.
            statement.with_previous = true;
            statement.key.previous = range;
            textobd = choice.roky == MinulyRok::KeKonciRoku
                          ? kh.tx("V min.období")
                          : format(range.from, "9999/99") + " - " + format(range.to, "9999/99");
        }

        build_rows();
        // Several accounts can fall in one row, where their amounts add up. An unknown row is
        // reported for each amount sent to it.
        for (const auto& [radek, castka] : own)
            add_to_row(kh, statement.rows, radek, {{SLEDOVANE, castka}},
                       kh.tx("Neznámý řádek výsledovky ") + QString::number(radek));
        for (const auto& [radek, castka] : earlier)
            add_to_row(kh, statement.rows, radek, {{STARY, castka}},
                       kh.tx("Neznámý řádek výsledovky ") + QString::number(radek));
        convert_units(statement.rows, choice.castky, {SLEDOVANE, STARY}, false);
        values_common(in_form_words(kh, choice, full));
        statement.values.emplace_back("textobd", textobd);
        return true;
    }

    bool rozvaha() {
        const Firm& firm = kh.firm();
        const bool full = choice.sestava == Sestava::RP;
        const Row dod = kh.dod();
        const int end = choice.periods.to;
        statement.key.typ = sestava_code(choice.sestava);
        statement.key.own = {dod[DOD::DOBDS1], end};
        begin();

        const BalanceSheetPlacement placement(kh, full);
        // Balances run from the start of the year with its opening period, not from the first
        // chosen period; choice.periods.from plays no part in the balance sheet.
        LedgerSelection current{
            .periods = {firm.urok1, end}, .opening_period = firm.urokp, .without_closing_document = true};
        restrict(current, firm, choice);
        const std::vector<BalanceLine> own = placement.place(LedgerReader(kh), current);

        std::vector<BalanceLine> earlier;
        QString textobd;
        if (open_previous_year()) {
            const NumberRange range = choice.roky == MinulyRok::KeKonciRoku
                                          ? NumberRange{dod[DOD::DOBDS1], dod[DOD::DOBDS2]}
                                          : NumberRange{dod[DOD::DOBDS1], end - 100};
            // Dropping the month gives the period before the first month of that year: 202301
            // becomes 202300.
            const int opening = dod[DOD::DOBDS1] / 100 * 100;
            LedgerSelection selection{.periods = range, .opening_period = opening, .without_closing_document = true};
            restrict(selection, firm, choice);
            earlier = placement.place(*previous, selection);
            statement.with_previous = true;
            statement.key.previous = range;
            textobd = choice.roky == MinulyRok::KeKonciRoku ? kh.tx("V min.období")
                                                            : kh.tx("Konec ") + ' ' + format(range.to, "9999/99");
            statement.values.emplace_back("qqsrok", opening);
        }

        build_rows();
        // A row number of zero or less is passed over silently, so only positive numbers missing
        // from the template cause a message.
        for (const BalanceLine& line : own)
            if (line.radek > 0)
                add_to_row(kh, statement.rows, line.radek, {{BRUTTO, line.brutto}, {KOREKCE, line.korekce}},
                           kh.tx("Neznámý řádek rozvahy ") + QString::number(line.radek));
        for (const BalanceLine& line : earlier)
            if (line.radek > 0)
                add_to_row(kh, statement.rows, line.radek, {{STARY, line.brutto - line.korekce}},
                           kh.tx("Neznámý řádek rozvahy ") + QString::number(line.radek) + kh.tx(" (minulé období)"));
        convert_units(statement.rows, choice.castky, {BRUTTO, KOREKCE, STARY}, true);
        values_common(in_form_words(kh, choice, full));
        statement.values.emplace_back("textobd", textobd);
        statement.values.emplace_back("qqobd", end);
        // An end of 202403 gives the years 2024 and 2023.
        statement.values.emplace_back("qrok", end / 100);
        statement.values.emplace_back("qroks", end / 100 - 1);
        return true;
    }

    bool cflow() {
        const Firm& firm = kh.firm();
        statement.key.typ = "CF";
        statement.key.own = choice.periods;
        begin();

        // Reads from the start of the year even when the chosen range begins later, since the
        // opening balances of the rows need the earlier periods.
        const LedgerSelection selection{.periods = {firm.urok1, choice.periods.to}, .opening_period = firm.urokp};
        std::map<int, CashFlowSums> accounts;
        for (const auto& [key, sums] : sum_accounts(LedgerReader(kh), selection, {.by_period = true}, firm.cfksu)) {
            CashFlowSums& account = accounts[key.ucet];
            (key.obdobi < choice.periods.from ? account.before : account.within) += sums.closing();
        }

        // Amounts are gathered by row before they are written, so a row missing from the template
        // is reported once, not once for each account.
        std::map<int, Decimal> amounts;
        for (const auto& [ucet, sums] : accounts)
            if (counts_in_profit(ucet / firm.cfksu))
                amounts[VR_CF.rad_zisk] += sums.within.dal - sums.within.md;
        const auto analytic = own_settings(kh.table(ANUCTY::table), ANUCTY::AUCET, ANUCTY::CF);
        const std::vector<Row> mapping = kh.table(VR_CFLOWU::table).rows();
        for (const auto& [ucet, sums] : accounts) {
            const auto add = [&](int row, const QString& sign, const QString& kind, bool minus) {
                if (row != 0)
                    amounts[row] += cflowp_radek(sums, sign, kind, minus);
            };
            // An own setting replaces the mapping for the account, even when both its rows are 0.
            // It can feed two rows, each with its own sign, kind of balance and minus flag.
            if (const auto own = analytic.find(ucet); own != analytic.end()) {
                using namespace ANUCTY;
                const Row& setting = own->second;
                add(setting[CF1R], setting[CF1Z], setting[CF1S], setting[CF1M]);
                add(setting[CF2R], setting[CF2Z], setting[CF2S], setting[CF2M]);
                continue;
            }
            const int synthetic = ucet / firm.cfksu;
            using namespace VR_CFLOWU;
            // Every range containing the synthetic account is applied, unlike mapping_range, which
            // takes one at most. The order of the mapping rows therefore makes no difference to
            // the result.
            for (const Row& range : mapping)
                if (range[SU_OD] <= synthetic && synthetic <= range[SU_DO]) {
                    add(range[RAD1], range[ZNAM1], range[ZUST1], range[MIN1]);
                    add(range[RAD2], range[ZNAM2], range[ZUST2], range[MIN2]);
                }
        }

        build_rows();
        for (const auto& [radek, castka] : amounts)
            add_to_row(kh, statement.rows, radek, {{SLEDOVANE, castka}},
                       QString("CFLOW - neznámý řádek %1.").arg(radek));
        convert_units(statement.rows, choice.castky, {SLEDOVANE}, false);
        values_common({});
        return true;
    }
};

}

// The enumerators must run from 1 in the order of this list; a value outside it would read past
// the array.
QString sestava_code(Sestava sestava) {
    constexpr const char* codes[] = {"VP", "VZ", "RP", "RZ", "CF", "DP"};
    return codes[int(sestava) - 1];
}

// Proposes the year from its first period to the later of DOBD and DOBDU, kept within the firm's
// year. For a year of 202401 to 202412, a later period of 202503 gives 202412, and two zeros give
// 202401. std::clamp requires urok1 not to be above urok2.
StatementChoice StatementChoice::proposed(Kh& kh) {
    const Firm& firm = kh.firm();
    const Row dod = kh.dod();
    return {.periods = {firm.urok1, std::clamp(std::max(dod[DOD::DOBD], dod[DOD::DOBDU]), firm.urok1, firm.urok2)},
            .d_sestaveno = kh.datum()};
}

// The digit tells whether there is a previous year's column, not whether the form is full or
// short; both forms share a kind.
QString ComputedStatement::kind() const {
    switch (sestava) {
    case Sestava::RP:
    case Sestava::RZ:
        return with_previous ? "R2" : "R1";
    case Sestava::CF:
        return "CF";
    default:
        return with_previous ? "V2" : "V1";
    }
}

QString ComputedStatement::layout() const {
    switch (sestava) {
    case Sestava::RP:
    case Sestava::RZ:
        return with_previous ? "rozvahmw" : "rozvahaw";
    case Sestava::CF:
        return "cfloww";
    default:
        return with_previous ? "vysledmw" : "vysledw";
    }
}

// Pairs each amount column with the column that keeps its computed value. take_computed_copies
// walks these pairs, so a column added here is copied there too.
std::vector<std::pair<Field<Decimal>, Field<Decimal>>> ComputedStatement::corrected_columns() const {
    if (is_balance_sheet())
        return {{BRUTTO, PBRUTTO}, {KOREKCE, PKOREKCE}, {NETTO, PNETTO}, {STARY, PSTARY}};
    return {{SLEDOVANE, PSLED}, {STARY, PSTARY}};
}

std::optional<ComputedStatement> compute_statement(Kh& kh, const StatementChoice& choice) {
    // Held in a variable so that it lasts until the function returns, through the ledger reading
    // and the totals.
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
    Run run{kh, choice, {.sestava = choice.sestava}, {}, {}};
    const bool done = choice.is_profit_and_loss() ? run.vysled()
                      : choice.is_balance_sheet() ? run.rozvaha()
                                                  : run.cflow();
    if (!done)
        return std::nullopt;
    prepocet(run.statement, kh.prompts());
    // The statement is a member of a local object, so without std::move it would be copied on
    // return.
    return std::move(run.statement);
}

// Can be run again after row amounts change, since it works from the rows and the template already
// held in the statement; the earlier totals are replaced.
void prepocet(ComputedStatement& statement, Prompts& prompts) {
    statement.totals = statement.vykaz.spocti_vykaz(statement.rows, prompts);
}

// Overwrites the copies with whatever the rows hold at the time, so an amount changed before this
// call is taken as the computed one.
void take_computed_copies(ComputedStatement& statement) {
    for (Row& row : statement.rows.rows()) {
        for (const auto& [value, computed] : statement.corrected_columns())
            row.set(computed, row[value]);
        statement.rows.update(row);
    }
}

namespace {

// Decides which rows stay when rows without amounts are left out. STARY counts only if the
// statement has a previous year's column. Profit and loss also keeps rows whose OZN contains '+'
// or '*', even when their amounts are zero.
bool keeps_in_print(const ComputedStatement& statement, const Row& row) {
    switch (statement.sestava) {
    case Sestava::RP:
    case Sestava::RZ:
        return !row[BRUTTO].is_zero() || !row[NETTO].is_zero() || (statement.with_previous && !row[STARY].is_zero());
    case Sestava::CF:
        return !row[SLEDOVANE].is_zero();
    default:
        return !row[SLEDOVANE].is_zero() || (statement.with_previous && !row[STARY].is_zero()) ||
               row[OZN].contains('+') || row[OZN].contains('*');
    }
}

}

void print_statement(Kh& kh, const ComputedStatement& statement, const StatementChoice& choice) {
    // bez_nul also shaped the TS groups in statement_rows, so the choice given here should agree
    // with the one the statement was computed with.
    const std::vector<Row> rows =
        statement.rows.rows([&](const Row& row) { return !choice.bez_nul || keeps_in_print(statement, row); });
    PrintJob job(statement.layout(), statement.rows.schema(), rows);
    for (const auto& [name, value] : statement.values)
        job.value(name, value);
    tiskw(kh, job.in_english(choice.anglicky));
}

bool export_statement(Kh& kh, const ComputedStatement& statement, const QString& file) {
    // This list serves both as the columns of the exported table and as the fields copied below,
    // so the two can't drift apart. CF exports the template's row number, the others the running
    // number.
    std::vector<AnyField> wanted{OZN, NAZEV, statement.sestava == Sestava::CF ? AnyField(RADEK) : AnyField(PORADI)};
    if (statement.is_balance_sheet())
        wanted.insert(wanted.end(), {BRUTTO, KOREKCE, NETTO});
    else
        wanted.push_back(SLEDOVANE);
    if (statement.with_previous)
        wanted.push_back(STARY);
    MemoryRows exported(wanted);
    // All rows are exported, including those with zero amounts; the bez_nul filter applies only to
    // printing.
    statement.rows.scan([&](const Row& row) {
        Row line = exported.blank();
        for (const AnyField& field : wanted)
            line.set_value(field, row.value(field));
        exported.append(line);
    });
    return copytoxls(kh, exported, file, XlsStyle::Plain);
}

// A period of 202402 gives 29 February 2024. Zero or a negative period gives an empty Date; for
// any other value the last two digits must be a month from 1 to 12.
Date posl_den(int period) {
    if (period <= 0)
        return {};
    return Date(period / 100, period % 100, 1).last_of_month();
}

}
