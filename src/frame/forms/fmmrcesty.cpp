/*
 * Shows the table of past years in a grid, where a pick in the path column runs choose_folder,
 * which reads the chosen folder and writes its path and period range back to the current row.
 */
#include "frame/forms/fmmrcesty.h"

#include "dictionary/mrcesty.h"
#include "frame/past_years.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using namespace MRCESTY;

void choose_folder(Kh& kh, Cursor& years) {
    const auto chosen = kh.prompts().choose_folder("Vyhledejte cestu k roku " + QString::number(years[MROK]),
                                                   kh.paths().resolve(years[MCESTA]));
    // A cancelled choice and a folder from which read_past_year gets no year both leave the row as
    // it was. Otherwise the path and both periods go in with one update, so the periods belong to
    // the folder beside them. The year number in MROK is not changed here.
    if (const auto year = chosen ? read_past_year(kh, *chosen) : std::nullopt)
        years.rows().update(
            years.row().set(MCESTA, year->folder).set(DOBDU1, year->first_period).set(DOBDU2, year->last_period));
}

}

void fmmrcesty(Kh& kh) {
    constexpr int path_width = 50;
    constexpr int visible_years = 8;
    Table& rows = kh.table(table);
    // An empty table gets a blank row first, so that the grid has a row on which a folder can be
    // picked.
    if (rows.is_empty())
        rows.append(rows.blank());
    Cursor years(rows);

    FrmModal dialog(kh, "fmmrcesty", "Nastavení cest k minulým rokům");
    dialog.add({
        grid(years,
             {
                 column(number("Rok", MROK, "9999")),
                 column(text("Cesta k datům", MCESTA)
                            .picked_only()
                            .on_pick([&] { choose_folder(kh, years); }, icons::folder))
                     .width(path_width),
                 column("Obd. od", DOBDU1, "@Z 9999/99"),
                 column("Obd. do", DOBDU2, "@Z 9999/99"),
             })
            .named("roky")
            .appends()
            .fixed_columns()
            .lines(visible_years),
        buttons({hint("Cesta vse vybere dvojklikem na textovém poli cesty"), gap(), cancel_button()}),
    });
    dialog.run();
}

}
