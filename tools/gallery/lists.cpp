/*
 * Registers scenes for the code lists: lookup dialogs, boxes with a picker, filter dialogs, grid
 * settings and list windows. The section calls three helpers that each add a group of entries,
 * then adds the rest itself. Scenes play after these helpers have returned, so whatever they need
 * is captured by value.
 */
#include "ui/lists.h"
#include "dictionary/anucty.h"
#include "dictionary/str.h"
#include "dictionary/uzakaz.h"
#include "gallery.h"
#include "ui/codes/name_dialogs.h"
#include "ui/grid/grid_dialogs.h"
#include "ui/lists/filter_dialogs.h"

namespace vorn {
namespace {

void add_lookups(Gallery& gallery) {
    gallery.add("hledau", [](Kh& kh) { hledau(kh, 343); });
    gallery.add("hledstr", [](Kh& kh) { hledstr(kh); });
    gallery.add("hledzak", [](Kh& kh) { hledzak(kh); });
    gallery.add("hledmen", [](Kh& kh) { hledmen(kh); });
    gallery.add("hledruh", [](Kh& kh) { hledruh(kh, "OF", KindList::Drufakt); });
    gallery.add("hledafm", [](Kh& kh) { hledafm(kh); });
    gallery.add("hledcen", [](Kh& kh) { hledcen(kh); });
    gallery.add("hleddd", [](Kh& kh) { hleddd(kh); });
    // Reads account record 1 by its number, while the job below is simply the first on file and
    // value() throws when there is none.
    gallery.add("fm_nazev", [](Kh& kh) { name_account(kh, kh.table(ANUCTY::table).read(1)); });
    gallery.add("fm_nazev_zak", [](Kh& kh) { name_job(kh, kh.table(UZAKAZ::table).first().value()); });
}

// The box is bound to the local variable picked, so the form must be closed before the scene
// returns; otherwise it would outlive the value it points to. F4 is pressed while the form is open
// to bring up the picker.
void add_picker(Gallery& gallery, const QString& name, std::function<Control&(Binding)> make_box) {
    gallery.add(name, [make_box](Kh& kh, WindowDriver& windows) {
        Value picked;
        auto form = std::make_unique<FrmParent>(kh.station());
        form->add({make_box(&picked)});
        windows.open(std::move(form)).press("F4").close();
    });
}

void add_filter_dialogs(Gallery& gallery) {
    // The number in a filter slot counts these fields from 1, so their order matters: range has 2,
    // which is fields[1], and keeps centres from 10 to 30.
    const std::vector<FilterField> fields{{"Název", STR::SNAZ}, {"Středisko", STR::SCIS}, {"Vedlejší", STR::VEDLEJSI}};
    const FilterSlot range{Joiner::And, 2, Relation::Within, 10, 30, true};
    gallery.add("kh_filtr_dotaz", [=](Kh& kh) { kh_filtr_dotaz(kh, fields[1], range); });
    gallery.add("kh_fmfiltr", [=](Kh& kh) {
        KhFiltr filtr(kh);
        filtr.napln(fields);
        // Three slots: a name with "dílna", the range above, and an Or slot on field 3 with no
        // relation given. The filter goes through ulozit before its id is used to open the dialog.
        UserFilter filter{.slots = {{{Joiner::And, 1, Relation::Within, "dílna"}, range, {Joiner::Or, 3}}}};
        filtr.ulozit(filter);
        kh_fmfiltr(kh, filtr, filter.id);
    });
}

const GallerySection section([](Gallery& gallery) {
    add_lookups(gallery);
    add_filter_dialogs(gallery);
    add_picker(gallery, "vyb_pap_poh", [](Binding picked) -> Control& { return pap_pohyb("", picked); });
    add_picker(gallery, "fmpovol_vycet",
               [](Binding picked) -> Control& { return tx_vycet("", picked, CodeSet::CashDesks); });
    gallery.add("fmgrid", [](Kh& kh) {
        std::vector<ColumnChoice> columns{{"Období", true}, {"Datum", true}, {"Var.symbol", false}};
        fmgrid(kh, columns);
    });
    gallery.add("fm_hledej", [](Kh& kh) { hledej(kh, kh.cursor(STR::table), column("Název střediska", STR::SNAZ)); });

    // These windows stay open after the click, so each entry yields the list's print as well as a
    // picture of the window.
    for (const char* name : {"FMSTR", "FMZAK", "FMMENY"})
        gallery.add(name, [name](Kh&, WindowDriver& windows) { windows.open(name).click("opis"); });
    gallery.add("fmnew", [](Kh&, WindowDriver& windows) { windows.open("FMSTR").click("cmb_novy").close(); });
});

}
}
