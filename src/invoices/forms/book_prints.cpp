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

template <class T>
BookRange<T> range_of(const ConditionBar& bar) {
    const auto take = [](const Value& value) {
        if constexpr (std::is_same_v<T, Date>)
            return value.to_date();
        else if constexpr (std::is_same_v<T, Decimal>)
            return value.to_decimal();
        else if constexpr (std::is_same_v<T, qint64>)
            return value.to_int64();
        else
            return value.to_int();
    };
    return {bar.is_on(), take(bar.from()), take(bar.to())};
}

/// The invoice book of one side in seven shapes, over a selection, printed or exported.
class T0fakt final : public ReportDialog {
public:
    T0fakt(Station& station, const FormArguments& arguments)
        : ReportDialog(station), print_{.selection = BookSelection::starting(kh, arguments.argument.to_text() ==
                                                                                         invoice_side::received
                                                                                     ? invoice_side::received
                                                                                     : invoice_side::issued)} {
        const BookSelection& start = print_.selection;
        const bool received = start.side == invoice_side::received;
        Choices kinds{{"Všechny", QString()}};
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
        selection.items = BookSelection::Items(items_);
        selection.period = range_of<int>(period_);
        selection.number = range_of<int>(number_);
        selection.due = range_of<Date>(due_);
        selection.amount = range_of<Decimal>(amount_);
        selection.symbol = range_of<qint64>(symbol_);
        selection.partner = range_of<qint64>(partner_);
        selection.centre = range_of<int>(centre_);
        selection.by_account = account_.is_on();
        selection.account = account_.from().to_text();
        selection.by_text = text_.is_on();
        selection.text = text_.from().to_text();
        print_.shape = BookShape(shape_);
        if (soubor.isEmpty() && print_.shape == BookShape::WithoutVat)
            print_.both_rates = kh.ask("Vytisknout odděleně za obě sazby DPH?");
        return tiskni_sbornik(kh, print_, soubor);
    }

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
                                    const auto picked = hledstr(kh, centre.to_int());
                                    return picked ? std::optional(picked->value(STR::SCIS)) : std::nullopt;
                                })
                                .named("stredisko");
    ConditionBar& account_ = cnt_zadani("Bankovní účet:", QString(), "!!!!!!!!!!!!!!!!!!!!!!!").named("ucet");
    ConditionBar& text_ = cnt_zadani("Popis:", QString(), "!!!!!!!!!!!!!!!!!!!!").named("popis");
};

}

void register_book_prints(FormRegister& forms) {
    forms.add<T0fakt>("T0FAKT");
}

}
