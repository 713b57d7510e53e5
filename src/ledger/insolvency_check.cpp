/*
 * Reads insolvency register records out of plain text, finds the debts of the listed companies
 * among issued invoices, and prints the result. The steps run in that order: the text becomes rows
 * in memory, matching copies each of them into a result row and adds invoice count and debt where
 * found, and the report takes those rows. Records without a debt are kept too, so the result has
 * as many rows as the input.
 */
#include "ledger/insolvency_check.h"

#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "platform/base/text.h"

#include <map>

namespace vorn {
namespace {

constexpr int record_lines = 7;

/// From a position counted from 1, at most `length` characters.
QString from(const QString& line, int position, int length) {
    // Positions in the register text are counted from 1, QString from 0.
    return line.mid(position - 1, length);
}

// Stops at the first character that is not a digit, so "12345678 x" gives 12345678 and empty text
// gives 0. The limit ends the loop after at most 12 significant digits, well before qint64 could
// overflow.
qint64 leading_digits(const QString& text) {
    qint64 value = 0;
    for (const QChar character : text) {
        if (!character.isDigit() || value > 99'999'999'999)
            break;
        value = value * 10 + character.digitValue();
    }
    return value;
}

}

MemoryRows read_register_text(const QString& text) {
    using namespace INSOLV1;
    // Line ends are unified first, "\r\n" before a lone "\r", since the other order would turn one
    // line end into two and shift every line of a record.
    const QStringList lines = QString(text).replace("\r\n", "\n").replace(u'\r', u'\n').split(u'\n');
    MemoryRows records(columns);
    for (int index = 0; index + 1 < lines.size(); ++index) {
        if (!lines[index].startsWith("Spisová značka:"))
            continue;
        // The label takes 15 characters and a space follows, so the value begins at position 17.
        Row record = records.blank().set(SPIS_ZN, from(lines[index], 17, 60));
        // Lines past the end of the text read as empty, so a record cut short is still kept with
        // the fields found so far.
        const auto line = [&](int offset) { return index + offset < lines.size() ? lines[index + offset] : QString(); };
        if (const QString name = line(1); name.startsWith("Jméno/název:"))
            record.set(JMENO, from(name, 13, 40).trimmed());
        if (const QString number = line(2); number.startsWith("IČ:"))
            record.set(ICO, from(number, 5, 12).trimmed());
        if (const QString birth = line(3); birth.startsWith("Rodné číslo")) {
            // The last slash divides the number from the date of birth, as slashes may also stand
            // earlier in the line. With it at index 38, the number is taken from indexes 26 to 37
            // and the date from 39. A slash before index 27, or none, leaves both fields blank.
            const auto slash = birth.lastIndexOf(u'/');
            if (slash + 1 > 27)
                record.set(RC, birth.mid(26, slash - 26).trimmed()).set(DAT_NAR, birth.mid(slash + 1, 20).trimmed());
        }
        if (const QString address = line(4); address.startsWith("Bydliště:"))
            record.set(ADRESA, from(address, 11, 60).trimmed());
        else if (address.startsWith("Sídlo:"))
            record.set(ADRESA, from(address, 8, 60).trimmed());
        if (const QString state = line(5); state.startsWith("Stav řízení:"))
            record.set(STAV, from(state, 14, 20).trimmed());
        if (const QString dated = line(6); dated.contains(u':'))
            record.set(DATUM, dated.mid(dated.indexOf(u':') + 3, 10).trimmed());
        records.append(record);
        // Together with the loop's own step this moves on by seven lines: after a heading at index
        // 0 the search continues at 7.
        index += record_lines - 1;
    }
    return records;
}

InsolvencyMatch match_debtors(Kh& kh, const RowSet& records) {
    struct Debt {
        int pocet = 0;
        Decimal dluzi;
    };
    // The open issued invoices per partner and per company number on the invoice.
    std::map<std::pair<qint64, qint64>, Debt> groups;
    kh.table(FAKTURY::table).scan([&](const Row& invoice) {
        using namespace FAKTURY;
        // Received and cancelled invoices do not count as a customer's debt.
        if (invoice[SMEFA] != "O" || invoice[ZRUFA])
            return;
        Debt& debt = groups[{invoice[CFMFA], invoice[ICOFA]}];
        ++debt.pocet;
        debt.dluzi += invoice[ZBYFA];
    });
    // Adds up every group that matches, and returns nothing if none does, which keeps "no
    // invoices" distinct from a total of zero.
    const auto sum_where = [&](auto&& matches) {
        std::optional<Debt> total;
        for (const auto& [key, debt] : groups)
            if (matches(key)) {
                total = total.value_or(Debt{});
                total->pocet += debt.pocet;
                total->dluzi += debt.dluzi;
            }
        return total;
    };
    InsolvencyMatch result;
    records.scan([&](const Row& record) {
        const qint64 number = leading_digits(record[INSOLV1::ICO].trimmed());
        std::optional<Debt> debt;
        // A missing number must not be searched for, as 0 would match invoices that carry no
        // partner or company number.
        if (number != 0) {
            // The partner number is tried first, the company number on the invoice only if that
            // finds nothing. For 12345678 with no such partner, groups (25, 12345678) with 2
            // invoices for 300 and (31, 12345678) with 1 for 100 give 3 invoices and 400.
            debt = sum_where([&](const auto& key) { return key.first == number; });
            if (!debt)
                debt = sum_where([&](const auto& key) { return key.second == number; });
        }
        using namespace INSOLV0;
        Row row = result.rows.blank()
                      .set(SPIS_ZN, record[INSOLV1::SPIS_ZN])
                      .set(JMENO, record[INSOLV1::JMENO])
                      .set(ICO, record[INSOLV1::ICO])
                      .set(RC, record[INSOLV1::RC])
                      .set(ADRESA, record[INSOLV1::ADRESA])
                      .set(STAV, record[INSOLV1::STAV]);
        if (debt) {
            row.set(POCET, debt->pocet).set(DLUZI, debt->dluzi);
            // Counts register records with a debt, not invoices.
            ++result.matches;
        }
        result.rows.append(row);
    });
    return result;
}

void tisk_insolvence(Kh& kh, const MemoryRows& matched) {
    tiskw(kh, PrintJob("r_insolv1", matched));
}

}
