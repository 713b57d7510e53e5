#pragma once

#include "platform/xbase/row.h"
#include "posting/zamkni_hkf.h"

#include <unordered_map>

namespace vorn {

class Kh;
struct PaymentBook;

/// The open invoices of both books, read once and looked up by variable symbol, so that pairing thousands of payments
/// reads the book once. After each pairing the invoice's remainder is read again.
class OpenInvoices {
public:
    explicit OpenInvoices(Kh& kh);

    /// The first invoice whose remainder the payment settles within the firm's tolerance for automatic pairing: by the
    /// variable symbol, in the order of symbols and then of the book, and a bank item above 9 also by the second
    /// symbol. None when no invoice fits.
    const Row* fitting(const Row& payment) const;
    /// Takes the invoice's remainder as stored now.
    void refresh(const QString& invoice_id);

private:
    bool fits(const Row& invoice, const Decimal& remainder) const;

    Kh& kh_;
    Decimal tolerance_;
    std::vector<Row> invoices_;
    std::unordered_map<qint64, std::vector<int>> by_symbol_;
    std::unordered_map<QString, std::vector<int>> by_second_symbol_;
    std::unordered_map<QString, int> by_id_;
};

/// What became of a payment offered to the automatic pairing.
enum class AutomaticPairing {
    NoInvoice, ///< No open invoice fits; a bank item may still go to the pre-posting rules.
    Paired,    ///< Paired in full with an invoice.
    Untouched, ///< An invoice fits but may not be paired, or has gone; the payment is left alone.
};

/// Pairs a saved cash document or bank item in full with the first open invoice that fits it, with no question asked;
/// a difference within the tolerance is posted as rounding or as an exchange difference. With the firm's setting
/// against pairing across periods, a payment whose book is in another current period than the invoice's book is not
/// paired. Needs the locks of the payment's book, the invoices and the pairings. A pairing refused is told at once, or
/// inside a caller's transaction, added to `refusals` for the caller to tell once it has ended.
AutomaticPairing pair_automatically(Kh& kh, const PostingLocks& locks, OpenInvoices& invoices, const Row& payment,
                                    QStringList* refusals = nullptr);

}
