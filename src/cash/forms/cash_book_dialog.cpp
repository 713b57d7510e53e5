/*
 * Collects the conditions for printing or exporting the cash book and hands them to
 * tisk_pokladni_knihy. Simple choices write into plain members, while the ranges live in condition
 * bars that the dialog holds by reference. When output is asked for, tiskni calls chosen, which
 * gathers both kinds into one CashBookConditions.
 */
#include "cash/forms/cash_book_dialog.h"

#include "cash/cash_book.h"
#include "dictionary/dod.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "frame/copytoxls.h"
#include "ui/lists.h"
#include "ui/lists/condition_range.h"
#include "ui/lists/report_dialog.h"
#include "ui/windows/form_register.h"

namespace vorn {

namespace {

/// The cash book of one desk or of all, of the documents that the ticked conditions select, in five shapes.
class T0pokl final : public ReportDialog {
public:
    explicit T0pokl(Station& station) : ReportDialog(station) {
        std::vector<Row> desks = kh.table(POKL::table).rows();
        std::ranges::stable_sort(desks, {}, [](const Row& desk) { return desk[POKL::DRUPO]; });
        Choices desk_choices{{"Všechny", QString()}};
        // A desk marked "A" and named "Hlavní  " is offered as "A-Hlavní" and selects "A". The
        // mark is passed on untrimmed, just as the table holds it.
        for (const Row& desk : desks)
            desk_choices.emplace_back(desk[POKL::DRUPO] + "-" + desk[POKL::NAZPO].trimmed(), desk[POKL::DRUPO]);

        add({conditions({
                 obdobi_,
                 choice("Pokladna:", &ozn_pokl_, desk_choices).named("ozn_pokl"),
                 radky_,
                 choice("Pohyby:", &pohyby_, {"Příjmy i výdaje", "Pouze příjmy", "Pouze výdaje"}).named("pohyby"),
                 castka_,
                 datum_,
                 partner_,
                 vars_,
                 popis_,
             }),
             options("Tvar sestavy:", &shape_,
                     {{"V Kč", CashBookShape::Crowns, "Vytisknout sborník v Kč"},
                      {"V cizích měnách", CashBookShape::Currencies, "Vytisknout knihu v cizích měnách"},
                      {"Součty podle partnerů", CashBookShape::ByPartner},
                      {"Součty podle řidičů (pozn.2)", CashBookShape::ByDriver},
                      {"Zaúčtování", CashBookShape::Posting}})
                 .named("tvar"),
             check_box("Exportovat přes MS Excel", &through_excel_).named("chk_excel"), print_bar()});
    }

private:
    bool usefiles() override {
        if (!kh.table(POKLADNA::table).first({}))
            kh.oznam("Není zadána žádná položka");
        return true;
    }

    bool tiskni(const QString& soubor) override {
        // The Excel check box changes just the style of the output; conditions and shape are the
        // same with it or without it.
        return tisk_pokladni_knihy(kh, chosen(), shape_, soubor,
                                   through_excel_ ? XlsStyle::Formatted : XlsStyle::Plain);
    }

    CashBookConditions chosen() const {
        CashBookConditions conditions;
        conditions.obdobi = ticked_range<int>(obdobi_);
        conditions.pokladna = ozn_pokl_;
        conditions.radky = ticked_range<int>(radky_);
        // The number of the choice is cast straight to the enum, so the order of the three
        // captions above and the values of Movements must be changed together.
        conditions.pohyby = Movements(pohyby_);
        conditions.castka = ticked_range<Decimal>(castka_);
        conditions.datum = ticked_range<Date>(datum_);
        conditions.partner = ticked_range<qint64>(partner_);
        // This bar and the next take a single value, not a range, so the value is read from
        // from(). Unticked, the condition keeps the state that CashBookConditions gave it.
        if (vars_.is_on())
            conditions.vars = vars_.from().to_int64();
        if (popis_.is_on())
            conditions.popis = popis_.from().to_text();
        return conditions;
    }

    QString ozn_pokl_;
    int pohyby_ = 1;
    CashBookShape shape_ = CashBookShape::Crowns;
    bool through_excel_ = false;
    // Both ends start at the same period, so the preset range covers just that one.
    ConditionBar& obdobi_ = cnt_obdobi("Období:", kh.dod()[DOD::DOBDP], kh.dod()[DOD::DOBDP]).named("obdobi");
    ConditionBar& radky_ = cnt_interval("Čísla řádků:", 0, 999'999, "999999").named("radky");
    // The limit is the largest number that the picture can hold: eight digits and two decimals
    // give 99 999 999.99. Raising one needs the other widened as well.
    ConditionBar& castka_ = cnt_interval("Částka:", Decimal(0), 99'999'999.99_d, "99999999.99").named("castka");
    ConditionBar& datum_ = cnt_interval("Datum:", Date(1999, 1, 1), kh.datum(), "99.99.9999").named("datum");
    // Ten digits do not fit a 32-bit int, which ends at 2 147 483 647; hence qint64 here and in
    // chosen.
    ConditionBar& partner_ =
        cnt_interval("Partner:", qint64(0), qint64(9'999'999'999), "9999999999").picks_partners().named("partner");
    ConditionBar& vars_ = cnt_zadani("Variabilní symbol:", qint64(0), "9999999999").named("vars");
    ConditionBar& popis_ = cnt_zadani("Popis:", QString()).named("popis");
};

}

void register_cash_book(FormRegister& forms) {
    forms.add<T0pokl>("T0POKL");
}

}
