/*
 * Edits the lines of a Doklad in a grid and shows its totals beneath. One cursor over doklad.lines
 * serves the cells, the commands and the focus, so code that replaces the lines elsewhere must
 * call nastav() to refresh it. The editable cells, the insert and remove commands and the offered
 * difference ask may_change_line() each time they are used, so a change of the read-only state or
 * of the current line takes effect without rebuilding the grid.
 */
#include "posting/forms/uct_grid.h"

#include "dictionary/dod.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {

UctGrid::UctGrid(Kh& kh, Doklad& doklad, const Options& options)
    : doklad_(doklad), options_(options), cursor_(doklad.lines) {
    setObjectName("uct_grid");
    growth_ = Qt::Horizontal | Qt::Vertical;
    grid_ = &grid(cursor_, columns(kh))
                 .named("lines")
                 .fixed_columns()
                 .lines(options.lines)
                 .appends()
                 .read_only_when([this] { return is_read_only(); })
                 .background(colours::grey, [this](const Row& line) { return line[DOKLAD::ZAMK] || is_read_only(); })
                 .on_menu([this] { show_menu(); })
                 .on_move([this](Key key) {
                     // Only Down makes an offer here. With no side given in the options and a
                     // first line on the debit side, the difference is offered on Dal.
                     if (key == Key::Down)
                         offer_difference(options_.side_after_down.value_or(opposite(doklad_.strana())));
                 });
    // The totals are given as functions, not values, because they change with every amount typed.
    add({*grid_, row({shown(
                          "Má dáti:", [this] { return doklad_.suma_md(); }, amount_picture)
                          .named("suma_md"),
                      shown(
                          "Dal:", [this] { return doklad_.suma_dal(); }, amount_picture)
                          .named("suma_dal"),
                      shown(
                          "Rozdíl:", [this] { return doklad_.rozdil(); }, amount_picture)
                          .named("rozdil")})});
}

GridColumns UctGrid::columns(Kh& kh) {
    const Row dod = kh.dod();
    // Bound to the cursor rather than to a number, so that the centre and job cells follow the
    // account of whichever line is current.
    const Binding line_account(cursor_, DOKLAD::UCET);
    const auto cell = [this](auto& box) { return column(box.read_only_when([this] { return !may_change_line(); })); };
    const auto amount_cell = [&](const QString& head, Side side) {
        return cell(amount(head, amount_field(side)).on_enter([this, side] { offer_difference(side); }));
    };
    // The account's name is a stored field of the line, not a lookup made by the column, so it has
    // to be rewritten whenever the account is changed or settled.
    const auto name_account = [this, &kh] { cursor_.set(DOKLAD::ANAZEV, account_name(kh, cursor_[DOKLAD::UCET])); };

    return {
        cell(account("Účet", DOKLAD::UCET).povol_nulu().on_settled(name_account).on_change(name_account)),
        cell(centre("Stř.", DOKLAD::STR).for_account(line_account)).visible_if(kh.firm().cfstr),
        amount_cell("Má dáti", Side::Md),
        amount_cell("Dal", Side::Dal),
        cell(job("Zakázka", DOKLAD::ZAK).for_account(line_account)).visible_if(kh.firm().cfzak),
        cell(text("Spár. znak", DOKLAD::SPARZN)).visible_if(dod[DOD::DSPARZN]),
        cell(text("Poznámka", DOKLAD::POZN)).width(18).visible_if(dod[DOD::ED_POZN]),
        column("Název účtu", DOKLAD::ANAZEV).width(20).stretch(),
        column("Operace PAP", DOKLAD::PAP_ZKR).on_double_click(options_.edit_pap).visible_if(bool(options_.edit_pap)),
    };
}

void UctGrid::nastav() {
    // The lines may have been replaced without the cursor's knowledge, so it is refreshed before
    // it is moved.
    cursor_.requery();
    cursor_.move_to(0);
}

void UctGrid::focus_line(RecordNumber line) {
    // A cell that is open must be left on the line that it belongs to.
    grid_->focus_cell(DOKLAD::ANAZEV);
    cursor_.requery();
    cursor_.move_to_record(line);
    grid_->focus_cell(DOKLAD::UCET);
}

bool UctGrid::zkontroluj() {
    if (doklad_.zkontroluj())
        return true;
    // The message and line_to_correct() both belong to the check that has just failed, so no other
    // check may run between them.
    kh().stop(doklad_.kontrola_chyba());
    focus_line(doklad_.line_to_correct());
    return false;
}

void UctGrid::vloz_radek() {
    // Tested again here because a form can call this method directly, without the button's
    // enabled_when.
    if (may_change_line())
        grid_->insert_row();
}

void UctGrid::smaz_radek() {
    if (may_change_line())
        grid_->remove_row();
}

bool UctGrid::smaz_vse() {
    // An empty document returns false before the question is asked, so false means either nothing
    // to erase or a refusal.
    if (doklad_.lines.is_empty() || !kh().ask("Vymazat zaúčtování dokladu ?"))
        return false;
    doklad_.zap();
    nastav();
    return true;
}

Button& UctGrid::insert_button() {
    return button("vlož", [this] { vloz_radek(); })
        .icon(icons::insert_row)
        .unchecked()
        .tip("Vložit řádek před aktuální")
        .skip_tab()
        .enabled_when([this] { return may_change_line(); });
}

Button& UctGrid::remove_button() {
    return button("smaž", [this] { smaz_radek(); })
        .icon(icons::remove)
        .unchecked()
        .tip("Vymazat aktuální řádek")
        .skip_tab()
        .enabled_when([this] { return may_change_line(); });
}

bool UctGrid::may_change_line() const {
    // A line with ZAMK set is always drawn grey, but refuses changes only when
    // protects_locked_lines is on.
    return !is_read_only() && !(options_.protects_locked_lines && cursor_[DOKLAD::ZAMK]);
}

void UctGrid::offer_difference(Side side) {
    // has_row() must stay first, as the other tests read the current row. A line that already has
    // an amount is left alone; an empty one in a document with debits of 500 and credits of 300 is
    // offered 200 on Dal.
    if (cursor_.has_row() && may_change_line() && !has_amount(cursor_.row()))
        cursor_.set(amount_field(side), doklad_.missing_on(side));
}

void UctGrid::show_menu() {
    if (!may_change_line())
        return;
    const auto chosen = kh().prompts().choose({}, {kh().tx("Smazat řádek"), kh().tx("Vložit řádek")});
    // The choice is empty when nothing was picked; otherwise it is the position in the list above,
    // so reordering the two texts would swap deleting and inserting.
    if (chosen)
        *chosen == 0 ? smaz_radek() : vloz_radek();
}

UctGrid& uct_grid(Kh& kh, Doklad& doklad, const UctGrid::Options& options) {
    // No pointer is kept here, so the form to which the grid is added must take over its
    // ownership.
    return *new UctGrid(kh, doklad, options);
}

}
