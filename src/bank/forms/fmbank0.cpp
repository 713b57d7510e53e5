/*
 * Takes bank items one after another, with a single BankEntry holding the current item, its
 * posting and the account. The controls are bound to that entry's row, and changes of type,
 * amount, rate or invoice all run through show_item(), which recalculates the entry and then
 * brings the VAT block and posting grid into line. Saving acts on the outcome that the entry
 * reports: success prepares the window for the next item, while the failures leave the item for
 * correction. The account chooser at the end is a small modal dialog that hands back a code.
 */
#include "bank/forms/fmbank0.h"

#include "bank/bank_entry.h"
#include "dictionary/uctyb.h"
#include "ledger/forms/fa_saldo.h"
#include "platform/base/picture.h"
#include "posting/forms/fmdane.h"
#include "posting/forms/uct_grid.h"
#include "posting/kinds.h"
#include "ui/forms.h"

namespace vorn {
namespace {

using namespace PLATBY;

constexpr auto balance_picture = "99 999 999 999.99";
constexpr auto signed_amount = "999 999 999.99";
constexpr int listed_lines = 4;

/// Bank items are typed here one after another from a statement of one account. An item that pays an invoice is paired
/// with it at once, one with a posting is posted at once, and any other is left for the later posting in the list.
class Fmbank0 final : public FrmParent {
public:
    // The controls already exist when this body runs, created by the member initializers below;
    // here they are bound to the row and laid out. The type box was created without choices, so it
    // is filled last.
    explicit Fmbank0(Station& station) : FrmParent(station) {
        bind_to(item());
        add({head(), beside({amount_boxes(), vat_group()}), counter_party(), posting_bar(), posting_, button_bar()});
        nastav_typy();
    }

private:
    Row& item() { return entry_.banka.row; }
    // The types that get posting lines in this window. This one test enables the posting button,
    // helps enable the grid, and decides where the focus goes after erasing.
    bool is_posted_type() { return entry_.is(payment_type::universal) || entry_.is(payment_type::tax_document); }

    Control& head() {
        const auto balance = [](const QString& caption, Binding value) -> Control& {
            return row({shown(caption, std::move(value), balance_picture), shown({}, MENAPL)});
        };
        date_.on_leave([this](Key key) { return check_date(key); });
        type_.on_change([this] { nastav_form(); });
        return beside(
            {stack({row({shown("Bankovní účet:", BANPL), shown({}, [this] { return entry_.account_name(); }).width(20),
                         button(" změnit", [this] { change_account(); }).tip("Zvolit jiný bankovní účet").skip_tab()}),
                    row({statement_, date_, type_})}),
             stack({balance("Stav na počátku:", [this] { return entry_.stav_poc(); }),
                    balance("Stav na konci:", [this] { return entry_.stav_kon(); })})});
    }

    Control& amount_boxes() {
        // The invoice search starts only on Enter and only for an invoice payment. Leaving with
        // another key keeps the typed symbol without searching.
        symbol_.add_leave_rule([this](Key key) {
            if (key == Key::Enter && entry_.is(payment_type::invoice))
                hledej_fa();
        });
        const auto foreign = [this] { return entry_.is_foreign(); };
        return group("Částka",
                     {symbol_, row({amount_, shown({}, MENAPL)}),
                      number("kurz:", KURSPL, "99 999.999").enabled_when(foreign).on_leave([this] { amount_typed(); }),
                      row({shown("Částka:", CASPL, signed_amount), label("Kč")})});
    }

    Control& vat_group() {
        return group("Náležitosti daňového dokladu:", {vat_}).enabled_when([this] {
            return entry_.is(payment_type::tax_document);
        });
    }

    Control& counter_party() {
        return group("Protistrana a popis", {text("Popis:", ADRPL), text("Bankovní účet:", UCTPL).named("UCTPL"),
                                             text("DIČ protistrany:", DIC, "@!").skip_tab().enabled_when([this] {
                                                 return entry_.is(payment_type::tax_document);
                                             })});
    }

    Control& posting_bar() {
        // The posting and the chosen invoice are dropped only if the grid reports that it erased
        // its lines. The item is shown again either way, and the focus returns to where its type
        // continues: the posting button, or the symbol from which an invoice is searched.
        const auto erase = [this] {
            if (posting_.smaz_vse()) {
                entry_.drop_posting();
                entry_.choose_invoice({});
            }
            show_item();
            is_posted_type() ? post_.focus() : symbol_.focus();
        };
        post_.tip("Nastavit zaúčtování").enabled_when([this] { return is_posted_type(); });
        return row({post_, icon_button(icons::clear, "Vymazat účtování", erase).unchecked(), gap()});
    }

    Control& button_bar() {
        return buttons({hint("Ctrl+ENTER - uložit"), gap(),
                        button("uložit", [this] { save(); }).tip("Uložit zadanou položku").key("Ctrl+Return"),
                        button("konec", [this] { konec(); }).tip("Konec bez uložení").cancels()});
    }

    void opened() override {
        nastav_form();
        statement_.focus();
    }

    // Runs at construction, after a change of account and after a save, so the offered types come
    // from the entry as it then stands.
    void nastav_typy() {
        Choices types;
        for (const BankItemType& type : entry_.types())
            types.emplace_back(type.name, type.letter);
        type_.set_choices(types);
    }

    /// After a fresh item, a change of its type or of its amount.
    void show_item() {
        // The recalculation must come first: the VAT block reads its side and amount from the row,
        // and the grid shows the entry's document, so both would otherwise follow old values.
        entry_.prepocet();
        vat_.follow_side();
        posting_.nastav();
    }

    void nastav_form() { show_item(); }

    // True lets the user leave the field. Escape passes unasked, so that a date that doesn't fit
    // can't trap someone who is cancelling. If the user declines the other period, the entry takes
    // the period's end and the focus stays here.
    bool check_date(Key key) {
        if (key == Key::Escape || entry_.date_fits())
            return true;
        const QString question = kh.tx("Datum neodpovídá aktuálnímu období banky.") + "\n" +
                                 kh.tx("Doklad bude zaúčtován do období ") + format(item()[OBDPL], "@L 9999/99") +
                                 ".\n" + kh.tx("Pokračovat?");
        if (kh.jistota(question))
            return true;
        entry_.take_period_end();
        return false;
    }

    void amount_typed() { show_item(); }

    // Passes the typed symbol to the search and its result to the entry. The amounts, VAT and
    // posting are then refreshed, because a choice of invoice can bear on all of them.
    void hledej_fa() {
        entry_.choose_invoice(fa_saldo(kh, {}, item()[CISPL]));
        show_item();
    }

    // The entry must post first, since the grid is enabled only when uctovano() holds. The grid
    // then loads the lines, and the last one gets the focus.
    void uctovat() {
        entry_.uctovat();
        posting_.nastav();
        // The grid takes the focus only once it is enabled.
        refresh();
        posting_.focus_last_line();
    }

    // A non-zero amount is what counts as an unsaved item here, as it does in konec() and
    // may_close(). Going back or an empty code keeps the current item; a chosen code starts a
    // fresh one, even if it is the same account.
    void change_account() {
        if (item()[CASPLM] != 0 &&
            !kh.jistota(kh.tx("Změnit bankovní účet ?") + "\n\n" + kh.tx("Neuložený doklad bude smazán !")))
            return;
        if (const auto chosen = fmvyberb(kh, item()[BANPL]); chosen && !chosen->isEmpty()) {
            entry_.novy_radek(*chosen);
            nastav_typy();
            nastav_form();
        }
        statement_.focus();
    }

    // After a save the focus goes to the type, not the statement number, so the next item of the
    // same statement can be typed straight away. A wrong posting moves the focus to the faulty
    // line only while the grid is enabled. A refusal leaves everything where it is.
    void save() {
        switch (entry_.uloz()) {
        case BankEntry::Outcome::Saved:
            nastav_typy();
            nastav_form();
            return type_.focus();
        case BankEntry::Outcome::NoAmount:
            return amount_.focus();
        case BankEntry::Outcome::WrongPosting:
            if (posting_.is_enabled())
                posting_.focus_line(entry_.banka.doklad.line_to_correct());
            return;
        case BankEntry::Outcome::Refused:
            return;
        }
    }

    // Declining to quit returns to the amount, the field that caused the question.
    void konec() {
        if (item()[CASPLM] == 0 || kh.jistota(kh.tx("Ukončit zadávání bez uložení dokladu ?")))
            release();
        else
            amount_.focus();
    }

    // Answers for closing by other ways than the button, with the same rule but without moving the
    // focus.
    bool may_close() override {
        return item()[CASPLM] == 0 || kh.jistota(kh.tx("Ukončit zadávání bez uložení dokladu ?"));
    }

    // Must stay the first member: the references below are initialized in order and take the
    // address of its statement number, its row and its document.
    BankEntry entry_{kh};
    PlainBox& statement_ = number("Číslo výpisu:", &entry_.banka.cvupl3, "999").named("CVUPL3");
    PlainBox& date_ = date("Ze dne:", DATPL);
    ComboBox& type_ = choice("Typ položky:", TYPPL);
    PlainBox& symbol_ = number("Var. symbol:", CISPL, "9999999999");
    // Both signs are accepted, for instance 1500.00 and -1500.00, because the sign carries the
    // direction of the payment.
    PlainBox& amount_ =
        amount("Částka +/-:", CASPLM, signed_amount).range(-99'999'999'999.99_d, 99'999'999'999.99_d).on_leave([this] {
            amount_typed();
        });
    Fmdane& vat_ = fmdane(
        kh,
        {.row = item(),
         .fields = bank_tax,
         .castka = [this] { return item()[CASPL].abs(); },
         .obdobi_zauctovani = [this] { return item()[OBDPL]; },
         // An item without an amount yet is offered the kinds of a purchase.
         .side = [this] { return item()[CASPLM] == 0 ? QString(tax_side::purchase) : bank_book.tax_side_of(item()); }});
    Button& post_ = button(" účtovat", [this] { uctovat(); });
    // Both conditions are needed: after a switch to an invoice payment the grid is locked even if
    // the entry still reports a posting.
    UctGrid& posting_ = uct_grid(kh, entry_.banka.doklad, {.lines = listed_lines}).enabled_when([this] {
        return entry_.uctovano() && is_posted_type();
    });
};

}

// The choice writes through a pointer into the local code, which is therefore declared before the
// dialog and outlives it. Only accounts from permitted_units are listed. Going back discards what
// was picked.
std::optional<QString> fmvyberb(Kh& kh, const QString& current) {
    QString code = current;
    FrmModal dialog(kh, "fmvyberb", "Výběr bankovního účtu");
    dialog.add(
        {choice("Bankovní účet:", &code, choices_of(bank_book.permitted_units(kh), UCTYB::DRUUC, UCTYB::NAZUC)).grow(),
         buttons({ok_button("Vybrat"), cancel_button("Zpět")})});
    return dialog.run() ? std::optional(code) : std::nullopt;
}

void register_bank_entry(FormRegister& forms) {
    forms.add<Fmbank0>("FMBANK0");
}

}
