/*
 * Supplies the bank side of a shared revaluation routine as a table of columns, texts and two
 * callbacks. `make` creates the empty document and `fill_bank_item` then turns one revalued
 * account row into a payment item on it.
 */
#include "bank/revaluation.h"

#include "dictionary/uctyb.h"
#include "posting/banka.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

void fill_bank_item(Payment& document, const Row& revalued, Date day) {
    using namespace PLATBY;
    // The unchecked cast relies on `make` in `bank_revaluation` building a `Banka`; if that type
    // changes, this line must change with it.
    static_cast<Banka&>(document).cvupl3 = revaluation_statement;
    // CASPL takes the signed gain or loss, while CASPLM stays 0 because the currency balance
    // itself does not move.
    document.set(OBDPL, revalued[PKURSY::OBDOBI])
        .set(BANPL, revalued[PKURSYB::DRUUC])
        .set(TYPPL, payment_type::universal)
        .set(DATPL, day)
        .set(CASPL, revalued[PKURSY::ZISK])
        .set(CASPLM, 0)
        .set(ADRPL, "Přepoč. KR k " + day.to_text())
        .set(KURSPL, revalued[PKURSY::NKURS])
        .set(DRFPL, document_type::write_off);
}

}

const RevaluationBook bank_revaluation{
    .book = bank_book,
    .columns = PKURSYB::columns,
    .code = PKURSYB::DRUUC,
    .name = PKURSYB::NAZUC,
    .account = PKURSYB::UCTUC,
    .currency = PKURSYB::MENAUC,
    .currency_balance = PKURSYB::ZUSTMUC,
    .balance = PKURSYB::ZUSTUC,
    .new_balance = PKURSYB::NZUSTUC,
    .unit_name = UCTYB::NAZUC,
    .unit_balance = UCTYB::ZUSTUC,
    .unit_currency_balance = UCTYB::ZUSTMUC,
    .wrong_period = "Datum neodpovídá období účtu ",
    .not_saved = "Bank.účet ",
    .operation_name = "Banka - kurz.rozdíl",
    .layout = "r0pkursb",
    .make = [](Kh& kh) -> std::unique_ptr<Payment> { return std::make_unique<Banka>(kh); },
    .fill = fill_bank_item,
};

}
