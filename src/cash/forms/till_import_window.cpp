/*
 * Shows the window that previews and imports till takings, with a second page for its settings.
 * Both pages edit one TillImport object: the fields write straight into it, the grid reads its
 * preview through a cursor, and the buttons call its preview and import. Settings edited on the
 * second page reach storage from here when their own button is pressed.
 */
#include "cash/forms/cash_import_window.h"

#include "cash/till_import.h"
#include "dictionary/dandok.h"
#include "dictionary/nastimp.h"
#include "dictionary/pokl.h"
#include "platform/base/paths.h"
#include "posting/kinds.h"
#include "ui/forms.h"
#include "ui/icons.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"
#include "ui/windows/frm_parent.h"

namespace vorn {
namespace {

using namespace NAHL_PO;

constexpr int folder_width = 50;

// Builds the choices from the code column alone and sorts them by caption. Duplicate codes are
// kept, and a table without rows gives an empty list.
Choices codes_of(const std::vector<Row>& rows, const Field<QString>& code) {
    Choices codes;
    for (const Row& row : rows)
        codes.push_back(row[code]);
    std::ranges::sort(codes, {}, &Choice::caption);
    return codes;
}

/// The takings of the BRIXEL tills up to a chosen date, each closing one posted receipt of the settings' desk.
class FmImpPoMa final : public FrmParent {
public:
    explicit FmImpPoMa(Station& station) : FrmParent(station), import_(kh) {
        TillSettings& settings = import_.settings;
        // The option group works with plain integers, so the enum is converted both ways. The
        // captions of the options below must stay in step with the values of
        // TillImport::ReceiptDate.
        const Binding receipt_date(
            [this] { return Value(int(import_.uloz_dat)); },
            [this](const Value& value) { import_.uloz_dat = TillImport::ReceiptDate(value.to_int()); });
        // Made ahead of the page that contains it, because nahled() needs the pointer later to
        // move the focus.
        grid_ = &grid(list_, {column("Datum", datum), column("Označení pokladny", pokl).stretch(),
                              column("Tržba", trzba, "999 999 999.99"), column("Již nahráno", EXPORT)})
                     .named("nahl_po")
                     .lines(12)
                     .grow();
        FormPage& import_page =
            page("Import",
                 {
                     shown(
                         "Období (aktuální období nastavené pokladny):", [this] { return import_.obdobi; }, "9999/99")
                         .named("obdobi"),
                     date("Importovat tržby do data:", &import_.dat_imp).named("dat_imp"),
                     row({options("Do pokladny uložit datum příjmu:", receipt_date,
                                  {"Podle data tržby", "Všechny tržby jako příjem dne:"})
                              .named("uloz_dat"),
                          date({}, &import_.dat_prij).named("dat_prij")}),
                     *grid_,
                     buttons({button("ukázat náhled", [this] { nahled(); }).named("nahled"),
                              button("importovat", [this] { importovat(); }).named("importovat"), gap(),
                              button("konec", [this] { konec(); }).named("konec").cancels()}),
                 });
        // Runs at each activation, since the desk may have been changed on the settings page in
        // the meantime and the period shown belongs to the desk.
        import_page.on_activate([this] { import_.nastav_obdobi(); });
        add({pages({import_page,
                    page("Nastavení",
                         {
                             text("Cesta k datům (vyberte dvojklikem):", &settings.cesta)
                                 .named("cesta")
                                 .picked_only()
                                 .width(folder_width)
                                 .on_pick([this] { choose_folder(); }, icons::folder),
                             number("Účet tržeb - osvobozeno, 0%:", &settings.pw_trz0, "9999999").named("pw_trz0"),
                             number("Účet tržeb - snížená sazba:", &settings.pw_trz1, "9999999").named("pw_trz1"),
                             number("Účet tržeb - základní sazba:", &settings.pw_trz2, "9999999").named("pw_trz2"),
                             label("(pokud není zadán u zboží nebo skupiny)"),
                             number("Účet zaokrouhlení:", &settings.pw_zaokr, "9999999").named("pw_zaokr"),
                             choice("Pokladna, do které jsou tržby importovány:", &settings.pw_pokl,
                                    codes_of(kh.table(POKL::table).rows(), POKL::DRUPO))
                                 .named("pw_pokl"),
                             choice("Druh daňového dokladu pro tržby:", &settings.pw_ddd,
                                    codes_of(kh.table(DANDOK::table).rows([](const Row& kind) {
                                        // Leaves out the kinds of the purchase side, because
                                        // takings are sales.
                                        return kind[DANDOK::SMEDD] == tax_side::sale;
                                    }),
                                             DANDOK::DRUDD))
                                 .named("pw_ddd"),
                             number("Středisko pro výnosy:", &settings.pw_str, "999").named("pw_str"),
                             buttons({button("uložit nastavení", [this] { import_.settings.save(kh); })
                                          .icon(icons::save)
                                          .named("ulozit")}),
                         })})});
    }

private:
    void nahled() {
        // The cursor goes to the first row only when a new preview was made, but the grid gets the
        // focus either way.
        if (import_.nahled())
            list_.move_to(0);
        grid_->focus();
    }

    void importovat() {
        // A refusal keeps the window open with its fields and preview, so the user can change
        // something and try again. Any other outcome ends it.
        if (import_.import() != TillImport::Outcome::Refused)
            release();
    }

    // Tells the user that nothing was imported, which is why importovat() calls release() directly
    // and does not come through here.
    void konec() {
        kh.inform("Import nebyl proveden.");
        release();
    }

    // The setting holds a folder in its stored form: resolve() turns it into a path for the
    // dialog, and stored_folder() turns the choice back. An empty setting is not resolved, so the
    // dialog gets an empty starting folder.
    void choose_folder() {
        const QString stored = import_.settings.cesta.trimmed();
        const auto chosen =
            kh.prompts().choose_folder("VYBER", stored.isEmpty() ? QString() : kh.paths().resolve(stored));
        const QString folder = chosen ? kh.paths().stored_folder(*chosen) : QString();
        // The length is measured on the stored form, because that is what has to fit the column. A
        // folder that is too long is reported and the old setting stays; a cancelled dialog also
        // leaves it unchanged.
        if (const auto too_long = path_too_long(folder, NASTIMP::SOUBVF.width))
            kh.stop(*too_long);
        else if (chosen)
            import_.settings.cesta = folder;
    }

    // Must stay declared before the cursor, which is initialised from its preview.
    TillImport import_;
    Cursor list_{import_.preview};
    KhGrid* grid_ = nullptr;
};

}

void register_till_import(FormRegister& forms) {
    forms.add<FmImpPoMa>("FMIMPPO_MA");
}

}
