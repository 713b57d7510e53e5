#pragma once

#include "platform/xbase/memory_rows.h"
#include "posting/kontrola.h"

namespace vorn {

class Kh;

/// Columns of the proposal beside the invoice's own.
namespace TISKFA {
inline constexpr auto NOVYZBY = fields::decimal("NOVYZBY", 14, 3); ///< The new remainder in crowns.
inline constexpr auto ROZDIL = fields::decimal("ROZDIL", 14, 3);   ///< The difference, a gain when positive.
inline constexpr auto AKTIVNI = fields::decimal("AKTIVNI", 14, 3);
inline constexpr auto PASIVNI = fields::decimal("PASIVNI", 14, 3);
}

/// Brings the crown remainders of the open foreign-currency invoices of one side to a new rate, one group of currency
/// and invoice kind after another, and posts each difference against a gain or a loss account.
class InvoiceRevaluation {
public:
    InvoiceRevaluation(Kh& kh, const QString& side);

    bool is_empty() const { return groups_.empty(); }
    /// False once the last group is done or skipped.
    bool has_group() const { return group_ < groups_.size(); }
    /// Shows the next group, keeping the accounts that the user set.
    void next_group();

    /// The new crown remainder at the rate of the form, and the difference: positive a gain.
    Decimal new_remainder(const Row& invoice) const;
    Decimal difference(const Row& invoice) const;

    struct Counts {
        int gains = 0;
        int losses = 0;
    };
    /// Posts the differences of the group under the posting locks. None after a refusal, which is told.
    std::optional<Counts> prepocet();
    /// The group's invoices with their differences at the rate of the form.
    MemoryRows proposal() const;

    // The group on the form.
    QString drufa;
    QString kind_name;
    int obdobi = 0;
    QString mena;
    Decimal kurs;
    Decimal mnozst;
    Assignment gain;
    Assignment loss;

private:
    void show_group();
    std::vector<Row> group_rows() const;

    Kh& kh_;
    QString side_;
    MemoryRows selection_;
    std::vector<std::pair<QString, QString>> groups_;
    std::size_t group_ = 0;
};

}
