#pragma once

#include "posting/payment.h"

namespace vorn {

/// The posting that an entry window proposes for the payment being typed, in the payment's `doklad`. Once proposed it
/// follows the payment: when the amount, the VAT or the kind changes it is proposed again, and the user's own
/// counter-account survives unless the side changed, the amount was spread over several lines or that line has no
/// account.
class PostingProposal {
public:
    PostingProposal(Kh& kh, Payment& payment) : kh_(kh), payment_(payment) {}

    /// Proposes the lines, the rest on `counter` or on the unit's counter-account. A refusal has been shown.
    void propose(const std::optional<Assignment>& counter = {});
    bool is_made() const { return basis_.has_value(); }
    /// The payment will be saved unposted.
    void drop();
    /// After a change of the payment. Without a proposal the lines only preview what the pairing with `paid_invoice`
    /// will post, for the pairing writes lines of its own.
    void follow(const std::optional<Row>& paid_invoice);

private:
    /// All that a proposed posting was computed from.
    struct Basis {
        Decimal crowns;
        Decimal reduced_vat = {};
        Decimal basic_vat = {};
        bool vat_on_top = false;

        bool operator==(const Basis&) const = default;
    };

    Basis current() const;

    Kh& kh_;
    Payment& payment_;
    std::optional<Basis> basis_;
    RecordNumber proposed_lines_ = 0;
};

}
