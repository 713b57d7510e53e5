/*
 * Offers four report dialogs over the open invoices of the ledger. Each one binds its controls
 * straight to the fields of its choice or report object, so tiskni() finds there what the user
 * entered and passes it on to the ledger code that does the printing. The print bar and the call
 * of tiskni() belong to the common base, ReportDialog. No dialog here writes to the ledger itself.
 */
#include "ledger/forms/ledger_reports.h"

#include "dictionary/dod.h"
#include "ledger/foreign_remainders.h"
#include "ledger/invoice_balances.h"
#include "ledger/payment_forecast.h"
#include "ledger/receivable_blocks.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/lists/report_dialog.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

/// The open balances of the ledger, now or at the end of a period.
class Fmzustfa final : public ReportDialog {
public:
    explicit Fmzustfa(Station& station) : ReportDialog(station), report_(InvoiceBalances::proposed(kh)) {
        // The controls write into report_ itself, which was filled with proposed values before
        // this body runs; the dialog therefore opens with those values and needs no copying back
        // before the print.
        add({options("Zadejte způsob tisku zůstatků:", &report_.shape,
                     {"Souhrny podle druhů", "Souhrny podle druhů a účtů", "Položkově podle účtů",
                      "Položkově podle účtů a středisek"})
                 .named("volxx"),
             row({check_box("Stav na konci období:", &report_.as_at).named("qobd"),
                  period({}, &report_.obdobi).bounds(1, 14).named("obdobi").enabled_when([this] {
                      // The period counts only for a state at the end of a period, so its box is
                      // open only while as_at is ticked. It accepts 1 to 14.
                      return report_.as_at;
                  })}),
             options("Výběr faktur:", &report_.vyber, {"Všechny faktury", "Jen dodavatelské", "Jen odběratelské"})
                 .named("vyber_fa"),
             check_box("Včetně zálohových", &report_.zalohove).named("qzal"), print_bar()});
    }

private:
    bool tiskni(const QString& soubor) override { return report_.tiskni(kh, soubor); }

    InvoiceBalances report_;
};

/// The money at hand against the open invoices as they fall due.
class Fmbilance final : public ReportDialog {
public:
    explicit Fmbilance(Station& station) : ReportDialog(station), forecast_(PaymentForecast::proposed(kh)) {
        // All three dates are fields of the proposed forecast: one day for the cash and bank
        // balances, and a range of due dates for the invoices.
        add({date("Datum zůstatků pokladny a banky:", &forecast_.datump).named("datump"),
             from_to(date("Data splatností faktur:", &forecast_.datum1).tip("Počáteční datum").named("datum1"),
                     date({}, &forecast_.datum2).tip("Konečné datum").named("datum2")),
             print_bar()});
    }

private:
    bool tiskni(const QString& soubor) override { return forecast_.tiskni(kh, soubor); }

    PaymentForecast forecast_;
};

/// The issued invoices of the ledger by the blocks of their tax treatment, as at a day.
class Fmbloky final : public ReportDialog {
public:
    explicit Fmbloky(Station& station) : ReportDialog(station) {
        add({label("Výběr sestavy:"), check_box("Nesplňující", &unqualified_).named("nesplnujici"),
             check_box("Konkurzy", &insolvency_).named("konkurzy"),
             check_box("Malé pohledávky do 30 tis. za dlužníka", &small_).named("male"),
             check_box("Nežalováno u soudu do 200 tis.", &unsued_).named("nezalovano"),
             check_box("Žalováno u soudu", &sued_).named("zalovano"),
             date("Splatnosti počítat ke dni:", &day_).named("datum"), print_bar()});
    }

private:
    bool tiskni(const QString& soubor) override {
        // Collects the numbers of the ticked groups. With the boxes as they open, the set holds
        // Insolvency, Small, UnsuedOverdue and Sued, and lacks Unqualified.
        std::set<int> groups;
        // Only the first pair spells out its type; the other braces take theirs from it, so the
        // first entry has to keep it if the list is rearranged.
        for (const auto& [chosen, group] : {std::pair{unqualified_, int(Unqualified)},
                                            {insolvency_, int(Insolvency)},
                                            {small_, int(Small)},
                                            {unsued_, int(UnsuedOverdue)},
                                            {sued_, int(Sued)}})
            if (chosen)
                groups.insert(group);
        // With no box ticked the set is empty and is passed on as it is; this dialog does not stop
        // the print.
        return tiskni_bloky(kh, day_, groups, soubor);
    }

    Date day_ = kh.datum();
    // The one group that is not ticked when the dialog opens.
    bool unqualified_ = false;
    bool insolvency_ = true;
    bool small_ = true;
    bool unsued_ = true;
    bool sued_ = true;
};

/// The open foreign-currency invoices with their remainders revalued at today's rates.
class T0faktz final : public ReportDialog {
public:
    explicit T0faktz(Station& station) : ReportDialog(station) {
        const int lowest = kh.dod()[DOD::DOBD];
        // Both ends start at the same period, so a print without changes covers that single
        // period, for instance 3 to 3.
        choice_.from = choice_.to = lowest;
        add({from_to(period("Období vystavení faktur:", &choice_.from).named("obdobi1"),
                     period({}, &choice_.to).named("obdobi2")),
             options("Výběr faktur pro tisk:", &choice_.side,
                     {{"Vše", int(ForeignRemainderChoice::All)},
                      {"Dodavatelé", int(ForeignRemainderChoice::Received)},
                      {"Odběratelé", int(ForeignRemainderChoice::Issued)}})
                 .named("vyber"),
             text("Výčet druhů faktur:", &choice_.kinds).length(40).named("druhy"), print_bar()});
    }

private:
    bool tiskni(const QString& soubor) override { return tiskni_zahranicni(kh, choice_, soubor); }

    ForeignRemainderChoice choice_;
};

}

// These names are the keys by which the forms are opened, so a renamed class has to keep its
// string.
void register_ledger_reports(FormRegister& forms) {
    forms.add<Fmbloky>("FMBLOKY");
    forms.add<T0faktz>("T0FAKTZ");
    forms.add<Fmzustfa>("FMZUSTFA");
    forms.add<Fmbilance>("FMBILANCE");
}

}
