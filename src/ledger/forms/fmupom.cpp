/*
 * Prepares reminders for customers with overdue invoices and prints, mails and records them. One
 * BulkReminders object holds the working rows: vyberfa() fills the customers from the two
 * condition bars, and the grid shows them through a cursor. Bulk printing uses the level chosen in
 * this window, whereas jeden() narrows the work to the current customer and lets a modal dialog
 * decide the level or the mailing. Recording a reminder in the invoices is a separate step that
 * follows only when the user agrees. After these actions back_to() reloads the list and restores
 * the position.
 */
#include "dictionary/afm.h"
#include "ledger/bulk_reminders.h"
#include "ledger/forms/ledger_forms.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/lists/condition_bar.h"
#include "ui/windows/form_register.h"
#include "ui/windows/frm_modal.h"

namespace vorn {
namespace {

/// The customer of a reminder, as the address book knows him.
struct Addressee {
    qint64 llcfm = 0;
    QString llna1;
    QString llobe;
    QString llemail;
};

/// What the user does with the reminder of one customer: 1 to 3 prints it at that level, 4 mails it, 0 nothing.
int fmupom1(Kh& kh, Reminders& reminders, const Addressee& customer) {
    using namespace UPOMP;
    // Stays 0 unless one of the four action buttons sets it, so leaving through Storno gives the
    // caller 0.
    int llvrat = 0;
    Cursor list(reminders.list());
    list.move_to(0);
    FrmModal dialog(kh, "fmupom1", "Odeslání upomínky odběrateli");
    // Makes the action of one button. The result is copied into it, while dialog and llvrat are
    // held by reference, which works because both live until dialog.run() has returned.
    const auto close_with = [&](int result) {
        return [&dialog, &llvrat, result] {
            llvrat = result;
            dialog.accept();
        };
    };
    dialog.add({
        row({shown(
                 "Odběratel:", [&] { return customer.llcfm; }, "9999999999")
                 .named("cfm"),
             shown({}, [&] { return customer.llna1; }).named("nazev"),
             shown({}, [&] { return customer.llobe; }).named("obec"),
             shown({}, [&] { return customer.llemail; }).named("email")}),
        grid(list, {column("Vyber", VYBER).tickable(), column("Up.", CUPFA), column("Splatná", DATFA),
                    column("Dnů po", POSPL), column("K úhradě", ZBYFA, "99 999 999.99"),
                    column("Původně", CASFA, "99 999 999.99"), column("Měna", MENAFA), column(text("Odběratel", AD1FA)),
                    column(text("Popis", AD2FA).grow())})
            .named("upomp")
            .lines(10)
            .grow(),
        buttons({label("Tisknout upomínku:"), button("1.upomínka", close_with(1)).named("upom1"),
                 button("2. upomínka", close_with(2)).named("upom2"),
                 button("3. upomínka", close_with(3)).named("upom3"), gap(),
                 button("Odeslat E-mail", close_with(4)).icon(icons::mail).named("odeslat"),
                 cancel_button("Storno").icon(icons::close)}),
    });
    dialog.run();
    return llvrat;
}

/// The dunning desk: every customer with open issued invoices, his reminders printed at once with the others' or by
/// themselves, or mailed, and the inventory of receivables.
class Fmupom final : public FrmParent {
public:
    // The cursor is built on rows that belong to reminders_, so reminders_ has to be declared, and
    // thus constructed, before list_.
    explicit Fmupom(Station& station) : FrmParent(station), reminders_(kh), list_(reminders_.customers()) {
        ensure_reminder_texts(kh);
        using namespace POM2;
        const Date today = kh.datum();
        // Pink needs both an invoice past due and a last reminder dated before today. A customer
        // with 2 overdue invoices reminded yesterday is pink; once the reminder date is today he
        // is not, and neither is one with 0 overdue invoices. The e-mail column has a shade of its
        // own that depends on UPOM_EML instead.
        const auto overdue = [today](const Row& row) { return row[POC_SPL] > 0 && row[UPOM_DAT] < today; };
        const auto pink = [&](GridColumn column) { return column.background(qRgb(255, 200, 220), overdue); };
        grid_ =
            &grid(list_,
                  {pink(column("Vyber", VYBER).tickable()),
                   column("E-mail", UPOM_ADR)
                       .width(22)
                       .background(qRgb(190, 240, 250), [](const Row& row) { return row[UPOM_EML]; }),
                   pink(column("Dat. eml.", UPOM_DAT, "99.99.9999")), pink(column("Číslo odb.", CFMFA, "9999999999")),
                   pink(column("Název odběratele", FNA1).width(24).stretch()),
                   pink(column("Adresa odběratele", FOBE).width(14)), pink(column("Počet", POCET, "999")),
                   pink(column("Částka v Kč", ZBYFA, "99 999 999.99")), pink(column("Poč.po spl.", POC_SPL, "999")),
                   pink(column("V Kč po spl.", CAS_SPL, "99 999 999.99"))})
                 .on_menu([this] { tick_menu(); })
                 .named("pom2")
                 .lines(14)
                 .grow();
        add({
            row({due_, customers_, button("Vybrat", [this] { vyberfa(); }).named("vybrat")}),
            row({options("Text:", &level_, {{"1. upomínka", 1}, {"2. upomínka", 2}, {"3. upomínka", 3}})
                     .across()
                     .named("uroven"),
                 date("Tisk dne:", &lldat_).named("lldat"), check_box("Tisknout vaši adresu", &ihlav_).named("ihlav")}),
            *grid_,
            buttons(
                {button(" Tisk", [this] { tisk(); }).tip("Tisk upomínky").icon(icons::print).named("tisk"),
                 button("Inventura", [this] { inventura(); }).tip("Tisk inventury pohledávek").named("inventura"),
                 button(" Odběratel", [this] { odberatel(); }).tip("Otevře kartu odběratele").named("odberatel_karta"),
                 button(" E-mail", [this] { jeden(); })
                     .tip("Odeslat e-mail s upomínkou")
                     .icon(icons::mail)
                     .named("email"),
                 gap(), cancel_button(" Konec")}),
        });
        // Comes last because it gives the focus to grid_, which has to be set by then. The window
        // thus opens with the customers that meet the default conditions.
        vyberfa();
    }

private:
    // Gathers the customers anew by the current conditions. The cursor has to be requeried after
    // that, since the rows under it have been replaced, and it starts again from the first.
    void vyberfa() {
        reminders_.vyberfa(choice());
        list_.requery();
        list_.move_to(0);
        grid_->focus();
    }

    /// Stays on the row that was current, or goes to the first.
    void back_to(int position) {
        list_.requery();
        // Position 7 in a list that now has 5 rows falls back to 0, and so does any position in an
        // empty list.
        list_.move_to(position < list_.size() ? position : 0);
        grid_->focus();
    }

    void tick_menu() {
        if (!list_.has_row())
            return;
        const int position = list_.position();
        const auto chosen = kh.prompts().choose(
            {}, {kh.tx("Označit vše"), kh.tx("Zrušit označení všech"), kh.tx("Označit odsud dolů")});
        if (!chosen)
            return;
        MemoryRows& customers = reminders_.customers();
        // The answers count from 0: tick all, clear all, tick from here down. Only the third looks
        // at the position: with position 3 the rows numbered 4 and up are ticked, and rows 1 to 3
        // keep the tick they had. The value written is false just for answer 1.
        for (Row row : customers.rows())
            if (*chosen != 2 || row.number() > position)
                customers.update(row.set(POM2::VYBER, *chosen != 1));
        back_to(position);
    }

    void tisk() {
        const int position = list_.position();
        reminders_.tisk(level_, lldat_, ihlav_);
        // Printing alone does not mark the invoices. The question comes after it, so that the user
        // can look at the result first, and the level recorded is the one that was printed.
        if (kh.ask("Zaznamenat upomínku do faktur ?"))
            reminders_.record_bulk(level_);
        back_to(position);
    }

    void inventura() {
        const int position = list_.position();
        const auto chosen = kh.prompts().choose({}, {kh.tx("Tisk seznamu"), kh.tx("Tisk označených")});
        if (!chosen)
            return;
        // The whole list is printed from the rows as gathered, while the print of the ticked
        // customers also takes the current conditions.
        if (*chosen == 0)
            reminders_.tisk_seznamu(ihlav_);
        else
            reminders_.tisk_oznacenych(choice(), ihlav_);
        back_to(position);
    }

    void odberatel() {
        if (list_.has_row())
            frm_reg(kh, "FMAFM1", list_[POM2::CFMFA]);
    }

    // Handles the reminder of the current customer alone. The level comes from the dialog's answer
    // and not from level_, but the print day and the address setting are shared with the bulk
    // print. With answer 0 nothing is printed, mailed or recorded, and only the list is reloaded.
    void jeden() {
        if (!list_.has_row())
            return;
        const int position = list_.position();
        const qint64 number = list_[POM2::CFMFA];
        // The list is a working copy, so the customer may be gone from the address book by now;
        // without his card there is no address to show or mail to.
        const auto partner = kh.table(AFM::table).find(AFM::FCIS, number);
        if (!partner) {
            kh.stop("Odběratel č. " + QString::number(number) + " už není v adresáři.");
            return;
        }
        const Addressee customer{number, (*partner)[AFM::FNA1], (*partner)[AFM::FOBE], (*partner)[AFM::UPOM_ADR]};
        // Has to precede the dialog, which shows the rows of reminders_.one() and not those of the
        // bulk list.
        reminders_.vyber_odberatele(number);
        const int llvrat = fmupom1(kh, reminders_.one(), customer);
        if (llvrat >= 1 && llvrat <= 3) {
            reminders_.one().tisk_upom(llvrat, number, lldat_, ihlav_);
            if (kh.ask("Zaznamenat upomínku do faktur ?"))
                reminders_.record_one(llvrat, number);
        } else if (llvrat == 4) {
            // A mailed reminder is recorded as level 1, whatever level the window has set for
            // printing.
            reminders_.email(customer.llemail);
            if (kh.ask("Zaznamenat upomínku do faktur ?"))
                reminders_.record_one(1, number);
        }
        back_to(position);
    }

    /// The conditions as they stand.
    BulkReminderChoice choice() const {
        // The bounds are handed over even when their condition is switched off; the by_due and
        // by_customer flags tell whether they count.
        return {.by_due = due_.is_on(),
                .due_from = due_.from().to_date(),
                .due_to = due_.to().to_date(),
                .by_customer = customers_.is_on(),
                .customer_from = customers_.from().to_int64(),
                .customer_to = customers_.to().to_int64()};
    }

    BulkReminders reminders_;
    Cursor list_;
    ConditionBar& due_ = cnt_interval("Data splatnosti", Date(1999, 1, 1), kh.datum(), "99.99.9999").named("splatnost");
    // The upper bound of ten nines does not fit in 32 bits, so both bounds are given as qint64.
    ConditionBar& customers_ =
        cnt_interval("Čísla odběr.:", qint64(0), qint64(9'999'999'999), "9999999999").named("odberatele");
    int level_ = 1;
    Date lldat_ = kh.datum();
    bool ihlav_ = true;
    KhGrid* grid_ = nullptr;
};

}

void register_bulk_reminders(FormRegister& forms) {
    forms.add<Fmupom>("FMUPOM");
}

}
