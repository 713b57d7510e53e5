/*
 * Runs the entry of cash documents as a loop: choose a type, fill in its page, print if needed,
 * save, and begin again. One CashEntry holds the document, and the header, the three pages and the
 * buttons all work on it. The type decides which page is current, so whatever changes the type or
 * the desk has to go through nastav_form to refresh and reveal that page. The result of saving
 * decides where the focus goes next.
 */
#include "cash/forms/fmpokl0.h"

#include "cash/forms/document_page.h"
#include "cash/forms/fmvyberp.h"
#include "dictionary/dod.h"
#include "posting/kinds.h"
#include "ui/forms.h"

namespace vorn {
namespace {

using namespace POKLADNA;

constexpr auto balance_picture = "99 999 999 999.99";

/// Cash documents are typed here one after another: a header that all types share, the page of the chosen type, and
/// the buttons that finish the document.
class Fmpokl0 final : public FrmParent {
public:
    explicit Fmpokl0(Station& station) : FrmParent(station) {
        bind_to(entry_.pokladna.row);
        add({header(),
             pages({page("F/D/U", {document_page_}), page("Hr. úhrada", {bulk_page_}),
                    page("Souhrnný výdej", {summary_page_})})
                 .without_tabs(),
             button_bar()});
        on_key("F2", [this] { pay_invoice(); });
        nastav_druhy();
    }

private:
    Control& header() {
        const auto balance = [](const QString& caption, Binding value) -> Control& {
            return row({shown(caption, std::move(value), balance_picture), shown({}, MENAPO)});
        };
        date_.on_leave([this] { return entry_.check_date(); });
        // Only a forward key leads into the page; going back from the type leaves the focus to the
        // usual order.
        type_.on_change([this] { nastav_form(); }).on_leave([this](Key key) {
            if (is_forward(key))
                current_page().focus_first();
        });
        return beside(
            {stack(
                 {row({shown("Pokladna:", OZNPO), shown({}, [this] { return entry_.desk_name(); }).width(20),
                       button("změnit", [this] { change_desk(); }).tip("Zvolit jinou pokladnu").key("F3").skip_tab()}),
                  row({date_, type_})}),
             stack(
                 {shown("Aktuání období:", OBDPO, "9999/99"), shown("Číslo řádku v pokladní knize:", CVUPO, "999999")}),
             stack({balance("Stav na počátku:", [this] { return entry_.stav_poc(); }),
                    balance("Stav na konci:", [this] { return entry_.stav_kon(); })})});
    }

    Control& button_bar() {
        // The items of a summary expense are typed in a round, which Tab does not leave.
        const auto is_tab_stop = [this] { return !entry_.is(payment_type::summary_expense); };
        // The shortcut is given once, when the bar is built, to the button that ends a document at
        // this firm.
        finish_button().key("Ctrl+Return");
        print_.icon(icons::print).tip("Tisk pokladního dokladu").tab_stop_when(is_tab_stop);
        save_.tip("Uložit zadaný doklad").tab_stop_when(is_tab_stop);
        return buttons(
            {hint({}).caption_from([this] { return page_hint(); }), gap(), print_, save_,
             button("konec", [this] { konec(); }).tip("Konec bez uložení").cancels().tab_stop_when(is_tab_stop)});
    }

    QString page_hint() {
        if (&current_page() == &document_page_)
            return "Tabulka účtování: Ctrl+ENTER - doklad / uložit, pravým tlačítkem myši - vložení nebo smazání řádku";
        return "Tabulka účtování: Ctrl+ENTER - doklad / uložit";
    }

    /// Some firms print every document before they save it.
    Button& finish_button() { return kh.dod()[DOD::DTPD] ? print_ : save_; }

    EntryPage& current_page() {
        if (entry_.is(payment_type::bulk_receipt))
            return bulk_page_;
        return entry_.is(payment_type::summary_expense) ? summary_page_ : document_page_;
    }

    void opened() override {
        nastav_form();
        date_.focus();
    }

    // Repeated after a change of desk and after a save, because the offered types are taken from
    // the current state of the entry.
    void nastav_druhy() {
        Choices types;
        for (const CashDocumentType& type : entry_.types())
            types.emplace_back(type.name, type.letter);
        type_.set_choices(types);
    }

    // The page is brought up to date before it is revealed, so it does not appear with the values
    // of the previous document.
    void nastav_form() {
        EntryPage& shown_page = current_page();
        shown_page.show_document();
        shown_page.container()->reveal(shown_page);
    }

    void change_desk() {
        // A cancelled choice keeps the document and its types; only the focus returns to the date.
        if (const auto desk = fmvyberp(kh, entry_.pokladna.row)) {
            entry_.novy_radek(*desk);
            nastav_druhy();
            nastav_form();
        }
        date_.focus();
    }

    void pay_invoice() {
        // F2 does nothing on the pages of a bulk receipt and a summary expense, so it cannot
        // switch the type of a list being typed there.
        if (&current_page() != &document_page_)
            return;
        // The type is set before the page is refreshed, because the visible buttons and the access
        // to the posting grid depend on it. Only then does the focus go to the symbol, where Enter
        // opens the invoices.
        entry_.pokladna.set(TYPPO, payment_type::invoice);
        nastav_form();
        document_page_.ask_for_invoice();
    }

    void print() {
        // A document that was not printed sends the user back to the first box of its page. After
        // a successful print the save button has the focus, so where printing comes first, Enter
        // can go on to saving.
        if (!entry_.tisk_dokladu())
            return current_page().focus_first();
        kh.notice(kh.tx("Probíhá tisk dokladu"));
        save_.focus();
    }

    void save() {
        // Each failure leads to the place to correct: the date, the amount or the posting line.
        // After a refusal the focus is left alone, and in all these cases the document stays open.
        switch (entry_.uloz()) {
        case CashEntry::Outcome::Saved:
            return start_next();
        case CashEntry::Outcome::WrongDate:
            return date_.focus();
        case CashEntry::Outcome::NoAmount:
            return document_page_.focus_first();
        case CashEntry::Outcome::WrongPosting:
            return document_page_.focus_wrong_line();
        case CashEntry::Outcome::Refused:
            return;
        }
    }

    // The next document starts at the type on the page with one amount, but in the first box on
    // the list pages, so a series of the same kind can be typed without passing the header.
    void start_next() {
        if (entry_.is(payment_type::summary_expense))
            kh.oznam("Doklad byl uložen.");
        nastav_druhy();
        nastav_form();
        &current_page() == &document_page_ ? type_.focus() : current_page().focus_first();
    }

    void konec() {
        // Work counts as present when the amount is not 0. Refusing to abandon it returns to the
        // box that the page names for this.
        if (entry_.amount() == 0 || kh.jistota("Ukončit zadávání bez uložení dokladu ?"))
            release();
        else
            current_page().focus_amount();
    }

    bool may_close() override {
        // The types after these are typed as lists, which may hold work although their total is 0.
        constexpr int types_without_list = 3;
        // Positions 0, 1 and 2 close without a question when the amount is 0. Position 3 with
        // amount 0 asks, and so does position 0 with amount 50.
        return (entry_.amount() == 0 && type_.position() < types_without_list) ||
               kh.jistota("Ukončit bez uložení dokladu ?");
    }

    // Declared before the pages, whose initializers take a reference to it.
    CashEntry entry_{kh};
    PlainBox& date_ = date("Dne:", DATPO);
    ComboBox& type_ = choice("Typ položky:", TYPPO);
    Button& print_ = button("doklad", [this] { print(); });
    Button& save_ = button("uložit", [this] { save(); });
    DocumentPage& document_page_ = *new DocumentPage(kh, entry_, [this] { finish_button().focus(); });
    EntryPage& bulk_page_ = bulk_receipt_page(kh, entry_);
    EntryPage& summary_page_ = summary_expense_page(kh, entry_);
};

}

void register_cash_entry(FormRegister& forms) {
    forms.add<Fmpokl0>("FMPOKL0");
}

}
