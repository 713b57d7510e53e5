/*
 * Collects invoices in a working table, lets the user correct, delete, filter and print them
 * there, and hands the table to opening_state::store once the user agrees. The list window opens
 * its tables in usefiles, and both the cursor and the controls depend on that having succeeded.
 * For entry it passes a row to the modal window, whose boxes write straight into that row; the
 * list window then saves it to the working table if the modal was confirmed. New invoices run in a
 * loop, with a Keep object carrying the user's tick boxes from one to the next.
 */
#include "dictionary/afm.h"
#include "dictionary/anucty.h"
#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/dodf.h"
#include "dictionary/drufakt.h"
#include "dictionary/fa_poc.h"
#include "dictionary/meny.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "dictionary/uzakaz.h"
#include "ledger/forms/ledger_forms.h"
#include "ledger/forms/partner_account_choice.h"
#include "ledger/opening_state.h"
#include "posting/currency.h"
#include "ui/codes/code_boxes.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace FA_POC;
namespace os = opening_state;

constexpr const char* crowns = "Kč";

/// One invoice of the opening state. It edits the caller's row and answers whether it was confirmed.
class FmpocstavFa1 final : public FrmModal {
public:
    // The boxes are bound to `invoice` and `keep` by reference, so edits land in them before
    // confirmation and both must outlive the window. The caller has to discard the row when run()
    // answers false. SMEFA must already be set, because the list of kinds is built here from it.
    FmpocstavFa1(Kh& kh, Row& invoice, int max_period, os::Keep& keep)
        : FrmModal(kh, "fmpocstav_fa1", "Faktura v počátečním stavu"), inv_(invoice), max_period_(max_period) {
        // Read again at each evaluation, so the currency, rate and foreign amount boxes follow the
        // tick box as it changes.
        const auto foreign = [this] { return inv_[CIZMFA]; };
        Cfm& partner_box = partner("Odběratel:", {inv_, CFMFA});
        partner_box.on_settled([this, &partner_box] {
            // A partner number of 0 takes nothing over, so a name and company number typed by hand
            // for an invoice without a partner record stay as they are.
            if (const auto found = partner_box.partner(); found && inv_[CFMFA] != 0)
                os::take_partner(inv_, *found);
        });
        PlainBox& account = text("Bank. účet:", {inv_, UCTFA});
        // The answer is inverted: choose_account says true once the chooser has run, even if the
        // account was kept, and false when there is nothing to choose from, which leaves the
        // number to be typed.
        account.on_enter([this] { return !choose_account(); });
        to_pay_ = &amount("K úhradě v Kč:", {inv_, ZBYFA}, "999999999.99");
        add({row({choice("Druh:", {inv_, DRUFA}, kinds()).named("druh").on_change([this] { choose_kind(); }),
                  check_box("zálohová", {inv_, ZALOHOVA})}),
             row({number("Sb.číslo:", {inv_, SBOFA}, "999999"), check_box("automaticky počítat", &keep.book_number)}),
             row({number("Var.symb.:", {inv_, CISFA}, "9999999999"), period("Období:", {inv_, OBDFA}),
                  shown("Účet:", {inv_, ANUFA}, account_picture(kh))}),
             row({partner_box, check_box("nemazat", &keep.partner).named("nemazat1"),
                  number("IČO:", {inv_, ICOFA}, company_number_picture).on_leave([this] {
                      os::take_company_number(this->kh, inv_);
                  })}),
             text("Název:", {inv_, AD1FA}).length(30),
             row({text("Text:", {inv_, AD2FA}).length(30), check_box("nemazat", &keep.text).named("nemazat2")}),
             account,
             row({date("Odeslaná:", {inv_, PRIFA}), date("DUZP:", {inv_, DUZPFA}), date("Splatná:", {inv_, DATFA})}),
             group("Částka",
                   {row({check_box("V cizí měně", {inv_, CIZMFA}),
                         choice({}, {inv_, MENAFA}, currency_choices(kh, crowns))
                             .named("mena")
                             .enabled_when(foreign)
                             .on_change([this] { inv_.set(KURSFA, kurs_kc(this->kh, inv_[MENAFA])); }),
                         number("Kurz:", {inv_, KURSFA}, "999999.999").enabled_when(foreign)}),
                    row({amount("Částka v CM:", {inv_, CASMFA}, "999999999.99").enabled_when(foreign).on_leave([this] {
                             // The remainder is proposed only while it is zero, so a partly paid
                             // invoice keeps what was entered. With CASMFA 100, a ZBYFAM of 0
                             // becomes 100, but a ZBYFAM of 40 stays 40.
                             if (inv_[ZBYFAM].is_zero())
                                 inv_.set(ZBYFAM, inv_[CASMFA]);
                         }),
                         amount("K úhradě:", {inv_, ZBYFAM}, "999999999.99").enabled_when(foreign)}),
                    row({amount("Částka v Kč:", {inv_, CASFA}, "999999999.99")
                             .on_enter([this] {
                                 // Converted on entering the box, when the foreign amount,
                                 // currency and rate above it can already be filled in. A crown
                                 // amount other than zero is left alone, so a later change of rate
                                 // does not recalculate it.
                                 if (inv_[CASFA].is_zero() && inv_[CIZMFA])
                                     inv_.set(CASFA, mena_kc(this->kh, inv_[CASMFA], inv_[MENAFA], inv_[KURSFA]));
                                 return true;
                             })
                             .on_leave([this] {
                                 // Same rule as for the foreign remainder: the full crown amount
                                 // is proposed until some other value stands there.
                                 if (inv_[ZBYFA].is_zero())
                                     inv_.set(ZBYFA, inv_[CASFA]);
                             }),
                         *to_pay_})}),
             buttons({gap(), ok_button("OK a další", [this] { return confirm(); }), cancel_button("konec")})});
    }

private:
    // Offers the kinds of the invoice's own direction that are not cancelled, in order of their
    // code. A kind "01" named "Zboží" is listed as "01 - Zboží", while the row receives just "01".
    Choices kinds() {
        Choices choices;
        const QString side = inv_[SMEFA];
        for (const Row& kind :
             kh.table(DRUFAKT::table)
                 .rows([&](const Row& row) { return row[DRUFAKT::SMEFA] == side && !row[DRUFAKT::ZRUSENA]; },
                       {SortKey(DRUFAKT::DRUFA)}))
            choices.push_back(
                Choice(kind[DRUFAKT::DRUFA] + " - " + kind[DRUFAKT::NAZFA].trimmed(), kind[DRUFAKT::DRUFA]));
        return choices;
    }

    // The kind box has already written DRUFA by now; the shared function applies that kind to the
    // rest of the row and answers false for one it does not accept.
    void choose_kind() {
        if (!os::choose_kind(kh, inv_, inv_[DRUFA]))
            kh.stop("Chybný druh faktury.");
    }

    // False means that no chooser was shown: none is plugged in, the invoice has no partner, or
    // the partner's number is not in AFM. True means it ran, whether or not the user picked
    // another account.
    bool choose_account() {
        auto* chooser = kh.plugged<PartnerAccountChoice>();
        if (!chooser || inv_[CFMFA] == 0 || !kh.table(AFM::table).find(AFM::FCIS, inv_[CFMFA]))
            return false;
        // An empty result stands for "keep the current account", so UCTFA must not be overwritten
        // then.
        if (const auto chosen = chooser->choose(kh, inv_[CFMFA], inv_[UCTFA]))
            inv_.set(UCTFA, *chosen);
        return true;
    }

    // Used by the OK button. The checks themselves are in os::refusal, which returns an empty
    // string for an acceptable invoice and otherwise the message to show.
    bool confirm() {
        const QString refused = os::refusal(inv_, kh.firm().urok1, max_period_);
        if (refused.isEmpty())
            return true;
        kh.stop(refused);
        // The focus depends on the wording of the refusal: a crown invoice, or a message beginning
        // with "Období", leads to the crown remainder. Rewording those messages in os::refusal
        // changes this behaviour.
        if (!inv_[CIZMFA] || refused.startsWith("Období"))
            to_pay_->focus();
        return false;
    }

    // The caller's row, not a copy.
    Row& inv_;
    int max_period_;
    PlainBox* to_pay_ = nullptr;
};

/// The opening state of unpaid invoices, collected here and stored into the invoice book.
class FmpocstavFa final : public FrmParent {
public:
    explicit FmpocstavFa(Station& station) : FrmParent(station) {}

private:
    // Answers false as soon as one table cannot be opened. The order matters: the working table
    // must be open before the cursor is made over it, and the cursor must exist before build()
    // gives it to the grid.
    bool usefiles() override {
        for (const TableDeclaration* table :
             {&DOD::table, &DODF::table, &DRUFAKT::table, &DANDOK::table, &ANUCTY::table, &SYUCTY::table, &STR::table,
              &UZAKAZ::table, &MENY::table, &AFM::table})
            if (!kh.use(*table))
                return false;
        // Opened for exclusive use, since the window appends, changes and deletes records here and
        // later stores the whole list from it.
        list_table_ = kh.use(FA_POC::table.alias, kh.station().path_of(FA_POC::table), {.exclusive = true});
        if (!list_table_)
            return false;
        // A store that was broken off earlier is completed before the cursor is created, so the
        // list shows the table as it is afterwards.
        os::finish_interrupted_store(kh, *list_table_);
        list_.emplace(*list_table_);
        const int first = kh.dod()[DOD::DOBDU1];
        max_period_ = os::max_period(first);
        build();
        return true;
    }

    void build() {
        grid_ =
            &grid(*list_, {column("T", SMEFA), column("DR", DRUFA), column("Sb.č.", SBOFA, "999999"),
                           column("Č.faktury", CISFA, "9999999999"), column("K úhradě v Kč", ZBYFA, "999 999 999.99"),
                           column("Dodavatel/odběratel", AD1FA), column("Text faktury", AD2FA)})
                 .named("fa_poc")
                 .on_pick([this] { oprava(); })
                 .grow();
        const auto has_row = [this] { return list_->has_row(); };
        add({*grid_,
             buttons({button("nová OF", [this] { oprava("O", true); })
                          .tip("Nová odběratelská faktura")
                          .enabled_when([this] { return filtr_ != "D"; }),
                      button("nová DF", [this] { oprava("D", true); })
                          .tip("Nová dodavatelská faktura")
                          .enabled_when([this] { return filtr_ != "O"; }),
                      button("opravit", [this] { oprava(); }).tip("Opravit fakturu").enabled_when(has_row),
                      button("vymazat", [this] { vymazat(); }).tip("Vymazat akturální fakturu").enabled_when(has_row),
                      button("Uložit do sborníku", [this] { ulozeni(); })
                          .tip("Uloží zadané faktury do seznamu neuhrazených faktur"),
                      button("opis", [this] { opis(); }).tip("Opis seznamu").icon(icons::print), gap(),
                      choice("Filtr:", &filtr_, {{"-", QString("-")}, {"D", QString("D")}, {"O", QString("O")}})
                          .named("filtr")
                          .on_change([this] { filter(); }),
                      cancel_button("konec")})});
    }

    void oprava() {
        if (list_->has_row())
            oprava(list_->row()[SMEFA], false);
    }

    // `direction` matters for a new invoice alone; when correcting, the row already carries its
    // own SMEFA.
    void oprava(const QString& direction, bool is_new) {
        if (!is_new) {
            if (!list_->has_row())
                return;
            Row invoice = list_->row();
            os::Keep keep;
            // Cancelling skips the update, so the stored record keeps its values; the requery
            // below runs either way.
            if (FmpocstavFa1(kh, invoice, max_period_, keep).run())
                list_table_->update(invoice);
            list_->requery();
            grid_->focus();
            return;
        }
        // Declared outside the loop so that the ticks survive from one invoice to the next until
        // the user ends the series.
        os::Keep keep;
        Row invoice = os::new_invoice(kh, list_table_->blank(), direction, max_period_);
        while (FmpocstavFa1(kh, invoice, max_period_, keep).run()) {
            const Row stored = list_table_->append(invoice);
            list_->requery();
            // The requery may leave the cursor elsewhere, so the new invoice is found again by its
            // record number.
            list_->move_to_record(stored.number());
            // The next invoice starts as a blank row filled from the one just stored, and
            // prepare_next then adjusts it according to the ticks in `keep`. Appending it makes a
            // further record instead of changing the previous one.
            invoice = list_table_->blank().copy_from(stored);
            os::prepare_next(invoice, keep);
        }
        grid_->focus();
    }

    void vymazat() {
        if (!list_->has_row() || !kh.ask("Vymazat fakturu ze seznamu?"))
            return;
        // The record is marked as deleted by its number, and the requery then refreshes the list.
        list_table_->set_deleted(list_->row().number(), true);
        list_->requery();
    }

    void filter() {
        // The condition reads filtr_ each time a row is tested. An empty RowFilter lifts the
        // restriction for "-".
        list_->set_filter(filtr_ == "-" ? RowFilter()
                                        : RowFilter([this](const Row& row) { return row[SMEFA] == filtr_; }));
        list_->move_to(0);
    }

    void opis() {
        if (!list_->has_row())
            return;
        // Remembered before printing so that the user returns to the same invoice afterwards.
        const RecordNumber current = list_->row().number();
        os::print_list(kh, *list_table_, filtr_);
        list_->move_to_record(current);
    }

    void ulozeni() {
        if (!kh.ask("Uložit faktury do sborníku ?\nFaktury se založí na konec faktur ze starého roku před faktury ze "
                    "současného roku.\nK akci je potřeba výhradní přístup k souboru faktur\n\nUložit ?")) {
            kh.stop("Faktury nebyly uloženy.");
            grid_->focus();
            return;
        }
        if (os::store(kh, *list_table_, filtr_))
            kh.inform("Nové faktury byly uloženy.");
        // Runs after a failed store as well as after a successful one; only the message above
        // depends on the result.
        release();
    }

    Table* list_table_ = nullptr;
    // Optional because a cursor needs an open table, which exists only once usefiles has got that
    // far.
    std::optional<Cursor> list_;
    KhGrid* grid_ = nullptr;
    // "-" shows both directions, "D" or "O" just one. It also disables the button for new invoices
    // of the hidden direction, and is passed on to printing and storing.
    QString filtr_ = "-";
    int max_period_ = 0;
};

}

void register_opening_state(FormRegister& forms) {
    forms.add<FmpocstavFa>("FMPOCSTAV_FA");
}

}
