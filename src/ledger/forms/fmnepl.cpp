/*
 * Collects the conditions, shape and order for a report of unpaid invoices and hands them to
 * tiskni_nepl. Check boxes and options write straight into one UnpaidChoice, while the condition
 * bars keep their own values until tiskni copies them over. Handlers keep the choice consistent in
 * between: an order that a shape does not offer is replaced, and invoices still being entered are
 * not combined with a past state.
 */
#include "dictionary/afm.h"
#include "dictionary/str.h"
#include "ledger/forms/ledger_forms.h"
#include "ledger/unpaid_invoices.h"
#include "posting/kinds.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/lists/report_dialog.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

// The limits are passed on even when the bar is off, so the flag alone tells whether they apply.
// Without a picture, as for due dates, the picture is empty.
UnpaidCondition condition_of(const ConditionBar& bar, const QString& picture = {}) {
    return {bar.is_on(), {bar.from(), bar.to(), picture}};
}

/// The unpaid invoices of one side in seven shapes and five orders, now or at the end of a period.
class Fmnepl final : public ReportDialog {
public:
    // The argument picks the side; anything other than the received side, an empty argument
    // included, opens the window for issued invoices.
    Fmnepl(Station& station, const FormArguments& arguments)
        : ReportDialog(station),
          choice_(UnpaidChoice::starting(kh, arguments.argument.to_text() == invoice_side::received
                                                 ? invoice_side::received
                                                 : invoice_side::issued)) {
        const bool received = choice_.side == invoice_side::received;
        // This bar and the next have captions that depend on the side, so they are pointers set
        // here and not in the member initialisers. Both must be set before conditions()
        // dereferences them. The range is qint64 because 9,999,999,999 does not fit in a 32-bit
        // int.
        partner_ =
            &cnt_interval(received ? "Dodavatelé:" : "Odběratelé:", qint64(0), qint64(9'999'999'999), "9999999999")
                 .picks_partners()
                 .named("partner");
        // Picking looks a partner up and puts the company number in the bar; leaving the lookup
        // without a partner gives no value. The number is converted to qint64, the type the bar
        // was created with.
        ico_ = &cnt_zadani(received ? "IČO dodavatele:" : "IČO odběratele:", qint64(0), "9999999999")
                    .on_pick([this](const Value&) -> std::optional<Value> {
                        const auto picked = hledafm(kh, 0);
                        if (!picked)
                            return std::nullopt;
                        return Value(qint64((*picked)[AFM::FICO]));
                    })
                    .tip("Dvojklikem vyhledat")
                    .named("ico");
        // Gives a predicate that reads the shape afresh at each call. The list is copied into a
        // vector because the array behind an initializer_list does not outlive the call.
        const auto shape_is = [this](std::initializer_list<int> shapes) {
            return [this, shapes = std::vector(shapes)] {
                return std::ranges::find(shapes, choice_.shape) != shapes.end();
            };
        };
        // Tells whether an order makes sense for the present shape. The insolvency basis allows
        // the invoice number alone; the shapes with addresses and ageing allow partner number,
        // name and IČO, so 2, 3 and 4 of the options below; the rest allow all five. shape_changed
        // applies the same rules and has to be altered together with this.
        const auto sort_offered = [this](int sort) -> Predicate {
            return [this, sort] {
                switch (choice_.shape) {
                case UnpaidChoice::InsolvencyBasis:
                    return sort == UnpaidChoice::BySymbol;
                case UnpaidChoice::WithAddresses:
                case UnpaidChoice::Ageing:
                case UnpaidChoice::AgeingByDays:
                    return sort != UnpaidChoice::ByDueDate && sort != UnpaidChoice::BySymbol;
                default:
                    return true;
                }
            };
        };
        // The numbers given to the shapes and orders below must equal the constants of
        // UnpaidChoice, because the handlers compare the stored number with those constants.
        add({
            conditions({period_, due_, symbol_, kinds_, accounts_, *partner_, text_, centre_, priority_, *ico_}),
            beside({stack({
                        check_box("Faktury účtované v Kč", &choice_.crowns).named("v_kc"),
                        check_box("Faktury v cicích měnách", &choice_.foreign).named("v_cm"),
                        check_box("Včetně zálohových", &choice_.advances).named("zalohove"),
                        check_box("Včetně soudně vymáhaných", &choice_.sued).named("soudni").visible_if(!received),
                        check_box("Včetně faktur v ručním pořízení", &choice_.staged)
                            .on_change([this] { staged_changed(); })
                            .named("poriz"),
                        row({check_box("Stav na konci období:", &choice_.as_at)
                                 .on_change([this] {
                                     // The state at a period's end and invoices still being
                                     // entered exclude each other. Ticking this one clears the
                                     // other without a message; staged_changed does the reverse
                                     // and says why.
                                     if (choice_.as_at)
                                         choice_.staged = false;
                                     show_as_at_day();
                                 })
                                 .named("qobd"),
                             period({}, &choice_.as_at_period)
                                 .bounds(1, 14)
                                 .on_change([this] { show_as_at_day(); })
                                 .named("obdobi_stavu")
                                 .enabled_when([this] { return choice_.as_at; })}),
                    }),
                    options("Tvar sestavy:", &choice_.shape,
                            {{"Přehled", 1},
                             {"Přehled s adresami", 2},
                             {"Po střediscích", 3},
                             {"Seznam (součty)", 4},
                             {"Podklad pro DD - §44", 5, {}, [received] { return !received; }},
                             {"Rekapitulace podle splatností", 6},
                             {"Rekapitulace 2 (1-5 dnů)", 7}})
                        .on_change([this] { shape_changed(); })
                        .named("tvar"),
                    options("Třídit podle:", &choice_.sort,
                            {{"Data splatnosti", 1, {}, sort_offered(1)},
                             {"Čísel partnerů", 2, {}, sort_offered(2)},
                             {"Názvy partnerů", 3, {}, sort_offered(3)},
                             {"IČO partnerů", 4, {}, sort_offered(4)},
                             {"Čísel faktur", 5, {}, sort_offered(5)}})
                        .named("tridit")}),
            row({date("Ke dni:", &choice_.day).named("ke_dni").enabled_when([this] {
                     // The day can be typed for the two ageing shapes alone, and not with a
                     // period's end chosen, since the day is then worked out from the period.
                     return (choice_.shape == UnpaidChoice::Ageing || choice_.shape == UnpaidChoice::AgeingByDays) &&
                            !choice_.as_at;
                 }),
                 check_box("Na šířku", &choice_.landscape).named("na_sirku").enabled_when(shape_is({1})),
                 check_box("Uvést počet dnů od", &choice_.qpdnu).named("qpdnu"),
                 options({}, &choice_.qpdnus, {{"vystavení", 1}, {"splatnosti", 2}})
                     .across()
                     .named("qpdnus")
                     .enabled_when([this] { return choice_.qpdnu; })}),
            row({label("Údaj PO VYSTAVENÍ / SPLATNOSTI"),
                 date("před datem:", &choice_.datum_po).named("datum_po").enabled_when(shape_is({1}))}),
            check_box("Exportovat přes MS Excel", &choice_.excel).named("excel"),
            print_bar(),
        });
    }

private:
    // Replaces an order that the new shape does not offer, so that a disallowed one is not left
    // selected. With due date chosen, going to the shape with addresses gives ByPartner, whereas
    // an order by name stays. Returning to the plain overview changes nothing, as it offers every
    // order.
    void shape_changed() {
        const int shape = choice_.shape;
        if (shape == UnpaidChoice::InsolvencyBasis)
            choice_.sort = UnpaidChoice::BySymbol;
        else if ((shape == UnpaidChoice::WithAddresses || shape == UnpaidChoice::Ageing ||
                  shape == UnpaidChoice::AgeingByDays) &&
                 (choice_.sort == UnpaidChoice::ByDueDate || choice_.sort == UnpaidChoice::BySymbol))
            choice_.sort = UnpaidChoice::ByPartner;
    }

    // The state at the end of a period is the state at its last day, and the box says so.
    void show_as_at_day() { choice_.day = unpaid_as_at(choice_); }

    void staged_changed() {
        if (choice_.staged && choice_.as_at) {
            kh.inform("Lze pouze s aktuálním stavem.");
            choice_.as_at = false;
        }
    }

    // Copies the bars into the choice at the moment of printing, so the report gets what they show
    // now. Bars with a single value hold it in from(). A new bar has to be copied here too, or it
    // has no effect on the report.
    bool tiskni(const QString& soubor) override {
        choice_.period = condition_of(period_, "9999/99");
        choice_.due = condition_of(due_);
        choice_.symbol = condition_of(symbol_, "9999999999");
        choice_.by_kinds = kinds_.is_on();
        choice_.kinds = kinds_.from().to_text();
        choice_.by_accounts = accounts_.is_on();
        choice_.accounts = accounts_.from().to_text();
        choice_.partner = condition_of(*partner_, "9999999999");
        choice_.by_text = text_.is_on();
        choice_.text = text_.from().to_text();
        choice_.centre = condition_of(centre_, "999");
        choice_.priority = condition_of(priority_, "9");
        choice_.by_ico = ico_->is_on();
        choice_.ico = ico_->from().to_int64();
        // Worked out once more just before printing, so that the day agrees with the final state
        // of the choice.
        show_as_at_day();
        return tiskni_nepl(kh, choice_, soubor);
    }

    // Must stay the first of these members: the period and due date bars below take their starting
    // limits from it while they are being built.
    UnpaidChoice choice_;
    ConditionBar& period_ =
        cnt_obdobi("Období faktur:", choice_.period.values.from.to_int(), choice_.period.values.to.to_int())
            .named("obdobi");
    ConditionBar& due_ =
        cnt_interval("Datum splatnosti:", choice_.due.values.from, choice_.due.values.to).named("splatnost");
    ConditionBar& symbol_ =
        cnt_interval("Variab. symbol", qint64(0), qint64(9'999'999'999), "9999999999").named("vars");
    ConditionBar& kinds_ = cnt_zadani("Druhy faktur:", QString(), "!!!!!!!!!!!!!!!!!!!!").named("druhy");
    ConditionBar& accounts_ = cnt_zadani("Analytické účty:", QString(), QString(40, 'X')).named("ucty");
    ConditionBar* partner_ = nullptr;
    ConditionBar& text_ = cnt_zadani("Název, popis", QString(), QString(30, '!')).named("popis");
    // The lookup starts from the centre already in the bar, and leaving it without a choice gives
    // no value.
    ConditionBar& centre_ = cnt_interval("Střediska:", 0, 999, "999")
                                .on_pick([this](const Value& centre) {
                                    const auto picked = hledstr(kh, centre.to_int());
                                    return picked ? std::optional(picked->value(STR::SCIS)) : std::nullopt;
                                })
                                .named("strediska");
    ConditionBar& priority_ = cnt_interval("Priorita partnera:", 0, 9, "9").named("priorita");
    ConditionBar* ico_ = nullptr;
};

}

void register_unpaid_invoices(FormRegister& forms) {
    forms.add<Fmnepl>("FMNEPL");
}

}
