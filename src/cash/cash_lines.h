#pragma once

#include "posting/chosen_invoice.h"
#include "posting/pla_fa.h"
#include "posting/pokladna.h"
#include "posting/voucher.h"

#include <map>

/// A split document, a bulk receipt and a summary expense are typed as lines under one head, and each line is stored as
/// a cash document of its own. A line has the fields of DOKLPR; a head is a row of POKLADNA.
namespace vorn {

Row blank_cash_line();
/// A line without an amount only keeps a place in the list.
bool moves_cash(const Row& line);
/// Sets the line's crowns from its amounts in the desk's currency, at the head's rate.
void value_in_crowns(Kh& kh, const Row& head, Row& line);
// These three serve a head and a line alike.
/// After CASPOPM or CASPOVM was typed: an amount there clears the other one.
void clear_other_side(Row& document, const Field<Decimal>& typed);
/// The remainder of a row of FAKTURY, as a receipt for an issued invoice and an expense for a received one.
void propose_payment(Row& document, const Row& invoice);
/// Takes the name and the VAT id of a row of AFM.
void take_partner(Row& document, const Row& partner);
/// Whether the line names no account or one that it may be posted to, whose centre and job it is then left with.
bool check_line_account(Kh& kh, Row& line);

/// What each invoice of a save had open when the user chose it, in crowns and its currency, by its identity. The user
/// has agreed to pay those that another station paid since and that the save asked about.
using ChosenRemainders = std::map<QString, Amounts>;

/// The cash document that one line becomes.
class LineDocument {
public:
    /// It has the head's desk, period, date, currency and persons.
    LineDocument(Kh& kh, const Row& head, const Row& line);

    /// Of the stored document: pairs it with the line's invoice when both are in crowns and agree within the firm's
    /// tolerance for automatic pairing. A chosen invoice is judged by what it had open when it was chosen. When it has
    /// another remainder now, it is read again here, under the locks, and paid no more than it has open; what that
    /// leaves on the document is then told by `left()`, so that a pairing that takes less than the line does not pass
    /// for a whole one. False only when the pairing fails.
    [[nodiscard]] bool pair(const PostingLocks& locks, const ChosenRemainders& chosen = {});
    /// The same inside the caller's transaction: it shows nothing, and a refusal answers its words.
    [[nodiscard]] Verdict pair(const PostingLocks& locks, Transaction& transaction,
                               const ChosenRemainders& chosen = {});
    /// What an invoice paid meanwhile left on the document to be posted, for the user; empty when nothing.
    const QString& left() const { return left_; }
    /// Of the stored document: posts it to the line's account. One without an account, and a payment of an invoice,
    /// stay open.
    void post(const PostingLocks& locks, const PostingTime& time);

    Pokladna pokladna;

private:
    Verdict pair_changed(const PostingLocks& locks, Transaction& transaction, PlaFa& pairing,
                         const ChosenInvoice& invoice, const Decimal& paid);

    Kh& kh_;
    Row line_;
    QString left_;
};

/// Stores the lines of a bulk receipt or a summary expense as consecutive documents that all name the first one's
/// number, and pairs or posts those that can be. All or nothing; a refusal has been shown, and so has what invoices
/// paid meanwhile left on the documents once they are stored.
bool store_group(Kh& kh, const Row& head, const std::vector<Row>& lines, const Books& books,
                 const ChosenRemainders& chosen = {});
/// Their voucher before the save, numbered as the save would now. `total` is negative for an expense.
Voucher group_voucher(Kh& kh, const Row& head, std::vector<Row> rows, const Decimal& total);

}
