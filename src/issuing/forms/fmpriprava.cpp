/*
 * Collects the items delivered to a customer until they are invoiced. The first page is an entry
 * grid over fa_.zbozi, whose lines are priced and totalled after each change and then stored,
 * either plainly or after a proforma has been printed. The second page lists what is stored for
 * the customer in ocfm_, read again whenever the page is shown, and can load items back into the
 * entry or delete them. Storage and pricing are done by invoicing_preparation; the form keeps the
 * entry, the stored list and the customer's address in step. The tables must be open before the
 * pages are built.
 */
#include "dictionary/afm.h"
#include "dictionary/anucty.h"
#include "dictionary/ccenik.h"
#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/dodf.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "dictionary/meny.h"
#include "dictionary/nast_vf.h"
#include "dictionary/opisy.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "dictionary/uzakaz.h"
#include "dictionary/uzivatel.h"
#include "dictionary/vstup.h"
#include "frame/product.h"
#include "frame/tiskw.h"
#include "issuing/forms/issuing_forms.h"
#include "issuing/invoicing_preparation.h"
#include "issuing/tisk_fa.h"
#include "ui/codes/code_boxes.h"
#include "ui/codes/lookups.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

namespace prep = invoicing_preparation;
using namespace ZBOZI;

// The entry opens with this many blank lines and gets them again after each store.
constexpr int empty_rows = 20;
constexpr auto total_picture = "99 999 999.99";
constexpr QRgb advance_pink = qRgb(255, 192, 203);

/// Items delivered to one customer, collected for a later invoice: stored plainly or after a proforma, listed,
/// loaded back for changes and deleted.
class FmPriprava final : public FrmParent {
public:
    explicit FmPriprava(Station& station) : FrmParent(station) {}

private:
    // The tables are opened first and the first failure ends the start, before a control exists.
    // The blank rows come next, and build() is last because its grids read the settings row.
    bool usefiles() override {
        for (const TableDeclaration* table :
             {&DOD::table, &DODF::table, &UZIVATEL::table, &DRUFAKT::table, &DANDOK::table, &ANUCTY::table,
              &SYUCTY::table, &STR::table, &UZAKAZ::table, &MENY::table, &AFM::table, &CCENIK::table, &VSTUP::table,
              &NAST_VF::table, &FAKTURY::table, &OPISY::table})
            if (!kh.use(*table))
                return false;
        fa_.prazdna(issued_kind::proforma);
        add_empty_rows(empty_rows);
        build();
        return true;
    }

    void build() {
        Cfm& customer = partner("Odběratel:", &ocfm_).named("ocfm");
        customer_ = &customer;
        // The customer control is captured by reference, which refers to the control itself and
        // not to the local name, so the handler stays valid after build() has returned.
        customer.on_settled([this, &customer] { prepocet_customer(customer.partner()); });
        priprava_ = &page("Příprava",
                          {entry_grid(),
                           row({button("vložit", [this] { grid_->insert_row(); }).tip("Vložit řádek před aktuální"),
                                button("vymazat", [this] { remove_line(); }).tip("Vymazat aktuální řádek"), gap(),
                                shown("Celkem bez DPH:", &suma_b_, total_picture).named("suma_b"),
                                shown("Včetně DPH:", &suma_s_, total_picture).named("suma_s")}),
                           buttons({button("Uložit", [this] { uloz(); }).tip("Uložení pro fakturaci").icon(icons::save),
                                    button("Proforma", [this] { proforma(); })
                                        .tip("Tisk proforma faktury a uložení položek")
                                        .icon(icons::print)})});
        ulozeno_ = &page("Uloženo", {stored_grid(),
                                     buttons({button("Znovu načíst do pořízení", [this] { reload(); }).named("nacist"),
                                              button("vymazat", [this] { remove_stored(); })
                                                  .named("vymazat_ulozene")
                                                  .tip("Vymazat aktuální řádek")})});
        // The stored items are read again each time the page is shown, because the customer may
        // have changed or new items may have been stored since.
        ulozeno_->on_activate([this] { list_stored(); });
        add({row({customer, gap()}),
             group("Odběratel:",
                   {shown({}, &ona1_).named("ona1").width(40), shown({}, &ona2_).named("ona2").width(40),
                    row({shown({}, &ouli_).named("ouli").width(30), shown({}, &opsc_, "@Z 99999").named("opsc"),
                         shown({}, &oobe_).named("oobe").width(30)})}),
             pages({*priprava_, *ulozeno_}), buttons({gap(), cancel_button("konec")})});
    }

    KhGrid& entry_grid() {
        const Row dodf = kh.dodf();
        // The setting D3DES gives the quantity a third decimal: 1.125 fits the first picture,
        // while the second has room for just two places.
        const QString quantity = dodf[DODF::D3DES] ? "99999999.999" : "99999999.99";
        // The row is a copy, so the recomputed values count only once update() has written them
        // back, and the totals must follow that. The lambda captures nothing but this, so the
        // columns can keep their own copies of it.
        const auto recompute = [this] {
            Row line = lines_.row();
            prep::recompute(line, fa_.pricing_rules());
            lines_.rows().update(line);
            totals();
        };
        grid_ = &grid(lines_,
                      {
                          column(number("Číslo", ZCIS, "@Z 999").on_leave([this] { return take_price_list_item(); }))
                              .on_double_click([this] {
                                  // The number is set to 0 before the list opens. If the user then
                                  // picks nothing, the line is left without a price-list number
                                  // instead of keeping the old one.
                                  lines_.rows().update(lines_.row().set(ZCIS, 0));
                                  rejstrik_zb();
                              })
                              .visible_if(dodf[DODF::CIS_ZB]),
                          column(text("Název zboží nebo služby", ZNAZ))
                              .on_double_click([this] { rejstrik_zb(); })
                              .background(advance_pink, [](const Row& line) { return is_advance_line(line); }),
                          column(number("Množství", ZMNO, "@Z " + quantity).on_leave(recompute)),
                          column(text("Jm", ZJME)),
                          column(number("Cena/jm", ZCEN, "@Z 99999999.99").on_leave(recompute)),
                          column(number("%", ZSAZ, "@Z 99").on_leave([this, recompute] {
                              // A rate the firm does not offer is replaced by its cfsd2 rate and
                              // the handler returns false. The amounts are recomputed only for an
                              // accepted rate.
                              if (!is_offered_rate(kh.firm(), lines_.row()[ZSAZ])) {
                                  lines_.rows().update(lines_.row().set(ZSAZ, kh.firm().cfsd2));
                                  return false;
                              }
                              recompute();
                              return true;
                          })),
                          column("Částka v Kč", ZCASTKA, "@Z 99999999.99"),
                      })
                     .named("zbozi")
                     .on_menu([this] {
                         // A line without a name is not offered to the price list; blanks alone
                         // count as no name.
                         if (!lines_[ZNAZ].trimmed().isEmpty() && kh.ask("Uložit tuto položku do ceníku ?"))
                             save_to_price_list(kh.table(CCENIK::table), lines_.row());
                     })
                     .appends()
                     .fixed_columns()
                     .lines(10)
                     .grow();
        return *grid_;
    }

    KhGrid& stored_grid() {
        namespace U = ULOZENO;
        const QString quantity = kh.dodf()[DODF::D3DES] ? "99999999.999" : "99999999.99";
        // ZCIS means something else here than in the entry grid: there it is the price-list number
        // of three digits, here it is shown as the proforma's number. The tick in VYBER is what
        // chosen() later goes by.
        stored_grid_ =
            &grid(stored_list_,
                  {column("Vyber", U::VYBER).tickable(), column("Název zboží nebo služby", U::ZNAR),
                   column("Množství", U::ZMNO, "@Z " + quantity), column("Jm", U::ZJME),
                   column("Cena/jm", U::ZCEN, "@Z 99999999.99"), column("%", U::ZSAZ, "@Z 99"),
                   column("Částka v Kč", U::ZCASTKA, "@Z 99999999.99"), column("Proforma", U::ZCIS, "@Z 9999999999")})
                 .named("ulozeno")
                 .lines(10)
                 .grow();
        return *stored_grid_;
    }

    void prepocet_customer(const std::optional<Row>& partner) {
        // A missing partner, or one whose number is not the number now entered, leaves the address
        // alone, so the address of a different customer is never copied in.
        if (!partner || (*partner)[AFM::FCIS] != ocfm_)
            return;
        ona1_ = (*partner)[AFM::FNA1];
        ona2_ = (*partner)[AFM::FNA2];
        ouli_ = (*partner)[AFM::FULI];
        opsc_ = (*partner)[AFM::FPSC];
        oobe_ = (*partner)[AFM::FOBE];
        refresh();
    }

    void add_empty_rows(int count) {
        for (int added = 0; added < count; ++added)
            fa_.zbozi.append(fa_.zbozi.blank());
    }

    void totals() {
        // The shown totals point at these two members, so both are set before the refresh. Lines
        // of 100 and 200 without tax, 121 and 242 with it, give 300 and 363.
        suma_b_ = fa_.zbozi.sum(ZCASTKAB);
        suma_s_ = fa_.zbozi.sum(ZCASTKA);
        refresh();
    }

    void remove_line() {
        grid_->remove_row();
        // The grid must not be left without a line to type in, so removing the last one adds a
        // blank. The cursor is then read again, because the rows changed beneath it.
        if (fa_.zbozi.record_count() == 0)
            add_empty_rows(1);
        lines_.requery();
        totals();
    }

    /// Takes the price-list item of the typed number, or opens the list for an unknown one.
    bool take_price_list_item() {
        Row line = lines_.row();
        // Number 0 means that none was typed; the line is a free text and keeps what it has.
        if (line[ZCIS] == 0)
            return true;
        const auto item = kh.table(CCENIK::table).find(CCENIK::CCIS, line[ZCIS]);
        // An unknown number opens the list, and rejstrik_zb() writes the line itself. The copy in
        // line is dropped here, since writing it back would undo the pick.
        if (!item) {
            rejstrik_zb();
            return true;
        }
        line.set(ZNAZ, (*item)[CCENIK::CNAR]).set(ZSAZ, (*item)[CCENIK::CSAZ]);
        // The name and the rate are taken over regardless, but a zero price or a blank unit in the
        // price list counts as not given. A line typed at 250 keeps 250 when the item's price is
        // 0.
        if (!(*item)[CCENIK::CCEN].is_zero())
            line.set(ZCEN, (*item)[CCENIK::CCEN]);
        if (!(*item)[CCENIK::CJME].trimmed().isEmpty())
            line.set(ZJME, (*item)[CCENIK::CJME]);
        took(line, (*item)[CCENIK::CZALOHA]);
        return true;
    }

    void rejstrik_zb() {
        // Cancelling the list leaves the line as it is. A pick replaces price and unit even when
        // they are zero or blank, unlike a typed number.
        const auto picked = hledcen(kh);
        if (!picked)
            return;
        Row line = lines_.row();
        line.set(ZCIS, (*picked)[CCENIK::CCIS])
            .set(ZNAZ, (*picked)[CCENIK::CNAR])
            .set(ZJME, (*picked)[CCENIK::CJME])
            .set(ZCEN, (*picked)[CCENIK::CCEN])
            .set(ZSAZ, (*picked)[CCENIK::CSAZ]);
        took(line, (*picked)[CCENIK::CZALOHA]);
    }

    // The common end of both ways to take an item. The mark is set or emptied, so a line reused
    // for an ordinary item loses it; then the line is priced, written back and totalled, and the
    // quantity is typed next.
    void took(Row& line, bool advance) {
        line.set(ZALOHA, advance ? "Z" : "");
        prep::recompute(line, fa_.pricing_rules());
        lines_.rows().update(line);
        totals();
        grid_->focus_cell(ZMNO);
    }

    /// The entry starts again for the next customer.
    void clear_entry() {
        fa_.zbozi.clear();
        add_empty_rows(empty_rows);
        lines_.requery();
        // The customer and the address go together. Left in place, the next items would be stored
        // for the customer before.
        ocfm_ = opsc_ = 0;
        ona1_ = ona2_ = ouli_ = oobe_ = QString();
        totals();
        customer_->focus();
    }

    void uloz() {
        // The store needs the customer and the lines, both of which clear_entry() wipes, so it has
        // to come first.
        prep::store(kh, ocfm_, 0, fa_.zbozi);
        stored_done();
    }

    void stored_done() {
        clear_entry();
        kh.inform("Položky jsou připraveny k fakturaci", msgcap);
    }

    void proforma() {
        // The document is started anew at each print, so that the header is filled for the
        // customer entered now. For a number not found in the partner table only OCFM is set.
        fa_.prazdna(issued_kind::proforma);
        fa_.doc.set(OPISY::OCFM, ocfm_);
        if (const auto partner = kh.table(AFM::table).find(AFM::FCIS, ocfm_)) {
            using namespace AFM;
            fa_.doc.set(OPISY::ONA1, (*partner)[FNA1])
                .set(OPISY::ONA2, (*partner)[FNA2])
                .set(OPISY::OULI, (*partner)[FULI])
                .set(OPISY::OPSC, (*partner)[FPSC])
                .set(OPISY::OOBE, (*partner)[FOBE])
                .set(OPISY::ODIC, (*partner)[FDIC])
                .set(OPISY::OICO, (*partner)[FICO])
                .set(OPISY::SULI, (*partner)[FSULI])
                .set(OPISY::SOBE, (*partner)[FSOBE]);
        }
        // The print comes before the question, so the user can look at the proforma first.
        // Answering no stores nothing and keeps the lines, which can be changed and printed again.
        tiskw(kh, fa_.print_job());
        if (!kh.ask("Nastavit následující číslo zálohové faktury\na uložit položky pro fakturaci ?"))
            return;
        prep::store_with_proforma(kh, fa_, ocfm_, fa_.zbozi);
        stored_done();
    }

    void list_stored() {
        // The new content goes into the same stored_ object on which stored_list_ was built, so
        // the cursor stays attached and just has to be read again and put on the first row.
        stored_ = prep::stored_items(kh, ocfm_);
        stored_list_.requery();
        stored_list_.move_to(0);
    }

    std::vector<Row> chosen(bool marked_only) const {
        // With marked_only false the condition holds for every row. Of 5 listed items with 2
        // ticked, chosen(false) gives 5 and chosen(true) gives 2.
        return stored_.rows([&](const Row& row) { return !marked_only || row[ULOZENO::VYBER]; });
    }

    void reload() {
        // The answer is the position in the list: 0 for all items, 1 for the ticked ones, and no
        // value when the user cancels.
        const auto choice = kh.prompts().choose({}, {kh.tx("Všechny položky"), kh.tx("Jen označené")});
        if (choice) {
            const std::vector<Row> lines = prep::reload(kh, ocfm_, chosen(*choice == 1), fa_.pricing_rules());
            // The loaded lines replace whatever was being typed; they are not added to it. The
            // stored list is read again afterwards, as the loading may have changed it.
            fa_.zbozi.clear();
            for (const Row& line : lines)
                fa_.zbozi.append(line);
            if (lines.empty())
                add_empty_rows(1);
            lines_.requery();
            totals();
            list_stored();
        }
        // The form returns to the entry page even when the choice was cancelled.
        priprava_->activate();
        grid_->focus();
    }

    void remove_stored() {
        const auto choice = kh.prompts().choose({}, {kh.tx("Vymazat aktuální řádek"), kh.tx("Vymazat označené")});
        if (!choice)
            return;
        std::vector<Row> listed;
        // Here position 1 again stands for the ticked rows, but 0 is the current row alone, and
        // without a current row nothing is listed.
        if (*choice == 1)
            listed = chosen(true);
        else if (stored_list_.has_row())
            listed.push_back(stored_list_.row());
        prep::remove(kh, ocfm_, listed);
        list_stored();
    }

    // Members are built in the order of declaration: fa_ must stay above lines_, and stored_ above
    // stored_list_, because each cursor is constructed on the rows before it.
    TiskFa fa_{kh};
    Cursor lines_{fa_.zbozi};
    MemoryRows stored_{std::initializer_list<AnyField>{ULOZENO::VYBER, ULOZENO::PRECN, ULOZENO::ZCIS, ULOZENO::ZNAR,
                                                       ULOZENO::ZMNO, ULOZENO::ZCEN, ULOZENO::ZJME, ULOZENO::ZSAZ,
                                                       ULOZENO::ZCASTKA}};
    Cursor stored_list_{stored_};
    // These pointers are null until build() has run and refer to controls that the form functions
    // created; they are not deleted here.
    KhGrid* grid_ = nullptr;
    KhGrid* stored_grid_ = nullptr;
    Cfm* customer_ = nullptr;
    FormPage* priprava_ = nullptr;
    FormPage* ulozeno_ = nullptr;

    // The controls were given the addresses of these members, so a new value shows after refresh()
    // without being passed to them.
    qint64 ocfm_ = 0;
    QString ona1_, ona2_, ouli_, oobe_;
    int opsc_ = 0;
    Decimal suma_b_, suma_s_;
};

}

// The single name through which other source files can make the form known; the class itself is
// local.
void register_invoicing_preparation(FormRegister& forms) {
    forms.add<FmPriprava>("FMPRIPRAVA");
}

}
