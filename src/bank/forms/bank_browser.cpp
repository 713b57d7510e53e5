/*
 * Lists bank items and starts the work on them: opening, posting, pairing with invoices, learning
 * rules and printing. One class serves two lists, all items or only the unposted ones, and
 * unposted_only decides the rows, filters, controls and prints of each. An action usually takes
 * the row under the cursor, works on the item through the posting functions and then reports it
 * with row_changed, so that the list shows what was stored. Edits made in the grid itself, the
 * type and the mark, are stored through bank_list first and shown afterwards.
 */
#include "bank/forms/bank_browser.h"

#include "bank/bank_list.h"
#include "bank/forms/fmvyber_fa.h"
#include "bank/forms/statement_forms.h"
#include "bank/list_prints.h"
#include "bank/rule_learning.h"
#include "dictionary/dod.h"
#include "dictionary/platby.h"
#include "dictionary/uctyb.h"
#include "ledger/forms/fa_saldo.h"
#include "posting/banka.h"
#include "posting/deferred_posting.h"
#include "posting/forms/document_windows.h"
#include "posting/forms/fmdd_pl.h"
#include "posting/forms/payment_browser.h"
#include "posting/kinds.h"
#include "posting/payment_list.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace PLATBY;

constexpr auto not_found = "Platba nebyla nalezena v souboru PLATBY.";

/// The bank items of the year, of all accounts, in the order of entry. The list of the open ones is where items stored
/// unposted, typed or imported, are posted later or paired with an invoice.
class Fmbank final : public PaymentBrowser {
public:
    Fmbank(Station& station, const FormArguments& arguments)
        : PaymentBrowser(station, bank_book, arguments.argument.to_bool(), not_found, fa_saldo) {
        cfg_name = unposted_only() ? "FMBANKN" : "FMBANK";
        // The two lists are taken under different names. The condition asks for the mode on each
        // row and lets posted items through only in the full list.
        take(PLATBY::table, cfg_name, {.admits = [this](const Row& row) { return !unposted_only() || !row[ZRUPL]; }});
        offer_filters();
        set_read_only(payment_list::is_read_only(kh, bank_book, unposted_only()));
        add({columns(), buttons_()});
        on_key("F12", with_row([this](const Row& row) { open(row, DocumentMode::Correct); }));
    }

private:
    // The list of unposted items counts as empty when every item is posted, however many the table
    // holds, so it needs a search of its own and not just the record count.
    bool usefiles() override {
        const RowSet& items = kh.table(PLATBY::table);
        const bool is_empty = unposted_only() ? !items.first([](const Row& row) { return !row[ZRUPL]; })
                                              : items.record_count() == 0 || !items.first({});
        if (is_empty)
            kh.oznam(unposted_only() ? "V bance nejsou žádné nezaúčtované položky." : "V bance nejsou žádné položky.");
        return !is_empty;
    }

    void opened() override {
        // The list of all items starts in the bank's current period, and on no item when it has none yet.
        if (!unposted_only()) {
            const int period = kh.dod()[DOD::DOBDB];
            if (!list().locate([period](const Row& row) { return row[OBDPL] == period; }))
                list().move_to(-1);
        }
        Browser::opened();
    }

    void offer_filters() {
        const Row dod = kh.dod();
        if (unposted_only()) {
            // The first mark, "-", is skipped because it is never stored: it clears the field.
            // Items without a mark get the filter "Saldo=_" below.
            for (const QString& mark : bank_list::marks.mid(1))
                filtr.naplnp("Saldo=" + mark, [mark](const Row& row) { return row[SALDO] == mark; });
            filtr.naplnp("Saldo=_", [](const Row& row) { return row[SALDO].trimmed().isEmpty(); });
        }
        // This setting drops only the ready-made filters on posting and account; those by mark and
        // the fields to filter by are offered regardless.
        if (!dod[DOD::FILTRY_NE]) {
            if (!unposted_only())
                filtr.naplnp("Nezaúčtované", [](const Row& row) { return !row[ZRUPL]; });
            const std::vector<Row> accounts =
                kh.table(UCTYB::table)
                    .rows([](const Row& account) { return !account[UCTYB::DRUUC].trimmed().isEmpty(); },
                          {UCTYB::DRUUC});
            // With a single account such a filter would tell nothing apart, so they are offered
            // from two accounts up.
            if (accounts.size() >= 2)
                for (const Row& account : accounts)
                    filtr.naplnp(account[UCTYB::DRUUC] + "-" + account[UCTYB::NAZUC].trimmed(),
                                 [code = account[UCTYB::DRUUC]](const Row& row) { return row[BANPL] == code; });
        }
        // The statement's number is what is left of CVUPL without the item's order in the
        // statement: at 1000 items per statement, 12003 is statement 12.
        const auto statement = [](const Row& row) { return Value(row[CVUPL] / items_per_statement); };
        std::vector<FilterField> fields{{"Období", OBDPL, "9999/99", dod[DOD::DOBDB]},
                                        {"Částka", CASPL, "999999999.99"},
                                        {"Var.symbol", CISPL, "9999999999"},
                                        {"Datum", DATPL, {}, kh.datum()},
                                        {"Ozn.účtu", BANPL, "!!"},
                                        {"Číslo výpisu", "CVUPL/1000", statement, "999"},
                                        {"Č.účtu", UCTPL, "!!!!!!!!!!!!!!!!!!!!"},
                                        {"Popis", ADRPL, "!!!!!!!!!!!!"}};
        // In the list of unposted items this field would have the same value on each row.
        if (!unposted_only())
            fields.push_back({"Zaúčtovaná", ZRUPL});
        fields.push_back({"Typ dokladu", TYPPL, "!"});
        filtr.napln(fields);
    }

    KhGrid& columns() {
        const auto is_tax_document = [](const Row& row) { return row[TYPPL] == payment_type::tax_document; };
        // Colours both remainders, in crowns and in currency, for as long as the item is not
        // posted, so they stand out in the full list.
        const auto open = [](const Row& row) { return !row[ZRUPL]; };
        const auto money = [](const char* head, const AnyField& field) {
            return column(head, field, "999 999 999.99");
        };
        // The list takes over whatever store_type gives back, not what was typed. A refused letter
        // or a locked row therefore puts the stored type back in the cell.
        type_.on_change([this] { list().set(TYPPL, bank_list::store_type(kh, list()[ID], list()[TYPPL])); });
        return table({
                         column("Období", OBDPL, "9999/99")
                             .background(colours::light_blue, [](const Row& row) { return row[DDPRIZ] > 0; })
                             .text_colour(colours::dark_red, [](const Row& row) { return row[DDPRIZ] == 2; }),
                         column("BA", BANPL, "!!"),
                         column("Č.výpisu", CVUPL, "999/999").background(colours::light_cyan, is_tax_document),
                         column("Datum", DATPL, "99.99.9999").background(colours::light_cyan, is_tax_document),
                         column(type_).background(colours::light_cyan, is_tax_document),
                         money("Částka v Kč", CASPL).background(colours::light_cyan, is_tax_document),
                         column("Popis PLATBY", ADRPL).stretch(),
                         column("Var.symbol", CISPL, "@Z 9999999999"),
                         column("Bankovní účet", UCTPL),
                         column("K.S.", KONPL, "@Z 9999"),
                         money("K zaúčt. v Kč", ZBYPL).background(colours::light_blue, open),
                         column("FA", DRFPL, "!!"),
                         column("Sb.č.", FAKPL, "@Z 999999"),
                         money("Částka v CM", CASPLM),
                         money("K zaúčt. v CM", ZBYPLM).background(colours::light_blue, open),
                         column("Měna", MENAPL, "!!!"),
                         column("Číslo DD", CDDPL, "@Z 9999999999")
                             .background(colours::light_cyan, [](const Row& row) { return row[CDDPL] != 0; }),
                         column("S", SALDO, "!").on_double_click([this] { set_mark(); }),
                         column("Spec.symb.", SPEPL, "@Z 9999999999"),
                     })
            .named("grid")
            .background(colours::grey)
            .loads_layout_if(kh.dod()[DOD::GRID_SL]);
    }

    Control& buttons_() {
        // The qualified name is needed: a plain settles inside the lambda would mean the variable
        // being declared, not the method.
        const auto settles = [this] { return PaymentBrowser::settles(); };
        // The working marks and automatic posting belong to the list of unposted items; in the
        // full list the mark's choice is hidden and the other two are disabled.
        const auto deferred = [this] { return unposted_only(); };
        return button_bar({
            button(" Otevřít", with_row([this](const Row& row) { vyber(row); }))
                .tip("Zobrazit detail dokladu")
                .on_right_click(with_row([this](const Row& row) { open_menu(row); }))
                .for_viewers(),
            button(" Zaúčt.", with_row([this](const Row& row) { zauctovat(row); }))
                .tip("Zaúčtování platby")
                .for_viewers(),
            button(" Tisk", [this] { tisk(); }).icon(icons::print).tip("Tisky sestav").for_viewers(),
            tax_document_button(),
            button(" Část", with_row([this](const Row& row) { cast(row); }))
                .tip("Zaúčtování části platby")
                .enabled_when(settles),
            button(" Faktury", with_row([this](const Row& row) { sparovat_fa(row); }))
                .tip("Zaúčtování proti faktuře")
                .enabled_when(settles),
            button(" Naučit", with_row([this](const Row& row) { naucit(row); }))
                .tip("Uložit zaúčtování opakovaných plateb"),
            row({label("Nastavit:"),
                 choice({}, &mark_, Choices(bank_list::marks.begin(), bank_list::marks.end())).named("nastav")})
                .visible_when(deferred),
            check_box("Aut.:", &automatic_)
                .named("aut")
                .tip("Po stisknutí tlačítka ZAÚČT. odúčtuje platbu na zadaný účet")
                .enabled_when(deferred),
            account({}, &aucet_).povol_nulu().named("aucet").enabled_when(deferred),
            button(" Hr.úhr.", with_row([this](const Row& row) { hromadna_uhrada(row); }))
                .tip("Zobrazí seznam faktur pro výběr při hromadné úhradě"),
        });
    }

    // Gives the shared browser an empty bank item of the right kind to work with.
    std::unique_ptr<Payment> payment() override { return std::make_unique<Banka>(kh); }

    void oductovat(const Row& row, bool part) override {
        const std::unique_ptr<Payment> item = loaded(row);
        if (!item)
            return;
        // Automatic posting needs both the tick and an account. With account 0, or when only a
        // part is to be posted, the item takes the usual way through vorn::oductovat, which is
        // qualified because this method hides it.
        if (!part && automatic_ && aucet_ != 0)
            post_to(kh, *item, Assignment{aucet_});
        else
            vorn::oductovat(kh, *item, part);
        // Reported whatever the outcome, as neither posting call tells here whether anything was
        // stored.
        kh.row_changed(item->id());
    }

    void hromadna_uhrada(const Row& row) {
        // The stored item is used instead of the listed row, so the remainder offered for payment
        // is not an older one from the grid. An item no longer open stops here, before the choice
        // of invoices is shown.
        const auto item = stored(row);
        if (!item || !payment_list::is_still_open(kh, bank_book, *item))
            return;
        const auto chosen = bank::fmvyber_fa(kh, bank::BulkMovement::of(*item));
        // Called after the choice window has closed. The row is reported only on success, which
        // also covers a run where some of the invoices were passed by.
        if (chosen && bank::hromadna_uhrada(kh, row[ID], *chosen))
            kh.row_changed(row[ID]);
    }

    void naucit(const Row& row) {
        auto rule = bank::rule_from_item(kh, row[ID]);
        // The rule proposed from the item is shown to the user first; when the window is refused,
        // nothing is learnt or posted.
        if (!rule || !bank::fmpredk_ba1(kh, *rule))
            return;
        Banka item(kh);
        // The item is posted by its remainder only after the rule was learnt. The row is reported
        // in either case, once the rule was confirmed.
        if (bank::learn_rule(kh, row[ID], *rule, item))
            post_proposed(kh, item, item.remainder());
        kh.row_changed(row[ID]);
    }

    void tisk() {
        std::vector<ListPrint> prints;
        if (unposted_only()) {
            const char* const overviews[] = {"Nezaúčtované podle období", "Nezaúčtované podle účtů",
                                             "Nezaúčtované podle deviz"};
            // The number serves twice: less one it picks the caption, and as it stands it becomes
            // the UnpostedOverview. The captions must therefore stay in the order of that
            // enumeration, counted from 1.
            for (int overview = 1; overview <= 3; ++overview)
                prints.push_back({overviews[overview - 1], [this, overview] {
                                      // The number is captured by value, since the loop has ended
                                      // by the time a print is chosen. The rows are taken only
                                      // when the print runs.
                                      bank::tisk_nezauctovanych(kh, taken_rows(), bank::UnpostedOverview(overview));
                                  }});
        } else {
            // The list of all items has no heading.
            prints.push_back({"Tisk výběru", [this] {
                                  payment_list::tisk_vyberu(kh, bank_book, taken(), taken_numbers(),
                                                            selection().podm ? selection().podmp : QString());
                              }});
        }
        prints.push_back({"Tisk sborníků", [this] { frm_reg(kh, "T0BANK"); }});
        PaymentBrowser::tisk(prints);
    }

    void set_mark() {
        // In the full list a double click on the mark's column opens the item, as marks are meant
        // for unposted ones.
        if (!unposted_only()) {
            if (list().has_row())
                vyber(list().row());
            return;
        }
        if (!list().has_row() || is_read_only())
            return;
        // The marks are offered from the first, counted from 1.
        const QString mark = bank_list::marks.value(mark_ - 1);
        // The list is changed only after the item was stored, so a locked or missing item keeps
        // the mark it shows. "-" becomes blank here just as in store_mark.
        if (bank_list::store_mark(kh, list()[ID], mark))
            list().set(SALDO, mark == "-" ? QString() : mark);
    }

    // Starts on "-", so until another mark is chosen a double click clears the item's mark.
    int mark_ = 1;
    bool automatic_ = false;
    int aucet_ = 0;
    // Held as a member because columns both attaches its change handler and places it in the grid.
    // It is initialised before the constructor's body, where columns is called.
    PlainBox& type_ = text("Typ", TYPPL, "!");
};

}

void register_bank_browser(FormRegister& forms) {
    // One form covers both lists; the argument it is opened with tells which. "FMBANKN" is only a
    // name used within the window, not a registered form.
    forms.add<Fmbank>("FMBANK");
}

}
