#pragma once

#include "posting/currency.h"
#include "posting/zamkni_hkf.h"

namespace vorn {

class Doklad;
class LedgerReturn;
class PlaFa;

/// Asks how much of a document's remainder is to be posted now.
struct PartRequest {
    QString title;
    Amounts remainder;
    // Of a document in a foreign currency; an empty code asks for crowns alone.
    QString currency = {};
    Decimal original = {};
};

/// The dialogs that posting needs halfway through. Those that end in a save take the posting locks before they close,
/// and stay open when another station holds them; they answer with no locks when the user cancels.
class PostingDialogs {
public:
    virtual ~PostingDialogs() = default;

    /// Those plugged into the station. Throws when there are none.
    static PostingDialogs& of(Kh& kh);

    virtual std::optional<Amounts> ask_part(Kh& kh, const PartRequest& request) = 0;
    /// Lets the user correct the proposed lines until they pass their check.
    virtual PostingLocks confirm_lines(Kh& kh, Doklad& doklad, const Books& books) = 0;
    /// Asks what becomes of the difference between a payment and an invoice, and ends with `PlaFa::confirm`.
    virtual PostingLocks settle_difference(Kh& kh, PlaFa& pairing) = 0;
    /// Asks for the amount and the counter-account of a return, and ends with `LedgerReturn::confirm`.
    virtual PostingLocks ask_return(Kh& kh, LedgerReturn& request) = 0;
};

}
