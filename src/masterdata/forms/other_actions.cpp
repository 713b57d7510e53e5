/*
 * Offers two windows over the OST_AKCE table: one maintains the list of programs, the other starts
 * them. In the first, activating the detail page copies the current row into two strings, the
 * boxes edit only those strings, and saving writes them back under the row's record number. Every
 * change to the table is followed by a requery, because the cursor would otherwise go on showing
 * the old rows.
 */
#include "masterdata/forms/other_actions.h"

#include "dictionary/ost_akce.h"
#include "masterdata/external_program.h"
#include "masterdata/other_actions.h"
#include "ui/controls/folder_box.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using namespace OST_AKCE;

/// The list of other actions: each is a name and the program that it runs. The rows are written at once.
class FmoAkce final : public FrmParent {
public:
    explicit FmoAkce(Station& station) : FrmParent(station), actions_(kh.cursor(OST_AKCE::table)) {
        const auto has_row = [this] { return actions_.has_row(); };
        // `detail_` is still null when this handler is made. That does no harm, as the handler
        // reads the pointer through `this` only when a row is picked, after the constructor has
        // set it.
        grid_ = &grid(actions_, {column("Název akce", NAZEV).stretch()}).on_pick([this] { detail_->activate(); });
        // The page is enabled only while there is a row, so take_row and save have one to work
        // with. Each activation loads the row afresh and replaces whatever was left unsaved in the
        // boxes.
        detail_ = &page("Detail",
                        {
                            text("Název akce:", &name_).length(40).named("nazev"),
                            text("Program:", &program_)
                                .picked_only()
                                .on_pick([this] { choose_program(); }, icons::open)
                                .tip("Dvojklikem zvolte program")
                                .grow()
                                .named("program"),
                            hint("(dojklikem vyberte APP nebo EXE soubor)"),
                            buttons({gap(), button("uložit", [this] { save(); }).named("ulozit").key("Ctrl+Return")}),
                        })
                       .enabled_when(has_row)
                       .on_activate([this] { take_row(); });
        add({
            pages({page("Seznam", {*grid_}), *detail_}),
            buttons({button("nová", [this] { add_action(); }).named("nova"),
                     button("smazat", [this] { delete_action(); }).named("smazat").enabled_when(has_row), gap(),
                     cancel_button()}),
        });
    }

private:
    void take_row() {
        name_ = actions_[NAZEV].trimmed();
        program_ = actions_[PRG].trimmed();
    }

    void choose_program() {
        // Cancelling the dialog is the way to empty the box.
        const auto chosen = kh.prompts().choose_file(
            {.title = "Vyber", .start = kh.paths().resolve(program_), .filter = "EXE,APP (*.exe *.EXE *.app *.APP)"});
        // A cancelled dialog gives an empty string, which then goes through the same check as a
        // chosen file.
        const QString stored = chosen ? kh.paths().stored_file(*chosen) : QString();
        // The path must fit the PRG field. If it does not, the box keeps the program it had.
        if (path_fits(kh, {actions_, PRG}, stored))
            program_ = stored;
    }

    // The order of the steps matters. The requery brings the new row into the cursor, the move
    // makes it current, and only then may the page be activated, because take_row reads whichever
    // row is current.
    void add_action() {
        const RecordNumber added = add_other_action(kh);
        actions_.requery();
        actions_.move_to_record(added);
        detail_->activate();
    }

    void delete_action() {
        // The row is tested first, since the question itself reads the name of the current row.
        if (actions_.has_row() && kh.ask("Vymazat akci " + actions_[NAZEV].trimmed() + " ze seznamu?")) {
            remove_other_action(kh, actions_.row().number());
            actions_.requery();
        }
        grid_->focus();
    }

    void save() {
        store_other_action(kh, actions_.row().number(), name_, program_);
        actions_.requery();
        grid_->focus();
    }

    Cursor& actions_;
    KhGrid* grid_ = nullptr;
    FormPage* detail_ = nullptr;
    // The boxes are bound to the addresses of these two strings, which hold the edited text until
    // save() stores it.
    QString name_;
    QString program_;
};

/// Starts one of the other actions, and closes once it has ended.
class FmsAkce final : public FrmParent {
public:
    explicit FmsAkce(Station& station) : FrmParent(station), actions_(kh.cursor(OST_AKCE::table)) {
        add({
            grid(actions_, {column("Název akce", NAZEV).stretch()}).on_pick([this] { run(); }),
            buttons({button("spustit vybranou akci", [this] { run(); })
                         .named("spustit")
                         .icon(icons::run)
                         .enabled_when([this] { return actions_.has_row(); }),
                     gap(), cancel_button()}),
        });
    }

private:
    void run() {
        // Picking a row also leads here and does not pass through the button's enabling condition,
        // so the row is tested again. If run_action returns false, the window stays open for
        // another choice.
        if (actions_.has_row() && run_action(kh, actions_.row()))
            release();
    }

    Cursor& actions_;
};

}

void register_other_actions(FormRegister& forms) {
    forms.add<FmoAkce>("FMO_AKCE");
    forms.add<FmsAkce>("FMS_AKCE");
}

}
