#include "documents/year_end_closing.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/doklad1.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/syucty.h"
#include "documents/internal_document.h"
#include "documents/numbering.h"
#include "documents/opening_balance.h"
#include "frame/chart_of_accounts.h"
#include "frame/identity.h"
#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/xbase/transaction.h"
#include "posting/account_classes.h"

#include <QScopeGuard>
#include <map>
#include <set>
#include <tuple>

// The closing writes two installations in one save, and keeps these rules:
// - Every table that it writes is held before anything is computed: the previous year's book (when the closing is
//   posted) and its document headers exclusively, the station's draft of the opening balance exclusively. A table held
//   elsewhere stops it with both years unchanged.
// - The previous year is written only when the closing is posted: document 99999 of its period YYYY13 and that
//   document's header, each replaced whole.
// - Both documents balance before either is stored; a closing that does not is shown, and only its opening lines are
//   left in the draft for the manual opening balance.
// - One transaction spans both folders: document 0 of this year's opening period with its header, the accounts that
//   the opening balance brings into this year's chart, the emptied draft and the current period, together with the
//   previous year's closing document, or none of them.
// - The windows hear of the new opening balance only after the commit.

namespace vorn {

/// A balance of the previous year by account, centre, job, pairing mark and paired flag.
struct YearEndClosing::Balance {
    int ucet = 0;
    int str = 0;
    QString zak;
    QString sparzn;
    bool sparid = false;
    Decimal md;
    Decimal dal;
};

namespace {

Value field_of(const Row& row, const AnyField& field) {
    return row.has_field(field) ? row.value(field) : Value();
}

/// Sets a field of a row of an older layout only when that layout has it.
void set_if_present(Row& row, const AnyField& field, const Value& value) {
    if (row.has_field(field))
        row.set_value(field.name, value);
}

QString previous_path(const QString& folder, const TableDeclaration& table) {
    return Paths::join_path(folder, table.file);
}

/// A table of the previous year, or the draft, that the closing opened before it computed anything.
Table& held(Kh& kh, const char* alias) {
    Table* table = kh.session().find(alias);
    invariant(table, "Uzávěrka pracuje jen s tabulkami, které otevřela.");
    return *table;
}

bool is_zero_sum(const MemoryRows& lines) {
    return lines.sum(DOKLAD1::MD) == lines.sum(DOKLAD1::DAL);
}

}

ClosingAccounts default_closing_accounts(Kh& kh) {
    const int ksu = kh.firm().cfksu;
    if (kh.dod()[DOD::TYP_ORG] == 1)
        return {961 * ksu, 962 * ksu, 963 * ksu, 931 * ksu};
    return {701 * ksu, 702 * ksu, 710 * ksu, 431 * ksu};
}

YearEndClosing::YearEndClosing(Kh& kh, bool zauctovat)
    : accounts(default_closing_accounts(kh)), lodoklad(kh.table(IDOKLADY::table).blank()), kh_(kh),
      zauctovat_(zauctovat), uzaver_(DOKLAD1::columns), pocatek_(DOKLAD1::columns) {
    const Row dod = kh.dod();
    const int first = dod[DOD::DOBDU1];
    lodoklad.set(IDOKLADY::ZAUCT, kh.user().uz_cislo)
        .set(IDOKLADY::ODPOVED, kh.user().uz_cislo)
        .set(IDOKLADY::DAT, kh.datum())
        .set(IDOKLADY::DATUSKUT, Date(first / 100, std::max(first % 100, 1), 1));
}

/// The sums of the previous year's balances that the two documents are made of.
struct YearEndClosing::Totals {
    using Sides = std::pair<Decimal, Decimal>;
    /// Result accounts by centre and account (ZISK1), and by centre alone (ZISK2).
    std::map<std::pair<int, int>, Sides> zisk1;
    std::map<int, Sides> zisk2;
    /// Balance-sheet accounts by account, centre, job, marked first and mark (ROZVAH1), and by account and centre
    /// (ROZVAH2).
    std::map<std::tuple<int, int, QString, int, QString>, Sides> rozvah1;
    std::map<std::pair<int, int>, Sides> rozvah2;
};

bool YearEndClosing::uzaverka() {
    folder_ = kh_.dod()[DOD::DCKNIHAS].trimmed();
    const auto close_all = qScopeGuard([this] {
        for (const char* alias : {"KNIHAS", "HKFS", "DOKLADZ", "SUS", "AUS", "IDOKLADYS"})
            kh_.session().close(alias);
    });
    // A folder that leads to no previous year, as one that an older version cut to its field, is named with the place
    // where it is set.
    if (!kh_.session().exists(previous_path(folder_, KNIHA::table)))
        return kh_.refuse(
            "Ve složce " + folder_ +
            " není hlavní kniha minulého roku.\nCestu k HK předch.roku opravte v nastavení údajů o firmě.");
    const std::optional<PreviousYear> previous = open_previous_year();
    if (!previous)
        return false;
    kh_.notice("Moment prosím ...");

    keep_paired_opening_lines();
    std::vector<Balance> balances = previous_balances();
    carry_rules(balances);
    const Totals sums = totals(balances);
    compute_closing(sums);
    compute_opening(sums);

    if (!is_balanced(uzaver_, "UZAVER") || !is_balanced(pocatek_, "DOKLADZ")) {
        // The computed opening lines stay in the draft, where the manual opening balance finds them.
        previous->draft->zap();
        previous->draft->append_from(pocatek_);
        return false;
    }
    if (zauctovat_ && !closes_onto_old_chart(held(kh_, "AUS")))
        return false;
    store(previous->old_headers);
    return true;
}

std::optional<YearEndClosing::PreviousYear> YearEndClosing::open_previous_year() {
    const auto open_previous = [&](const QString& alias, const TableDeclaration& table, OpenMode mode = {}) {
        return kh_.use(alias, previous_path(folder_, table), mode);
    };
    Table* old_book = open_previous("KNIHAS", KNIHA::table, {.read_only = !zauctovat_});
    Table* old_journal = old_book ? open_previous("HKFS", HLAKNIF::table, {.read_only = true}) : nullptr;
    Table* draft =
        old_journal ? kh_.use("DOKLADZ", kh_.station().path_of(DOKLADZ::table), {.exclusive = true}) : nullptr;
    Table* old_synthetic = draft ? open_previous("SUS", SYUCTY::table, {.read_only = true}) : nullptr;
    Table* old_analytic = old_synthetic ? open_previous("AUS", ANUCTY::table, {.read_only = true}) : nullptr;
    if (!old_analytic)
        return std::nullopt;
    // The closing header is taken before anything is computed or written: one that exists but is held elsewhere
    // would leave closing lines without their document.
    Table* old_headers = nullptr;
    if (zauctovat_ && kh_.session().exists(previous_path(folder_, IDOKLADY::table))) {
        old_headers = open_previous("IDOKLADYS", IDOKLADY::table, {.exclusive = true});
        if (!old_headers)
            return std::nullopt;
    }
    return PreviousYear{draft, old_headers};
}

void YearEndClosing::keep_paired_opening_lines() {
    kept_.clear();
    kh_.table(KNIHA::table).scan([&](const Row& line) {
        if (line[KNIHA::DOKLAD] == 0 && line[KNIHA::ZUST] && (line[KNIHA::SPARID] || !is_blank(line[KNIHA::SPARZN])))
            kept_.push_back({line});
    });
}

YearEndClosing::Totals YearEndClosing::totals(const std::vector<Balance>& balances) const {
    Totals sums;
    for (const Balance& balance : balances) {
        if (is_result_account(kh_.firm(), balance.ucet)) {
            auto& sum = sums.zisk1[{balance.str, balance.ucet}];
            sum.first += balance.md, sum.second += balance.dal;
        } else {
            auto& sum = sums.rozvah1[{balance.ucet, balance.str, balance.zak, balance.sparzn.isEmpty() ? 1 : 0,
                                      balance.sparzn}];
            sum.first += balance.md, sum.second += balance.dal;
        }
    }
    for (const auto& [key, sum] : sums.zisk1) {
        sums.zisk2[key.first].first += sum.first;
        sums.zisk2[key.first].second += sum.second;
    }
    for (const auto& [key, sum] : sums.rozvah1) {
        auto& total = sums.rozvah2[{std::get<0>(key), std::get<1>(key)}];
        total.first += sum.first, total.second += sum.second;
    }
    return sums;
}

void YearEndClosing::compute_closing(const Totals& sums) {
    const int ksu = kh_.firm().cfksu;
    uzaver_.clear();
    // Each centre's result accounts are closed against the profit and loss account.
    suma_md_ = suma_dal_ = {};
    for (auto it = sums.zisk1.begin(); it != sums.zisk1.end(); ++it) {
        add_uzaver(it->first.second, it->first.first, it->second.second, it->second.first);
        const auto next = std::next(it);
        if (next == sums.zisk1.end() || next->first.first != it->first.first) {
            add_uzaver(accounts.u710, it->first.first, suma_dal_, suma_md_);
            suma_md_ = suma_dal_ = {};
        }
    }
    // Each synthetic account of the balance sheet against the closing balance account.
    suma_md_ = suma_dal_ = {};
    for (auto it = sums.rozvah2.begin(); it != sums.rozvah2.end(); ++it) {
        add_uzaver(it->first.first, it->first.second, it->second.second, it->second.first);
        const auto next = std::next(it);
        if (next == sums.rozvah2.end() || next->first.first / ksu != it->first.first / ksu) {
            add_uzaver(accounts.u702, 0, suma_dal_, suma_md_);
            suma_md_ = suma_dal_ = {};
        }
    }
    // And the profit or loss of each centre against the closing balance account.
    for (const auto& [centre, sum] : sums.zisk2) {
        add_uzaver(accounts.u702, centre, sum.first, sum.second);
        add_uzaver(accounts.u710, centre, sum.second, sum.first);
    }
}

void YearEndClosing::compute_opening(const Totals& sums) {
    const int ksu = kh_.firm().cfksu;
    pocatek_.clear();
    suma_md_ = suma_dal_ = {};
    for (auto it = sums.rozvah1.begin(); it != sums.rozvah1.end(); ++it) {
        const auto& [ucet, str, zak, tridit, sparzn] = it->first;
        add_pocatek(ucet, str, zak, it->second.first, it->second.second, sparzn);
        const auto next = std::next(it);
        if (next == sums.rozvah1.end() || std::get<0>(next->first) / ksu != ucet / ksu) {
            add_pocatek(accounts.u701, 0, {}, suma_dal_, suma_md_, {});
            suma_md_ = suma_dal_ = {};
        }
    }
    // The result awaits approval, by centre where its account keeps centres.
    if (takes_centres(kh_, accounts.u431)) {
        suma_md_ = suma_dal_ = {};
        for (const auto& [centre, sum] : sums.zisk2)
            add_pocatek(accounts.u431, centre, {}, sum.first, sum.second, {});
        add_pocatek(accounts.u701, 0, {}, suma_dal_, suma_md_, {});
    } else {
        Decimal md;
        Decimal dal;
        for (const auto& [centre, sum] : sums.zisk2)
            md += sum.first, dal += sum.second;
        add_pocatek(accounts.u431, 0, {}, md, dal, {});
        add_pocatek(accounts.u701, 0, {}, dal, md, {});
    }
}

std::vector<YearEndClosing::Balance> YearEndClosing::previous_balances() {
    const Row dod = kh_.dod();
    const int from = dod[DOD::DOBDS1];
    const int to = dod[DOD::DOBDS2];
    const int opening = from / 100 * 100;
    std::map<std::tuple<int, int, QString, QString, bool>, Balance> sums;
    const auto add = [&](const Row& row) {
        Balance balance{field_of(row, KNIHA::UCET).to_int(),           field_of(row, KNIHA::STR).to_int(),
                        field_of(row, KNIHA::ZAK).to_text().trimmed(), field_of(row, KNIHA::SPARZN).to_text().trimmed(),
                        field_of(row, KNIHA::SPARID).to_bool(),        field_of(row, KNIHA::MD).to_decimal(),
                        field_of(row, KNIHA::DAL).to_decimal()};
        Balance& sum = sums[{balance.ucet, balance.str, balance.zak, balance.sparzn, balance.sparid}];
        const Decimal md = sum.md + balance.md;
        const Decimal dal = sum.dal + balance.dal;
        sum = balance;
        sum.md = md;
        sum.dal = dal;
    };
    held(kh_, "KNIHAS").scan([&](const Row& line) {
        const int period = field_of(line, KNIHA::OBDOBI).to_int();
        if ((period == opening || (period >= from && period <= to)) &&
            field_of(line, KNIHA::DOKLAD).to_int64() < closing_number)
            add(line);
    });
    held(kh_, "HKFS").scan([&](const Row& line) {
        const int period = field_of(line, HLAKNIF::OBDOBI).to_int();
        if (period >= from && period <= to && !field_of(line, HLAKNIF::EXPORT).to_bool())
            add(line);
    });
    std::vector<Balance> balances;
    for (auto& [key, balance] : sums)
        balances.push_back(balance);
    return balances;
}

void YearEndClosing::carry_rules(std::vector<Balance>& balances) {
    for (Balance& balance : balances) {
        const auto account = synthetic_account_of(kh_, balance.ucet);
        if (!account) {
            balance.str = 0;
            balance.zak.clear();
            balance.sparzn.clear();
            continue;
        }
        if (!((*account)[SYUCTY::SSTRED] && (*account)[SYUCTY::UZ_STR]))
            balance.str = 0;
        if (!((*account)[SYUCTY::SZAKAZ] && (*account)[SYUCTY::UZ_ZAK]))
            balance.zak.clear();
        // Carried by pairing marks, or only by those not paired yet; a paired balance then joins the unmarked one.
        if (!(*account)[SYUCTY::UZ_SPARZN] || ((*account)[SYUCTY::UZ_NESPAR] && balance.sparid))
            balance.sparzn.clear();
    }
}

void YearEndClosing::add_line(MemoryRows& lines, int account, int centre, const QString& job, const Decimal& md,
                              const Decimal& dal, const QString& mark, bool paired) {
    Row line = lines.blank();
    lines.append(line.set(DOKLAD1::UCET, account)
                     .set(DOKLAD1::STR, centre)
                     .set(DOKLAD1::ZAK, job)
                     .set(DOKLAD1::MD, md)
                     .set(DOKLAD1::DAL, dal)
                     .set(DOKLAD1::SPARZN, mark)
                     .set(DOKLAD1::SPARID, paired));
    suma_md_ += md;
    suma_dal_ += dal;
}

void YearEndClosing::add_uzaver(int account, int centre, const Decimal& md, const Decimal& dal) {
    const Decimal d = md - dal;
    if (d > 0)
        add_line(uzaver_, account, centre, {}, d, 0, {}, false);
    else if (d < 0)
        add_line(uzaver_, account, centre, {}, 0, -d, {}, false);
}

void YearEndClosing::add_pocatek(int account, int centre, const QString& job, const Decimal& md, const Decimal& dal,
                                 const QString& mark) {
    const auto same_place = [&](const KeptLine& kept) {
        return kept.line[KNIHA::UCET] == account && kept.line[KNIHA::STR] == centre &&
               kept.line[KNIHA::ZAK].trimmed() == job;
    };
    auto found = std::find_if(kept_.begin(), kept_.end(), [&](const KeptLine& kept) {
        return same_place(kept) && kept.line[KNIHA::SPARZN].trimmed() == mark;
    });
    if (found == kept_.end())
        found = std::find_if(kept_.begin(), kept_.end(),
                             [&](const KeptLine& kept) { return same_place(kept) && !kept.pouzito; });
    KeptLine* kept = found == kept_.end() ? nullptr : &*found;
    if (kept)
        kept->pouzito = true;

    const Decimal d = md - dal;
    if (d == 0)
        return;
    if (kept) {
        const Row& line = kept->line;
        add_line(pocatek_, account, centre, job, line[KNIHA::MD], line[KNIHA::DAL], line[KNIHA::SPARZN].trimmed(),
                 line[KNIHA::SPARID]);
    }
    if (d > 0) {
        const Decimal rest = kept ? d - (kept->line[KNIHA::MD] - kept->line[KNIHA::DAL]) : d;
        if (rest != 0)
            add_line(pocatek_, account, centre, job, rest, 0, mark, false);
    } else {
        const Decimal e = -d;
        const Decimal rest = kept ? e - (kept->line[KNIHA::DAL] - kept->line[KNIHA::MD]) : e;
        if (rest != 0)
            add_line(pocatek_, account, centre, job, 0, rest, mark, false);
    }
}

bool YearEndClosing::closes_onto_old_chart(const Table& old_analytic) {
    // The old year's reports read its accounts from its own chart, so a closing line on an account it lacks would be
    // a posting without a name and outside every statement.
    std::set<int> missing;
    uzaver_.scan([&](const Row& line) {
        const int account = line[DOKLAD1::UCET];
        if ((line[DOKLAD1::MD] != 0 || line[DOKLAD1::DAL] != 0) && !old_analytic.find(ANUCTY::AUCET, account))
            missing.insert(account);
    });
    if (missing.empty())
        return true;
    QStringList shown;
    for (const int account : missing)
        shown << QString::number(account);
    kh_.stop(kh_.tx("Účtová osnova minulého roku nemá účty závěrkových operací:") + " " + shown.join(", ") + ".\n" +
             kh_.tx("Doplňte je v minulém roce nebo zvolte jiné účty; uzávěrka nebyla provedena !"));
    return false;
}

bool YearEndClosing::is_balanced(const MemoryRows& lines, const QString& name) {
    if (is_zero_sum(lines))
        return true;
    const Decimal difference = lines.sum(DOKLAD1::MD) - lines.sum(DOKLAD1::DAL);
    kh_.stop(name + " - Rozdíl " + format(difference, "99999999999999.99").trimmed() +
             " ve stranách, uzávěrka nebyla provedena !");
    return false;
}

void YearEndClosing::store(Table* old_headers) {
    invariant(is_zero_sum(uzaver_) && is_zero_sum(pocatek_), "Uzávěrka se ukládá jen vyrovnaná.");
    Transaction transaction(kh_.session());
    if (zauctovat_)
        store_closing(old_headers);
    const QString id = store_opening();
    add_carried_accounts();
    held(kh_, "DOKLADZ").remove_where({});
    Row settings = kh_.dod();
    const int next = settings[DOD::DOBDU];
    const Firm& firm = kh_.firm();
    if (next < firm.urok1 || next > firm.urok2 || next / 100 != firm.urok1 / 100)
        kh_.save_only_row(DOD::table, settings.set(DOD::DOBDU, firm.urok1));
    transaction.commit();
    kh_.row_changed(id);
}

void YearEndClosing::store_closing(Table* old_headers) {
    const int p13 = kh_.dod()[DOD::DOBDS2] / 100 * 100 + 13;
    const Date event = lodoklad[IDOKLADY::DATUSKUT];
    Table& old_book = held(kh_, "KNIHAS");
    const QString id = kh_.new_id(IdKind::OtherDocument);
    old_book.remove_where([&](const Row& line) {
        return field_of(line, KNIHA::DOKLAD).to_int64() == closing_number &&
               field_of(line, KNIHA::OBDOBI).to_int() == p13;
    });
    Decimal turnover;
    int count = 0;
    for (const Row& line : uzaver_.rows(counts)) {
        Row stored = old_book.blank();
        set_if_present(stored, KNIHA::STARY, true);
        set_if_present(stored, KNIHA::DOKLAD, closing_number);
        set_if_present(stored, KNIHA::DID, id);
        set_if_present(stored, KNIHA::DDRUH, reserved_kind);
        set_if_present(stored, KNIHA::DAT, event - 1);
        set_if_present(stored, KNIHA::OBDOBI, p13);
        set_if_present(stored, KNIHA::UCET, line[DOKLAD1::UCET]);
        set_if_present(stored, KNIHA::STR, line[DOKLAD1::STR]);
        set_if_present(stored, KNIHA::MD, line[DOKLAD1::MD]);
        set_if_present(stored, KNIHA::DAL, line[DOKLAD1::DAL]);
        set_if_present(stored, KNIHA::POZN, "Uzavření účtů");
        old_book.append(stored);
        turnover += line[DOKLAD1::MD];
        ++count;
    }
    if (!old_headers)
        return;
    auto header = old_headers->first([&](const Row& row) {
        return field_of(row, IDOKLADY::DOKLAD).to_int64() == closing_number &&
               field_of(row, IDOKLADY::OBDOBI).to_int() == p13;
    });
    Row row = header ? *header : old_headers->blank();
    set_if_present(row, IDOKLADY::DOKLAD, closing_number);
    set_if_present(row, IDOKLADY::ID, id);
    for (const AnyField& field :
         {AnyField(IDOKLADY::DAT), AnyField(IDOKLADY::UCTOVAL), AnyField(IDOKLADY::ZAUCT), AnyField(IDOKLADY::ODPOVED)})
        set_if_present(row, field, lodoklad.value(field));
    set_if_present(row, IDOKLADY::DATUSKUT, event - 1);
    set_if_present(row, IDOKLADY::DRUH, reserved_kind);
    set_if_present(row, IDOKLADY::OBDOBI, p13);
    set_if_present(row, IDOKLADY::OBRAT, turnover);
    set_if_present(row, IDOKLADY::POC, count);
    set_if_present(row, IDOKLADY::POZN, "Uzavření účtů - automatická uzávěrka");
    if (header)
        old_headers->update(row);
    else
        old_headers->append(row);
}

QString YearEndClosing::store_opening() {
    const int urokp = kh_.firm().urokp;
    const Date event = lodoklad[IDOKLADY::DATUSKUT];
    Table& book = kh_.table(KNIHA::table);
    Table& headers = kh_.table(IDOKLADY::table);
    const QString id = kh_.new_id(IdKind::OtherDocument, headers);
    book.remove_where([&](const Row& line) { return line[KNIHA::DOKLAD] == 0 && line[KNIHA::OBDOBI] == urokp; });
    Decimal turnover;
    int count = 0;
    for (const Row& line : pocatek_.rows(counts)) {
        Row stored = book.blank();
        stored.copy_from(line);
        book.append(stored.set(KNIHA::DID, id)
                        .set(KNIHA::ZUST, true)
                        .set(KNIHA::DDRUH, reserved_kind)
                        .set(KNIHA::DOKLAD, 0)
                        .set(KNIHA::DAT, event)
                        .set(KNIHA::OBDOBI, urokp)
                        .set(KNIHA::ID_D, {})
                        .set(KNIHA::POZN, "Poč.stav-aut.převod"));
        turnover += line[DOKLAD1::MD];
        ++count;
    }
    Row header = make_room_for_document_zero(headers);
    for (const AnyField& field : {AnyField(IDOKLADY::DAT), AnyField(IDOKLADY::DATUSKUT), AnyField(IDOKLADY::UCTOVAL),
                                  AnyField(IDOKLADY::ZAUCT), AnyField(IDOKLADY::ODPOVED)})
        header.set_value(field, lodoklad.value(field));
    headers.update(header.set(IDOKLADY::ID, id)
                       .set(IDOKLADY::DRUH, reserved_kind)
                       .set(IDOKLADY::DOKLAD, 0)
                       .set(IDOKLADY::OBDOBI, urokp)
                       .set(IDOKLADY::OBRAT, turnover)
                       .set(IDOKLADY::POC, count)
                       .set(IDOKLADY::POZN, "Počáteční stav - automatický převod"));
    return id;
}

void YearEndClosing::add_carried_accounts() {
    // The chart of this year gains the accounts that the opening balance brings from the previous one.
    Table& synthetic = kh_.table(SYUCTY::table);
    Table& analytic = kh_.table(ANUCTY::table);
    Table& old_synthetic = held(kh_, "SUS");
    Table& old_analytic = held(kh_, "AUS");
    for (const Row& line : pocatek_.rows(counts)) {
        const int account = line[DOKLAD1::UCET];
        const int sucet = account / kh_.firm().cfksu;
        if (!synthetic.find(SYUCTY::SUCET, sucet) && old_synthetic.has_field(SYUCTY::SUCET))
            if (const auto old =
                    old_synthetic.first([&](const Row& row) { return row.value(SYUCTY::SUCET).to_int() == sucet; }))
                synthetic.append(synthetic.blank().copy_from(*old));
        if (!analytic.find(ANUCTY::AUCET, account) && old_analytic.has_field(ANUCTY::AUCET))
            if (const auto old =
                    old_analytic.first([&](const Row& row) { return row.value(ANUCTY::AUCET).to_int() == account; }))
                analytic.append(analytic.blank().copy_from(*old));
    }
}

}
