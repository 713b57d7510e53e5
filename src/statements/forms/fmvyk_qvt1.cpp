/*
 * Manages the list of user-defined reports and opens the grid in which the rows of one report are
 * edited. la_vykazy_ mirrors the stored reports, id_vykaz_ is the one selected in the combo box,
 * and the buttons act on that selection. Adding and copying both end in show_added(), which keeps
 * the list, the selection and the combo box in step.
 */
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
    // Integer division drops the last two digits, so a urok1 of 202404 gives 202400. std::clamp
    // requires the lower bound not to exceed the upper one, so urok2 must not lie below this
    // value.
    const int first = firm.urok1 / 100 * 100;
    obdobi1_ = firm.urok1;
    // Takes the later of the two periods in DOD and pulls it into the range that the boxes accept.
    obdobi2_ = std::clamp(std::max(dod[DOD::DOBDU], dod[DOD::DOBD]), first, firm.urok2);
    list_ = &choice("Výběr výkazu:", &id_vykaz_).named("id_vykaz");
    // Nothing is computed from the rows yet, so the period and the export that would use it are only shown.
    add({
        list_->grow(),
        periods("Za období:", &obdobi1_, &obdobi2_, {first, firm.urok2}),
        buttons({button(" nastavit", [this] { nastavit(); }).named("nastavit").tip(report_tip).key("F2"),
                 button(" nový výkaz", [this] { novy_vykaz(); }).named("novy").tip(report_tip).key("Ctrl+N"),
                 button(" export do XLS", [] {}).named("export").enabled_if(false),
                 button(" vytvořit kopii", [this] { vytvorit_kopii(); }).named("kopie").tip(report_tip), gap(),
                 cancel_button(" konec")}),
    });
}

// Opens every table the window relies on and gives up at the first that fails. It needs list_, so
// the constructor must have run before it.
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

// An empty list still gets one entry, the notice that no report is set, with an empty ID.
void FmVykQvt1::show_list() {
    Choices choices;
    for (const UserReport& report : la_vykazy_)
        choices.push_back({report.name, report.id});
    if (choices.empty())
        choices.push_back({kh.tx(no_report), QString()});
    list_->set_choices(std::move(choices));
}

// The rows are edited in a local copy. Cancelling the grid drops that copy and leaves the stored
// report as it was.
void FmVykQvt1::nastavit() {
    std::optional<MemoryRows> rows = user_report_rows(kh, id_vykaz_);
    if (rows && fmvyk_qvt2(kh, *rows))
        save_user_report_rows(kh, id_vykaz_, *rows);
}

std::optional<QString> FmVykQvt1::asked_name(const QString& proposed) {
    const auto name = kh.prompts().ask_text({.label = kh.tx("Zadejte název výkazu:"), .initial = proposed});
    // A name of spaces alone counts as no answer; an accepted name is returned untrimmed, just as
    // it was typed.
    if (!name || name->trimmed().isEmpty())
        return std::nullopt;
    return name;
}

void FmVykQvt1::show_added(const UserReport& report) {
    la_vykazy_.push_back(report);
    id_vykaz_ = report.id;
    show_list();
    list_->focus();
}

void FmVykQvt1::novy_vykaz() {
    if (const auto name = asked_name({}))
        show_added(add_user_report(kh, *name));
}

void FmVykQvt1::vytvorit_kopii() {
    // Checked before the name is asked for, so that the user is not prompted when there is nothing
    // to copy, for instance while the list is empty.
    if (!user_report_exists(kh, id_vykaz_))
        return;
    const auto chosen = std::ranges::find(la_vykazy_, id_vykaz_, &UserReport::id);
    const auto name = asked_name(chosen == la_vykazy_.end() ? QString() : chosen->name);
    if (!name)
        return;
    if (const auto copy = copy_user_report(kh, id_vykaz_, *name))
        show_added(*copy);
}

bool fmvyk_qvt2(Kh& kh, MemoryRows& rows) {
    using namespace CURR_VYK;
    constexpr int visible_rows = 16;
    constexpr int text_width = 40;
    Cursor curr_vyk(rows);
    // Nothing here flushes the cursor, so the edits have to go straight into `rows`, which the
    // caller saves after a confirmed dialog. Position -1 stands for no current row when the report
    // is empty.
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
