/*
 * Keeps manual changes to a statement as differences between each value and its computed copy, so
 * that they can be laid over computed values again later. uloz_korekce turns the differences into
 * text lines and keeps them in a record found by statement type, period range and column.
 * nacti_korekce finds that record, applies its lines and then calls prepocet. Writing and reading
 * both take their fields and letters from stored_columns, which keeps the two sides of the line
 * format in step.
 */
#include "statements/statement_corrections.h"

#include "dictionary/kor_vyk.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/xbase/transaction.h"

namespace vorn {
namespace {

using namespace VYKAZ_RADEK;

// Pairs a value field with its computed copy; a stored difference is value less computed.
struct StoredColumn {
    QChar letter; ///< Only on the lines of a balance sheet's own values.
    Field<Decimal> value;
    Field<Decimal> computed;
};

// Previous is tested first, so the previous column of a balance sheet is also a single column
// without a letter. Either all columns of a list have letters or there is just one without;
// apply_correction_lines relies on this when it looks only at the front one.
std::vector<StoredColumn> stored_columns(const ComputedStatement& statement, CorrectedColumn column) {
    if (column == CorrectedColumn::Previous)
        return {{QChar(), STARY, PSTARY}};
    if (statement.is_balance_sheet())
        return {{'B', BRUTTO, PBRUTTO}, {'K', KOREKCE, PKOREKCE}, {'N', NETTO, PNETTO}};
    return {{QChar(), SLEDOVANE, PSLED}};
}

/// Two decimals after a comma, a minus sign when negative, no blanks and no thousands separators.
QString difference_text(const Decimal& difference) {
    // The sign is written apart from the digits because whole division would lose it below one:
    // -0.05 becomes -5 hundredths, then "-", 0 and 05, giving "-0,05".
    const qint64 hellers = (difference.rounded(2) * 100).to_int64();
    const qint64 whole = std::abs(hellers);
    return QString("%1%2,%3").arg(hellers < 0 ? "-" : "").arg(whole / 100).arg(whole % 100, 2, 10, QChar('0'));
}

QString period_text(const NumberRange& range) {
    return format(range.from, "9999/99") + "-" + format(range.to, "9999/99");
}

std::optional<NumberRange> range_of(const ComputedStatement& statement, CorrectedColumn column) {
    return column == CorrectedColumn::Own ? std::optional(statement.key.own) : statement.key.previous;
}

// Type, column and both ends of the period must match exactly. A statement without a type or
// without the asked period has no record.
std::optional<Row> stored(Kh& kh, const ComputedStatement& statement, CorrectedColumn column) {
    const auto range = range_of(statement, column);
    if (!range || statement.key.typ.isEmpty())
        return std::nullopt;
    using namespace KOR_VYK;
    return kh.table(table).first([&](const Row& row) {
        return row[TYP] == statement.key.typ && row[VSE] == (column == CorrectedColumn::Previous) &&
               row[OBD1] == range->from && row[OBD2] == range->to;
    });
}

}

// Changes only the given row, not the statement. With gross 100 and correction 30 the net becomes
// 70; if the net is then typed as 80, the correction stays and the gross becomes 110.
void cell_left(const ComputedStatement& statement, Row& row, const Field<Decimal>& column) {
    if (!statement.is_balance_sheet() || std::string_view(column.name) == std::string_view(STARY.name))
        return;
    const bool is_liability = row[RADEK] >= statement.first_liability;
    if (is_liability) {
        // A correction typed on a liability is dropped here, and the net then equals the gross.
        row.set(KOREKCE, 0);
        if (std::string_view(column.name) == std::string_view(NETTO.name))
            row.set(BRUTTO, row[NETTO]);
        else
            row.set(NETTO, row[BRUTTO]);
    } else if (std::string_view(column.name) == std::string_view(NETTO.name)) {
        row.set(BRUTTO, row[NETTO] + row[KOREKCE]);
    } else {
        row.set(NETTO, row[BRUTTO] - row[KOREKCE]);
    }
}

// A balance sheet row 12 whose gross was raised from 100 to 150.50 gives "12;B;50,50;"; where the
// column has no letter, the line is "12;50,50;".
QString correction_lines(const ComputedStatement& statement, CorrectedColumn column) {
    QString lines;
    for (const Row& row : statement.rows.rows({}, {RADEK})) {
        if (row[R_SUM])
            continue;
        for (const auto& [letter, value, computed] : stored_columns(statement, column)) {
            const Decimal difference = row[value] - row[computed];
            if (difference.is_zero())
                continue;
            lines += QString::number(row[RADEK]) + ';';
            if (!letter.isNull())
                lines += letter + QString(';');
            lines += difference_text(difference) + ";\r\n";
        }
    }
    return lines;
}

// Every value is reset first, so a row without a line loses earlier manual changes. The rows are
// gathered by number, changed in the map and written back at the end.
void apply_correction_lines(ComputedStatement& statement, CorrectedColumn column, const QString& lines) {
    const std::vector<StoredColumn> columns = stored_columns(statement, column);
    std::map<int, Row> rows;
    for (Row& row : statement.rows.rows()) {
        for (const StoredColumn& each : columns)
            row.set(each.value, row[each.computed]);
        rows.emplace(row[RADEK], row);
    }
    for (const QString& line : split_lines(lines)) {
        const qsizetype first = line.indexOf(';');
        if (first < 0)
            continue;
        // Text that is no number converts to 0 and is skipped with the unknown rows.
        const int radek = line.left(first).trimmed().toInt();
        const auto row = rows.find(radek);
        if (radek <= 0 || row == rows.end())
            continue;
        QString rest = line.mid(first + 1);
        const StoredColumn* target = &columns.front();
        if (!columns.front().letter.isNull()) {
            const auto lettered =
                std::ranges::find(columns, rest.left(1), [](const StoredColumn& each) { return QString(each.letter); });
            const qsizetype second = rest.indexOf(';');
            if (lettered == columns.end() || second < 0)
                continue;
            target = &*lettered;
            rest = rest.mid(second + 1);
        }
        // Starts from the computed copy, not the current value, so a second line for the same cell
        // replaces the first instead of adding to it.
        row->second.set(target->value, row->second[target->computed] + number_from_text(rest.left(14)));
    }
    for (auto& [radek, row] : rows)
        statement.rows.update(row);
}

bool has_corrections(Kh& kh, const ComputedStatement& statement, CorrectedColumn column) {
    const auto record = stored(kh, statement, column);
    // Saving a statement without differences leaves a record with empty lines, which counts as no
    // corrections.
    return record && !(*record)[KOR_VYK::ZAZNAMY].isEmpty();
}

void uloz_korekce(Kh& kh, const ComputedStatement& statement, CorrectedColumn column) {
    using namespace KOR_VYK;
    const auto range = range_of(statement, column);
    if (!range)
        return;
    const bool previous = column == CorrectedColumn::Previous;
    Table& corrections = kh.table(table);
    Transaction transaction(kh.session());
    std::optional<Row> record = stored(kh, statement, column);
    // A missing record is first appended with its key alone, so that new and existing ones share
    // the update below, within one transaction.
    if (!record) {
        Row fresh = corrections.blank();
        fresh.set(ID, kh.unique_name()).set(TYP, statement.key.typ).set(OBD1, range->from).set(OBD2, range->to);
        record = corrections.append(fresh.set(VSE, previous));
    }
    record->set(VSE, previous)
        .set(POPIS, (previous ? "Minulé období " : "Období ") + period_text(*range))
        .set(ZAZNAMY, correction_lines(statement, column))
        .set(DAT_CAS, kh.now());
    corrections.update(*record);
    transaction.commit();
}

bool nacti_korekce(Kh& kh, ComputedStatement& statement, CorrectedColumn column) {
    const auto record = stored(kh, statement, column);
    if (!record || (*record)[KOR_VYK::ZAZNAMY].isEmpty())
        return kh.refuse(kh.tx("Zvolený výkaz nebyl uložen."));
    apply_correction_lines(statement, column, (*record)[KOR_VYK::ZAZNAMY]);
    // The lines hold no sum rows, so the statement is recalculated after the detail values have
    // moved.
    prepocet(statement, kh.prompts());
    return true;
}

}
