/*
 * Lists the settings for importing issued invoices and edits one of them at a time, in a window
 * registered as FMNASTIFA. The base list drives it through load, store, add_setting and
 * remove_setting, and the database work is left to the import setting functions. The fields of the
 * detail write straight into detail_, while read_ keeps the values as loaded. store passes both,
 * so a change by the user can be told apart from one made elsewhere.
 */
#include "invoices/import_settings.h"
#include "dictionary/nastimp.h"
#include "invoices/forms/invoice_book_forms.h"
#include "platform/base/paths.h"
#include "ui/lists.h"
#include "ui/lists/settings_list.h"
#include "ui/windows/edit_conflicts.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace NASTIMP;

/// The settings of the import of issued invoices made by another program.
class Fmnastifa final : public SettingsList {
public:
    explicit Fmnastifa(Station& station) : SettingsList(station, NASTIMP::table, is_invoice_import) {
        // Any access value above Allowed makes the whole window read-only.
        set_read_only(kh.rights().pravo_pristupu(Right::IssuedImportSettings) > Access::Allowed);
        // The fields below keep pointers into this member, which is why load assigns new values to
        // detail_ and never replaces the object.
        ImportSetting& shown = detail_;
        // A path that its field cannot keep is refused, never cut.
        const auto file = [this](const QString& filter, QString& path, int width) {
            // The path is held by reference and names a member of detail_, so the handler can run
            // long after the constructor has ended. The filter is copied, because it is a
            // temporary at the call.
            return [this, filter, &path, width] {
                const auto chosen = kh.prompts().choose_file({.title = kh.tx("Vyberte soubor"), .filter = filter});
                // The width is that of the database column. Without a choice neither branch below
                // runs and the path stays as it was; a path that is too long shows the message and
                // also leaves the old one.
                const auto too_long = chosen ? path_too_long(*chosen, width) : std::nullopt;
                if (too_long)
                    kh.stop(*too_long);
                else if (chosen)
                    path = *chosen;
            };
        };
        declare({
            .columns = {column("Název importu", NAZEV), column("Modul-import", SOUBEX),
                        column("Soubor faktur", SOUBVF).stretch()},
            .detail = {text("Název importu:", &shown.nazev).length(NAZEV.width).named("NAZEV"),
                       text("Název EXE, APP:", &shown.soubex)
                           .length(SOUBEX.width)
                           .named("SOUBEX")
                           .on_pick(file("EXE, APP (*.exe *.EXE *.app *.APP)", shown.soubex, SOUBEX.width)),
                       text("Soubor faktur:", &shown.soubvf)
                           .length(SOUBVF.width)
                           .named("SOUBVF")
                           .on_pick(file("DBF, TXT (*.dbf *.DBF *.txt *.TXT)", shown.soubvf, SOUBVF.width)),
                       text("Soubor zaúčtování:", &shown.soubuc)
                           .length(SOUBUC.width)
                           .named("SOUBUC")
                           .on_pick(file("DBF, TXT (*.dbf *.DBF *.txt *.TXT)", shown.soubuc, SOUBUC.width)),
                       row({text("1. Druh faktur:", &shown.drf0, "!!").named("DRF0"),
                            text("Daň doklad:", &shown.drd0, "!!").named("DRD0")}),
                       row({text("2. Druh faktur:", &shown.drf9, "!!").named("DRF9"),
                            text("Daň doklad:", &shown.drd9, "!!").named("DRD9")}),
                       number("Středisko:", &shown.str, "999").named("STR")},
            .add_question = "Založit nový import vystavených faktur ?",
            .name = NAZEV,
        });
    }

private:
    void load() override {
        // An empty list gives a default setting, so the fields do not go on showing the previous
        // one.
        detail_ = settings.has_row() ? ImportSetting::of(settings.row()) : ImportSetting{};
        // Both copies have to start out equal, otherwise store would present untouched fields as
        // edited.
        read_ = detail_;
    }
    /// Another station may have changed the setting since the window read it.
    bool store(const Row& stored) override {
        return save_import_setting(kh, int(stored.number()), read_, detail_, captions_of(*this));
    }
    int add_setting() override { return add_import_setting(kh); }
    void remove_setting(const Row& stored) override { remove_import_setting(kh, stored); }

    ImportSetting detail_;
    /// The detail as the window read it.
    ImportSetting read_;
};

}

void register_import_settings(FormRegister& forms) {
    forms.add<Fmnastifa>("FMNASTIFA");
}

}
