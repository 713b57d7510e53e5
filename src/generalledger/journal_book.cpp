/*
 * Ties the four journal books to the document types that post into them, to the DOD fields that
 * hold their periods and to the tables that list their units. A journal row finds its book through
 * its document type, and callers reach a book's fields through a table of constants. The two
 * invoice books share one units table, so their units are told apart by the book's letter.
 */
#include "generalledger/journal_book.h"

#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/hlaknif.h"
#include "dictionary/pokl.h"
#include "dictionary/uctyb.h"
#include "frame/kh.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

// Cash and bank types match by their first letter alone, invoice types only as a whole. An empty
// or other type gives nothing.
std::optional<JournalBook> book_of_type(const QString& type) {
    if (type.startsWith('P'))
        return JournalBook::Cash;
    if (type.startsWith('B'))
        return JournalBook::Bank;
    if (type == document_type::received_invoice)
        return JournalBook::Received;
    if (type == document_type::issued_invoice)
        return JournalBook::Issued;
    return std::nullopt;
}

constexpr BookFields invoice_fields(Field<int> period, Field<int> locked_period, Field<bool> per_unit) {
    using namespace DRUFAKT;
    return {period, locked_period, per_unit, table, DRUFA, NAZFA, UCTFA, OBDJF};
}

// clang-format off
constexpr BookFields cash_fields{
    DOD::DOBDP, DOD::DOBDZP, DOD::DOBDJP,
    POKL::table, POKL::DRUPO, POKL::NAZPO, POKL::UCTPO, POKL::OBDJP,
    BookFields::Entry{DOD::DPOKL_POR, DOD::DOBDP_POR, POKL::OBDJP_POR}};
constexpr BookFields bank_fields{
    DOD::DOBDB, DOD::DOBDZB, DOD::DOBDJB,
    UCTYB::table, UCTYB::DRUUC, UCTYB::NAZUC, UCTYB::UCTUC, UCTYB::OBDJB,
    BookFields::Entry{DOD::DBANK_POR, DOD::DOBDB_POR, UCTYB::OBDJB_POR}};
// clang-format on
constexpr BookFields received_fields = invoice_fields(DOD::DOBDD, DOD::DOBDZD, DOD::DOBDJD);
constexpr BookFields issued_fields = invoice_fields(DOD::DOBDO, DOD::DOBDZO, DOD::DOBDJO);

}

JournalBook journal_book(const QString& letter) {
    // Whole strings are compared, so an empty or longer text is not found and means all books,
    // just as a blank does.
    const auto found = std::ranges::find(four_books, letter, letter_of);
    return found == std::end(four_books) ? JournalBook::All : *found;
}

QString letter_of(JournalBook book) {
    return QChar(char(book));
}

std::optional<JournalBook> own_book(const Row& journal_row) {
    return book_of_type(journal_row[HLAKNIF::DTYP]);
}

bool belongs_to(const Row& journal_row, JournalBook book) {
    if (book == JournalBook::All)
        return true;
    const auto own = own_book(journal_row);
    // STYP is asked only when DTYP names no book. If neither does, the empty optional equals no
    // book and the row shows only under All.
    return (own ? own : book_of_type(journal_row[HLAKNIF::STYP])) == book;
}

const BookFields& BookFields::of(JournalBook book) {
    switch (book) {
    case JournalBook::Cash:
        return cash_fields;
    case JournalBook::Bank:
        return bank_fields;
    case JournalBook::Received:
        return received_fields;
    // All would land here too, so callers settle it first, as `units_of` does.
    default:
        return issued_fields;
    }
}

std::vector<Row> units_of(Kh& kh, JournalBook book) {
    if (book == JournalBook::All)
        return {};
    const BookFields& fields = BookFields::of(book);
    const auto is_of_book = [&](const Row& unit) {
        return is_payment_book(book) || unit[DRUFAKT::SMEFA] == letter_of(book);
    };
    return kh.table(fields.units).rows(is_of_book, {fields.unit_code});
}

}
