/*
 * Lists the journal operations of a document beside the posting lines of the one selected. Moving
 * in the list loads that operation into `correction_.doklad`, which the line grid edits directly.
 * `load` and `save` both go through `show_lines`, which refreshes the grid after the lines may
 * have been replaced. The window stays open after a save, so that other operations can be
 * corrected too.
 */
#include "posting/forms/opruct.h"

#include "posting/payment_book.h"
#include "posting/payment_list.h"

#include "posting/forms/pap_mark.h"
#include "posting/forms/uct_grid.h"
#include "posting/pap.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {
namespace {

class Opruct final : public FrmModal {
public:
    Opruct(Kh& kh, PostingCorrection& correction, bool read_only)
        : FrmModal(kh, "opruct", "Oprava zaúčtování"), correction_(correction), operations_(correction.operations),
          lines_(uct_grid(kh, correction.doklad,
                          {.protects_locked_lines = true,
                           .side_after_down = opposite(correction.own_side()),
                           .edit_pap = is_pap_kept(kh) ? [this] { edit_pap(); } : Action(),
                           .lines = 12})) {
        // Passed on as a function, so the lock is asked about again as the form is used;
        // `read_only` is fixed for the whole dialog.
        const auto may_save = [this, read_only] { return !read_only && !correction_.is_locked(); };
        load(1);
        add({beside({operations_grid(), lines_.read_only_when(std::not_fn(may_save))}),
             buttons({lines_.insert_button(), lines_.remove_button(),
                      button("PAP", [this] { edit_pap(); })
                          .tip("Opravit údaje pro PAP")
                          .visible_if(is_pap_kept(kh))
                          .enabled_when(may_save),
                      gap(), hint("Ctrl+ENTER ->ULOŽIT"),
                      button("ULOŽIT", [this] { save(); })
                          .key("Ctrl+Return")
                          .tip("Uložit předkontaci")
                          .enabled_when(may_save),
                      cancel_button().tip("Ukončit zadávání bez uložení změn").skip_tab()})});
    }

private:
    KhGrid& operations_grid() {
        return grid(operations_, {column("Obd.", OPRUCTS::OBDOBI, "9999/99"), column("Účetní operace", OPRUCTS::STEXT)})
            .named("operations")
            .grow(Qt::Vertical)
            .fixed_columns()
            .lines(12)
            .on_pick([this] { focus_lines(); })
            .on_move([this] {
                // Only a move to another operation loads. Loading the one already shown would read
                // it again over the lines being edited.
                if (operations_.row().number() != shown_)
                    load(operations_.row().number());
            });
    }

    void opened() override { focus_lines(); }

    // `shown_` is set in the same step as the load, so the test in `on_move` compares with what
    // the grid shows.
    void load(RecordNumber operation) {
        correction_.nacti_doklad(shown_ = operation);
        show_lines();
    }

    void show_lines() {
        MemoryRows& lines = correction_.doklad.lines;
        // A document without lines gets a blank one, so that there is a line to stand on.
        if (lines.is_empty())
            lines.append(lines.blank());
        lines_.nastav();
    }

    /// On the first line that still lacks its account, or else on the last one.
    void focus_lines() {
        const auto unfinished = correction_.doklad.lines.first([](const Row& line) { return line[DOKLAD::UCET] == 0; });
        if (!unfinished)
            lines_.focus_last_line();
        else
            lines_.focus_line(std::max(unfinished->number() - !has_amount(*unfinished), 1));
    }

    void save() {
        if (!lines_.zkontroluj())
            return;
        // When `uloz` answers false no success is announced, but the lines are still shown afresh.
        if (correction_.uloz())
            kh.inform("Zaúčtování bylo uloženo.");
        show_lines();
        focus_lines();
    }

    void edit_pap() {
        Cursor& line = lines_.cursor();
        // With no current row the dialog is not opened, and a cancel leaves the line untouched. An
        // empty PAP_ID is an answer, not a cancel, and is written like any other, together with
        // the abbreviation so that the two agree.
        if (const auto chosen = line.has_row() ? fmpap_denik(kh, line[DOKLAD::PAP_ID]) : std::nullopt) {
            line.set(DOKLAD::PAP_ID, *chosen);
            line.set(DOKLAD::PAP_ZKR, pap_abbreviation(kh, *chosen));
        }
    }

    PostingCorrection& correction_;
    Cursor operations_;
    UctGrid& lines_;
    RecordNumber shown_ = 0;
};

}

void opruct(Kh& kh, const QString& document_id, JournalView view, bool read_only) {
    PostingCorrection correction(kh, document_id, view);
    // The window opens only when `vyber_pohyby` succeeds. `correction` is declared first because
    // the dialog keeps a reference to it while it runs.
    if (correction.vyber_pohyby())
        Opruct(kh, correction, read_only).run();
}

void zauctovat_platbu(Kh& kh, const PaymentBook& book, const Row& stored, bool unposted_only, bool read_only,
                      const std::function<void()>& post) {
    switch (payment_list::posting_action(kh, book, stored, unposted_only, read_only)) {
    case payment_list::PostingAction::Show:
        opruct(kh, stored[book.id], JournalView::Own, read_only);
        break;
    case payment_list::PostingAction::Post:
        post();
        break;
    case payment_list::PostingAction::None:
        break;
    }
    // Reached from each of the three cases, so the lists are told even when nothing was shown or
    // posted.
    kh.row_changed(stored[book.id]);
}

}
