/*
 * Two modal dialogs for user filters: an editor of up to three joined conditions, and a prompt for
 * the values of a single condition. The editor's controls are bound to its own UserFilter, opened
 * by id, and a save button hands that to KhFiltr, so cancelling stores nothing. Which controls
 * show is worked out from the slots by callbacks: a later line needs a field in the line before it
 * and a joiner other than End. Both dialogs take relation lists and value boxes from the same
 * helpers, so a value's type decides what can be chosen.
 */
#include "ui/lists/filter_dialogs.h"

#include "ui/forms.h"

namespace vorn {
namespace {

constexpr int value_characters = 14;
constexpr int longest_value = 30;
constexpr int longest_name = 20;

// The entries follow Relation counted from 1, the way relation_words indexes it. The seventh is
// Within, worded as containing for text and as a range for the other types. A logical value uses
// just the first two, so ANO is Equal and NE is Unequal.
Choices relations_for(const Value& blank) {
    if (blank.is_logical())
        return {"ANO", "NE"};
    return {"=", "<>", "<", "<=", ">", ">=", blank.is_text() ? "obsahuje" : "je mezi"};
}

// Within on text means containment and needs one value, so it is not a range.
bool is_range(const FilterSlot& slot) {
    return slot.relace == Relation::Within && !slot.hodnota1.is_text();
}

/// A box that takes the type of the value it is bound to.
PlainBox& value_box(Value& value, const QString& picture = {}) {
    return (new PlainBox({}, &value, {}, picture))->length(longest_value).width(value_characters);
}

/// The editor of one filter: its name, three lines of conditions and the negation.
class KhFmfiltr final : public FrmModal {
public:
    KhFmfiltr(Kh& kh, KhFiltr& filtr, int id)
        : FrmModal(kh, "kh_fmfiltr", "Zadání uživatelského filtru"), filtr_(filtr), filter_(filtr.otevrit(id)) {
        const bool is_stored = filter_.id != 0;
        add({
            text("Název filtru:", &filter_.nazev).length(longest_name).named("tx_nazev"),
            matrix({kh_filtrp(0), kh_filtrp(1), kh_filtrp(2)}),
            check_box("Zobrazit položky nesplňující zadanou podmínku", &filter_.negace).named("chb_negace"),
            buttons({
                button("Smazat", [this] { smazat(); }).tip("Odstranit filtr").enabled_if(is_stored).skip_tab(),
                gap(),
                ok_button("Uložit", [this] { filtr_.ulozit(filter_); }).named("OK").tip("Nastavit filtr"),
                button("Uložit jako...", [this] { filtr_.ulozit(filter_, true), accept(); })
                    .named("novy")
                    .icon(icons::copy)
                    .tip("Uložit jako nový filtr")
                    .enabled_if(is_stored)
                    .skip_tab(),
                cancel_button("Zrušit"),
            }),
        });
        // Room for the longest lines, which appear only as the filter grows.
        setMinimumSize(760, 210);
    }

    int id() const { return filter_.id; }

private:
    const FilterField* field_of(int index) const {
        const int pole = filter_.slots[index].pole;
        return pole > 0 && has_line(index) ? &filtr_.fields()[pole - 1] : nullptr;
    }
    bool has_joiner(int index) const { return index > 0 && field_of(index - 1); }
    bool has_line(int index) const {
        return index == 0 || (has_joiner(index) && filter_.slots[index].spojka != Joiner::End);
    }
    bool is_bracketed() const { return has_line(UserFilter::slot_count - 1); }

    Choices field_choices() const {
        Choices choices{{"zvolte pole ", 0}};
        // The size before each insertion is the entry's value: 1 for the first field, matching
        // pole.
        for (const FilterField& field : filtr_.fields())
            choices.emplace_back(field.description, int(choices.size()));
        return choices;
    }

    Control& lead_in(int index) {
        if (index == 0)
            return label("Podmínka:").caption_from([this] { return is_bracketed() ? "Podmínka: (" : "Podmínka:"; });
        return choice("", &filter_.slots[index].spojka, {"KONEC", "a zároveň", " nebo"})
            .named("spojka" + QString::number(index + 1))
            .visible_when([this, index] { return has_joiner(index); });
    }

    Controls kh_filtrp(int index) {
        FilterSlot& slot = filter_.slots[index];
        const FilterField* loaded = field_of(index);
        const QString picture = loaded ? loaded->picture : QString();
        const QString line = QString::number(index + 1);
        const auto has_field = [this, index] { return field_of(index) != nullptr; };
        const auto has_value = [has_field, &slot] { return has_field() && !slot.hodnota1.is_logical(); };
        const auto has_range = [has_value, &slot] { return has_value() && is_range(slot); };

        ComboBox& relace = choice("", &slot.relace, relations_for(slot.hodnota1)).named("relace" + line);
        PlainBox& first = value_box(slot.hodnota1, picture).named("hodnota1_" + line);
        PlainBox& second = value_box(slot.hodnota2, picture).named("hodnota2_" + line);
        // The captured references lead to the slot and the controls themselves, not to locals of
        // kh_filtrp, so they hold after it returns.
        const auto field_chosen = [this, index, &slot, &relace, &first, &second] {
            const FilterField* field = field_of(index);
            if (!field)
                return;
            // Both values take on the field's type along with its initial value; whatever was
            // typed for the former field is dropped.
            slot.hodnota1 = slot.hodnota2 = field->initial;
            // Within, say, left over from a text field has no place in the two-entry list of ANO
            // and NE.
            if (field->initial.is_logical() && slot.relace > Relation::Unequal)
                slot.relace = Relation::Equal;
            relace.set_choices(relations_for(field->initial));
            first.reformat(field->picture);
            second.reformat(field->picture);
        };
        return {
            lead_in(index),
            choice("", &slot.pole, field_choices())
                .named("pole" + line)
                .on_change(field_chosen)
                .visible_when([this, index] { return has_line(index); }),
            relace.visible_when(has_field),
            row({first.visible_when(has_value), label("-").visible_when(has_range), second.visible_when(has_range),
                 label(")").visible_when([this, index] { return index == 1 && is_bracketed(); })}),
            check_box("na dotaz", &slot.dotaz).named("chk_dotaz" + line).visible_when(has_field),
        };
    }

    void smazat() {
        if (kh.ask(kh.tx("Odstranit filtr") + " " + filter_.nazev.trimmed() + " ?"))
            filtr_.smazat(filter_.id);
        accept();
    }

    KhFiltr& filtr_;
    UserFilter filter_;
};

const char* relation_words(const FilterSlot& slot) {
    constexpr std::array words{
        "je rovno", "není rovno", "je menší než", "je menší nebo rovno než", "je větší než", "je větší nebo rovno než",
        "je mezi"};
    if (slot.hodnota1.is_logical())
        return "je";
    return slot.relace == Relation::Within && slot.hodnota1.is_text() ? "obsahuje" : words[int(slot.relace) - 1];
}

}

int kh_fmfiltr(Kh& kh, KhFiltr& filtr, int id) {
    KhFmfiltr editor(kh, filtr, id);
    editor.run();
    return editor.id();
}

// slot is the dialog's own copy, so the caller's condition stays as it was until the caller takes
// the answer.
std::optional<FilterSlot> kh_filtr_dotaz(Kh& kh, const FilterField& field, FilterSlot slot) {
    FrmModal dialog(kh, "kh_filtr_dotaz", "Dotaz na hodnotu filtru");
    Controls line{heading(field.description), label(relation_words(slot))};
    // For a logical condition the answer lies in the relation, ANO or NE, not in the value.
    if (slot.hodnota1.is_logical())
        line.push_back(choice("", &slot.relace, relations_for(slot.hodnota1)).named("cmb_ano"));
    else
        line.push_back(value_box(slot.hodnota1, field.picture).named("tx_hodnota1"));
    if (is_range(slot))
        line.insert(line.end(), {label("-"), value_box(slot.hodnota2, field.picture).named("tx_hodnota2")});
    dialog.add({label("Zadejte hledanou hodnotu položky:"), row(line),
                buttons({ok_button("ok").named("cmb_ok"), cancel_button("zpět").named("cmb_zpet")})});
    return dialog.run() ? std::optional(slot) : std::nullopt;
}

}
