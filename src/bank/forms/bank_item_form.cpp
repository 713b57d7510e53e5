/*
 * Loads a stored bank item into item_ and lays out controls bound directly to its row, so typing
 * changes that row in memory and saving hands it to item_. Controls are built only after a
 * successful load; otherwise the window refuses to open. Whether a field can be edited is decided
 * by conditions that ask item_ about the correction mode and read the row's type and flags. Typed
 * amounts go back through item_ before the VAT block is told to follow, and the invoice list
 * reaches item_ through two callbacks.
 */
#include "bank/forms/bank_item_form.h"

#include "bank/bank_item.h"
#include "dictionary/dod.h"
#include "dictionary/uctyb.h"
#include "posting/forms/fmdane.h"
#include "posting/forms/paired_invoice_list.h"
#include "posting/kinds.h"
#include "posting/tax_fields.h"
#include "ui/lists.h"
#include "ui/windows/edit_conflicts.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace PLATBY;

constexpr auto amount_picture_signed = "999 999 999.99";

/// One stored bank item: looked at, with only its type, VAT, variable symbol and description to correct; or corrected
/// wholly. Either way it lists the invoices that it paid, opens them and unpairs it from them.
class Fmbank1 final : public FrmParent {
public:
    // The first two arguments go to item_: a text that says which item to load, and whether it is
    // opened for correction. The third makes the whole window read-only.
    Fmbank1(Station& station, const FormArguments& arguments)
        : FrmParent(station), item_(kh, arguments.par1.to_text(), arguments.par2.to_bool()) {
        bind_to(item_.banka.row);
        item_.banka.captions = captions_of(*this);
        // Opened from the list of all items by a user who may only read it.
        set_read_only(arguments.par3.to_bool());
        // When nothing is found, no controls exist and vat_ stays null, so build() must remain the
        // only place that leads to the use of vat_.
        found_ = item_.nacti();
        if (found_)
            build();
    }

private:
    // True lets the window open. For a missing item the result is that of kh.refuse, which is
    // given the message.
    bool usefiles() override { return found_ || kh.refuse(kh.tx("Nenašel jsem platbu v souboru PLATBY.")); }

    bool corrects() const { return item_.is_correction(); }
    Row& stored() { return item_.banka.row; }
    bool is(const char* type) { return stored()[TYPPL] == type; }
    // Neither posted (ZRUPL, shown as the locked check box in the layout) nor flagged by STAPL.
    // Such an item may have its description changed even outside correction.
    bool is_open() { return !stored()[ZRUPL] && !stored()[STAPL]; }

    void build() {
        // Returns the same control that it was given, so further settings such as visible_when can
        // be chained after it. The condition is a callback that asks item_ rather than a value
        // fixed here.
        const auto editable = [this](auto& control) -> auto& {
            return control.enabled_when([this] { return corrects(); });
        };
        const auto foreign = [this] { return item_.is_foreign(); };
        // Has to be created before the layout below dereferences vat_. The block gets the amount
        // without its sign, so an item of -1210.00 is offered as 1210.00; the direction reaches it
        // separately, through side.
        vat_ = &fmdane(kh, {.row = stored(),
                            .fields = bank_tax,
                            .castka = [this] { return stored()[CASPL].abs(); },
                            .obdobi_zauctovani = [this] { return stored()[OBDPL]; },
                            .side = [this] { return bank_book.tax_side_of(stored()); }});
        // item_ works through the typed value first, because the VAT block then reads its side and
        // amount from the same row. Shared by the amount and the exchange rate.
        const auto amount_typed = [this] {
            item_.amount_typed();
            vat_->follow_side();
        };
        // Looked up once while building, since the account can't be changed in this window. An
        // account that isn't in the table gives an empty name. The layout captures the text by
        // value because this local is gone when the control is drawn.
        const QString account_name = [this] {
            const auto account = kh.table(UCTYB::table).find(UCTYB::DRUUC, stored()[BANPL]);
            return account ? (*account)[UCTYB::NAZUC].trimmed() : QString();
        }();
        // Controls wrapped in editable open only in correction. Type and variable symbol are left
        // unwrapped and so stay open in both modes, while the VAT group depends on the type alone.
        // The rate and the Kč amounts show only for a foreign item.
        add({
            row({shown("Bankovní účet:", BANPL), shown({}, [account_name] { return account_name; }).width(20), gap(),
                 editable(period("Období:", OBDPL)), shown("Číslo výpisu:", CVUPL, "999/999"),
                 editable(date("Ze dne:", DATPL))}),
            beside({
                group("Částka",
                      {choice("Typ:", TYPPL, types()).named("cmb_typ"), number("Var. symbol:", CISPL, "9999999999"),
                       row({editable(number("KS:", KONPL, "9999")), editable(number("SS:", SPEPL, "9999999999"))}),
                       row({editable(amount("Částka +/-:", CASPLM)
                                         .range(-99'999'999'999.99_d, 99'999'999'999.99_d)
                                         .on_leave(amount_typed)),
                            shown({}, MENAPL)}),
                       editable(number("kurz:", KURSPL, "99 999.999").on_leave(amount_typed)).visible_when(foreign),
                       row({shown("Částka:", CASPL, amount_picture_signed), label("Kč")}).visible_when(foreign),
                       row({editable(amount("K zaúčtování:", ZBYPLM)
                                         .range(-99'999'999'999.99_d, 99'999'999'999.99_d)
                                         .on_leave([this] { item_.remainder_typed(); })),
                            shown({}, MENAPL)}),
                       row({editable(amount({}, ZBYPL).range(-99'999'999'999.99_d, 99'999'999'999.99_d)), label("Kč")})
                           .visible_when(foreign),
                       shown("Účet:", ANUPL, kh.firm().cfpic), check_box("ZAÚČTOVANÁ", ZRUPL).enabled_if(false)}),
                group("DPH:", {*vat_}).enabled_when([this] { return is(payment_type::tax_document); }),
            }),
            group("Protistrana a popis",
                  {editable(text("Bankovní účet:", UCTPL)),
                   text("Popis:", ADRPL).enabled_when([this] { return corrects() || is_open(); }),
                   text("DIČ:", DIC).enabled_when([this] {
                       // Outside correction, a tax document that counts as a receipt keeps this
                       // field locked, and so does an item of another type.
                       return corrects() || (is(payment_type::tax_document) && !bank_book.is_receipt(stored()));
                   })}),
            invoices_.controls(),
            buttons({gap(), button(" Uložit", [this] { save(); }).tip("Uložit změny").key("Ctrl+Return"),
                     cancel_button(" Konec").tip("Zrušit ")}),
        });
    }

    Choices types() {
        Choices types{{"Faktura-úhrada", QString(payment_type::invoice)},
                      {"Univerz. doklad", QString(payment_type::universal)}};
        // The tax document is offered only when the DDPH setting is on.
        if (kh.dod()[DOD::DDPH])
            types.emplace_back("Daňový doklad", QString(payment_type::tax_document));
        return types;
    }

    // Answering No skips uloz() through the short-circuit and closes the window without saving;
    // only a Yes whose uloz() fails keeps it open. Both closing paths also announce the row by its
    // ID.
    void save() {
        // A correction that is refused, or whose conflicts the user left to the other station, stays in the window
        // with what was typed, so that the user can put it right or save it again.
        if (kh.jistota("Uložit provedené změny ?") && !item_.uloz())
            return;
        kh.row_changed(stored()[ID]);
        release();
    }

    // Declared before invoices_, whose callbacks use it, so it is constructed first and destroyed
    // last.
    BankItem item_;
    PairedInvoiceList invoices_{kh, [this] { return item_.faktury(); },
                                [this](const QString& id) { item_.rozparovat(id); }};
    // Not owned here; points to the block that build() obtains from fmdane.
    Fmdane* vat_ = nullptr;
    bool found_ = false;
};

}

void register_bank_item(FormRegister& forms) {
    forms.add<Fmbank1>("FMBANK1");
}

}
