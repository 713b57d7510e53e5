/*
 * Edits a tax invoice, debit note or credit note on top of IssuedEditor, which holds the document
 * and drives its saving. This class adds the type, the correction fields and the grid of item
 * lines over document_.zbozi. A line is changed by reading a copy, altering it and writing it
 * back, and is then priced by the document's own recompute_line(). Lines can also come from a
 * stored invoice or from items prepared for a customer. In the latter case prepared_ remembers the
 * group from loading until the save, where storing() and stored() deal with it.
 */
#include "dictionary/afm.h"
#include "dictionary/ccenik.h"
#include "dictionary/dodf.h"
#include "dictionary/nast_vf.h"
#include "issuing/forms/issued_editor.h"
#include "issuing/forms/issuing_dialogs.h"
#include "issuing/invoicing_preparation.h"

namespace vorn {
namespace {

using namespace OPISY;

// Blank lines for typing: 100 when the editor opens, but 10 after a save or below lines loaded
// from the preparation.
constexpr int empty_rows = 100;
constexpr int rows_after_save = 10;
constexpr auto total_picture = "99 999 999.99";

/// A tax invoice, debit note or credit note being typed: its type, customer, dates, texts, currency and item lines.
class FmTifakt final : public IssuedEditor {
public:
    FmTifakt(Station& station, const FormArguments& arguments)
        : IssuedEditor(station, arguments, issued_kind::invoice) {}

private:
    bool usefiles() override {
        // The base opens what the editor needs; if that fails, no lines or controls are made.
        if (!IssuedEditor::usefiles())
            return false;
        add_empty_rows(empty_rows);
        // The "Auto" button is decided once, when the form is built. The preparation is searched
        // for unbilled items only if the user may issue.
        add({head(), pages({main_page(), page("Další", {more_page(), corrections()})}), items(),
             button_bar({button("Načíst", [this] { copy_invoice(); }).tip("Nahrání z uložených dat"),
                         button("Auto", [this] { load_prepared(); })
                             .tip("Nahrání z uložených dat")
                             .visible_if(may_issue() && invoicing_preparation::has_unbilled(kh)),
                         footer_button(), language_box(), account_box()})});
        return true;
    }

    void started_next() override {
        // The saved invoice's lines go away before the next document is typed, and the cursor is
        // read again because its rows were replaced.
        document_.zbozi.clear();
        add_empty_rows(rows_after_save);
        lines_.requery();
    }

    Choices type_choices() {
        Choices types{{"Faktura", invoice_type}, {"Vrubopis", debit_note_type}, {"Dobropis", credit_note_type}};
        // The firm's own types share one number range with the built-in ones by being shifted: a
        // type with CIS 4 becomes own_type_base + 4. The footer lookup subtracts the base again,
        // so both places must use the same shift.
        for (const Row& type : kh.table(NAST_VF::table).rows({}, {NAST_VF::CIS}))
            types.emplace_back(type[NAST_VF::NAZEV].trimmed(), own_type_base + type[NAST_VF::CIS]);
        return types;
    }

    Control& head() {
        // The PDP tick bears on the pricing of the whole document, so changing it recomputes all
        // lines and not just the current one.
        return row({
            choice({}, &document_.pom_typ, type_choices()).on_change([this] { type_changed(); }),
            number("Číslo:", CIS, "9999999999"),
            check_box("PDP", REZIM_PDP).tip("Režim přenesení daňové povinnosti").on_change([this] { recompute_all(); }),
            date("DUZP:", ODATPL),
            dates(),
        });
    }

    FormPage& main_page() {
        return page("Hlavní", {
                                  customer_block(),
                                  recipient_box(),
                                  memo("Hlavička:", ODFA1),
                                  row({number("Splatnost:", OSPL, "999"), label("dnů"),
                                       shown("Záloha (nedaň.):", OZAL, "999 999 999.99")}),
                                  currency_row(),
                              });
    }

    Control& corrections() {
        // The condition compares types by their order, so the type constants must keep
        // invoice_type below the correcting ones. It is a function because the type can change
        // while the form is open.
        const auto correcting = [this] { return document_.doc[OTYP] > invoice_type; };
        return stack({
            number("Opravný DD k dokladu číslo:", OCISD, "9999999999").enabled_when(correcting),
            date("ze dne:", ODATD).enabled_when(correcting),
            text("Důvod opravy:", ODUVOD).enabled_when(correcting),
        });
    }

    Control& items() {
        using namespace ZBOZI;
        const Row dodf = kh.dodf();
        const QString quantity = dodf[DODF::D3DES] ? "99999999.999" : "99999999.99";
        // This reads the line from the cursor again, so whatever changed the line before must
        // already have written it back. No totals are stored here, because the shown sums are
        // computed by functions.
        const auto recompute = [this] {
            Row line = lines_.row();
            document_.recompute_line(line);
            lines_.rows().update(line);
        };
        grid_ = &grid(lines_,
                      {
                          column(number("Číslo", ZCIS, "@Z 999").on_leave([this, recompute] {
                              take_price_list_item();
                              recompute();
                          }))
                              .on_double_click([this, recompute] {
                                  lines_.rows().update(lines_.row().set(ZCIS, 0));
                                  // Pricing and the move to the quantity follow an actual pick; a
                                  // cancelled list leaves the focus alone.
                                  if (look_up_price_list_item()) {
                                      recompute();
                                      grid_->focus_cell(ZMNO);
                                  }
                              })
                              .visible_if(dodf[DODF::CIS_ZB]),
                          column(text("Název zboží nebo služby", ZNAZ)).on_double_click([this, recompute] {
                              if (look_up_price_list_item()) {
                                  recompute();
                                  grid_->focus_cell(ZMNO);
                              }
                          }),
                          column(number("Množství", ZMNO, "@Z " + quantity).on_leave(recompute)),
                          column(text("Jm", ZJME)),
                          column(number("Cena/jm", ZCEN, "@Z 99999999.99").on_leave(recompute)),
                          column(number("%", ZSAZ, "@Z 99.99").on_leave([this, recompute](Key key) {
                              // A rate that is not offered becomes the firm's cfsd2 rate and the
                              // handler returns false before pricing and before any move to the
                              // next line.
                              if (!is_offered_rate(kh.firm(), lines_.row()[ZSAZ])) {
                                  lines_.rows().update(lines_.row().set(ZSAZ, kh.firm().cfsd2));
                                  return false;
                              }
                              recompute();
                              // The rate ends a line; Enter goes on with the next one.
                              if (key == Key::Enter)
                                  grid_->go_on_in_next_row();
                              return true;
                          })),
                          column(number("Částka v Kč", ZCASTKA, "@Z 99999999.99").read_only_when([this] {
                              // The amount of an ordinary line results from its quantity, price
                              // and rate, so typing is allowed just for an advance line.
                              return !is_advance_line(lines_.row());
                          })),
                          column("Zál.", CHK_ZALOHA)
                              .tickable({},
                                        [this] {
                                            // A click opens the advance dialog instead of
                                            // switching the tick. False is returned whatever the
                                            // user did there, since the line is written by
                                            // edit_advance() itself.
                                            edit_advance();
                                            return false;
                                        }),
                      })
                     .named("zbozi")
                     .on_menu([this] {
                         if (!lines_[ZNAZ].trimmed().isEmpty() && kh.ask("Uložit tuto položku do ceníku ?"))
                             save_to_price_list(kh.table(CCENIK::table), lines_.row());
                     })
                     .appends()
                     .fixed_columns()
                     .lines(8);
        return stack(
            {*grid_, row({button("vložit", [this] { grid_->insert_row(); }).tip("Vložit řádek před aktuální"),
                          button("vymazat", [this] { grid_->remove_row(); }).tip("Vymazat aktuální řádek"), gap(),
                          shown(
                              "Celkem bez DPH:", [this] { return sum(ZBOZI::ZCASTKAB); }, total_picture),
                          shown(
                              "Včetně DPH:", [this] { return sum(ZBOZI::ZCASTKA); }, total_picture)})});
    }

    Decimal sum(const Field<Decimal>& field) const {
        const Decimal total = document_.zbozi.sum(field);
        // Credit notes are typed with positive amounts and shown as negative: lines of 100 and 50
        // give a total of -150. The stored lines keep their sign.
        return document_.is_credit_note() ? -total : total;
    }

    void add_empty_rows(int count) {
        for (int added = 0; added < count; ++added)
            document_.zbozi.append(document_.zbozi.blank());
    }

    void recompute_all() {
        // Record positions start at 1 and include the last: three lines are read as 1, 2 and 3.
        for (int position = 1; position <= document_.zbozi.record_count(); ++position) {
            Row line = document_.zbozi.read(position);
            document_.recompute_line(line);
            document_.zbozi.update(line);
        }
    }

    void type_changed() {
        // Remembered before set_type() changes the answer, so that the notice below appears on a
        // switch to a credit note and not when it already was one.
        const bool was_credit = document_.is_credit_note();
        document_.set_type(document_.pom_typ);
        // A document already stored keeps its number, its PDP setting and its footer. A new one of
        // a built-in type takes a number of the invoice series, drops PDP and gets the footer for
        // its language; a new one of an own type gets that type's footer.
        if (document_.is_new() && document_.pom_typ <= credit_note_type) {
            document_.doc.set(REZIM_PDP, false).set(CIS, document_.n_cislo(issued_kind::invoice));
            footer_for_language();
        } else if (document_.is_new()) {
            own_type_footer();
        }
        if (document_.is_credit_note() && !was_credit)
            kh.inform("Zadávajte u dobropisu částky kladně,\npři tisku se vytiskne doklad záporně.");
        // The pricing comes last, because the type and the PDP setting may both have changed
        // above.
        recompute_all();
    }

    /// The footer of an own type in the document's language.
    void own_type_footer() {
        const auto type = kh.table(NAST_VF::table).find(NAST_VF::CIS, document_.pom_typ - own_type_base);
        // If the type has been deleted meanwhile, the footer already in the document stays.
        if (!type)
            return;
        const int language = document_.doc[ONAPJAZYK];
        const auto not_blank = [](const QString& text) { return !text.trimmed().isEmpty(); };
        // Languages 2 and 3 have footers of their own, used only when not blank; all else falls
        // back to PATA. Language 3 with a blank PATA_NJ therefore prints PATA.
        document_.doc.set(ODFAP1, language == 2 && not_blank((*type)[NAST_VF::PATA_AJ])   ? (*type)[NAST_VF::PATA_AJ]
                                  : language == 3 && not_blank((*type)[NAST_VF::PATA_NJ]) ? (*type)[NAST_VF::PATA_NJ]
                                                                                          : (*type)[NAST_VF::PATA]);
    }

    void take_price_list_item();
    /// The price-list lookup; its pick fills the line and the quantity is typed next.
    bool look_up_price_list_item();

    /// The items prepared for one customer, and one proforma, become the invoice's lines.
    void load_prepared() {
        // An earlier selection is forgotten first, so that a cancelled lookup cannot leave a group
        // to be marked as billed with this invoice.
        prepared_ = {0, 0};
        MemoryRows groups = invoicing_preparation::groups(kh);
        if (groups.record_count() == 0)
            return;
        if (const auto picked = vybvstup(kh, groups))
            prepared_ = *picked;
        // Items prepared for no customer are never invoiced from here.
        if (prepared_.first == 0)
            return;
        // The customer is entered before the lines are made, because invoice_lines() is given the
        // document. A customer missing from the partner table leaves just the number.
        if (const auto customer = kh.table(AFM::table).find(AFM::FCIS, prepared_.first))
            take_customer(*customer);
        else
            document_.doc.set(OCFM, prepared_.first);
        const std::vector<Row> lines =
            invoicing_preparation::invoice_lines(kh, prepared_.first, prepared_.second, document_);
        // The prepared lines replace those typed so far. Four of them followed by the blank rows
        // make 14 lines.
        document_.zbozi.clear();
        for (const Row& line : lines)
            document_.zbozi.append(line);
        add_empty_rows(rows_after_save);
        lines_.requery();
        refresh();
    }

    // The prepared items are marked by the invoice's own save, so that they are billed exactly when it is stored.
    void storing() override {
        // Emptied at each save, so that a yes given at an earlier attempt does not carry over when
        // the answer is now no.
        document_.bills_prepared.reset();
        if (prepared_.first != 0 &&
            kh.ask("Označit položky z přípravy pro fakturaci jako vyfakturované ?", false, "KH-VORN"))
            document_.bills_prepared = PreparedGroup{prepared_.first, prepared_.second};
    }

    void stored(const IssuedSave& saved) override {
        // The group belongs to the invoice just stored; kept, it would be offered again with the
        // next one. Saving an existing document again leaves it.
        if (saved.was_new)
            prepared_ = {0, 0};
    }

    /// A copy of a stored invoice becomes the new one, with a number of its series.
    void copy_invoice() {
        constexpr int rows_after_copy = 50;
        // Without a choice, or if the loading fails, as_copy() is skipped and the current document
        // is not turned into a new one.
        if (const auto id = fmvyb_opis(kh, document_.doc[OCFM]); id && document_.nacti(*id))
            document_.as_copy();
        add_empty_rows(rows_after_copy);
        lines_.requery();
    }

    /// The line deducts an advance, or no longer does.
    void edit_advance() {
        // The same rules serve for reading the deduction from the line and for applying it back,
        // so both steps price alike.
        const PricingRules rules = document_.pricing_rules();
        Row line = lines_.row();
        if (const auto edited = fmfa_zaloha(kh, AdvanceDeduction::of(line, rules))) {
            edited->apply(line, rules);
            lines_.rows().update(line);
        }
    }

    // The document belongs to the base and thus exists before this cursor is built on its rows.
    Cursor lines_{document_.zbozi};
    KhGrid* grid_ = nullptr;
    /// The customer and proforma number of the prepared items loaded by "Auto"; 0 for none.
    std::pair<qint64, qint64> prepared_{0, 0};
};

// Fills the line from the typed price-list number and writes it back without pricing, which is the
// caller's next step. Number 0 changes nothing. A zero price or a blank unit in the price list
// keeps what the line already has.
void FmTifakt::take_price_list_item() {
    using namespace ZBOZI;
    Row line = lines_.row();
    if (line[ZCIS] == 0)
        return;
    if (const auto item = kh.table(CCENIK::table).find(CCENIK::CCIS, line[ZCIS])) {
        line.set(ZNAZ, (*item)[CCENIK::CNAR]).set(ZSAZ, (*item)[CCENIK::CSAZ]);
        if (!(*item)[CCENIK::CCEN].is_zero())
            line.set(ZCEN, (*item)[CCENIK::CCEN]);
        if (!(*item)[CCENIK::CJME].trimmed().isEmpty())
            line.set(ZJME, (*item)[CCENIK::CJME]);
        if ((*item)[CCENIK::CZALOHA])
            line.set(ZALOHA, "Z");
    } else {
        // The lookup writes the picked item through its own copy of the line. Returning here
        // matters: updating with the older copy below would overwrite the pick.
        look_up_price_list_item();
        return;
    }
    // The tick is derived from the line, so it is set after ZALOHA and the other fields.
    line.set(CHK_ZALOHA, is_advance_line(line));
    lines_.rows().update(line);
}

bool FmTifakt::look_up_price_list_item() {
    using namespace ZBOZI;
    const auto picked = hledcen(kh);
    // False tells the callers that nothing was picked and the line is unchanged, so they neither
    // price it nor move the focus.
    if (!picked)
        return false;
    Row line = lines_.row();
    // A pick replaces all of these fields, even with a zero price or a blank unit, and empties the
    // advance mark for an ordinary item.
    line.set(ZCIS, (*picked)[CCENIK::CCIS])
        .set(ZNAZ, (*picked)[CCENIK::CNAR])
        .set(ZJME, (*picked)[CCENIK::CJME])
        .set(ZCEN, (*picked)[CCENIK::CCEN])
        .set(ZSAZ, (*picked)[CCENIK::CSAZ])
        .set(ZALOHA, (*picked)[CCENIK::CZALOHA] ? "Z" : "");
    line.set(CHK_ZALOHA, is_advance_line(line));
    lines_.rows().update(line);
    return true;
}

}

// The list of issued documents opens this editor by the same code, so the two must agree.
void register_invoice_editor(FormRegister& forms) {
    forms.add<FmTifakt>("FMTIFAKT");
}

}
