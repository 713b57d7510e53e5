/*
 * Shows foreign-currency invoices for ticking, joins the ticked ones of a partner and generates
 * the bank file from them. ForeignOrders holds the rows, the payment date and the chosen partner;
 * the window's boxes write into it directly, and a filtered cursor shows its rows. Whatever
 * changes the rows or the partner must be followed by a requery of that cursor.
 */
#include "payments/foreign_orders.h"
#include "payments/forms/tick_column.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace PRIK_CM;

/// Payment orders of invoices in foreign currencies, joined by partner and written as the bank's MultiCash file.
class Fmprikaz2 final : public FrmParent {
public:
    explicit Fmprikaz2(Station& station) : FrmParent(station), orders_(kh), list_(orders_.list()) {
        for (const ForeignOrders::Partner& partner : orders_.partners())
            partner_choices_.push_back({partner.name, partner.number});
        // The value of each choice is its index in exports(), the same number that generate()
        // passes to generuj().
        for (int index = 0; index < int(orders_.exports().size()); ++index)
            export_choices_.push_back({orders_.exports()[std::size_t(index)].caption, index});
        // Preselects the second export when there are at least two, otherwise the first.
        choice_ = orders_.exports().size() > 1 ? 1 : 0;
        list_.set_filter([this](const Row& row) { return orders_.shows(row); });
        // Answering true each time lets Enter turn the tick over and go on to the next row.
        const auto tick = [this](RecordNumber row) {
            orders_.tick(row);
            return true;
        };
        // grid_ is still null when tick_column() receives it. That works because the column keeps
        // a reference to the pointer and reads it when a key or click arrives, after this
        // assignment.
        grid_ = &grid(list_,
                      {tick_column("A", ANO, grid_, tick), column(date("Datum", DATFA)),
                       column(number("Částka", ZBYFAM, "99999999.99")), column("Měna", MENAFA),
                       column(number("Var.symbol", CISFA, "9999999999")), column("Původně", CASMFA, "99999999.99"),
                       column(text("SWIFT kód", PL_SWIFT)), column(text("Účet", PL_UCET)), column("Dodavatel", AD1FA),
                       column("Účel platby", AD2FA), column(text("St.kód", PL_STATK)), column(text("Země", PL_ZEMEP)),
                       column(text("Zem.b.", PL_ZEMEB)), column(text("Var.s. připojených faktur", PL_VSYMB))})
                     .background(colours::light_green, [](const Row& row) { return row[ANO] == "A"; })
                     .named("prik_cm")
                     .grow();
        add({row({date("Příprava plateb na den:", &orders_.dat).named("dat"), gap(),
                  shown(
                      "Celková částka v cizí měně:", [this] { return orders_.total(); }, "999 999 999.99")
                      .named("celkem")}),
             row({choice("Partner:", &orders_.partner, partner_choices_).named("partner").on_change([this] {
                      // The filter has to be applied again for the newly chosen partner.
                      list_.requery();
                  }),
                  button("spojit vybrané", [this] { join(); })
                      .enabled_when([this] { return orders_.partner != 0; })
                      .named("spojit"),
                  button("opis vybraných", [this] { orders_.print_list(); }).icon(icons::print).named("opis"), gap(),
                  choice({}, &choice_, export_choices_).named("export"),
                  button("Generovat", [this] { generate(); }).named("generovat"), cancel_button()}),
             *grid_});
    }

private:
    bool usefiles() override { return orders_.held(); }
    void opened() override { list_.move_to(0); }
    // The ticks live only in this window, so closing it without writing the file loses them.
    bool may_close() override {
        // Searches the rows of orders_, not the filtered cursor, so ticks on rows hidden by the
        // partner choice also bring up the question.
        const bool ticked = orders_.list().first([](const Row& row) { return row[ANO] == "A"; }).has_value();
        return !ticked || kh.ask("Konec bez uložení změn ?");
    }

    void join() {
        orders_.join();
        list_.requery();
        grid_->focus();
    }

    void generate() {
        // When generuj() returns false the window stays open and the focus goes back to the list.
        if (orders_.generuj(choice_))
            release();
        else
            grid_->focus();
    }

    // Must be declared before list_, which is constructed over its rows.
    ForeignOrders orders_;
    Cursor list_;
    Choices partner_choices_;
    Choices export_choices_;
    int choice_ = 0;
    KhGrid* grid_ = nullptr;
};

}

void register_foreign_orders(FormRegister& forms) {
    forms.add<Fmprikaz2>("FMPRIKAZ2");
}

}
