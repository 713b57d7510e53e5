/*
 * Compares the unpaid-invoice report with balances that open_balances computes apart from it. The
 * expected map is built once, then the shapes are run in turn from one starting choice. The rows
 * of each are folded into a map of balances, a total or a sum of ageing columns, whichever that
 * shape can be held against.
 */
#pragma once

#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "ledger/unpaid_invoices.h"
#include "support/books_check.h"

namespace vorn {

/// Checks that each shape of the unpaid-invoice report of the side, now (period 0) or at the end of the period, shows
/// the open balances that the books check finds: each invoice with its balance, or the balances summed. The basis of
/// the tax correction is asked for the one customer.
inline void expect_reports_agree(Kh& kh, const QString& side, int period, qint64 customer) {
    const std::map<QString, Decimal> expected = open_balances(kh, side, period);
    const auto sum_of = [](const std::map<QString, Decimal>& balances) {
        Decimal sum;
        for (const auto& [id, balance] : balances)
            sum += balance;
        return sum;
    };
    UnpaidChoice choice = UnpaidChoice::starting(kh, side);
    choice.as_at = period != 0, choice.as_at_period = period;
    // Counts through the shapes as integers, and the code below tests for shape >= Ageing, so the
    // ageing shapes must stay last in the enumeration.
    for (int shape = UnpaidChoice::Overview; shape <= UnpaidChoice::AgeingByDays; ++shape) {
        if (shape == UnpaidChoice::InsolvencyBasis && side == "D")
            continue;
        choice.shape = shape;
        choice.partner = {shape == UnpaidChoice::InsolvencyBasis, {customer, customer, {}}};
        const std::string where = side.toStdString() + " " + std::to_string(period) + " " + std::to_string(shape);
        const auto report = unpaid_report(kh, choice);
        // A failed ASSERT leaves this function alone, and a caller's loop goes on to its next
        // period.
        ASSERT_TRUE(report) << where;
        // Filled by adding, so an invoice listed twice shows double its balance and fails the
        // comparison.
        std::map<QString, Decimal> shown;
        Decimal total;
        Decimal aged;
        int counted = 0;
        report->rows.scan([&](const Row& row) {
            total += row.value("ZBYFA").to_decimal();
            if (shape == UnpaidChoice::Totals)
                counted += row.value("POCET").to_int();
            else if (shape >= UnpaidChoice::Ageing)
                for (const char* column : {"SKUP1", "SKUP1A", "SKUP2", "SKUP3", "SKUP4", "SKUP5", "SKUP6"})
                    aged += row.value(column).to_decimal();
            else
                shown[row[FAKTURY::ID]] += row[FAKTURY::ZBYFA];
        });
        if (shape == UnpaidChoice::Totals) {
            EXPECT_EQ(total, sum_of(expected)) << where;
            EXPECT_EQ(counted, int(expected.size())) << where;
        } else if (shape >= UnpaidChoice::Ageing) {
            // The columns together must hold the whole balance, so an amount that lands in no
            // column shows up as a shortfall.
            EXPECT_EQ(aged, sum_of(expected)) << where;
            EXPECT_EQ(total, aged) << where;
        } else if (shape == UnpaidChoice::InsolvencyBasis) {
            std::map<QString, Decimal> of_customer;
            for (const auto& [id, balance] : expected)
                if (kh.table(FAKTURY::table).find(FAKTURY::ID, id).value()[FAKTURY::CFMFA] == customer)
                    of_customer[id] = balance;
            EXPECT_EQ(shown, of_customer) << where;
        } else {
            EXPECT_EQ(shown, expected) << where;
        }
    }
}

}
