/*
 * Builds and prints the inventory of an account from the postings of one accounting year. The
 * ledger is read once into a vector of `Posting`, and the later steps pick from that vector: the
 * opening balance, the movements before the range, and the range itself as items or sums. The
 * lines are appended to one result in the order in which they are printed, so the order of the
 * calls in `lines` is the order of the report. `print` then adds the headings and chooses the
 * layout by the variant.
 */
#include "generalledger/account_inventory.h"

#include "dictionary/anucty.h"
#include "dictionary/dodn.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "dictionary/syucty.h"
#include "dictionary/uzakaz.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "generalledger/ledger_reader.h"
#include "generalledger/poznden.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

#include <map>

namespace vorn {
namespace {

using namespace INVENTURA;
using Variant = AccountInventory::Variant;

/// A posting of the year on the account, as the inventory needs it.
struct Posting {
    int period;
    int account;
    int centre;
    QString job;
    QString mark;
    // Decides whether the posting is listed as an item or goes into the sums of paired postings,
    // which two of the variants show nowhere but in none of their lines.
    bool paired;
    bool in_journal;
    // The record number within the posting's own store. The journal and the general ledger number
    // their records separately, so it identifies a posting only together with `in_journal`.
    int record;
    Decimal md;
    Decimal dal;
    QString text;
    QString type;
    // The key of the source document; the type tells in which table to look for it.
    QString identity;
};

QString period_text(int period) {
    // For example, 202403 becomes "2024/03".
    return format(Value(period), "9999/99");
}

/// Fills an item line from the document of its posting.
void complete_item(Kh& kh, const Posting& posting, Row& line) {
    const QString type = posting.type;
    if (!posting.in_journal) {
        const auto other = kh.table(IDOKLADY::table).find(IDOKLADY::ID, posting.identity);
        line.set(DOKLAD,
                 other ? poznden("OD", (*other)[IDOKLADY::DRUH], (*other)[IDOKLADY::DOKLAD]) : poznden("OD", "??", 0));
    } else if (type.startsWith('F')) {
        const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, posting.identity);
        if (!invoice) {
            line.set(DOKLAD, poznden(type, "??", 0));
        } else {
            using namespace FAKTURY;
            line.set(DOKLAD, poznden(type, (*invoice)[DRUFA], (*invoice)[SBOFA]));
            line.set(INVENTURA::VARS, QString::number((*invoice)[CISFA]))
                .set(INVENTURA::VARS2, (*invoice)[FAKTURY::VARS2]);
            line.set(INVENTURA::POZN, (*invoice)[AD1FA]).set(POZN2, (*invoice)[AD2FA]);
        }
    } else if (type.startsWith('P')) {
        const auto document = kh.table(POKLADNA::table).find(POKLADNA::ID, posting.identity);
        if (!document) {
            line.set(DOKLAD, poznden("PO", "??", 0));
        } else {
            using namespace POKLADNA;
            line.set(DOKLAD, poznden(type, (*document)[OZNPO], (*document)[CVUPO], (*document)[DPOR]));
            line.set(INVENTURA::VARS, QString::number((*document)[CISPO]));
            line.set(POZN, (*document)[NAZPO]).set(POZN2, (*document)[NAZ2PO]);
        }
    } else if (type.startsWith('B')) {
        const auto item = kh.table(PLATBY::table).find(PLATBY::ID, posting.identity);
        if (!item) {
            line.set(DOKLAD, poznden("BA", "??", 0));
        } else {
            using namespace PLATBY;
            line.set(DOKLAD, poznden(type, (*item)[BANPL], (*item)[CVUPL]));
            // The bank item has one text for the line, so the second one is set empty.
            line.set(INVENTURA::VARS, QString::number((*item)[CISPL])).set(POZN, (*item)[ADRPL]).set(POZN2, QString());
            // A zero is left out, so that the column stays blank and does not show "0".
            if ((*item)[SPEPL] != 0)
                line.set(INVENTURA::VARS2, QString::number((*item)[SPEPL]));
        }
    } else {
        line.set(DOKLAD, poznden("??", "??", 0));
    }
    // An item without a variable symbol shows its pairing mark.
    if (line[INVENTURA::VARS].trimmed().toLongLong() == 0)
        line.set(INVENTURA::VARS, posting.mark);
}

// Appends summary lines to the result. It keeps a reference, so the rows must outlive it.
class Lines {
public:
    explicit Lines(MemoryRows& lines) : lines_(lines) {}

    // Document, centre and job stay blank, since one line can stand for postings that differ in
    // them.
    void sums(const QString& key, int period, int account, const Sides& sides, const QString& text,
              const QString& vars = {}) {
        Row line = lines_.blank();
        line.set(KLIC, key).set(OBDOBI, period).set(UCET, account).set(MD, sides.md).set(DAL, sides.dal);
        lines_.append(line.set(POZN, text).set(INVENTURA::VARS, vars));
    }

private:
    MemoryRows& lines_;
};

using PerAccount = std::map<int, Sides>;

// The map puts the accounts in ascending order. An account without a chosen posting gets no entry,
// and so no line with zeros.
PerAccount summed(const std::vector<Posting>& postings, const std::function<bool(const Posting&)>& chosen) {
    PerAccount sums;
    for (const Posting& posting : postings)
        if (chosen(posting))
            sums[posting.account] += Sides{posting.md, posting.dal};
    return sums;
}

}

// If the opening period is 202400 and the first month 202401, a choice from 202400 starts at
// 202401, while one from 202403 stays. The opening postings have their own lines from
// `add_opening`; starting at the opening period would count them again among the items.
int AccountInventory::start(const Firm& firm) const {
    return selection.obd1 == firm.urokp ? firm.urok1 : selection.obd1;
}

QString AccountInventory::tx_den() const {
    const int year = selection.obd2 / 100;
    // Period 202402 gives 29.02.2024. A month above 12 is taken as December, so 202413 gives
    // 31.12.2024, and month 0 stands for the first day of the year, so 202400 gives 01.01.2024.
    const int month = std::min(selection.obd2 % 100, 12);
    const Date day = month == 0 ? Date(year, 1, 1) : Date(year, month, 1).last_of_month();
    return format(Value(day), "dd.mm.yyyy");
}

namespace {

/// Every posting of the year on the selected accounts, a write-off standing for the invoice that it settles.
std::vector<Posting> postings_of_year(Kh& kh, const MovementSelection& selection) {
    const Firm& firm = kh.firm();
    // The chosen periods are widened to the year, because the opening balance and the movements
    // before the range are needed too. The account, centre and job of the selection stay in force.
    MovementSelection whole_year = selection;
    whole_year.obd1 = firm.urokp;
    whole_year.obd2 = firm.urok2;
    std::vector<Posting> year;
    LedgerReader(kh).scan(whole_year.range(firm), [&](const LedgerRow& row) {
        const Row& stored = row.stored;
        Posting posting{row.obdobi,
                        row.ucet,
                        row.str,
                        stored[KNIHA::ZAK],
                        stored[KNIHA::SPARZN],
                        stored[KNIHA::SPARID],
                        row.in_journal,
                        int(stored.number()),
                        row.md,
                        row.dal,
                        stored[KNIHA::POZN],
                        row.in_journal ? stored[HLAKNIF::DTYP] : QString("OD"),
                        stored[KNIHA::DID]};
        // Type and identity change together: `complete_item` takes the table from the one and the
        // key from the other.
        if (row.in_journal && posting.type == "UC") {
            posting.type = stored[HLAKNIF::STYP];
            posting.identity = stored[HLAKNIF::SID];
        }
        year.push_back(std::move(posting));
    });
    return year;
}

/// The opening balance: its paired part summed when asked, its unpaired part item by item or summed.
void add_opening(Lines& lines, const Firm& firm, const std::vector<Posting>& year, bool itemised, bool with_paired) {
    const QString opening_key = "Poč. stav";
    // The opening lines do not depend on the chosen range; they are written even when it starts
    // late in the year.
    const auto is_opening = [&](const Posting& p) { return p.period == firm.urokp; };
    if (with_paired)
        for (const auto& [account, sides] : summed(year, [&](const Posting& p) { return is_opening(p) && p.paired; }))
            lines.sums(opening_key, firm.urokp, account, sides, "Poč.stav (spárováno)");
    if (itemised) {
        std::vector<Posting> opening;
        std::ranges::copy_if(year, std::back_inserter(opening),
                             [&](const Posting& p) { return is_opening(p) && !p.paired; });
        // Stable, so the postings of one account keep the order in which the ledger gave them.
        std::ranges::stable_sort(opening, {}, &Posting::account);
        for (const Posting& p : opening)
            lines.sums(opening_key, firm.urokp, p.account, {p.md, p.dal}, "Poč.stav (nespárováno)", p.mark);
    } else {
        for (const auto& [account, sides] : summed(year, [&](const Posting& p) { return is_opening(p) && !p.paired; }))
            lines.sums(opening_key, firm.urokp, account, sides, "Poč.stav (nespárováno)");
    }
}

/// The movements of the year before the first period, unpaired and, when asked, paired.
void add_before(Lines& lines, const Firm& firm, const std::vector<Posting>& year, int first, bool with_paired) {
    // With the first period 202403 the key is "do 2024/03" and the sums run up to 202402. When the
    // range starts at the first month nothing qualifies, and no line is written.
    const QString before_key = "do " + period_text(first);
    for (const bool paired : {false, true}) {
        if (paired && !with_paired)
            continue;
        const auto before = [&](const Posting& p) {
            // The opening period also lies before the range, but `add_opening` has reported it
            // already.
            return p.period != firm.urokp && p.period < first && p.paired == paired;
        };
        for (const auto& [account, sides] : summed(year, before))
            lines.sums(before_key, firm.urok1, account, sides,
                       "Pohyby před " + period_text(first) + (paired ? "(spárováno)" : "(nespár.)"));
    }
}

/// The unpaired items of the periods one by one, less those of closed jobs when asked.
void add_items(Kh& kh, MemoryRows& result, const std::vector<Posting>& range, bool open_jobs_only) {
    // Stays empty when closed jobs are wanted too, so the test below skips nothing and the table
    // of jobs is not read.
    std::set<QString> closed;
    if (open_jobs_only)
        kh.table(UZAKAZ::table).scan([&](const Row& job) {
            if (job[UZAKAZ::ZUZAV])
                closed.insert(job[UZAKAZ::ZCIS].trimmed());
        });
    for (const Posting& p : range) {
        // Trimmed on both sides, since padding of the stored text would otherwise keep equal job
        // numbers apart.
        if (closed.contains(p.job.trimmed()))
            continue;
        Row line = result.blank();
        line.set(OBDOBI, p.period).set(UCET, p.account).set(MD, p.md).set(DAL, p.dal);
        line.set(INVENTURA::STR, p.centre).set(ZAK, p.job).set(POZN, p.text);
        // Must come after the posting's own fields are set, because the document's text is meant
        // to replace the one from the posting.
        complete_item(kh, p, line);
        result.append(line);
    }
}

}

MemoryRows AccountInventory::lines(Kh& kh) const {
    const auto waiting = kh.prompts().progress(kh.tx("Moment, prosím..."));
    const Firm& firm = kh.firm();
    const int first = start(firm);
    const int last = selection.obd2;
    // Holds paired and unpaired postings, the opening ones included; the steps below choose from
    // it.
    const std::vector<Posting> year = postings_of_year(kh, selection);
    const auto in_range = [&](const Posting& posting) {
        return first == last ? posting.period == first : first <= posting.period && posting.period <= last;
    };
    std::vector<Posting> range;
    std::ranges::copy_if(year, std::back_inserter(range), [&](const Posting& p) { return in_range(p) && !p.paired; });
    std::ranges::stable_sort(range, [](const Posting& a, const Posting& b) {
        // Within a period the journal comes first, because false sorts before true, and then the
        // record number decides. For example, journal record 9 of 202403 stands before
        // general-ledger record 2 of the same period.
        return std::tuple(a.period, !a.in_journal, a.record) < std::tuple(b.period, !b.in_journal, b.record);
    });

    MemoryRows result(INVENTURA::columns);
    Lines lines(result);
    // Two variants list items one by one and the other two give sums. Paired postings appear in
    // `UnpairedWithSums` alone.
    const bool itemised = variant == Variant::UnpairedWithSums || variant == Variant::UnpairedOnly;
    const bool with_paired = variant == Variant::UnpairedWithSums;
    add_opening(lines, firm, year, itemised, with_paired);
    add_before(lines, firm, year, first, with_paired);

    const QString span = period_text(first) + "-" + period_text(last);
    if (itemised) {
        // The paired postings of the range are taken from `year`, because `range` was already cut
        // to the unpaired ones.
        if (with_paired)
            for (const auto& [account, sides] :
                 summed(year, [&](const Posting& p) { return first <= p.period && p.period <= last && p.paired; }))
                lines.sums("spárované", first, account, sides, "Spárované pol. " + span);
        // The choice of open jobs thins the item lines here; the sums of the opening and of
        // earlier movements are made without it.
        add_items(kh, result, range, selection.otevzak);
    } else if (variant == Variant::SumsByAccount) {
        // `range` holds unpaired postings only, so there is nothing more to filter.
        for (const auto& [account, sides] : summed(range, [](const Posting&) { return true; }))
            lines.sums({}, last, account, sides, "Celkem " + span + "(nespár.)");
    } else {
        // The accounts are added into a single line, which therefore carries the account number 0.
        // Postings of a period that ends in 00 do not enter the total.
        Sides total;
        for (const Posting& p : range)
            if (p.period % 100 != 0)
                total += Sides{p.md, p.dal};
        lines.sums({}, last, 0, total, "Celkem " + span + "(nespár.)");
    }
    return result;
}

void AccountInventory::print(Kh& kh) const {
    const Firm& firm = kh.firm();
    QString account;
    // The heading shows a synthetic account on three digits, so 21 is printed as 021. When the
    // chart has no such account, the number stands alone.
    if (selection.typ_uct == MovementSelection::synthetic) {
        const auto found = kh.table(SYUCTY::table).find(SYUCTY::SUCET, selection.sucet);
        account = zero_padded(selection.sucet, 3) + (found ? " " + (*found)[SYUCTY::SNAZEV].trimmed() : QString());
    } else {
        // The number is padded to the length of the firm's account picture. An account that is not
        // found is printed as the bare number, without padding.
        const auto found = kh.table(ANUCTY::table).find(ANUCTY::AUCET, selection.aucet);
        account = found
                      ? zero_padded(selection.aucet, int(firm.cfpic.size())) + " " + (*found)[ANUCTY::ANAZEV].trimmed()
                      : QString::number(selection.aucet);
    }
    // The heading names the range that `lines` really uses, so a choice from the opening period is
    // printed from the first month.
    MovementSelection from_start = selection;
    from_start.obd1 = start(firm);
    const bool itemised = variant == Variant::UnpairedWithSums || variant == Variant::UnpairedOnly;
    // `UnpairedWithSums` and `SumsByAccount` share the first layout. A new variant would fall into
    // it as well unless it is named here.
    const char* layout = variant == Variant::UnpairedOnly  ? "inventura2"
                         : variant == Variant::BalanceOnly ? "inventura3"
                                                           : "inventura1";
    // The footer follows the form of the report: one text for the itemised variants, another for
    // the sums.
    const Row dodn = kh.dodn();
    tiskw(kh,
          PrintJob(layout, lines(kh))
              .value("tx_inventura", (physical ? "Fyzická inventura účtu: " : "Dokladová inventura účtu: ") + account)
              .value("tx_ucet", account)
              .value("tx_den", tx_den())
              .value("tx_podminka", from_start.podm_tx(firm))
              .value("tx_pata", dodn[itemised ? DODN::DOKL_INV1 : DODN::DOKL_INV2])
              .value("lnOBD1", from_start.obd1)
              .value("lnOBD2", selection.obd2));
}

}
