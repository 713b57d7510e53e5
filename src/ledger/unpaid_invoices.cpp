/*
 * Selects the unpaid invoices of one side by the user's conditions and turns them into one of
 * several reports, for print or a spreadsheet. conditions_of() makes the filters, and
 * UnpaidListing::select() applies them and keeps short references to the invoices with their
 * order. planned_report() then either sums the rows at once (totals, ageing) or records how each
 * row is to be finished when it is read. tiskni_nepl() and unpaid_report() differ in how they
 * consume that plan: the former streams or spools the rows, the latter holds them in memory.
 */
#include "ledger/unpaid_invoices.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/fakturyr.h"
#include "dictionary/str.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "ledger/invoice_export.h"
#include "ledger/open_invoices.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/report/print_job.h"
#include "platform/xbase/storage/sorted_keys.h"
#include "platform/xbase/transaction.h"
#include "posting/kinds.h"

#include <map>

namespace vorn {
namespace {

using namespace FAKTURY;
using namespace NEPL;

constexpr const char* crowns = "Kč";

/// One line of the totals: of a due date, or of a partner.
namespace POMS {
// clang-format off
#define VORN_LIST(F) \
    F(DATFA, date) \
    F(ZBYFA, decimal, 16, 2) \
    F(POCET, number, 8) \
    F(FICO, long_number, 10) \
    F(CFMFA, long_number, 10) \
    F(ADRESA, text, 60)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

// The invoice's own columns followed by the computed ones. Selection, print and spool use this one
// layout, so a row can pass between them unchanged.
SchemaPointer unpaid_schema(Kh& kh) {
    return kh.table(FAKTURY::table)
        .schema()
        ->extended({FICO, ADRESA, FPRIOR, RECN, KLIC, DNY_SPL, DNY_PO, KC_PO, ZAPLACENO, PODIL, DANFA1O, DANFA2O});
}

QString side_label(const UnpaidChoice& choice, const char* supplier, const char* customer) {
    return choice.side == invoice_side::received ? supplier : customer;
}

/// The accounts that a typed list names; nothing, after a message, when one is not a whole number.
std::optional<std::vector<int>> listed_accounts(Kh& kh, const QString& text) {
    std::vector<int> accounts;
    // Empty parts are dropped, so "311,,321" names two accounts. A part made of blanks is not
    // empty and is refused as not being a number.
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
        bool is_number = false;
        const int account = part.trimmed().toInt(&is_number);
        if (!is_number) {
            kh.stop("Analytický účet \"" + part.trimmed() + "\" není číslo.");
            return std::nullopt;
        }
        accounts.push_back(account);
    }
    return accounts;
}

/// The conditions of the choice on one invoice, and their words.
struct Conditions {
    // For invoices still being entered.
    RowFilter staged;
    // For invoices in the book: the staged conditions and, for customers, the one on court action.
    RowFilter booked;
    QString podmp;
};

// Refuses a choice with neither crowns nor foreign currencies, or with a bad account list, after a
// message. Otherwise it builds the filters and the line of words that describes them from the same
// settings; a condition changed in one place has to be changed in the other.
std::optional<Conditions> conditions_of(Kh& kh, const UnpaidChoice& choice) {
    if (!choice.crowns && !choice.foreign) {
        kh.stop("Vyberte alespoň jednu z voleb v Kč nebo v cizích měnách.");
        return std::nullopt;
    }
    std::vector<int> accounts;
    // A ticked but blank account list sets no condition.
    if (choice.by_accounts && !choice.accounts.trimmed().isEmpty()) {
        const auto listed = listed_accounts(kh, choice.accounts);
        if (!listed)
            return std::nullopt;
        accounts = *listed;
    }
    const bool centres_from_partners = kh.dod()[DOD::DNEP];
    const bool customers = choice.side == invoice_side::issued;
    const QString kinds = choice.by_kinds ? choice.kinds.trimmed().toUpper() : QString();
    const QString text = choice.by_text ? choice.text.trimmed().toUpper() : QString();

    Conditions found;
    // The lambdas capture copies, because the filters are used after this function has returned.
    found.staged = [=](const Row& invoice) {
        if (invoice[SMEFA] != choice.side || invoice[ZRUFA])
            return false;
        if (!choice.period.admits(invoice[OBDFA]) || !choice.due.admits(invoice[DATFA]) ||
            !choice.symbol.admits(invoice[CISFA]) || !choice.partner.admits(invoice[CFMFA]))
            return false;
        // The typed kinds are searched as one text for the invoice's kind padded to two places, so
        // "FA,FB" admits both FA and FB.
        if (!kinds.isEmpty() && !kinds.contains(pad_right(invoice[DRUFA], 2)))
            return false;
        if (!accounts.empty() && std::ranges::find(accounts, invoice[ANUFA]) == accounts.end())
            return false;
        // The first name is padded to its full 30 places, so that a shorter one does not run
        // straight into the second and match across the join.
        if (!text.isEmpty() &&
            !(pad_right(invoice[AD1FA], 30) + pad_right(invoice[AD2FA], 30)).toUpper().contains(text))
            return false;
        // When centres come from the partners, STRFA of the raw invoice is not yet the one to
        // test; kept() tests it after complete() has replaced it.
        if (!centres_from_partners && !choice.centre.admits(invoice[STRFA]))
            return false;
        // With both boxes ticked there is no condition. With one ticked, CIZMFA has to equal the
        // foreign box: crowns alone needs false, foreign alone needs true.
        if (choice.crowns != choice.foreign && invoice[CIZMFA] != choice.foreign)
            return false;
        return choice.advances || !invoice[ZALOHOVA];
    };
    found.booked = [=, staged = found.staged](const Row& invoice) {
        return staged(invoice) && (!customers || choice.sued || !invoice[U_SOUDU]);
    };

    QStringList parts{side_label(choice, "Neuhraz. DODAV.FA", "Neuhraz. ODBĚR.FA")};
    const auto range = [&](const UnpaidCondition& condition, const QString& label) {
        if (condition.on)
            parts << condition.values.podmp(label);
    };
    range(choice.period, "Období");
    range(choice.due, "Splatnost");
    range(choice.symbol, "Var.s.");
    if (!kinds.isEmpty())
        parts << "Druh FA: " + choice.kinds.trimmed();
    if (choice.by_accounts && !choice.accounts.trimmed().isEmpty())
        parts << "Účet: " + choice.accounts.trimmed();
    range(choice.partner, side_label(choice, "Dodavatel", "Odběratel"));
    if (!text.isEmpty())
        parts << "Popis: " + choice.text.trimmed();
    range(choice.centre, "Střed.");
    QString podmp = parts.join(" & ");
    if (choice.crowns != choice.foreign)
        podmp += choice.crowns ? ", JEN v Kč" : ", v C.MĚNÁCH";
    podmp += choice.advances ? ", VČ. ZÁLOHOVÝCH" : ", BEZ ZÁLOHOVÝCH";
    if (customers && !choice.sued)
        podmp += ", BEZ SOUDNĚ VYM.";
    if (choice.staged && !choice.as_at)
        podmp += ", VČETNĚ FA Z POŘÍZENÍ";
    found.podmp = podmp;
    return found;
}

// A ticked partner range decides alone, and the ICO is then not looked at. A range from 15 to 15
// names one customer; 0 to 0 does not.
bool names_one_customer(const UnpaidChoice& choice) {
    if (choice.partner.on)
        return choice.partner.values.from == choice.partner.values.to && choice.partner.values.from.to_int64() != 0;
    return choice.by_ico && choice.ico != 0;
}

/// The last day of a period; the thirteenth and fourteenth months of the closing entries end with the year.
Date end_of(int period) {
    // 202402 gives 29 February 2024; 202413 is clamped to month 12 and gives 31 December 2024.
    const int year = period / 100;
    const int month = std::clamp(period % 100, 1, 12);
    return Date(year, month, 1).last_of_month();
}

// Padding with zeros makes texts compare as the numbers do: 9 becomes 0000000009 and sorts before
// 0000000042.
QString ten_digits(qint64 number) {
    return zero_padded(number, 10);
}

// The group comes first, by centre or by currency, then the chosen sort. RECN, the place among the
// open invoices, settles ties where it is given, so that equal keys follow the book.
Order sort_order(const UnpaidChoice& choice, bool by_currency) {
    using K = SortKey;
    Order order;
    if (choice.shape == UnpaidChoice::ByCentres)
        order.push_back(K(STRFA));
    else if (by_currency)
        order.push_back(K(MENAFA));
    switch (choice.sort) {
    case UnpaidChoice::ByPartner:
        order.insert(order.end(), {K(CFMFA), K(DATFA), K(RECN)});
        break;
    case UnpaidChoice::ByName:
        // The plain overview by name puts the symbol after the name, where the other listings by
        // name go by due date.
        if (choice.shape == UnpaidChoice::Overview && !by_currency)
            order.insert(order.end(), {K(ADRESA), K(CISFA)});
        else
            order.insert(order.end(), {K(ADRESA), K(DATFA), K(RECN)});
        break;
    case UnpaidChoice::ByIco:
        order.insert(order.end(), {K(FICO), K(DATFA), K(RECN)});
        break;
    case UnpaidChoice::BySymbol:
        order.insert(order.end(), {K(CISFA), K(RECN)});
        break;
    default:
        order.insert(order.end(), {K(DATFA), K(RECN)});
    }
    return order;
}

MemoryRows invoice_export(const std::vector<Row>& rows) {
    MemoryRows exported(POMFAKTE::unpaid_columns);
    for (const Row& invoice : rows)
        exported.append(invoice_export_line(exported.schema(), invoice));
    return exported;
}

/// The order of the invoices of a shape that prints each of them; none for the others.
Order invoice_order(const UnpaidChoice& choice, bool foreign) {
    // The foreign flag matters for the overview alone. An empty order tells select() to keep the
    // order in which the invoices were found.
    switch (choice.shape) {
    case UnpaidChoice::Overview:
        return sort_order(choice, foreign);
    case UnpaidChoice::WithAddresses:
    case UnpaidChoice::ByCentres:
        return sort_order(choice, false);
    default:
        return {};
    }
}

/// What a shape that prints each invoice computes for each row.
struct EachInvoice {
    // May be empty, when the rows need nothing more; callers test it before the call.
    std::function<void(Row&)> finish;
};

/// Shape 1: by currency when foreign invoices are among the crowns, with the partner's key where a listing groups on
/// it.
EachInvoice overview(UnpaidReport& report, const UnpaidChoice& choice) {
    // Chooses the layout and the row computation in three cases: foreign currencies alone, foreign
    // invoices among crowns, and crowns alone. The first two return early, so what follows applies
    // to crowns alone.
    const bool foreign = report.selection.foreign;
    const int sort = choice.sort;
    EachInvoice each;
    const auto key_by = [&](QString (*key)(const Row&)) { each.finish = [key](Row& row) { row.set(KLIC, key(row)); }; };
    const auto by_number = [](const Row& row) { return ten_digits(row[CFMFA]); };
    const auto by_name = [](const Row& row) { return row[AD1FA].toUpper(); };
    if (foreign && !choice.crowns) {
        if (sort == UnpaidChoice::ByPartner || sort == UnpaidChoice::ByName) {
            // The plus sign turns each lambda into a plain function pointer, which gives both
            // branches of the choice the same type.
            key_by(sort == UnpaidChoice::ByPartner ? +by_number : +by_name);
            report.layout = "r0neplm2";
        } else {
            report.layout = choice.landscape && sort != UnpaidChoice::BySymbol ? "r5nepla2" : "r0neplm";
        }
        return each;
    }
    // Here crowns were also asked for and at least one foreign invoice was found. The rows go to
    // the print without a further computation.
    if (foreign) {
        report.layout = sort == UnpaidChoice::ByDueDate   ? (choice.landscape ? "r5nepla2" : "r5neplw")
                        : sort == UnpaidChoice::ByPartner ? "r5neplc"
                        : sort == UnpaidChoice::ByName    ? "r5nepla"
                                                          : "r5neplw";
        return each;
    }
    // Only the wide listings by partner, name or ICO compute days and overdue amounts; they are
    // also the ones that get a key to group on.
    const bool overdue_columns = choice.landscape && (sort == UnpaidChoice::ByPartner || sort == UnpaidChoice::ByName ||
                                                      sort == UnpaidChoice::ByIco);
    QString (*key)(const Row&) = nullptr;
    switch (sort) {
    case UnpaidChoice::ByDueDate:
        report.layout = choice.landscape ? "r5nepla2" : "r0nepld";
        break;
    case UnpaidChoice::ByPartner:
        if (choice.landscape)
            key = by_number;
        report.layout = choice.landscape ? "r0nepl_po" : "r0neplc";
        break;
    case UnpaidChoice::ByName:
        if (choice.landscape)
            key = by_name;
        report.layout = choice.landscape ? "r0nepl_po" : "r0nepla";
        break;
    case UnpaidChoice::ByIco:
        if (choice.landscape)
            key = [](const Row& row) { return ten_digits(row[ICOFA]); };
        report.layout = choice.landscape ? "r0nepl_po" : "r0nepli";
        break;
    default:
        report.layout = "r0nepld";
    }
    report.with_partner = report.layout == "r0nepl_po";
    // Captured by value, since the function is called for each row after this one has returned.
    each.finish = [overdue_columns, key, datum_po = choice.datum_po](Row& row) {
        if (overdue_columns) {
            // An invoice due on 1 March with datum_po on 11 March is 10 days overdue and its
            // balance goes into KC_PO. One due on 11 March itself gets 0 in both. With an amount
            // of 1000 and 400 still open, ZAPLACENO is 600.
            const bool overdue = row[DATFA] < datum_po;
            row.set(ZAPLACENO, row[CASFA] - row[ZBYFA])
                .set(DNY_SPL, row[DATFA] - row[PRIFA])
                .set(KC_PO, overdue ? row[ZBYFA] : Decimal())
                .set(DNY_PO, overdue ? datum_po - row[DATFA] : 0);
        } else {
            row.set(KC_PO, row[ZBYFA]).set(ZAPLACENO, row[ZBYFA]);
        }
        if (key)
            row.set(KLIC, key(row));
    };
    return each;
}

/// Hands each row of the selection, in its order, to the function.
using EachRow = std::function<void(const std::function<void(const Row&)>&)>;

/// Shape 4: one line for each due date, newest first, or for each partner.
MemoryRows totals(const UnpaidChoice& choice, const EachRow& rows, MemoryRows& exported) {
    // A total by symbol would give a line for each invoice, so it is made by partner.
    const int sort = choice.sort == UnpaidChoice::BySymbol ? UnpaidChoice::ByPartner : choice.sort;
    std::map<std::tuple<Date, QString, qint64, qint64>, Row> groups;
    MemoryRows lines(POMS::columns);
    rows([&](const Row& invoice) {
        const qint64 partner = invoice[CFMFA];
        // The parts of the key that the sort does not use get a constant, so one map type serves
        // the four groupings. With ICO or name the partner number stays in the key, so two
        // partners sharing an ICO keep separate lines.
        const auto key = sort == UnpaidChoice::ByDueDate ? std::tuple(invoice[DATFA], QString(), 0LL, 0LL)
                         : sort == UnpaidChoice::ByName  ? std::tuple(Date(), invoice[AD1FA].toUpper(), 0LL, partner)
                         : sort == UnpaidChoice::ByIco   ? std::tuple(Date(), QString(), invoice[FICO], partner)
                                                         : std::tuple(Date(), QString(), 0LL, partner);
        auto [entry, is_new] = groups.try_emplace(key, lines.blank());
        Row& line = entry->second;
        // The descriptive columns come from the first invoice of the group; later ones only add to
        // the balance and the count.
        if (is_new) {
            const QString both = pad_right(invoice[AD1FA], 30) + invoice[AD2FA];
            line.set(POMS::DATFA, invoice[DATFA])
                .set(POMS::CFMFA, partner)
                .set(POMS::FICO, invoice[FICO])
                .set(POMS::ADRESA, sort == UnpaidChoice::ByName ? invoice[AD1FA] : both);
        }
        line.add(POMS::ZBYFA, invoice[ZBYFA]).add(POMS::POCET, 1);
    });
    std::vector<Row> ordered;
    for (const auto& [key, line] : groups)
        ordered.push_back(line);
    // Names in the order of the alphabet, not of their codes.
    if (sort == UnpaidChoice::ByDueDate)
        sort_rows(ordered, {SortKey(POMS::DATFA, true)});
    else if (sort == UnpaidChoice::ByName)
        sort_rows(ordered, {SortKey(POMS::ADRESA), SortKey(POMS::CFMFA)});

    const auto as = [](const char* name, const AnyField& from) {
        // Gives a column its name in the spreadsheet while it keeps the type and width of the
        // field it is filled from.
        return std::pair(AnyField(name, from.type, from.width, from.decimals), from);
    };
    std::vector<std::pair<AnyField, AnyField>> wanted;
    if (sort == UnpaidChoice::ByDueDate)
        wanted = {as("datum", POMS::DATFA), as("k_uhrade", POMS::ZBYFA), as("pocet", POMS::POCET)};
    else if (sort == UnpaidChoice::ByIco)
        wanted = {as("k_uhrade", POMS::ZBYFA), as("pocet", POMS::POCET), as("ico", POMS::FICO),
                  as("partner", POMS::CFMFA), as("adresa", POMS::ADRESA)};
    else
        wanted = {as("k_uhrade", POMS::ZBYFA), as("pocet", POMS::POCET), as("partner", POMS::CFMFA),
                  as("adresa", POMS::ADRESA)};
    std::vector<AnyField> columns;
    for (const auto& [name, from] : wanted)
        columns.push_back(name);
    exported = MemoryRows(std::span<const AnyField>(columns));
    for (const Row& line : ordered) {
        Row written = exported.blank();
        // The columns were made from `wanted` in the same order, so the index of a pair is also
        // the index of its column.
        for (std::size_t index = 0; index < wanted.size(); ++index)
            written.set_value(int(index), line.value(wanted[index].second));
        exported.append(written);
    }
    return MemoryRows(lines.schema(), ordered);
}

/// Shapes 6 and 7: the open balances of each partner by how long they are overdue at the day.
MemoryRows ageing(const UnpaidChoice& choice, const EachRow& rows, Date day) {
    const bool by_five = choice.shape == UnpaidChoice::AgeingByDays;
    const int sort = choice.sort;
    std::map<std::pair<QString, qint64>, Row> groups;
    MemoryRows lines(POMFF::columns);
    rows([&](const Row& invoice) {
        // By ICO the lines collect on the partner's ICO, otherwise on the partner number.
        const qint64 number = sort == UnpaidChoice::ByIco ? invoice[FICO] : invoice[CFMFA];
        const QString name = invoice[AD1FA];
        // The name is part of the key in both cases, so invoices with different names under one
        // number give separate lines. The padded number in front lets the map itself deliver the
        // lines in number order; only the listing by name is sorted again below.
        const auto key = sort == UnpaidChoice::ByName ? std::pair(name.toUpper(), number)
                                                      : std::pair(ten_digits(number) + name.toUpper(), number);
        auto [entry, is_new] = groups.try_emplace(key, lines.blank());
        Row& line = entry->second;
        if (is_new)
            line.set(POMFF::CISLO, number)
                .set(POMFF::ADRESA, name)
                .set(POMFF::FICO, invoice[FICO])
                .set(POMFF::DATFA, invoice[DATFA]);
        // Each balance is added to the total and to exactly one age column, so the columns of a
        // line add up to its ZBYFA.
        line.add(POMFF::ZBYFA, invoice[ZBYFA]).add(ageing_column(day - invoice[DATFA], by_five), invoice[ZBYFA]);
    });
    std::vector<Row> summed;
    for (const auto& [key, line] : groups)
        summed.push_back(line);
    if (sort == UnpaidChoice::ByName)
        sort_rows(summed, {SortKey(POMFF::ADRESA), SortKey(POMFF::CISLO)});
    return MemoryRows(lines.schema(), summed);
}

}

// Picks the column for a number of days overdue; each upper limit belongs to its column. 0 or less
// gives SKUP1, 30 gives SKUP2, 31 gives SKUP3 and 361 gives SKUP6. With days_by_five, 1 to 5 go to
// SKUP1A, which leaves 6 to 30 in SKUP2.
const Field<Decimal>& ageing_column(int days, bool days_by_five) {
    using namespace POMFF;
    if (days <= 0)
        return SKUP1;
    if (days_by_five && days <= 5)
        return SKUP1A;
    return days <= 30 ? SKUP2 : days <= 90 ? SKUP3 : days <= 180 ? SKUP4 : days <= 360 ? SKUP5 : SKUP6;
}

// The open part of an amount in per cent, from 0 to 100. 250 open of 1000 gives 25, and a credit
// note of -200 with -50 open gives 25 as well. A balance of the opposite sign gives 0, and one
// beyond the amount gives 100. An amount of zero never reaches the division: it gives 100 for an
// open balance of zero or more and 0 for a negative one.
Decimal open_share(const Decimal& amount, const Decimal& open) {
    const Decimal whole = 100;
    Decimal share;
    if (amount >= 0)
        share = open >= amount ? whole : amount.is_zero() || open < 0 ? Decimal() : mul_div(open, whole, amount, 2);
    else
        share = open <= amount ? whole : open < 0 ? mul_div(open, whole, amount, 2) : Decimal();
    return std::clamp(share, Decimal(), whole);
}

UnpaidChoice UnpaidChoice::starting(Kh& kh, const QString& side) {
    const Row dod = kh.dod();
    // Received and issued invoices have separate current periods; the one of the chosen side also
    // becomes the proposed period for the state as at its end.
    const int current = side == invoice_side::received ? dod[DOD::DOBDD] : dod[DOD::DOBDO];
    UnpaidChoice choice;
    choice.side = side;
    choice.period.values = {dod[DOD::DOBDU1], current, "9999/99"};
    choice.due.values = {Date(1999, 1, 1), kh.datum(), {}};
    choice.symbol.values = {qint64(0), qint64(9'999'999'999), "9999999999"};
    choice.partner.values = {qint64(0), qint64(9'999'999'999), "9999999999"};
    choice.centre.values = {0, 999, "999"};
    choice.priority.values = {0, 9, "9"};
    choice.as_at_period = current;
    choice.day = kh.datum();
    choice.datum_po = kh.datum();
    return choice;
}

// A period of 0 counts as none, and the chosen day applies.
Date unpaid_as_at(const UnpaidChoice& choice) {
    return choice.as_at && choice.as_at_period != 0 ? end_of(choice.as_at_period) : choice.day;
}

namespace {

/// One invoice of the selection: a stored one by its record number and its place among the open invoices, or one that
/// the selection holds as it made it (a staged invoice, or one as it stood at the end of a period).
struct Pick {
    // Set for a stored invoice; one that is held leaves it at 0.
    RecordNumber number = 0;
    // Counted from 1 over the open invoices of the side; 0 for a staged invoice.
    int position = 0;
    // The index into held_, or -1 when the row has to be read from the table.
    int held = -1;
};

/// The unpaid invoices that meet the choice. A stored invoice is kept by its record number and its row made again
/// when it is read, so that a long book is not held.
class UnpaidListing {
public:
    UnpaidListing(Kh& kh, const UnpaidChoice& choice)
        : invoices_(kh.table(FAKTURY::table)), partners_(kh.table(AFM::table)), schema_(unpaid_schema(kh)),
          choice_(choice), centres_from_partners_(kh.dod()[DOD::DNEP]) {}

    /// Nothing when the choice was refused, after its message, or when no invoice was saved up to the chosen period.
    bool select(Kh& kh, const Conditions& conditions) {
        const bool as_at = choice_.as_at && choice_.as_at_period != 0;
        int admitted = 0;
        // The order is that of invoices in crowns until one in a foreign currency is found.
        const Order expected = invoice_order(choice_, false);
        // Sort keys are collected during the scan, so the rows need not be kept or read again for
        // sorting unless the order changes.
        OrderKeys keys(expected);
        SortedKeys sorted;
        const auto take = [&](Row row, const Row& invoice, int position, bool hold) {
            // Counted before kept() has its say: the message below appears when no invoice meets
            // the conditions, while a priority, ICO or partner's centre that rejects them all
            // leaves an empty listing and a successful return.
            ++admitted;
            row.set(ADRESA, row[AD1FA].toUpper()).set(RECN, position);
            complete(row);
            if (!kept(row))
                return;
            foreign_ = foreign_ || row[CIZMFA];
            // The key is filed under the index that the pick is about to get, so it has to be
            // added before the push.
            if (!expected.empty())
                sorted.add(keys.of(row), int(picks_.size()));
            // A staged invoice, or one as it stood at a period's end, cannot be made again from
            // its record in FAKTURY, so its row is kept.
            if (hold) {
                picks_.push_back({.position = position, .held = int(held_.size())});
                held_.push_back(std::move(row));
            } else {
                picks_.push_back({.number = invoice.number(), .position = position});
            }
        };
        if (as_at) {
            const auto open = vybobdfa(kh, choice_.side, choice_.as_at_period);
            if (!open)
                return false;
            int position = 0;
            open->scan([&](const Row& invoice) {
                // Raised before the conditions are tested, so an invoice has the same RECN
                // whatever the choice leaves out.
                ++position;
                Row row = copied(invoice);
                if (conditions.booked(row))
                    take(std::move(row), invoice, position, true);
            });
        } else {
            const ConsistentRead moment(kh.session());
            int position = 0;
            invoices_.scan([&](const Row& invoice) {
                if (invoice[SMEFA] != choice_.side || invoice[ZRUFA] || invoice[ZBYFA].is_zero())
                    return;
                ++position;
                // The conditions see the invoice as stored, with its own centre; the partner's
                // data come in later, inside take().
                Row row = copied(invoice);
                if (conditions.booked(row))
                    take(std::move(row), invoice, position, false);
            });
        }
        if (choice_.staged && !as_at) {
            const std::vector<const TableDeclaration*> staged = choice_.side == invoice_side::received
                                                                    ? std::vector{&FAKTURYD::table}
                                                                    : std::vector{&FAKTURYR::table, &FAKTURYN::table};
            for (const TableDeclaration* table : staged)
                kh.table(*table).scan([&](const Row& invoice) {
                    Row row = copied(invoice);
                    // A staged row is listed with its whole amount open and without a court mark.
                    row.set(ZBYFA, invoice[FAKTURYR::CASFA]).set(ZBYFAM, invoice[FAKTURYR::CASMFA]).set(U_SOUDU, false);
                    if (conditions.staged(row))
                        take(std::move(row), invoice, 0, true);
                });
        }
        if (admitted == 0) {
            kh.stop("Zádná faktura nevyhovuje zadaným podmínkám.");
            return false;
        }
        const Order order = invoice_order(choice_, foreign_);
        // A foreign invoice puts the currency at the front of the overview's order and so makes it
        // longer; the other shapes have the same order either way. Comparing the lengths is
        // therefore enough to notice the change, and the keys are then made again from a second
        // reading.
        if (order.size() != expected.size()) {
            sorted = SortedKeys();
            OrderKeys again(order);
            int index = 0;
            // each() goes through picks_ from the start, so the running index is the pick's own
            // index.
            each([&](const Row& row) { sorted.add(again.of(row), index++); });
        }
        if (order.empty()) {
            ordered_ = picks_;
        } else {
            sorted.sort();
            ordered_.reserve(picks_.size());
            // The sorted keys give back indexes into picks_, not record numbers.
            for (std::size_t index = 0; index < sorted.size(); ++index)
                ordered_.push_back(picks_[std::size_t(sorted.number(index))]);
        }
        return true;
    }

    const SchemaPointer& schema() const { return schema_; }
    bool foreign() const { return foreign_; }
    /// In the book's order, then the staged ones.
    const std::vector<Pick>& picks() const { return picks_; }
    /// In the order of the shape, as `sort_rows` sorts their rows.
    const std::vector<Pick>& ordered() const { return ordered_; }

    Row row_of(const Pick& pick) const { return rows_of(std::span(&pick, 1)).at(0); }

    /// The stored invoices among them are read together, and so are their partners.
    std::vector<Row> rows_of(std::span<const Pick> picks) const {
        // Collects the numbers of the stored picks, reads those invoices and their partners in two
        // joint requests, and puts the rows back in the order of the picks. Held rows are copied
        // in at their place.
        std::vector<RecordNumber> numbers;
        for (const Pick& pick : picks)
            if (pick.held < 0)
                numbers.push_back(pick.number);
        const std::vector<Row> invoices = invoices_.read_each(numbers);
        std::vector<Value> partners;
        partners.reserve(invoices.size());
        for (const Row& invoice : invoices)
            partners.push_back(invoice[CFMFA]);
        const std::vector<std::optional<Row>> found = partners_.find_each(AFM::FCIS, partners);
        std::vector<Row> rows;
        rows.reserve(picks.size());
        // Moves on only for stored picks, as invoices and found have no entries for held ones.
        // Advancing it for a held pick would join an invoice to another one's partner.
        std::size_t stored = 0;
        for (const Pick& pick : picks) {
            if (pick.held >= 0) {
                rows.push_back(held_[std::size_t(pick.held)]);
                continue;
            }
            Row row = copied(invoices[stored]);
            // Repeats what take() does in select(), so that the row read again agrees with the key
            // it was sorted by.
            row.set(ADRESA, row[AD1FA].toUpper()).set(RECN, pick.position);
            complete(row, found[stored]);
            ++stored;
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Visits the rows in the order of picks_, not in that of the shape, with at most 256 of them
    // in memory besides the held ones.
    void each(const std::function<void(const Row&)>& visit) const {
        constexpr std::size_t block = 256;
        for (std::size_t first = 0; first < picks_.size(); first += block)
            for (const Row& row : rows_of(std::span(picks_).subspan(first, std::min(block, picks_.size() - first))))
                visit(row);
    }

private:
    // The row has the wider schema; the computed columns stay blank until complete() and the shape
    // fill them.
    Row copied(const Row& invoice) const {
        Row row(schema_);
        row.copy_from(invoice);
        return row;
    }

    /// The partner as the address book knows him, and the currency of an invoice in crowns.
    void complete(Row& row) const {
        complete(row, row[CFMFA] != 0 ? partners_.find(AFM::FCIS, row[CFMFA]) : std::nullopt);
    }
    // The values of the invoice are set first and the address book overrides them where it has the
    // partner. Without one, the name and ICO of the invoice remain.
    void complete(Row& row, const std::optional<Row>& partner) const {
        row.set(NEPL::FICO, row[ICOFA]);
        if (row[CFMFA] != 0)
            if (partner) {
                row.set(ADRESA, (*partner)[AFM::FNA1].toUpper().left(30)).set(FPRIOR, (*partner)[AFM::FPRIOR]);
                // An ICO of 0 in the address book does not replace the one on the invoice.
                if ((*partner)[AFM::FICO] != 0)
                    row.set(NEPL::FICO, (*partner)[AFM::FICO]);
                if (centres_from_partners_)
                    row.set(STRFA, (*partner)[AFM::FLIN]);
            }
        // Has to come before the test for crowns below, which would otherwise miss an invoice with
        // a blank currency.
        if (row[MENAFA].trimmed().isEmpty())
            row.set(MENAFA, crowns);
        if (row[KURSFA].is_zero())
            row.set(KURSFA, 1);
        // In crowns both pairs of amounts are the same, so a layout that prints the currency
        // columns shows such invoices too.
        if (row[MENAFA].trimmed() == crowns)
            row.set(ZBYFAM, row[ZBYFA]).set(CASMFA, row[CASFA]);
    }

    // Tests what only a completed row can answer: the priority, the ICO after the address book,
    // and the centre when it comes from the partner. It has to run after complete().
    bool kept(const Row& row) const {
        if (!choice_.priority.admits(row[FPRIOR]))
            return false;
        if (choice_.by_ico && row[NEPL::FICO] != choice_.ico)
            return false;
        return !centres_from_partners_ || choice_.centre.admits(row[STRFA]);
    }

    const Table& invoices_;
    const Table& partners_;
    SchemaPointer schema_;
    // A copy, because the listing is kept in a shared pointer and may be read after the caller's
    // choice has changed.
    UnpaidChoice choice_;
    bool centres_from_partners_ = false;
    bool foreign_ = false;
    std::vector<Pick> picks_;
    std::vector<Pick> ordered_;
    // Complete rows, reached through Pick::held.
    std::vector<Row> held_;
};

std::shared_ptr<UnpaidListing> listing_of(Kh& kh, const UnpaidChoice& choice, QString& podmp) {
    // Checked before the invoices are read, since this basis is made for a single customer.
    if (choice.shape == UnpaidChoice::InsolvencyBasis && !names_one_customer(choice)) {
        kh.stop("Vyberte odběratele podle čísla nebo IČO.");
        return nullptr;
    }
    const auto conditions = conditions_of(kh, choice);
    if (!conditions)
        return nullptr;
    auto listing = std::make_shared<UnpaidListing>(kh, choice);
    if (!listing->select(kh, *conditions))
        return nullptr;
    // Written on success alone; after a refusal the caller's text is as it was.
    podmp = conditions->podmp;
    return listing;
}

/// The rows of a shape that prints each invoice, each made as the print reads it.
class UnpaidRowSource final : public BlockRowSource {
public:
    UnpaidRowSource(std::shared_ptr<const UnpaidListing> listing, const EachInvoice& each)
        : listing_(std::move(listing)), finish_(each.finish) {}

    int size() const override { return int(listing_->ordered().size()); }

private:
    std::vector<Row> read_block(int first, int count) const override {
        std::vector<Row> rows =
            listing_->rows_of(std::span(listing_->ordered()).subspan(std::size_t(first), std::size_t(count)));
        // Applied to the copies that rows_of() returns, so the held rows of the listing stay as
        // selected.
        if (finish_)
            for (Row& row : rows)
                finish_(row);
        return rows;
    }

    std::shared_ptr<const UnpaidListing> listing_;
    std::function<void(Row&)> finish_;
};

/// A report whose shape prints each invoice leaves its rows empty and says how to make them.
struct PlannedReport {
    UnpaidReport report;
    // Shared with the row sources, which read from it during the print or the export.
    std::shared_ptr<const UnpaidListing> listing;
    // Its presence, even with an empty finish, marks a shape that prints each invoice; without it
    // the rows of the report are already complete.
    std::optional<EachInvoice> each;
    /// The invoices are written to the file as they are printed.
    bool exports_invoices = false;
};

std::optional<PlannedReport> planned_report(Kh& kh, const UnpaidChoice& asked) {
    UnpaidChoice choice = asked;
    if (choice.shape == UnpaidChoice::InsolvencyBasis)
        choice.sort = UnpaidChoice::BySymbol;
    const bool no_date_sorts = choice.shape == UnpaidChoice::WithAddresses || choice.shape == UnpaidChoice::Ageing ||
                               choice.shape == UnpaidChoice::AgeingByDays;
    // These shapes group by partner, so a sort by due date or symbol falls back to the partner
    // number.
    if (no_date_sorts && (choice.sort == UnpaidChoice::ByDueDate || choice.sort == UnpaidChoice::BySymbol))
        choice.sort = UnpaidChoice::ByPartner;
    QString podmp;
    const auto listing = listing_of(kh, choice, podmp);
    if (!listing)
        return std::nullopt;
    // Both row lists start empty and carry only the schema. For a shape that prints each invoice,
    // they stay so in the plan.
    PlannedReport planned{
        .report = {.rows = MemoryRows(listing->schema()),
                   .selection = {MemoryRows(listing->schema()), podmp, unpaid_as_at(choice), listing->foreign()}},
        .listing = listing};
    UnpaidReport& report = planned.report;
    // Refers to the local listing, so it may be used within this function only; totals() and
    // ageing() finish with it before they return.
    const EachRow rows = [&listing](const std::function<void(const Row&)>& visit) { listing->each(visit); };
    switch (choice.shape) {
    case UnpaidChoice::WithAddresses:
        planned.each = EachInvoice{};
        report.layout = choice.sort == UnpaidChoice::ByName  ? "r1nepla"
                        : choice.sort == UnpaidChoice::ByIco ? "r1nepli"
                                                             : "r1neplc";
        report.with_partner = true;
        planned.exports_invoices = true;
        break;
    case UnpaidChoice::ByCentres:
        planned.each = EachInvoice{};
        report.with_centre = true;
        report.with_partner = choice.sort != UnpaidChoice::ByDueDate && choice.sort != UnpaidChoice::BySymbol;
        report.layout = report.with_partner ? "r2neplw" : "r2nepld";
        planned.exports_invoices = true;
        break;
    case UnpaidChoice::Totals: {
        // Asked of the original choice and after the selection, so the notice does not appear when
        // there is nothing to print.
        if (asked.sort == UnpaidChoice::BySymbol)
            kh.notice("Bude setříděno podle čísel odběratelů / dodavatelů");
        MemoryRows exported(POMS::columns);
        report.rows = totals(choice, rows, exported);
        report.exported = std::move(exported);
        report.layout = choice.sort == UnpaidChoice::ByDueDate ? "r3nepld"
                        : choice.sort == UnpaidChoice::ByIco   ? "r3nepli"
                                                               : "r3neplw";
        report.with_partner = choice.sort != UnpaidChoice::ByDueDate;
        break;
    }
    case UnpaidChoice::InsolvencyBasis:
        planned.each = EachInvoice{[](Row& row) {
            // With 250 open of 1000 the share is 25, and a DANFA1 of 210 gives a DANFA1O of 52.50.
            const Decimal share = open_share(row[CASFA], row[ZBYFA]);
            row.set(PODIL, share)
                .set(DANFA1O, mul_div(row[DANFA1], share, 100, 2))
                .set(DANFA2O, mul_div(row[DANFA2], share, 100, 2));
        }};
        report.layout = "rfakt_ins";
        break;
    case UnpaidChoice::Ageing:
    case UnpaidChoice::AgeingByDays:
        report.rows = ageing(choice, rows, report.selection.as_at);
        // The spreadsheet gets the same lines as the print.
        report.exported = report.rows;
        report.layout = choice.shape == UnpaidChoice::Ageing ? "r4neplw" : "r4nepl2";
        break;
    default:
        planned.each = overview(report, choice);
        planned.exports_invoices = true;
    }
    return planned;
}

/// The rows of a shape that prints each invoice, made once in the order of the print and kept on the disk: so they stay
/// the same through the print's runs, whatever other stations save meanwhile, and a long book is not held in memory.
std::shared_ptr<const RowSource> spooled_rows(const PlannedReport& planned) {
    const UnpaidRowSource source(planned.listing, *planned.each);
    RowSpool spool(planned.report.rows.schema());
    for (int index = 0; index < source.size(); ++index)
        spool.append(source.row(index));
    return std::make_shared<SpooledRows>(std::move(spool));
}

/// The report with all its rows, and the invoices for the file where the shape writes them.
UnpaidReport held_report(PlannedReport planned) {
    UnpaidReport& report = planned.report;
    // Totals and ageing pass through unchanged. For the others the rows are made here, and the
    // export is taken from them before they are moved into the report.
    if (planned.each) {
        const UnpaidRowSource source(planned.listing, *planned.each);
        std::vector<Row> rows;
        rows.reserve(std::size_t(source.size()));
        for (int index = 0; index < source.size(); ++index)
            rows.push_back(source.row(index));
        if (planned.exports_invoices)
            report.exported = invoice_export(rows);
        report.rows = MemoryRows(report.rows.schema(), std::move(rows));
    }
    // `report` refers into the parameter, so without the move the rows would be copied.
    return std::move(report);
}

}

std::optional<UnpaidSelection> select_unpaid(Kh& kh, const UnpaidChoice& choice) {
    QString podmp;
    const auto listing = listing_of(kh, choice, podmp);
    if (!listing)
        return std::nullopt;
    UnpaidSelection selection{MemoryRows(listing->schema()), podmp, unpaid_as_at(choice), listing->foreign()};
    // The selection is in the order of the book with staged invoices last, whatever sort was
    // chosen.
    listing->each([&](const Row& row) { selection.rows.append(row); });
    return selection;
}

std::optional<UnpaidReport> unpaid_report(Kh& kh, const UnpaidChoice& choice) {
    auto planned = planned_report(kh, choice);
    if (!planned)
        return std::nullopt;
    return held_report(std::move(*planned));
}

bool tiskni_nepl(Kh& kh, const UnpaidChoice& choice, const QString& file) {
    auto planned = planned_report(kh, choice);
    if (!planned)
        return false;
    const XlsStyle style = choice.excel ? XlsStyle::Formatted : XlsStyle::Plain;
    // Three ways out: invoices streamed to the file, summed lines written to the file, or the
    // print. This one comes first, as held_report() would make all the rows in memory.
    if (!file.isEmpty() && planned->exports_invoices) {
        // Each invoice is written as it is read, so that a long book is not held.
        const auto source = std::make_shared<UnpaidRowSource>(planned->listing, *planned->each);
        // The empty list serves only to obtain the schema of the export.
        const SchemaPointer schema = MemoryRows(POMFAKTE::unpaid_columns).schema();
        return copytoxls(kh,
                         ExportRows(schema, source->size(),
                                    [source, schema](const RowVisitor& visit) {
                                        for (int index = 0; index < source->size(); ++index)
                                            visit(invoice_export_line(schema, source->row(index)));
                                    }),
                         file, style);
    }
    if (!file.isEmpty() && planned->report.exported) {
        const UnpaidReport report = held_report(std::move(*planned));
        return copytoxls(kh, *report.exported, file, style);
    }
    const UnpaidReport& report = planned->report;
    // The layout gets either the spooled invoices or the lines already summed in the plan.
    PrintJob job = planned->each ? PrintJob(report.layout, report.rows.schema(), spooled_rows(*planned))
                                 : PrintJob(report.layout, report.rows);
    job.value("nadpis", side_label(choice, "Přehled neuhrazených dodavatelských faktur",
                                   "Přehled neuhrazených odběratelských faktur"))
        .value("_podmp", report.selection.podmp)
        .value("tvar", choice.shape)
        .value("tridit", choice.sort)
        .value("datum1", report.selection.as_at)
        .value("datum_po", choice.datum_po)
        .value("qpdnu", choice.qpdnu)
        .value("qpdnus", choice.qpdnus)
        .value("qsoud", choice.sued)
        .value("qporiz", choice.staged && !choice.as_at)
        .value("odberatele", choice.side == invoice_side::issued);
    if (report.with_partner)
        job.lookup("AFM", kh.table(AFM::table), "FCIS",
                   choice.shape == UnpaidChoice::Ageing || choice.shape == UnpaidChoice::AgeingByDays ? "cislo"
                                                                                                      : "cfmfa");
    if (report.with_centre)
        job.lookup("STR", kh.table(STR::table), "SCIS", "strfa");
    tiskw(kh, job);
    // The basis of the tax correction has no file of its own.
    return file.isEmpty();
}

}
