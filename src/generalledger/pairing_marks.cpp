/*
 * Maintains the pairing marks and paired flags of ledger movements and prints the movements by
 * mark. A change goes through `write_movement` to the stored record as well as to the row in hand,
 * and the functions that work on a whole list then put the row back into it. Before a mark is
 * changed or filled in, the stored record is read again, because the list may be older than the
 * record. The prints `znak`, `opis` and `soucty` work on the movements handed to them, while
 * `prehled` reads the ledger anew to find what stood before the range.
 */
#include "generalledger/pairing_marks.h"

#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "generalledger/ledger_reader.h"
#include "generalledger/poznden.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

#include <map>

namespace vorn {
namespace {

using namespace POHYBY;

/// A balance below one crown either way pairs a mark.
const Decimal pairing_tolerance = 1;

/// One line of the overview per mark.
namespace POM0 {
// clang-format off
#define VORN_LIST(F) \
    F(SPARZN, text, 10) F(MD, decimal, 16, 2) F(DAL, decimal, 16, 2) F(DOKLAD, text, 15) F(OBDOBI, number, 6) \
    F(UCET, number, 8) F(STR, number, 6) F(ZAK, text, 10) F(POZN, text, 20) F(POZN2, text, 20) \
    F(VARS, long_number, 10) F(VARS2, text, 10) F(DTYP, text, 2) F(DDRUH, text, 2) F(DINTCIS, long_number, 10) \
    F(DPOR, number, 6) F(DID, text, 11) F(SPARID, logical) \
    F(TRIDENI, long_number, 10) /* the mark read as a number from its start */ \
    F(TISK_ANO, logical)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// One mark's movements summed by account and centre.
namespace SOUCTY {
#define VORN_LIST(F)                                                                                                   \
    F(SPARZN, text, 10) F(UCET, number, 8) F(STR, number, 3) F(MD, decimal, 16, 2) F(DAL, decimal, 16, 2)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

// Stops at the first character that is not a digit: "12A7" gives 12 and "A12" gives 0. It also
// stops once the number has passed 99999999, so of "1234567890" the first nine digits count and
// the result stays within the ten places of TRIDENI.
qint64 leading_number(const QString& mark) {
    qint64 number = 0;
    for (const QChar digit : mark) {
        if (!digit.isDigit() || number > 99'999'999)
            break;
        number = number * 10 + digit.digitValue();
    }
    return number;
}

/// The key of the list's sort, by which the pairing prints order.
Value sort_key(const Row& row, const QString& sort) {
    // The sign is dropped so that a debit and a credit of the same amount come next to each other.
    if (sort == "castka")
        return Value((row[MD] - row[DAL]).abs());
    if (sort == "vars")
        return Value(row[VARS]);
    if (sort == "vars2")
        return Value(row[POHYBY::VARS2]);
    if (sort == "sparzn")
        return Value(row[SPARZN]);
    if (sort == "pozn")
        return Value(row[POZN]);
    // The order for "obdobi" and for any name not handled above. The numbers are padded on the
    // left to six places so that their text sorts as numbers do, record 45 before record 123;
    // within a period the rows with SOUB come after those without.
    return Value(QString("%1%2%3").arg(row[OBDOBI], 6).arg(row[SOUB] ? "A" : " ").arg(row[RECN], 6));
}

MemoryRows sorted_by_key(const RowSet& movements, const QString& sort, bool unpaired_only,
                         const std::function<bool(const Row&)>& chosen = {}, bool paired_first = false) {
    // An empty `chosen` means no further condition.
    std::vector<Row> rows =
        movements.rows([&](const Row& row) { return (!unpaired_only || !row[SPARID]) && (!chosen || chosen(row)); });
    Order order{SortKey([sort](const Row& row) { return sort_key(row, sort); })};
    // Put in front of the chosen sort so that it outranks it. The key is negated because false
    // sorts before true, which brings the paired rows to the top.
    if (paired_first)
        order.insert(order.begin(), SortKey([](const Row& row) { return Value(!row[SPARID]); }));
    sort_rows(rows, order);
    return MemoryRows(movements.schema(), rows);
}

/// What the overview per mark shows of a posting's document.
void complete_from_document(Kh& kh, Row& line, const QString& identity) {
    // The first letter of the identity tells the table: O or D for invoices, P for cash, B for
    // bank. With an empty identity, another letter or a document that is not found, the line keeps
    // what the posting gave it.
    const QChar first = identity.isEmpty() ? QChar() : identity.front();
    if (first == 'O' || first == 'D') {
        if (const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, identity)) {
            // The side of the invoice completes the type: "D" gives "FD".
            const QString type = 'F' + (*invoice)[FAKTURY::SMEFA];
            line.set(POM0::DTYP, type)
                .set(POM0::DDRUH, (*invoice)[FAKTURY::DRUFA])
                .set(POM0::DINTCIS, (*invoice)[FAKTURY::SBOFA]);
            line.set(POM0::DOKLAD, poznden(type, (*invoice)[FAKTURY::DRUFA], (*invoice)[FAKTURY::SBOFA]));
            line.set(POM0::VARS, (*invoice)[FAKTURY::CISFA]).set(POM0::VARS2, (*invoice)[FAKTURY::VARS2]);
            line.set(POM0::POZN, (*invoice)[FAKTURY::AD1FA].left(20))
                .set(POM0::POZN2, (*invoice)[FAKTURY::AD2FA].left(20));
            line.set(POM0::ZAK, (*invoice)[FAKTURY::ZAKFA]);
        }
    } else if (first == 'P') {
        if (const auto document = kh.table(POKLADNA::table).find(POKLADNA::ID, identity)) {
            using namespace POKLADNA;
            line.set(POM0::DTYP, "PO").set(POM0::DDRUH, (*document)[OZNPO]).set(POM0::DINTCIS, (*document)[CVUPO]);
            line.set(POM0::DPOR, (*document)[POKLADNA::DPOR]);
            line.set(POM0::DOKLAD, poznden("PO", (*document)[OZNPO], (*document)[CVUPO], (*document)[POKLADNA::DPOR]));
            line.set(POM0::VARS, (*document)[CISPO]).set(POM0::POZN, (*document)[NAZPO].left(20));
            line.set(POM0::POZN2, (*document)[NAZ2PO].left(20));
        }
    } else if (first == 'B') {
        if (const auto item = kh.table(PLATBY::table).find(PLATBY::ID, identity)) {
            using namespace PLATBY;
            line.set(POM0::DTYP, "BA").set(POM0::DDRUH, (*item)[BANPL]).set(POM0::DINTCIS, qint64((*item)[CVUPL]));
            line.set(POM0::DOKLAD, poznden("BA", (*item)[BANPL], (*item)[CVUPL])).set(POM0::VARS, (*item)[CISPL]);
            line.set(POM0::POZN, (*item)[ADRPL].left(20)).set(POM0::POZN2, QString());
            // A zero leaves the column empty instead of printing "0".
            if ((*item)[SPEPL] != 0)
                line.set(POM0::VARS2, QString::number((*item)[SPEPL]));
        }
    }
}

}

QString pairing_mark(const QString& typed) {
    // Only blanks at the end are dropped: " ab1 " becomes " AB1".
    return trim_right(typed.toUpper()).left(10);
}

bool change_mark(Kh& kh, Row& movement, const QString& typed) {
    // The stored record decides, not the row on the screen, since the record may have been paired
    // after the list was read.
    const Row record = movement_record(kh, movement);
    const QString mark = pairing_mark(typed);
    if (record.value(KNIHA::SPARID).to_bool()) {
        const QString kept = record.value(KNIHA::SPARZN).to_text();
        // Set before the comparison, so that the row shows the stored mark whether the change is
        // accepted or refused. Typing the same mark again is not an error.
        movement.set(SPARZN, kept);
        if (trim_right(kept) == mark)
            return true;
        return kh.refuse("Nelze měnit spárovací znak u spárované položky.");
    }
    write_movement(kh, movement, SPARZN, mark);
    return true;
}

// Changes the row passed in and its record. When that row is a copy taken from a list, the caller
// must put it back with `update`, as `pair_by_marks` does.
void set_paired(Kh& kh, Row& movement, bool paired) {
    write_movement(kh, movement, SPARID, paired);
}

void fill_marks(Kh& kh, MemoryRows& movements, const std::function<bool(const Row&)>& shown, const QString& mark) {
    // The loop runs over copies of the rows, so updating the list inside it does not disturb the
    // iteration.
    for (Row movement : movements.rows(shown)) {
        if (movement[SPARID])
            continue;
        // The list said unpaired, but the record is asked again; a record paired meanwhile is left
        // alone.
        const Row record = movement_record(kh, movement);
        if (record.value(KNIHA::SPARID).to_bool())
            continue;
        const QString stored = record.value(KNIHA::SPARZN).to_text();
        // A mark already stored wins over the one being filled in, and the list takes it over.
        if (is_blank(stored))
            write_movement(kh, movement, SPARZN, pairing_mark(mark));
        else
            movement.set(SPARZN, stored);
        movements.update(movement);
    }
}

int pair_by_marks(Kh& kh, MemoryRows& movements) {
    // All balances are summed before the first flag is set, because whether a mark pairs depends
    // on every movement that bears it. Only the movements in this list count: 100.00 against 99.50
    // leaves 0.50 and both are paired, 100.00 against 99.00 leaves 1.00 and neither is. A single
    // movement of 0.80 is paired on its own.
    std::map<QString, Decimal> balances;
    const auto takes_part = [](const Row& row) { return !row[SPARID] && !is_blank(row[SPARZN]); };
    movements.scan([&](const Row& row) {
        if (takes_part(row))
            balances[trim_right(row[SPARZN])] += row[MD] - row[DAL];
    });
    int paired = 0;
    // The same condition picks the rows here as in the sum, so each mark looked up has its
    // balance. The rows are collected before the loop, and the flags set in it do not change the
    // choice.
    for (Row movement : movements.rows(takes_part)) {
        if (balances[trim_right(movement[SPARZN])].abs() >= pairing_tolerance)
            continue;
        set_paired(kh, movement, true);
        movements.update(movement);
        ++paired;
    }
    return paired;
}

void PairingPrints::znak(const RowSet& movements, const QString& typed) const {
    const QString mark = pairing_mark(typed).trimmed();
    // Without a wildcard the mark must be equal as a whole. An empty mark therefore prints the
    // movements that have none.
    const bool is_pattern = mark.contains('*') || mark.contains('?');
    const auto chosen = [&](const Row& row) {
        const QString own = trim_right(row[SPARZN].toUpper());
        return is_pattern ? matches_job_mask(own, mark) : own == mark;
    };
    tiskw(kh, PrintJob("r3pohz", sorted_by_key(movements, sort, unpaired_only, chosen, true))
                  .value("qqznak", pad_right(mark, 10))
                  .value("qqucet", selection.account()));
}

void PairingPrints::opis(const RowSet& movements, bool by_symbol) const {
    // The flag chooses only the report; the rows come in the order of `sort` either way.
    tiskw(kh, PrintJob(by_symbol ? "r3pohvs" : "r3poh", sorted_by_key(movements, sort, unpaired_only))
                  .value("qqucet", selection.account()));
}

void PairingPrints::soucty(const RowSet& movements) const {
    // The map keeps its keys in order, so the sums come out by mark, then account, then centre
    // without a sort.
    std::map<std::tuple<QString, int, int>, Sides> sums;
    movements.scan([&](const Row& row) {
        if (!unpaired_only || !row[SPARID])
            sums[{row[SPARZN], row[UCET], row[POHYBY::STR]}] += Sides{row[MD], row[DAL]};
    });
    MemoryRows rows(SOUCTY::columns);
    for (const auto& [key, sides] : sums) {
        const auto& [mark, account, centre] = key;
        Row row = rows.blank();
        row.set(SOUCTY::SPARZN, mark).set(SOUCTY::UCET, account).set(SOUCTY::STR, centre);
        rows.append(row.set(SOUCTY::MD, sides.md).set(SOUCTY::DAL, sides.dal));
    }
    tiskw(kh, PrintJob("r3pohs", rows).value("qqucet", selection.account()));
}

void PairingPrints::prehled() const {
    const Firm& firm = kh.firm();
    // Reads from before the range up to its end, because the balance that each mark brings into
    // the range has to be summed from the earlier postings.
    const LedgerSelection read = selection.up_to_end(firm);
    MemoryRows lines(POM0::columns);
    std::map<QString, Sides> before;
    std::vector<Row> in_range;
    LedgerReader(kh).scan(read, [&](const LedgerRow& posting) {
        const QString mark = posting.stored[KNIHA::SPARZN];
        // Earlier postings are only summed by mark; those within the range are kept line by line.
        if (posting.obdobi < selection.obd1) {
            before[mark] += Sides{posting.md, posting.dal};
            return;
        }
        Row line = lines.blank();
        line.set(POM0::SPARZN, mark)
            .set(POM0::MD, posting.md)
            .set(POM0::DAL, posting.dal)
            .set(POM0::OBDOBI, posting.obdobi);
        line.set(POM0::UCET, posting.ucet).set(POM0::STR, posting.str).set(POM0::ZAK, posting.stored[KNIHA::ZAK]);
        line.set(POM0::POZN, posting.stored[KNIHA::POZN].left(20)).set(POM0::SPARID, posting.stored[KNIHA::SPARID]);
        QString identity = posting.stored[KNIHA::DID];
        if (posting.in_journal) {
            // A journal row whose type begins with U is shown under the document on its S side, so
            // both the identity and the type are taken from there.
            const bool stands_for_invoice = posting.stored[HLAKNIF::DTYP].startsWith('U');
            identity = posting.stored[stands_for_invoice ? HLAKNIF::SID : HLAKNIF::DID];
            line.set(POM0::DTYP, posting.stored[stands_for_invoice ? HLAKNIF::STYP : HLAKNIF::DTYP]);
        } else {
            line.set(POM0::DTYP, "OD");
        }
        line.set(POM0::DID, identity);
        // Comes last, so that the texts, symbols and job of a found document replace those of the
        // posting.
        complete_from_document(kh, line, identity);
        in_range.push_back(line);
    });
    // A mark is printed when its earlier postings do not balance or when a line in the range has
    // an amount. One with 500 against 500 before the range and nothing in it is left out; with 500
    // against 300 it is printed even without a line in the range.
    std::map<QString, bool> printed;
    for (const auto& [mark, sides] : before) {
        if (sides.md != sides.dal)
            printed[mark] = true;
    }
    for (const Row& line : in_range)
        if (line[POM0::MD] != line[POM0::DAL])
            printed[line[POM0::SPARZN]] = true;
    std::vector<Row> rows;
    // A mark that is printed because of its lines in the range gets its opening line also when the
    // earlier sides balance.
    for (const auto& [mark, sides] : before) {
        if (!printed[mark])
            continue;
        Row line = lines.blank();
        line.set(POM0::SPARZN, mark).set(POM0::MD, sides.md).set(POM0::DAL, sides.dal);
        // The period of this line stays blank, which sorts it before the mark's postings; the
        // first period stands in the text, 202403 as 2024/03.
        rows.push_back(line.set(POM0::POZN, "Poč. měs. " + format(Value(selection.obd1), "9999/99")));
    }
    for (const Row& line : in_range)
        if (printed[line[POM0::SPARZN]])
            rows.push_back(line);
    for (Row& line : rows)
        line.set(POM0::TRIDENI, leading_number(line[POM0::SPARZN])).set(POM0::TISK_ANO, true);
    // The number comes before the text so that mark 9 precedes mark 10. Marks that begin with a
    // letter have the number 0 and come first, sorted among themselves by text.
    sort_rows(rows, {POM0::TRIDENI, POM0::SPARZN, POM0::OBDOBI, POM0::DOKLAD});
    const QString account_text = selection.typ_uct == MovementSelection::synthetic
                                     ? zero_padded(selection.sucet, 3)
                                     : zero_padded(selection.aucet, int(firm.cfpic.size()));
    tiskw(kh, PrintJob("r_sparzn", MemoryRows(lines.schema(), rows))
                  .value("lnTYP", selection.typ_uct)
                  .value("lnSUCET", selection.sucet)
                  .value("lnAUCET", selection.aucet)
                  .value("lnOBD1", selection.obd1)
                  .value("lnOBD2", selection.obd2)
                  .value("lnSTR", selection.str)
                  .value("lcZAK", selection.zak)
                  .value("qqucet", selection.account())
                  .value("qpucet", account_text));
}

}
