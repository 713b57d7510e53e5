#pragma once

#include "platform/base/decimal.h"

namespace vorn {

class Kh;

enum class VatRate { Reduced, Basic };

/// A rate for captions and prints: "15", "7,5", "10,25".
QString tx_sazba(const Decimal& rate);

/// The firm's current VAT rates and its way of rounding the tax.
struct VatRates {
    struct Split {
        Decimal base;
        Decimal vat;
    };

    static VatRates of_firm(Kh& kh);

    const Decimal& percent(VatRate rate) const { return rate == VatRate::Reduced ? reduced : basic; }
    Decimal vat_on(const Decimal& base, VatRate rate) const;
    /// Takes apart an amount that includes the tax.
    Split split(const Decimal& gross, VatRate rate) const;
    /// Names the rates whose amounts are not 0, such as "15,21".
    QString names(const Decimal& at_reduced, const Decimal& at_basic, const QString& separator) const;

    Decimal reduced;
    Decimal basic;
    bool round_up_to_tenths = false;
};

}
