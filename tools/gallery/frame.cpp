/*
 * Shows the frame of the program: the main window, login and password dialogs, the error window,
 * paths, and the saved filters and views. Most entries call a dialog directly. The filter and view
 * entries first need rows in the designer tables, which add_saved_views() provides. The main
 * window is built here by hand, because it is no form that the driver could open by name.
 */
#include "frame/forms/fm_chyba.h"
#include "frame/forms/fm_login.h"
#include "frame/forms/fm_prostrw.h"
#include "frame/forms/fm_zheslo.h"
#include "frame/forms/fmakt.h"
#include "frame/forms/fmmrcesty.h"
#include "frame/forms/hlavni.h"
#include "frame/forms/small_dialogs.h"
#include "gallery.h"
#include "ui/logic/saved_views.h"
#include "ui/windows/main_window.h"

#include <QMenuBar>

namespace vorn {
namespace {

/// A public filter and view of the cost centres, as a user keeps them.
void add_saved_views(Kh& kh) {
    using namespace designer;
    // The tables must be made before they are asked for below.
    make_designer_tables(kh);
    Table& filters = kh.table(FILTRY::table);
    // Three entries call this, so the filter is added to an empty table only; a second call would
    // repeat its ID 1. The same holds for the view below.
    if (filters.is_empty())
        filters.append(filters.blank()
                           .set(FILTRY::ID, 1)
                           .set(FILTRY::TYP, "V")
                           .set(FILTRY::TABULKA, "STR")
                           .set(FILTRY::NAZEV, "Střediska do 20")
                           .set(FILTRY::FILTR, filter_text({{"", "", "STR.SCIS", 4, "20", "", ""}})));
    Table& views = kh.table(POHLEDY::table);
    if (views.is_empty())
        views.append(views.blank()
                         .set(POHLEDY::ID, 1)
                         .set(POHLEDY::TYP, "V")
                         .set(POHLEDY::TABULKA, "STR")
                         .set(POHLEDY::NAZEV, "Střediska")
                         .set(POHLEDY::VYBER, fields_text({"STR.SCIS", "STR.SNAZ"}))
                         .set(POHLEDY::TRIDIT, fields_text({"STR.SNAZ"})));
}

// Fills in the contacts and returns the same firm, so that the call can stand inside another one.
// The settings belong to the station and are not put back afterwards.
Kh& with_contacts(Kh& kh) {
    ProgramSettings& settings = kh.station().settings;
    settings.maker_phone = "555 123 456";
    settings.maker_web = "www.example.com";
    settings.nast_eml_prg = "podpora@example.com";
    settings.nast_eml_chyby = true;
    return kh;
}

void desktop(Kh& kh, WindowDriver& windows) {
    kh.station().user.uz_datum = Date(2014, 3, 24);
    MainWindow window;
    window.resize(windows.main_window().size());
    // Hlavni is built on the window and declared after it, so it is destroyed first. Both must
    // live until the picture is taken.
    const Hlavni hlavni(with_contacts(kh), window);
    menuvorn(kh, *window.menuBar(), {});
    window.show();
    // The window is local and is gone when this function returns, so it is handed over here, once
    // its menu is filled and it is shown.
    windows.on_other_dialog(window);
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("FMFILTR1", [](Kh& kh, WindowDriver& windows) {
        add_saved_views(kh);
        windows.open("FMFILTR1", "Střediska do 20", 1);
    });
    gallery.add("FMPOHL1", [](Kh& kh, WindowDriver& windows) {
        add_saved_views(kh);
        windows.open("FMPOHL1", "Střediska", 1);
    });
    // The view must be stored before the form opens, as "provest" runs on what the form offers.
    gallery.add("xdata", [](Kh& kh, WindowDriver& windows) {
        add_saved_views(kh);
        windows.open("FMZPR_POHL").click("provest");
    });
    gallery.add("hlavni", desktop);
    gallery.add("fm_login", [](Kh& kh) { login(with_contacts(kh)); });
    // A function whose sole parameter is Kh& can be passed as it stands. One with further
    // parameters, even defaulted ones, needs a lambda.
    gallery.add("fm_zheslo", zmenheslo);
    gallery.add("fm_chyba", [](Kh& kh) {
        // The error is made up, with its number, text and place, so no file has to fail for the
        // picture.
        FmChyba(with_contacts(kh).station()).ask_to_continue({1, "Soubor DATA\\POKL.DBF: nelze otevřít", "FMPOKL"});
    });
    gallery.add("fm_prostrw", prostrw);
    gallery.add("fmcesty", [](Kh& kh) { fmcesty(kh); });
    gallery.add("fmmrcesty", fmmrcesty);
    gallery.add("fmakt", [](Kh& kh) { fmakt(kh, {}); });
    gallery.add("oznameni", [](Kh&) { oznameni("Probíhá tisk dokladu", 1000); });
    gallery.add("zadej_heslo", [](Kh& kh) { zadej_heslo(kh, "Zadejte heslo k certifikátu\npodpis.pfx"); });
});

}
}
