#pragma once

#include "platform/base/date.h"
#include "platform/xbase/cursor.h"
#include "platform/xbase/memory_rows.h"
#include "posting/remainder.h"

namespace vorn {
class Kh;
}

/// The columns that the choice of invoices for a bulk payment adds to those of FAKTURY.
namespace vorn::bank::VYBFA {
inline constexpr auto PRECN = fields::long_number("PRECN", 10); ///< The record of the invoice in FAKTURY.
inline constexpr auto VYBER = fields::logical("VYBER");
inline constexpr auto K_UHRADE = fields::decimal("K_UHRADE", 14, 2);   ///< Still open, in the invoice's currency.
inline constexpr auto CASTKA = fields::decimal("CASTKA", 14, 2);       ///< The whole invoice, in its currency.
inline constexpr auto CASTKA_KC = fields::decimal("CASTKA_KC", 14, 2); ///< What it takes of the movement's crowns.
inline constexpr auto CASTKA_CM = fields::decimal("CASTKA_CM", 14, 2); ///< The same in the movement's currency.
}

namespace vorn::bank {

/// The bank movement that a bulk payment settles: its open remainder, with the sign of the movement.
struct BulkMovement {
    static BulkMovement of(const Row& item);

    QString nazev; ///< The first word of its description, which the invoices' partner should have in its name.
    bool vydej = false;
    Amounts zbyva;
    bool is_foreign = false;
    QString mena; ///< "Kč" for a crown movement.
    Decimal kurs = 1;
};

/// What the user chose: the invoices in the order listed, and the share of each that is paid.
struct BulkChoice {
    struct Invoice {
        QString id;
        Amounts zbyva; ///< What it had left when it was ticked.
    };
    std::vector<Invoice> invoices;
    bool faktoring = false;
    Decimal procento = 100;

    /// The part of an open amount that is paid: all of it unless a factoring pays a percentage below 100.
    Decimal share(const Decimal& amount) const;
};

/// Lists the open invoices of both sides that one bank movement may settle, with what each would take of it, and keeps
/// the running totals of the invoices ticked. All totals are in the movement's direction and made positive.
class BulkInvoiceChoice {
public:
    BulkInvoiceChoice(Kh& kh, BulkMovement movement);

    /// Lists the invoices that meet the conditions, in variable-symbol order; ticks and totals start again.
    void vyber_fa();
    /// The current row was ticked, or unticked: the totals follow, at the percentage in force now.
    void oznac(bool ano);

    /// How many are ticked, and the crowns they will pay whatever their side.
    std::pair<int, Decimal> ticked() const;
    BulkChoice choice() const;

    const BulkMovement& movement() const { return movement_; }
    /// The movement's remainder made positive, in crowns and its currency.
    Amounts castka_pl() const { return castka_pl_; }
    Amounts rozdil() const { return castka_pl_ - uhradit; }

    // The conditions.
    QString nazev;
    qint64 vs = 0;
    bool faktoring = false;
    Date datum1;
    Date datum2;
    Decimal procento = 100;

    Amounts oznaceno; ///< The remainders of the invoices ticked.
    Amounts uhradit;  ///< What they take of the movement, after the factoring percentage.

    MemoryRows rows;
    Cursor list{rows};

private:
    bool is_wanted(const Row& invoice) const;
    void convert(Row& listed) const;

    Kh& kh_;
    BulkMovement movement_;
    Amounts castka_pl_;
};

/// Pairs each chosen invoice with the movement in turn, without asking about differences: the rest stays on the
/// movement. An invoice that is gone, of another period where the firm keeps periods apart or in a currency other than
/// a foreign movement's is passed by. One with nothing left to pay, as when another station paid it or paid it twice
/// over since it was ticked, is left out and named, and one it paid in part is paired only when the user wants it all
/// the same, as the cash desk asks. Each invoice is read again under the locks and paired for no more than the user
/// agreed to and it still has open, in its own currency; when that is less than agreed, the user is told. No pairing
/// of 0.00 is stored. False, with nothing paired, when the books are in use
/// or a factoring pays a share of 0 %, or
/// the movement has no account, which the message tells where to set.
bool hromadna_uhrada(Kh& kh, const QString& item_id, const BulkChoice& choice);

}
