#include "posting/forms/fmuct.h"

#include "posting/forms/uct_grid.h"
#include "posting/posting_editor.h"
#include "ui/forms.h"

namespace vorn {
namespace {

/// The posting editor of one document: its lines, their totals and the posting case they belong to.
class Fmuct final : public FrmModal {
public:
    Fmuct(Kh& kh, Doklad& doklad)
        : FrmModal(kh, "fmuct", "Zaúčtování dokladu"), doklad_(doklad), lines_(uct_grid(kh, doklad, {.lines = 10})) {
        if (doklad.lines.is_empty())
            doklad.lines.append(doklad.lines.blank());
        add({
            // A new posting is the only case: the cases of an older journal layout are not kept.
            choice("Úč.případ:", &pripad_, choices_of({"Nové zaúčtování"})).named("pripad").enabled_when([] {
                return false;
            }),
            lines_,
            buttons({lines_.insert_button(), lines_.remove_button(),
                     button("Zrušit", [this] { prazdny(); }).named("prazdny").tip("Zrušit celé zaúčtování").skip_tab(),
                     gap(), hint("Ctrl+ENTER - uložit"),
                     ok_button(" Uložit", [this] { return kontrola(); }).tip("Uložit zaúčtování").skip_tab(),
                     cancel_button(" Konec").tip("Konec bez uložení změn").skip_tab()}),
        });
    }

private:
    bool kontrola() {
        const PostingEditorCheck check = uctovani_kontrola(kh, doklad_.lines);
        if (check)
            return true;
        if (check.fault == PostingEditorCheck::Fault::Balance)
            return kh.refuse(check.text);
        kh.notice(check.text);
        lines_.focus_line(check.line);
        return false;
    }

    /// Blanks every line, then saves as " Uložit" does, whatever the answer.
    void prazdny() {
        if (kh.ask("Vymazat všechny pohyby na účetním dokladu ?")) {
            for (Row& line : doklad_.lines.rows())
                doklad_.lines.update(line.copy_from(doklad_.lines.blank()));
            lines_.nastav();
        }
        if (kontrola())
            accept();
    }

    Doklad& doklad_;
    UctGrid& lines_;
    int pripad_ = 1;
};

}

bool fmuct(Kh& kh, Doklad& doklad, std::optional<QPoint> position) {
    Fmuct dialog(kh, doklad);
    if (position)
        dialog.place_at(*position);
    return dialog.run();
}

}
