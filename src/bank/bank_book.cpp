/*
 * Selects stored bank items by the user's conditions and turns them into printed lists,
 * spreadsheets or a table of daily turnovers. Control enters at tisk_bankovnich_vypisu, which
 * branches on the shape, collects the rows and hands them to tiskw, or to copytoxls when a file is
 * named. The item shapes start from bank_book_rows, and the posting shape then widens every item
 * into its journal lines. Daily turnovers read the table by themselves, because their running
 * balances need movements that the conditions may hide. Nothing is kept between calls: the
 * functions read the tables of kh and build new rows in memory.
 */
#include "bank/bank_book.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/meny.h"
#include "dictionary/platby.h"
#include "dictionary/uctyb.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "platform/base/picture.h"
#include "posting/payment_book.h"
#include "posting/selection_text.h"

#include <map>

namespace vorn {
namespace {

using namespace PLATBY;

// CVUPL holds the statement and the item's place in it as one number; the integer division drops
// the place, so that all items of a statement give the same result.
int statement_of(const Row& item) {
    return item[CVUPL] / items_per_statement;
}

QString amount_text(const Decimal& amount) {
    return format(amount, "99999999999.99").trimmed();
}

const std::function<QString(const int&)> period_text = [](const int& value) { return format(value, "9999/99"); };
const std::function<QString(const int&)> number_text = [](const int& value) { return QString::number(value); };
const std::function<QString(const Date&)> date_text = [](const Date& date) { return date.to_text(); };

// A posting line of an item, beside the item's own fields.
const auto XUCET = fields::number("XUCET", 8);
const auto XSTR = fields::number("XSTR", 3);
const auto XZAK = fields::text("XZAK", 10);
// Signed relative to the side in XSTRANA: a credit of 50 is 50 on "D", and a debit of -100 stays
// -100 on "M".
const auto XCASTKA = fields::decimal("XCASTKA", 16, 2);
const auto XSTRANA = fields::text("XSTRANA", 1);
// False on the first row of an item and true on its further rows, where the item's own fields are
// only repeated.
const auto XOPAK = fields::logical("XOPAK");
// Stays blank where the journal line leads to no invoice.
const auto SFAKTURA = fields::text("SFAKTURA", 12);

/// Each item with the lines it was posted with, other than those on the account's own ledger account; a line of
/// less than a crown only where the item itself is that small. An item without such lines once, with account 0.
std::vector<Row> posting_rows(Kh& kh, const std::vector<Row>& items, SchemaPointer schema) {
    const RowSet& journal = kh.table(HLAKNIF::table);
    const RowSet& accounts = kh.table(UCTYB::table);
    const RowSet& invoices = kh.table(FAKTURY::table);
    std::vector<Row> rows;
    for (const Row& item : items) {
        // The item's own bank side of the posting is recognised by this ledger account. When the
        // account is not found, own is 0 and only lines on account 0 are taken for it.
        const auto account = accounts.find(UCTYB::DRUUC, item[BANPL]);
        const int own = account ? (*account)[UCTYB::UCTUC] : 0;
        std::vector<Row> lines;
        for (const Row& line : journal.find_all(HLAKNIF::DID, item[ID])) {
            const Decimal amount = line[HLAKNIF::MD] - line[HLAKNIF::DAL];
            // With an item of 500, a line of 0.40 is left out; with an item of 0.80 or of exactly
            // 1, the same line stays.
            if (line[HLAKNIF::UCET] == own || (amount.abs() < 1 && item[CASPL].abs() > 1))
                continue;
            // The side follows from MD alone. MD 100 gives amount 100 and "M"; DAL 50 gives amount
            // -50, which is turned to 50 for "D".
            const bool debit = line[HLAKNIF::MD] != 0;
            Row row = Row(schema).copy_from(item);
            row.set(XUCET, line[HLAKNIF::UCET])
                .set(XSTR, line[HLAKNIF::STR])
                .set(XZAK, line[HLAKNIF::ZAK])
                .set(XCASTKA, debit ? amount : -amount)
                .set(XSTRANA, debit ? "M" : "D");
            if (const auto invoice = invoices.find(FAKTURY::ID, line[HLAKNIF::SID]))
                row.set(SFAKTURA, "F" + (*invoice)[FAKTURY::SMEFA] + "-" + (*invoice)[FAKTURY::DRUFA] + "/" +
                                      QString::number((*invoice)[FAKTURY::SBOFA]));
            lines.push_back(row);
        }
        if (lines.empty())
            lines.push_back(Row(schema).copy_from(item));
        // Being stable, the sort leaves lines of the same account and centre in the order in which
        // the journal gave them.
        std::ranges::stable_sort(lines, {}, [](const Row& row) { return std::pair(row[XUCET], row[XSTR]); });
        // XOPAK depends on the place within the item, so it can be set only after the sort.
        for (size_t index = 0; index < lines.size(); ++index)
            rows.push_back(lines[index].set(XOPAK, index > 0));
    }
    return rows;
}

/// The items as a spreadsheet reads them; with posting lines, one row for each.
MemoryRows export_rows(const std::vector<Row>& rows, bool with_posting) {
    std::vector<Column> columns = {
        fields::text("banka", 2),     fields::number("obdobi", 6),   fields::date("datum"),
        fields::number("vypis", 6),   fields::decimal("castka"),     fields::decimal("k_zauct"),
        fields::text("nazev", 30),    fields::text("bank_ucet", 30), fields::text("druh", 2),
        fields::number("intcis", 6),  fields::text("mena", 3),       fields::decimal("kurz", 8, 3),
        fields::decimal("cm_castka"),
    };
    // Matched with columns by position: the value of each source goes under the column with the
    // same index. A field added to one list needs its partner at the same place in the other, and
    // the posting fields must stay last in both, as they are appended below.
    std::vector<AnyField> sources = {BANPL, OBDPL, DATPL, CVUPL,  CASPL,  ZBYPL, ADRPL,
                                     UCTPL, DRFPL, FAKPL, MENAPL, KURSPL, CASPLM};
    if (with_posting) {
        columns.insert(columns.end(), {fields::number("ucet", 8), fields::number("stredisko", 3),
                                       fields::text("zakazka", 10), fields::decimal("ucastka")});
        sources.insert(sources.end(), {XUCET, XSTR, XZAK, XCASTKA});
    }
    MemoryRows exported(Schema::make(columns));
    for (const Row& row : rows) {
        Row line = exported.blank();
        // The loop is bounded by sources, and each value is copied by name because the two schemas
        // name the same value differently, such as BANPL and banka.
        for (size_t column = 0; column < sources.size(); ++column)
            line.set_value(columns[column].name, row.value(sources[column].name));
        exported.append(line);
    }
    return exported;
}

namespace TISK_PL {
// clang-format off
#define VORN_LIST(F) \
    F(banka, text, 2) \
    F(obdobi, number, 6) \
    F(datum, date) \
    F(vypis, number, 3) \
    F(cm, logical)            /* the account is kept in a foreign currency */ \
    F(mena, text, 3) \
    F(pocatek, decimal, 16, 2) \
    F(prijem, decimal, 14, 2) \
    F(vydej, decimal, 14, 2)  /* money out, positive */ \
    F(konec, decimal, 16, 2) \
    F(cm_poc, decimal, 16, 2) \
    F(cm_prijem, decimal, 14, 2) \
    F(cm_vydej, decimal, 14, 2) \
    F(cm_konec, decimal, 16, 2)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

// Names only the conditions that daily_turnovers applies; an amount, a symbol or a sought text has
// no effect there and so is not printed. The account stands in front with its own comma, and the
// rest are joined by "&".
QString turnover_text(const BankBookConditions& conditions) {
    QStringList pieces;
    if (conditions.obdobi)
        pieces << range_text(*conditions.obdobi, "OBDOBĺ", period_text);
    if (conditions.vypisy)
        pieces << range_text(*conditions.vypisy, "VÝPIS", number_text);
    if (conditions.datum)
        pieces << range_text(*conditions.datum, "DATUM", date_text);
    const QString account = conditions.ucet.isEmpty() ? QString() : "Účet=" + conditions.ucet + ", ";
    return account + pieces.join(" & ");
}

}

bool BankBookConditions::admits(const Row& item) const {
    // All given conditions must hold together. The statements are compared by statement_of and not
    // by CVUPL itself, so a range of 3 to 4 admits every item of both statements.
    if ((obdobi && !within(item[OBDPL], *obdobi)) || (!ucet.isEmpty() && item[BANPL] != ucet) ||
        (vypisy && !within(statement_of(item), *vypisy)) || (datum && !within(item[DATPL], *datum)) ||
        (castka && !within(item[CASPL], *castka)) || (vars && !within(item[CISPL], *vars)))
        return false;
    // The sought text may stand anywhere, and neither case nor blanks around it matter: " praha "
    // is found in "Banka Praha 4". Blanks alone count as no condition.
    const auto holds = [](const QString& text, const QString& sought) {
        return sought.trimmed().isEmpty() || text.toUpper().contains(sought.trimmed().toUpper());
    };
    return holds(item[ADRPL], popis) && holds(item[UCTPL], protiucet);
}

QString BankBookConditions::text() const {
    QStringList pieces;
    if (obdobi)
        pieces << range_text(*obdobi, "OBDOBĺ", period_text);
    if (!ucet.isEmpty())
        pieces << "BANK=" + ucet;
    if (vypisy)
        pieces << range_text(*vypisy, "VÝPIS", number_text);
    if (datum)
        pieces << range_text(*datum, "DATUM", date_text);
    if (castka)
        pieces << range_text<Decimal>(*castka, "ČÁSTKA", amount_text);
    if (vars) {
        const std::function<QString(const qint64&)> symbol = [](const qint64& value) {
            return amount_text(Decimal(value));
        };
        pieces << range_text(*vars, "VARS", symbol);
    }
    if (!popis.trimmed().isEmpty())
        pieces << "TEXT-" + popis.trimmed();
    if (!protiucet.trimmed().isEmpty())
        pieces << "ÚČET-" + protiucet.trimmed();
    return pieces.isEmpty() ? " " : pieces.join(" & ");
}

std::vector<Row> bank_book_rows(Kh& kh, const BankBookConditions& conditions) {
    std::vector<Row> rows = kh.table(PLATBY::table).rows([&](const Row& row) { return conditions.admits(row); });
    // The sort must be stable, since the code of the account is its only key and the items within
    // an account are to keep the table's order.
    std::ranges::stable_sort(rows, {}, [](const Row& row) { return row[BANPL]; });
    return rows;
}

MemoryRows daily_turnovers(Kh& kh, const BankBookConditions& conditions) {
    using namespace TISK_PL;
    const Row dod = kh.dod();
    const RowSet& accounts = kh.table(UCTYB::table);
    // Only the year and the account may narrow the items here. Leaving out a movement for its
    // period, statement or date would shift every later balance of its account.
    const auto in_year = [&](const Row& item) {
        return item[OBDPL] >= dod[DOD::DOBDU1] && item[OBDPL] <= dod[DOD::DOBDU2] &&
               (conditions.ucet.isEmpty() || item[BANPL] == conditions.ucet);
    };
    // Summed by account, period, day, statement and currency, in that order.
    using Key = std::tuple<QString, int, Date, int, bool, QString>;
    // The map's order is what the second loop relies on: the account leads the key, so its lines
    // come together and by period and day. The last two parts follow from the account and never
    // split a line.
    std::map<Key, Row> lines;
    for (const Row& item : kh.table(PLATBY::table).rows(in_year)) {
        // An item whose account is not found is treated as one in crowns.
        const auto account = accounts.find(UCTYB::DRUUC, item[BANPL]);
        const bool foreign = account && (*account)[UCTYB::CIZMUC];
        const QString currency = foreign ? (*account)[UCTYB::MENAUC] : QString(crown_currency);
        const Key key{item[BANPL], item[OBDPL], item[DATPL], statement_of(item), foreign, currency};
        auto [place, is_new] = lines.try_emplace(key, Row(Schema::make(TISK_PL::columns)));
        Row& line = place->second;
        if (is_new)
            line.set(banka, item[BANPL])
                .set(obdobi, item[OBDPL])
                .set(datum, item[DATPL])
                .set(vypis, statement_of(item))
                .set(cm, foreign)
                .set(mena, currency);
        const Decimal crowns = item[CASPL];
        const Decimal in_currency = foreign ? item[CASPLM] : crowns;
        // The sign of the crowns picks the side for both amounts, so that they land in matching
        // columns. An item of -250 crowns and -10 in currency adds 250 to vydej and 10 to
        // cm_vydej; a zero counts as incoming.
        const bool incoming = crowns >= 0;
        line.add(incoming ? prijem : vydej, incoming ? crowns : -crowns);
        line.add(incoming ? cm_prijem : cm_vydej, incoming ? in_currency : -in_currency);
    }

    MemoryRows result(TISK_PL::columns);
    QString current;
    Decimal balance, currency_balance;
    for (auto& [key, line] : lines) {
        // A new account restarts both balances from its opening ones; without this the closing
        // balance of the previous account would run on.
        if (line[banka] != current) {
            current = line[banka];
            const auto account = accounts.find(UCTYB::DRUUC, current);
            balance = account ? (*account)[UCTYB::POC_ROK] : Decimal();
            currency_balance = account ? (*account)[UCTYB::POC_ROKM] : Decimal();
            // An account in crowns starts its currency columns from the crown balance, so the two
            // sets of columns stay equal all the way down.
            if (!line[cm])
                currency_balance = balance;
        }
        // The opening is written before the line's movements are added and the closing after. From
        // 1000, a line with 300 in and 50 out shows 1000 and 1250, and the account's next line
        // opens with 1250.
        line.set(pocatek, balance).set(cm_poc, currency_balance);
        balance += line[prijem] - line[vydej];
        currency_balance += line[cm_prijem] - line[cm_vydej];
        line.set(konec, balance).set(cm_konec, currency_balance);
        // The balances ran over the whole year; the conditions choose what is shown of it.
        const bool shown = (!conditions.obdobi || within(line[obdobi], *conditions.obdobi)) &&
                           (!conditions.vypisy || within(line[vypis], *conditions.vypisy)) &&
                           (!conditions.datum || within(line[datum], *conditions.datum));
        // A line that is not shown has already moved the balances, so the first line shown opens
        // with the right amount.
        if (shown)
            result.append(result.blank().copy_from(line));
    }
    return result;
}

bool tisk_bankovnich_vypisu(Kh& kh, const BankBookConditions& conditions, BankBookShape shape, const QString& file,
                            XlsStyle style) {
    if (shape == BankBookShape::DailyTurnover) {
        const MemoryRows lines = daily_turnovers(kh, conditions);
        // Tested before the file is looked at, so an empty selection writes no file.
        if (lines.is_empty()) {
            kh.oznam("Žádný doklad neodpovídá Vaší podmínce.");
            return false;
        }
        if (!file.isEmpty())
            return copytoxls(kh, lines, file, style);
        // One line of a foreign-currency account is enough to print the whole list in the layout
        // "obraty_pl2".
        const bool in_currencies = lines.first([](const Row& line) { return line[TISK_PL::cm]; }).has_value();
        tiskw(kh, PrintJob(in_currencies ? "obraty_pl2" : "obraty_pl", lines)
                      .value("napis", "Pohyby v bance ")
                      .value("podminka", turnover_text(conditions)));
        return true;
    }

    const std::vector<Row> items = bank_book_rows(kh, conditions);
    if (items.empty()) {
        kh.oznam("Žádný doklad neodpovídá Vaší podmínce.");
        return false;
    }
    const SchemaPointer schema = kh.table(PLATBY::table).schema();
    // What the three item layouts share: the conditions as the heading, and the account of each
    // row found in UCTYB by its BANPL.
    const auto job = [&](const char* layout, SchemaPointer rows_schema, std::vector<Row> rows) {
        return PrintJob(layout, rows_schema, std::move(rows))
            .value("napis", conditions.text())
            .lookup("UCTYB", kh.table(UCTYB::table), "DRUUC", "BANPL");
    };
    if (shape == BankBookShape::Posting) {
        // The item's own fields stay in the extended schema, so the layout and the export can read
        // them beside the posting.
        const SchemaPointer extended = schema->extended({XUCET, XSTR, XZAK, XCASTKA, XSTRANA, XOPAK, SFAKTURA});
        const std::vector<Row> rows = posting_rows(kh, items, extended);
        if (!file.isEmpty())
            return copytoxls(kh, export_rows(rows, true), file, style);
        // Summed over the items and not over the printed rows, where an item repeats for each of
        // its lines: 500 posted on three lines would count as 1500.
        Decimal total;
        for (const Row& item : items)
            total += item[CASPL];
        tiskw(kh, job("r0banku", extended, rows).value("sum_castka", total));
        return true;
    }
    // Crowns and Currencies export the same columns; the two shapes differ only in print.
    if (!file.isEmpty())
        return copytoxls(kh, export_rows(items, false), file, style);
    if (shape == BankBookShape::Crowns)
        tiskw(kh, job("r0bankw", schema, items));
    else
        tiskw(kh, job("r0bankw2", schema, items).lookup("MENY", kh.table(MENY::table), "MENA", "MENAPL"));
    return true;
}

}
