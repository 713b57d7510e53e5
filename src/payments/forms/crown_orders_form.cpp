/*
 * Lets the user tick invoices and enter other payments, then prints the orders or exports them to
 * a bank's file. CrownOrders holds the data and does the work, while the window shows it through
 * two cursors, one for the grid on each page. Output runs in both directions: the window calls
 * orders_->output with the chosen index and passes itself along as CrownOrderDialogs, through
 * which it can be asked for the payer and the generation. After other payments are added, removed
 * or loaded through orders_, their cursor is requeried.
 */
#include "dictionary/uhradyk.h"
#include "dictionary/uhradyo.h"
#include "payments/crown_orders.h"
#include "payments/forms/payment_dialogs.h"
#include "payments/forms/tick_column.h"
#include "platform/base/text.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

constexpr auto grid_amount = "99999999.99";
constexpr auto symbol_picture = "9999999999";

/// The domestic payment orders in crowns: the invoices to tick, the other payments, and the output that prints the
/// orders or writes a bank's file.
class Fmprikaz final : public FrmParent, private CrownOrderDialogs {
public:
    // open can give no orders. The constructor then stops before any cursor or control exists, and
    // usefiles reports false.
    explicit Fmprikaz(Station& station) : FrmParent(station), orders_(CrownOrders::open(kh)) {
        if (!orders_)
            return;
        invoices_.emplace(orders_->offer());
        others_.emplace(orders_->others());
        const auto exports = orders_->exports();
        // The stored value is the position in exports(), so choice_ can go to orders_->output
        // unchanged.
        for (int index = 0; index < int(exports.size()); ++index)
            export_choices_.push_back({exports[index].caption, index});
        // Position 0 is the one for which the button reads Tisk. With two or more exports the
        // second is preselected; with one or none, 0 stays.
        choice_ = exports.size() > 1 ? 1 : 0;
        // Comes last because the controls refer to the cursors and the export list filled above.
        declare();
    }

private:
    bool usefiles() override { return orders_ != nullptr; }
    void opened() override { invoices_->move_to(0); }
    // The ticks live only in this window, so closing it without an output loses them.
    bool may_close() override {
        // One ticked invoice is enough for the question; without any, the window may close
        // unasked. Entries on the other page do not count here.
        const bool ticked =
            orders_->offer().first([](const Row& row) { return row[PRIKAZYF::ANO] == "A"; }).has_value();
        return !ticked || kh.ask("Konec bez uložení změn ?");
    }

    void declare() {
        using namespace PRIKAZYF;
        const auto ticked = [](const Row& row) { return row[ANO] == "A"; };
        // Zero stands for no current row, so the callers test the number before they use it.
        const auto current = [this] { return invoices_->has_row() ? invoices_->row().number() : RecordNumber(0); };
        // Leaving the account field is not refused here: the rule hands the row to keep_tick_valid
        // and returns true. account_rule below differs in that it can refuse.
        const auto tick_rule = [this, current] {
            if (current())
                orders_->keep_tick_valid(current());
            return true;
        };
        // A typed tick stands only with a good account.
        invoice_grid_ =
            &grid(*invoices_,
                  {tick_column(
                       "Ano", ANO, invoice_grid_, [this](RecordNumber row) { return orders_->pridej_fa(row); },
                       [this](RecordNumber row) { orders_->keep_tick_valid(row); }),
                   column(date("Datum", SPLFA)).on_double_click([this, current] {
                       if (current())
                           orders_->set_date(current());
                   }),
                   column(number("Částka", ZBYFA, grid_amount)),
                   column(text("Účet příjemce", UCTFA).on_leave(tick_rule)),
                   column(number("Var.symb.", CISFA, symbol_picture)), column(number("K.s.", KONFA, "9999")),
                   column("Partner", AD1FA), column("Dr.", DRUFA, "!!"), column("Sbor.", SBOFA, "999999"),
                   column("Popis", AD2FA).stretch()})
                 .background(colours::light_green, ticked)
                 .named("prikazyf")
                 .grow();

        using namespace UHRADYO;
        // A blank account passes, so an unfinished row does not hold the user in the field; a
        // filled one must satisfy payable_account. The names carry UHRADYO:: because PRIKAZYF is
        // open in this function too and has fields of the same names.
        const auto account_rule = [this] {
            const QString account = others_->row()[UHRADYO::UCTFA];
            return is_blank(account) || payable_account(account) || kh.refuse("Chybné číslo účtu příjemce.");
        };
        others_grid_ = &grid(*others_, {column(date("Datum", UHRADYO::SPLFA)).on_double_click([this] {
                                            if (others_->has_row())
                                                orders_->redate_other(others_->row());
                                        }),
                                        column(number("Částka", UHRADYO::ZBYFA, grid_amount)),
                                        column(text("Účet příjemce", UHRADYO::UCTFA).on_leave(account_rule)),
                                        column(number("Var.symb.", UHRADYO::CISFA, symbol_picture)),
                                        column(number("K.s.", UHRADYO::KONFA, "9999")),
                                        column(number("Specif.s.", UHRADYO::SPEFA, symbol_picture)),
                                        column(text("Popis platby", UHRADYO::AD1FA)).stretch()})
                            .appends()
                            .on_move([this] {
                                // An empty list has no row to date, so this is checked first. The
                                // callback returns true in both cases.
                                if (others_->has_row()) {
                                    Row row = others_->row();
                                    orders_->date_other(row);
                                }
                                return true;
                            })
                            .named("uhradyo")
                            .grow();

        FormPage& invoices_page = page(
            "Faktury",
            {*invoice_grid_,
             buttons({button(" Odznač", [this] { untick_all(); }).tip("Zrušit označení všech faktur").named("odznac"),
                      button(" DPH", [this] { payer_check(); }).tip("Ověřit plátce DPH").named("dph")})});
        FormPage& others_page = page(
            "Jiné platby",
            {*others_grid_,
             buttons(
                 {button(" Ulož vzor", [this] { store_template(); }).tip("Uložit platbu jako vzor").named("ulozvzor"),
                  button(" Vzory", [this] { pick_template(); }).tip("vybrat platbu z uložených vzorů").named("vzory"),
                  button(" Smazat", [this] { remove_other(); }).tip("Vymazat aktuální řádek").named("smazat"),
                  button(" Nahrát", [this] { load(); }).tip("Nahrát soubor plateb z disku").named("nahrat"),
                  button(" Uložit", [this] { save(); }).tip("Uložit soubor plateb na disk").named("ulozit")})});
        // The date is bound straight to orders_->dat and the sums are functions, so the window
        // keeps no copies that could fall behind.
        add({row({date("Příprava plateb na den:", &orders_->dat).named("dat"), gap(),
                  shown(
                      "Faktury:", [this] { return orders_->sumfakt(); }, "999 999 999.99")
                      .named("sumfakt"),
                  shown(
                      "Jiné platby:", [this] { return orders_->sumost(); }, "999 999 999.99")
                      .named("sumost"),
                  shown(
                      "Celkem:", [this] { return orders_->sumcelk(); }, "999 999 999.99")
                      .named("sumcelk"),
                  label("Kč")}),
             pages({invoices_page, others_page}).grow(),
             buttons(
                 {choice({}, &choice_, export_choices_).named("export"),
                  button("Tisk", [this] { output(); })
                      .caption_from([this] { return choice_ == 0 ? QString("Tisk") : QString("Export"); })
                      .tip("Tisk / export příkazu k úhradě")
                      .named("tisk")
                      .key("Ctrl+Return"),
                  button(" Opis", [this] { opis(); }).tip("Tisk / export příkazu k úhradě").named("opis").key("Ctrl+P"),
                  gap(), cancel_button()})});
    }

    // What the output asks through windows.
    bool payer(QString& account, QString& bank) override { return fmprikt(kh, account, bank); }
    // The base is private, so the window can be passed as CrownOrderDialogs only from inside the
    // class, as output does.
    bool generation(int& accounting_file, QString& path) override { return fmprikgen(kh, accounting_file, path); }

    // Success closes the window through release. Otherwise it stays open with its ticks, and the
    // focus goes back to the invoices.
    void output() {
        if (orders_->output(choice_, *this))
            release();
        else
            invoice_grid_->focus();
    }

    void untick_all() {
        if (kh.ask("Zrušit označení všech faktur ?"))
            orders_->untick_all();
        invoice_grid_->focus();
    }

    void payer_check();

    void store_template() {
        // The row is tested before the question, so an empty list asks nothing.
        if (others_->has_row() && kh.ask("Uložit platbu jako vzor ?"))
            orders_->store_as_template(others_->row());
        others_grid_->focus();
    }

    void pick_template() {
        if (const auto picked = fmuhradyk(kh))
            orders_->add_from_template(*picked);
        // Runs even when nothing was picked; after a pick it lets the cursor take in the row that
        // was added through orders_.
        others_->requery();
        others_grid_->focus();
    }

    void remove_other() {
        if (others_->has_row()) {
            // The row is removed through orders_ and not through the cursor, so the cursor has to
            // be read again before the grid goes on using it.
            orders_->remove_other(others_->row());
            others_->requery();
        }
        others_grid_->focus();
    }

    void load() {
        const auto path =
            kh.prompts().choose_file({.title = kh.tx("Vyberte soubor příkaz…:"), .filter = "PKB (*.pkb *.PKB)"});
        // A cancelled choice gives no path, and load_others is then not called. The list is read
        // again only if loading succeeded.
        if (path && orders_->load_others(*path))
            others_->requery();
        others_grid_->focus();
    }

    void save() {
        const auto path = kh.prompts().choose_file({.title = kh.tx("Vyberte soubor příkazu:"),
                                                    .filter = "PKB (*.pkb *.PKB)",
                                                    .purpose = FileRequest::Purpose::SaveUnasked});
        if (path)
            orders_->save_others(*path);
        others_grid_->focus();
    }

    void opis() {
        orders_->print_list();
        invoice_grid_->focus();
    }

    // Declared before the cursors and so destroyed after them, since they were made from its offer
    // and others.
    std::unique_ptr<CrownOrders> orders_;
    std::optional<Cursor> invoices_;
    std::optional<Cursor> others_;
    Choices export_choices_;
    int choice_ = 0;
    // Both pointers are set in declare() from the grids created there, and stay null when no
    // orders were opened.
    KhGrid* invoice_grid_ = nullptr;
    KhGrid* others_grid_ = nullptr;
};

void Fmprikaz::payer_check() {
    orders_->overeni_platcu();
    invoice_grid_->focus();
}

}

void register_crown_orders(FormRegister& forms) {
    forms.add<Fmprikaz>("FMPRIKAZ");
}

}
