/*
 * Builds the print jobs for a document held in the editor, as a copy or as sums, and for one
 * already stored, and hands them to tiskw. The editor prints read lines_with_amount and take kind
 * and number from the InternalDocument; the stored print takes its rows and header from the
 * caller.
 */
#include "documents/document_prints.h"

#include "dictionary/anucty.h"
#include "dictionary/doklad1.h"
#include "dictionary/str.h"
#include "documents/internal_document.h"
#include "frame/kh.h"
#include "frame/tiskw.h"

namespace vorn {
namespace {

namespace SUMS {
inline constexpr auto UCET = fields::number("UCET", 8);
inline constexpr auto STR = fields::number("STR", 3);
inline constexpr auto MD = fields::decimal("MD", 16, 2);
inline constexpr auto DAL = fields::decimal("DAL", 16, 2);
inline constexpr auto NAZ_UCT = fields::text("NAZ_UCT", 30);
inline constexpr auto NAZ_STR = fields::text("NAZ_STR", 20);
inline constexpr AnyField columns[] = {UCET, STR, MD, DAL, NAZ_UCT, NAZ_STR};
}

PrintJob document_job(const QString& layout, InternalDocument& document) {
    const std::vector<Row> lines = document.lines_with_amount();
    return PrintJob(layout, document.lines().schema(), lines)
        .value("druh", document.druh())
        .value("doklad", document.ncislo());
}

}

void print_document_copy(Kh& kh, InternalDocument& document) {
    // The opening balance has a layout of its own and is printed without the DOKL_OD preference.
    if (document.arguments().is_opening())
        return tiskw(kh, document_job("r0doklzw", document));
    tiskw(kh, document_job("r0doklw", document).prefer("DOKL_OD"));
}

void print_turnovers(Kh& kh, InternalDocument& document) {
    // The map brings the sums out by account, then by centre. On account 221, lines of MD 100 and
    // DAL 40 at centre 1 and of MD 50 at centre 2 give two rows: 100 and 40, then 50 and 0.
    std::map<std::pair<int, int>, Row> sums;
    MemoryRows rows(SUMS::columns);
    for (const Row& line : document.lines_with_amount()) {
        const std::pair key{line[DOKLAD1::UCET], line[DOKLAD1::STR]};
        auto found = sums.find(key);
        if (found == sums.end()) {
            Row sum = rows.blank();
            const auto account = kh.table(ANUCTY::table).find(ANUCTY::AUCET, key.first);
            const auto centre = kh.table(STR::table).find(STR::SCIS, key.second);
            sum.set(SUMS::UCET, key.first)
                .set(SUMS::STR, key.second)
                .set(SUMS::NAZ_UCT, account ? (*account)[ANUCTY::ANAZEV] : QString())
                .set(SUMS::NAZ_STR, centre ? (*centre)[STR::SNAZ] : QString());
            found = sums.emplace(key, sum).first;
        }
        found->second.add(SUMS::MD, line[DOKLAD1::MD]).add(SUMS::DAL, line[DOKLAD1::DAL]);
    }
    // Rows are appended after the last line, as the sums grow until then.
    for (const auto& [key, sum] : sums)
        rows.append(sum);
    tiskw(kh, PrintJob("r0sumdok", rows).value("druh", document.druh()).value("doklad", document.ncislo()));
}

void print_stored_document(Kh& kh, const MemoryRows& lines, const Row& header) {
    tiskw(kh, PrintJob("r0opisw", lines).record("IDOKLADY", header).value("strana1", 0));
}

}
