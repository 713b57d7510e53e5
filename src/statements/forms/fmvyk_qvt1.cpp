#include "statements/forms/fmvyk_qvt1.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/nast_vyk.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "dictionary/uzakaz.h"
#include "frame/kh.h"
#include "platform/xbase/cursor.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {
namespace {

constexpr auto no_report = "Není nastavený žádný výkaz";
constexpr auto report_tip = "Nastavit údaje na výkaz";

}

FmVykQvt1::FmVykQvt1(Station& station) : FrmParent(station) {
    const Firm& firm = kh.firm();
    const Row dod = kh.dod();
    const int first = firm.urok1 / 100 * 100;
    obdobi1_ = firm.urok1;
    obdobi2_ = std::clamp(std::max(dod[DOD::DOBDU], dod[DOD::DOBD]), first, firm.urok2);
    list_ = &choice("Výběr výkazu:", &id_vykaz_).named("id_vykaz");
    // Nothing is computed from the rows yet, so the period and the two actions that would use it are only shown.
    add({
        list_->grow(),
        periods("Za období:", &obdobi1_, &obdobi2_, {first, firm.urok2}),
        buttons({button(" nastavit", [this] { nastavit(); }).named("nastavit").tip(report_tip).key("F2"),
                 button(" nový výkaz", [this] { novy_vykaz(); }).named("novy").tip(report_tip).key("Ctrl+N"),
                 button(" export do XLS", [] {}).named("export").enabled_if(false),
                 button(" vytvořit kopii", [] {}).named("kopie").tip(report_tip).enabled_if(false), gap(),
                 cancel_button(" konec")}),
    });
}

bool FmVykQvt1::usefiles() {
    for (const TableDeclaration* table :
         {&DOD::table, &KNIHA::table, &HLAKNIF::table, &SYUCTY::table, &ANUCTY::table, &STR::table, &UZAKAZ::table,
          &POKLADNA::table, &PLATBY::table, &FAKTURY::table, &NAST_VYK::table})
        if (!kh.use(*table))
            return false;
    la_vykazy_ = user_reports(kh);
    show_list();
    if (!la_vykazy_.empty())
        id_vykaz_ = la_vykazy_.front().id;
    return true;
}

void FmVykQvt1::show_list() {
    Choices choices;
    for (const UserReport& report : la_vykazy_)
        choices.push_back({report.name, report.id});
    if (choices.empty())
        choices.push_back({kh.tx(no_report), QString()});
    list_->set_choices(std::move(choices));
}

void FmVykQvt1::nastavit() {
    std::optional<MemoryRows> rows = user_report_rows(kh, id_vykaz_);
    if (rows && fmvyk_qvt2(kh, *rows))
        save_user_report_rows(kh, id_vykaz_, *rows);
}

void FmVykQvt1::novy_vykaz() {
    const auto name = kh.prompts().ask_text({.label = kh.tx("Zadejte název výkazu:"), .title = {}});
    if (!name || name->trimmed().isEmpty())
        return;
    la_vykazy_.push_back(add_user_report(kh, *name));
    id_vykaz_ = la_vykazy_.back().id;
    show_list();
    list_->focus();
}

bool fmvyk_qvt2(Kh& kh, MemoryRows& rows) {
    using namespace CURR_VYK;
    constexpr int visible_rows = 16;
    constexpr int text_width = 40;
    Cursor curr_vyk(rows);
    curr_vyk.set_buffering(Buffering::None);
    curr_vyk.move_to(rows.record_count() > 0 ? 0 : -1);
    FrmModal dialog(kh, "fmvyk_qvt2", "Nastavení výkazu");
    dialog.add({
        grid(curr_vyk, {column(number("Řádek", RADEK, "@Z 9999")), column(text("Popis řádku", POPIS)).width(text_width),
                        column(number("Druh", DRUH, "@Z 9")), column(text("Seznam účtů", UCTY)),
                        column(number("Na ř.1", RAD1, "@Z 9999")), column("Mínus1", MIN1).tickable()})
            .named("grid")
            .fixed_columns()
            .lines(visible_rows),
        buttons({ok_button(" uložit").tip("Uložit nastavení výkazu").named("ulozit"), gap(),
                 cancel_button(" zpět").tip("Konec bez uložení").named("zpet")}),
    });
    return dialog.run();
}

}
