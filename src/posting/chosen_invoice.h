#pragma once

#include "platform/xbase/row.h"
#include "posting/currency.h"

#include <optional>

namespace vorn {

class Kh;

/// An invoice that a bulk path (a bulk receipt, a bulk payment, payment orders) chose a while ago, read again when the
/// path writes. Another station may have paid it since, in part or in full: the path then pays or orders no more than
/// it still has open, in its own currency, and tells the user so in these words.
struct ChosenInvoice {
    /// Nothing when the invoice is gone.
    static std::optional<ChosenInvoice> read(Kh& kh, const QString& id, const Amounts& chosen);
    /// Of a row of FAKTURY just read.
    static ChosenInvoice of(Kh& kh, const Row& invoice, const Amounts& chosen);

    /// Whether what it has open differs, in its own currency, from what it had when it was chosen. A revaluation that
    /// moves only its crowns is no change to the one who pays it.
    bool changed() const { return open.currency != chosen.currency; }
    /// Nothing is open, or it is of the other sign than its amount, as when it was paid twice over.
    bool has_nothing_to_pay() const;
    /// Of `wanted`, in the invoice's currency and sign, what it still takes: all of it while that much is open, else
    /// what is open, and 0 when nothing is.
    Decimal payable(const Decimal& wanted) const;

    /// Why it is left out, as the user reads it: what became of it since it was chosen, or that it has nothing to pay,
    /// and then `consequence`.
    QString left_out(const QString& consequence) const;
    /// That it has only `open_part` (in its currency) left to pay, and then what the path did, as in "Faktura OF-2
    /// (Novák) měla k úhradě už jen 150,00 Kč: …".
    QString only_open(const Decimal& open_part, const QString& what_was_done) const;
    /// "Faktura OF-2 (Novák) už nemá nic k úhradě: …"
    QString nothing_open(const QString& what_was_done) const;
    /// An amount in the invoice's currency, as the words show it.
    QString money(const Decimal& in_currency) const;

    Kh* kh = nullptr;
    Row invoice;    ///< As stored now.
    Amounts chosen; ///< What it had open when it was chosen.
    Amounts open;   ///< What it has open now.
};

}
