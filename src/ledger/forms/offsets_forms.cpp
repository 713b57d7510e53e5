/*
 * Manages offsets of receivables against payables in two windows and a booking dialog. FmZapoc
 * lists the stored offsets by state and approves, deletes or books the current one; FmZapoc1
 * prepares a single offset, leaving its rules to an OffsetEditor and keeping only the controls and
 * the cursor. The list opens the second window with the offset's identity, and a saved identity
 * comes back through aktualizuj(). Booking runs in strict order: the booking is prepared, the user
 * confirms it in fmzapoc_uc(), which returns the locks, and the entry is made while those locks
 * are held.
 */
#include "ledger/forms/offsets_forms.h"

#include "dictionary/zapocty.h"
#include "frame/kh.h"
#include "ledger/forms/ledger_forms.h"
#include "ledger/offset_editor.h"
#include "ledger/offsets.h"
#include "posting/kinds.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/style.h"
#include "ui/windows/edit_conflicts.h"
#include "ui/windows/form_register.h"
#include "ui/windows/rows_look.h"

namespace vorn {
namespace {

/// The offsets of receivables against payables, by state, with their approval, deletion and booking.
class FmZapoc final : public FrmParent {
public:
    // The values run from 1 in the order of the captions of the state choice, which writes its
    // number into filter_. A new state has to be added at the same place in both.
    enum Filter { Proposed = 1, Approved, All };

    explicit FmZapoc(Station& station) : FrmParent(station), list_(kh.table(ZAPOCTY::table)) {
        using namespace ZAPOCTY;
        const auto on_row = [this] { return list_.has_row(); };
        // Approval, deletion and booking are open only for an offset not yet booked. The test for
        // a row comes first, because the list may be empty and there would be no field to read.
        const auto open = [this] { return list_.has_row() && !list_[ZUCT]; };
        grid_ = &grid(list_, {column("Číslo", ZCISLO, "9999999999"), column("Ze dne", ZDATUM), column("Partner", ZCFM1),
                              column("Název", ZFNA1).stretch(), column("Stav", ZSTAV)})
                     .on_pick([this] { otevrit(); })
                     .named("zapocty")
                     .lines(16)
                     .grow(Qt::Horizontal | Qt::Vertical);
        add({row({choice("Stav:", &filter_, {"Neodsouhlasené", "Nezaúčtované", "Všechny"})
                      .named("stav")
                      .on_change([this] { apply_filter(); })}),
             *grid_,
             buttons({button(" Otevřít", [this] { otevrit(); })
                          .icon(icons::open)
                          .tip("Zobrazit doklad")
                          .enabled_when(on_row)
                          .named("otevrit"),
                      button(" Nový", [this] { frm_reg(kh, "FMZAPOC1", 0, QString()); })
                          .icon(icons::add)
                          .tip("Nový doklad")
                          .named("novy"),
                      button(" Odsouhlasit", [this] { run(odsouhlasit_zapocet); })
                          .icon(icons::ok)
                          .tip("Potvrdit odsouhlasení zápočtu")
                          .enabled_when(open)
                          .named("odsouhlasit"),
                      button(" Smazat", [this] { run(smazat_zapocet); })
                          .icon(icons::remove)
                          .tip("Smazat zápočet (bez zaúčtování)")
                          .enabled_when(open)
                          .named("smazat"),
                      button(" Zaúčtovat", [this] { zauctuj(); })
                          .icon(icons::post)
                          .tip("Zaúčtuje zápočet")
                          .enabled_when(open)
                          .named("zauctovat"),
                      gap(), cancel_button(" Konec").icon(icons::close)})});
        // Applied once the grid is in place, so that the window opens on the offsets not yet
        // approved.
        apply_filter();
    }

    /// Makes the offset current, or keeps the current row where it is not listed.
    void nastav(const QString& offset_id) {
        // The number of the current row is taken before the requery, which may move the cursor or
        // drop the row; 0 stands for no row.
        const RecordNumber before = list_.has_row() ? list_.row().number() : 0;
        list_.requery();
        // The offset may be found in the table and still be left out by the filter. Say the list
        // shows unapproved offsets and the current one has just been approved: neither move below
        // finds it, as both look for the same record, and the cursor goes to the first row. A
        // deleted offset is not found at all and ends the same way.
        if (const auto offset = kh.table(ZAPOCTY::table).find(ZAPOCTY::ID, offset_id);
            offset && list_.move_to_record(offset->number()))
            return;
        if (before == 0 || !list_.move_to_record(before))
            list_.move_to(0);
    }

private:
    /// A saved offset becomes the current row.
    void aktualizuj(const QString& identity) override {
        // Identities of offsets begin with Z; those of other documents saved elsewhere in the
        // program leave the list alone.
        if (identity.startsWith(u'Z'))
            nastav(identity);
    }

    /// The offsets that other stations saved; the list takes them afresh as it is shown.
    bool look_again() override { return looks_.changed(); }

    void apply_filter() {
        using namespace ZAPOCTY;
        // An approved offset has ZSOU set and ZUCT not yet, so booked offsets appear only under
        // the last choice, where the empty predicate removes the filter.
        switch (filter_) {
        case Proposed:
            list_.set_filter([](const Row& row) { return !row[ZSOU]; });
            break;
        case Approved:
            list_.set_filter([](const Row& row) { return row[ZSOU] && !row[ZUCT]; });
            break;
        default:
            list_.set_filter({});
        }
        list_.move_to(0);
    }

    QString current_id() const { return list_.has_row() ? list_[ZAPOCTY::ID] : QString(); }

    void otevrit() {
        if (list_.has_row())
            frm_reg(kh, "FMZAPOC1", list_[ZAPOCTY::ZCISLO], current_id());
    }

    // Runs one action on the current offset. The identity is read beforehand, since after a
    // deletion there is no row to take it from. The action's result is not used: the list is
    // reloaded whether it succeeded or not.
    void run(bool (*action)(Kh&, const QString&)) {
        const QString id = current_id();
        action(kh, id);
        nastav(id);
        grid_->focus();
    }

    // Takes the current offset through preparation, confirmation and booking. Leaving at the
    // preparation changes nothing in the list, while a booking that was tried is followed by a
    // reload even when it returned false; the closing message appears only on success.
    void zauctuj() {
        const QString id = current_id();
        if (id.isEmpty())
            return;
        auto booking = prepare_booking(kh, id);
        if (!booking)
            return;
        // Declared outside the block because the result is needed after the locks are gone.
        bool booked = false;
        {
            // The locks live only in this block, so they are not held while the list reloads and
            // the message waits for the user. The dialog also fills in the booking, which is then
            // posted with the values entered there.
            const PostingLocks locks = fmzapoc_uc(kh, *booking);
            if (!locks) {
                kh.stop("Zápočet nebyl zaúčtován.");
                return;
            }
            booked = zauctovat_zapocet(kh, locks, *booking);
        }
        nastav(id);
        if (booked)
            kh.inform("Zápočet byl zaúčtován.");
        grid_->focus();
    }

    Cursor list_;
    // Starts from the rows of list_, so it has to be declared after it.
    RowsLook looks_{list_.rows()};
    int filter_ = Proposed;
    KhGrid* grid_ = nullptr;
};

/// One offset being prepared: the partner, the invoices ticked and their amounts, and the texts of its document.
class FmZapoc1 final : public FrmParent {
public:
    // The identity arrives as text in par1 and is empty for a new offset. The cursor is built on
    // rows inside editor_, which therefore has to be declared before list_.
    FmZapoc1(Station& station, const FormArguments& arguments)
        : FrmParent(station), editor_(kh), offset_id_(arguments.par1.to_text().trimmed()),
          list_(editor_.zapocet.pomzap) {
        declare();
    }

private:
    bool usefiles() override {
        // A new offset skips the loading and starts with the editor as constructed. For a stored
        // one, a failed load returns false before the cursor is touched.
        if (!offset_id_.isEmpty() && !editor_.nacti(offset_id_))
            return false;
        list_.requery();
        list_.move_to(0);
        return true;
    }

    void declare() {
        using namespace POMZAP;
        // The balance is shaded by its sign, so that the side that owes more shows at a glance.
        balance_box_ = &shown(
                            "Rozdíl:",
                            [this] {
                                // Computed whenever the box is refreshed, so the figure and its
                                // shade always come from the same value.
                                const Decimal balance = editor_.rozdil();
                                // The value may be asked for before the box has its widget; then
                                // only the number is returned and the shade waits for a later
                                // call.
                                if (balance_box_->widget())
                                    balance_box_->edit().setProperty(box_background_property,
                                                                     QColor(balance.is_zero() ? qRgb(225, 245, 225)
                                                                            : balance < 0     ? qRgb(255, 225, 215)
                                                                                              : qRgb(220, 235, 255)));
                                return balance;
                            },
                            "999 999 999.99")
                            .named("rozdil");
        // Asks the editor each time instead of keeping the answer, because the controls are
        // declared before usefiles() loads the offset and its state is known.
        const auto writable = [this] { return !editor_.is_read_only(); };
        const auto received = [](const Row& item) { return item[SMEFA] == invoice_side::received; };
        const auto elsewhere = [this](const Row& item) { return editor_.is_held_elsewhere(item); };
        const QString amounts = "999 999 999.99";
        grid_ = &grid(list_, {column("Vyber", VYBERFA).tickable([this] { ticked(); }, writable),
                              column("Var.symbol", CISFA, "9999999999"), column("Dat.od./př.", PRIFA),
                              column("Splatnost", DATFA), column("Původně", CASFA, amounts),
                              column("K úhradě", ZBYFA, amounts), column("Druh", DRUFA),
                              column(amount("Započteno", ZAPOCFA)), column("Měna", MENAFA),
                              column("V zápočtu", ZAPOCET, "9999999999").background(qRgb(255, 170, 170), elsewhere)})
                     .background(qRgb(255, 235, 215), received)
                     .background(qRgb(225, 240, 255), [received](const Row& item) { return !received(item); })
                     .read_only_when([this] { return editor_.is_read_only(); })
                     .on_menu([this] { fit(); })
                     .fixed_columns()
                     .named("pomzap")
                     .lines(12)
                     .grow(Qt::Horizontal | Qt::Vertical);

        Row& offset = editor_.zapocet.row;
        // Controls below that name only a field, such as ZDATUM, work on this row, so the binding
        // has to come before them. The row belongs to editor_ and lives as long as the window.
        bind_to(offset);
        editor_.zapocet.captions = captions_of(*this);
        using namespace ZAPOCTY;
        const auto read_only = [this] { return editor_.is_read_only(); };
        // The pointer is kept so that opened() can put the focus here. When a partner is settled
        // the editor is told, as it is for the second partner below.
        partner_box_ = &partner("Odběratel:", ZCFM1)
                            .on_settled([this] { editor_.partner1_accepted(); })
                            .read_only_when(read_only)
                            .named("zcfm1");
        add({row({shown("Číslo zápočtu:", ZCISLO, "9999999999").named("zcislo"),
                  date("ze dne:", ZDATUM).read_only_when(read_only).named("zdatum"),
                  choice("Druh zápočtu:", {offset, DRUH},
                         {{"Dohoda o započtení ...", OffsetEditor::Agreement},
                          {"Jednostranný zápočet", OffsetEditor::Unilateral}})
                      .enabled_when(writable)
                      .on_change([this] { editor_.choose_kind(editor_.zapocet[DRUH]); })
                      .named("druh"),
                  date("ke dni:", KE_DNI).read_only_when(read_only).named("ke_dni")}),
             row({*partner_box_, shown({}, ZFNA1).grow().named("zfna1"),
                  partner("Dodavatel:", ZCFM2)
                      .on_settled([this] { editor_.partner2_accepted(); })
                      .read_only_when(read_only)
                      .named("zcfm2"),
                  shown({}, [this] { return editor_.zapocet.zfna2(); }).grow().named("zfna2")}),
             row({check_box("Splatnost:", &editor_.by_due_date).named("splatnost"),
                  date({}, &editor_.due_from).tip("Počáteční datum").enabled_when([this] {
                      return editor_.by_due_date;
                  }),
                  date({}, &editor_.due_to).tip("Konečné datum").enabled_when([this] { return editor_.by_due_date; }),
                  check_box("VS:", &editor_.by_symbol).named("vs"),
                  number({}, &editor_.symbol_from, "9999999999").enabled_when([this] { return editor_.by_symbol; }),
                  number({}, &editor_.symbol_to, "9999999999").enabled_when([this] { return editor_.by_symbol; }),
                  button("Vybrat", [this] { vyber(false); }).enabled_when(writable).named("vybrat"),
                  button("přidat", [this] { vyber(true); }).named("pridat").for_viewers()}),
             *grid_,
             row({*balance_box_, label("(informativní údaj bez ohledu na měnu)"), gap(),
                  button(" označ vše", [this] { all(true); })
                      .icon(icons::select_all)
                      .tip("Označit vše")
                      .enabled_when(writable)
                      .named("oznac"),
                  button(" odznačit vše", [this] { all(false); })
                      .icon(icons::select_none)
                      .tip("Odznačit vše")
                      .enabled_when(writable)
                      .named("odznac")}),
             buttons({button("Oprava textu zápočtu", [this] { texts(); }).enabled_when(writable).named("texty"), gap(),
                      button(" Uložit", [this] { uloz(); })
                          .icon(icons::save)
                          .tip("Uložení dokladu")
                          .key("Ctrl+Return")
                          .enabled_when(writable)
                          .named("ulozit"),
                      button(" Opis", [this] { editor_.opis(); })
                          .icon(icons::print)
                          .tip("Opis dokladu")
                          .for_viewers()
                          .named("opis"),
                      button(" Export", [this] { editor_.export_xls(); })
                          .icon(icons::export_file)
                          .tip("Export seznamu faktur do souboru XLS")
                          .for_viewers()
                          .named("export"),
                      cancel_button(" Konec").icon(icons::close).tip("Konec bez uložení")})});
    }

    void opened() override {
        // A new offset begins with the choice of the partner; a stored one keeps the usual focus.
        if (editor_.is_new())
            partner_box_->focus();
    }

    bool may_close() override {
        // The tests run from left to right, so a saved or read-only offset closes without a
        // question. Otherwise the user is asked even if nothing was changed, as no record of
        // changes is kept here.
        return saved_ || editor_.is_read_only() || kh.ask("Opustit bez uložení případných změn ?");
    }

    // Fills the grid by the conditions above it. The argument is false from the button that
    // selects and true from the one that adds; the editor decides what it means for the rows
    // already there.
    void vyber(bool keep) {
        editor_.vyber(keep);
        list_.requery();
        list_.move_to(0);
    }

    void ticked() {
        // The tick goes through the editor with the row's number, so that the editor can deal with
        // whatever else depends on it.
        if (list_.has_row())
            editor_.tick(list_.row().number(), list_[POMZAP::VYBERFA]);
    }

    /// A right click in the amount of a ticked row.
    void fit() {
        // The menu event comes from the whole grid, so a right click counts only when the amount
        // to offset is the current column; elsewhere it does nothing.
        if (list_.has_row() && grid_->current_column() == grid_->column_of(POMZAP::ZAPOCFA.name))
            editor_.fit(list_.row().number());
    }

    // The parameter hides the method ticked() within this body. Both directions go through the
    // editor and not through the cursor.
    void all(bool ticked) {
        if (ticked)
            editor_.tick_all();
        else
            editor_.untick_all();
        grid_->focus();
    }

    void texts() {
        using namespace ZAPOCTY;
        OffsetEditor::Kind kind = OffsetEditor::Kind(int(editor_.zapocet[DRUH]));
        QString heading = editor_.zapocet[ZNADPIS];
        // The standard heading is proposed only for an agreement whose heading is blank or just
        // spaces; a unilateral offset without one opens with it empty. The proposal reaches the
        // offset only if the user confirms the dialog.
        if (heading.trimmed().isEmpty() && kind == OffsetEditor::Agreement)
            heading = default_offset_heading;
        const auto edited = edit_zap(kh, {heading, editor_.zapocet[ZTEXT], editor_.zapocet[ZTEXTP]});
        if (!edited)
            return;
        // The three texts come back together, so a cancelled dialog leaves all of them as they
        // were.
        editor_.zapocet.set(ZNADPIS, edited->nadpis);
        editor_.zapocet.set(ZTEXT, edited->hlavicka);
        editor_.zapocet.set(ZTEXTP, edited->paticka);
    }

    // Saves and closes the window, or stays open when the editor refuses. After a refusal the rows
    // and controls are shown again, since the attempt may have changed them.
    void uloz() {
        if (!editor_.uloz()) {
            // What another station stored, and the user kept, is shown with the user's other edits.
            const int position = list_.position();
            list_.requery();
            // Keeps the position within the reloaded list: position 7 of 5 rows becomes 4. For an
            // empty list the inner max gives 0 instead of -1, because std::clamp needs an upper
            // bound not below the lower one.
            list_.move_to(std::clamp(position, 0, std::max(0, list_.size() - 1)));
            refresh();
            return;
        }
        // Set before the request to close, because may_close() would otherwise ask about leaving
        // without saving.
        saved_ = true;
        request_close();
    }

    OffsetEditor editor_;
    QString offset_id_;
    Cursor list_;
    KhGrid* grid_ = nullptr;
    // This pointer and the next one are set in declare(); the controls they point to are not
    // deleted here.
    Control* partner_box_ = nullptr;
    PlainBox* balance_box_ = nullptr;
    bool saved_ = false;
};

}

// Lets the user complete the booking and returns the locks under which it may be posted. Empty
// locks mean that the dialog was left without a confirmed booking, so the caller has to test them
// before posting. The booking is changed in place, even by a dialog that is cancelled later.
PostingLocks fmzapoc_uc(Kh& kh, OffsetBooking& booking) {
    // An alias and not a copy: the account, cost centre and job typed below land directly in the
    // booking.
    Assignment& clearing = booking.account;
    // Declared before the dialog and filled from its button, so the locks survive the dialog and
    // can be handed to the caller.
    PostingLocks locks;
    FrmModal dialog(kh, "fmzapoc_uc", "Zaúčtování zápočtu");
    dialog.add({heading("Zaúčtovat zápočet " + QString::number(booking.number) + " " + booking.partner + " ?"),
                date("Jako datum úhrady faktur použít:", &booking.datum).named("zapoc_datum"),
                row({account("Proti účtu /střed. /zak:", &clearing.ucet).named("qucet"),
                     centre("/", &clearing.str).for_account(&clearing.ucet).named("qstr"),
                     job("/", &clearing.zak).for_account(&clearing.ucet).named("qzak")}),
                text("Spárovací znak:", &booking.sparzn, "!!!!!!!!!!").length(10).named("qsparzn"),
                buttons({ok_button(" zaúčtovat",
                                   [&] {
                                       // The result tells the button whether the confirmation
                                       // succeeded. A later attempt assigns over the locks of the
                                       // earlier one, so the caller gets the outcome of the last.
                                       locks = confirm_booking(kh, booking);
                                       return bool(locks);
                                   })
                             .named("zauctovat"),
                         cancel_button(" konec")})});
    dialog.run();
    return locks;
}

// The list opens the editor by the name FMZAPOC1, both for a new offset and for a stored one, so
// that string has to match the calls above.
void register_offsets(FormRegister& forms) {
    forms.add<FmZapoc>("FMZAPOC");
    forms.add<FmZapoc1>("FMZAPOC1");
}

}
