/*
 * Shows unpaid invoices in a lookup so that the user can pick the one a payment settles. The side,
 * the partner's name and the wish to see settled invoices are kept in one InvoiceChoice, from
 * which the list's filter is rebuilt at each change. On opening, the window moves to the lower
 * right and looks for the payment's variable symbol. The row picked, if there is one, goes back to
 * the caller.
 */
#include "ledger/forms/fa_saldo.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "ledger/invoice_choice.h"
#include "posting/kinds.h"
#include "posting/remainder.h"
#include "ui/lists.h"
#include "ui/lists/lookup.h"

#include <QScreen>

namespace vorn {
namespace {

using namespace FAKTURY;

// Amounts appear twice: "K úhradě" and "Původní částka" are in the invoice's own currency, named
// under "Měna", while the two "v Kč" columns come straight from the crown fields. An invoice
// without CIZMFA shows the crown as its currency. The DR cell is green, and red for received
// invoices.
GridColumns invoice_columns(Kh& kh) {
    const auto is_received = [](const Row& invoice) { return invoice[SMEFA] == invoice_side::received; };
    const auto k_uhrade = [](const Row& invoice) { return invoice_remainder.of(invoice).currency; };
    const auto castka = [](const Row& invoice) { return invoice_amount(invoice).currency; };
    const auto mena = [](const Row& invoice) { return invoice[CIZMFA] ? invoice[MENAFA] : QString(crown_currency); };
    return {
        column("DR", DRUFA).background(colours::light_green).background(colours::light_red, is_received),
        column("Období", OBDFA, "9999/99"),
        column("Splatnost", DATFA).sorts(),
        column("Var.symb.", CISFA).sorts(),
        column("K úhradě", k_uhrade, amount_picture).sorts(),
        column("Měna", mena).width(MENAFA.width),
        column("Dodavatel / odběratel", AD1FA).sorts(),
        column("Popis faktury", AD2FA),
        column("Číslo partnera", CFMFA),
        column("Původní částka", castka, amount_picture),
        column("Sb.číslo", SBOFA),
        column("Bankovní účet", UCTFA),
        column("K úhradě v Kč", ZBYFA, amount_picture),
        column("Původně v Kč", CASFA, amount_picture),
        column("Účet", ANUFA, account_picture(kh)),
        column("IČO partnera", ICOFA, company_number_picture),
    };
}

/// The list of unpaid invoices, narrowed by their side and the partner's name.
class FaSaldo final : public Lookup {
public:
    // The base class needs a filter before choice_ exists, so one is built from a temporary choice
    // with the same side.
    FaSaldo(Kh& kh, const QString& side, qint64 variable_symbol)
        : Lookup(kh, "fa_saldo", "Hledání uhrazené faktury", kh.table(FAKTURY::table), {},
                 InvoiceChoice{.side = side}.filter()),
          choice_{.side = side}, vars_(variable_symbol) {
        // Leaving the box sets the tick by itself: a typed name switches the name filter on, an
        // empty or blank one switches it off.
        Control& name_box = text("Název (F3):", &typed_name_, "@!").length(15).skip_tab().on_leave([this] {
            filters_name_ = !typed_name_.trimmed().isEmpty();
            apply_filter();
        });
        on_key("F3", [this, &name_box] {
            typed_name_.clear();
            name_box.focus();
        });
        // Showing settled invoices searches for the symbol again instead of just filtering, since
        // the wanted invoice may be among the rows that have now appeared.
        add({table(invoice_columns(kh)).lines(8),
             buttons({name_box, check_box("filtrovat", &filters_name_).on_change([this] { apply_filter(); }),
                      choice("Filtrovat:", &choice_.side,
                             {{"DF", invoice_side::received}, {"OF", invoice_side::issued}, {"VŠE", QString()}})
                          .named("smer")
                          .on_change([this] { apply_filter(); }),
                      check_box("zobrazit i uhrazené", &choice_.settled_too)
                          .visible_if(kh.dod()[DOD::DZAPLFAS])
                          .on_change([this] { vyber_fa(); }),
                      gap(), pick_button(), cancel_button("zpět")})});
    }

private:
    void opened() override {
        move_to_corner();
        vyber_fa();
    }

    /// Leaves the payment in view.
    void move_to_corner() {
        constexpr QSize margins(30, 90);
        // On a screen of 1920 × 1080 at the origin the window becomes 1440 × 648 and its corner
        // lands at 449, 341. The lower bounds keep it from starting left of or above the screen.
        const QRect room = screen()->geometry();
        resize(room.width() * 3 / 4, room.height() * 3 / 5);
        move(std::max(room.right() - width() - margins.width(), room.left()),
             std::max(room.bottom() - height() - margins.height(), room.top()));
    }

    // The typed name stays in its box while its filter is off; it just does not enter the choice.
    // The current row is kept if it passes the new filter, otherwise the list goes to its first
    // row.
    void apply_filter() {
        choice_.name = filters_name_ ? typed_name_.trimmed() : QString();
        list.set_filter(choice_.filter());
        if (!list.has_row())
            list.move_to(0);
        table().focus();
    }

    void vyber_fa() {
        apply_filter();
        // Several invoices can share a symbol. One that the list cannot move to is passed over,
        // and the first that it can reach wins.
        for (const Row& invoice : list.rows().find_all(CISFA, vars_))
            if (list.move_to_record(invoice.number()))
                return;
        list.move_to(0);
        kh.notice(kh.tx("Hledaný variabilní symbol ") + QString::number(vars_) + kh.tx(" nebyl nalezen !"));
    }

    InvoiceChoice choice_;
    qint64 vars_;
    QString typed_name_;
    bool filters_name_ = false;
};

}

std::optional<Row> fa_saldo(Kh& kh, const QString& side, qint64 variable_symbol) {
    return FaSaldo(kh, side, variable_symbol).choose();
}

}
