#pragma once

#include <QString>
#include <optional>

namespace vorn {

class Kh;

/// The chooser among a partner's bank accounts, which the invoice windows supply.
class PartnerAccountChoice {
public:
    virtual ~PartnerAccountChoice() = default;
    /// The account chosen, or nothing when the user kept `current`.
    virtual std::optional<QString> choose(Kh& kh, qint64 partner, const QString& current) = 0;
};

}
