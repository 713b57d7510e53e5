/*
 * Lists the booked invoices of one side, or only those waiting to be posted, and starts the work
 * done on a single invoice. The constructor settles the mode and the right to change first,
 * because the filters, columns and buttons are built from them. Most actions look the invoice up
 * again by its ID before acting, since the listed row may be out of date. Afterwards they refresh
 * the row, so the list shows the result. The window is registered as FMFAKT.
 */
#include "invoices/forms/invoice_book_forms.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "frame/tiskw.h"
#include "invoices/forms/invoice_notes.h"
#include "invoices/invoice_browser.h"
#include "posting/forms/document_windows.h"
#include "posting/forms/opruct.h"
#include "posting/kinds.h"
#include "posting/write_off.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/lists/browser.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace FAKTURY;

constexpr QRgb list_grey = qRgb(212, 212, 212);
constexpr QRgb supplementary_red = qRgb(192, 0, 0);

// Serves both as the filter for unpaid invoices and as the colour test in the columns, so the two
// agree on what is unpaid.
bool is_open(const Row& invoice) {
    return !invoice[ZRUFA];
}

/// The booked invoices of one side: all of them, or those that wait to be posted. From here they are opened,
/// corrected, posted, written off the ledger or returned to it, given a block, a credit-note state and notes.
class Fmfakt final : public Browser {
public:
    // The side comes from the argument, where anything but received means issued, and par1 chooses
    // the unposted list.
    Fmfakt(Station& station, const FormArguments& arguments)
        : Browser(station), mode_{arguments.argument.to_text() == invoice_side::received ? "D" : "O",
                                  arguments.par1.to_bool()} {
        // The unposted list has a right of its own, which allows posting.
        may_change_ = mode_.unposted || may_change_invoices(kh, mode_.side);
        // The row test keeps its own copy of the mode, so it does not reach back into the window
        // when it is called.
        const BrowserMode mode = mode_;
        take(FAKTURY::table, mode_.filter_key(), {.admits = [mode](const Row& row) { return mode.admits(row); }});
        cfg_name = mode_.layout_name();
        fill_filters();
        add({table(columns()).background(list_grey).loads_layout_if(kh.dod()[DOD::GRID_SL]).named("xFAKT"),
             button_bar(bar())});
    }

private:
    // Returning false follows a message in both cases: the mode may refuse with its own reason, or
    // there may be nothing to list.
    bool usefiles() override {
        if (const auto refusal = mode_.refusal(kh)) {
            kh.inform(*refusal);
            return false;
        }
        if (list().size() == 0) {
            kh.inform("Žádné faktury neodpovídají výběru.");
            return false;
        }
        return true;
    }

    // The unposted list starts at its first row. The full book starts at the first match of the
    // current period, and when that period has no invoice the cursor goes to position -1 instead.
    // The base is called last, once the position is set.
    void opened() override {
        if (mode_.unposted) {
            list().move_to(0);
        } else {
            const int current = current_period();
            if (!list().locate([current](const Row& row) { return row[OBDFA] == current; }))
                list().move_to(-1);
        }
        Browser::opened();
    }

    int current_period() { return kh.dod()[mode_.is_received() ? DOD::DOBDD : DOD::DOBDO]; }

    // Fills the quick filters and then the fields for a selection of the user's own. With
    // FILTRY_NE set, only the filter of unpaid invoices remains among the quick ones. The filter
    // of unposted invoices is also left out of the unposted list, where it would select nothing
    // new.
    void fill_filters() {
        const bool basic = !kh.dod()[DOD::FILTRY_NE];
        if (!mode_.unposted && basic)
            filtr.naplnp("Nezaúčtované", [](const Row& row) { return !row[ZUCFA]; });
        filtr.naplnp("Neuhrazené", is_open);
        std::vector<Row> kinds =
            kh.table(DRUFAKT::table)
                .rows(
                    [this](const Row& kind) {
                        // Comparing two truth values means that a kind whose side is anything but
                        // received counts as issued. Kinds with a blank code are left out.
                        return (kind[DRUFAKT::SMEFA] == invoice_side::received) == mode_.is_received() &&
                               !kind[DRUFAKT::DRUFA].trimmed().isEmpty();
                    },
                    {DRUFAKT::DRUFA});
        // With a single kind its filter would pick the same invoices as no filter on kind, so
        // kinds are added only from two up.
        if (basic && kinds.size() > 1)
            for (const Row& kind : kinds) {
                // Copied for the filter, which outlives this loop and the kinds it runs over.
                const QString code = kind[DRUFAKT::DRUFA];
                filtr.naplnp(code + "-" + kind[DRUFAKT::NAZFA].trimmed(),
                             [code](const Row& row) { return row[DRUFA] == code; });
            }

        const bool issued = !mode_.is_received();
        std::vector<FilterField> fields{
            {"Období", OBDFA, "9999/99", current_period()},
            {"Druh FA", DRUFA, "!!"},
            {"Sb.číslo", SBOFA, "999999", 0},
            {"Var.symbol", CISFA, "9999999999", 0},
            {"Částka", CASFA, "999999999.99", 0},
            {"K úhradě", ZBYFA, "999999999.99", 0},
            {"Dat.UZP", DUZPFA, {}, kh.today()},
            {"Dat.splatosti", DATFA, {}, kh.today()},
            {"Č.partnera", CFMFA, "9999999999", 0},
            {"IČO", ICOFA, company_number_picture, 0},
            {"Náz.partnera", AD1FA, "!!!!!!!!!!!!"},
            {"Popis", AD2FA, "!!!!!!!!!!!!"},
            {"Č.účtu", UCTFA, "!!!!!!!!!!!!!!!!!!!!"},
            {"Uhrazená", ZRUFA},
            {"Zakázka", ZAKFA, "!!!!!!!!!!"},
        };
        if (issued) {
            // The condition is written twice, as text and as a function. Both forms have to be
            // changed together, here and in the two credit note filters below.
            fields.push_back(
                {"U soudu", "!ZRUFA AND U_SOUDU", [](const Row& row) { return !row[ZRUFA] && row[U_SOUDU]; }});
            fields.push_back({"Blok pohledávek", BLOK, "!!"});
            fields.push_back({"Poznámka k pohled.", POZN, "!!!!!!!!!!!!!!!!!!!!"});
            // An unverified credit note is a negative amount with a state below 2. An invoice for
            // -500 with DOBROPIS 0 or 1 falls here, and with 2 it falls into the next filter; one
            // for 500 falls into neither.
            fields.push_back({"Neověř.dobropisy", "CASFA<0 AND DOBROPIS<2",
                              [](const Row& row) { return row[CASFA] < 0 && row[DOBROPIS] < 2; }});
            fields.push_back({"Ověř.dobropisy", "CASFA<0 AND DOBROPIS=2",
                              [](const Row& row) { return row[CASFA] < 0 && row[DOBROPIS] == 2; }});
        }
        fields.push_back({"Poznámka", TIP, "!!!!!!!!!!!!"});
        filtr.napln(fields);
    }

    // The small functions below add colours or click behaviour to a column and hand it back, so
    // they can be nested. The issued side gets extra columns for the block, the notes, the credit
    // note state and the second symbol.
    GridColumns columns() {
        const bool issued = !mode_.is_received();
        // Each side has its own switch that decides whether the partner is listed by company
        // number or by partner number. Heading, field and picture all have to follow it.
        const bool by_company = kh.dod()[issued ? DOD::OF_ICO : DOD::DF_ICO];
        const auto at_court = [](const Row& row) { return is_open(row) && row[U_SOUDU]; };
        const auto open_item = [&](GridColumn column) {
            // An invoice at court has to be open as well, so it meets both colour tests.
            return column.background(colours::light_blue, is_open).background(colours::violet, at_court);
        };
        const auto period_of_vat = [](GridColumn column) {
            return column.background(colours::light_blue, [](const Row& row) { return row[DDPRIZ] > 0; })
                .text_colour(supplementary_red,
                             [](const Row& row) { return row[DDPRIZ] == vat_return::supplementary; });
        };
        const auto credit_note = [](GridColumn column) {
            return column.background(colours::light_green, [](const Row& row) { return row[DOBROPIS] == 2; })
                .background(colours::light_red, [](const Row& row) { return row[DOBROPIS] == 1; });
        };
        // The empty handler takes the place of opening the invoice when such a cell is
        // double-clicked.
        const auto not_opening = [](GridColumn column) { return column.on_double_click([] {}); };
        const char* partner_head =
            by_company ? (issued ? "IČO odběr." : "IČO dodav.") : (issued ? "Č.odběratele" : "Č.dodavatele");

        GridColumns listed{
            period_of_vat(column("Období", OBDFA, "9999/99").sorts_by({})),
            column("DR", DRUFA).sorts(),
            column("Sb.č.", SBOFA, "999999").sorts(),
            column("Dat.př.", PRIFA),
            column("Částka v Kč", CASFA, amount_picture),
            open_item(column("Var.symbol", CISFA, "9999999999").sorts()),
            open_item(column("Název partnera", AD1FA)),
            open_item(
                column(partner_head, by_company ? ICOFA : CFMFA, by_company ? company_number_picture : "9999999999")),
            open_item(column("Popis", AD2FA)),
            open_item(column("Dat.spl.", DATFA)),
            open_item(column("K úhradě v Kč", ZBYFA, amount_picture)),
            column("U", ZPUFA),
            column("P/B", OZBFA),
            column("Dokl.", CVUFA, "999999"),
            column("Dat.zapl.", ZPLFA),
            column("Částka v CM", CASMFA, amount_picture),
            column("Měna", MENAFA),
            not_opening(column("Poznámka", TIP).width(40)),
        };
        if (issued) {
            // A double click here writes the block chosen in the button bar instead of opening the
            // invoice.
            listed.push_back(column("Bl.", BLOK).width(3).on_double_click([this] { give_block(); }));
            listed.push_back(not_opening(column("Pozn.-pohled.", POZN).width(30)));
            listed.push_back(not_opening(credit_note(column("Dob.", DOBROPIS))));
            listed.push_back(not_opening(credit_note(column("Dobrop.d.", DOBROP_D))));
            listed.push_back(column("Var.s.2", VARS2));
            listed.push_back(period_of_vat(column("Období", DDOBDFA, "9999/99")));
        } else {
            listed.push_back(not_opening(period_of_vat(column("Období", DDOBDFA, "9999/99"))));
        }
        return listed;
    }

    Controls bar() {
        // Buttons wrapped in this are disabled for a user who may not change invoices. The others
        // stay available, and their handlers check may_change_ themselves.
        const auto changes = [this](Button& button) -> Button& { return button.enabled_if(may_change_); };
        return {
            button("Otevřít", with_row([this](const Row& row) { open(row, false); }))
                .icon(icons::open)
                .tip("Otevřít fakturu")
                .on_right_click([this] { open_menu(); })
                .for_viewers(),
            button("Tisk", [this] { print_menu(); }).icon(icons::print).tip("Tisky sestav").for_viewers(),
            button("Zaúčt.", with_row([this](const Row& row) { posting(row); }))
                .tip("Zaúčtování faktury")
                .for_viewers(),
            button("Saldo", with_row([this](const Row& row) { ledger(row); })).tip("Zaúčtování ze salda").for_viewers(),
            choice("Nastavit blok:", &blok_, choices_of(block_codes(kh)))
                .named("blok")
                .skip_tab()
                .tip("Dvojklikem na fakturu ve sloupci BLOK se zapíše k faktuře označení bloku"),
            changes(button("Dobrop.", with_row([this](const Row& row) { dialog(row, fmods_dobropis); })))
                .tip("Odsouhlasení dobropisů"),
            changes(button("Pozn.", with_row([this](const Row& row) { dialog(row, fmpozn_fa); })))
                .tip("Poznámky k fakturám"),
        };
    }

    // Reads the current record by ID; the result is empty when the invoice is no longer in the
    // table.
    std::optional<Row> in_book(const Row& listed) { return kh.table(FAKTURY::table).find(ID, listed[ID]); }

    void vyber(const Row& listed) override { open(listed, false); }

    void open(const Row& listed, bool correct) {
        // A user who may only read gets no correction, and the window opened for viewing stores nothing either.
        if (in_book(listed))
            (void)show_document(kh, listed[ID],
                                !may_change_ ? DocumentMode::ReadOnly
                                : correct    ? DocumentMode::Correct
                                             : DocumentMode::View);
    }

    void open_menu() {
        table().focus();
        if (!list().has_row())
            return;
        // The position in the menu decides: 0 opens for viewing, 1 for correction. A dismissed
        // menu gives no value and nothing opens.
        const auto chosen = kh.prompts().choose({}, {kh.tx("Otevřít fakturu"), kh.tx("Opravit")});
        if (chosen)
            open(list().row(), *chosen == 1);
    }

    // Names the filter in the title only when one is in force: an empty name or VŠE leaves the
    // title of the mode alone.
    QString napis() const {
        const QString filter = selection().podmp;
        return filter.isEmpty() || filter == "VŠE" ? mode_.napis() : mode_.napis() + ": " + filter;
    }

    void print_menu() {
        table().focus();
        const auto chosen = kh.prompts().choose({}, {kh.tx("Tisk výběru"), kh.tx("Tisk sborníků")});
        // An empty choice equals neither 0 nor 1, so dismissing the menu prints nothing.
        if (chosen == 0) {
            const BrowserMode mode = mode_;
            const Selection chosen_filter = selection();
            // Rows have to pass the mode as well as the filter. Testing the filter alone would let
            // in invoices that this list does not show. An empty result prints nothing.
            const MemoryRows rows =
                listed_for_print(kh, [&](const Row& row) { return mode.admits(row) && chosen_filter.admits(row); });
            if (!rows.is_empty())
                tiskw(kh, PrintJob("r0faktw", rows.schema(), rows.rows({}, {DRUFA})).value("napis", napis()));
        } else if (chosen == 1) {
            frm_reg(kh, "T0FAKT", mode_.side);
        }
    }

    // What happens depends on the list and on the invoice as it is now. In the full book a posted
    // invoice shows its posting at once, and an unposted one brings up the menu. In the unposted
    // list a waiting invoice is posted without a question. A user who may not change invoices can
    // only view a posting, and for an unposted invoice nothing opens.
    void posting(const Row& listed) {
        const auto invoice = in_book(listed);
        if (!invoice)
            return;
        // An advance invoice is stopped before any menu, because it is not posted at all.
        if ((*invoice)[ZALOHOVA]) {
            kh.stop("O zálohové faktuře se neúčtuje.");
            return;
        }
        const bool posted = (*invoice)[ZUCFA];
        bool show = posted;
        // True for an unposted invoice in the full book, where viewing and posting both make
        // sense, so the user is asked.
        if (posted == mode_.unposted && may_change_) {
            const auto chosen = kh.prompts().choose({}, {kh.tx("Zobrazit zaúčtování"), kh.tx("Zaúčtovat")});
            if (!chosen)
                return;
            show = *chosen == 0;
        }
        if (show)
            opruct(kh, listed[ID], JournalView::Own, !may_change_);
        else if (may_change_)
            post_waiting(kh, listed[ID]);
        kh.row_changed(listed[ID]);
    }

    // Shows the ledger posting, writes the invoice off whole or in part, or returns it to the
    // ledger. ledger_choices decides from the current record which of these are offered, and only
    // a user who may change invoices gets more than the view.
    void ledger(const Row& listed) {
        const auto invoice = in_book(listed);
        if (!invoice) {
            kh.stop("Nenašel jsem v souboru faktur.");
            return;
        }
        if ((*invoice)[ZALOHOVA]) {
            kh.stop("O zálohové faktuře se neúčtuje.");
            return;
        }
        const LedgerChoices offered = ledger_choices(*invoice);
        // Captions and actions run in parallel: the position chosen in the menu is the index of
        // the action, so each caption needs its action added in the same order. When only the
        // return is offered it has index 1; when the write-offs are offered too, they take 1 and 2
        // and the return moves to 3. The actions refer to local variables and must not be kept
        // after this method ends.
        std::vector<std::function<void()>> actions{[&] { opruct(kh, listed[ID], JournalView::Saldo, !may_change_); }};
        QStringList items{kh.tx("Zobrazit zaúčtování")};
        if (may_change_ && offered.write_off) {
            items << kh.tx("Odúčtovat ze salda") << kh.tx("Část odúčtovat ze salda");
            actions.push_back([&] { uctovat_saldo(kh, listed[ID], Extent::Whole); });
            actions.push_back([&] { uctovat_saldo(kh, listed[ID], Extent::Part); });
        }
        if (may_change_ && offered.give_back) {
            items << kh.tx("Vrátit do salda");
            actions.push_back([&] { vratit_do_salda(kh, listed[ID]); });
        }
        if (const auto chosen = kh.prompts().choose({}, items))
            actions[*chosen]();
        // Runs even when the menu was dismissed, which brings the row up to date in any case.
        aktualizuj(listed[ID]);
    }

    // Reached by a double click in the grid, which has no disabled state like a button, so the
    // right and the presence of a row are checked here.
    void give_block() {
        if (!may_change_ || !list().has_row())
            return;
        set_block(kh, list().row()[ID], blok_);
    }

    // Shared by the credit note and the notes dialogs, which have the same signature. Their result
    // is not used: the row is refreshed whichever way the dialog ends.
    void dialog(const Row& listed, bool (*open_dialog)(Kh&, const QString&)) {
        if (!in_book(listed))
            return;
        open_dialog(kh, listed[ID]);
        aktualizuj(listed[ID]);
    }

    // Declared before may_change_, whose final value the constructor works out from the mode.
    const BrowserMode mode_;
    bool may_change_ = true;
    // Bound to the choice in the button bar and read by give_block at the moment of the double
    // click.
    QString blok_;
};

}

// The name is what other windows use to open the form, so it has to stay unchanged.
void register_invoice_browser(FormRegister& forms) {
    forms.add<Fmfakt>("FMFAKT");
}

}
