/*
 * Edits, deletes, exchanges and prints stored accounting documents, each made of a header in
 * IDOKLADY, lines in KNIHA tied to it by DID, and DANE_ID records tied by ID_IDOKL. The identity
 * holds them together, but the document number is repeated in header and lines, so code that
 * renumbers has to write both. Header edits, moves and deletions run in a transaction, and
 * row_changed follows once it is over. The prints gather rows in memory, the copies add names
 * through named_lines, and the result goes to tiskw or to a spreadsheet.
 */
#include "documents/document_list.h"

#include "dictionary/anucty.h"
#include "dictionary/dane_id.h"
#include "dictionary/dod.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/str.h"
#include "documents/numbering.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "platform/xbase/transaction.h"

namespace vorn {
namespace {

/// The lines of a document in the order of the file.
std::vector<Row> lines_of(Kh& kh, const QString& id) {
    return kh.table(KNIHA::table).rows([&](const Row& line) { return line[KNIHA::DID] == id; });
}

namespace NAMED {
// Columns added to those of KNIHA: the record number of the line, and the names found for its
// account and centre.
inline constexpr auto RECN = fields::integer("RECN");
inline constexpr auto NAZ_UCT = fields::text("NAZ_UCT", 30);
inline constexpr auto NAZ_STR = fields::text("NAZ_STR", 20);
}

namespace POM_XLS {
// The sheet has DATUM and DRUH where KNIHA has DAT and DDRUH, so print_copies sets these two
// itself after copying the rest.
inline constexpr auto DATUM = fields::date("DATUM");
inline constexpr auto DRUH = fields::text("DRUH", 2);
inline constexpr AnyField columns[] = {KNIHA::OBDOBI,  DATUM,       DRUH,           KNIHA::DOKLAD, KNIHA::UCET,
                                       NAMED::NAZ_UCT, KNIHA::STR,  NAMED::NAZ_STR, KNIHA::ZAK,    KNIHA::MD,
                                       KNIHA::DAL,     KNIHA::POZN, KNIHA::SPARZN};
}

/// Lines with the names of their accounts and centres, as the copies print them.
MemoryRows named_lines(Kh& kh, const std::vector<Row>& lines) {
    // KNIHA's columns come first and the three added ones after them. Lines keep the order they
    // come in, and a line whose account or centre is not on file stays in with an empty name.
    std::vector<AnyField> columns(std::begin(KNIHA::columns), std::end(KNIHA::columns));
    columns.insert(columns.end(), {NAMED::RECN, NAMED::NAZ_UCT, NAMED::NAZ_STR});
    MemoryRows named(columns);
    for (const Row& line : lines) {
        Row row = named.blank();
        row.copy_from(line);
        const auto account = kh.table(ANUCTY::table).find(ANUCTY::AUCET, line[KNIHA::UCET]);
        const auto centre = kh.table(STR::table).find(STR::SCIS, line[KNIHA::STR]);
        named.append(row.set(NAMED::RECN, static_cast<int>(line.number()))
                         .set(NAMED::NAZ_UCT, account ? (*account)[ANUCTY::ANAZEV] : QString())
                         .set(NAMED::NAZ_STR, centre ? (*centre)[STR::SNAZ] : QString()));
    }
    return named;
}

}

namespace {

/// Inside the edit's transaction: writes the header, and carries a new period and kind to the lines and records.
Verdict write_header(Kh& kh, const Row& edited) {
    Table& headers = kh.table(IDOKLADY::table);
    auto stored = headers.find(IDOKLADY::ID, edited[IDOKLADY::ID]);
    if (!stored)
        return Verdict::refuses("Doklad nebyl opraven.");
    // Starts from the header as stored and takes over the listed fields, so a number, line count
    // or turnover in the edited row does not reach the file.
    Row header = *stored;
    for (const AnyField& field :
         {AnyField(IDOKLADY::DAT), AnyField(IDOKLADY::DATUSKUT), AnyField(IDOKLADY::POZN), AnyField(IDOKLADY::UCTOVAL),
          AnyField(IDOKLADY::ZAUCT), AnyField(IDOKLADY::ODPOVED), AnyField(IDOKLADY::OPRAVY)})
        header.set_value(field, edited.value(field));
    const int period = edited[IDOKLADY::OBDOBI];
    const QString kind = edited[IDOKLADY::DRUH];
    // The lines repeat both period and kind, the DANE_ID records the period, so a change has to be
    // written to them together with the header.
    if (period != header[IDOKLADY::OBDOBI] || kind != header[IDOKLADY::DRUH]) {
        header.set(IDOKLADY::OBDOBI, period).set(IDOKLADY::DRUH, kind);
        for (Row& line : lines_of(kh, header[IDOKLADY::ID]))
            kh.table(KNIHA::table).update(line.set(KNIHA::OBDOBI, period).set(KNIHA::DDRUH, kind));
        for (Row& record : kh.table(DANE_ID::table).find_all(DANE_ID::ID_IDOKL, header[IDOKLADY::ID]))
            kh.table(DANE_ID::table).update(record.set(DANE_ID::OBDOBI, period));
    }
    headers.update(header);
    return Verdict::stores();
}

}

bool edit_header(Kh& kh, const Row& edited) {
    if (!save_and_tell(kh, "edit_header", [&](Transaction&) { return write_header(kh, edited); }))
        return false;
    kh.row_changed(edited[IDOKLADY::ID]);
    return true;
}

void delete_document(Kh& kh, const QString& id) {
    Transaction transaction(kh.session());
    Table& headers = kh.table(IDOKLADY::table);
    Table& book = kh.table(KNIHA::table);
    const auto found = headers.find(IDOKLADY::ID, id);
    if (!found)
        return;
    // The number and kind are still needed after the record is removed, so a copy is kept.
    const Row deleted = *found;
    book.remove_where([&](const Row& line) { return line[KNIHA::DID] == id; });
    kh.table(DANE_ID::table).remove_where([&](const Row& record) { return record[DANE_ID::ID_IDOKL] == id; });
    headers.remove(deleted);

    const qint64 number = deleted[IDOKLADY::DOKLAD];
    const QString kind = deleted[IDOKLADY::DRUH];
    // A reserved number stands outside the running series, so its removal leaves no gap to close.
    if (!is_reserved_number(number)) {
        // With DCDOKJ set each kind has its own series; otherwise one series runs through all
        // kinds. Numbers from closing_number up stay put. Deleting 3 from 1, 2, 3, 4, 5 turns 4
        // into 3 and 5 into 4, while under separate series a 4 of another kind stays 4.
        const bool by_kind = kh.dod()[DOD::DCDOKJ];
        const auto later = [&](qint64 other) { return other > number && other < closing_number; };
        for (Row& header : headers.rows()) {
            if (later(header[IDOKLADY::DOKLAD]) && (!by_kind || header[IDOKLADY::DRUH] == kind))
                headers.update(header.set(IDOKLADY::DOKLAD, header[IDOKLADY::DOKLAD] - 1));
        }
        // The headers have to be renumbered before this loop. In one common series a line's number
        // is lowered by the same rule as its header's; under separate series the line takes the
        // number its header now has, and a line without a header is left alone.
        for (Row& line : book.rows()) {
            if (!by_kind) {
                if (later(line[KNIHA::DOKLAD]))
                    book.update(line.set(KNIHA::DOKLAD, line[KNIHA::DOKLAD] - 1));
            } else if (line[KNIHA::DDRUH] == kind) {
                if (const auto header = headers.find(IDOKLADY::ID, line[KNIHA::DID]))
                    if (line[KNIHA::DOKLAD] != (*header)[IDOKLADY::DOKLAD])
                        book.update(line.set(KNIHA::DOKLAD, (*header)[IDOKLADY::DOKLAD]));
            }
        }
        reset_counter(kh, kind);
    }
    transaction.commit();
    kh.row_changed(id);
}

namespace {

/// Inside the move's transaction: swaps the document with its neighbour, or answers why it cannot.
Verdict write_move(Kh& kh, const QString& id, bool up, const QString& kind) {
    Table& headers = kh.table(IDOKLADY::table);
    Table& book = kh.table(KNIHA::table);
    // Neighbours are sought in file order within the kind asked for, so the two documents need not
    // lie next to each other in the file.
    const std::vector<Row> listed =
        headers.rows([&](const Row& row) { return kind.isEmpty() || row[IDOKLADY::DRUH] == kind; });
    const auto current =
        std::find_if(listed.begin(), listed.end(), [&](const Row& row) { return row[IDOKLADY::ID] == id; });
    const auto refuse = [] { return Verdict::refuses("Tento doklad nelze přesunout !"); };
    if (current == listed.end())
        return refuse();
    if ((up && (*current)[IDOKLADY::DOKLAD] < 1) || (!up && (*current)[IDOKLADY::DOKLAD] == 0))
        return refuse();
    if ((up && current == listed.begin()) || (!up && current + 1 == listed.end()))
        return refuse();
    Row upper = up ? *(current - 1) : *current;
    Row lower = up ? *current : *(current + 1);
    // The neighbour is tested too, so an ordinary document cannot change places with one that has
    // a reserved number.
    if (is_reserved_number(upper[IDOKLADY::DOKLAD]) || is_reserved_number(lower[IDOKLADY::DOKLAD]))
        return refuse();

    // The numbers the two documents will carry afterwards. In a common series, or within one kind,
    // they are swapped so that each number stays at its place in the file: when 5 and 6 change
    // places, the former 6 becomes 5. Under separate series, documents of different kinds keep
    // their own numbers.
    qint64 upper_number = upper[IDOKLADY::DOKLAD];
    qint64 lower_number = lower[IDOKLADY::DOKLAD];
    if (!kh.dod()[DOD::DCDOKJ] || upper[IDOKLADY::DRUH] == lower[IDOKLADY::DRUH])
        std::swap(upper_number, lower_number);

    // The lines of both lie again in the places they took, the lower document's first.
    const std::vector<Row> upper_lines = lines_of(kh, upper[IDOKLADY::ID]);
    const std::vector<Row> lower_lines = lines_of(kh, lower[IDOKLADY::ID]);
    // These are the records of both line lists together, in file order. All three are read before
    // the first write, because lay overwrites records whose contents are still to be laid
    // elsewhere.
    std::vector<Row> places = book.rows([&](const Row& line) {
        return line[KNIHA::DID] == upper[IDOKLADY::ID] || line[KNIHA::DID] == lower[IDOKLADY::ID];
    });
    std::size_t place = 0;
    // Puts one document's lines into the next free places. With the upper document at records 10
    // and 11 and the lower at 12, the lower's line goes to 10 and the upper's two to 11 and 12.
    // The counter place runs on between the calls, so the lower document has to be laid first. The
    // header's count and turnover are worked out again from the lines laid.
    const auto lay = [&](const std::vector<Row>& lines, qint64 number, Row& header) {
        Decimal turnover;
        int count = 0;
        for (const Row& line : lines) {
            Row target = place < places.size() ? places[place++] : book.blank();
            target.copy_from(line);
            target.set(KNIHA::DOKLAD, number);
            // A row with a record number is rewritten where it lies; a blank one has none and is
            // appended.
            target.number() ? book.update(target) : void(book.append(target));
            turnover += line[KNIHA::MD];
            ++count;
        }
        header.set(IDOKLADY::DOKLAD, number).set(IDOKLADY::POC, count).set(IDOKLADY::OBRAT, turnover);
    };
    Row moved_lower = lower;
    Row moved_upper = upper;
    lay(lower_lines, lower_number, moved_lower);
    lay(upper_lines, upper_number, moved_upper);
    // The headers exchange contents, not records: the upper record receives the lower document and
    // the other way round. ID travels with the contents, so DANE_ID records need no change.
    Row upper_place = upper;
    Row lower_place = lower;
    headers.update(upper_place.copy_from(moved_lower));
    headers.update(lower_place.copy_from(moved_upper));
    return Verdict::stores();
}

}

bool move_document(Kh& kh, const QString& id, bool up, const QString& kind) {
    if (!save_and_tell(kh, "move_document", [&](Transaction&) { return write_move(kh, id, up, kind); }))
        return false;
    kh.row_changed(id);
    kh.notice("Doklad byl přesunut.");
    return true;
}

bool CopyScope::admits(Kh& kh, int obdobi) const {
    if (!from_year_start)
        return obdobi == period;
    // With a year that starts at 202401 and period 202403, this admits 202401 to 202403. The
    // firm's urokp is admitted as well, whichever period was chosen.
    return obdobi == kh.firm().urokp || (obdobi >= kh.firm().urok1 && obdobi <= period);
}

void print_copy(Kh& kh, const QString& id) {
    kh.notice("Moment prosím...");
    const MemoryRows lines = named_lines(kh, lines_of(kh, id));
    // The id has to be that of a stored header. Count and turnover come from the lines about to be
    // printed, and the header is corrected before tiskw so that print and file agree.
    Row header = *kh.table(IDOKLADY::table).find(IDOKLADY::ID, id);
    const Decimal turnover = lines.sum(KNIHA::MD);
    const int count = lines.count();
    if (header[IDOKLADY::POC] != count || header[IDOKLADY::OBRAT] != turnover) {
        kh.table(IDOKLADY::table).update(header.set(IDOKLADY::POC, count).set(IDOKLADY::OBRAT, turnover));
        kh.row_changed(id);
    }
    tiskw(kh, PrintJob("r0idokl", lines).record("IDOKLADY", header).prefer("OPIS_OD"));
}

bool print_copies(Kh& kh, const CopyScope& scope, const QString& file) {
    std::vector<Row> lines =
        kh.table(KNIHA::table).rows([&](const Row& line) { return scope.admits(kh, line[KNIHA::OBDOBI]); });
    // Documents of different kinds may share a number, so the lines stay with their own header by its identity.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Row& a, const Row& b) { return a[KNIHA::DOKLAD] < b[KNIHA::DOKLAD]; });
    const MemoryRows named = named_lines(kh, lines);
    // With a file name the answer is that of copytoxls_asking; a print answers true.
    if (!file.isEmpty()) {
        MemoryRows sheet(POM_XLS::columns);
        named.scan([&](const Row& line) {
            Row row = sheet.blank();
            row.copy_from(line);
            sheet.append(row.set(POM_XLS::DATUM, line[KNIHA::DAT]).set(POM_XLS::DRUH, line[KNIHA::DDRUH]));
        });
        return copytoxls_asking(kh, sheet, file);
    }
    tiskw(kh, PrintJob("r0idokl", named).lookup("IDOKLADY", kh.table(IDOKLADY::table), "id", "did").prefer("OPIS_OD"));
    return true;
}

bool print_overview(Kh& kh, const CopyScope& scope, const QString& file) {
    std::vector<Row> headers =
        kh.table(IDOKLADY::table).rows([&](const Row& row) { return scope.admits(kh, row[IDOKLADY::OBDOBI]); });
    // The sort is stable, so headers that share a number stay in file order.
    std::stable_sort(headers.begin(), headers.end(),
                     [](const Row& a, const Row& b) { return a[IDOKLADY::DOKLAD] < b[IDOKLADY::DOKLAD]; });
    const MemoryRows rows(kh.table(IDOKLADY::table).schema(), headers);
    if (!file.isEmpty())
        return copytoxls_asking(kh, rows, file);
    tiskw(kh, PrintJob("r0prehlw", rows));
    return true;
}

}
