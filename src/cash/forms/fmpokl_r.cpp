/*
 * Edits a split document line by line, both while it is being entered and later, when parts are
 * added to a stored one. The boxes bind to the one working line of SplitEditor; moving in the list
 * loads another row into it, and accepting the line hands it back to the editor. After each step
 * that may turn a receipt into an expense or change the line, the VAT boxes are told to follow its
 * side. What confirming does is held in the replaceable member save, which is where the two
 * functions at the end differ.
 */
#include "cash/forms/fmpokl_r.h"

#include "cash/forms/cash_controls.h"
#include "cash/split_document.h"
#include "cash/split_editor.h"
#include "dictionary/pokl.h"
#include "posting/forms/fmdane.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

using namespace POKLADNA;

/// The editor of a split document: its head, the list of its lines, and the one line being typed.
class FmpoklR final : public FrmModal {
public:
    FmpoklR(Kh& kh, Pokladna& head, MemoryRows& lines)
        : FrmModal(kh, "fmpokl_r", "Rozepsaný pokladní doklad"), head_(head), editor_(kh, head, lines) {
        vat_.follow_side();
        add({head_line(), group("Položky dokladu:", {list(), list_bar()}),
             beside({amount_boxes(), group("Daňový doklad:", {vat_}).enabled_when([this] { return edits_vat(); }),
                     posting_boxes()}),
             buttons({hint("PgUp / PgDn - jiný řádek, Ctrl+ENTER - uložit"), gap(), accept_button(),
                      ok_button("uložit", [this] { return save(); }).tip("Uložit zadaný doklad"),
                      cancel_button("konec")})});
    }

    /// What "uložit" does. When it fails, the dialog stays open with the typed lines.
    Predicate save = [this] {
        // This default writes only to the head in memory and cannot fail. The button calls save
        // through a lambda, so a replacement made after construction but before run() takes
        // effect.
        editor_.correct_head();
        return true;
    };

private:
    Control& head_line() {
        // An unknown desk gives the name from a blank row instead of an error. The name is looked
        // up once and kept by the lambda, since the desk does not change while the dialog is open.
        const QString desk_name =
            cash_book.find_unit(kh, head_.row).value_or(kh.table(POKL::table).blank())[POKL::NAZPO];
        Row& head = head_.row;
        return row(
            {shown("Pokladna:", {head, OZNPO}), shown({}, [desk_name] { return desk_name; }).width(20),
             shown("Dne:", {head, DATPO}), shown("Číslo řádku:", {head, CVUPO}, "999999"), gap(),
             shown("Příjem:", {head, CASPOPM}, amount_picture).tip("Celková částka příjmu dokladu").named("prijem"),
             shown("Výdej:", {head, CASPOVM}, amount_picture).tip("Celková částka výdeje dokladu").named("vydej"),
             shown({}, {head, MENAPO})});
    }

    Control& list() {
        return split_grid(kh, editor_.list).lines(6).on_move([this](Key key) {
            // The row is loaded before the VAT boxes follow, as they read the working line. A
            // click goes on to the type box, while movement by keys stays in the list.
            editor_.load_current();
            vat_.follow_side();
            if (key == Key::Mouse)
                type_.focus();
        });
    }

    Control& list_bar() {
        // Inserting and removing need an existing row that may be changed; the new line being
        // typed is not one yet.
        const auto is_own_row = [this] { return !editor_.is_new() && editor_.may_change(); };
        return row({line_up_button(moving(&SplitEditor::go_up)), line_down_button(moving(&SplitEditor::go_down)),
                    insert_line_button(moving(&SplitEditor::insert)).enabled_when(is_own_row),
                    remove_line_button(moving(&SplitEditor::remove)).enabled_when(is_own_row), gap(),
                    shown(
                        "Rozepsáno:", [this] { return editor_.suma_r(); }, amount_picture)});
    }

    Control& amount_boxes() {
        Choices types = posted_line_types(kh);
        // Invoice payments are put in front of the posted types, so a line can also pay an
        // invoice.
        types.insert(types.begin(), Choice("Fakt.", payment_type::invoice));
        type_.set_choices(types);
        type_.on_change([this] { symbol_.focus(); });
        // Taking over the invoice may change the amounts of the line, so the VAT side is settled
        // after it.
        symbol_.on_leave([this] {
            editor_.take_invoice();
            vat_.follow_side();
        });
        return group("Řádek", {shown("Poř.:", {editor_.line, DPOR}), type_, symbol_,
                               receipt_.tip("Částka příjmu jednotlivého dokladu"),
                               amount_box("Výd.:", CASPOVM).tip("Částka výdeje jednotlivého dokladu")})
            .enabled_when([this] { return editor_.may_change(); });
    }

    PlainBox& amount_box(const QString& caption, const Field<Decimal>& field) {
        return amount(caption, {editor_.line, field}).on_leave([this, field] {
            editor_.take_amount(field);
            vat_.follow_side();
        });
    }

    Control& posting_boxes() {
        return group("Partner a zaúčtování",
                     {partner_boxes(editor_.line, "Název:"), text("Popis:", {editor_.line, NAZ2PO}),
                      line_account_boxes(editor_.line, "Zaúčtovat na účet:", "středisko:", "zakázku:")})
            .enabled_when([this] { return editor_.may_change(); });
    }

    Control& accept_button() {
        const auto accept_line = [this] {
            // When the line is refused for lack of an amount, the focus goes to the receipt. With
            // an amount present the cause lies elsewhere and the focus is not moved.
            if (editor_.accept())
                show_line();
            else if (!moves_cash(editor_.line))
                receipt_.focus();
        };
        return button(" řádek", accept_line).icon(icons::ok);
    }

    // Wraps a move of the editor for the buttons above the boxes. The VAT and the focus are
    // renewed after the move, when the working line is already the new one.
    Action moving(void (SplitEditor::*move)()) {
        return [this, move] {
            (editor_.*move)();
            show_line();
        };
    }

    void show_line() {
        vat_.follow_side();
        type_.focus();
    }

    bool edits_vat() const { return editor_.line[TYPPO] == payment_type::tax_document && editor_.may_change(); }

    void opened() override { type_.focus(); }

    // With a sum of 0 the dialog closes at once. Otherwise the user is asked, and a refusal
    // returns to the symbol.
    bool may_close() override {
        if (editor_.suma_r() == 0 || kh.jistota("Ukončit zadávání bez uložení dokladu ?"))
            return true;
        symbol_.focus();
        return false;
    }

    Pokladna& head_;
    // Must stay above the controls, because their initializers bind to the working line of this
    // editor.
    SplitEditor editor_;
    ComboBox& type_ = choice("Typ:", {editor_.line, TYPPO});
    PlainBox& symbol_ = number("Č.dokladu (VS):", {editor_.line, CISPO});
    PlainBox& receipt_ = amount_box("Příj.:", CASPOPM);
    // The amount and the side come from the line, but the posting period comes from the head,
    // which all lines share.
    Fmdane& vat_ = fmdane(kh, {.row = editor_.line,
                               .fields = cash_tax,
                               .castka = [this] { return taxed_amount(editor_.line); },
                               .obdobi_zauctovani = [this] { return head_[OBDPO]; },
                               .side = [this] { return cash_book.tax_side_of(editor_.line); }});
};

}

bool fmpokl_r(Kh& kh, Pokladna& head, MemoryRows& lines) {
    return FmpoklR(kh, head, lines).run();
}

bool oduct_rozepsany(Kh& kh, Pokladna& head) {
    if (!cash_book.find_unit(kh, head.row))
        return kh.refuse(cash_book.unknown_unit_message);
    // The lines live here and the editor only refers to them, so they must be declared before it.
    // After a cancelled dialog they are simply dropped.
    MemoryRows lines = stored_parts(kh, head.row);
    FmpoklR editor(kh, head, lines);
    // Here confirming stores the added parts. When add_parts returns false, the dialog stays open
    // with the typed lines.
    editor.save = [&] { return add_parts(kh, head, lines); };
    return editor.run();
}

}
