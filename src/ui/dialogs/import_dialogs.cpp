/*
 * Asks for what an import needs: which one, its period, a currency rate or a file. The dialogs
 * edit local copies or by-value parameters through pointers, so a caller's own variables stay as
 * they were and the answer comes back as the result. Cancelling gives an empty result, except for
 * the rate, which has no such way out. The file list is first gathered into rows in memory and
 * then shown through a cursor.
 */
#include "ui/dialogs/import_dialogs.h"

#include "platform/base/paths.h"
#include "platform/xbase/memory_rows.h"
#include "ui/lists.h"

namespace vorn {
namespace {

constexpr auto SOUBOR = fields::text("SOUBOR", 40);
constexpr auto DATUM = fields::date("DATUM");

std::shared_ptr<RowSet> soubory(const Paths& paths, const QString& folder, const QStringList& masks) {
    auto files = std::make_shared<MemoryRows>(Schema::make({SOUBOR, DATUM}));
    QStringList found;
    for (const QString& mask : masks)
        found << paths.files(folder, mask.trimmed());
    // Masks may overlap: "*.txt" and "a*.txt" both find "a1.txt", which is to be listed once.
    found.removeDuplicates();
    for (const QString& path : found)
        files->append(files->blank()
                          .set(SOUBOR, file_name(path))
                          .set(DATUM, Date::from_qdate(QFileInfo(path).lastModified().date())));
    return files;
}

}

std::optional<int> fmvyber_imp(Kh& kh, const QStringList& names) {
    // The choice counts from 1 and starts on the first name; the third one gives 3 and is returned
    // as 2. With no names the confirming button is disabled, so -1 or a wrong position cannot be
    // picked.
    int position = 1;
    FrmModal dialog(kh, "fmvyber_imp", "Výběr importu");
    dialog.add({
        choice("Zvolte import:", &position, choices_of(names)).grow(),
        buttons({ok_button("Vybrat").enabled_if(!names.isEmpty()), cancel_button("Zpět")}),
    });
    return dialog.run() ? std::optional(position - 1) : std::nullopt;
}

std::optional<int> fmvyber_obdobi(Kh& kh, int obdobi) {
    FrmModal dialog(kh, "fmvyber_obdobi", "Výběr importu");
    // The box edits the parameter itself and keeps the default bounds, months 1 to 12 of any year.
    dialog.add({period("Zadejte období:", &obdobi), buttons({ok_button("Vybrat"), cancel_button("Zpět")})});
    return dialog.run() ? std::optional(obdobi) : std::nullopt;
}

Decimal fmkurs(Kh& kh, Date day, const QString& currency, Decimal rate) {
    FrmModal dialog(kh, "fmkurs", "Zadejte kurz měny");
    dialog.add({
        shown("Datum:", &day),
        shown(
            "Měna:", [&] { return currency; }, "!!!"),
        number("Zadejte kurz pro tento den:", &rate, "99999.999"),
        buttons({ok_button("OK")}),
    });
    // The result of run is ignored, because closing the dialog in any way gives back the rate as
    // it then stands.
    dialog.run();
    return rate;
}

std::optional<QString> fm_files(Kh& kh, const QString& folder, const QStringList& masks) {
    // Joining the masks catches an empty list as well as one made up of blank entries.
    if (masks.join(QString()).trimmed().isEmpty()) {
        kh.stop("Není zadaná maska pro výběr souborů!");
        return std::nullopt;
    }
    Cursor files(soubory(kh.paths(), folder, masks));
    files.set_order({SOUBOR});
    files.move_to(0);
    FrmModal dialog(kh, "fm_files", "Výběr souboru");
    // Picking a row accepts the dialog just as the confirming button does. That button's state is
    // worked out once, while the dialog is built, so the cursor has to be placed before this.
    dialog.add({
        grid(files, {column("Název souboru", SOUBOR).sorts(Sorting::Ascending),
                     column("Datum", DATUM).sorts(Sorting::Descending)})
            .fixed_columns()
            .on_pick([&] { dialog.accept(); })
            .named("PSOUBORY"),
        buttons({button(" Info", {}).enabled_if(false), button("Smazat", {}).enabled_if(false),
                 button(" Opis", {}).enabled_if(false), gap(),
                 ok_button(" Načíst").tip("Načíst soubor").enabled_if(files.has_row())}),
    });
    // The name is read after run, from the row on which the cursor was left.
    return dialog.run() ? std::optional(files[SOUBOR]) : std::nullopt;
}

}
