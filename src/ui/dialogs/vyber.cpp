/*
 * Lets the user pick a row of a table and gives back the value of its first field. The dialog is
 * built from the table's own schema, so its masks and grid columns follow the field declarations.
 * Besides picking from the list, the user can open a box, type a code and leave the box; the code
 * is then looked up, or added after a question, and the list moves to its row.
 */
#include "ui/dialogs/vyber.h"

#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/lists/lookup.h"
#include "ui/logic/codes.h"

namespace vorn {
namespace {

/// The input mask of a text or a number field.
QString mask_of(const Column& field) {
    if (field.type == FieldType::Text)
        return QString(field.width, u'X');
    // The decimal point takes one place of the declared width: width 8 with 2 decimals leaves 5
    // whole digits and gives 99999.99. At least one whole digit stays in the mask.
    const int whole = field.decimals > 0 ? field.width - field.decimals - 1 : field.width;
    QString mask(std::max(whole, 1), u'9');
    if (field.decimals > 0)
        mask += "." + QString(field.decimals, u'9');
    return mask;
}

bool is_code(const Column& field) {
    return field.type == FieldType::Text || field.type == FieldType::Number;
}

class FmVyber final : public Lookup {
public:
    FmVyber(Kh& kh, Table& table)
        : Lookup(kh, "fm_vyber", "Výběr ze seznamu", table), table_(table),
          code_field_(table.schema()->columns().front()), code_(blank_code()) {
        const auto& fields = table.schema()->columns();
        GridColumns columns{column("Ozn.", code_field_, mask_of(code_field_))};
        // The search starts after the first field, which is shown already, and relies on there
        // being one. The function vyber checks that before it builds the dialog.
        const auto description = std::find_if(fields.begin() + 1, fields.end(),
                                              [](const Column& field) { return field.type == FieldType::Text; });
        if (description != fields.end())
            columns.push_back(column("Popis", *description, mask_of(*description)));
        PlainBox& code_box = text("", &code_, mask_of(code_field_))
                                 .visible_when([this] { return is_typing_; })
                                 .on_leave([this] { look_up(); })
                                 .named("kod");
        // The base's table has to be qualified, since the constructor's parameter of the same name
        // hides it.
        add({row({
            Lookup::table(std::move(columns)).named("seznam"),
            stack({
                button("vlož/hledej", [this, &code_box] { open(code_box); })
                    .icon(icons::insert_row)
                    .tip("Vložit nebo vyhledat položku"),
                code_box,
                pick_button("VYBER").tip("Vybrat zvolenou položku.").enabled_when([this] { return list.has_row(); }),
                cancel_button("konec").tip("Ukončit zadávání"),
            }),
        })});
    }

private:
    Value blank_code() const { return code_field_.type == FieldType::Text ? Value(QString()) : Value(0); }

    void open(PlainBox& code_box) {
        code_ = list.has_row() ? list.row().value(code_field_.name) : blank_code();
        // The box is visible while this flag is set, so the flag and the refresh come before the
        // focus.
        is_typing_ = true;
        refresh();
        code_box.focus();
    }

    /// A code that is there is shown, a deleted one recalled, and a missing one added when the user wants it.
    void look_up() {
        is_typing_ = false;
        if (code_.is_blank())
            return;
        const Value code = code_.is_text() ? Value(code_.to_text().trimmed()) : code_;
        const AnyField key(key_name_.constData(), code_field_.type, code_field_.width, code_field_.decimals);
        if (!find_code(table_, key, code) && !kh.ask("Vložit položku s označením " + code.to_text(), true))
            return;
        if (const auto added = add_code(kh, table_, key, code)) {
            // The list is read again first, because a row just added or recalled may not be in it
            // yet.
            list.requery();
            list.move_to_record(added->row.number());
        }
    }

    Table& table_;
    Column code_field_;
    // Keeps the bytes alive for the key in look_up, which is given a bare pointer to them. It is
    // initialised from code_field_ and so must be declared after it.
    QByteArray key_name_ = code_field_.name.toLatin1();
    Value code_;
    bool is_typing_ = false;
};

}

std::optional<Value> vyber(Kh& kh, Table& table) {
    const auto& fields = table.schema()->columns();
    if (fields.empty() || !is_code(fields.front()))
        return std::nullopt;
    FmVyber dialog(kh, table);
    const auto picked = dialog.choose();
    return picked ? std::optional(picked->value(fields.front().name)) : std::nullopt;
}

}
