/*
 * A toolbar that picks a user filter and passes the resulting row condition to zobraz_. Selecting
 * or refreshing goes through nastav_cmb, which prompts for the values of conditions marked dotaz
 * and remembers the answers for the next refresh; ids below 0 skip the prompts. Editing refills
 * the list, forgets the answers and applies the entry without prompting.
 */
#include "ui/lists/kh_filtry.h"

#include "ui/controls/button.h"
#include "ui/icons.h"
#include "ui/lists/filter_dialogs.h"

namespace vorn {
namespace {

constexpr int all_rows_id = -1;

Choices entries_of(const KhFiltr& filtr) {
    Choices entries;
    for (const auto& [text, id] : filtr.nast_filtry())
        entries.emplace_back(text, id);
    return entries;
}

}

KhFiltry::KhFiltry(KhFiltr& filtr, Apply zobraz) : filtr_(filtr), zobraz_(std::move(zobraz)), id_(all_rows_id) {
    cmb_filtr_ = &choice("", &id_, entries_of(filtr_))
                      .named("cmb_filtr")
                      .tip("Výběr filtru")
                      .for_viewers()
                      .skip_tab()
                      .on_change([this] { chosen(); });
    add({row({
        *cmb_filtr_,
        icon_button(icons::edit, "Oprava filtru", [this] { edit(); })
            .named("cmb_oprava")
            .for_viewers()
            .enabled_when([this] { return id_ >= 0; }),
        icon_button(icons::clear, "Zrušit filtr", [this] { show_entry(all_rows_id); }).named("cmb_zrus").for_viewers(),
        icon_button(icons::refresh, "Obnovit výběr", [this] { nastav_cmb(); }).named("cmb_refresh").for_viewers(),
    })});
}

void KhFiltry::chosen() {
    nastav_cmb();
    // An entry that opens with id 0 has no stored filter behind it, so the editor follows.
    if (id_ >= 0 && filtr_.otevrit(id_).id == 0)
        edit();
}

void KhFiltry::nastav_cmb() {
    if (id_ < 0)
        return show_entry(id_);
    UserFilter filter = filtr_.otevrit(id_);
    for (int index = 0; index < filter.pocet_podm(); ++index) {
        FilterSlot& slot = filter.slots[index];
        if (!slot.dotaz)
            continue;
        const auto& remembered = hodnoty_[index];
        const bool remembers = id_hodnoty_ == id_ && remembered && remembered->pole == slot.pole;
        const auto answer = kh_filtr_dotaz(kh(), filtr_.fields()[slot.pole - 1], remembers ? *remembered : slot);
        // A cancelled prompt leaves this condition as stored and goes on to the next.
        if (!answer)
            continue;
        // The answers belong to one filter: the first answer given for another one clears those of
        // the former.
        if (std::exchange(id_hodnoty_, id_) != id_)
            hodnoty_ = {};
        hodnoty_[index] = slot = *answer;
    }
    zobraz_(generuj(filter, filtr_.fields()), false);
}

void KhFiltry::edit() {
    const int edited = kh_fmfiltr(kh(), filtr_, id_);
    hodnoty_ = {};
    cmb_filtr_->set_choices(entries_of(filtr_));
    // A filter deleted in the editor no longer opens under its id, so the bar falls back to all
    // rows.
    show_entry(edited == 0 || filtr_.otevrit(edited).id != 0 ? edited : all_rows_id);
}

void KhFiltry::show_entry(int id) {
    id_ = id;
    zobraz_(filtr_.selection(id), id == all_rows_id);
}

KhFiltry& filter_bar(KhFiltr& filtr, KhFiltry::Apply zobraz) {
    return *new KhFiltry(filtr, std::move(zobraz));
}

}
