/*
 * Collects the booked invoices of one side that match the user's choice and prints a routing sheet
 * for each. The choice is checked first, then turned into one filter over the invoice table, and a
 * long run has to be confirmed. Each invoice is then loaded, its posting lines are replaced by
 * those stored in the journal, and its sheet is added to the batch. Printing comes once, after the
 * loop, so a refusal or a declined question prints nothing.
 */
#include "invoices/routing_reprint.h"

#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "frame/kh.h"
#include "posting/faktura.h"
#include "posting/kinds.h"
#include "posting/routing_sheets.h"

#include <set>

namespace vorn {
namespace {

using namespace FAKTURY;

/// More sheets than this are printed only after asking.
constexpr int sheets_without_asking = 10;

}

bool reprint_routing_sheets(Kh& kh, const RoutingReprint& choice) {
    std::set<int> numbers;
    // Zero marks an unfilled field of the form, and the set drops a number typed twice.
    for (const int number : choice.numbers)
        if (number != 0)
            numbers.insert(number);
    if (choice.way == RoutingReprint::Way::List && numbers.empty()) {
        kh.stop("Vyplňte sborníkova čísla faktur.");
        return false;
    }
    // Equal bounds pass and select a single number.
    if (choice.way == RoutingReprint::Way::Interval && choice.from > choice.to) {
        kh.stop("Vyplňte správně hranice intervalu.");
        return false;
    }

    const QString own_type =
        choice.side == invoice_side::received ? document_type::received_invoice : document_type::issued_invoice;
    // Invoices posted before the fiscal year are left out for all three ways of choosing, even
    // when their number matches.
    const int year_start = kh.firm().urok1;
    const std::vector<Row> chosen = kh.table(FAKTURY::table).rows([&](const Row& invoice) {
        if (invoice[SMEFA] != choice.side || invoice[OBDFA] < year_start)
            return false;
        if (!choice.kind.isEmpty() && invoice[DRUFA] != choice.kind)
            return false;
        switch (choice.way) {
        case RoutingReprint::Way::List:
            return numbers.contains(invoice[SBOFA]);
        case RoutingReprint::Way::Interval:
            return choice.from <= invoice[SBOFA] && invoice[SBOFA] <= choice.to;
        case RoutingReprint::Way::Period:
            return invoice[OBDFA] == choice.period;
        }
        return false;
    });
    const int count = int(chosen.size());
    // Ten sheets print at once, the eleventh brings the question.
    if (count > sheets_without_asking &&
        !kh.ask(kh.tx("Je vybráno ") + QString::number(count) + kh.tx(" průvodek.") + "\n\n" +
                kh.tx("Opravdu si přejete tento počet zobrazit a vytisknout ?"))) {
        kh.stop("Doklady nebyly vytištěny.");
        return false;
    }

    RoutingSheets sheets(kh);
    Faktura invoice(kh);
    int done = 0;
    for (const Row& stored : chosen) {
        kh.notice(kh.tx("Vyhledávám doklad ") + QString::number(++done) + kh.tx(" z ") + QString::number(count));
        invoice.nacti(stored[ID]);
        // Emptied first, so that the sheet shows the journal's lines and not those that came with
        // the loaded invoice. Journal lines with the same document id but another document type
        // are passed over.
        invoice.doklad.zap();
        for (const Row& line : kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, stored[ID]))
            if (line[HLAKNIF::DTYP] == own_type)
                invoice.doklad.add_stored_line(line);
        sheets.pruvodka(invoice);
    }
    sheets.print();
    return true;
}

}
