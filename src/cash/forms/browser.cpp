/*
 * Lists the cash documents in one window with two modes, all documents or only the unposted ones,
 * chosen by the argument the form is opened with. The constructor sets up the listed rows, their
 * order, the filters, the columns and the buttons; after that the base browser drives the window
 * and calls back the overrides here for the empty check, the opening position, the posting and the
 * prints. Posting works on a `Pokladna` loaded for the current row, after which the list is told
 * that the row changed.
 */
#include "cash/forms/browser.h"

#include "cash/browser.h"
#include "cash/browser_prints.h"
#include "cash/forms/cash_book_dialog.h"
#include "cash/forms/cash_document_form.h"
#include "cash/forms/fmpokl_r.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/pokl.h"
#include "ledger/forms/fa_saldo.h"
#include "posting/deferred_posting.h"
#include "posting/forms/document_windows.h"
#include "posting/forms/fmdd_pl.h"
#include "posting/forms/payment_browser.h"
#include "posting/kinds.h"
#include "posting/payment_list.h"
#include "posting/pokladna.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {

namespace {

using namespace POKLADNA;
using cash_list::PORADI;

constexpr auto not_found = "Platba nebyla nalezena v souboru POKLADNA.";

/// The cash documents of the year, of all desks, in the order of entry with the parts of a split document after its
/// head. The list of open ones is where documents saved unposted are posted later.
class Fmpokl final : public PaymentBrowser {
public:
    Fmpokl(Station& station, const FormArguments& arguments)
        : PaymentBrowser(station, cash_book, arguments.argument.to_bool(), not_found, fa_saldo) {
        // Each mode has a configuration name of its own, which is also handed to `take` with the
        // table.
        cfg_name = unposted_only() ? "FMPOKLN" : "FMPOKL";
        // PORADI is not a field of the stored table: it is worked out from the stored row for each
        // listed one, and the order set below depends on it.
        take(POKLADNA::table, cfg_name,
             {.admits = [this](const Row& row) { return !unposted_only() || !row[ZRUPO]; },
              .further = {PORADI},
              .complete = [this](Row& listed,
                                 const Row& stored) { listed.set(PORADI, cash_list::poradi(kh, stored)); }});
        list().set_order({PORADI});
        offer_filters();
        // Whether the list may be edited depends on the mode as well, so the same user can get
        // different answers for the two lists.
        set_read_only(payment_list::is_read_only(kh, cash_book, unposted_only()));
        add({columns(), buttons_()});
    }

private:
    bool usefiles() override {
        const RowSet& documents = kh.table(POKLADNA::table);
        // In the unposted mode one row with ZRUPO false is enough. In the full mode the record
        // count answers for an empty table at once, and the search for any row is still needed,
        // because a count above zero does not prove that there is a row to show.
        const bool is_empty = unposted_only() ? !documents.first([](const Row& row) { return !row[ZRUPO]; })
                                              : documents.record_count() == 0 || !documents.first({});
        if (is_empty)
            kh.oznam(unposted_only() ? "V pokladně nejsou žádné nezaúčtované položky."
                                     : "V pokladně nejsou žádné položky.");
        return !is_empty;
    }

    void opened() override {
        if (!unposted_only()) {
            const int period = kh.dod()[DOD::DOBDP];
            // The full list opens at the first document of the current period, or at the top when
            // that period has none. The unposted list keeps its position.
            if (!list().locate([period](const Row& row) { return row[OBDPO] == period; }))
                list().move_to(0);
        }
        Browser::opened();
    }

    void offer_filters() {
        const Row dod = kh.dod();
        // FILTRY_NE holds back only these ready-made filters; the filters by field further down
        // are offered in any case.
        if (!dod[DOD::FILTRY_NE]) {
            // The list of unposted documents needs no such filter, as it admits nothing else.
            if (!unposted_only())
                filtr.naplnp("Nezaúčtované", [](const Row& row) { return !row[ZRUPO]; });
            // Desks with a blank code are left out, and a single remaining desk gets no filter of
            // its own. With desks "01" and "02" there are two, each named by the code, a dash and
            // the trimmed name.
            std::vector<Row> desks =
                kh.table(POKL::table).rows([](const Row& desk) { return !desk[POKL::DRUPO].trimmed().isEmpty(); });
            std::ranges::stable_sort(desks, {}, [](const Row& desk) { return desk[POKL::DRUPO]; });
            if (desks.size() >= 2)
                for (const Row& desk : desks)
                    filtr.naplnp(desk[POKL::DRUPO] + "-" + desk[POKL::NAZPO].trimmed(),
                                 [code = desk[POKL::DRUPO]](const Row& row) { return row[OZNPO] == code; });
        }
        // Both text fields are joined, so that a search in the description also finds words in its
        // supplement.
        const auto description = [](const Row& row) { return row[NAZPO] + row[NAZ2PO]; };
        filtr.napln({{"Období", OBDPO, "9999/99", dod[DOD::DOBDP]},
                     {"Pokladna", OZNPO, "!!"},
                     {"Č.řádku", CVUPO, "999999"},
                     {"Příjem", CASPOP, "999999999.99"},
                     {"Výdej", CASPOV, "999999999.99"},
                     {"Datum", DATPO, {}, kh.datum()},
                     {"Č.partnera", CFMPO, "9999999999"},
                     {"Popis", "NAZPO+NAZ2PO", description, "!!!!!!!!!!!!"},
                     {"Var.symbol", CISPO, "9999999999"},
                     {"Typ dokladu", TYPPO, "!"}});
    }

    KhGrid& columns() {
        const auto is_tax_document = [](const Row& row) { return row[TYPPO] == payment_type::tax_document; };
        const auto amount = [&](const char* head, const AnyField& field) {
            return column(head, field, amount_picture).background(colours::light_cyan, is_tax_document);
        };
        // The type is the field that is typed over in the list itself. `may_type_over` decides on
        // entering the cell, before anything is changed.
        type_.on_enter([this] { return cash_list::may_type_over(kh, list().row()); });
        // The list is given what `store_type` returns rather than what was typed, so that it shows
        // the outcome of the storing.
        type_.on_change([this] { list().set(TYPPO, cash_list::store_type(kh, list()[ID], list()[TYPPO])); });
        // Colours carry state here. DDPRIZ of 1 gives the period a light blue background, and 2
        // adds dark red text to it. A line number is blue where CVUPO equals a nonzero CVUPOH,
        // which marks the document whose number a group shares: in a group of 15, 16 and 17 that
        // all name 15, only 15 is coloured. The order within a split document is blue for its
        // parts, which have IDH filled.
        return table({
                         column("Období", OBDPO, "9999/99")
                             .background(colours::light_blue, [](const Row& row) { return row[DDPRIZ] > 0; })
                             .text_colour(colours::dark_red, [](const Row& row) { return row[DDPRIZ] == 2; }),
                         column("PO", OZNPO, "!!"),
                         column("Datum", DATPO, "99.99.9999"),
                         column("Řádek", CVUPO, "999999")
                             .background(colours::light_blue,
                                         [](const Row& row) { return row[CVUPOH] != 0 && row[CVUPO] == row[CVUPOH]; }),
                         column("Poř.",
                                [](const Row& row) { return row[DPOR] == 0 ? QString() : QString::number(row[DPOR]); })
                             .width(4)
                             .background(colours::light_blue, [](const Row& row) { return !row[IDH].isEmpty(); })
                             .visible_if(kh.dod()[DOD::PD_ROZ]),
                         column(type_).background(colours::light_cyan, is_tax_document),
                         amount("Příjem v Kč", CASPOP),
                         amount("Výdej v Kč", CASPOV),
                         column("Popis platby", NAZPO).stretch(),
                         column("Doplněk", NAZ2PO),
                         column("Var.symbol", CISPO, "@Z 9999999999"),
                         column("K zaúčtování", ZBYPO, amount_picture)
                             .background(colours::light_blue, [](const Row& row) { return !row[ZRUPO]; }),
                         column("FA", DRFPO, "!!"),
                         column("Sb.č.", FAKPO, "999999"),
                         column("Č.partnera", CFMPO, "9999999999"),
                         column("Příjem v CM", CASPOPM, amount_picture),
                         column("Výdej v CM", CASPOVM, amount_picture),
                         column("Měna", MENAPO, "!!!"),
                         column("Číslo DD", CDDPO, "9999999999")
                             .background(colours::light_cyan, [](const Row& row) { return row[CDDPO] != 0; }),
                     })
            .named("grid")
            .background(colours::grey)
            .loads_layout_if(kh.dod()[DOD::GRID_SL]);
    }

    Control& buttons_() {
        // The condition is passed as a function, not as a value, so that the buttons can ask for
        // it anew as the current row changes.
        const auto settles = [this] { return PaymentBrowser::settles(); };
        return button_bar({
            button(" Otevřít", with_row([this](const Row& row) { vyber(row); }))
                .tip("Otevřít pokladní doklad")
                .on_right_click(with_row([this](const Row& row) { open_menu(row); }))
                .for_viewers(),
            button(" Opravit", with_row([this](const Row& row) { open(row, DocumentMode::Correct); }))
                .tip("Opravit pokladní doklad"),
            button(" Zaúčt.", with_row([this](const Row& row) { zauctovat(row); }))
                .tip("Zaúčtování platby")
                .for_viewers(),
            button(" Část", with_row([this](const Row& row) { cast(row); }))
                .tip("Zaúčtování části platby")
                .enabled_when(settles),
            button(" Faktury", with_row([this](const Row& row) { sparovat_fa(row); }))
                .tip("Zaúčtování proti faktuře")
                .enabled_when(settles),
            tax_document_button(),
            button(" Tisk", [this] { tisk(); }).icon(icons::print).tip("Tisky sestav").for_viewers(),
        });
    }

    // The cast to `Pokladna` in `oductovat` relies on this type; a different payment class here
    // would make that cast invalid.
    std::unique_ptr<Payment> payment() override { return std::make_unique<Pokladna>(kh); }

    void oductovat(const Row& row, bool part) override {
        const std::unique_ptr<Payment> document = loaded(row);
        if (!document)
            return;
        // A split document goes its own way and `part` has no effect on it.
        if ((*document)[TYPPO] == payment_type::split)
            oduct_rozepsany(kh, static_cast<Pokladna&>(*document));
        else
            vorn::oductovat(kh, *document, part);
        // The row is announced as changed whether or not the posting went through, since the
        // result is not looked at here.
        kh.row_changed(document->id());
    }

    void tisk() {
        // Whether there is a current row is asked when the print is chosen, not when this list of
        // prints is put together.
        std::vector<ListPrint> prints{{"Opis dokladu", [this] {
                                           if (list().has_row())
                                               opis_dokladu(kh, list()[ID]);
                                       }}};
        if (unposted_only()) {
            const char* const overviews[] = {"Nezaúčtované podle období", "Nezaúčtované podle partnerů",
                                             "Nezaúčtované podle účtů", "Nezaúčtované podle valut"};
            // The labels are tied to the values of `UnpostedOverview` by position, counted from 1,
            // so a new label has to keep that order and the loop's limit must follow. The number
            // is captured by copy because the loop variable is gone when the print runs.
            for (int overview = 1; overview <= 4; ++overview)
                prints.push_back({overviews[overview - 1], [this, overview] {
                                      tisk_nezauctovanych(kh, listed_rows(), UnpostedOverview(overview));
                                  }});
        } else {
            prints.push_back(
                {"Tisk výběru",
                 [this] { payment_list::tisk_vyberu(kh, cash_book, taken(), listed_numbers(), selection().podmp); }});
        }
        // The cash book is offered in both modes and opened by its form name.
        prints.push_back({"Tisk pokladní knihy", [this] { frm_reg(kh, "T0POKL"); }});
        PaymentBrowser::tisk(prints);
    }

    // The box is created with the members, before the constructor's body runs, so `columns` can
    // already attach its handlers and place it in the table.
    PlainBox& type_ = text("Typ", TYPPO, "!");
};

}

// One call registers the list together with the cash book dialog and the document form.
void register_cash_browser(FormRegister& forms) {
    forms.add<Fmpokl>("FMPOKL");
    register_cash_book(forms);
    register_cash_document(forms);
}

}
