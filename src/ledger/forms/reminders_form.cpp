/*
 * Lets the user pick a customer, see the invoices selected for a reminder, tick them, and print or
 * mail the reminder. The Reminders object owns the selection, and the grid shows it through a
 * cursor on its list. Settling a customer refills that selection; printing or mailing works from
 * it and, if the user agrees, records the reminder on the invoices. After each such step the
 * cursor is requeried, because the rows change beneath it.
 */
#include "dictionary/afm.h"
#include "ledger/forms/ledger_forms.h"
#include "ledger/reminders.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace UPOMP;

/// Reminders to one customer, printed at a level or sent by e-mail, and recorded on the invoices.
class Fmupomj final : public FrmParent {
public:
    // The cursor is made from the list inside reminders_, so reminders_ must stay declared before
    // list_. day_ is declared later still, but has its value before the body below uses it.
    explicit Fmupomj(Station& station) : FrmParent(station), reminders_(kh), list_(reminders_.list()) {
        reminders_.vyberfa(0, day_);
        list_.move_to(0);
        grid_ = &grid(list_, {column("Vyber", VYBER).tickable(), column("Up.", CUPFA), column("Splatná", DATFA),
                              column("Dnů po", POSPL), column("K úhradě", ZBYFA, "99 999 999.99"),
                              column("Původně", CASFA, "99 999 999.99"), column("Měna", MENAFA),
                              column(text("Odběratel", AD1FA)), column(text("Popis", AD2FA).grow()),
                              column(number("Var.s.", CISFA, "9999999999"))})
                     .named("upomp")
                     .grow();
        add({row({partner("Odběratel:", &customer_).named("cfm").on_settled([this] { choose_customer(); }),
                  shown({}, [this] { return name_; }).named("nazev"), shown({}, [this] { return town_; }).named("obec"),
                  shown({}, [this] { return address_; }).named("email")}),
             row({date("Dne:", &day_).named("dne"), check_box("Vaši adresu", &own_address_).named("ihlav")}),
             buttons({label("Tisknout upomínku:"), button("1.upomínka", [this] { print(1); }).named("upom1"),
                      button("2. upomínka", [this] { print(2); }).named("upom2"),
                      button("3. upomínka", [this] { print(3); }).named("upom3"), gap(),
                      button("Odeslat E-mail", [this] { mail(); }).icon(icons::mail).named("odeslat"),
                      cancel_button({}).icon(icons::close)}),
             *grid_});
    }

private:
    void choose_customer() {
        // With no customer given, the previous name and selection stay on screen.
        if (customer_ == 0)
            return;
        const auto found = kh.table(AFM::table).find(AFM::FCIS, customer_);
        name_ = found ? (*found)[AFM::FNA1] : QString("???");
        town_ = found ? (*found)[AFM::FOBE] : QString();
        address_ = found ? (*found)[AFM::UPOM_ADR] : QString();
        reminders_.vyberfa(customer_, day_);
        list_.requery();
        list_.move_to(0);
    }

    void print(int level) {
        reminders_.tisk_upom(level, customer_, day_, own_address_);
        // Asked after printing, so a spoiled print can be left unrecorded and repeated.
        if (kh.ask("Zaznamenat upomínku do faktur ?"))
            reminders_.record_printed(level, customer_);
        back_to_list();
    }

    void mail() {
        // Uses the address found by choose_customer, which is empty until a customer is settled.
        reminders_.email_upom(address_);
        if (kh.ask("Zaznamenat upomínku do faktur ?"))
            reminders_.record_mailed();
        back_to_list();
    }

    void back_to_list() {
        list_.requery();
        list_.move_to(0);
        grid_->focus();
    }

    Reminders reminders_;
    Cursor list_;
    qint64 customer_ = 0;
    // Starts as the program's current date. A changed day goes into the next print and into the
    // selection made when a customer is next settled.
    Date day_ = kh.datum();
    bool own_address_ = true;
    QString name_;
    QString town_;
    QString address_;
    KhGrid* grid_ = nullptr;
};

}

void register_reminders(FormRegister& forms) {
    forms.add<Fmupomj>("FMUPOMJ");
}

}
