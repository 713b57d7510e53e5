/*
 * Prices the item lines of an issued document and adds them up into its totals. While a line is
 * typed, recompute_line keeps its amounts current; prepocet later prices the used lines anew,
 * writes them back and gathers their bases by VAT class in crowns. The document's VAT comes from
 * those class sums, after which rounding, credit-note signs and the stored fields follow in that
 * order. print_lines copies amounts as they stand in the rows, so prepocet has to run first.
 */
#include "issuing/item_lines.h"

#include "dictionary/ccenik.h"
#include "frame/session_values.h"
#include "platform/xbase/table.h"
#include "platform/xbase/transaction.h"

namespace vorn {
namespace {

using namespace ZBOZI;

enum class RateClass { Zero, Reduced, Basic };

// The basic rates are looked up first and Basic is also the fallback: by the default rules 14 is
// Reduced, while 20 and an unlisted 12 are both Basic.
RateClass class_of(const Decimal& rate, const PricingRules& rules) {
    if (rate.is_zero())
        return RateClass::Zero;
    if (std::ranges::find(rules.basic_rates, rate) != rules.basic_rates.end())
        return RateClass::Basic;
    if (std::ranges::find(rules.reduced_rates, rate) != rules.reduced_rates.end())
        return RateClass::Reduced;
    return RateClass::Basic;
}

Decimal with_vat(const Decimal& base, const Decimal& rate) {
    return mul_div(base, 100 + rate, 100, 2);
}

Decimal without_vat(const Decimal& gross, const Decimal& rate) {
    return mul_div(gross, 100, 100 + rate, 2);
}

/// The amounts of a line by the rules that the totals apply, VAT included.
void price_line(Row& line, const PricingRules& rules) {
    const Decimal value = line_value(line);
    const Decimal rate = line[ZSAZ];
    if (rules.reverse_charge) {
        line.set(ZCASTKA, value).set(ZDAN, 0).set(ZCASTKAB, value);
    } else if (is_advance_line(line)) {
        // An advance line keeps the amounts that its dialog gave it, except its base without VAT when prices are
        // typed without it.
        if (!rules.prices_with_vat)
            line.set(ZCASTKAB, value);
        line.set(ZDAN, line[ZCASTKA] - line[ZCASTKAB]);
    } else if (rules.prices_with_vat) {
        // The base is what the VAT leaves, so the two add up to the gross value: 121.00 at 21 %
        // holds 121.00 × 21 / 121 = 21.00 of VAT and a base of 100.00.
        const Decimal vat = mul_div(value, rate, 100 + rate, 2);
        line.set(ZCASTKA, value).set(ZDAN, vat).set(ZCASTKAB, value - vat);
    } else {
        const Decimal gross = with_vat(value, rate);
        line.set(ZCASTKAB, value).set(ZCASTKA, gross).set(ZDAN, gross - value);
    }
}

Decimal to_crowns(const Decimal& amount, const PricingRules& rules) {
    // 200.00 at a rate of 25 for a unit of 100 comes to 50.00 crowns. A unit of 0 counts as 1,
    // which avoids a division by zero.
    return rules.in_crowns() ? amount : mul_div(amount, rules.rate, rules.unit.is_zero() ? Decimal(1) : rules.unit, 2);
}

/// The bases of one class, rate by rate.
struct ClassSums {
    std::map<Decimal, Decimal> base_by_rate;
    std::optional<Decimal> ordinary_rate;
    std::optional<Decimal> advance_rate;

    void add(const Decimal& rate, const Decimal& base, bool advance) {
        base_by_rate[rate] += base;
        auto& shown = advance ? advance_rate : ordinary_rate;
        // The highest rate met is the one shown, kept apart for ordinary and advance lines because
        // rate() prefers the ordinary one.
        shown = shown ? std::max(*shown, rate) : rate;
    }
    Decimal vat() const {
        Decimal sum;
        // Rounded once per rate on the summed base: 100.00 at 21 % and 50.00 at 20 % give 21.00 +
        // 10.00 = 31.00.
        for (const auto& [rate, base] : base_by_rate)
            sum += mul_div(base, rate, 100, 2);
        return sum;
    }
    Decimal rate(const Decimal& configured) const {
        return ordinary_rate ? *ordinary_rate : advance_rate ? *advance_rate : configured;
    }
};

}

bool PricingRules::in_crowns() const {
    const QString code = currency.trimmed();
    return code.isEmpty() || code == "Kč" || code.compare("CZK", Qt::CaseInsensitive) == 0;
}

void PricingRules::take_rates(const Firm& firm) {
    reduced_rate = firm.cfsd1;
    basic_rate = firm.cfsd2;
    reduced_rates = {firm.cfsd1, firm.cfsd3, firm.cfsd5};
    basic_rates = {firm.cfsd2, firm.cfsd4, firm.cfsd6};
}

bool is_offered_rate(const Firm& firm, const Decimal& rate) {
    return rate.is_zero() || rate == firm.cfsd1 || rate == firm.cfsd2 || rate == firm.cfsd3 || rate == firm.cfsd4;
}

bool is_configured_rate(const Firm& firm, const Decimal& rate) {
    return is_offered_rate(firm, rate) || rate == firm.cfsd5 || rate == firm.cfsd6;
}

bool is_used_line(const Row& line) {
    return !line[ZNAZ].trimmed().isEmpty() || !line[ZMNO].is_zero() || !line[ZCEN].is_zero();
}

int used_lines(const RowSet& lines) {
    int used = 0;
    lines.scan([&](const Row& line) {
        if (is_used_line(line))
            used = line.number();
    });
    return used;
}

bool is_advance_line(const Row& line) {
    return line[ZALOHA] == "Z";
}

Decimal line_value(const Row& line) {
    return line[ZMNO].is_zero() ? line[ZCEN] : (line[ZMNO] * line[ZCEN]).rounded(2);
}

// Unlike price_line, this derives both amounts of an advance line from its value when prices
// include VAT; when they do not, and without reverse charge, it leaves both as they are.
void recompute_line(Row& line, const PricingRules& rules) {
    const Decimal value = line_value(line);
    const Decimal rate = line[ZSAZ];
    if (rules.reverse_charge)
        line.set(ZCASTKA, value).set(ZCASTKAB, value);
    else if (rules.prices_with_vat)
        line.set(ZCASTKA, value).set(ZCASTKAB, without_vat(value, rate));
    else if (!is_advance_line(line))
        line.set(ZCASTKAB, value).set(ZCASTKA, with_vat(value, rate));
    if (is_advance_line(line))
        line.set(ZDAN, line[ZCASTKA] - line[ZCASTKAB]);
}

void save_to_price_list(Table& prices, const Row& line) {
    Transaction transaction(prices.session());
    prices.append(prices.blank()
                      .set(CCENIK::CNAR, line[ZNAZ])
                      .set(CCENIK::CJME, line[ZJME])
                      .set(CCENIK::CSAZ, line[ZSAZ])
                      .set(CCENIK::CCEN, line[ZCEN]));
    transaction.commit();
}

std::vector<Row> print_lines(const RowSet& lines, const PricingRules& rules) {
    std::vector<Row> printed;
    const int used = used_lines(lines);
    for (int position = 1; position <= used; ++position) {
        Row line = lines.read(position);
        // Only one factor takes the sign, so that the product turns negative: 2 × 100.00 prints as
        // -2 × 100.00 = -200.00. The price takes it when there is no quantity.
        if (rules.credit_note) {
            if (line[ZMNO].is_zero())
                line.set(ZCEN, -line[ZCEN]);
            else
                line.set(ZMNO, -line[ZMNO]);
            line.set(ZCASTKA, -line[ZCASTKA]).set(ZCASTKAB, -line[ZCASTKAB]).set(ZDAN, -line[ZDAN]);
        }
        printed.push_back(line);
    }
    return printed;
}

IssuedTotals prepocet(RowSet& lines, const PricingRules& rules) {
    IssuedTotals totals;
    if (!rules.in_crowns()) {
        // Written as every amount of the print is, with a decimal comma.
        totals.tx_kurs = "Kurz: " + rules.rate.rounded(3).to_text() + " Kč / " + rules.unit.rounded(0).to_text() + " " +
                         rules.currency.trimmed();
    }
    ClassSums reduced;
    ClassSums basic;
    const int used = used_lines(lines);
    for (int position = 1; position <= used; ++position) {
        Row line = lines.read(position);
        // A line that the user deleted is neither priced nor printed.
        if (line.is_deleted())
            continue;
        price_line(line, rules);
        lines.update(line);
        const bool advance = is_advance_line(line);
        (advance ? totals.zaloha_cm : totals.zaklad_cm) += line[ZCASTKAB];
        (advance ? totals.dphz_cm : totals.dph_cm) += line[ZDAN];

        const Decimal base = to_crowns(line[ZCASTKAB], rules);
        const Decimal vat = to_crowns(line[ZDAN], rules);
        switch (class_of(line[ZSAZ], rules)) {
        case RateClass::Zero:
            (advance ? totals.zcenb0 : totals.scenb0) += base;
            break;
        case RateClass::Reduced:
            (advance ? totals.zcenb1 : totals.scenb1) += base;
            if (advance)
                totals.zdan1 += vat;
            reduced.add(line[ZSAZ], base, advance);
            break;
        case RateClass::Basic:
            (advance ? totals.zcenb2 : totals.scenb2) += base;
            if (advance)
                totals.zdan2 += vat;
            basic.add(line[ZSAZ], base, advance);
            break;
        }
    }
    totals.sd1 = reduced.rate(rules.reduced_rate);
    totals.sd2 = basic.rate(rules.basic_rate);
    // Under reverse charge both stay 0; the class sums do not know of it and would still yield
    // VAT.
    if (!rules.reverse_charge) {
        totals.sdan1 = reduced.vat();
        totals.sdan2 = basic.vat();
    }

    if (rules.in_crowns()) {
        if (!rules.keep_vat_hellers) {
            totals.sdan1 = totals.sdan1.rounded(0);
            totals.sdan2 = totals.sdan2.rounded(0);
        }
        // Replaces the sum of the lines' VAT, so that the parts add up to the total. Two lines of
        // 10.02 without VAT at 21 % carry 2.10 each, 4.20 together, but their class yields 20.04 ×
        // 21 % = 4.21; with hellers kept and no advances, 4.21 stands.
        totals.dph_cm = totals.sdan1 + totals.sdan2 - totals.dphz_cm;
        totals.total = totals.zaklad_cm + totals.zaloha_cm + totals.sdan1 + totals.sdan2;
        totals.kuhrade = totals.total.rounded(rules.due_decimals);
        totals.kuhrade_cm = totals.kuhrade;
    } else {
        totals.total = totals.zaklad_cm + totals.dph_cm + totals.zaloha_cm + totals.dphz_cm;
        totals.kuhrade_cm = totals.total;
        totals.kuhrade = to_crowns(totals.total, rules);
    }

    if (rules.credit_note) {
        // The signs turn after the rounding, so that a credit note mirrors the same invoice
        // exactly, and before the stored fields below are derived, so that they take the new
        // signs.
        for (Decimal* amount :
             {&totals.scenb0, &totals.scenb1, &totals.scenb2, &totals.sdan1, &totals.sdan2, &totals.zcenb0,
              &totals.zcenb1, &totals.zcenb2, &totals.zdan1, &totals.zdan2, &totals.zaklad_cm, &totals.dph_cm,
              &totals.zaloha_cm, &totals.dphz_cm, &totals.kuhrade_cm, &totals.kuhrade, &totals.total})
            *amount = -*amount;
    }

    totals.advances_crowns = totals.zcenb0 + totals.zcenb1 + totals.zcenb2;
    totals.ocas0 = totals.scenb0;
    if (rules.reverse_charge) {
        totals.zcenb0 = totals.zcenb1 = totals.zcenb2 = 0;
        totals.ocas1 = totals.scenb1;
        totals.ocas2 = totals.scenb2;
    } else {
        // Advance bases are negative, so adding deducts them: 1000.00 and -400.00 store 600.00.
        totals.ocas1 = totals.scenb1 + totals.zcenb1;
        totals.ocas2 = totals.scenb2 + totals.zcenb2;
    }
    totals.odan1 = totals.sdan1;
    totals.odan2 = totals.sdan2;
    // A crown total of 121.40 due in whole crowns is 121.00, which leaves -0.40 here; in another
    // currency the two are equal and this is 0.
    totals.zaokrouhleni_cm = totals.kuhrade_cm - totals.total;
    return totals;
}

}
