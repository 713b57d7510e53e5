/*
 * Edits the single settings row of the cash exchange: two folders, renaming after import and
 * mailing of the export. The row is made sure of and opened while the form is being constructed,
 * so the controls find a current record to bind to. A folder box accepts no typing; a pick goes
 * through choose, which converts the path to its stored form and checks it before writing it to
 * the row.
 */
#include "cash/forms/exchange_settings_window.h"

#include "cash/exchange_settings.h"
#include "dictionary/nastimp.h"
#include "platform/base/paths.h"
#include "ui/controls/folder_box.h"
#include "ui/forms.h"
#include "ui/icons.h"
#include "ui/windows/form_register.h"
#include "ui/windows/frm_edit_child.h"

namespace vorn {
namespace {

using namespace NASTIMP;

constexpr int folder_width = 60;
constexpr int address_width = 40;

const SharedEditor exchange_settings_editor("exchange_settings");

/// The one cash exchange setting of the firm. The folders are only chosen, never typed, and are kept relative to the
/// program's folder where they lie below it.
class FmNastIpo final : public FrmEditChild {
public:
    explicit FmNastIpo(Station& station) : FrmEditChild(station, exchange_settings_editor), setting_(edit_setting()) {
        add({
            label("Cesta k souborům pro import (dvojklik pro vyhledání):"),
            folder_box(SOUBVF),
            check_box("Přejmenovat soubor po nahrání na *.BAK", MAZAT).named("MAZAT"),
            label("Cesta k souborům pro export (dvojklik pro vyhledání):"),
            folder_box(SOUBUC),
            row({check_box("Odeslat e-mailem na adresu:", ODESLAT).named("ODESLAT"),
                 text({}, EMAIL).named("EMAIL").width(address_width)}),
            save_buttons(),
        });
    }

private:
    Cursor& edit_setting() {
        // The row has to exist before the cursor is moved to it, so its number is obtained first.
        // Buffering is set before the move, so that it already applies when the record becomes
        // current.
        const RecordNumber number = ensure_cash_exchange_row(kh);
        Cursor& setting = edit(NASTIMP::table);
        setting.set_buffering(Buffering::PessimisticRow);
        setting.move_to_record(number);
        return setting;
    }

    Control& folder_box(const Field<QString>& field) {
        return text({}, field)
            .named(field.name)
            .picked_only()
            .width(folder_width)
            .on_pick([this, field] { choose(field); }, icons::folder);
    }

    // Starts the search in the folder stored so far, resolved to a full path, or with no starting
    // folder when the field is blank. Cancelling leaves the field as it was.
    void choose(const Field<QString>& field) {
        const QString stored = setting_[field].trimmed();
        const auto chosen =
            kh.prompts().choose_folder("VYBER", stored.isEmpty() ? QString() : kh.paths().resolve(stored));
        if (!chosen)
            return;
        const QString folder = kh.paths().stored_folder(*chosen);
        // The check is made on the form that will be stored, not on the full path the user picked.
        if (path_fits(kh, Binding(setting_, field), folder))
            setting_.set(field, folder);
    }

    Cursor& setting_;
};

}

void register_exchange_settings(FormRegister& forms) {
    forms.add<FmNastIpo>("FMNASTIPO");
}

}
