#include "ui/dialogs/vyber.h"

#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {
namespace {

/// Of a text or a number, the input mask and its width in characters.
std::pair<QString, int> mask_of(const Column& field) {
    if (field.type == FieldType::Text)
        return {QString(field.width, u'X'), field.width};
    const int whole = field.decimals > 0 ? field.width - field.decimals - 1 : field.width;
    QString mask(std::max(whole, 1), u'9');
    if (field.decimals > 0)
        mask += "." + QString(field.decimals, u'9');
    return {mask, int(mask.size())};
}

bool is_code(const Column& field) {
    return field.type == FieldType::Text || field.type == FieldType::Number;
}

class FmVyber final : public FrmModal {
public:
    FmVyber(Kh& kh, Table& table)
        : FrmModal(kh, "fm_vyber", "Výběr ze seznamu"), table_(table), list_(table),
          code_field_(table.schema()->columns().front()) {
        const auto& fields = table.schema()->columns();
        const QString mask = mask_of(code_field_).first;
        std::vector<GridColumn> columns{column("Ozn.", code_field_, mask)};
        const auto description = std::find_if(fields.begin() + 1, fields.end(),
                                              [](const Column& field) { return field.type == FieldType::Text; });
        if (description != fields.end())
            columns.push_back(column("Popis", *description, mask_of(*description).first));
        code_ = code_field_blank();
        code_box_ = &text("", &code_, mask)
                         .visible_when([this] { return is_typing_; })
                         .on_leave([this] { return look_up(); })
                         .named("kod");

        add({
            row({
                grid(list_, std::move(columns)).fixed_columns().on_pick([this] { accept(); }).named("seznam"),
                stack({
                    button("vlož/hledej", [this] { open_code_box(); })
                        .icon(icons::insert_row)
                        .tip("Vložit nebo vyhledat položku"),
                    *code_box_,
                    ok_button("VYBER").tip("Vybrat zvolenou položku.").enabled_when([this] { return list_.has_row(); }),
                    cancel_button("konec").tip("Ukončit zadávání"),
                }),
            }),
        });
    }

    Value picked() const { return list_.row().value(code_field_.name); }

private:
    void open_code_box() {
        code_ = list_.has_row() ? list_.row().value(code_field_.name) : code_field_blank();
        is_typing_ = true;
        refresh();
        code_box_->focus();
    }

    Value code_field_blank() const { return code_field_.type == FieldType::Text ? Value(QString()) : Value(0); }

    /// A code that is there is shown, a deleted one recalled, and a missing one added when the user wants it.
    bool look_up() {
        is_typing_ = false;
        if (code_.is_blank())
            return true;
        const Value code = code_.is_text() ? Value(code_.to_text().trimmed()) : code_;
        if (const auto found = table_.find(code_field_.name, code, Deleted::Shown)) {
            if (found->is_deleted())
                table_.set_deleted(found->number(), false);
            list_.requery();
            list_.move_to_record(found->number());
        } else if (kh.ask("Vložit položku s označením " + code.to_text(), true)) {
            const Row added = table_.append(table_.blank().set_value(code_field_.name, code));
            list_.requery();
            list_.move_to_record(added.number());
        }
        return true;
    }

    Table& table_;
    Cursor list_;
    Column code_field_;
    Value code_;
    bool is_typing_ = false;
    PlainBox* code_box_ = nullptr;
};

}

std::optional<Value> vyber(Kh& kh, Table& table) {
    const auto& fields = table.schema()->columns();
    if (fields.empty() || !is_code(fields.front()))
        return std::nullopt;
    FmVyber dialog(kh, table);
    if (!dialog.run())
        return std::nullopt;
    return dialog.picked();
}

}
