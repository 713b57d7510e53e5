/*
 * Builds the dialog that prints or exports the invoice book of one side, received or issued, and
 * registers it as T0FAKT. The constructor lays out choices bound to print_, items_ and shape_,
 * while the condition bars hold their own values. When tiskni runs, it copies the bars into
 * print_.selection through book_range, turns the two numbers into enums and hands print_ to
 * tiskni_sbornik. What the user enters in a bar therefore reaches the selection only at that
 * moment.
 */
#include "invoices/book_prints.h"
#include "dictionary/drufakt.h"
#include "dictionary/str.h"
#include "invoices/forms/invoice_book_forms.h"
#include "posting/kinds.h"
#include "ui/lists.h"
#include "ui/lists/report_dialog.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

// The bounds are copied even when the condition is switched off, and the first member tells
// whether they apply. T cannot be deduced from the bar, so each call has to name the type of the
// field it fills.
template <class T>
BookRange<T> book_range(const ConditionBar& bar) {
    return {bar.is_on(), bar.from().to<T>(), bar.to().to<T>()};
}

/// The invoice book of one side in seven shapes, over a selection, printed or exported.
class T0fakt final : public ReportDialog {
public:
    // Any argument other than invoice_side::received opens the issued side, so an empty or unknown
    // one still gives a working dialog.
    T0fakt(Station& station, const FormArguments& arguments)
        : ReportDialog(station), print_{.selection = BookSelection::starting(kh, arguments.argument.to_text() ==
                                                                                         invoice_side::received
                                                                                     ? invoice_side::received
                                                                                     : invoice_side::issued)} {
        const BookSelection& start = print_.selection;
        const bool received = start.side == invoice_side::received;
        Choices kinds{{"Všechny", QString()}};
        // Only kinds of the chosen side are offered, ordered by code. A kind with the code 01 and
        // the name Tuzemské would be listed as 01-Tuzemské and select 01.
        for (const Row& kind :
             kh.table(DRUFAKT::table)
                 .rows([&](const Row& kind) { return kind[DRUFAKT::SMEFA] == start.side; }, {DRUFAKT::DRUFA}))
            kinds.push_back({kind[DRUFAKT::DRUFA] + "-" + kind[DRUFAKT::NAZFA].trimmed(), kind[DRUFAKT::DRUFA]});
        add({
            row({choice("Výběr položek:", &items_, {"Všechny faktury", "Jen neuhrazené", "Jen nezaúčtované"})
                     .named("vyber"),
                 choice("Druh faktur:", &print_.selection.kind, kinds).named("druh")}),
            conditions({
                period_,
                number_,
                due_,
                amount_,
                symbol_,
                partner_,
                centre_,
                account_,
                text_,
            }),
            options("Tvar sestavy:", &shape_,
                    {{"Sborník celkem v Kč", 1, "Celkový sborník"},
                     {"Po druzích v Kč", 2, "Tisk fatur po druzích"},
                     {"V Kč bez DPH", 3},
                     {"V cizích měnách", 4},
                     {received ? "Obrat a závazky" : "Obrat a pohledávky", 5},
                     {"Obrat - detail", 6},
                     {"Zaúčtování", 7}})
                .named("tvar"),
            check_box("Exportovat přes MS Excel", &print_.formatted).named("excel"),
            print_bar(),
        });
    }

private:
    bool tiskni(const QString& soubor) override {
        BookSelection& selection = print_.selection;
        // The number is cast without a check, so the values the choice can store have to match the
        // enumerators. The same holds for shape_ below.
        selection.items = BookSelection::Items(items_);
        selection.period = book_range<int>(period_);
        selection.number = book_range<int>(number_);
        selection.due = book_range<Date>(due_);
        selection.amount = book_range<Decimal>(amount_);
        selection.symbol = book_range<qint64>(symbol_);
        selection.partner = book_range<qint64>(partner_);
        selection.centre = book_range<int>(centre_);
        // Account and text are single values instead of intervals: only from() is read, and a
        // separate flag says whether the condition applies.
        selection.by_account = account_.is_on();
        selection.account = account_.from().to_text();
        selection.by_text = text_.is_on();
        selection.text = text_.from().to_text();
        print_.shape = BookShape(shape_);
        // Asked only when soubor is empty, so a run that is given a file name does not stop for
        // this question.
        if (soubor.isEmpty() && print_.shape == BookShape::WithoutVat)
            print_.both_rates = kh.ask("Vytisknout odděleně za obě sazby DPH?");
        return tiskni_sbornik(kh, print_, soubor);
    }

    // Has to stay declared above the condition bars: period_, due_ and amount_ take starting
    // bounds from print_.selection, and members are initialised in the order of declaration.
    BookPrint print_;
    int items_ = 1;
    int shape_ = 1;
    ConditionBar& period_ =
        cnt_obdobi("Období:", print_.selection.period.from, print_.selection.period.to).named("obdobi");
    ConditionBar& number_ = cnt_interval("Sborník. čísla:", 0, 999'999, "999999").named("sbornik");
    ConditionBar& due_ =
        cnt_interval("Dat. splatnosti:", print_.selection.due.from, print_.selection.due.to).named("splatnost");
    ConditionBar& amount_ =
        cnt_interval("Částka:", Decimal(), print_.selection.amount.to, "99999999.99").named("castka");
    ConditionBar& symbol_ = cnt_interval("Var.symbol:", qint64(0), qint64(9'999'999'999), "9999999999").named("vars");
    ConditionBar& partner_ =
        cnt_interval("Partner:", qint64(0), qint64(0), "9999999999").picks_partners().named("partner");
    ConditionBar& centre_ = cnt_interval("Středisko:", 0, 999, "999")
                                .on_pick([this](const Value& centre) {
                                    // When hledstr yields nothing, the empty optional is passed on
                                    // in place of a centre number.
                                    const auto picked = hledstr(kh, centre.to_int());
                                    return picked ? std::optional(picked->value(STR::SCIS)) : std::nullopt;
                                })
                                .named("stredisko");
    ConditionBar& account_ = cnt_zadani("Bankovní účet:", QString(), "!!!!!!!!!!!!!!!!!!!!!!!").named("ucet");
    ConditionBar& text_ = cnt_zadani("Popis:", QString(), "!!!!!!!!!!!!!!!!!!!!").named("popis");
};

}

// The print menu of the invoice browser opens the dialog by this name and passes the side as its
// argument.
void register_book_prints(FormRegister& forms) {
    forms.add<T0fakt>("T0FAKT");
}

}
