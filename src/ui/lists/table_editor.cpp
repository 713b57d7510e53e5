/*
 * Edits a table directly in a grid: the wanted schema columns become fields, each field gets a
 * grid column suited to its type, and the grid over a cursor on the table shows them until the
 * window closes.
 */
#include "ui/lists/table_editor.h"

#include "ui/forms.h"
#include "ui/lists.h"

#include <deque>

namespace vorn {
namespace {

/// The table's columns as fields that the grid's boxes bind to; the names live as long as the window.
class EditedColumns {
public:
    EditedColumns(const Table& table, const QStringList& wanted) {
        // The columns keep the schema's order, whatever the order of the wanted names.
        for (const Column& column : table.schema()->columns())
            if (wanted.isEmpty() || wanted.contains(column.name, Qt::CaseInsensitive)) {
                const QByteArray& name = names_.emplace_back(column.name.toLatin1());
                fields_.emplace_back(name.constData(), column.type, column.width, column.decimals);
            }
    }

    GridColumns columns() const {
        GridColumns columns;
        for (const AnyField& field : fields_)
            columns.push_back(edit_column(field, field.name));
        return columns;
    }

private:
    // A deque leaves its elements in place as it grows, so the name pointers handed to the fields
    // and the field references handed to the grid stay valid.
    std::deque<QByteArray> names_;
    std::deque<AnyField> fields_;
};

}

GridColumn edit_column(const AnyField& field, const QString& head, const QString& picture) {
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return column(text(head, field, picture));
    case FieldType::Number:
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::Currency:
        return column(number(head, field, picture));
    case FieldType::Logical:
        return column(check_box(head, field));
    case FieldType::Date:
        return column(date(head, field));
    case FieldType::DateTime:
        break;
    }
    return column(head, field, picture);
}

void edit_table(Kh& kh, Table& table, const QStringList& fields, const QString& caption) {
    Cursor rows(table);
    rows.move_to(0);
    const EditedColumns edited(table, fields);
    // Declared after the cursor and the fields, so it is destroyed before the things its grid
    // refers to.
    FrmModal window(kh, "browse_" + table.alias().toLower(), caption.isEmpty() ? file_name(table.path()) : caption);
    window.add({
        grid(rows, edited.columns()).fixed_columns().lines(20).named("rows"),
        buttons({ok_button("Zavřít")}),
    });
    window.run();
}

}
