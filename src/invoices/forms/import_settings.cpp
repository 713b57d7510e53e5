#include "invoices/import_settings.h"
#include "dictionary/nastimp.h"
#include "invoices/forms/invoice_book_forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace NASTIMP;

/// The settings of the import of issued invoices made by another program. The detail is a copy of the current row
/// until it is saved.
class Fmnastifa final : public FrmParent {
public:
    explicit Fmnastifa(Station& station) : FrmParent(station) {
        set_read_only(kh.rights().pravo_pristupu(Right::BankRules) > Access::Allowed);
        settings_.set_filter(is_invoice_import);
        settings_.move_to(0);
        ImportSetting& shown = detail_;
        const auto file = [this](const QString& filter, QString& path) {
            return [this, filter, &path] {
                const auto chosen = kh.prompts().choose_file({.title = kh.tx("Vyberte soubor"), .filter = filter});
                if (chosen)
                    path = *chosen;
            };
        };
        grid_ = &grid(settings_, {column("Název importu", NAZEV), column("Modul-import", SOUBEX),
                                  column("Soubor faktur", SOUBVF).stretch()})
                     .fixed_columns()
                     .on_move([this] { load(); })
                     .on_pick([this] { detail_page_->activate(); })
                     .named("nastimp");
        detail_page_ = &page("Detail nastavení",
                             {
                                 text("Název importu:", &shown.nazev).length(NAZEV.width).named("NAZEV"),
                                 text("Název EXE, APP:", &shown.soubex)
                                     .length(SOUBEX.width)
                                     .named("SOUBEX")
                                     .on_pick(file("EXE, APP (*.exe *.EXE *.app *.APP)", shown.soubex)),
                                 text("Soubor faktur:", &shown.soubvf)
                                     .length(SOUBVF.width)
                                     .named("SOUBVF")
                                     .on_pick(file("DBF, TXT (*.dbf *.DBF *.txt *.TXT)", shown.soubvf)),
                                 text("Soubor zaúčtování:", &shown.soubuc)
                                     .length(SOUBUC.width)
                                     .named("SOUBUC")
                                     .on_pick(file("DBF, TXT (*.dbf *.DBF *.txt *.TXT)", shown.soubuc)),
                                 row({text("1. Druh faktur:", &shown.drf0, "!!").named("DRF0"),
                                      text("Daň doklad:", &shown.drd0, "!!").named("DRD0")}),
                                 row({text("2. Druh faktur:", &shown.drf9, "!!").named("DRF9"),
                                      text("Daň doklad:", &shown.drd9, "!!").named("DRD9")}),
                                 number("Středisko:", &shown.str, "999").named("STR"),
                                 buttons({button("Uložit", [this] { save(); }).tip("Uložit nastavení"),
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
    void load() { detail_ = settings_.has_row() ? ImportSetting::of(settings_.row()) : ImportSetting{}; }

    void save() {
        if (!settings_.has_row())
            return;
        store_import_setting(kh, settings_.row(), detail_);
        settings_.requery();
        grid_->focus();
    }

    void step(int direction) {
        const int target = std::clamp(settings_.position() + direction, 0, std::max(settings_.size() - 1, 0));
        settings_.move_to(target);
        load();
    }

    void add_setting() {
        if (!kh.ask("Založit nový import vystavených faktur ?")) {
            grid_->focus();
            return;
        }
        const int added = add_import_setting(kh);
        settings_.requery();
        settings_.move_to_record(added);
        load();
        detail_page_->activate();
        detail_page_->focus();
    }

    void remove() {
        if (settings_.has_row() && kh.ask("Vymazat nastavený import: " + settings_.row()[NAZEV].trimmed() + " ?")) {
            remove_import_setting(kh, settings_.row());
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
    forms.add<Fmnastifa>("FMNASTIFA");
}

}
