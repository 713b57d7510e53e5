/*
 * Ties the shared rules of payments to the columns of POKLADNA and PLATBY. `cash_book` and
 * `bank_book` hold fields, texts and functions under the same member names, so a caller gets one
 * from `PaymentBook::of` and works through it without asking which it has. The small functions
 * before them cover what differs in more than a name: a cash row keeps receipts and expenses in
 * separate columns, a bank row one signed sum. The methods at the end are written once against the
 * members.
 */
#include "posting/payment_book.h"

#include "dictionary/dod.h"
#include "dictionary/platby.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "dictionary/uctyb.h"
#include "frame/cash_side.h"
#include "frame/kh.h"
#include "platform/base/text.h"
#include "posting/currency.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

// Receipts count up and expenses down: CASPOP 0 and CASPOV 500 give -500. A document in crowns
// answers the crowns twice, so callers may read `currency` of either kind.
Amounts cash_amount(const Row& row) {
    const Decimal crowns = row[POKLADNA::CASPOP] - row[POKLADNA::CASPOV];
    return {crowns, row[POKLADNA::CIZMPO] ? row[POKLADNA::CASPOPM] - row[POKLADNA::CASPOVM] : crowns};
}

Amounts bank_amount(const Row& row) {
    return {row[PLATBY::CASPL], row[row[PLATBY::CIZMPL] ? PLATBY::CASPLM : PLATBY::CASPL]};
}

// The crowns decide, and the currency column is asked when they are zero: CASPL 0 with CASPLM -20
// is an expense. Zero in both leaves the item a receipt.
bool is_bank_receipt(const Row& row) {
    return !(row[PLATBY::CASPL] < 0 || (row[PLATBY::CASPL] == 0 && row[PLATBY::CASPLM] < 0));
}

// Only the tax document of a received payment is printed from the cash book.
bool has_cash_tax_document(const Row& row) {
    return row[POKLADNA::TYPPO] == payment_type::tax_document && is_cash_receipt(row);
}

bool has_bank_tax_document(const Row& row) {
    return row[PLATBY::TYPPL] == payment_type::tax_document;
}

Row cash_in_currency_columns(Row row) {
    using namespace POKLADNA;
    if (!row[CIZMPO])
        row.set(CASPOZM, row[CASPOZ])
            .set(CASPOPM, row[CASPOP])
            .set(CASPOVM, row[CASPOV])
            .set(MENAPO, crown_currency)
            .set(KURSPO, 1);
    return row;
}

Row bank_in_currency_columns(Row row) {
    using namespace PLATBY;
    // KURSPL is left as it is, unlike the rate of a cash document in crowns, which becomes 1.
    if (!row[CIZMPL])
        row.set(MENAPL, crown_currency).set(CASPLM, row[CASPL]).set(ZBYPLM, row[ZBYPL]);
    return row;
}

QString cash_label(const Row& row) {
    return row[POKLADNA::OZNPO] + "-" + QString::number(row[POKLADNA::CVUPO]);
}

QString bank_label(const Row& row) {
    // Number 5001 splits into statement 5 and item 1, written 5/001. Three digits suffice because
    // the remainder stays below `items_per_statement`; a larger factor would need a wider field.
    const int number = row[PLATBY::CVUPL];
    return row[PLATBY::BANPL] + "-" + QString::number(number / items_per_statement) + "/" +
           zero_padded(number % items_per_statement, 3);
}

}

// Designated initializers must follow the order of the members in the header. `receipts` and
// `expenses` are positional: reduced VAT, basic VAT, counter-account. `is_receipt` is the test for
// a document still being typed, while `has_tax_document` uses the one for a stored document.
constexpr PaymentBook cash_book{
    .lock = Book::Cash,
    .browse_right = Right::CashBrowse,
    .entry_right = Right::CashEntry,
    .firm_period = DOD::DOBDP,
    .table = POKLADNA::table,
    .settled_by = settled_by::cash,
    .operation_name = "Zaúčtování pokladny",
    .unknown_unit_message = "Neznámá pokladna.",
    .no_account_message =
        "Doklad %1 nemá účet pokladny: doplňte ho v nastavení pokladny %2 (Účet pokladny / středisko).",
    .amount = cash_amount,
    .is_receipt = is_cash_receipt_as_typed,
    .label = cash_label,
    .current_period = aktualni_obdobi::pokladny,
    .has_tax_document = has_cash_tax_document,
    .tax_document_missing = "Platba nebyla nalezena v souboru POKLADNA.",
    .no_tax_document = "Platba není příjmový daňový doklad.",
    .in_currency_columns = cash_in_currency_columns,
    .list_layout = "r_pokl1",
    .id = POKLADNA::ID,
    .unit = POKLADNA::OZNPO,
    .number = POKLADNA::CVUPO,
    .date = POKLADNA::DATPO,
    .period = POKLADNA::OBDPO,
    .type = POKLADNA::TYPPO,
    .variable_symbol = POKLADNA::CISPO,
    .account = POKLADNA::ANUPO,
    .centre = POKLADNA::STRPO,
    .currency = POKLADNA::MENAPO,
    .rate = POKLADNA::KURSPO,
    .invoice_number = POKLADNA::FAKPO,
    .invoice_kind = POKLADNA::DRFPO,
    .invoice_period = POKLADNA::FOBDPO,
    .passed_closing = POKLADNA::STAPO,
    .remainder = cash_remainder,
    .tax = cash_tax,
    .units = POKL::table,
    .unit_code = POKL::DRUPO,
    .unit_account = POKL::UCTPO,
    .unit_centre = POKL::STRPO,
    .unit_is_foreign = POKL::CIZMPO,
    .unit_currency = POKL::MENAPO,
    .receipts = {POKL::UD1POP, POKL::UD2POP, POKL::PREPOP},
    .expenses = {POKL::UD1POV, POKL::UD2POV, POKL::PREPOV},
};

// The same members in the same order as in `cash_book`. A tax document is told here by its type
// alone, without the test of the side that the cash book adds.
constexpr PaymentBook bank_book{
    .lock = Book::Bank,
    .browse_right = Right::BankBrowse,
    .entry_right = Right::BankEntry,
    .firm_period = DOD::DOBDB,
    .table = PLATBY::table,
    .settled_by = settled_by::bank,
    .operation_name = "Zaúčtování banky",
    .unknown_unit_message = "Chybný bankovní účet.",
    .no_account_message =
        "Pohyb %1 nemá účet banky: doplňte ho v nastavení bankovního účtu %2 (Účet banky / středisko).",
    .amount = bank_amount,
    .is_receipt = is_bank_receipt,
    .label = bank_label,
    .current_period = aktualni_obdobi::banky,
    .has_tax_document = has_bank_tax_document,
    .tax_document_missing = "Platby nebyla nalezena v souboru PLATBY.",
    .no_tax_document = "Platba není typu 'D'.",
    .in_currency_columns = bank_in_currency_columns,
    .list_layout = "r_bank1",
    .id = PLATBY::ID,
    .unit = PLATBY::BANPL,
    .number = PLATBY::CVUPL,
    .date = PLATBY::DATPL,
    .period = PLATBY::OBDPL,
    .type = PLATBY::TYPPL,
    .variable_symbol = PLATBY::CISPL,
    .account = PLATBY::ANUPL,
    .centre = PLATBY::STRPL,
    .currency = PLATBY::MENAPL,
    .rate = PLATBY::KURSPL,
    .invoice_number = PLATBY::FAKPL,
    .invoice_kind = PLATBY::DRFPL,
    .invoice_period = PLATBY::FOBDPL,
    .passed_closing = PLATBY::STAPL,
    .remainder = bank_remainder,
    .tax = bank_tax,
    .units = UCTYB::table,
    .unit_code = UCTYB::DRUUC,
    .unit_account = UCTYB::UCTUC,
    .unit_centre = UCTYB::STRUC,
    .unit_is_foreign = UCTYB::CIZMUC,
    .unit_currency = UCTYB::MENAUC,
    .receipts = {UCTYB::UD1PLP, UCTYB::UD2PLP, UCTYB::PREPLP},
    .expenses = {UCTYB::UD1PLV, UCTYB::UD2PLV, UCTYB::PREPLV},
};

// Told by the presence of the cash unit's field, not by its value. Any other row is taken for a
// bank item, so pass rows of these two tables and nothing else.
const PaymentBook& PaymentBook::of(const Row& payment) {
    return payment.has_field(cash_book.unit) ? cash_book : bank_book;
}

QString PaymentBook::tax_side_of(const Row& payment) const {
    return is_receipt(payment) ? tax_side::sale : tax_side::purchase;
}

QString PaymentBook::invoice_side_of(const Row& payment) const {
    return is_receipt(payment) ? invoice_side::issued : invoice_side::received;
}

// The amounts carry their sign, so moving 500 from the receipt to the expense column counts as a
// change, from 500 to -500.
bool PaymentBook::posting_may_differ(const Row& read, const Row& corrected) const {
    return amount(read) != amount(corrected) || tax.amounts_differ(read, corrected);
}

std::optional<QString> PaymentBook::lacks_account(const Row& payment) const {
    // Account 0 means none. The label fills %1, and the unit's code without its padding fills %2.
    if (payment[account] != 0)
        return std::nullopt;
    return QString(no_account_message).arg(label(payment), payment[unit].trimmed());
}

std::vector<Row> PaymentBook::permitted_units(Kh& kh) const {
    const auto is_permitted = [&](const Row& found) { return kh.rights().permits(entry_right, found[unit_code]); };
    return kh.table(units).rows(is_permitted, {unit_code});
}

std::optional<Row> PaymentBook::find_unit(Kh& kh, const Row& payment) const {
    return kh.table(units).find(unit_code, payment[unit]);
}

int PaymentBook::posting_period(Kh& kh, const Row& payment) const {
    // With the unit in period 3, a payment of period 4 is posted in 4 and one of period 2 in 3.
    return std::max(current_period(kh, payment[unit], PeriodFor::Posting), payment[period]);
}

}
