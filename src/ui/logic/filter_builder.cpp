/*
 * Turns the rows of the filter editor into a filter, into readable text, and into the stored text
 * that read_polozka() takes apart again. build_filter() finds each row's column in the schema,
 * picks a test by the column's type and joins the tests into alternatives. The list from
 * builder_relations() also decides which relations it accepts. A failure comes back as a message
 * beside an empty filter, which tells it apart from having no rows.
 */
#include "ui/logic/filter_builder.h"

#include "platform/base/picture.h"
#include "platform/xbase/schema.h"

#include <QDate>

namespace vorn {
namespace {

// The character widths of the six cells of a stored line. With one space between them the cells
// begin at 0, 11, 32, 63, 74 and 100. Stored text is cut apart by these numbers, so changing them
// would misread it.
constexpr int widths[] = {10, 20, 30, 10, 25, 25};

}

// Dates count as numbers because they take the same relations and are compared by order in the
// same way.
bool is_number_type(FieldType type) {
    switch (type) {
    case FieldType::Number:
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::DateTime:
        return true;
    default:
        return false;
    }
}

std::optional<Value> typed_value(const QString& text, FieldType type) {
    const QString trimmed = text.trimmed();
    if (type == FieldType::Date || type == FieldType::DateTime) {
        // A text such as 5.3.2024 is read day first; an impossible date such as 31.2.2024 gives
        // nothing.
        const QDate date = QDate::fromString(trimmed, "d.M.yyyy");
        return date.isValid() ? std::optional(Value(Date::from_qdate(date))) : std::nullopt;
    }
    // A decimal comma and spaces between digits are accepted: "1 234,5" is parsed as "1234.5".
    const auto number = Decimal::parse(QString(trimmed).replace(',', '.').remove(' ').toStdString());
    return number ? std::optional(Value(*number)) : std::nullopt;
}

Value compared_value(const Value& value, FieldType type) {
    // The time is dropped because a typed value has only a date: 14:30 on 5.3.2024 then equals
    // 5.3.2024 and is not greater than it.
    return type == FieldType::DateTime ? Value(value.to_date_time().date()) : value;
}

QStringList builder_relations(FieldType type) {
    if (is_number_type(type))
        return {"rovno", "větší než", "menší než", "mezi"};
    if (type == FieldType::Text || type == FieldType::Memo)
        return {"rovno", "obsahuje"};
    if (type == FieldType::Logical)
        return {"ANO", "NE"};
    return {};
}

QString polozka_text(const std::vector<BuilderRow>& rows, const DateTime& now) {
    QString text = "** Oprava " + now.date().to_text() + " čas " + now.time_text() + "\r\n";
    for (const BuilderRow& row : rows) {
        const QString parts[] = {row.joiner, row.expression, row.description, row.relation, row.value1, row.value2};
        QStringList cells;
        // Longer cells are cut to their width, as an overlong one would shift those after it; what
        // is cut does not come back on reading.
        for (int part = 0; part < 6; ++part)
            cells << parts[part].leftJustified(widths[part], ' ', true);
        text += cells.join(' ') + "\r\n";
    }
    return text;
}

std::vector<BuilderRow> read_polozka(const QString& text) {
    std::vector<BuilderRow> rows;
    const QStringList lines = text.split('\n');
    for (int index = 1; index < lines.size(); ++index) {
        const QString line = QString(lines[index]).remove('\r');
        if (line.trimmed().isEmpty())
            continue;
        QString cells[6];
        int start = 0;
        for (int part = 0; part < 6; ++part) {
            // Past the end of a short line mid() gives an empty text, so missing cells stay blank.
            cells[part] = line.mid(start, widths[part]).trimmed();
            start += widths[part] + 1;
        }
        rows.push_back({cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
    }
    return rows;
}

BuiltFilter build_filter(const std::vector<BuilderRow>& rows, const Schema& schema) {
    // Alternatives of conjunctions: "nebo" starts a new alternative.
    std::vector<std::vector<RowFilter>> alternatives;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const BuilderRow& row = rows[index];
        const int column = schema.index_of(row.expression.trimmed());
        if (column < 0)
            return {{}, "Nenašel " + row.expression + " v poli - Sloupec mřížky"};
        const FieldType type = schema.columns()[column].type;
        if (builder_relations(type).isEmpty())
            return {{}, "Neznámý typ položky - " + row.description};
        const QString relation = row.relation.trimmed();
        if (!builder_relations(type).contains(relation))
            return {{}, "Neznámá podmínka - " + relation};
        RowFilter condition;
        if (type == FieldType::Logical) {
            const bool wanted = relation == "ANO";
            condition = [column, wanted](const Row& tested) { return tested.value(column).to_bool() == wanted; };
        } else if (type == FieldType::Text || type == FieldType::Memo) {
            const QString value = row.value1.trimmed().toUpper();
            // A blank value makes "rovno" find blank texts, while "obsahuje" accepts every row.
            if (relation == "rovno")
                condition = [column, value](const Row& tested) {
                    return tested.value(column).to_text().trimmed().toUpper() == value;
                };
            else
                condition = [column, value](const Row& tested) {
                    return tested.value(column).to_text().toUpper().contains(value);
                };
        } else {
            const auto low = typed_value(row.value1, type);
            // Relations other than "mezi" reuse the first value, so value2 is not read and cannot
            // cause the refusal below.
            const auto high = relation == "mezi" ? typed_value(row.value2, type) : low;
            if (!low || !high)
                return {{}, "Neznámá podmínka - " + relation};
            condition = [column, type, relation, low = *low, high = *high](const Row& tested) {
                const Value value = compared_value(tested.value(column), type);
                if (relation == "rovno")
                    return value == low;
                if (relation == "větší než")
                    return value > low;
                if (relation == "menší než")
                    return value < low;
                // The limits belong to the range: "mezi" 10 and 20 accepts both 10 and 20.
                return value >= low && value <= high;
            };
        }
        // The first row opens an alternative whatever its joiner, and a joiner other than "nebo"
        // means "and". Rows A, then B, then "nebo" C give (A and B) or C.
        if (index == 0 || row.joiner.trimmed() == "nebo")
            alternatives.emplace_back();
        alternatives.back().push_back(std::move(condition));
    }
    if (alternatives.empty())
        return {};
    return {[alternatives](const Row& tested) {
                return std::ranges::any_of(alternatives, [&](const std::vector<RowFilter>& all) {
                    return std::ranges::all_of(all, [&](const RowFilter& condition) { return condition(tested); });
                });
            },
            {}};
}

QString builder_text(const std::vector<BuilderRow>& rows) {
    QStringList parts;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const BuilderRow& row = rows[index];
        QString part = row.description.trimmed() + " " + row.relation.trimmed();
        if (!row.value1.trimmed().isEmpty())
            part += " " + row.value1.trimmed();
        if (row.relation.trimmed() == "mezi")
            part += " a " + row.value2.trimmed();
        parts << (index == 0 ? part : row.joiner.trimmed() + " " + part);
    }
    // ".t." is the xBase literal for true: no rows, no restriction.
    return parts.isEmpty() ? QString(".t.") : parts.join(' ');
}

}
