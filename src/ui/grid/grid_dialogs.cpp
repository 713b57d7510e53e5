/*
 * Runs two dialogs over the columns of a grid: one chooses which of them are shown, the other
 * searches one of them for a value. The chooser works on a copy in memory rows and writes it back
 * after a confirmation. The search offers the last value sought or that of the current row, takes
 * its direction from the button pressed, and leaves on the station both the value and whether it
 * was found.
 */
#include "ui/grid/grid_dialogs.h"

#include "platform/xbase/memory_rows.h"
#include "ui/forms.h"
#include "ui/grid/kh_grid.h"
#include "ui/logic/column_search.h"

namespace vorn {
namespace {

constexpr auto ZAPNUTO = fields::logical("ZAPNUTO");
constexpr auto POPIS = fields::text("POPIS", 50);

constexpr int longest_sought_text = 15;

/// What this station searched for last, so that another search in the same column starts from it.
struct LastSearch {
    QString hlpole;
    Value hlhodnota;
};

// Created on first use and then kept by the station, so it outlives the dialog that asked for it.
LastSearch& last_search(Kh& kh) {
    if (!kh.plugged<LastSearch>())
        kh.station().plug<LastSearch>(std::make_shared<LastSearch>());
    return *kh.plugged<LastSearch>();
}

Control& box_for(Value& sought, const GridColumn& column) {
    if (sought.is_logical())
        return check_box(column.head(), &sought).tab_stop().named("hl_hodn");
    // The box edits this value in place, so the caller's variable must outlive the dialog. A text
    // is first cut to the 15 characters that the box takes.
    if (sought.is_text())
        sought = sought.to_text().left(longest_sought_text).trimmed();
    PlainBox& box = sought.is_text()     ? text("Hledaná hodnota:", &sought, "@!").length(longest_sought_text)
                    : sought.is_number() ? number("Hledaná hodnota:", &sought, column.picture())
                                         : date("Hledaná hodnota:", &sought);
    // Without a picture the mask follows the field's width: width 5 gives 99999.
    if (sought.is_number() && column.picture().isEmpty())
        box.picture(QString(column.value().shape().width, u'9'));
    return box.named("hl_hodn").tip("Vložte hledanou hodnotu");
}

}

bool fmgrid(Kh& kh, std::vector<ColumnChoice>& columns) {
    MemoryRows rows(Schema::make({ZAPNUTO, POPIS}));
    for (const auto& [head, is_shown] : columns)
        rows.append(rows.blank().set(ZAPNUTO, is_shown).set(POPIS, head));
    Cursor list(rows);

    FrmModal dialog(kh, "fmgrid", "Nastavení mřížky");
    KhGrid& ticks = grid(list, {column("", ZAPNUTO).tickable(), column("", POPIS)}).fixed_columns().without_header();
    dialog.add({
        label("Vyberte sloupce, které mají být přístupné v mřížce"),
        ticks,
        buttons({icon_button(icons::select_all, "Označit všechny sloupce mřížky pro zobrazení.",
                             [&] { ticks.tick_all(ZAPNUTO, true); })
                     .named("vse"),
                 gap(), ok_button("Uložit").tip("Potvrzení výběru sloupců pro zobrazení v mřížce"), cancel_button()}),
    });
    // The ticks went into the memory rows, so a cancel leaves the caller's columns as they were.
    // An empty list ends here too, because the call of front below needs an element.
    if (!dialog.run() || columns.empty())
        return false;
    // Row numbers start at 1 and follow the order of appending, so row 1 belongs to columns[0].
    rows.scan([&](const Row& row) { columns[row.number() - 1].is_shown = row[ZAPNUTO]; });
    if (std::ranges::none_of(columns, &ColumnChoice::is_shown))
        columns.front().is_shown = true;
    return true;
}

void hledej(Kh& kh, Cursor& cursor, const GridColumn& column) {
    // box_for has no box for a date with a time, so such a column is not searched.
    if (column.value().blank().is_date_time())
        return;
    LastSearch& last = last_search(kh);
    // A computed column has no field name, so its header stands in as the key.
    const QString field = column.value().is_field() ? column.name() : column.head();
    Value sought = cursor.has_row() ? column.value()(cursor.row()) : column.value().blank();
    // The type is compared as well, because a column of the same name elsewhere may hold another
    // type, and the box is chosen by the type of the value.
    if (last.hlpole == field && last.hlhodnota.type() == sought.type())
        sought = last.hlhodnota;

    FrmModal dialog(kh, "fm_hledej", "Hledání podle podmínky");
    SearchDirection chosen = SearchDirection::FromTop;
    // The direction is captured by copy, as the parameter is gone by the time the button is
    // pressed.
    const auto search_button = [&](const char* caption, const char* icon, SearchDirection direction) -> Button& {
        return button(caption, [&, direction] { chosen = direction, dialog.accept(); }).icon(icon);
    };
    dialog.add({
        row({label("Najít:"), heading(column.head())}),
        box_for(sought, column),
        buttons({
            search_button("od začátku", "go-top", SearchDirection::FromTop)
                .tip("Hledání od začátku k souboru směrem dolů"),
            search_button("další", "go-down", SearchDirection::Down).tip("Hledání od aktuální pozice dolů"),
            search_button("zpět", "go-up", SearchDirection::Up).tip("Hledání od aktuální pozice směrem nahoru"),
            cancel_button("").icon(icons::close).named("konec").tip("Konec bez hledání"),
        }),
    });
    const bool confirmed = dialog.run();
    // Stored before the cancel is looked at, so a value typed and then abandoned is offered again
    // next time.
    last = {field, sought};
    if (!confirmed)
        return;
    if (!kh.plugged<SearchOptions>())
        kh.station().plug<SearchOptions>(std::make_shared<SearchOptions>());
    SearchOptions& options = *kh.plugged<SearchOptions>();
    options.hledani_nasel = search_column(cursor, column.value(), sought, chosen, options);
    if (options.hledani_nasel || options.vypni_hlaseni_hledani)
        return;
    if (options.messagebox_hledani)
        kh.warn("Nenašel jsem.", "Upozornění ...");
    else
        kh.notice(kh.tx("Nenašel jsem"));
}

}
