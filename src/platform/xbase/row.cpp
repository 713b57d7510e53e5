/*
 * Holds one record in either of two forms, chosen by whether the schema has a record format: the
 * bytes of a table's record plus its pending memos, or a list of values. Reads and writes by field
 * end in `value` and `set_value`, which pick the form, apart from a few shortcuts for speed. The
 * first write keeps a snapshot of the row, and change tracking, the merging of edits and the
 * search for conflicts all compare against it.
 */
#include "platform/xbase/row.h"

#include "platform/xbase/errors.h"
#include "platform/xbase/storage/record_format.h"

namespace vorn {
namespace {

// Default rows share this schema without columns, so their methods can follow `schema_` without a
// null check.
const SchemaPointer& no_columns() {
    static const SchemaPointer schema = Schema::make(std::vector<Column>());
    return schema;
}

// Brings a value to the column's type. Only Text columns lose trailing blanks, so "AB  " becomes
// "AB", while a memo keeps them.
Value in_memory(const Column& column, const Value& value) {
    if (column.type != FieldType::Text)
        return value.converted(value_type(column.type));
    QString text = value.to_text();
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

/// Unlike the comparison of values, this counts a memo's trailing blanks.
bool is_same(const Value& a, const Value& b) {
    return a.is_text() ? a.to_text() == b.to_text() : a == b;
}

}

Row::Row() : schema_(no_columns()) {}

// The blank values come from the member `schema_`, since the parameter has been moved from by
// then; this relies on `schema_` being declared before `values_`.
Row::Row(SchemaPointer schema) : schema_(std::move(schema)), values_(schema_->blank_values_) {
    if (const RecordFormat* format = schema_->format())
        record_ = format->blank_record;
}

Row::Row(SchemaPointer schema, const Row& source, std::span<const std::pair<AnyField, Value>> more)
    : Row(std::move(schema)) {
    if (schema_->format()) {
        copy_from(source);
        for (const auto& [field, value] : more)
            set_value(field, value);
        // `copy_from` and `set_value` left a snapshot of the blank row; without this the filled
        // fields would count as changed.
        original_.reset();
        return;
    }
    // Straight into the values, since a listing makes a row so for each row that it shows.
    const bool same_columns = source.schema_ == schema_;
    const std::vector<Column>& columns = schema_->columns();
    // Slots without a column are skipped. Under the same schema the column index holds for both
    // rows; otherwise the field is sought by key and left out if this row lacks it.
    for (const Schema::Slot& slot : source.schema_->slots_)
        if (const int column = slot.column < 0 || same_columns ? slot.column : schema_->index_of_key(slot.key);
            column >= 0)
            values_[column] = in_memory(columns[std::size_t(column)], source.value(slot.column));
    // Comes after the source, so these values win where both give a field.
    for (const auto& [field, value] : more) {
        const int column = schema_->require(field);
        values_[column] = in_memory(columns[std::size_t(column)], value);
    }
}

// The values are taken unconverted, in column order.
Row::Row(SchemaPointer schema, QList<Value> values) : schema_(std::move(schema)), values_(std::move(values)) {
    if (schema_->format() || values_.size() != qsizetype(schema_->columns().size()))
        throw Error("Řádek nemá hodnoty svých sloupců.");
}

template <class T>
T Row::operator[](const Field<T>& field) const {
    const int column = schema_->index_of(field);
    if (column < 0)
        schema_->throw_missing(field.name);
    const RecordFormat* format = schema_->format();
    if (!format)
        return values_[column].template to<T>();

    // Scans spend their time here, so the commonest fields go round Value.
    const StoredField& stored = format->fields[column];
    // Only fields without a null bit take the shortcuts. Whatever a shortcut cannot answer exactly
    // falls through to `value` below: a number whose decimals differ from the field's, or one too
    // large for T. Units 1250 with 2 decimals in a field of 2 decimals give 12.50 at once.
    if (stored.null_bit < 0) {
        if constexpr (std::same_as<T, QString>) {
            if (stored.type == FieldType::Text)
                return format->text(stored, record_.constData());
        } else if constexpr (std::same_as<T, Decimal> || WholeNumber<T>) {
            PlainNumber number;
            if (stored.type == FieldType::Number && number.parse(stored.bytes(record_.constData()))) {
                if constexpr (std::same_as<T, Decimal>) {
                    if (number.decimals == stored.decimals)
                        return Decimal::from_units(number.units, number.decimals);
                } else if (number.decimals == 0 && std::in_range<T>(number.units)) {
                    return T(number.units);
                }
            }
        }
    }
    return value(column).template to<T>();
}

// The body is visible in this file alone, so other files can link only against the types listed
// here.
template QString Row::operator[](const Field<QString>&) const;
template Decimal Row::operator[](const Field<Decimal>&) const;
template int Row::operator[](const Field<int>&) const;
template qint64 Row::operator[](const Field<qint64>&) const;
template bool Row::operator[](const Field<bool>&) const;
template Date Row::operator[](const Field<Date>&) const;
template DateTime Row::operator[](const Field<DateTime>&) const;

Value Row::value(int column) const {
    const Column& described = schema_->columns().at(column);
    const RecordFormat* format = schema_->format();
    if (!format)
        return values_[column];
    // A memo set on this row is not in the record yet, so it has to be looked for first.
    if (described.type == FieldType::Memo && memos_.contains(column))
        return memos_[column];
    return format->read(described, format->fields[column], record_.constData());
}

Value Row::value(const AnyField& field) const {
    return value(schema_->require(field));
}

Value Row::value(const QString& name) const {
    return value(schema_->require(name));
}

Row& Row::set_value(int column, const Value& value) {
    const Column& described = schema_->columns().at(column);
    // Taken before the first change only, so the snapshot has none of its own and later writes do
    // not move the baseline.
    if (!original_)
        original_ = std::make_shared<const Row>(*this);
    const RecordFormat* format = schema_->format();
    if (!format)
        values_[column] = in_memory(described, value);
    else if (described.type == FieldType::Memo)
        memos_[column] = decode(encode(value.to_text(), format->code_page), format->code_page);
    else
        format->write(described, format->fields[column], value, record_.data());
    return *this;
}

Row& Row::set_value(const AnyField& field, const Value& value) {
    return set_value(schema_->require(field), value);
}

Row& Row::set_value(const QString& name, const Value& value) {
    return set_value(schema_->require(name), value);
}

// Goes through `set_value`, so fields that get a different value count as changed. Fields that
// this row lacks are skipped.
Row& Row::copy_from(const Row& source) {
    const bool same_columns = source.schema_ == schema_;
    for (const Schema::Slot& slot : source.schema_->slots_)
        if (const int column = slot.column < 0 || same_columns ? slot.column : schema_->index_of_key(slot.key);
            column >= 0)
            set_value(column, source.value(slot.column));
    return *this;
}

// If the window changed only B while another session stored a new A, the result has the new A and
// the window's B.
Row& Row::copy_changes_from(const Row& edited) {
    for (const Schema::Slot& slot : edited.schema_->slots_)
        if (slot.column >= 0 && edited.is_changed(slot.column))
            if (const int column = schema_->index_of_key(slot.key); column >= 0)
                set_value(column, edited.value(slot.column));
    return *this;
}

bool Row::has_field(const AnyField& field) const {
    return schema_->has_field(field);
}

bool Row::has_field(const QString& name) const {
    return schema_->has_field(name);
}

bool Row::is_changed() const {
    for (int column = 0; original_ && column < int(schema_->columns().size()); ++column)
        if (is_changed(column))
            return true;
    return false;
}

// Compares values rather than remembering writes: a field set from 3 to 5 and back to 3 is
// unchanged.
bool Row::is_changed(int column) const {
    if (!original_)
        return false;
    if (const RecordFormat* format = schema_->format(); format && !memos_.contains(column)) {
        const StoredField& stored = format->fields.at(column);
        // Equal bytes prove equal values, but only where no null bit has a say and no memo is
        // pending. Differing bytes prove nothing yet, so the values are compared below.
        if (stored.null_bit < 0 && stored.bytes(record_.constData()) == stored.bytes(original_->record_.constData()))
            return false;
    }
    try {
        return !is_same(value(column), original_->value(column));
    } catch (const FileError&) {
        return true; // A damaged field can be mended by writing over it.
    }
}

bool Row::is_changed(const AnyField& field) const {
    return is_changed(schema_->require(field));
}

Row& Row::take_as_read() {
    original_.reset();
    return *this;
}

Row Row::original() const {
    return original_ ? *original_ : *this;
}

std::vector<EditConflict> Row::conflicts_with(const Row& stored) const {
    std::vector<EditConflict> conflicts;
    const Row read = original();
    const std::vector<Column>& columns = schema_->columns();
    for (int index = 0; index < int(columns.size()); ++index) {
        const QString& name = columns[size_t(index)].name;
        if (!is_changed(index) || !stored.has_field(name))
            continue;
        const Value now = stored.value(name);
        // Having read 5 and set 7, a stored 6 is a conflict. A stored 5 is not, as nobody else
        // changed it, nor is a stored 7, as both agree.
        if (!is_same(now, read.value(index)) && !is_same(now, value(index)))
            conflicts.push_back({number_, name, now, value(index)});
    }
    return conflicts;
}

}
