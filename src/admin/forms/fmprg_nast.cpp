#include "admin/forms/fmprg_nast.h"

#include "dictionary/prg_nast.h"
#include "ui/forms.h"

namespace vorn {

const SharedEditor program_settings_editor("program_settings");

FmPrgNast::FmPrgNast(Station& station) : FrmEditChild(station, program_settings_editor) {}

bool FmPrgNast::usefiles() {
    using namespace PRG_NAST;
    Table* settings = kh.use(table);
    if (!settings)
        return false;
    if (settings->is_empty())
        return kh.refuse("Proveďte OPRAVU STRUKTUR NASTAVENÍ PROGRAMU\nv nabídce SPRÁVA.");
    Cursor& row = edit(table);
    row.move_to(0);
    // Every value that names no interval means never.
    static constexpr int never = 4;
    const Binding interval([&row] { return Value(row[AKTUAL] < 1 ? never : std::min(row[AKTUAL], never)); },
                           [&row](const Value& value) { row.set(AKTUAL, value.to_int()); });
    set_read_only(!kh.rights().allows(Right::FirmSettings));
    add({
        shown("Nejvyšší spuštěná verze programu:", VERZE),
        check_box("Kontrolovat při spuštění programu, zda není spuštěná stará verze", K_VERZI),
        check_box("Povolit odeslání chybového hlášení e-mailem", EML_CHYBY),
        group("Kontrolovat při spuštění, zda není dostupná nová verze programu:",
              {options("", interval, {"Denně", "Týdně (po 7 dnech)", "Měsíčně (po 30 dnech)", "Nikdy"})
                   .across()
                   .named(AKTUAL.name),
               shown("Naposledy byla verze ověřena:", POSL_AKT)}),
        text("E-mail programátora:", EML_PRG),
        hint("Změny v nastavení se projeví až při novém spuštění programu"),
        save_buttons(),
    });
    return true;
}

}
