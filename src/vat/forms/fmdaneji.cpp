/*
 * Lists the other tax documents in a grid and lets the user open, add and remove them. Opening and
 * adding both go through fmdaneji1, which edits a copy in a modal dialog and hands it back only
 * once it was stored. After a change the list queries its rows again, since the cursor does not
 * take part in the editing.
 */
#include "vat/forms/fmdaneji.h"

#include "dictionary/danej.h"
#include "posting/kinds.h"
#include "ui/lists.h"
#include "ui/windows/edit_conflicts.h"
#include "vat/forms/vat_entry.h"
#include "vat/other_tax_documents.h"

namespace vorn {
namespace {

using namespace DANEJ;

/// Edits a copy of one other tax document; true when the user stored it.
bool fmdaneji1(Kh& kh, Row& document) {
    // Declared before the dialog and therefore destroyed after it, as the dialog is bound to this
    // row and its callbacks refer to it.
    Row copy = document;
    FrmModal dialog(kh, "fmdaneji1", "Zadání DPH k ostatním účetním dokladům");
    // The period of another return starts at the first period of the document.
    const auto follow_period = [&copy] {
        // Fills only an empty period, so one that the user has entered is kept.
        if (copy[DDPRIZ] != vat_return::own_period && copy[DDOBD] == 0)
            copy.set(DDOBD, copy[OBDOBI1]);
    };
    dialog.bind_to(copy);
    dialog.add({
        number("Číslo dokladu:", CISDD, "9999999999"),
        text("Popis dokladu:", POPISDD),
        from_to(period("V období:", OBDOBI1).named("obdobi1"), period({}, OBDOBI2).named("obdobi2")),
        vat_entry::return_group(copy, follow_period),
        vat_entry::kind_line(kh, copy),
        amount("Osv.", CASDD0),
        vat_entry::rate_line(kh, copy, VatRate::Reduced),
        vat_entry::rate_line(kh, copy, VatRate::Basic),
        buttons({gap(),
                 button("uložit",
                        [&] {
                            // A document that could not be stored leaves the dialog open with its
                            // entries, so the user can correct them; the captions of the fields go
                            // along to the storing function.
                            if (store_other_tax_document(kh, copy, captions_of(dialog)))
                                dialog.accept();
                            else
                                dialog.refresh();
                        })
                     .named("ulozit")
                     .key("Ctrl+Return"),
                 cancel_button("konec")}),
    });
    if (!dialog.run())
        return false;
    // The caller gets the row as it was after the storing, and add_document reads its record
    // number to find it in the list.
    document = copy;
    return true;
}

// The list form. Its cursor is shared by the grid and the buttons, so the row selected in the grid
// is the one they act on.
class FmDaneJi final : public FrmParent {
public:
    explicit FmDaneJi(Station& station) : FrmParent(station), documents_(kh.cursor(DANEJ::table)) {
        // Without the right for these documents the form is read-only.
        set_read_only(!kh.rights().allows(Right::OtherTaxDocuments));
        const auto is_elsewhere = [](const Row& row) { return row[DDPRIZ] > vat_return::own_period; };
        const auto is_additional = [](const Row& row) { return row[DDPRIZ] == vat_return::supplementary; };
        const auto period_column = [&](const char* head, const AnyField& field) {
            // The two background conditions are complements, so each row gets exactly one: bluish
            // for a return other than the document's own period, grey otherwise. Red text marks a
            // supplementary return independently of that.
            return column(head, field, "9999/99")
                .background(qRgb(212, 212, 255), is_elsewhere)
                .background(qRgb(212, 212, 212), [is_elsewhere](const Row& row) { return !is_elsewhere(row); })
                .text_colour(qRgb(212, 0, 0), is_additional);
        };
        grid_ = &grid(documents_, {period_column("Od období", OBDOBI1), period_column("Do období", OBDOBI2),
                                   column("DD", DRUDD), column("Popis zdanitelného plnění", POPISDD).stretch()})
                     .named("danej")
                     .on_pick([this] { open(); });
        const auto has_row = [this] { return documents_.has_row(); };
        add({*grid_,
             buttons(
                 {button(" Otevřít", [this] { open(); }).tip("Zobrazit doklad").named("otevrit").enabled_when(has_row),
                  button(" Nový", [this] { add_document(); }).tip("Nový doklad").named("novy"),
                  button(" Smazat", [this] { remove_document(); })
                      .tip("Vymazat doklad")
                      .named("smazat")
                      .enabled_when(has_row),
                  gap(), cancel_button()})});
    }

private:
    void open() {
        // The button is disabled without a row, but a pick in the grid comes here directly, so the
        // test is repeated.
        if (!documents_.has_row())
            return;
        Row document = documents_.row();
        if (fmdaneji1(kh, document))
            documents_.requery();
        grid_->focus();
    }

    void add_document() {
        if (!kh.ask(kh.tx("Založit nový daňový doklad ?")))
            return;
        // The new row is made only after the question was answered with yes. If the dialog is
        // cancelled, the list is neither queried again nor moved.
        Row document = new_other_tax_document(kh);
        if (fmdaneji1(kh, document)) {
            documents_.requery();
            // Must follow the requery, as the new record is not among the rows before it.
            documents_.move_to_record(document.number());
        }
        grid_->focus();
    }

    void remove_document() {
        // The test for a row comes first, because the question reads the description from the
        // current one.
        if (!documents_.has_row() ||
            !kh.ask(kh.tx("Přejete si vymazat daňová doklad ") + "\r" + documents_[POPISDD].trimmed()))
            return;
        kh.table(DANEJ::table).remove(documents_.row());
        documents_.requery();
        grid_->focus();
    }

    Cursor& documents_;
    KhGrid* grid_ = nullptr;
};

}

// Makes the list form available to the register under the name by which it is opened.
void register_fmdaneji(FormRegister& forms) {
    forms.add<FmDaneJi>("FMDANEJI");
}

}
