/*
 * Lets the user edit, add, insert and delete the settings of posting imports in one grid. The grid
 * works on a cursor over the settings table, filtered to posting imports, and the window has no
 * save button. A double click on a program or file cell picks the path in a file dialog. Adding
 * and inserting share show(), which brings the new record into view.
 */
#include "documents/forms/fmnimp_id.h"

#include "dictionary/nastimp.h"
#include "documents/import_settings_rows.h"
#include "frame/kh.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

#include <QDir>

namespace vorn {
namespace {

using namespace NASTIMP;

/// The imports of postings that the editor offers, in the order in which it offers them.
class Fmnimp_id final : public FrmParent {
public:
    // The table is filtered before the grid is built on it, so settings that is_posting_import()
    // rejects do not appear here.
    explicit Fmnimp_id(Station& station) : FrmParent(station), settings_(kh.table(NASTIMP::table)) {
        settings_.set_filter(is_posting_import);
        add({
            *(grid_ = &grid(settings_,
                            {column(text("Název importu", NAZEV)),
                             column(text("Název EXE, APP", SOUBEX)).on_double_click([this] {
                                 pick(SOUBEX, "Najděte program pro import", {});
                             }),
                             column(text("Název souboru", SOUBUC))
                                 .on_double_click([this] { pick(SOUBUC, "Najděte importní soubor", "DBF (*.dbf)"); })
                                 .stretch()})
                           .named("grid")
                           .lines(10)),
            buttons({hint("Exporty: EXPSKL,  SKLAD, MZDY, IM, IMW1"), gap(),
                     button(" Nový", [this] { novy(); }).tip("Nový import"),
                     button("Smazat", [this] { smazat(); }).tip("Smazat aktuální řádek"),
                     button(" Vložit", [this] { vlozit(); }).tip("Vložit prázdný řádek"), cancel_button("konec")}),
        });
    }

private:
    /// The path chosen is kept relative to the program's folder where it lies below it; one longer than the field is
    /// refused, never cut.
    void pick(const Field<QString>& field, const QString& title, const QString& filter) {
        // The path is taken relative to the current directory: from /data/app, the file
        // /data/app/imp/a.dbf becomes imp/a.dbf. It therefore leads to the same file only while
        // the program runs with the same current directory.
        const auto chosen = kh.prompts().choose_file({.title = kh.tx(title), .filter = filter});
        const QString path = chosen ? QDir::current().relativeFilePath(*chosen) : QString();
        if (path_fits(kh, Binding(settings_, field), path))
            settings_.set(field, path);
    }

    // The cursor must be requeried first, since the record was made outside it and could not be
    // found otherwise.
    void show(RecordNumber record) {
        settings_.requery();
        settings_.move_to_record(record);
        grid_->focus_cell(NAZEV);
    }

    void novy() {
        if (kh.ask("Přidat nový záznam ?"))
            return show(append_import_setting(kh));
        grid_->focus_cell(NAZEV);
    }

    // The test for a row comes first, so an empty list raises no question.
    void smazat() {
        if (settings_.has_row() && kh.ask("Vymazat aktuální řádek ?"))
            settings_.remove();
        grid_->focus_cell(NAZEV);
    }

    // Differs from novy() in handing over the current record number, which gives the place for the
    // new row; 0 is passed when the list is empty.
    void vlozit() {
        if (kh.ask("Vložit nový záznam ?"))
            return show(insert_import_setting(kh, settings_.has_row() ? settings_.row().number() : 0));
        grid_->focus_cell(NAZEV);
    }

    Cursor settings_;
    KhGrid* grid_ = nullptr;
};

}

void register_posting_import_settings(FormRegister& forms) {
    forms.add<Fmnimp_id>("FMNIMP_ID");
}

}
