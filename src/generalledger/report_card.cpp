/*
 * Sets the balance that a cash desk, bank account or invoice account has in its own book against
 * the ledger, grades the gap and traces it to single documents. report_card makes the unit rows
 * and adds the waiting documents, then the ledger balances, which can land only on rows already
 * made, and last the totals and grades. The unit checks gather documents into a CheckRows, add
 * journal lines to them by identity and keep the rows whose sums differ. print_unit_check picks
 * the check by the type of a card row, so the card leads into the detail.
 */
#include "generalledger/report_card.h"

#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "dictionary/uctyb.h"
#include "frame/cash_side.h"
#include "frame/kh.h"
#include "frame/tiskw.h"

#include <deque>
#include <map>

namespace vorn {
namespace {

const QString unknown_unit = "??????????";

/// The card while it is computed, in card order.
class Card {
public:
    explicit Card(Kh& kh) : rows_(VYSVED::columns), dod_(kh.dod()) {}

    // The reference points into a vector, so it holds only until the next call that adds a row.
    // Callers finish their set and add calls on it at once.
    Row& unit(const QString& type, const char* group, const QString& code, const QString& name, int period,
              const QString& numbers, int account) {
        using namespace VYSVED;
        Row row = rows_.blank();
        row.set(TYP, type).set(SKUPINA, group).set(DRUH, code).set(NAZEV, name).set(OBDOBI, period);
        row.set(RADEK, numbers).set(UCET, account);
        return card_.emplace_back(std::move(row));
    }
    // Returns the first match in card order, which decides between rows that share an account. On
    // null the caller either adds the unit or drops the value.
    Row* find(const std::function<bool(const Row&)>& is_it) {
        const auto found = std::ranges::find_if(card_, is_it);
        return found == card_.end() ? nullptr : &*found;
    }
    std::vector<Row>& rows() { return card_; }
    const Row& dod() const { return dod_; }
    // Moves the collected rows out, so it is to be called once, after the totals and grades are
    // set.
    MemoryRows finished() {
        for (Row& row : card_)
            rows_.append(row);
        return std::move(rows_);
    }

private:
    MemoryRows rows_;
    Row dod_;
    std::vector<Row> card_;
};

// The desks of the register come first, with their stored balance ZUSTPO; the scan then adds the
// waiting documents to them by code.
void add_cash_desks(Kh& kh, Card& card) {
    using namespace POKL;
    const int period = card.dod()[DOD::DOBDP];
    for (const Row& desk : kh.table(table).rows({}, {DRUPO})) {
        // With CISPO set the desk shows one number, such as 125; otherwise both of its numbers, as
        // in 125/48.
        const QString numbers =
            desk[CISPO] ? QString::number(desk[CISPOP]) : QString("%1/%2").arg(desk[CISPOP]).arg(desk[CISPOV]);
        card.unit("PO", "Pokladna", desk[DRUPO], desk[NAZPO], period, numbers, desk[UCTPO])
            .set(VYSVED::SBORNIK, desk[ZUSTPO]);
    }
    const Table& documents = kh.table(POKLADNA::table);
    const int record_count = int(documents.record_count());
    documents.scan([&](const Row& document) {
        using namespace POKLADNA;
        if (document[ZRUPO] || document[STAPO])
            return;
        Row* unit =
            card.find([&](const Row& row) { return row[VYSVED::TYP] == "PO" && row[VYSVED::DRUH] == document[OZNPO]; });
        // A code that the register lacks still gets a row, under the document's own account, so
        // that its waiting amount is not lost. Later documents with the code find this row and
        // join it. Its SBORNIK stays blank.
        if (!unit)
            unit = &card.unit("PO", "Pokladna", document[OZNPO], unknown_unit, period, QString::number(document[CVUPO]),
                              document[ANUPO]);
        // POCS is the size of the whole table, not the desk's share of it. A desk with no waiting
        // document keeps it blank.
        unit->set(VYSVED::POCS, record_count).add(VYSVED::POCO, 1).add(VYSVED::ODLOZENO, document[ZBYPO]);
    });
}

// Works as for the cash desks, with the balance from ZUSTUC and the items matched by BANPL.
void add_bank_accounts(Kh& kh, Card& card) {
    using namespace UCTYB;
    const int period = card.dod()[DOD::DOBDB];
    for (const Row& account : kh.table(table).rows({}, {DRUUC}))
        card.unit("BA", "Banka", account[DRUUC], account[NAZUC], period, QString::number(account[CISUC]),
                  account[UCTUC])
            .set(VYSVED::SBORNIK, account[ZUSTUC]);
    const Table& items = kh.table(PLATBY::table);
    const int record_count = int(items.record_count());
    items.scan([&](const Row& item) {
        using namespace PLATBY;
        if (item[ZRUPL] || item[STAPL])
            return;
        Row* unit =
            card.find([&](const Row& row) { return row[VYSVED::TYP] == "BA" && row[VYSVED::DRUH] == item[BANPL]; });
        if (!unit)
            unit =
                &card.unit("BA", "Banka", item[BANPL], unknown_unit, period, QString::number(item[CVUPL]), item[ANUPL]);
        unit->set(VYSVED::POCS, record_count).add(VYSVED::POCO, 1).add(VYSVED::ODLOZENO, item[ZBYPL]);
    });
}

struct InvoiceSide {
    QString side;
    QString type;
    const char* group;
    int period;
    int next_number;
};

// A row stands for a ledger account here, not for one kind, because several kinds may share an
// account. The book balance is summed from the invoices themselves and not read from a register.
void add_invoice_accounts(Kh& kh, Card& card) {
    const Row& dod = card.dod();
    const InvoiceSide sides[] = {{"D", "FD", "Dodavatelé", dod[DOD::DOBDD], dod[DOD::DSFAD]},
                                 {"O", "FO", "Odběratelé", dod[DOD::DOBDO], dod[DOD::DSFAO]}};
    const std::vector<Row> kinds = kh.table(DRUFAKT::table).rows({}, {DRUFAKT::DRUFA});
    for (const InvoiceSide& side : sides)
        for (const Row& kind : kinds) {
            using namespace DRUFAKT;
            if (kind[SMEFA] != side.side || kind[ZALOHOVA])
                continue;
            // Kinds 10 and 11 on the same account end in one row named "10,11", in the order in
            // which the kinds were read.
            if (Row* unit = card.find(
                    [&](const Row& row) { return row[VYSVED::TYP] == side.type && row[VYSVED::UCET] == kind[UCTFA]; }))
                unit->set(VYSVED::NAZEV, (*unit)[VYSVED::NAZEV] + ',' + kind[DRUFA]);
            else
                card.unit(side.type, side.group, side.type, kind[DRUFA], side.period, QString::number(side.next_number),
                          kind[UCTFA]);
        }

    const Table& invoices = kh.table(FAKTURY::table);
    const int record_count = int(invoices.record_count());
    invoices.scan([&](const Row& invoice) {
        using namespace FAKTURY;
        // With ZRUFA and ZUCFA both set, neither sum below would change, so the invoice is left
        // out before it can create a row.
        if (invoice[ZALOHOVA] || (invoice[ZRUFA] && invoice[ZUCFA]))
            return;
        // Any SMEFA other than "D" counts on the "O" side.
        const InvoiceSide& side = sides[invoice[SMEFA] == "D" ? 0 : 1];
        Row* unit = card.find(
            [&](const Row& row) { return row[VYSVED::TYP] == side.type && row[VYSVED::UCET] == invoice[ANUFA]; });
        if (!unit)
            unit = &card.unit(side.type, side.group, invoice[DRUFA], unknown_unit, side.period,
                              QString::number(invoice[SBOFA]), invoice[ANUFA]);
        unit->set(VYSVED::POCS, record_count);
        // The two tests are independent. An invoice of 500 with neither flag and all of it open
        // adds 500 to both ODLOZENO and SBORNIK, so it makes no difference. With ZUCFA alone it
        // adds only to SBORNIK, and the ledger has to supply the other side.
        if (!invoice[ZUCFA])
            unit->add(VYSVED::POCO, 1).add(VYSVED::ODLOZENO, invoice[CASFA]);
        if (!invoice[ZRUFA])
            unit->add(VYSVED::SBORNIK, invoice[ZBYFA]);
    });
}

/// Each account's balance in one store, written to the first card row of the account.
void add_ledger_balances(Kh& kh, Card& card) {
    const Firm& firm = kh.firm();
    // A period counts when it equals urokp or lies between urok1 and urok2, both ends included.
    const auto in_year = [&](int period) {
        return period == firm.urokp || (firm.urok1 <= period && period <= firm.urok2);
    };
    // The first pass fills HK from KNIHA, the second HKF from HLAKNIF. The KNIHA fields read both
    // tables, so these columns must stay common to them; EXPORT is looked at only in the journal
    // pass.
    for (const bool journal : {false, true}) {
        std::map<int, Decimal> balances;
        kh.table(journal ? HLAKNIF::table : KNIHA::table).scan([&](const Row& row) {
            if (in_year(row[KNIHA::OBDOBI]) && !(journal && row[HLAKNIF::EXPORT]))
                balances[row[KNIHA::UCET]] += row[KNIHA::MD] - row[KNIHA::DAL];
        });
        // Balances are MD less DAL. An invoice on the "FD" side is expected under DAL, so a
        // balance of -500 is turned to 500 to compare with the open amounts in SBORNIK. Accounts
        // without a card row are dropped.
        for (const auto& [account, balance] : balances)
            if (Row* unit = card.find([account](const Row& row) { return row[VYSVED::UCET] == account; }))
                unit->set(journal ? VYSVED::HKF : VYSVED::HK, (*unit)[VYSVED::TYP] == "FD" ? -balance : balance);
    }
}

// Multiplying keeps the test in whole numbers: of 200 records, 10 waiting give 200 and pass, while
// 11 give 220 and cost a grade.
constexpr int share_of_unposted = 20;
const Decimal small_difference = 100;
const Decimal large_difference = 1'000;
const Decimal huge_difference = 100'000;

}

// Needs the counts, CELKEM, SBORNIK and ROZDIL to be set. A difference of 1,500 with 2 of 100
// records waiting starts at 1, gains nothing from 40 > 100, then two for passing 100 and 1,000:
// grade 3.
int grade(const Row& row) {
    using namespace VYSVED;
    // When both sums are zero, so is their difference; such a unit gets 0, or 1 if too many
    // documents wait.
    int znamka = row[CELKEM].is_zero() && row[SBORNIK].is_zero() ? 0 : 1;
    const Decimal difference = row[ROZDIL].abs();
    // A twentieth of the records is allowed to wait.
    znamka += row[POCO] * share_of_unposted > row[POCS];
    // The bounds are strict and add up: a difference of exactly 100 costs nothing, one of 150,000
    // costs three grades.
    znamka += difference > small_difference;
    znamka += difference > large_difference;
    znamka += difference > huge_difference;
    return znamka;
}

MemoryRows report_card(Kh& kh) {
    // Spans all the scans below, because balances and postings taken at different moments could
    // show differences that the books do not have.
    const ConsistentRead moment(kh.session());
    Card card(kh);
    add_cash_desks(kh, card);
    add_bank_accounts(kh, card);
    add_invoice_accounts(kh, card);
    add_ledger_balances(kh, card);
    for (Row& row : card.rows()) {
        using namespace VYSVED;
        // Counting what still waits keeps mere delay out of ROZDIL: a book balance of 1,000
        // against 700 in the ledger and 300 waiting gives 0. The grade reads both results, so it
        // comes last.
        row.set(CELKEM, row[ODLOZENO] + row[HK] + row[HKF]);
        row.set(ROZDIL, row[SBORNIK] - row[CELKEM]);
        row.set(ZNAMKA, grade(row));
    }
    return card.finished();
}

namespace {

/// Shows the journal's progress as a whole percentage whenever that rises.
class JournalShare {
public:
    // The lower bound of 1 keeps the divisor in step from being zero.
    JournalShare(Kh& kh, qint64 total)
        : progress_(kh.prompts().progress({}, total)), total_(std::max<qint64>(total, 1)) {}
    // Called once for each journal row. As shown_ starts at -1, the first of 1,000 rows shows 0 %,
    // and the text next changes at row 10.
    void step() {
        const qint64 percent = ++done_ * 100 / total_;
        if (percent > shown_)
            progress_->set_text(QString("%1 %").arg(shown_ = percent));
    }

private:
    std::unique_ptr<Progress> progress_;
    qint64 total_;
    qint64 done_ = 0;
    qint64 shown_ = -1;
};

/// The documents of a check, found by identity, with their journal sums.
class CheckRows {
public:
    explicit CheckRows(std::span<const AnyField> columns) : rows_(columns) {}

    // The column sets of all three checks have an ID, which is read here through KONTRP::ID. A
    // repeated ID leads to its first row, though the later one is listed too; a row without an ID
    // is listed but cannot be found.
    Row& append(Row row) {
        Row& added = rows_list_.emplace_back(std::move(row));
        if (const QString id = added.value(KONTRP::ID).to_text(); !id.isEmpty())
            by_id_.try_emplace(id, rows_list_.size() - 1);
        return added;
    }
    Row* find(const QString& id) {
        const auto found = by_id_.find(id);
        return found == by_id_.end() ? nullptr : &rows_list_[found->second];
    }
    Row blank() const { return rows_.blank(); }
    // Ends the check: it moves rows_ out, and blank needs them.
    MemoryRows disagreeing(const std::function<bool(const Row&)>& disagrees, const Order& order = {}) {
        std::vector<Row> chosen;
        std::ranges::copy_if(rows_list_, std::back_inserter(chosen), disagrees);
        sort_rows(chosen, order);
        for (const Row& row : chosen)
            rows_.append(row);
        return std::move(rows_);
    }

private:
    MemoryRows rows_;
    // A deque keeps the references given out by append and find valid while rows are added at its
    // end; a vector would not.
    std::deque<Row> rows_list_;
    std::map<QString, std::size_t> by_id_;
};

std::optional<Row> invoice_of(Kh& kh, const QString& id) {
    return kh.table(FAKTURY::table).find(FAKTURY::ID, id);
}

/// How a payment book's check names its fields, and which of its journal rows it takes.
struct PaymentCheck {
    QChar letter; ///< The first letter of the book's journal type.
    int own;      ///< The unit's own account.
    int receipts; ///< Its accounts of unidentified payments.
    int expenses;
    /// Whether a row on an account of unidentified payments counts for the document.
    std::function<bool(const Row& document, bool on_receipts)> counts_unidentified;
    // These let one routine fill both KONTRP and KONTRB rows, whose columns have different names.
    AnyField period, unit, direction, number, account;
};

/// Adds each journal row on the unit's accounts to its document, or lists it as a row of its own.
void add_journal_rows(Kh& kh, CheckRows& check, const PaymentCheck& book) {
    using KONTRP::CASTKAS;
    using KONTRP::CASTKAU;
    const Table& journal = kh.table(HLAKNIF::table);
    JournalShare share(kh, journal.record_count());
    journal.scan([&](const Row& line) {
        using namespace HLAKNIF;
        share.step();
        const int account = line[UCET];
        if (account != book.own && account != book.receipts && account != book.expenses)
            return;
        const Decimal amount = line[MD] - line[DAL];
        if (line[DTYP].startsWith(book.letter)) {
            // A line of the book's own type names its document in DID. Own-account amounts and
            // unidentified ones are summed apart but compared together later.
            if (Row* document = check.find(line[DID])) {
                if (account == book.own)
                    document->add(CASTKAU, amount);
                else if (book.counts_unidentified(*document, account == book.receipts))
                    document->add(CASTKAS, amount);
            } else if (account == book.own) {
                // The document was not gathered, for instance because it belongs to another desk.
                // Appending the row under its ID lets further lines of that document add to it.
                Row row = check.blank();
                row.set(KONTRP::ID, line[DID]).set_value(book.direction, line[DTYP]);
                check.append(row.set_value(book.account, account).set(CASTKAU, amount));
            }
            return;
        }
        if (account != book.own)
            return;
        // A line of another type on the own account has no document in this check. It becomes a
        // row by itself, which is reported unless its amount is zero.
        Row row = check.blank();
        row.set_value(book.account, account).set(CASTKAU, amount);
        // With DID blank, the line is described by the invoice in SID. If that is not found, the
        // identity, type and amount still show.
        if (line[DID].trimmed().isEmpty() && !line[SID].trimmed().isEmpty()) {
            row.set(KONTRP::ID, line[SID]).set_value(book.direction, line[STYP]);
            if (const auto invoice = invoice_of(kh, line[SID]))
                row.set_value(book.period, (*invoice)[FAKTURY::OBDFA])
                    .set_value(book.unit, (*invoice)[FAKTURY::DRUFA])
                    .set_value(book.number, (*invoice)[FAKTURY::SBOFA]);
        } else {
            row.set(KONTRP::ID, line[DID]).set_value(book.period, line[OBDOBI]).set_value(book.direction, line[DTYP]);
        }
        check.append(row);
    });
}

}

// For a code that the register lacks the accounts are 0: its documents are still gathered, but
// only journal lines on account 0 are taken.
MemoryRows check_cash_desk(Kh& kh, const QString& code) {
    using namespace KONTRP;
    const auto desk = kh.table(POKL::table).find(POKL::DRUPO, code);
    const int own = desk ? (*desk)[POKL::UCTPO] : 0;
    const int receipts = desk ? (*desk)[POKL::STAPOP] : 0;
    const int expenses = desk ? (*desk)[POKL::STAPOV] : 0;
    const ConsistentRead moment(kh.session());

    CheckRows check(columns);
    kh.table(POKLADNA::table).scan([&](const Row& document) {
        if (document[POKLADNA::OZNPO] != code || document[POKLADNA::HLAV])
            return;
        Row row = check.blank();
        row.set(ID, document[POKLADNA::ID]).set(OBDPO, document[POKLADNA::OBDPO]).set(OZNPO, code);
        row.set(SMEPO, is_cash_receipt(document) ? "PP" : "PV").set(CVUPO, document[POKLADNA::CVUPO]);
        row.set(CASPOZ, document[POKLADNA::CASPOZ]).set(CASPOP, document[POKLADNA::CASPOP]);
        row.set(CASPOV, document[POKLADNA::CASPOV]);
        // With ZRUPO set nothing counts as left to post, so the journal is expected to hold the
        // full amount.
        row.set(ZBYPO, document[POKLADNA::ZRUPO] ? Decimal() : document[POKLADNA::ZBYPO]);
        row.set(ZBYPOR, document[POKLADNA::ZBYPOR]).set(ZRUPO, document[POKLADNA::ZRUPO]);
        row.set(STAPO, document[POKLADNA::STAPO])
            .set(ANUPO, document[POKLADNA::ANUPO])
            .set(PRECN, int(document.number()));
        check.append(row);
    });

    // A row on an account of unidentified payments counts for a document that went through a closing.
    add_journal_rows(kh, check,
                     {'P', own, receipts, expenses,
                      [](const Row& document, bool on_receipts) {
                          // The side must fit as well: the receipts account needs a nonzero
                          // CASPOP, the expenses account a nonzero CASPOV.
                          return document[STAPO] && !document[on_receipts ? CASPOP : CASPOV].is_zero();
                      },
                      OBDPO, OZNPO, SMEPO, CVUPO, ANUPO});
    // A receipt with CASPOP 1,000 and ZBYPO 200 needs journal sums of 800. Rows made from the
    // journal alone have no document amounts, so they remain unless their sum is zero.
    return check.disagreeing(
        [](const Row& row) { return row[CASTKAU] + row[CASTKAS] != row[CASPOP] - row[CASPOV] - row[ZBYPO]; });
}

MemoryRows check_bank_account(Kh& kh, const QString& code) {
    using namespace KONTRB;
    const auto bank = kh.table(UCTYB::table).find(UCTYB::DRUUC, code);
    const int own = bank ? (*bank)[UCTYB::UCTUC] : 0;
    const int incoming = bank ? (*bank)[UCTYB::STAUCM] : 0;
    const int outgoing = bank ? (*bank)[UCTYB::STAUCD] : 0;
    const ConsistentRead moment(kh.session());

    CheckRows check(columns);
    kh.table(PLATBY::table).scan([&](const Row& item) {
        if (item[PLATBY::BANPL] != code)
            return;
        Row row = check.blank();
        row.set(ID, item[PLATBY::ID]).set(OBDPL, item[PLATBY::OBDPL]).set(BANPL, code);
        // The sign of the amount decides the direction; zero goes to "BP".
        row.set(SMEPL, item[PLATBY::CASPL] < Decimal() ? "BV" : "BP").set(CVUPL, item[PLATBY::CVUPL]);
        row.set(CASPL, item[PLATBY::CASPL]).set(ZBYPL, item[PLATBY::ZRUPL] ? Decimal() : item[PLATBY::ZBYPL]);
        row.set(ZBYPLR, item[PLATBY::ZBYPLR]).set(ZRUPL, item[PLATBY::ZRUPL]).set(STAPL, item[PLATBY::STAPL]);
        row.set(ANUPL, item[PLATBY::ANUPL]).set(PRECN, int(item.number()));
        check.append(row);
    });

    // In the bank, for every item of the account's direction.
    add_journal_rows(kh, check,
                     {'B', own, incoming, outgoing,
                      [](const Row& item, bool on_receipts) {
                          return on_receipts ? item[CASPL] > Decimal() : item[CASPL] < Decimal();
                      },
                      OBDPL, BANPL, SMEPL, CVUPL, ANUPL});
    // An item of -300 with -100 still to post needs journal sums of -200.
    return check.disagreeing([](const Row& row) { return row[CASTKAU] + row[CASTKAS] != row[CASPL] - row[ZBYPL]; });
}

namespace {

/// The paying cash document or bank item of a journal row, where the invoice it names is not there.
void take_paying_document(Kh& kh, const Row& line, Row& row) {
    using namespace HLAKNIF;
    // Types other than these two, or a document that is not found, leave the row's period, kind
    // and number blank.
    if (line[DTYP].startsWith('P')) {
        if (const auto document = kh.table(POKLADNA::table).find(POKLADNA::ID, line[DID]))
            row.set(POMF::OBDOBI, (*document)[POKLADNA::OBDPO])
                .set(POMF::DRUH, (*document)[POKLADNA::OZNPO])
                .set(POMF::INTCIS, (*document)[POKLADNA::CVUPO]);
    } else if (line[DTYP].startsWith('B')) {
        if (const auto item = kh.table(PLATBY::table).find(PLATBY::ID, line[DID]))
            row.set(POMF::OBDOBI, (*item)[PLATBY::OBDPL])
                .set(POMF::DRUH, (*item)[PLATBY::BANPL])
                .set(POMF::INTCIS, qint64((*item)[PLATBY::CVUPL]));
    }
}

void take_invoice(const Row& invoice, Row& row) {
    row.set(POMF::OBDOBI, invoice[FAKTURY::OBDFA]).set(POMF::DRUH, invoice[FAKTURY::DRUFA]);
    row.set(POMF::INTCIS, qint64(invoice[FAKTURY::SBOFA]));
}

}

MemoryRows check_invoices(Kh& kh, QChar side, int account) {
    using namespace POMF;
    const QString type = QString("F") + side;
    const ConsistentRead moment(kh.session());
    CheckRows check(columns);
    using FAKTURY::ANUFA;
    for (const Row& invoice : kh.table(FAKTURY::table)
                                  .rows(
                                      [&](const Row& row) {
                                          return row[FAKTURY::SMEFA] == QString(side) && row[ANUFA] == account &&
                                                 !row[FAKTURY::ZALOHOVA];
                                      },
                                      {FAKTURY::DRUFA, FAKTURY::SBOFA})) {
        using namespace FAKTURY;
        const Decimal open = invoice[ZRUFA] ? Decimal() : invoice[ZBYFA];
        // One carried over from the year before has its own posting there: here only its payments.
        const bool carried_over = !invoice[ZBYFAR].is_zero();
        // With CASFA 1,000 and 400 open, payments are 600 and the own posting is 1,000 once ZUCFA
        // is set. With ZBYFAR 700 and 400 open, payments are 300 and the own posting is 0.
        const Decimal payments = (carried_over ? invoice[ZBYFAR] : invoice[CASFA]) - open;
        const Decimal own = carried_over || !invoice[ZUCFA] ? Decimal() : invoice[CASFA];
        Row row = check.blank();
        row.set(POMF::ID, invoice[FAKTURY::ID]).set(TYP, type).set(UCET, account);
        take_invoice(invoice, row);
        // An invoice and its payments stand on opposite sides of the account, and the sides swap
        // between "D" and "O".
        row.set(MD, side == 'D' ? payments : own).set(DAL, side == 'D' ? own : payments);
        check.append(row);
    }

    kh.table(HLAKNIF::table).scan([&](const Row& line) {
        using namespace HLAKNIF;
        if (line[HLAKNIF::UCET] != account)
            return;
        Row* counted = nullptr;
        // The line either posts the invoice itself, named in DID, or settles it, named in SID. If
        // both types match, DID is used.
        const bool own_posting = line[DTYP] == type;
        if (own_posting || line[STYP] == type) {
            const QString id = line[own_posting ? DID : SID];
            counted = check.find(id);
            if (!counted) {
                Row row = check.blank();
                row.set(POMF::ID, id).set(POMF::UCET, account).set(TYP, line[own_posting ? DTYP : STYP]);
                // The invoice may exist without having been gathered, for example under another
                // account. Its expected sums stay blank, so what this account holds for it is
                // reported.
                if (const auto invoice = invoice_of(kh, id))
                    take_invoice(*invoice, row);
                else if (!own_posting) {
                    row.set(TYP, line[DTYP]);
                    take_paying_document(kh, line, row);
                }
                // Added under its ID, so the next line for the same invoice is summed here too.
                counted = &check.append(row);
            }
        } else {
            // The line concerns no invoice of this side, so it gets a row without an identity,
            // described by its cash or bank document.
            Row row = check.blank();
            row.set(POMF::UCET, account).set(TYP, line[DTYP]);
            take_paying_document(kh, line, row);
            counted = &check.append(row);
        }
        counted->add(UMD, line[HLAKNIF::MD]).add(UDAL, line[HLAKNIF::DAL]);
    });
    // The sides are compared separately: an extra 100 on both would cancel out in a balance but is
    // reported here.
    return check.disagreeing([](const Row& row) { return row[MD] != row[UMD] || row[DAL] != row[UDAL]; }, {UCET});
}

void print_unit_check(Kh& kh, const Row& card_row) {
    const QString type = card_row[VYSVED::TYP];
    const auto nothing_found = [&](const char* advice) {
        kh.inform(kh.tx("Nebyly nalezeny žádné chyby v zaúčtování.") + '\n' + kh.tx(advice));
    };
    if (type == "PO") {
        const MemoryRows found = check_cash_desk(kh, card_row[VYSVED::DRUH]);
        found.is_empty() ? nothing_found("Pokud je v pokladně rozdíl, ověřte počáteční stav.")
                         : tiskw(kh, PrintJob("r0kontrp", found));
    } else if (type == "BA") {
        const MemoryRows found = check_bank_account(kh, card_row[VYSVED::DRUH]);
        found.is_empty() ? nothing_found("Pokud je v bance rozdíl, ověřte počáteční stav.")
                         : tiskw(kh, PrintJob("r0kontrb", found));
    } else if (type == "FD" || type == "FO") {
        const bool received = type == "FD";
        // Goes by account and not by DRUH, because one card row may cover several invoice kinds.
        const MemoryRows found = check_invoices(kh, received ? 'D' : 'O', card_row[VYSVED::UCET]);
        if (found.is_empty())
            return nothing_found("Pokud je v saldu rozdíl, ověřte počáteční stav.");
        // The headings follow the sides set in check_invoices: for "FD" the payments stand under
        // MD and the invoices under DAL, for "FO" the other way round.
        tiskw(kh, PrintJob(received ? "r0kontr_df" : "r0kontr", found)
                      .value("q_md", received ? "Úhrada" : "Faktura")
                      .value("q_dal", received ? "Faktura" : "Úhrada")
                      .value("fparm", type)
                      .value("lcSmefa", received ? "D" : "O"));
    }
}

void print_report_card(Kh& kh, const RowSet& card) {
    // Units graded 0 are left out of both the print and the average, which they would pull down.
    const MemoryRows graded(card.schema(), card.rows([](const Row& row) { return row[VYSVED::ZNAMKA] != 0; }));
    const int celkp = graded.count();
    // Grades 1 and 2 average to (6 + 2) / 4 = 2, and grades 1, 1 and 2 to (8 + 3) / 6 = 1, in
    // whole-number division.
    int sum = 0;
    graded.scan([&](const Row& row) { sum += row[VYSVED::ZNAMKA]; });
    // Rounded half up; with nothing graded there is no average.
    const int celkz = celkp == 0 ? 0 : (2 * sum + celkp) / (2 * celkp);
    tiskw(kh, PrintJob("r0vysved", graded).value("celkz", celkz).value("celkp", celkp));
}

}
