/*
 * Lists the open invoices and books them off against a counter-account, one by one in whole or in
 * part, or in bulk from a retail chain's file. The invoices are read into rows in memory when the
 * window opens, and a cursor over those rows feeds the grid through a filter. The booking itself
 * is done by the ledger functions called from here. Afterwards the rows concerned are refreshed in
 * memory and the cursor is requeried, so the grid follows without the whole list being read again.
 */
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "ledger/booking_off.h"
#include "ledger/forms/chain_settlement.h"
#include "ledger/forms/ledger_forms.h"
#include "ledger/reposting.h"
#include "posting/forms/document_windows.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using namespace XFAKT;

/// Takes open invoices off the ledger, in whole or in part, against a counter-account and without a payment.
class Fmuctfas final : public FrmParent {
public:
    // Members are initialised in the order of their declaration, and the cursor is built on
    // invoices_, so invoices_ has to stay declared before list_. The counter-account starts from
    // DOD::UCT_FAS.
    explicit Fmuctfas(Station& station)
        : FrmParent(station), invoices_(every_open_invoice(kh)), list_(invoices_), uct_proti_(kh.dod()[DOD::UCT_FAS]) {
        constexpr const char* amount = "99 999 999.99";
        // A remainder of -150.00 colours the cells wrapped in red(), while one of exactly 0 leaves
        // them in the usual colour.
        const auto overpaid = [](const Row& row) { return row[ZBYFA] < 0; };
        const auto red = [&](GridColumn column) { return column.text_colour(qRgb(200, 0, 0), overpaid); };
        grid_ = &grid(list_, {column("Období", OBDFA, "9999/99").sorts_by({PRECN}), column("DR", DRUFA, "!!").sorts(),
                              column("Sb.č.", SBOFA, "999999").sorts_by({SMEFA, DRUFA, SBOFA}),
                              column("Dat.př.", PRIFA, "99.99.9999"), red(column("K úhradě", XZBYFA, amount)),
                              column("Původně", XCASFA, amount), red(column("Měna", MENAFA, "!!!")),
                              red(column("Var.symbol", CISFA, "9999999999").sorts()),
                              column("Č.partnera", CFMFA, "9999999999").sorts(),
                              red(column("Název partnera", AD1FA).sorts().width(20).stretch()),
                              column("Popis", AD2FA).width(14), column("Zakázka", ZAKFA).width(8),
                              red(column("Var.s.2", VARS2).width(8)), column("Konto", KONTO)})
                     .on_pick([this] { vyber(); })
                     .loads_layout_if(kh.dod()[DOD::GRID_SL])
                     .named("xFAKT")
                     .lines(14)
                     .grow();
        add({buttons({button(" Účtovat", [this] { oductuj(Extent::Whole); })
                          .tip("Odúčtovat celý zůstatek ze salda")
                          .named("uctovat"),
                      button(" Částečně", [this] { oductuj(Extent::Part); })
                          .tip("Odúčtovat část faktury ze salda")
                          .named("castecne"),
                      account({}, &uct_proti_)
                          .tip("Předvolený účet")
                          .skip_tab()
                          .on_leave([this] { remember_counter_account(kh, uct_proti_); })
                          .named("aucet"),
                      button(" Detail", [this] { vyber(); }).tip("Detail faktury").named("detail"),
                      choice({}, &kind_,
                             {{"Název:", int(BookingOffFilter::Kind::Name)},
                              {"Zakázka:", int(BookingOffFilter::Kind::Job)}})
                          .tip("Nastavení filtru")
                          .on_change([this] { nast_filtr(); })
                          .named("druh_filtru"),
                      text({}, &filter_.text)
                          .tip("Část názvu nebo zakázky")
                          .on_leave([this] { nast_filtr(); })
                          .named("text_filtru"),
                      choice({}, &filter_.side, {{"Vše", QString()}, {"O", QString("O")}, {"D", QString("D")}})
                          .tip("Filtruje podle sloupce S")
                          .skip_tab()
                          .on_change([this] { nast_filtr(); })
                          .named("smer"),
                      gap(), cancel_button(" Konec").tip("Zavřít okno"),
                      button(" Imp.", [this] { import_file(); })
                          .icon(icons::import_file)
                          .tip("Nahrát seznam uhrazených faktur ze souboru")
                          .named("imp")}),
             *grid_});
        // The predicate reads filter_ through the window each time it runs, so it is set once here
        // and a changed condition needs only a requery.
        list_.set_filter([this](const Row& row) { return filter_.admits(row); });
        list_.move_to(0);
    }

private:
    void nast_filtr() {
        // The choice control writes a plain int and the filter holds an enum, so the kind is
        // carried over before the requery; otherwise the rows would be tested by the previous
        // kind. The text and the side need no such step, because their controls write into filter_
        // directly.
        filter_.kind = BookingOffFilter::Kind(kind_);
        list_.requery();
        list_.move_to(0);
        grid_->focus();
    }

    void oductuj(Extent extent) {
        if (!list_.has_row())
            return;
        // A copy of the row goes through the booking and the refresh, and it is written back to
        // invoices_ only if refresh_listed returns true. Without the update the requery would show
        // the remainder from before the booking.
        Row listed = list_.row();
        oductovat(kh, listed, extent);
        if (refresh_listed(kh, listed))
            invoices_.update(listed);
        list_.requery();
        grid_->focus();
    }

    /// A retail chain's file of paid or offset invoices; the rows of those it settled are brought up to date.
    void import_file() {
        // The result is matched against the ID of the rows held here, so a settled invoice that is
        // not among them changes nothing in the list. With an empty result no row is updated, but
        // the list still goes back to its first row.
        const QStringList settled = import_chain_settlement(kh, dat_zauctovani_);
        for (Row listed : invoices_.rows([&](const Row& row) { return settled.contains(row[ID]); }))
            if (refresh_listed(kh, listed))
                invoices_.update(listed);
        list_.requery();
        list_.move_to(0);
        grid_->focus();
    }

    void vyber() {
        if (!list_.has_row())
            return;
        if (!show_document(kh, list_[ID]))
            kh.prompts().message("Faktura nebyla v seznamu faktur nalezena.", {}, Icon::None);
    }

    MemoryRows invoices_;
    Cursor list_;
    // The account control writes here, and leaving that control also passes the value to
    // remember_counter_account.
    int uct_proti_ = 0;
    /// The day of the last bulk settlement, proposed for the next one.
    Date dat_zauctovani_ = kh.datum();
    int kind_ = int(BookingOffFilter::Kind::Name);
    BookingOffFilter filter_;
    KhGrid* grid_ = nullptr;
};

}

void register_booking_off(FormRegister& forms) {
    forms.add<Fmuctfas>("FMUCTFAS");
}

}
