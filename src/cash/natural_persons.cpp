/*
 * Collects what was bought from partners marked as natural persons, out of cash expenses and
 * received invoices, and prints it or writes it to a workbook. Both sources append to one set of
 * rows in a common layout, which is sorted once they are complete. A single partner lookup serves
 * twice: it decides whether a document counts, and later it supplies the partner's details.
 */
#include "cash/natural_persons.h"

#include "dictionary/afm.h"
#include "dictionary/faktury.h"
#include "dictionary/pokladna.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "frame/tiskw.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"

namespace vorn {
namespace {

// Holds either the amount of one document or the running sum of the parts split from it.
struct Amount {
    Decimal crowns;
    Decimal currency;
};

void take_partner(Row& line, const Row& partner) {
    line.set(POM::ico, partner[AFM::FICO])
        .set(POM::dic, partner[AFM::FDIC])
        .set(POM::nazev1, partner[AFM::FNA1])
        .set(POM::nazev2, partner[AFM::FNA2])
        .set(POM::ulice, partner[AFM::FULI])
        .set(POM::PSC, partner[AFM::FPSC])
        .set(POM::mesto, partner[AFM::FOBE]);
}

// The amounts come from the caller and not from the document, because the head of a split document
// is reported with less than it holds. The currency columns stay zero or empty for a document in
// crowns.
Row cash_line(MemoryRows& lines, const Row& document, const Amount& expense) {
    using namespace POKLADNA;
    const bool foreign = document[CIZMPO];
    return lines.blank()
        .set(POM::obdobi, document[OBDPO])
        .set(POM::pf, "P")
        .set(POM::druh, document[OZNPO])
        .set(POM::intcis, document[CVUPO])
        .set(POM::typpo, document[TYPPO])
        .set(POM::datum, document[DATPO])
        .set(POM::cislo, document[CISPO])
        .set(POM::castka, expense.crowns)
        .set(POM::castka_cm, foreign ? expense.currency : Decimal())
        .set(POM::kurs, foreign ? document[KURSPO] : Decimal())
        .set(POM::mena, foreign ? document[MENAPO] : QString())
        .set(POM::popis1, document[NAZPO])
        .set(POM::popis2, document[NAZ2PO])
        .set(POM::cfm, document[CFMPO]);
}

// Dated by ZPLFA, the same field that the request's range is tested against, while the period
// remains that of the invoice. The type column is left blank, as it is filled for cash lines only.
Row invoice_line(MemoryRows& lines, const Row& invoice) {
    using namespace FAKTURY;
    const bool foreign = invoice[CIZMFA];
    return lines.blank()
        .set(POM::obdobi, invoice[OBDFA])
        .set(POM::pf, "F")
        .set(POM::druh, invoice[DRUFA])
        .set(POM::intcis, invoice[SBOFA])
        .set(POM::datum, invoice[ZPLFA])
        .set(POM::cislo, invoice[CISFA])
        .set(POM::castka, invoice[CASFA])
        .set(POM::castka_cm, foreign ? invoice[CASMFA] : Decimal())
        .set(POM::kurs, foreign ? invoice[KURSFA] : Decimal())
        .set(POM::mena, foreign ? invoice[MENAFA] : QString())
        .set(POM::popis1, invoice[AD1FA])
        .set(POM::popis2, invoice[AD2FA])
        .set(POM::cfm, invoice[CFMFA]);
}

void add_cash(Kh& kh, MemoryRows& lines, const NaturalPersonsRequest& request,
              const std::function<std::optional<Row>(qint64)>& natural_person) {
    using namespace POKLADNA;
    // Both end dates belong to the range. The partner lookup comes last, so it runs only for rows
    // that have passed the cheaper tests.
    const auto counts = [&](const Row& row) {
        return row[CFMPO] != 0 && !cash_book.is_receipt(row) && row[DATPO] >= request.from &&
               row[DATPO] <= request.to && natural_person(row[CFMPO]);
    };
    // Kept in a vector because it is walked twice: a head may come before its parts, so all the
    // parts must be summed before any line is made.
    const std::vector<Row> reported = kh.table(POKLADNA::table).rows(counts);
    // The parts of a split document inherit its partner, so the head keeps only what they leave.
    std::map<QString, Amount> in_parts;
    // IDH holds the ID of the head. Only parts that are themselves reported are summed; a part
    // outside the dates, for example, is not deducted and stays within the head's amount.
    for (const Row& row : reported)
        if (!row[IDH].isEmpty()) {
            Amount& part = in_parts[row[IDH]];
            part.crowns += row[CASPOV];
            part.currency += row[CASPOVM];
        }
    for (const Row& row : reported) {
        Amount expense{row[CASPOV], row[CASPOVM]};
        // A head of 1000 with reported parts of 300 and 200 is left with 500, so the three lines
        // together still make 1000.
        if (const auto parts = in_parts.find(row[ID]); parts != in_parts.end()) {
            expense.crowns -= parts->second.crowns;
            expense.currency -= parts->second.currency;
        }
        // A head split completely, such as 1000 into 600 and 400, leaves nothing and gets no line
        // of its own.
        if (expense.crowns == 0)
            continue;
        Row line = cash_line(lines, row, expense);
        // The filter let through only rows whose partner was found, so the optional holds a value
        // here.
        take_partner(line, *natural_person(row[CFMPO]));
        lines.append(line);
    }
}

void add_invoices(Kh& kh, MemoryRows& lines, const NaturalPersonsRequest& request,
                  const std::function<std::optional<Row>(qint64)>& natural_person) {
    using namespace FAKTURY;
    // An invoice without a payment date, settled by a write-off, or with a zero or negative amount
    // is not a purchase for this report.
    const auto counts = [&](const Row& row) {
        return row[SMEFA] == invoice_side::received && row[CFMFA] != 0 && row[CASFA] > 0 &&
               row[ZPUFA] != settled_by::write_off && !row[ZPLFA].is_empty() && row[ZPLFA] >= request.from &&
               row[ZPLFA] <= request.to && natural_person(row[CFMFA]);
    };
    for (const Row& row : kh.table(FAKTURY::table).rows(counts)) {
        Row line = invoice_line(lines, row);
        take_partner(line, *natural_person(row[CFMFA]));
        lines.append(line);
    }
}

}

MemoryRows natural_person_purchases(Kh& kh, const NaturalPersonsRequest& request) {
    MemoryRows lines(POM::columns);
    Table& partners = kh.table(AFM::table);
    // Answers nothing both for an unknown number and for a partner without the natural person
    // mark, so callers need a single test.
    const auto natural_person = [&partners](qint64 number) -> std::optional<Row> {
        auto partner = partners.find(AFM::FCIS, number);
        return partner && (*partner)[AFM::FFYZ] ? partner : std::nullopt;
    };
    if (request.cash)
        add_cash(kh, lines, request, natural_person);
    if (request.invoices)
        add_invoices(kh, lines, request, natural_person);
    // Sorting after both sources mixes them: a partner's cash expense of 2 March comes before his
    // invoice paid on 5 March.
    lines.sort({POM::cfm, POM::datum});
    return lines;
}

bool print_natural_persons(Kh& kh, const NaturalPersonsRequest& request, const QString& file) {
    const MemoryRows lines = natural_person_purchases(kh, request);
    // Checked before the file is considered, so an empty result writes no workbook.
    if (lines.is_empty()) {
        kh.inform(kh.tx("Žádné platby nevyhovují zadané podmínce."));
        return false;
    }
    if (!file.isEmpty())
        return copytoxls(kh, lines, file, XlsStyle::Plain);
    tiskw(kh, PrintJob("r0fyzicke", lines).value("datum_od", request.from).value("datum_do", request.to));
    return true;
}

}
