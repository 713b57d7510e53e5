/*
 * Gathers the conditions for printing the bank's statements and passes them to the print with the
 * chosen shape. Each condition is a bar that can be ticked, and the account is picked from a list
 * built when the dialog is made. The shape governs the rest: for daily turnovers the conditions on
 * single items are unticked, disabled and left out of what chosen returns. Printing reads the
 * controls at that moment, so nothing has to be kept in step beforehand.
 */
#include "bank/forms/bank_book_dialog.h"

#include "bank/bank_book.h"
#include "dictionary/dod.h"
#include "dictionary/platby.h"
#include "dictionary/uctyb.h"
#include "frame/copytoxls.h"
#include "ui/lists.h"
#include "ui/lists/condition_range.h"
#include "ui/lists/report_dialog.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

/// The bank's statements, of one account or of all, of the items that the ticked conditions select, in three shapes,
/// and the daily turnovers of the year.
class T0bank final : public ReportDialog {
public:
    explicit T0bank(Station& station) : ReportDialog(station) {
        std::vector<Row> accounts = kh.table(UCTYB::table).rows();
        // A stable sort keeps accounts with the same code in the order of the table.
        std::ranges::stable_sort(accounts, {}, [](const Row& account) { return account[UCTYB::DRUUC]; });
        // An empty code stands for all accounts and is also the initial value of ozn_uct_, so the
        // dialog opens on this choice.
        Choices account_choices{{"Všechny", QString()}};
        for (const Row& account : accounts)
            account_choices.emplace_back(account[UCTYB::DRUUC] + "-" + account[UCTYB::NAZUC].trimmed(),
                                         account[UCTYB::DRUUC]);
        // The daily turnovers sum whole days, which the conditions on single items cannot split.
        const auto by_item = [this] { return shape_ != BankBookShape::DailyTurnover; };
        // The test reads shape_ each time it is asked, so the bars follow the choice of shape
        // without being set one by one.
        for (ConditionBar* bar : {&castka_, &vars_, &protiucet_, &popis_})
            bar->enabled_when(by_item);
        add({conditions({obdobi_, choice("Bankovní účet:", &ozn_uct_, account_choices).named("ozn_uct"), vypisy_,
                         datum_, castka_, vars_, protiucet_, popis_}),
             options("Tvar sestavy:", &shape_,
                     {{"V Kč", BankBookShape::Crowns, "Vytisknout sborník v Kč"},
                      {"V cizích měnách", BankBookShape::Currencies, "Vytisknout sborníkv cizích měnách"},
                      {"Zaúčtování", BankBookShape::Posting},
                      {"Přehled denních obratů", BankBookShape::DailyTurnover}})
                 .on_change([this] {
                     // The bars are unticked as well as disabled, and going back to another shape
                     // does not tick them again.
                     if (shape_ == BankBookShape::DailyTurnover)
                         for (ConditionBar* bar : {&castka_, &vars_, &protiucet_, &popis_})
                             bar->ticked(false);
                     refresh();
                 })
                 .named("tvar"),
             check_box("Exportovat přes MS Excel", &through_excel_).named("chk_excel"), print_bar()});
    }

private:
    bool tiskni(const QString& soubor) override {
        return tisk_bankovnich_vypisu(kh, chosen(), shape_, soubor,
                                      through_excel_ ? XlsStyle::Formatted : XlsStyle::Plain);
    }

    BankBookConditions chosen() const {
        BankBookConditions conditions;
        conditions.obdobi = ticked_range<int>(obdobi_);
        conditions.ucet = ozn_uct_;
        conditions.vypisy = ticked_range<int>(vypisy_);
        conditions.datum = ticked_range<Date>(datum_);
        // Only the period, account, statements and dates reach the daily turnovers. The rest is
        // skipped here too, independently of the state of the bars.
        if (shape_ == BankBookShape::DailyTurnover)
            return conditions;
        conditions.castka = ticked_range<Decimal>(castka_);
        conditions.vars = ticked_range<qint64>(vars_);
        // These two bars hold a single text, not a range, so only their first value is taken, and
        // only when ticked.
        if (protiucet_.is_on())
            conditions.protiucet = protiucet_.from().to_text();
        if (popis_.is_on())
            conditions.popis = popis_.from().to_text();
        return conditions;
    }

    QString ozn_uct_;
    BankBookShape shape_ = BankBookShape::Crowns;
    bool through_excel_ = false;
    // Both ends start at the bank's current period, so the range covers one period until the user
    // widens it. The bars are initialised before the constructor's body, which already uses them.
    ConditionBar& obdobi_ = cnt_obdobi("Období:", kh.dod()[DOD::DOBDB], kh.dod()[DOD::DOBDB]).named("obdobi");
    ConditionBar& vypisy_ = cnt_interval("Čísla výpisů:", 0, 0, "999").named("vypisy");
    ConditionBar& datum_ = cnt_interval("Datum:", Date(1999, 1, 1), kh.datum(), "99.99.9999").named("datum");
    ConditionBar& castka_ = cnt_interval("Částka:", Decimal(0), 99'999'999.99_d, "99999999.99").named("castka");
    ConditionBar& vars_ = cnt_interval("Var.symbol:", qint64(0), qint64(9'999'999'999), "9999999999").named("vars");
    ConditionBar& protiucet_ = cnt_zadani("Účet:", QString()).named("protiucet");
    ConditionBar& popis_ = cnt_zadani("Popis:", QString()).named("popis");
};

}

void register_bank_book(FormRegister& forms) {
    forms.add<T0bank>("T0BANK");
}

}
