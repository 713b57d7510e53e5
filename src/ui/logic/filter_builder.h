#pragma once

#include "dictionary/place.h"
#include "platform/base/date.h"
#include "platform/xbase/row_value.h"

#include <optional>

/// The saved filters of the filter builder, in a table of their own beside the program.
namespace vorn::FILTR {
#define VORN_LIST(F)                                                                                                   \
    F(OZN, text, 10)                                                                                                   \
    F(NAZ, text, 100)                                                                                                  \
    F(POLOZKA, memo)                                                                                                   \
    F(HODNOTA, memo)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
inline constexpr TableDeclaration table{"FILTR", "filtr", search_path, columns};

/// The mark of the row that stands for no filter.
inline constexpr const char* no_filter = "bez filtru";
}

namespace vorn {

/// A column that the filter builder offers.
struct BuilderColumn {
    QString description;
    QString expression; ///< The field's name.
    QString picture;
};

/// One condition row of the filter builder.
struct BuilderRow {
    QString joiner; ///< "a zároveň" or "nebo"; ignored on the first row.
    QString expression;
    QString description;
    QString relation;
    QString value1;
    QString value2;

    bool operator==(const BuilderRow&) const = default;
};

/// Whether values of the type are compared as numbers (dates among them) rather than as text or yes and no.
bool is_number_type(FieldType type);
/// A value typed for a field of the type: a date as "d.M.yyyy", a number with a point or a comma and blanks anywhere;
/// nothing when it is not one.
std::optional<Value> typed_value(const QString& text, FieldType type);
/// A field's value as a typed value compares with it: a date and time by its date.
Value compared_value(const Value& value, FieldType type);

/// The relations offered for a field of the type: empty for a type that cannot be filtered.
QStringList builder_relations(FieldType type);

/// The rows in the stored form: a line of when they were written, then one line of 125 characters for each row.
QString polozka_text(const std::vector<BuilderRow>& rows, const DateTime& now);
std::vector<BuilderRow> read_polozka(const QString& text);

/// The condition of the rows over a table of the schema; "and" binds tighter than "or". Values are compared as data,
/// never run. Nothing, with the reason, when a row names a field or relation that cannot be used.
struct BuiltFilter {
    RowFilter condition;
    QString error;
};
BuiltFilter build_filter(const std::vector<BuilderRow>& rows, const Schema& schema);
/// The condition in writing, which is stored beside the rows and never run.
QString builder_text(const std::vector<BuilderRow>& rows);

}
