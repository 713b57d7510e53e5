/*
 * Collects the accounts, dates and responsible persons for a year-end closing and starts it. The
 * controls write straight into the YearEndClosing member, its accounts and its header row, so
 * run() has only the persons left to copy. The opening argument decides whether the closing is
 * also posted into the previous year, and that mode shows a warning and a different background.
 * The work itself is done by uzaverka(), after two confirmations.
 */
#include "documents/forms/fmuzav_rok.h"

#include "dictionary/dod.h"
#include "dictionary/idoklady.h"
#include "dictionary/uzivatel.h"
#include "documents/forms/header_dialogs.h"
#include "documents/year_end_closing.h"
#include "frame/kh.h"
#include "ui/codes/osoba.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace IDOKLADY;

/// Computes the closing of the previous year and the opening balance of this one; in the second mode it also posts
/// the closing into the previous year.
class Fmuzav_rok final : public FrmParent {
public:
    // Argument 1 passes false to the closing; another number, such as 2, passes true.
    Fmuzav_rok(Station& station, const FormArguments& given)
        : FrmParent(station), closing_(kh, given.argument.to_int() != 1) {
        const Row dod = kh.dod();
        // Wraps a fixed number in a function, which is what shown() takes. The value is captured
        // by copy, because the local row is gone by the time the window is drawn.
        const auto period = [](int value) { return [value] { return value; }; };
        // Without a path to the previous year there is nothing to close from, so a blank one
        // leaves the save button disabled.
        const QString folder = dod[DOD::DCKNIHAS].trimmed();
        // Lets the two date fields edit the header of the closing directly.
        bind_to(closing_.lodoklad);
        add({
            row({shown("HOSPODÁŘSKÝ ROK:", period(dod[DOD::DOBDU1]), "9999/99"),
                 shown("-", period(dod[DOD::DOBDU2]), "9999/99")}),
            row({shown("MINULÝ HOSPODÁŘSKÝ ROK:", period(dod[DOD::DOBDS1]), "9999/99"),
                 shown("-", period(dod[DOD::DOBDS2]), "9999/99")}),
            shown("Cesta k minulému roku:", [folder] { return folder; }).width(40),
            warning("Včetně zaúčtování závěrkových operací v minulém roce").visible_if(is_posting()),
            group("Účty", {account("Počáteční účet rozvažný:", &closing_.accounts.u701),
                           account("Konečný účet rozvažný:", &closing_.accounts.u702),
                           account("Účet zisků a ztrát:", &closing_.accounts.u710),
                           account("Výsledek hosp. ve schval. řízení:", &closing_.accounts.u431)}),
            date("Datum vyhotovení:", DAT),
            date("Datum uskutečnění úč. případu:", DATUSKUT),
            posting_,
            event_,
            buttons({button(" uložit", [this] { run(); }).enabled_if(!folder.isEmpty()), cancel_button(" konec")}),
        });
    }

private:
    bool is_posting() const { return closing_.zauctovat(); }

    void opened() override {
        if (!is_posting())
            return;
        // The mode that writes into the previous year stands out.
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(255, 224, 192));
        setPalette(colours);
        setAutoFillBackground(true);
    }

    // The persons go into the header before uzaverka() uses it. A no to either question ends the
    // run before any closing is computed and leaves the window open.
    void run() {
        closing_.lodoklad.set(ZAUCT, posting_.cislo()).set(UCTOVAL, posting_.jmeno()).set(ODPOVED, event_.cislo());
        if (!kh.ask("POZOR !  Před uzavřením roku zazálohujte !  Pokračovat ?")) {
            kh.inform("Uzávěrka nebyla provedena.");
            return;
        }
        if (!kh.ask("Nahrát počáteční stav podle stavu minulého roku ?")) {
            kh.inform("Počáteční stav byl ponechán beze změny.");
            return;
        }
        // On failure the window stays open without a message from here, and the user can change
        // the entries and try again.
        if (closing_.uzaverka()) {
            kh.inform("Počáteční stav byl nahrán.");
            release();
        }
    }

    // Must stay above the two person controls, as their initialisers read the persons already in
    // its header; members are initialised in the order of declaration.
    YearEndClosing closing_;
    Osoba& posting_ =
        osoba("Osoba odp. za zaúčtování:", closing_.lodoklad[ZAUCT], person_name(kh, closing_.lodoklad[ZAUCT]));
    Osoba& event_ =
        osoba("Osoba odp. za účetní případ:", closing_.lodoklad[ODPOVED], person_name(kh, closing_.lodoklad[ODPOVED]));
};

}

void register_year_end_closing(FormRegister& forms) {
    forms.add<Fmuzav_rok>("FMUZAV_ROK");
}

}
