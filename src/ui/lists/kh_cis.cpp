/*
 * A code-list editor put together at run time: the caller adds the columns, the key first, then
 * spusti shows them in a grid beside a code box. Leaving the box hands the typed key to take_key,
 * which moves to the matching record, recalls it if deleted, or offers to add it. The delete and
 * edit buttons work on the cursor's current row, and the edit form, if one was given, opens on
 * that row under a lock.
 */
#include "ui/lists/kh_cis.h"

#include "frame/parametrs.h"
#include "platform/base/error.h"
#include "platform/base/picture.h"
#include "ui/lists.h"
#include "ui/lists/table_editor.h"
#include "ui/windows/form_register.h"

namespace vorn {

KhCis::KhCis(Kh& kh, Cursor& table, QString cform) : kh_(kh), table_(table), cform_(std::move(cform)) {}

void KhCis::pridejsl(const QString& source, const QString& caption, const QString& mask, int width) {
    const Schema& schema = *table_.rows().schema();
    const int index = schema.index_of(source);
    if (index < 0)
        throw Bug("Číselník nemá pole " + source);
    const Column& column = schema.columns()[index];
    // The bytes given to AnyField live in names_, which keeps them as long as the editor exists
    // and leaves its elements in place as it grows.
    const QByteArray& name = names_.emplace_back(column.name.toLatin1());
    const FieldType type = mask.compare("CHECK", Qt::CaseInsensitive) == 0 ? FieldType::Logical : column.type;
    columns_.push_back({AnyField(name.constData(), type, column.width, column.decimals), caption,
                        type == FieldType::Logical ? QString() : mask, width});
}

void KhCis::take_key(const Value& typed) {
    if (columns_.empty())
        return;
    const AnyField& key = columns_.front().field;
    Value value = typed;
    // Completed before the search, so that the lookup and a new record both use the full code.
    if (value.is_text() && QString(key.name).contains("EAN", Qt::CaseInsensitive)) {
        value = Value(k_ean13(kh_, value.to_text()));
        kh_.notice(kh_.tx("Doplněno na kód EAN-13"));
    }
    std::optional<Row> found;
    // Deleted records are searched too, so a deleted key is recalled rather than added a second
    // time. The scan stops at the first match, and texts also match when they differ just in outer
    // spaces.
    table_.rows().scan_while(
        [&](const Row& row) {
            if (row.value(key) == value ||
                (value.is_text() && row.value(key).to_text().trimmed() == value.to_text().trimmed()))
                found = row;
            return !found;
        },
        Deleted::Shown);
    if (found) {
        kh_.notice(kh_.tx("Našel jsem."));
        if (found->is_deleted())
            table_.rows().recall(*found);
        // A recalled record may be absent from the cursor's rows until they are fetched again.
        table_.requery();
        table_.move_to_record(found->number());
        return;
    }
    const QString shown = value.is_number() ? format(value, columns_.front().mask) : value.to_text();
    if (!kh_.ask(kh_.tx("Vložit položku s označením ") + shown, true))
        return;
    table_.append(table_.rows().blank().set_value(key, value));
    if (!cform_.isEmpty())
        oprava();
}

void KhCis::vymaz() {
    if (!table_.has_row())
        return kh_.notice(kh_.tx("Není co mazat !"));
    if (kh_.ask(kh_.tx("Vymazat aktuální položku ?"), false))
        table_.remove();
}

void KhCis::oprava() {
    if (!table_.has_row())
        return kh_.notice(kh_.tx("Není co opravovat !"));
    auto* rows = dynamic_cast<Table*>(&table_.rows());
    // Rows that are not a Table get a lock whose release does nothing. If the record's lock is
    // refused, the form does not open.
    const Lock lock = rows ? kh_.rlock(*rows, table_.row().number()) : Lock([] {});
    if (lock)
        frm_reg(kh_, cform_, Value(qint64(table_.row().number())));
}

void KhCis::spusti() {
    GridColumns columns;
    for (std::size_t index = 0; index < columns_.size(); ++index) {
        const Added& added = columns_[index];
        // The key column is not editable in the grid, and with an edit form no column is; a new
        // key enters through the code box.
        GridColumn column = index == 0 || !cform_.isEmpty() ? vorn::column(added.caption, added.field, added.mask)
                                                            : edit_column(added.field, added.caption, added.mask);
        if (added.width > 0)
            column.width(added.width);
        columns.push_back(std::move(column));
    }
    Value typed = columns_.empty() ? Value() : Value(QString());
    table_.move_to(0);
    FrmModal form(kh_, "kh_cis", "Oprava číselníku");
    form.setWindowFlag(Qt::WindowStaysOnTopHint);
    const QString key_mask = columns_.empty() ? QString() : columns_.front().mask;
    Control& code = text({}, &typed, key_mask).named("kod").on_leave([this, &typed] {
        // A blank box starts no search, and leaving it is allowed either way.
        if (!typed.to_text().trimmed().isEmpty())
            take_key(typed);
        return true;
    });
    form.add({beside({
        grid(table_, std::move(columns)).fixed_columns().named("seznam").grow(),
        stack({
            code,
            button("vlož/hledej",
                   [this, &code, &typed] {
                       if (table_.has_row() && !columns_.empty())
                           typed = table_.row().value(columns_.front().field);
                       code.focus();
                   })
                .named("vloz"),
            button("vymaž", [this] { vymaz(); }).named("vymaz"),
            button("oprava", [this] { oprava(); }).named("oprava").visible_if(!cform_.isEmpty()),
            // The print of a code list belongs to the caller, and this editor has none.
            button("opis", [] {}).named("opis"),
            cancel_button("konec"),
        }),
    })});
    form.run();
}

}
