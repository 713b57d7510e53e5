/*
 * Runs a window that edits a table of codes in place, through one cursor shared by the grid and
 * the optional detail page. A derived class calls `declare` once with its plan, which builds the
 * controls and wires them to the private actions. Leaving a row by the grid, by stepping, by
 * adding a code or by closing goes through `store`, and a false result stops the move. The save
 * button takes a longer path, with the hooks `may_save`, `saving` and `saved` around the same
 * `save_edits`.
 */
#include "ui/lists/code_list.h"

#include "frame/tiskw.h"
#include "platform/base/error.h"
#include "platform/base/picture.h"
#include "ui/forms.h"
#include "ui/logic/codes.h"
#include "ui/windows/edit_conflicts.h"

namespace vorn {

// The other constructor leaves `editor_` null, so it is set only after that one has run.
CodeList::CodeList(Station& station, const SharedEditor& editor, const TableDeclaration& table, const AnyField& key,
                   Right right)
    : CodeList(station, table, key, right) {
    editor_ = &editor;
}

CodeList::CodeList(Station& station, const TableDeclaration& table, const AnyField& key, Right right)
    : FrmParent(station), list(kh.cursor(table)), editor_(nullptr), codes_(kh.table(table)), key_(key) {
    list.set_order({key});
    list.set_buffering(Buffering::PessimisticRow);
    bind_to(list);
    set_read_only(!kh.rights().allows(right));
}

// Without a detail this returns early and `detail_page_` stays null, which `vyber` relies on.
void CodeList::declare(CodeListPlan plan) {
    new_caption_ = plan.new_caption;
    picture_ = plan.picture;
    delete_question_ = plan.delete_question;
    grid_ = &grid(list, std::move(plan.columns))
                 .on_pick([this] { vyber(); })
                 .leaves_row_when([this] { return store(); })
                 .on_key("Del", [this] { delete_code(); });
    auto& usage = hint("Dvojklik - detail položky, DEL- vymazání položky");
    if (plan.detail.empty())
        return add({*grid_, usage, list_buttons(plan)});
    // Checked while the window is being built, so that `save_detail` can use `editor_` without a
    // test.
    if (!editor_)
        throw Bug("A code list with a detail saves as an editor of shared records, which it must name");

    grid_->fixed_columns();
    plan.detail.push_back(detail_buttons());
    detail_page_ = &page(plan.detail_caption, plan.detail).enabled_when([this] { return list.has_row(); });
    add({pages({page(plan.list_caption, {*grid_, usage}), *detail_page_}), list_buttons(plan)});
}

FormRow& CodeList::list_buttons(const CodeListPlan& plan) {
    const auto has_row = [this] { return list.has_row(); };
    Controls bar;
    // With a detail, its page already opens the row, so this button would be a second way to the
    // same place.
    if (plan.detail.empty())
        bar.push_back(button("Otevřít", [this] { vyber(); })
                          .named("otevrit")
                          .icon(icons::open)
                          .tip("Detail položky")
                          .enabled_when(has_row)
                          .for_viewers());
    bar.push_back(button(plan.new_button, [this] { add_code(); }).named("cmb_novy").tip(plan.new_tip).key("Ctrl+N"));
    bar.push_back(
        button("Smazat", [this] { delete_code(); }).named("cmb_smazat").tip("Vymazání položky").enabled_when(has_row));
    if (plan.print)
        bar.push_back(button("Opis", [this, print = plan.print] { store(), print(); })
                          .named("opis")
                          .tip("Tisk tabulky ")
                          .for_viewers());
    bar.insert(bar.end(), plan.more_buttons.begin(), plan.more_buttons.end());
    bar.push_back(gap());
    return buttons(bar);
}

FormRow& CodeList::detail_buttons() {
    return buttons({
        icon_button(icons::previous, "Předchozí záznam", [this] { step(-1); })
            .named("predchozi")
            .key("PgUp")
            .for_viewers(),
        icon_button(icons::next, "Další záznam", [this] { step(+1); }).named("dalsi").key("PgDown").for_viewers(),
        gap(),
        button("Uložit", [this] { save_detail(); }).named("ulozit").tip("Uložit provedené změny").key("Ctrl+Return"),
        icon_button(icons::undo, "Zrušit provedené změny", [this] { revert_detail(); }).named("zrusit"),
    });
}

void CodeList::print_list(const QString& layout) {
    tiskw(kh, PrintJob(layout, codes_.schema(), codes_.rows(list.filter(), list.order())));
}

bool CodeList::store() {
    // The row has been locked since its first change, so only what another station stored before it is in the way.
    // After "Ne" the window shows the other station's values with the user's other edits, unsaved, and stays on the
    // row.
    if (!list.is_changed())
        return true;
    // Reached only with changes pending, so a list that has no editor may still call `store` as
    // long as its rows are not edited here.
    if (!editor_)
        throw Bug("A code list that edits its rows saves as an editor of shared records, which it must name");
    return save_edits(kh, *editor_, *this, {&list}, {});
}

void CodeList::show_list() {
    grid_->focus();
}

void CodeList::vyber() {
    if (detail_page_ && list.has_row())
        focus_detail();
}

void CodeList::focus_detail() {
    // The hook runs before the page is activated, so what it prepares is in place when the page
    // appears.
    showing_detail();
    detail_page_->activate();
    detail_page_->focus();
}

bool CodeList::may_close() {
    return store();
}

// Pending edits are stored first, because the cursor is about to leave their row. Only a wholly
// new code goes on to its detail; an existing or recalled one is shown in the list with a message.
void CodeList::add_code() {
    if (!store())
        return;
    // The proposal takes the key's type even when `proposed_code` gives an empty value, because
    // `fmnew` chooses a number or text box by that type.
    const auto code = fmnew(kh, new_caption_, picture_, proposed_code().converted(RowValue(key_).blank().type()));
    const auto prepare = [this](Row& row, NewCode::Outcome outcome) {
        prepare_row(row, outcome == NewCode::Outcome::Recalled);
    };
    // The qualifier is needed, as the bare name would find this class's own `add_code`. Nothing
    // results if the user gave no code.
    const auto added = code ? vorn::add_code(kh, codes_, key_, *code, prepare) : std::nullopt;
    show_list();
    if (!added)
        return;
    // The cursor must query again before it can move to a row written through the table.
    list.requery();
    list.move_to_record(added->row.number());
    if (added->outcome == NewCode::Outcome::Existing)
        kh.oznam("Položka je již zavedena.");
    else if (added->outcome == NewCode::Outcome::Recalled)
        kh.oznam("Byla obnovena zrušená položka.");
    else
        vyber();
}

void CodeList::delete_code() {
    if (is_read_only() || !list.has_row() || !may_delete())
        return;
    // Trimming both parts leaves single spaces: "Vymazat z tabulky středisko " and a code padded
    // to "  12" give "Vymazat z tabulky středisko 12 ?".
    const QString code = format(list.row().value(key_), picture_).trimmed();
    if (!kh.ask(kh.tx(delete_question_).trimmed() + " " + code + " ?") || !store())
        return;
    // The lock lasts to the end of this `if`, so it covers the removal; without it the row stays.
    if (const Lock lock = kh.rlock(codes_, list.row().number()))
        list.remove();
    show_list();
}

// A refusal by `may_save`, a false from `save_edits` and an `Error` all return before `saved` and
// leave the detail page showing. Exceptions of other types pass through to the caller.
void CodeList::save_detail() {
    if (!may_save())
        return;
    try {
        if (!save_edits(kh, *editor_, *this, {&list}, [this] { saving(); }))
            return;
    } catch (const Error& fault) {
        kh.chyba(0, fault.message(), objectName());
        return kh.stop(kh.tx("Změny nebyly uloženy.") + "\n\n" + fault.message());
    }
    saved();
    show_list();
}

void CodeList::revert_detail() {
    if (kh.jistota("Zrušit provedené změny ?"))
        list.revert();
    // Runs after either answer, so `showing_detail` must bear being called again for the same row.
    focus_detail();
}

void CodeList::step(int direction) {
    if (!store())
        return;
    // Stepping past an end stays there: in a list of 5 rows, +1 from position 4 gives 5, which is
    // clamped back to 4.
    list.move_to(std::clamp(list.position() + direction, 0, list.size() - 1));
    showing_detail();
}

// The box writes straight into `proposal`, which is this function's own copy, so a cancel leaves
// the caller's value alone. Text comes back without outer spaces, so that " A1 " and "A1" are the
// same code.
std::optional<Value> fmnew(Kh& kh, const QString& caption, const QString& picture, Value proposal) {
    FrmModal dialog(kh, "fmnew", caption);
    const auto box = proposal.is_number() ? number : text;
    dialog.add({box("Označení nové položky:", &proposal, picture).named("cisX"),
                buttons({ok_button("Založit"), cancel_button("Storno")})});
    if (!dialog.run() || proposal.is_blank())
        return {};
    return proposal.is_text() ? Value(proposal.to_text().trimmed()) : proposal;
}

}
