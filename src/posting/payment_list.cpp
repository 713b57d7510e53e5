/*
 * Answers what a list of payments may do with a row, prints the rows it shows and passes a chosen
 * invoice on to the payment. The functions work from the book and the rows they are given and keep
 * nothing between calls. `unposted_only` tells the list of open payments from that of all, and it
 * changes both the reading right and the posting button.
 */
#include "posting/payment_list.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "platform/base/text.h"
#include "posting/kinds.h"
#include "posting/payment.h"

namespace vorn::payment_list {

bool may_settle(const PaymentBook& book, const Row& payment) {
    return !payment[book.remainder.is_settled] && payment[book.type] != payment_type::split;
}

bool is_read_only(Kh& kh, const PaymentBook& book, bool unposted_only) {
    return !unposted_only && !kh.rights().allows(book.browse_right);
}

bool is_still_open(Kh& kh, const PaymentBook& book, const Row& stored) {
    if (!stored[book.remainder.is_settled])
        return true;
    kh.oznam("Platba je již odúčtovaná.");
    return false;
}

PostingAction posting_action(Kh& kh, const PaymentBook& book, const Row& stored, bool unposted_only, bool read_only) {
    const bool settled = stored[book.remainder.is_settled];
    if (!unposted_only && settled)
        return PostingAction::Show;
    if (unposted_only && !settled)
        return PostingAction::Post;
    // Left for an open payment in the list of all and a settled one in the list of open ones. A
    // reader's menu has one item, so Post cannot be chosen; an answer other than 0 or 1 gives
    // None.
    QStringList items{kh.tx("Zobrazit zaúčtování")};
    if (!read_only)
        items << kh.tx("Zaúčtovat");
    const auto chosen = kh.prompts().choose({}, items);
    return chosen == 0 ? PostingAction::Show : chosen == 1 ? PostingAction::Post : PostingAction::None;
}

bool may_pair(Kh& kh, const PaymentBook& book, const Row& invoice) {
    const Row dod = kh.dod();
    if (!dod[DOD::DNEPAROVAT])
        return true;
    const bool received = invoice[FAKTURY::SMEFA] == invoice_side::received;
    // Two periods of the firm are compared, the book's and the one kept for the invoice's side;
    // the invoice's own period is not read.
    return dod[book.firm_period] == dod[received ? DOD::DOBDD : DOD::DOBDO];
}

QString konto(Kh& kh, const PaymentBook& book, const Row& payment) {
    // Account 311 in a picture of six places with centre 5 gives "N000311/  5". The blank in place
    // of N keeps the columns aligned.
    return QString(payment[book.passed_closing] ? " " : "N") +
           zero_padded(payment[book.account], int(kh.firm().cfpic.size())) + "/" +
           QString::number(payment[book.centre]).rightJustified(3);
}

namespace {

/// The payments of a list, read as a print asks for them, with their amounts in the columns of the currency.
class ListedPayments final : public RowSource {
public:
    ListedPayments(const PaymentBook& book, const RowSet& rows, std::vector<RecordNumber> numbers)
        : book_(book), rows_(rows), numbers_(std::move(numbers)) {}

    int size() const override { return int(numbers_.size()); }
    Row row(int index) const override { return book_.in_currency_columns(rows_.read(numbers_[std::size_t(index)])); }

private:
    const PaymentBook& book_;
    const RowSet& rows_;
    std::vector<RecordNumber> numbers_;
};

}

void tisk_vyberu(Kh& kh, const PaymentBook& book, const RowSet& rows, std::vector<RecordNumber> listed,
                 const QString& heading) {
    if (listed.empty())
        return;
    tiskw(kh, PrintJob(book.list_layout, rows.schema(), std::make_shared<ListedPayments>(book, rows, std::move(listed)))
                  .value("napis", heading));
}

bool pair_with(Kh& kh, Payment& payment, const std::optional<Row>& invoice) {
    // Tested from left to right, so the period rule is settled before `sparovat` asks or writes
    // anything.
    return invoice && may_pair(kh, payment.book(), *invoice) && payment.sparovat(*invoice);
}

}
