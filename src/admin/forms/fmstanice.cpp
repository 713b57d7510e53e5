#include "admin/forms/fmstanice.h"

#include "frame/stations_registry.h"
#include "ui/lists.h"

namespace vorn {

bool FmStanice::usefiles() {
    if (!kh.use(STANICE::table))
        return false;
    Cursor& stations = kh.cursor(STANICE::table);
    const auto clear = [this, &stations] {
        clear_stale_stations(kh);
        stations.requery();
        stations.move_to(0);
    };
    add({
        grid(stations, {column("Stanice a uživatel", STANICE::STANICE).width(40), column("Přihlášení", STANICE::CAS)})
            .fixed_columns(),
        buttons({button("Vyčistit neodhlášené stanice", clear).icon(icons::clear), gap(), cancel_button("Konec")}),
    });

    // Started anew after each refresh, so that a lost folder gives one error and not one every three seconds.
    timer_.setSingleShot(true);
    forget_ended_stations(kh);
    connect(&timer_, &QTimer::timeout, this, [this, &stations] {
        if (perform([&] { forget_ended_stations(kh), stations.requery(); }))
            timer_.start();
    });
    timer_.start(std::chrono::seconds(3));
    return true;
}

}
