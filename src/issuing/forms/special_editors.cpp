/*
 * Provides two editors whose main content is a grid of the customer's invoices: one charges
 * sanctions for late payment, the other corrects VAT on unpaid or later paid receivables. Both
 * load through the shared editor, make sure the row table is not empty, and then build their grid
 * on a cursor over that table. Searches fill the table from the customer's invoices, after which
 * the cursor has to be requeried to show them. Saving, printing and closing stay with the shared
 * editor, which also watches these rows for changes.
 */
#include "dictionary/afm.h"
#include "dictionary/dodf.h"
#include "issuing/forms/issued_editor.h"
#include "issuing/invoice_rows.h"

namespace vorn {
namespace {

using namespace OPISY;

/// The editors over the customer's invoices: a penalty invoice and a VAT correction.
class InvoiceRowsEditor : public IssuedEditor {
protected:
    using IssuedEditor::IssuedEditor;

    /// The grid always has a row to type into, also once its last one is deleted.
    void keep_a_row() {
        // Requeries only when it had to add a row. Callers that replaced the rows themselves still
        // have to requery.
        if (document_.fakt1.count() == 0) {
            document_.fakt1.append(document_.fakt1.blank());
            rows_.requery();
        }
    }
    // The save calls this before it takes its new snapshot, so the blank row put in here does not
    // make the next document look touched.
    void started_next() override {
        document_.fakt1.clear();
        keep_a_row();
        rows_.requery();
    }

    // Only narrows the searches and is not stored with the document, so typing it does not bring
    // up the question on closing.
    qint64 company_number_ = 0;
    // Built on the row table of the base class's document, which is constructed before this
    // member.
    Cursor rows_{document_.fakt1};
    // Null until rows() has built the grid; the handlers that use it belong to buttons created in
    // that same method.
    KhGrid* grid_ = nullptr;
};

/// A penalty invoice: the customer's invoices that were paid late, each charged by the kind of sanction.
class FmTifaktP final : public InvoiceRowsEditor {
public:
    FmTifaktP(Station& station, const FormArguments& arguments)
        : InvoiceRowsEditor(station, arguments, issued_kind::penalty) {}

private:
    bool usefiles() override {
        if (!IssuedEditor::usefiles())
            return false;
        keep_a_row();
        Choices kinds;
        // The stored kind is the position in druhy_sankci, so putting a new kind between the old
        // ones would change the meaning of documents already saved.
        for (int kind = 0; kind < int(druhy_sankci.size()); ++kind)
            kinds.emplace_back(druhy_sankci[size_t(kind)], kind);
        add({
            pages({page("Hlavní",
                        {customer_block(), row({number("Sankce:", PROC_PEN, "99.999"), choice({}, DR_SANKCE, kinds)}),
                         row({button("Vyhledat faktury", [this] { search(); }),
                              number("Pro odbětarele - IČO:", &company_number_, company_number_picture)}),
                         row({check_box("Pro datum úhrady:", &by_payment_date_),
                              date({}, &paid_.from).enabled_when([this] { return by_payment_date_; }).on_leave([this] {
                                  // Moving the start past the end pulls the end along: a start of
                                  // 10 May with an end of 3 May makes both 10 May.
                                  paid_.to = std::max(paid_.to, paid_.from);
                              }),
                              date({}, &paid_.to).enabled_when([this] { return by_payment_date_; })})}),
                   page("Další", {more_page()})}),
            rows(),
            memo("Hlavička:", ODFA1),
            row({number("Č.faktury:", CIS, "9999999999"), dates(), footer_button()}),
            button_bar(),
        });
        return true;
    }

    // Builds the grid in which a change to a tick, an amount, a date or a rate recalculates its
    // own row at once. The days overdue and the sanction in crowns have no editor and are only
    // shown.
    Control& rows() {
        using namespace FAKT1;
        // Gives back a handler for the wanted reset flag. Passed to on_leave it runs later; with a
        // second pair of brackets, as under the tick column, it runs on the spot.
        const auto recompute = [this](bool reset) {
            return [this, reset] {
                // This is a working copy of the current row, and what is calculated in it reaches
                // the table only through the update below.
                Row row = rows_.row();
                // The rate is the document's one. FAKT1 has a PROC_PEN of its own for the single
                // row, so both are written with their namespace.
                prepoc_radek(row, document_.doc[DR_SANKCE], document_.doc[OPISY::PROC_PEN], reset);
                rows_.rows().update(row);
            };
        };
        grid_ = &grid(rows_,
                      {
                          column("Vyber", VYBER).tickable([recompute] { recompute(false)(); }),
                          column("Období", OBDFA, "@Z 9999/99"),
                          column("Sb.číslo", INTCIS),
                          column(number("Č.faktury", CISFA, "@Z 9999999999").on_leave([this] {
                              Row row = rows_.row();
                              // A typed invoice number lets take_invoice work on the copy. When it
                              // refuses, the handler ends before the update and the row in the
                              // table keeps its former content.
                              if (!take_invoice(kh, row, document_.doc[OCFM], document_.doc[DR_SANKCE],
                                                document_.doc[OPISY::PROC_PEN]))
                                  return kh.refuse("Faktura s tímto číslem patří jinému odběrateli.");
                              rows_.rows().update(row);
                              return true;
                          })),
                          column(date("Vystavená", PRIFA)),
                          column(number("Celk.částka", CASFA, "@Z 99999999.99").on_leave([this, recompute] {
                              Row row = rows_.row();
                              // An invoice is first taken as paid in full: a total of 12 100 with
                              // no payment sets the payment to 12 100, while a payment of 5 000
                              // already typed stays. The update must precede the recompute, which
                              // reads the row from the cursor again.
                              if (row[C_UHRADY].is_zero())
                                  rows_.rows().update(row.set(C_UHRADY, row[CASFA]));
                              recompute(false)();
                          })),
                          column(date("Splatná", DATFA).on_leave(recompute(false))),
                          column(number("Úhrada", C_UHRADY, "@Z 99999999.99").on_leave(recompute(false))),
                          column(date("Dat.úhrady", D_UHRADY).on_leave(recompute(false))),
                          column("Dnů po spl.", DNU_PO, "@Z 9999"),
                          column(number("Sankce", FAKT1::PROC_PEN, "@Z 9999.999").on_leave(recompute(false))),
                          column("Sankce v Kč", PENALE, "@Z 999 999.99"),
                      })
                     .named("fakt1")
                     .appends()
                     .fixed_columns()
                     .lines(6);
        return stack({*grid_, row({button("Vše", [this] { tick_all(true); }).tip("Označit vše"),
                                   button("Nic", [this] { tick_all(false); }).tip("Zrušit označení všeho"), gap()})});
    }

    bool by_payment_date_ = false;
    // Starts as the period from 1 January to the program's current date, so on 15 March it offers
    // 1 January to 15 March. It counts only while by_payment_date_ is ticked.
    PaymentDates paid_{Date(kh.datum().year(), 1, 1), kh.datum()};

    // Throws away all present rows, also those typed by hand, and puts in what the search finds
    // for the company number, the sanction and its rate. Without the tick for payment dates no
    // period is passed on. A search that finds nothing ends with one blank row.
    void search() {
        document_.fakt1.clear();
        for (const Row& row :
             vyhledat_fa(kh, document_.fakt1, company_number_, document_.doc[DR_SANKCE], document_.doc[OPISY::PROC_PEN],
                         by_payment_date_ ? std::optional(paid_) : std::nullopt))
            document_.fakt1.append(row);
        keep_a_row();
        rows_.requery();
    }

    void tick_all(bool ticked) {
        // Positions in the row table run from 1 up to and including record_count.
        for (int position = 1; position <= document_.fakt1.record_count(); ++position) {
            Row row = document_.fakt1.read(position);
            row.set(FAKT1::VYBER, ticked);
            // Recalculates with the reset flag on, unlike edits in single cells, which pass it as
            // false. The tick is set first, so the calculation sees its new value.
            prepoc_radek(row, document_.doc[DR_SANKCE], document_.doc[OPISY::PROC_PEN], true);
            document_.fakt1.update(row);
        }
        rows_.move_to(0);
        grid_->focus();
    }
};

/// A tax document that corrects the output VAT of an insolvent customer's receivables: type 1 over the unpaid
/// invoices, type 2 for a payment received after such a correction.
class FmTifaktI final : public InvoiceRowsEditor {
public:
    FmTifaktI(Station& station, const FormArguments& arguments)
        : InvoiceRowsEditor(station, arguments, issued_kind::correction) {}

private:
    bool usefiles() override {
        if (!IssuedEditor::usefiles())
            return false;
        keep_a_row();
        // Read once while the window is built. That is enough, since a stored document closes
        // after saving and only a new one carries on in the same window; the type can thus be
        // chosen for new documents only.
        const bool stored = !document_.is_new();
        // The type decides which of the two pages below can be filled in: 1 opens the list of
        // unpaid invoices, 2 the data of the received payment, and any other value neither.
        const auto unpaid = [this] { return document_.doc[OTYP] == 1; };
        const auto paid = [this] { return document_.doc[OTYP] == 2; };
        add({
            options("Druh opravy:", OTYP,
                    {"1- oprava daně z neuhrazených pohledávek", "2- oprava daně po úhradě dlužných pohledávek"})
                .enabled_if(!stored)
                .on_change([this] {
                    // Each type has its own footer in the settings, and switching replaces the
                    // present one, including a text edited by hand. This differs from the language
                    // footers, which the shared editor chooses.
                    const Row dodf = kh.dodf();
                    document_.doc.set(ODFAP1, document_.doc[OTYP] == 2 ? dodf[DODF::DFAI2] : dodf[DODF::DFAI1]);
                }),
            pages({page("Hlavní", {row({customer_block(), text("Spis.zn. insolvenčního řízení:", ONAPSML)})}),
                   page("Další", {more_page()})}),
            pages({page("Zadání nezhrazených faktur (DD - §46 odst.1)", {rows()}).enabled_when(unpaid),
                   page("Zadání ninformací k přijaté platbě (DD - §46 odst.2)",
                        {
                            number("Číslo původního dokladu podle §44:", OCISD, "9999999999"),
                            date("Datum vystavení původního dokladu:", ODATD),
                            date("Datum přijetí úhrady:", UHR_DAT),
                            number("Částka úhrady:", UHR_CAS, "999 999 999.99"),
                            row({number("Výše daně z přijaté úplaty - ve snížené sazbě DPH:", ODAN1, "999 999 999.99"),
                                 label("Kč")}),
                            row({number("Výše daně z přijaté úplaty - v základní sazbě DPH:", ODAN2, "999 999 999.99"),
                                 label("Kč")}),
                        })
                       .enabled_when(paid)}),
            row({number("Č.DD:", CIS, "9999999999"), dates(), footer_button()}),
            button_bar(),
        });
        return true;
    }

    // Unlike in the penalty grid, the cells have no leave handlers. What the search fills in or
    // the user types is kept as it stands, and no column is calculated from another.
    Control& rows() {
        using namespace FAKT1;
        constexpr auto money = "@Z 99999999.99";
        grid_ = &grid(rows_,
                      {
                          column(number("Období", OBDFA, "@Z 9999/99")),
                          column(text("Int.číslo", INTCIS)),
                          column(date("Dat.UZP", DUZPFA)),
                          column(date("Vystavení", PRIFA)),
                          column(date("Splatnost", DATFA)),
                          column(number("Částka v Kč", CASFA, money)),
                          column(number("K úhradě v Kč", ZBYFA, money)),
                          column(number("DPH původně", DPH_PUV, money)),
                          column(number("Opr.DPH-sníž.", DPH_OPR1, money)),
                          column(number("Opr.DPH-zákl.", DPH_OPR2, money)),
                      })
                     .named("fakt1")
                     .appends()
                     .fixed_columns()
                     .lines(6);
        return stack({*grid_, row({button("Vyhledat faktury", [this] { search(); }),
                                   number("Pro odbětarele - IČO:", &company_number_, company_number_picture), gap(),
                                   button("smazat řádek", [this] {
                                       // The row has to be gone before the count is tested;
                                       // deleting the last one then brings a blank row back.
                                       grid_->remove_row();
                                       keep_a_row();
                                   })})});
    }

    void search() {
        // The helper is handed the row table itself and the document's customer besides the
        // company number, so nothing is appended here, as the penalty search does with its
        // returned rows.
        vyhledat_neuhrazene(kh, document_.fakt1, company_number_, document_.doc[OCFM]);
        keep_a_row();
        rows_.requery();
    }
};

}

// The names are the keys the register holds the editors under; whatever opens one by name has to
// use exactly the same text.
void register_special_editors(FormRegister& forms) {
    forms.add<FmTifaktP>("FMTIFAKTP");
    forms.add<FmTifaktI>("FMTIFAKTI");
}

}
