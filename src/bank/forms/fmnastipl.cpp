/*
 * Lets the user list and edit the ways of reading bank statements, and enters the statement
 * windows in the form register. The controls write straight into detail_, while read_ keeps the
 * values as loaded; store passes both to the merge in save_bank_setting. Adding and removing also
 * go through bank/import_settings, so the window writes nothing to the table itself.
 */
#include "bank/forms/statement_forms.h"

#include "bank/import_settings.h"
#include "dictionary/nastimp.h"
#include "platform/base/paths.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/lists/settings_list.h"
#include "ui/windows/edit_conflicts.h"
#include "ui/windows/form_register.h"

namespace vorn::bank {
namespace {

using namespace NASTIMP;

/// The ways of reading bank statements: the format, the folder of the files and whether a read file is renamed.
class FmNastIpl final : public SettingsList {
public:
    explicit FmNastIpl(Station& station) : SettingsList(station, NASTIMP::table, is_bank_setting) {
        set_read_only(kh.rights().pravo_pristupu(Right::BankImportSettings) > Access::Allowed);
        // The range is closed, so last_format is offered as well.
        Choices formats;
        for (int format = first_format; format <= last_format; ++format)
            formats.push_back({format_caption(format), format});
        declare({
            .columns = {column("Název importu", NAZEV), column("Zvolená složka", SOUBVF).stretch()},
            .detail = {text("Název importu:", &detail_.nazev).length(NAZEV.width).named("NAZEV"),
                       choice("Typ souboru:", &detail_.format, formats).named("DRUHIMP"),
                       text("Cesta k souborům (dvojklik pro vyhledání):", &detail_.folder)
                           .length(SOUBVF.width)
                           .named("SOUBVF")
                           .on_pick([this] {
                               const auto chosen = kh.prompts().choose_folder(kh.tx("Nastavte cestu pro hledání"));
                               // The separator is added before the path is measured, so it counts
                               // towards the width of SOUBVF. On Windows "C:/bank" becomes
                               // "C:\bank\", while "C:/" already ends with a slash and gets no
                               // second one.
                               const QString folder =
                                   chosen ? QDir::toNativeSeparators(*chosen) + (chosen->endsWith('/') ? "" : "\\")
                                          : QString();
                               if (const auto too_long = path_too_long(folder, SOUBVF.width))
                                   kh.stop(*too_long);
                               else if (chosen)
                                   detail_.folder = folder;
                           }),
                       check_box("Přejmenovat soubor po nahrání na *.BAK", &detail_.rename).named("MAZAT")},
            .add_question = "Založit nový import z banky ?",
            .name = NAZEV,
            .add_yes_first = true,
            .remove_yes_first = true,
        });
    }

private:
    void load() override {
        // Both copies must start equal, because the merge finds the user's edits by comparing
        // them. Without a row both are emptied.
        detail_ = settings.has_row() ? setting_of(settings.row()) : ImportSetting{};
        read_ = detail_;
    }
    /// Another station may have changed the setting since the window read it.
    bool store(const Row& stored) override {
        // Both copies go by reference, so after the call they hold what the merge left in them and
        // the next save starts from there.
        return save_bank_setting(kh, int(stored.number()), read_, detail_, captions_of(*this));
    }
    int add_setting() override { return add_bank_setting(kh); }
    void remove_setting(const Row& stored) override { remove_bank_setting(kh, stored); }

    ImportSetting detail_;
    /// The detail as the window read it.
    ImportSetting read_;
};

}

void register_import_settings(FormRegister& forms) {
    forms.add<FmNastIpl>("FMNASTIPL");
}

}

namespace vorn {

void register_statement_forms(FormRegister& forms) {
    bank::register_statement_import(forms);
    bank::register_import_settings(forms);
    bank::register_rules(forms);
}

}
