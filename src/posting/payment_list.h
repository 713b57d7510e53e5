#pragma once

#include "platform/xbase/row_set.h"

namespace vorn {

class Kh;
class Payment;
struct PaymentBook;

/// The rules of a list of stored payments, of the cash desks or of the bank accounts: which actions its buttons offer
/// for the current row, and what they ask before a posting or a pairing.
namespace payment_list {

/// A payment that is neither settled nor split may be posted in part or paired with an invoice.
bool may_settle(const PaymentBook& book, const Row& payment);
/// In the list of all payments a user whose right is only to read may post, pair and correct nothing.
bool is_read_only(Kh& kh, const PaymentBook& book, bool unposted_only);
/// False, after telling the user, when the stored payment has nothing left to post or pair.
bool is_still_open(Kh& kh, const PaymentBook& book, const Row& stored);

enum class PostingAction { None, Show, Post };
/// What the posting button does: a settled payment is shown in the list of all, an open one posted in the list of
/// open ones; otherwise the user chooses, and a reader may only look.
PostingAction posting_action(Kh& kh, const PaymentBook& book, const Row& stored, bool unposted_only, bool read_only);

/// A firm may keep payments from paying invoices of another period than the book's current one.
bool may_pair(Kh& kh, const PaymentBook& book, const Row& invoice);
/// The ledger account that an open payment waits on, as the overviews of open payments group them: "N" first unless a
/// closing has moved it to the account of unidentified payments, then the account in the firm's picture and the
/// centre.
QString konto(Kh& kh, const PaymentBook& book, const Row& payment);

/// The payments listed, by their numbers among the rows of a list and in that order, under the filter's heading.
/// Each is read as the print reads it, so the rows must outlive the print. Nothing for none.
void tisk_vyberu(Kh& kh, const PaymentBook& book, const RowSet& rows, std::vector<RecordNumber> listed,
                 const QString& heading);

/// Pairs the payment with the invoice that the user chose, where the period rule allows it. False when nothing was
/// paired.
bool pair_with(Kh& kh, Payment& payment, const std::optional<Row>& invoice);

}

}
