/*
 * Builds the payment balance in memory and prints it or writes it to a spreadsheet. rows() first
 * appends an opening line for the desks and one for the accounts, each summed over its table, then
 * one line for each due day. A last pass walks the lines as appended and fills in the running
 * balance, so the opening lines have to come before those of the invoices.
 */
#include "ledger/payment_forecast.h"

#include "dictionary/faktury.h"
#include "dictionary/pokl.h"
#include "dictionary/uctyb.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"

#include <map>

namespace vorn {

using namespace BILANCE;

PaymentForecast PaymentForecast::proposed(Kh& kh) {
    const Date today = kh.datum();
    return {.datump = today - 1, .datum1 = today.add_months(-1), .datum2 = today.add_months(1)};
}

MemoryRows PaymentForecast::rows(Kh& kh) const {
    MemoryRows lines(columns);
    const ConsistentRead moment(kh.session());
    const auto balance_line = [&](const Table& units, const AnyField& balance, const char* kind, const char* text) {
        if (units.is_empty())
            return;
        Decimal sum;
        units.scan([&](const Row& unit) { sum += unit.value(balance).to_decimal(); });
        Row line = lines.blank();
        lines.append(line.set(DRUH, kind).set(POPIS, text).set(DAT, datump).set(POCATEK, sum));
    };
    balance_line(kh.table(POKL::table), POKL::ZUSTPO, "P", "Zůstatek v pokladně k");
    balance_line(kh.table(UCTYB::table), UCTYB::ZUSTUC, "B", "Zůstatek v bance k");

    // What falls due up to the balance date is folded into the line of that date.
    std::map<Date, std::pair<Decimal, Decimal>> due;
    kh.table(FAKTURY::table).scan([&](const Row& invoice) {
        using namespace FAKTURY;
        const Date day = invoice[DATFA];
        if (invoice[ZRUFA] || day < datum1 || datum2 < day)
            return;
        // With datump on the 10th, invoices due on the 3rd and on the 10th share one entry. The
        // map hands the days back in date order, which the running balance needs.
        auto& [receipts, expenses] = due[std::max(day, datump)];
        (invoice[SMEFA] == "D" ? expenses : receipts) += invoice[ZBYFA];
    });
    for (const auto& [day, sums] : due) {
        Row line = lines.blank();
        line.set(DRUH, "F").set(DAT, day).set(POPIS, day == datump ? "Splatné faktury do" : "Splatné faktury");
        lines.append(line.set(PRIJEM, sums.first).set(VYDEJ, sums.second));
    }

    Decimal running;
    for (Row line : lines.rows()) {
        // Desks holding 100 and accounts holding 50 bring the balance to 150; a day with receipts
        // of 30 and expenses of 20 then opens at 150 and closes at 160.
        if (line[DRUH] == "F") {
            line.set(POCATEK, running);
            running += line[PRIJEM] - line[VYDEJ];
        } else {
            running += line[POCATEK];
        }
        lines.update(line.set(KONEC, running));
    }
    return lines;
}

bool PaymentForecast::tiskni(Kh& kh, const QString& file) const {
    const MemoryRows lines = rows(kh);
    if (!file.isEmpty())
        return copytoxls(kh, lines, file, XlsStyle::Plain);
    tiskw(kh, PrintJob("r0bilance", lines).value("datump", datump).value("datum1", datum1).value("datum2", datum2));
    return true;
}

}
