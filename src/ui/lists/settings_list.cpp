/*
 * Keeps a list of settings and a detail page in step. A move in the grid, a step or an addition
 * passes through show_current(), which notes the record number in shown_ and has load() fill the
 * detail. Saving goes the other way: it reads the row by that number again, hands it to store()
 * and then requeries the list. A derived class must call declare() once its own fields are ready,
 * since that call already ends in load().
 */
#include "ui/lists/settings_list.h"

#include "frame/kh.h"
#include "ui/forms.h"

namespace vorn {

SettingsList::SettingsList(Station& station, const TableDeclaration& table, RowFilter belongs)
    : FrmParent(station), settings(kh.cursor(table)) {
    settings.set_filter(std::move(belongs));
    settings.move_to(0);
}

void SettingsList::declare(SettingsListPlan plan) {
    add_question_ = plan.add_question;
    name_ = plan.name;
    add_yes_first_ = plan.add_yes_first;
    remove_yes_first_ = plan.remove_yes_first;
    grid_ = &grid(settings, std::move(plan.columns))
                 .fixed_columns()
                 .on_move([this] { show_current(); })
                 .on_pick([this] { detail_page_->activate(); })
                 .named("nastimp");
    Controls bar{button("Uložit", [this] { save(); })
                     .icon(icons::save)
                     .tip("Uložit nastavení")
                     .key("Ctrl+Return")
                     .named("ulozit"),
                 button("Předchozí záznam", [this] { step(-1); }).icon(icons::previous),
                 button("Další záznam", [this] { step(1); }).icon(icons::next)};
    bar.insert(bar.end(), plan.more_buttons.begin(), plan.more_buttons.end());
    plan.detail.push_back(buttons(bar));
    detail_page_ = &page("Detail nastavení", plan.detail);
    add({buttons({button("Nový", [this] { add_new(); }).icon(icons::add).tip("Založit nový import"),
                  button("Smazat", [this] { remove(); }).icon(icons::remove).tip("Vymazat import"), gap(),
                  cancel_button()}),
         pages({page("Nastavené importy", {*grid_}), *detail_page_})});
    show_current();
}

void SettingsList::show_current() {
    shown_ = settings.has_row() ? settings.row().number() : 0;
    load();
}

std::optional<Row> SettingsList::shown_row() const {
    if (shown_ == 0)
        return std::nullopt;
    return settings.rows().read(shown_);
}

void SettingsList::save() {
    // The setting that the detail shows, also where the list has since dropped it or moved its current row because
    // another station deleted it: its save then tells so, and never lands on the row that took its place.
    if (!shown_)
        return;
    if (!store(settings.rows().read(shown_)))
        return;
    settings.requery();
    grid_->focus();
}

void SettingsList::step(int direction) {
    // With 3 rows and position 2, a step forward gives 3 and is clamped to 2. The inner max keeps
    // the upper bound at 0 for an empty list, as clamp requires it not to lie below the lower one.
    settings.move_to(std::clamp(settings.position() + direction, 0, std::max(settings.size() - 1, 0)));
    show_current();
}

void SettingsList::add_new() {
    if (!kh.ask(add_question_, add_yes_first_)) {
        grid_->focus();
        return;
    }
    const int added = add_setting();
    // The requery comes first so that the new record is in the list when the cursor looks for it.
    settings.requery();
    settings.move_to_record(added);
    show_current();
    detail_page_->activate();
    detail_page_->focus();
}

void SettingsList::remove() {
    if (settings.has_row() &&
        kh.ask("Vymazat nastavený import: " + settings.row().value(name_).to_text().trimmed() + " ?",
               remove_yes_first_)) {
        remove_setting(settings.row());
        settings.requery();
        settings.move_to(0);
        // An emptied list leaves no current row, so this sets shown_ to 0 and a later save does
        // nothing.
        show_current();
    }
    grid_->focus();
}

}
