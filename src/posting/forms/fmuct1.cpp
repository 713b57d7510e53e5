/*
 * Shows the proposed posting lines in a grid and, on "ULOŽIT", checks them and locks the books.
 * The locks wait in the dialog until `fmuct1` moves them out to its caller.
 */
#include "posting/forms/fmuct1.h"

#include "posting/forms/uct_grid.h"
#include "ui/forms.h"

namespace vorn {
namespace {

class Fmuct1 final : public FrmModal {
public:
    Fmuct1(Kh& kh, Doklad& doklad, const Books& books)
        : FrmModal(kh, "fmuct1", "Zadání zaúčtování"), doklad_(doklad),
          lines_(uct_grid(kh, doklad, {.protects_locked_lines = true, .side_after_down = Side::Md, .lines = 10})) {
        if (doklad.lines.is_empty())
            doklad.lines.append(doklad.lines.blank());
        // The check comes first, so no book is locked for lines that fail it. `books` is captured
        // by value for use when the button is pressed.
        const auto confirm = [this, books] { return lines_.zkontroluj() && (locks = zamkni_hkf(this->kh, books)); };
        add({lines_, buttons({lines_.insert_button(), lines_.remove_button(), gap(), hint("Ctrl+ENTER ->ULOŽIT"),
                              ok_button("ULOŽIT", confirm).tip("Uložit předkontaci"),
                              cancel_button().tip("Ukončit zadávání bez uložení změn")})});
    }

    PostingLocks locks;

private:
    /// The last line of a proposal is the counter-account, which is what the user usually changes.
    void opened() override {
        const auto moving = doklad_.lines.rows([](const Row& line) { return line[DOKLAD::MD] != line[DOKLAD::DAL]; });
        lines_.focus_line(moving.empty() ? 1 : moving.back().number());
    }

    Doklad& doklad_;
    UctGrid& lines_;
};

}

PostingLocks fmuct1(Kh& kh, Doklad& doklad, const Books& books) {
    Fmuct1 dialog(kh, doklad, books);
    dialog.run();
    return std::move(dialog.locks);
}

}
