/*
 * Turns the declaration of a column into what a grid needs to show it: a picture, the text of a
 * cell and a width in characters. The value comes from the row directly or from the field to which
 * an edit box is bound, and the picture settled in the constructor then governs both the text and
 * the width of numbers.
 */
#include "ui/grid/grid_column.h"

#include "platform/base/error.h"
#include "platform/base/picture.h"

namespace vorn {
namespace {

constexpr int date_characters = 10;
constexpr int moment_characters = 19;
constexpr int tick_characters = 3;
constexpr int widest_text = 32;
constexpr int widest_number = 14;

// An edited column takes its value and shape from the field behind the box, so a box without one
// is a mistake in the declaration.
const Column& edited_field(const Input& editor) {
    if (!editor.binding().column())
        throw Bug("Editor sloupce tabulky není vázán na položku: " + editor.caption());
    return *editor.binding().column();
}

}

GridColumn::GridColumn(QString head, RowValue value, QString picture)
    : head_(std::move(head)), value_(std::move(value)), picture_(std::move(picture)) {
    // Read from the member, as the parameter has been moved from.
    const Column& shape = value_.shape();
    if (picture_.isEmpty() && shape.decimals > 0)
        picture_ = number_picture(shape.width, shape.decimals, true);
}

GridColumn::GridColumn(Input& editor) : GridColumn(editor.caption(), edited_field(editor), {}) {
    editor_ = &editor;
}

QString GridColumn::text_of(const Row& row) const {
    const Value value = value_(row);
    if (value.is_number() && !picture_.isEmpty())
        return format(value, picture_).trimmed();
    // A logical value gives no text, since the grid draws a tick for it. Of a text with several
    // lines the first one is shown.
    return value.is_logical() ? QString() : value.to_text().section('\n', 0, 0).trimmed();
}

int GridColumn::characters() const {
    if (characters_ > 0)
        return characters_;
    const int declared = value_.shape().type == FieldType::Memo ? widest_text : value_.shape().width;
    // The blank value tells the type without a row being read. The 14 characters of amount_picture
    // just fit the limit for numbers, while a text field of 50 is held to 32.
    switch (value_.blank().type()) {
    case Value::Type::Logical:
        return tick_characters;
    case Value::Type::Date:
        return date_characters;
    case Value::Type::DateTime:
        return moment_characters;
    case Value::Type::Number:
        return std::min(picture_.isEmpty() ? declared : int(Picture(picture_).mask.size()), widest_number);
    default:
        return std::min(declared, widest_text);
    }
}

GridColumn column(QString head, RowValue value, QString picture) {
    return {std::move(head), std::move(value), std::move(picture)};
}

GridColumn column(Input& editor) {
    return GridColumn(editor);
}

}
