/*
 * Collects what a printed cash voucher shows from the stored cash documents and their journal
 * lines. nacti_dokl loads one document, or a whole split document when given a part of it, and
 * nacti_group gathers the members of a bulk receipt or summary expense under a head it makes up.
 * The type in the head tells last_number, and whoever prints the voucher, what kind of rows it
 * carries.
 */
#include "posting/voucher.h"

#include "dictionary/dod.h"
#include "dictionary/hlaknif.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "posting/doklad.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

using namespace POKLADNA;

std::vector<Row> journal_lines(Kh& kh, const Row& document) {
    return kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, document[ID]);
}

/// The first line that lies on none of the desk's own accounts: cash, VAT and unidentified payments.
Assignment counter_account(Kh& kh, const Row& document) {
    // An unknown desk gives an empty assignment, as does a document whose lines all lie on the
    // desk's own accounts.
    const auto desk = cash_book.find_unit(kh, document);
    if (!desk)
        return {};
    static constexpr Field<int> own_accounts[] = {POKL::UCTPO,  POKL::UD1POP, POKL::UD2POP, POKL::UD1POV,
                                                  POKL::UD2POV, POKL::STAPOP, POKL::STAPOV};
    for (const Row& line : journal_lines(kh, document))
        if (std::ranges::none_of(own_accounts, [&](const auto& own) { return (*desk)[own] == line[HLAKNIF::UCET]; }))
            return assignment_of(line);
    return {};
}

// Starts as the first row of its part, carrying the full amount. split_rows clears both for
// further rows.
Row item_of(Kh& kh, const Row& document) {
    Row item(Schema::make(DOKLPR::columns));
    item.copy_from(document).set(DOKLPR::ROZDIL, cash_book.amount(document).currency).set(DOKLPR::PRVNI, true);
    assign(item, counter_account(kh, document));
    return item;
}

std::vector<Row> split_rows(Kh& kh, const Row& head) {
    const bool lists_all_accounts = kh.dod()[DOD::PD_ROZ_UC];
    std::vector<Row> rows;
    for (const Row& part : kh.table(POKLADNA::table).find_all(IDH, head[ID])) {
        Row row = item_of(kh, part);
        const std::vector<Row> lines = lists_all_accounts ? journal_lines(kh, part) : std::vector<Row>{};
        // A part without journal lines still gets a row. When accounts are not listed singly, that
        // row is the summed-up one.
        if (lines.empty())
            rows.push_back(lists_all_accounts ? row : summed_up(row));
        for (const Row& line : lines) {
            // The row is stored before it is changed, so the first line keeps the amount and later
            // ones show 0. Otherwise a part with three lines would show its amount three times.
            rows.push_back(row.copy_from(line));
            row.set(DOKLPR::PRVNI, false).set(DOKLPR::ROZDIL, 0);
        }
    }
    return rows;
}

Row bulk_row(const Row& document) {
    return Row(Schema::make(DOKLPH::columns))
        .set(DOKLPH::CVUPO, document[CVUPO])
        .set(DOKLPH::CISFA, document[CISPO])
        .set(DOKLPH::CFMFA, document[CFMPO])
        .set(DOKLPH::AD1FA, document[NAZPO])
        .set(DOKLPH::UHRADA, cash_book.amount(document).crowns);
}

}

Row summed_up(Row part) {
    const bool receipt = cash_book.is_receipt(part);
    const Decimal gross = part[receipt ? CASPOP : CASPOV];
    // A receipt goes to DAL and an expense to MD. A tax document of 121 with a base of 100 shows
    // 100, and other types show the full amount.
    return part.set(receipt ? DOKLPR::DAL : DOKLPR::MD,
                    part[TYPPO] == payment_type::tax_document ? cash_tax.bases(part) : gross);
}

qint64 last_number(const Voucher& voucher) {
    const QString type = voucher.head[TYPPO];
    const bool is_group = type == payment_type::bulk_receipt || type == payment_type::summary_expense;
    // Relies on the rows being in order of number. A group without rows falls back to the head's
    // own.
    return is_group && !voucher.rows.empty() ? voucher.rows.back()[CVUPO] : voucher.head[CVUPO];
}

bool is_first_of_group(const Row& document) {
    // Documents 15 and 16 that both name 15 form a group, and 15 is its first. A 0 means no group.
    return document[CVUPOH] != 0 && document[CVUPOH] == document[CVUPO];
}

Voucher nacti_dokl(Kh& kh, const Row& document) {
    // A part leads to its head through IDH. If there is none, or it is not found, the document is
    // its own head.
    const auto head = document[IDH].isEmpty() ? std::nullopt : kh.table(POKLADNA::table).find(ID, document[IDH]);
    Voucher voucher{head.value_or(document), {}};
    if (voucher.head[TYPPO] == payment_type::split) {
        voucher.rows = split_rows(kh, voucher.head);
    } else {
        Doklad posting(kh);
        posting.load_from_journal(document[ID]);
        voucher.rows = posting.lines.rows();
    }
    return voucher;
}

// Expects a document for which is_first_of_group holds. It names its own number, so the search
// returns it among the members.
Voucher nacti_group(Kh& kh, const Row& first) {
    const bool receipt = cash_book.is_receipt(first);
    // Each desk, and each of its two series, numbers for itself.
    const auto belongs = [&](const Row& other) {
        // Without this test, a group of another desk that happens to start at the same number
        // would be mixed in.
        return other[OZNPO] == first[OZNPO] && cash_book.is_receipt(other) == receipt;
    };

    Voucher voucher{first, {}};
    Decimal total;
    for (const Row& member : find_where(kh.table(POKLADNA::table), CVUPOH, first[CVUPO], belongs)) {
        voucher.rows.push_back(receipt ? bulk_row(member) : item_of(kh, member));
        total += member[receipt ? CASPOP : CASPOV];
    }
    // The head is a copy of the first document, so the group's type and total do not touch the
    // stored row.
    voucher.head.set(TYPPO, receipt ? payment_type::bulk_receipt : payment_type::summary_expense)
        .set(receipt ? CASPOP : CASPOV, total)
        .set(receipt ? CASPOPM : CASPOVM, total);
    return voucher;
}

}
