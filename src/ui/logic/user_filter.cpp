/*
 * Turns a user's filter into a test on rows and into two texts, one for reading and one in
 * expression syntax. All three go through the slots that pocet_podm counts and take the field at
 * pole - 1, so pole must lie between 1 and the size of the list passed in. Typed values pass
 * through as_compared both for the test and for the stored expression. The left-to-right joining
 * is written twice, in generuj and in joined, and both must change together or the texts stop
 * describing the rows listed.
 */
#include "ui/logic/user_filter.h"

#include "platform/base/picture.h"

namespace vorn {
namespace {

// The order follows Relation, which counts from 1: "<=" has index 3 and belongs to LessOrEqual,
// number 4. Reordering either one breaks both symbol lookups.
constexpr std::array z_relace{"=", "<>", "<", "<=", ">", ">=", "$"};

// Rounds 1.239 to 1.24 and makes " abc " into "ABC"; values of other types pass unchanged.
Value as_compared(const Value& typed) {
    if (typed.is_number())
        return typed.to_decimal().rounded(2);
    return typed.is_text() ? Value(typed.to_text().trimmed().toUpper()) : typed;
}

// `comparison` is the row's value against the typed one: 5 against 7 is below zero, so Less and
// LessOrEqual hold. Within would end in the default branch as equality, so slot_test sorts it out
// itself.
bool holds(Relation relation, int comparison) {
    switch (relation) {
    case Relation::Unequal:
        return comparison != 0;
    case Relation::Less:
        return comparison < 0;
    case Relation::LessOrEqual:
        return comparison <= 0;
    case Relation::Greater:
        return comparison > 0;
    case Relation::GreaterOrEqual:
        return comparison >= 0;
    default:
        return comparison == 0;
    }
}

// The tests copy what they use and so may outlive the slot and the field. The field's blank value
// tells its type. Logical fields are handled first because hodnota1 plays no part for them.
RowFilter slot_test(const FilterSlot& slot, const FilterField& field) {
    const RowValue& value = field.value;
    const Relation relation = slot.relace;
    const Value first = as_compared(slot.hodnota1);
    if (value.blank().is_logical())
        return [value, relation](const Row& row) { return value(row).to_bool() == (relation == Relation::Equal); };
    if (relation != Relation::Within)
        return [value, relation, first](const Row& row) { return holds(relation, value(row).compare(first)); };
    if (value.blank().is_text())
        return [value, part = first.to_text()](const Row& row) {
            // Every text contains the empty one, so without this check an unfilled value would let
            // all rows through; with it none pass.
            return !part.isEmpty() && value(row).to_text().contains(part, Qt::CaseInsensitive);
        };
    return [value, first, second = as_compared(slot.hodnota2)](const Row& row) {
        const Value found = value(row);
        // Both bounds belong to the range. Bounds in reverse order, such as 10 and 5, match no
        // row.
        return first <= found && found <= second;
    };
}

QString slot_words(const FilterSlot& slot, const FilterField& field) {
    const auto printed = [&](const Value& typed) {
        // A decimal comma left by the picture becomes a point: 12,50 reads 12.50.
        return typed.is_number() ? format(typed, field.picture).trimmed().replace(',', '.') : typed.to_text().trimmed();
    };
    if (field.value.blank().is_logical())
        return slot.relace == Relation::Equal ? field.description : "NENÍ " + field.description;
    if (slot.relace != Relation::Within)
        return field.description + relation_symbol(slot.relace) + printed(slot.hodnota1);
    if (field.value.blank().is_text())
        return field.description + " obsahuje " + printed(slot.hodnota1);
    return printed(slot.hodnota1) + "<=" + field.description + "<=" + printed(slot.hodnota2);
}

// Uses as_compared so that the text carries the same value as the test. Doubling a quote keeps it
// inside the literal: o'neil becomes 'O''NEIL'.
QString literal(const Value& typed) {
    const Value value = as_compared(typed);
    if (value.is_number())
        return value.to_decimal().to_string();
    if (value.is_date())
        return "date(" + value.to_date().to_text("yyyy,M,d") + ")";
    return "'" + value.to_text().replace("'", "''") + "'";
}

QString slot_expression(const FilterSlot& slot, const FilterField& field) {
    if (field.value.blank().is_logical())
        return slot.relace == Relation::Equal ? field.expression : "not (" + field.expression + ")";
    if (slot.relace != Relation::Within)
        return field.expression + relation_symbol(slot.relace) + literal(slot.hodnota1);
    // The sought part stands to the left of `$`. It is already in upper case, hence upper() around
    // the field.
    if (field.value.blank().is_text())
        return literal(slot.hodnota1) + "$upper(" + field.expression + ")";
    return "between(" + field.expression + "," + literal(slot.hodnota1) + "," + literal(slot.hodnota2) + ")";
}

QString joined(const UserFilter& filter, const std::vector<FilterField>& fields,
               QString (*write)(const FilterSlot&, const FilterField&), const char* conjunction,
               const char* disjunction) {
    QString text;
    for (int index = 0; index < filter.pocet_podm(); ++index) {
        const FilterSlot& slot = filter.slots[index];
        // Brackets keep the order in which generuj evaluates. Without them "a or b and c" would
        // read as a or (b and c), while the test means (a or b) and c.
        if (index > 1)
            text = "(" + text + ")";
        if (index > 0)
            text += slot.spojka == Joiner::Or ? disjunction : conjunction;
        text += write(slot, fields[slot.pole - 1]);
    }
    return text;
}

}

FilterField::FilterField(QString description, const AnyField& field, QString picture, Value initial)
    : FilterField(std::move(description), field.name, field, std::move(picture), std::move(initial)) {}

FilterField::FilterField(QString description, QString expression, RowValue value, QString picture, Value initial)
    : description(std::move(description)), expression(std::move(expression)), value(value), picture(std::move(picture)),
      initial(initial.is_empty() ? value.blank() : initial) {
    // The parameter of the same name has been moved from by now, so the member is the one to look
    // at.
    if (this->picture.isEmpty() && value.blank().is_number())
        this->picture = number_picture(value.shape().width, value.shape().decimals);
}

QString relation_symbol(Relation relation) {
    return z_relace[int(relation) - 1];
}

// Spaces around the symbol are ignored, and an unknown symbol gives Equal.
Relation relation_of_symbol(const QString& symbol) {
    const auto found = std::find(z_relace.begin(), z_relace.end(), symbol.trimmed());
    return found == z_relace.end() ? Relation::Equal : Relation(found - z_relace.begin() + 1);
}

// The first slot's joiner is not looked at, as nothing stands before it. Slots with pole 3, 0 and
// 5 count as 1, because the gap ends the count.
int UserFilter::pocet_podm() const {
    int used = 0;
    while (used < slot_count && slots[used].pole != 0 && (used == 0 || slots[used].spojka != Joiner::End))
        ++used;
    return used;
}

Selection generuj(const UserFilter& filter, const std::vector<FilterField>& fields) {
    // This comes before negace is looked at, so a negated filter without conditions still lists
    // all rows.
    if (filter.pocet_podm() == 0)
        return {{}, "VŠE"};

    std::vector<std::pair<Joiner, RowFilter>> tests;
    for (const FilterSlot& slot : std::span(filter.slots).first(filter.pocet_podm()))
        tests.emplace_back(tests.empty() ? Joiner::And : slot.spojka, slot_test(slot, fields[slot.pole - 1]));
    const auto passes = [tests, negace = filter.negace](const Row& row) {
        // Starting with true and And makes the first result that of the first test alone. Each
        // further test is joined to the result so far, and is skipped where that already decides.
        bool passed = true;
        for (const auto& [joiner, test] : tests)
            passed = joiner == Joiner::Or ? passed || test(row) : passed && test(row);
        return passed != negace;
    };
    return {passes, (filter.negace ? "NENÍ: " : "") + joined(filter, fields, slot_words, " & ", " nebo ")};
}

QString condition_text(const UserFilter& filter, const std::vector<FilterField>& fields) {
    const QString text = joined(filter, fields, slot_expression, " and ", " or ");
    return filter.negace ? "not (" + text + ")" : text;
}

}
