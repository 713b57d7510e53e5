#pragma once

#include "cash/bulk_receipt.h"
#include "cash/summary_expense.h"
#include "posting/posting_proposal.h"

namespace vorn {

/// Gives a document the cashier and the three other persons who usually sign at a desk.
void take_persons(Kh& kh, Row& document, const Row& desk);

struct CashDocumentType {
    const char* letter; ///< A `payment_type`.
    const char* name;
};

/// The one unsaved document of the cash entry window, of any of its six types. A refused save leaves it as it was
/// typed; one that succeeds starts the next document on the same desk, with the same type, date and persons.
class CashEntry {
public:
    /// Starts on the firm's main desk.
    explicit CashEntry(Kh& kh);

    /// Starts a fresh document; on the first permitted desk when that code is not one.
    void novy_radek(const QString& desk_code);
    /// Those that the firm may enter at this desk.
    std::vector<CashDocumentType> types() const;
    bool is(const char* type) const { return pokladna[POKLADNA::TYPPO] == type; }

    const QString& desk_name() const { return desk_name_; }
    // The desk's balance before and after the document, in its currency.
    Decimal stav_poc() const { return pokladna[POKLADNA::CASPOZM]; }
    Decimal stav_kon() const { return stav_poc() + amount(); }
    /// Of the chosen type, in the desk's currency; negative for an expense.
    Decimal amount() const;

    /// A date outside the desk's entry period is refused and replaced by that period's last day.
    bool check_date();
    /// After a change of the amount, the rate, the VAT or the type: the crowns, the number and the posting follow.
    void prepocet();

    /// Chooses the row of FAKTURY that the document pays, or none.
    void choose_invoice(const std::optional<Row>& invoice);
    /// Proposes the posting, which the save then writes as the user leaves it.
    void uctovat();
    bool uctovano() const { return posting_.is_made(); }
    /// The document will be saved unposted.
    void drop_posting();

    /// Prints the voucher with the number that a save would take now.
    bool tisk_dokladu();

    enum class Outcome { Saved, Refused, WrongDate, NoAmount, WrongPosting };
    /// Any refusal has been shown.
    Outcome uloz();

    /// The head, and for the three single types the whole document.
    Pokladna pokladna;
    MemoryRows split_lines{DOKLPR::columns};
    BulkReceipt bulk;
    SummaryExpense summary;

private:
    /// The refusal of a date outside the entry period; a later date is told how the desk gets there.
    QString wrong_period_text(int period, bool later) const;
    void start_on(const Row& desk);
    std::optional<Row> paid_invoice() const;
    bool is_group() const;
    bool writes_posting() const;

    Outcome check();
    bool store();

    Kh& kh_;
    PostingProposal posting_{kh_, pokladna};
    QString desk_name_;
    Date datum_po_;
    QString id_fa_;
    /// The invoice as it was when chosen, so that a payment by another station meanwhile is noticed.
    std::optional<Row> chosen_invoice_;
};

}
