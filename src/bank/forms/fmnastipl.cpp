#include "bank/forms/statement_forms.h"

#include "bank/import_settings.h"
#include "dictionary/nastimp.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn::bank {
namespace {

using namespace NASTIMP;

/// The ways of reading bank statements: the format, the folder of the files and whether a read file is renamed.
/// The detail is a copy of the current row until it is saved.
class FmNastIpl final : public FrmParent {
public:
    explicit FmNastIpl(Station& station) : FrmParent(station) {
        set_read_only(kh.rights().pravo_pristupu(Right::BankImportSettings) > Access::Allowed);
        settings_.set_filter(is_bank_setting);
        settings_.move_to(0);
        Choices formats;
        for (int format = first_format; format <= last_format; ++format)
            formats.push_back({format_caption(format), format});
        grid_ = &grid(settings_, {column("Název importu", NAZEV), column("Zvolená složka", SOUBVF).stretch()})
                     .fixed_columns()
                     .on_move([this] { load(); })
                     .on_pick([this] { detail_page_->activate(); })
                     .named("nastimp");
        detail_page_ = &page(
            "Detail nastavení",
            {
                text("Název importu:", &detail_.nazev).length(NAZEV.width).named("NAZEV"),
                choice("Typ souboru:", &detail_.format, formats).named("DRUHIMP"),
                text("Cesta k souborům (dvojklik pro vyhledání):", &detail_.folder)
                    .length(SOUBVF.width)
                    .named("SOUBVF")
                    .on_pick([this] {
                        if (const auto chosen = kh.prompts().choose_folder(kh.tx("Nastavte cestu pro hledání")))
                            detail_.folder = QDir::toNativeSeparators(*chosen) + (chosen->endsWith('/') ? "" : "\\");
                    }),
                check_box("Přejmenovat soubor po nahrání na *.BAK", &detail_.rename).named("MAZAT"),
                buttons({button("Uložit", [this] { save(); }).icon(icons::save).named("ulozit").key("Ctrl+Return"),
                         button("Předchozí záznam", [this] { step(-1); }).icon(icons::previous),
                         button("Další záznam", [this] { step(1); }).icon(icons::next)}),
            });
        add({buttons({button("Nový", [this] { add_setting(); }).icon(icons::add).tip("Založit nový import"),
                      button("Smazat", [this] { remove(); }).icon(icons::remove).tip("Vymazat import"), gap(),
                      cancel_button()}),
             pages({page("Nastavené importy", {*grid_}), *detail_page_})});
        load();
    }

private:
    void load() { detail_ = settings_.has_row() ? setting_of(settings_.row()) : ImportSetting{}; }

    void save() {
        if (!settings_.has_row())
            return;
        store_bank_setting(kh, settings_.row(), detail_);
        settings_.requery();
        grid_->focus();
    }

    void step(int direction) {
        settings_.move_to(std::clamp(settings_.position() + direction, 0, std::max(settings_.size() - 1, 0)));
        load();
    }

    void add_setting() {
        if (!kh.ask("Založit nový import z banky ?", true)) {
            grid_->focus();
            return;
        }
        const int added = add_bank_setting(kh);
        settings_.requery();
        settings_.move_to_record(added);
        load();
        detail_page_->activate();
        detail_page_->focus();
    }

    void remove() {
        if (settings_.has_row() && kh.ask("Vymazat nastavený import: " + settings_.row()[NAZEV] + " ?", true)) {
            remove_bank_setting(kh, settings_.row());
            settings_.requery();
            settings_.move_to(0);
            load();
        }
        grid_->focus();
    }

    Cursor& settings_ = kh.cursor(NASTIMP::table);
    ImportSetting detail_;
    KhGrid* grid_ = nullptr;
    FormPage* detail_page_ = nullptr;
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
