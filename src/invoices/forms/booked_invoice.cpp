/*
 * Shows one booked invoice in a window of two pages, registered as FMFAKT1, either for a VAT edit
 * or for a full correction. The controls work on the row held by invoice_, and handlers tell
 * invoice_ when a partner, kind, currency, rate or amount changes. The button bar stores through
 * save, which picks the method by mode. Unpairing and the court flag do not wait for save: their
 * handlers call invoice_ at once. Payments are copied from invoice_ into an in-memory table that
 * feeds the grid, and they are copied again after each unpairing.
 */
#include "invoices/booked_invoice.h"
#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "invoices/forms/account_choice.h"
#include "invoices/forms/invoice_book_forms.h"
#include "invoices/invoice_browser.h"
#include "posting/forms/document_windows.h"
#include "posting/forms/fmdane.h"
#include "posting/kinds.h"
#include "posting/tax_fields.h"
#include "ui/lists.h"
#include "ui/windows/edit_conflicts.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace FAKTURY;

namespace UHRADY {
// clang-format off
#define VORN_LIST(F) \
    F(TEXT, text, 80) \
    F(ZPLATBA, text, 1) \
    F(ZIDPL, text, 11) \
    F(ID_OPERACE, text, 11)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// One invoice of the book after it was booked: all that is stored of it with its payments, a narrow VAT edit, or in
/// correction mode the whole record with its journal lines brought into line.
class Fmfakt1 final : public FrmParent {
public:
    // par2 says which invoice to load and par3 chooses the mode: true opens a correction, false
    // the VAT edit. The page builders read the mode once, while they make the controls.
    Fmfakt1(Station& station, const FormArguments& arguments)
        : FrmParent(station),
          invoice_(kh, arguments.par2.to_text(),
                   arguments.par3.to_bool() ? BookedInvoice::Mode::Correction : BookedInvoice::Mode::Vat) {
        // A user who may only read the invoices of this side sees the invoice, but stores and unpairs nothing.
        set_read_only(!may_change_invoices(kh, invoice_.faktura[SMEFA]));
        // The row is bound first, because the controls added below name only fields, such as
        // CASFA, and no row.
        bind_to(invoice_.faktura.row);
        invoice_.faktura.captions = captions_of(*this);
        // Has to run before basic_page, which hands kinds_ and currencies_ to the choices it
        // makes.
        fill_lists();
        add({top_bar(), pages({basic_page(), payments_page()})});
        // Comes after the pages, so the grid over payments_cursor_ already exists when the rows
        // are filled in.
        show_payments();
    }

private:
    bool correcting() const { return invoice_.is_correction(); }
    bool received() const { return invoice_.is_received(); }
    bool foreign() const { return invoice_.faktura[CIZMFA]; }

    void fill_lists() {
        // Only the kinds offered for the side of this invoice are listed. The caption joins code
        // and name, while the stored value is the code alone.
        for (const Row& kind : offered_kinds(kh, invoice_.faktura[SMEFA]))
            kinds_.push_back({kind[DRUFAKT::DRUFA] + " - " + kind[DRUFAKT::NAZFA], kind[DRUFAKT::DRUFA]});
        currencies_ = currency_choices(kh, crown_currency);
    }

    // The account and the period can be changed only in a correction. The kind is just shown here;
    // its editable choice is on the basic page.
    Control& top_bar() {
        return buttons({
            button("Uložit", [this] { save(); }).tip("Uložit změny").key("Ctrl+Return"),
            cancel_button("Konec").tip("Zrušit "),
            gap(),
            shown("Druh:", DRUFA),
            shown("Sb.číslo:", SBOFA, "999999"),
            account("Účet:", ANUFA).enabled_if(correcting()),
            period("Období:", OBDFA).enabled_if(correcting()),
        });
    }

    // Two ways of enabling are mixed here. enabled_if takes a value that is settled while the page
    // is built, which suits the mode. enabled_when takes a function, which suits conditions that
    // change as the user edits, such as the foreign currency tick.
    FormPage& basic_page() {
        const bool edits = correcting();
        // decltype(auto) passes on exactly what enabled_if returns. With plain auto a returned
        // reference would decay to a copy of the control.
        const auto editable = [edits](auto& control) -> decltype(auto) { return control.enabled_if(edits); };
        // The amount and the posting period are given as functions, so the VAT part reads what the
        // invoice holds at the time of the call and not what it held when the page was built. The
        // row and pdp are shared with invoice_, so the VAT part has to work on the same data that
        // is later stored.
        Fmdane& vat = fmdane(kh, {.row = invoice_.faktura.row,
                                  .fields = invoice_tax,
                                  .castka = [this] { return invoice_.faktura[CASFA]; },
                                  .obdobi_zauctovani = [this] { return invoice_.faktura[OBDFA]; },
                                  .pdp = &invoice_.faktura.pdp});
        vat.nastav(received() ? tax_side::purchase : tax_side::sale);
        // Depends on the invoice and not on the mode: the VAT part is enabled in both modes unless
        // the invoice was an advance.
        vat.enabled_if(!invoice_.was_advance());

        // Both boxes are kept by reference because their handlers ask them for the name that
        // belongs to the entered code. The handlers capture the controls themselves, so they do
        // not depend on this function still running. The name is copied into the invoice beside
        // the code.
        Cstr& centre_box = centre("Středisko:", STRFA);
        Czak& job_box = job("Zakázka:", ZAKFA);
        return page(
            "Základní údaje",
            {beside({stack({
                         editable(choice("Druh:", DRUFA, kinds_).on_change([this] { invoice_.kind_chosen(); })),
                         editable(partner(received() ? "Dodavatel:" : "Odběratel:", CFMFA).on_settled([this] {
                             invoice_.partner_changed();
                         })),
                         editable(text("Název:", AD1FA)),
                         editable(text("Text:", AD2FA)),
                         row({editable(number("IČ:", ICOFA, company_number_picture)),
                              editable(text("DIČ:", DIC).length(14))}),
                         editable(
                             text("Účet:", UCTFA).tip("Účet vyberte dvojklikem").on_pick([this] { choose_account(); })),
                         row({editable(number("Specif.symbol:", SPEFA, "9999999999")),
                              editable(number("Var.symb.:", CISFA, "9999999999")), editable(text("VS2:", VARS2))}),
                         row({editable(date(received() ? "Dat. příjmu:" : "Odeslaná:", PRIFA)),
                              editable(date("Splatná:", DATFA)), editable(date("DUZP:", DUZPFA))}),
                         row({editable(centre_box.on_settled(
                                  [this, &centre_box] { invoice_.faktura.set(FAKTURA::STNFA, centre_box.nazev()); })),
                              shown({}, FAKTURA::STNFA)}),
                         row({editable(job_box.on_settled(
                                  [this, &job_box] { invoice_.faktura.set(FAKTURA::ZKNFA, job_box.nazev()); })),
                              shown({}, FAKTURA::ZKNFA)}),
                     }),
                     stack({
                         row({check_box("V cizí měně", CIZMFA).enabled_if(edits),
                              choice({}, MENAFA, currencies_)
                                  .enabled_when([this, edits] { return edits && foreign(); })
                                  .on_change([this] { invoice_.currency_chosen(); })}),
                         number("Kurz:", KURSFA, "999999.999")
                             .enabled_when([this, edits] { return edits && foreign(); })
                             .on_change([this] { invoice_.rate_changed(); }),
                         amount("Částka v CM:", CASMFA)
                             .enabled_when([this, edits] { return edits && foreign() && !invoice_.crowns_lead(); })
                             .on_change([this] { invoice_.currency_amount_changed(); }),
                         amount("Částka v Kč:", CASFA)
                             .enabled_when([this, edits] { return edits && (!foreign() || invoice_.crowns_lead()); })
                             .on_change([this] {
                                 // In a crown invoice there is no second amount to follow. In a
                                 // foreign one this box is enabled only when the crowns lead: with
                                 // crowns_lead() true, CASFA is open and CASMFA closed, and with
                                 // false it is the other way round, so the two amounts are never
                                 // open together.
                                 if (foreign())
                                     invoice_.crown_amount_changed();
                             }),
                         editable(amount("K úhradě v Kč:", ZBYFA)),
                         row({check_box("Vytvořen příkaz - dne:", PLCFA).on_change([this] { payment_order_ticked(); }),
                              editable(date({}, SPLFA))}),
                         editable(amount("Částečně placeno:", CPLFA)),
                         row({shown("V zápočtu číslo:", ZAPOCET, "9999999999"),
                              check_box("Uvolnit", &invoice_.uvolnit).enabled_if(edits)}),
                         row({choice("Dobropis:", DOBROPIS, {{" - ", 0}, {"Neověřený", 1}, {"Ověřený", 2}})
                                  .enabled_if(false),
                              editable(date({}, DOBROP_D))})
                             .visible_if(!received()),
                         row({label("Stav:"), check_box("Zaúčtovaná", ZUCFA).enabled_if(edits),
                              check_box("Zál.", ZALOHOVA).enabled_if(edits),
                              check_box("Uhrazená", ZRUFA).enabled_if(edits)}),
                         editable(number("ID-o:", ID_ODBFM, "9999999999"))
                             .skip_tab()
                             .tip("ID odběratele z odbytu")
                             .visible_if(!received() && kh.dod()[DOD::ID_ODBYT]),
                     })}),
             vat});
    }

    // Shows the original and the remaining amounts above the list of payments. The caption with
    // the number of payments is a function, so it can follow an unpairing. The remaining amount in
    // currency opens only for a foreign invoice in a correction, the one in crowns in any
    // correction.
    FormPage& payments_page() {
        const bool edits = correcting();
        payments_grid_ = &grid(payments_cursor_, {column({}, UHRADY::TEXT).stretch()})
                              .without_header()
                              .fixed_columns()
                              .lines(5)
                              .named("uhrady");
        return page(
            "Další informace (úhrady)",
            {
                row({shown("Původní částka faktury:", CASMFA, amount_picture), shown({}, MENAFA),
                     shown({}, CASFA, amount_picture), shown("Kurz:", KURSFA, "999999.999")}),
                row({amount("Zbývá uhradit:", ZBYFAM).enabled_when([this, edits] { return edits && foreign(); }),
                     amount({}, ZBYFA).enabled_if(edits)}),
                label({}).caption_from(
                    [this] { return "ÚHRADY (" + QString::number(invoice_.payment_count()) + "):"; }),
                *payments_grid_,
                buttons({button("Detail", [this] { detail(); }).for_viewers(),
                         button("Rozpárovat", [this] { unpair(); }).icon(icons::unpair)}),
                check_box("Faktura je soudně vymáhána", U_SOUDU)
                    .on_change([this] { court_flag_changed(); })
                    .visible_if(!received()),
                check_box("Byla vytištěna penalizační faktura", PENFA),
                check_box("Pohledávka  byla postoupena - faktoring", FAKTORING),
                text("Blok:", BLOK, "!!").enabled_if(edits).visible_if(!received()),
                text("Poznámka:", POZN).length(20).enabled_if(edits).visible_if(!received()),
            });
    }

    // Builds a fresh table and moves it into payments_. The cursor was made over that member,
    // which stays the same object, so it only has to be queried again. The grid shows TEXT alone;
    // the other three fields travel with each row so that chosen_payment can rebuild the payment.
    void show_payments() {
        MemoryRows rows(UHRADY::columns);
        for (const InvoicePayment& payment : invoice_.payments())
            rows.append(Row(rows.schema())
                            .set(UHRADY::TEXT, payment.text)
                            .set(UHRADY::ZPLATBA, payment.kind)
                            .set(UHRADY::ZIDPL, payment.payment_id)
                            .set(UHRADY::ID_OPERACE, payment.operation_id));
        payments_ = std::move(rows);
        payments_cursor_.requery();
        payments_cursor_.move_to(0);
    }

    // Gives nothing when the list has no current row or the row carries no payment ID. Callers
    // have to treat both cases as no payment chosen.
    std::optional<InvoicePayment> chosen_payment() const {
        if (!payments_cursor_.has_row())
            return std::nullopt;
        const Row row = payments_cursor_.row();
        if (row[UHRADY::ZIDPL].isEmpty())
            return std::nullopt;
        return InvoicePayment{row[UHRADY::TEXT], row[UHRADY::ZPLATBA], row[UHRADY::ZIDPL], row[UHRADY::ID_OPERACE]};
    }

    // Opens the cash or bank document behind the payment. show_document is called only for these
    // two kinds, and its false result is reported as a payment not found; a payment of another
    // kind does nothing.
    void detail() {
        const auto payment = chosen_payment();
        if (!payment)
            return;
        if (payment->kind == settled_by::cash && !show_document(kh, payment->payment_id))
            kh.inform("Platba " + payment->payment_id + " nebyla v pokladně nalezena.");
        else if (payment->kind == settled_by::bank && !show_document(kh, payment->payment_id))
            kh.inform("Platba " + payment->payment_id + " nebyla v bance nalezena.");
    }

    // With a payment chosen it is unpaired; without one the invoice is only loaded again. The list
    // is rebuilt in both cases, since invoice_ may hold different payments afterwards.
    void unpair() {
        const auto payment = chosen_payment();
        if (payment)
            invoice_.unpair(*payment);
        else
            invoice_.reload();
        show_payments();
        // The payment and the invoice are announced separately, because unpairing concerns both
        // records. Without a chosen payment there is only the invoice to announce.
        if (payment)
            kh.row_changed(payment->payment_id);
        kh.row_changed(invoice_.faktura.id());
    }

    // Does nothing when the partner has no accounts to choose from. An empty result of avfaktu
    // means that the invoice keeps its account, so account_chosen is called only for a real
    // choice.
    void choose_account() {
        if (invoice_.partner_accounts().isEmpty())
            return;
        if (const auto chosen = avfaktu(kh, invoice_.faktura[CFMFA], invoice_.faktura[UCTFA]))
            invoice_.account_chosen(*chosen);
    }

    // Runs after the tick has changed, so the row already holds the new value and a refusal has to
    // put the old one back. Unticking and answering yes clears CPLFA to 0; answering no ticks the
    // box again. Ticking and answering no removes the tick, while yes leaves it and changes
    // nothing else.
    void payment_order_ticked() {
        Row& row = invoice_.faktura.row;
        if (!row[PLCFA]) {
            if (kh.ask("Nastavit fakturu jako neuhrazenou ?"))
                row.set(CPLFA, 0);
            else
                row.set(PLCFA, true);
        } else if (!kh.ask("Nastavit fakturu jako uhrazenou ?")) {
            row.set(PLCFA, false);
        }
    }

    // The tick is already in the row when invoice_ is asked to set the flag. If that fails, the
    // opposite value is put back, so the box returns to its state before the click.
    void court_flag_changed() {
        const bool wanted = invoice_.faktura[U_SOUDU];
        if (!invoice_.set_court_flag(wanted))
            invoice_.faktura.set(U_SOUDU, !wanted);
    }

    // Answering no to the question skips storing and still closes the window, so the edits are
    // dropped. After yes, a failed correction keeps the window open; a failed VAT edit does so
    // only when kept_theirs() is true.
    void save() {
        if (kh.ask("Uložit provedené změny ?")) {
            const bool stored = correcting() ? invoice_.save_correction() : invoice_.save_vat();
            // An edit that another station stands in the way of may be tried again; after "Ne" the window shows what
            // is stored with the user's other edits, which are not saved yet.
            if (!stored && (correcting() || invoice_.faktura.kept_theirs()))
                return;
        }
        release();
    }

    BookedInvoice invoice_;
    Choices kinds_;
    Choices currencies_;
    // Has to stay above the cursor, which is constructed from it.
    MemoryRows payments_{UHRADY::columns};
    Cursor payments_cursor_{payments_};
    KhGrid* payments_grid_ = nullptr;
};

}

void register_booked_invoice(FormRegister& forms) {
    forms.add<Fmfakt1>("FMFAKT1");
}

}
