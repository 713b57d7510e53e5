/*
 * Reprints saved cash documents of one desk. The request is checked first, then the matching rows
 * are read in one pass, a large number is confirmed by the user, and each voucher goes straight to
 * the printer. The rows of a group are covered by the voucher of its first document.
 */
#include "cash/batch_reprint.h"

#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "posting/doklad.h"
#include "posting/payment_book.h"
#include "posting/voucher_print.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using Direction = ReprintRequest::Direction;

// Ten documents are printed without a question, eleven are asked about.
constexpr int asked_above = 10;

/// A part of a split document is printed as a document of its own type.
Voucher voucher_of(Kh& kh, const Row& document) {
    // An empty IDH means that the row is no part of a split document. The lines of a part are
    // taken from its own journal entry instead.
    if (document[IDH].isEmpty())
        return nacti_dokl(kh, document);
    Doklad posting(kh);
    posting.load_from_journal(document[ID]);
    return {document, posting.lines.rows()};
}

}

bool reprint_documents(Kh& kh, const ReprintRequest& request) {
    std::vector<qint64> listed;
    for (const qint64 number : request.numbers)
        if (number != 0)
            listed.push_back(number);
    // Zeros are gone by now, so 0, 15, 0 is a list of one number, and three zeros are refused as
    // an empty list.
    const bool by_list = request.choice == ReprintRequest::Choice::List;
    if (by_list && listed.empty())
        return kh.refuse(kh.tx("Vyplňte čísla pokladních dokladů."));
    if (!by_list && request.from > request.to)
        return kh.refuse(kh.tx("Vyplňte správně hranice intervalu."));

    const auto chosen = [&](const Row& row) {
        const bool wrong_side = request.direction != Direction::All &&
                                cash_book.is_receipt(row) != (request.direction == Direction::Receipts);
        if (row[OZNPO] != request.desk || wrong_side)
            return false;
        const qint64 number = row[CVUPO];
        return by_list ? std::ranges::find(listed, number) != listed.end()
                       : number >= request.from && number <= request.to;
    };
    const std::vector<Row> documents = kh.table(POKLADNA::table).rows(chosen);
    const QString count = QString::number(documents.size());
    if (std::ssize(documents) > asked_above &&
        !kh.ask(kh.tx("Na tiskárnu se vytiskne ") + count + " " + kh.tx("dokladů.") + "\n\n" +
                kh.tx("Opravdu si přejete tento počet vytisknout ?")))
        return kh.refuse(kh.tx("Doklady nebyly vytištěny."));

    // The rows of a bulk document are printed with its first one, which names their desk and series.
    std::optional<Row> group;
    int position = 0;
    for (const Row& document : documents) {
        // Rows skipped below are counted too, so the notice may go from 1 to 4.
        ++position;
        // The side is compared as well as the number, so an expense that refers to number 12 is
        // not taken for a row of receipt 12.
        const bool in_group = group && document[CVUPOH] == (*group)[CVUPO] &&
                              cash_book.is_receipt(document) == cash_book.is_receipt(*group);
        if (in_group)
            continue;
        kh.notice(kh.tx("Tisknu doklad ") + QString::number(position) + kh.tx(" z ") + count);
        // A document that opens no group ends the current one, so rows are skipped just while they
        // follow their first document.
        group = is_first_of_group(document) ? std::optional(document) : std::nullopt;
        tisk_dokladu(kh, group ? nacti_group(kh, document) : voucher_of(kh, document), PrintWay::AtOnce);
    }
    return true;
}

}
