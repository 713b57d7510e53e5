/*
 * Builds opening invoices one row at a time and then moves the finished list into the invoice
 * book. The functions that create, complete and check an invoice change only the row they are
 * given; store works on the whole list and the book. The ID field of a list row ties the storing
 * steps together: it is empty until the row is numbered, and afterwards it shows whether the book
 * already has the row.
 */
#include "ledger/opening_state.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/fa_poc.h"
#include "dictionary/faktury.h"
#include "frame/identity.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "platform/xbase/transaction.h"

#include <QScopeGuard>

#include <map>
#include <set>

namespace vorn::opening_state {
namespace {

using namespace FA_POC;

Date last_day(int period) {
    return Date(period / 100, period % 100, 1).last_of_month();
}

bool in_filter(const Row& row, const QString& filter) {
    return filter == "-" || row[SMEFA] == filter;
}

/// The FAKTURY row that one FA_POC row becomes.
Row stored_row(Kh& kh, const Row& from, const Row& blank, const QString& id, const Row& dod) {
    const bool issued = from[SMEFA] == "O";
    Row row = blank;
    row.set(FAKTURY::ID, id)
        .set(FAKTURY::OBDFA, from[OBDFA])
        .set(FAKTURY::SMEFA, from[SMEFA])
        .set(FAKTURY::DRUFA, from[DRUFA])
        .set(FAKTURY::SBOFA, from[SBOFA])
        .set(FAKTURY::CISFA, from[CISFA])
        .set(FAKTURY::DUZPFA, from[DUZPFA])
        .set(FAKTURY::PRIFA, from[PRIFA])
        .set(FAKTURY::DATFA, from[DATFA])
        .set(FAKTURY::CASFA, from[CASFA])
        .set(FAKTURY::ZBYFA, from[ZBYFA])
        .set(FAKTURY::ANUFA, from[ANUFA])
        .set(FAKTURY::CFMFA, from[CFMFA])
        .set(FAKTURY::ICOFA, from[ICOFA])
        .set(FAKTURY::AD1FA, from[AD1FA])
        .set(FAKTURY::AD2FA, from[AD2FA])
        .set(FAKTURY::UCTFA, from[UCTFA])
        // An advance invoice stays one.
        .set(FAKTURY::ZALOHOVA, from[ZALOHOVA])
        .set(FAKTURY::ZRUFA, false)
        .set(FAKTURY::ZUCFA, true)
        .set(FAKTURY::ZBYFAR, from[ZBYFA])
        .set(FAKTURY::UZIVATEL, kh.user().uz_cislo)
        .set(FAKTURY::DDDFA, dod[issued ? DOD::DEF_DDP : DOD::DEF_DDN])
        .set(FAKTURY::CASFA0, from[CASFA]);
    // A crown invoice gets rate 1 and its crown amounts in CASMFA and ZBYFAM too, whatever the
    // list row holds there; only a foreign one brings its own currency and rate.
    if (from[CIZMFA])
        row.set(FAKTURY::CIZMFA, true)
            .set(FAKTURY::MENAFA, from[MENAFA])
            .set(FAKTURY::KURSFA, from[KURSFA])
            .set(FAKTURY::CASMFA, from[CASMFA])
            .set(FAKTURY::ZBYFAM, from[ZBYFAM])
            .set(FAKTURY::ZBYFARM, from[ZBYFAM]);
    else
        row.set(FAKTURY::CIZMFA, false)
            .set(FAKTURY::MENAFA, QString("Kč"))
            .set(FAKTURY::KURSFA, 1)
            .set(FAKTURY::CASMFA, from[CASFA])
            .set(FAKTURY::ZBYFAM, from[ZBYFA])
            .set(FAKTURY::ZBYFARM, 0);
    return row;
}

}

// Plain subtraction works except in January: 202407 gives 202406, but 202401 has to step back to
// 202312 because a month 00 does not exist.
int max_period(int first_period) {
    const int month = first_period % 100;
    return month <= 1 ? (first_period / 100 - 1) * 100 + 12 : first_period - 1;
}

Row new_invoice(Kh& kh, const Row& blank, const QString& direction, int max_period) {
    Row invoice = blank;
    QString kind = kh.dod()[direction == "O" ? DOD::DEF_OF : DOD::DEF_DF].trimmed();
    Table& kinds = kh.table(DRUFAKT::table);
    // Without a default kind the first one of the direction in DRUFA order is taken; if there is
    // none either, the kind stays empty.
    if (kind.isEmpty()) {
        const auto of_direction =
            kinds.rows([&](const Row& row) { return row[DRUFAKT::SMEFA] == direction; }, {SortKey(DRUFAKT::DRUFA)});
        if (!of_direction.empty())
            kind = of_direction.front()[DRUFAKT::DRUFA];
    }
    invoice.set(SMEFA, direction).set(DRUFA, kind);
    if (const auto found = kinds.find(DRUFAKT::DRUFA, kind))
        invoice.set(ZALOHOVA, (*found)[DRUFAKT::ZALOHOVA]).set(ANUFA, (*found)[DRUFAKT::UCTFA]);
    const Date day = last_day(max_period);
    return invoice.set(OBDFA, max_period)
        .set(PRIFA, day)
        .set(DUZPFA, day)
        .set(DATFA, day)
        .set(MENAFA, QString("Kč"))
        .set(KURSFA, 1);
}

// Whatever is not reset here carries over: direction, kind with its account, period, dates,
// currency and rate. With the book number kept, 41 is followed by 42; otherwise it becomes 0,
// which store reads as a request for the next free number.
void prepare_next(Row& invoice, const Keep& keep) {
    invoice.set(SBOFA, keep.book_number ? invoice[SBOFA] + 1 : 0)
        .set(CISFA, 0)
        .set(CASFA, 0)
        .set(ZBYFA, 0)
        .set(CASMFA, 0)
        .set(ZBYFAM, 0);
    if (!keep.partner)
        invoice.set(CFMFA, 0).set(ICOFA, 0).set(AD1FA, QString()).set(UCTFA, QString());
    if (!keep.text)
        invoice.set(AD2FA, QString());
}

bool choose_kind(Kh& kh, Row& invoice, const QString& kind) {
    const auto found = kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, kind);
    if (!found)
        return false;
    // The invoice is posted on the account of the kind it belongs to.
    invoice.set(DRUFA, kind).set(ZALOHOVA, (*found)[DRUFAKT::ZALOHOVA]).set(ANUFA, (*found)[DRUFAKT::UCTFA]);
    return true;
}

// CFMFA is not set here; a caller that needs it has to write it itself, as take_company_number
// does.
void take_partner(Row& invoice, const Row& partner) {
    invoice.set(AD1FA, partner[AFM::FNA1]).set(ICOFA, partner[AFM::FICO]);
    const QString current = invoice[UCTFA].trimmed();
    bool known = false;
    // A blank account never counts as the partner's. Otherwise an unused slot among the six would
    // match it, and the main account would not be filled in.
    for (const auto& field : {AFM::FUCT, AFM::FUCT2, AFM::FUCT3, AFM::FUCT4, AFM::FUCT5, AFM::FUCT6})
        known = known || (!current.isEmpty() && partner[field].trimmed() == current);
    if (!known)
        invoice.set(UCTFA, partner[AFM::FUCT]);
}

bool take_company_number(Kh& kh, Row& invoice) {
    if (invoice[ICOFA] == 0 || invoice[CFMFA] != 0)
        return false;
    // When several partners share a company number, the sort decides which one is used: the first
    // by FCIS, whatever order the table has.
    const auto found = kh.table(AFM::table)
                           .rows([&](const Row& row) { return row[AFM::FICO] == invoice[ICOFA]; },
                                 {SortKey(AFM::FICO), SortKey(AFM::FCIS)});
    if (found.empty())
        return false;
    const qint64 company = invoice[ICOFA];
    invoice.set(CFMFA, found.front()[AFM::FCIS]);
    take_partner(invoice, found.front());
    invoice.set(ICOFA, company);
    return true;
}

void print_list(Kh& kh, const Table& list, const QString& filter) {
    const std::vector<Row> rows = list.rows([&](const Row& row) { return in_filter(row, filter); },
                                            {SortKey(SMEFA), SortKey(MENAFA), SortKey(OBDFA), SortKey(SBOFA)});
    tiskw(kh, PrintJob("fa_pocatek", list.schema(), rows));
}

// The period is checked first, and correcting it still refuses the invoice, so the amount is
// judged only on the next call. For a year starting at 202401, period 202403 is set back to 202312
// and the message says 2023/12.
QString refusal(Row& invoice, int first_period, int max_period) {
    if (invoice[OBDFA] >= first_period) {
        invoice.set(OBDFA, max_period);
        return QString("Období může být maximálně %1/%2.")
            .arg(max_period / 100, 4, 10, QChar('0'))
            .arg(max_period % 100, 2, 10, QChar('0'));
    }
    const bool to_pay = !invoice[ZBYFA].is_zero() || (invoice[CIZMFA] && !invoice[ZBYFAM].is_zero());
    return to_pay ? QString() : QString("Zadejte částku k úhradě.");
}

namespace {

/// Takes out of the list the rows whose identities the book holds.
void drop_stored(Table& list, const std::set<QString>& in_book) {
    bool dropped = false;
    list.scan([&](const Row& row) {
        if (!row[ID].isEmpty() && in_book.contains(row[ID])) {
            list.set_deleted(row.number(), true);
            dropped = true;
        }
    });
    if (dropped)
        list.pack();
}

}

// A list without identities has nothing to finish, so the book is not read at all. A row whose
// identity the book lacks stays in the list, and store later reuses its number and identity.
void finish_interrupted_store(Kh& kh, Table& list) {
    bool reserved = false;
    list.scan([&](const Row& row) { reserved = reserved || !row[ID].isEmpty(); });
    if (!reserved)
        return;
    std::set<QString> in_book;
    kh.table(FAKTURY::table).scan([&](const Row& row) { in_book.insert(row[FAKTURY::ID]); });
    drop_stored(list, in_book);
}

bool store(Kh& kh, Table& list, const QString& filter) {
    // The book is opened here alone, exclusively, and closed again at the end.
    kh.session().close(FAKTURY::table.alias);
    const auto close = qScopeGuard([&] { kh.session().close(FAKTURY::table.alias); });
    Table* book = kh.use(FAKTURY::table.alias, kh.station().path_of(FAKTURY::table), {.exclusive = true});
    if (!book)
        return false;
    const int first_period = kh.firm().urok1;

    // The numbers that earlier years' invoices hold, by kind, and the next free number of each direction.
    std::map<QString, std::set<int>> held;
    std::set<QString> in_book;
    int next_issued = 1;
    int next_received = 1;
    std::vector<Row> before, after;
    book->scan([&](const Row& row) {
        // Identities are collected from the whole book, but numbers only from invoices before the
        // year, so a number used within the year does not block an opening invoice.
        in_book.insert(row[FAKTURY::ID]);
        if (row[FAKTURY::OBDFA] >= first_period) {
            after.push_back(row);
            return;
        }
        before.push_back(row);
        const int number = row[FAKTURY::SBOFA];
        held[row[FAKTURY::DRUFA]].insert(number);
        int& next = row[FAKTURY::SMEFA] == "O" ? next_issued : next_received;
        next = std::max(next, number + 1);
    });

    // Storing goes in three steps, each whole: the rows are numbered and given their identities in FA_POC, the book
    // is written anew, and the rows leave FA_POC. A row that holds an identity was numbered by a store that was
    // interrupted; when the book has that identity, the row is stored already and only leaves the list.
    drop_stored(list, in_book);
    // These rows must be read after drop_stored, which may pack the list: their record numbers are
    // used for deleting at the end.
    std::vector<Row> stored = list.rows([&](const Row& row) { return in_filter(row, filter); });
    std::set<std::pair<QString, int>> taken;
    std::set<QString> ids = in_book;
    // Numbers and identities already reserved count for the whole list, even for rows that the
    // filter leaves out of this run.
    list.scan([&](const Row& row) {
        if (!row[ID].isEmpty()) {
            taken.insert({row[SMEFA], row[SBOFA]});
            ids.insert(row[ID]);
        }
    });
    Transaction numbering(kh.session());
    // The loop takes references, so the number and identity also land in `stored`, from which the
    // book rows are built after the commit.
    for (Row& row : stored) {
        if (!row[ID].isEmpty())
            continue;
        const QString direction = row[SMEFA];
        int number = row[SBOFA];
        if (number == 0) {
            int& next = direction == "O" ? next_issued : next_received;
            number = next;
            while (taken.contains({direction, number}))
                ++number;
            next = number + 1;
        } else {
            // A typed number is kept when it is free and otherwise moves up: with 7 and 8 held by
            // the kind and 9 free, 7 becomes 9.
            const std::set<int>& of_kind = held[row[DRUFA]];
            while (of_kind.contains(number) || taken.contains({direction, number}))
                ++number;
        }
        taken.insert({direction, number});
        const IdKind kind = direction == "O" ? IdKind::IssuedInvoice : IdKind::ReceivedInvoice;
        QString id;
        // The new identities are not in the book yet, so `ids` is what keeps one from being given
        // twice in this run or repeating one reserved in the list.
        do
            id = kh.new_id(kind, *book);
        while (ids.contains(id));
        ids.insert(id);
        list.update(row.set(SBOFA, number).set(ID, id));
    }
    // The commit has to come before the book is written. Otherwise an interruption after the write
    // could leave list rows without the identities by which drop_stored recognises them, and they
    // would be stored again.
    numbering.commit();

    std::vector<Row> rows = std::move(before);
    const Row dod = kh.dod();
    for (const Row& row : stored)
        rows.push_back(stored_row(kh, row, book->blank(), row[ID], dod));
    rows.insert(rows.end(), after.begin(), after.end());
    book->replace_rows(rows);

    if (filter == "-") {
        list.zap();
    } else {
        for (const Row& row : stored)
            list.set_deleted(row.number(), true);
        list.pack();
    }
    return true;
}

}
