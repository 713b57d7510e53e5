/*
 * Selects cash documents by the user's conditions and gives them out as a cash book, as sums or
 * with their postings, on paper or in a spreadsheet. cash_book_rows() filters with admits() and
 * puts the desks together, and tisk_pokladni_knihy() passes the result to the helper that builds
 * the rows of the chosen shape. The running balances rely on that grouping by desk. The printed
 * forms also carry the conditions in words, from text().
 */
#include "cash/cash_book.h"

#include "dictionary/afm.h"
#include "dictionary/hlaknif.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "platform/base/picture.h"
#include "platform/xbase/memory_rows.h"
#include "posting/payment_book.h"
#include "posting/selection_text.h"

#include <map>

namespace vorn {
namespace {

using namespace POKLADNA;

// The desk's balance before the first document printed and after each, in crowns and in the desk's currency.
const auto POCATEK = fields::decimal("POCATEK");
const auto POCATEKM = fields::decimal("POCATEKM");
const auto ZUSTATEK = fields::decimal("ZUSTATEK");
const auto ZUSTATEKM = fields::decimal("ZUSTATEKM");

QString amount_text(const Decimal& amount) {
    return format(amount, "99999999999.99").trimmed();
}

// A part holds its head's ID in IDH, and a head or an undivided document leaves it empty.
bool is_part(const Row& document) {
    return !document[IDH].isEmpty();
}

/// The first of each group of columns, the document's own, that the export and the posting view both show.
MemoryRows export_rows(const std::vector<Row>& documents, bool with_posting) {
    // These columns pair by position with `sources` below, so a column added, removed or moved
    // here needs the same change there.
    std::vector<Column> columns = {
        fields::text("pokladna", 2),  fields::number("obdobi", 6), fields::date("datum"),
        fields::text("typ", 1),       fields::number("radek", 6),  fields::number("poradi", 3),
        fields::decimal("prijem"),    fields::decimal("vydej"),    fields::decimal("k_zauct"),
        fields::text("popis", 30),    fields::text("popis2", 30),  fields::text("druh", 2),
        fields::number("intcis", 6),  fields::text("mena", 3),     fields::decimal("kurz", 10, 3),
        fields::decimal("cm_prijem"), fields::decimal("cm_vydej"),
    };
    // Appended at the end so that the positions of the shared columns stay the same. They are left
    // blank here, and the caller fills them.
    if (with_posting)
        columns.insert(columns.end(), {fields::number("ucet", 8), fields::number("stredisko", 3),
                                       fields::text("zakazka", 10), fields::decimal("castka")});
    MemoryRows rows(Schema::make(columns));
    const AnyField sources[] = {OZNPO, OBDPO,  DATPO, TYPPO, CVUPO,  DPOR,   CASPOP,  CASPOV, ZBYPO,
                                NAZPO, NAZ2PO, DRFPO, FAKPO, MENAPO, KURSPO, CASPOPM, CASPOVM};
    for (const Row& document : documents) {
        Row row = rows.blank();
        // The loop runs over the sources and not the columns, which leaves the posting columns
        // alone.
        for (int column = 0; column < std::ssize(sources); ++column)
            row.set_value(columns[column].name, document.value(sources[column].name));
        rows.append(row);
    }
    return rows;
}

/// The balance runs through the desk's rows in the order of entry, from the balance before the first one selected. A
/// part of a split document carries its head's balance on, and shows none.
std::vector<Row> with_balances(const std::vector<Row>& documents, SchemaPointer schema) {
    // The documents must come grouped by desk, because each change of desk starts a new opening
    // balance.
    std::vector<Row> rows;
    QString desk;
    Row before(schema);
    for (const Row& stored : documents) {
        Row row = Row(schema).copy_from(stored);
        // A crown desk keeps its book in crowns whatever its currency fields hold.
        if (!row[CIZMPO])
            row.set(CASPOZM, row[CASPOZ]).set(CASPOPM, row[CASPOP]).set(CASPOVM, row[CASPOV]).set(MENAPO, "Kč");
        // Read from the adjusted row and not from `stored`, so that a crown desk's amounts in
        // currency equal its crown amounts in the sums below.
        const Row& document = row;
        // The test for no rows yet is needed for a first document with a blank desk, which would
        // equal the initial value of `desk`.
        if (rows.empty() || document[OZNPO] != desk) {
            desk = document[OZNPO];
            before.set(POCATEK, document[CASPOZ]).set(POCATEKM, document[CASPOZM]);
            before.set(ZUSTATEK, document[CASPOZ]).set(ZUSTATEKM, document[CASPOZM]);
        }
        // The balance is worked out from the document's own stored opening and not from the row
        // before, so documents left out by the conditions do no harm. An opening of 1000 and a
        // receipt of 250 give 1250; if the next one selected opens at 4000 and pays out 500, it
        // shows 3500.
        if (!is_part(document))
            before.set(ZUSTATEK, document[CASPOZ] + document[CASPOP] - document[CASPOV])
                .set(ZUSTATEKM, document[CASPOZM] + document[CASPOPM] - document[CASPOVM]);
        // `before` lives on between rows, so a part receives the values that its head left there,
        // and each row repeats the opening of its desk.
        for (const auto& field : {POCATEK, POCATEKM, ZUSTATEK, ZUSTATEKM})
            row.set(field, Decimal(before[field]));
        rows.push_back(row);
    }
    return rows;
}

/// The sums by partner or by the second description, of the documents and not of the parts that their heads count.
std::vector<Row> sums(Kh& kh, const std::vector<Row>& documents, bool by_partner, SchemaPointer schema) {
    std::map<QString, Row> groups;
    const RowSet& partners = kh.table(AFM::table);
    for (const Row& document : documents) {
        if (is_part(document))
            continue;
        // The number is padded to ten places because the map sorts text: unpadded, "100" would
        // come before "12".
        const QString key = by_partner ? QString::number(document[CFMPO]).rightJustified(10) : document[NAZ2PO];
        auto [place, is_new] = groups.try_emplace(key, Row(schema));
        Row& sum = place->second;
        // The name is set once, when the group is met first. A partner missing from the partner
        // table gives an empty name, and its amounts are still summed.
        if (is_new) {
            const auto partner = by_partner ? partners.find(AFM::FCIS, document[CFMPO]) : std::nullopt;
            sum.set(CFMPO, by_partner ? document[CFMPO] : 0)
                .set(NAZPO, by_partner ? (partner ? (*partner)[AFM::FNA1] : QString()) : document[NAZ2PO]);
        }
        for (const auto& field : {CASPOP, CASPOV, CASPO0, CASPO1, CASPO2})
            sum.set(field, sum[field] + document[field]);
    }
    std::vector<Row> rows;
    // The map hands the groups over in key order, so no further sort is needed.
    for (auto& [key, row] : groups)
        rows.push_back(row);
    return rows;
}

const auto XUCET = fields::number("XUCET", 8);
const auto XSTR = fields::number("XSTR", 3);
const auto XZAK = fields::text("XZAK", 10);
const auto XCASTKA = fields::decimal("XCASTKA");
// False on the first row of a document and true on its further rows, which repeat the same
// document.
const auto XOPAK = fields::logical("XOPAK");

/// Each document with the accounts it was posted against, other than the desk's own and its VAT accounts; a document
/// without such lines once, with account 0.
std::vector<Row> posting_rows(Kh& kh, const std::vector<Row>& documents, SchemaPointer schema) {
    const RowSet& journal = kh.table(HLAKNIF::table);
    const RowSet& desks = kh.table(POKL::table);
    std::vector<Row> rows;
    for (const Row& document : documents) {
        const auto desk = desks.find(POKL::DRUPO, document[OZNPO]);
        // Stays empty when the desk is not found, and then no journal line is left out for its
        // account.
        std::vector<int> own;
        if (desk)
            for (const auto& field : {POKL::UCTPO, POKL::UD1POP, POKL::UD2POP, POKL::UD1POV, POKL::UD2POV})
                own.push_back((*desk)[field]);
        const bool receipt = cash_book.is_receipt(document);
        std::vector<Row> lines;
        for (const Row& line : journal.find_all(HLAKNIF::DID, document[ID])) {
            // Signed so that the usual side of the counter-account is positive: DAL 1000 with MD 0
            // gives 1000 under a receipt and -1000 under an expense.
            const Decimal amount =
                receipt ? line[HLAKNIF::DAL] - line[HLAKNIF::MD] : line[HLAKNIF::MD] - line[HLAKNIF::DAL];
            // Small lines are dropped whatever their sign: 1.00 goes, 1.01 stays. A document with
            // nothing but such lines beside the desk's own accounts falls to the row with account
            // 0.
            if (std::ranges::find(own, line[HLAKNIF::UCET]) != own.end() || amount.abs() <= 1)
                continue;
            lines.push_back(Row(schema)
                                .copy_from(document)
                                .set(XUCET, line[HLAKNIF::UCET])
                                .set(XSTR, line[HLAKNIF::STR])
                                .set(XZAK, line[HLAKNIF::ZAK])
                                .set(XCASTKA, amount));
        }
        if (lines.empty())
            lines.push_back(Row(schema).copy_from(document));
        // The sort must precede the numbering below, or XOPAK would be false on a row that is not
        // the document's first in the output. Lines with the same account and centre keep their
        // journal order.
        std::ranges::stable_sort(lines, {}, [](const Row& row) { return std::pair(row[XUCET], row[XSTR]); });
        for (size_t index = 0; index < lines.size(); ++index)
            rows.push_back(lines[index].set(XOPAK, index > 0));
    }
    return rows;
}

}

// A condition that is not set admits every document, and those that are set must all hold.
bool CashBookConditions::admits(const Row& document) const {
    if ((obdobi && !within(document[OBDPO], *obdobi)) || (!pokladna.isEmpty() && document[OZNPO] != pokladna) ||
        (radky && !within(int(document[CVUPO]), *radky)))
        return false;
    // A side without an amount is not compared, or a range that starts at 0 would take every document.
    const auto side_within = [this](const Decimal& side) { return side != 0 && within(side, *castka); };
    // side_within reads `castka` without a test of its own, so each case checks that a range is
    // set before calling it.
    switch (pohyby) {
    case Movements::Both:
        // One side within the range is enough here.
        if (castka && !side_within(document[CASPOP]) && !side_within(document[CASPOV]))
            return false;
        break;
    case Movements::Receipts:
        // With a range, the received amount alone decides. For 0 to 500, an expense of 300 has
        // nothing received and is left out.
        if (castka ? !side_within(document[CASPOP]) : !cash_book.is_receipt(document))
            return false;
        break;
    case Movements::Expenses:
        if (castka ? !side_within(document[CASPOV]) : cash_book.is_receipt(document))
            return false;
        break;
    }
    if ((datum && !within(document[DATPO], *datum)) || (partner && !within(document[CFMPO], *partner)) ||
        (vars && document[CISPO] != *vars))
        return false;
    // Case is ignored, and blanks alone count as no condition. The first description is padded to
    // 30 places before the second is joined, so the end of a shorter one does not run into the
    // second and match by accident.
    const QString typed = popis.trimmed().toUpper();
    return typed.isEmpty() || (document[NAZPO].leftJustified(30) + document[NAZ2PO]).toUpper().contains(typed);
}

QString CashBookConditions::text() const {
    QStringList pieces;
    const auto number = [](const auto& value) { return QString::number(value); };
    const std::function<QString(const int&)> period = [](const int& value) { return format(value, "9999/99"); };
    if (obdobi)
        pieces << range_text(*obdobi, "OBDOBĺ", period);
    if (!pokladna.isEmpty())
        pieces << "POKL=" + pokladna;
    if (radky)
        pieces << range_text<int>(*radky, "ŘÁDEK", number);
    // Indexed by the value of `pohyby` less one, so the names must stay in the order of Movements.
    const char* amount_name[] = {"ČÁSTKA", "PŘÍJEM", "VÝDEJ"};
    // The name of the amount already tells the side, so the side gets a piece of its own just when
    // no amount is set.
    if (castka)
        pieces << range_text<Decimal>(*castka, amount_name[int(pohyby) - 1], amount_text);
    else if (pohyby != Movements::Both)
        pieces << (pohyby == Movements::Receipts ? "PŘÍJMY" : "VÝDAJE");
    if (datum)
        pieces << range_text<Date>(*datum, "DATUM", [](const Date& date) { return date.to_text(); });
    if (partner)
        pieces << range_text<qint64>(*partner, "PART", number);
    if (vars)
        pieces << "VARS=" + QString::number(*vars);
    if (!popis.trimmed().isEmpty())
        pieces << "TEXT-" + popis.trimmed();
    // With no condition the result is a single blank and not an empty text.
    return pieces.isEmpty() ? " " : pieces.join(" & ");
}

std::vector<Row> cash_book_rows(Kh& kh, const CashBookConditions& conditions) {
    std::vector<Row> rows = kh.table(POKLADNA::table).rows([&](const Row& row) { return conditions.admits(row); });
    // The sort must be stable: within a desk the documents keep the order in which the table gave
    // them, and the balances are shown in that order.
    std::ranges::stable_sort(rows, {}, [](const Row& row) { return row[OZNPO]; });
    return rows;
}

// An empty `file` means print, and a name means export. False comes back when no document matches,
// after a message, or when copytoxls() returns it.
bool tisk_pokladni_knihy(Kh& kh, const CashBookConditions& conditions, CashBookShape shape, const QString& file,
                         XlsStyle style) {
    const std::vector<Row> documents = cash_book_rows(kh, conditions);
    if (documents.empty()) {
        kh.oznam("Žádný doklad neodpovídá Vaší podmínce.");
        return false;
    }
    const SchemaPointer schema = kh.table(POKLADNA::table).schema();
    // Shared by all the printed shapes: each gets the conditions in words and finds its desk's
    // record by OZNPO.
    const auto job = [&](const char* layout, SchemaPointer rows_schema, std::vector<Row> rows) {
        return PrintJob(layout, rows_schema, std::move(rows))
            .value("podminka", conditions.text())
            .lookup("POKL", kh.table(POKL::table), "DRUPO", "OZNPO");
    };
    if (shape == CashBookShape::Posting) {
        const SchemaPointer extended = schema->extended({XUCET, XSTR, XZAK, XCASTKA, XOPAK});
        const std::vector<Row> rows = posting_rows(kh, documents, extended);
        if (file.isEmpty()) {
            tiskw(kh, job("r0poklu", extended, rows));
            return true;
        }
        // export_rows() appends one row for each given row in the same order, so the row at index
        // 0 is record 1, and the posting values can be added by position.
        MemoryRows exported = export_rows(rows, true);
        for (size_t index = 0; index < rows.size(); ++index) {
            Row row = exported.read(RecordNumber(index + 1));
            exported.update(row.set_value("UCET", rows[index][XUCET])
                                .set_value("STREDISKO", rows[index][XSTR])
                                .set_value("ZAKAZKA", rows[index][XZAK])
                                .set_value("CASTKA", rows[index][XCASTKA]));
        }
        return copytoxls(kh, exported, file, style);
    }
    // Apart from the posting view, which has returned by now, every shape exports the same
    // columns, without balances or sums.
    if (!file.isEmpty())
        return copytoxls(kh, export_rows(documents, false), file, style);

    const SchemaPointer with_balance = schema->extended({POCATEK, POCATEKM, ZUSTATEK, ZUSTATEKM});
    switch (shape) {
    case CashBookShape::Crowns:
        tiskw(kh, job("r0poklw", with_balance, with_balances(documents, with_balance)));
        break;
    case CashBookShape::Currencies:
        tiskw(kh, job("r0poklw2", with_balance, with_balances(documents, with_balance)));
        break;
    // Both kinds of sums end here. They need no balance columns and keep the plain schema;
    // `podle_partneru` tells the shared layout which kind it prints.
    default:
        tiskw(kh, job("r0poklw3", schema, sums(kh, documents, shape == CashBookShape::ByPartner, schema))
                      .value("podle_partneru", shape == CashBookShape::ByPartner));
    }
    return true;
}

}
