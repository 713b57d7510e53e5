/*
 * Adapts the shared revaluation to cash desks by naming the columns, texts and layout it works
 * with, and by supplying the functions that create and fill the cash document for an exchange
 * difference.
 */
#include "cash/revaluation.h"

#include "dictionary/pokl.h"
#include "posting/kinds.h"
#include "posting/pokladna.h"

namespace vorn {
namespace {

void fill_cash_document(Payment& document, const Row& revalued, Date day) {
    using namespace POKLADNA;
    const Decimal gain = revalued[PKURSY::ZISK];
    const QString date = day.to_text();
    document.set(OBDPO, revalued[PKURSY::OBDOBI]);
    document.set(OZNPO, revalued[PKURSY::DRUPO]);
    document.set(TYPPO, payment_type::universal);
    document.set(DATPO, day);
    // The sign picks the side: a gain of 125 becomes a receipt of 125, a loss of -80 an expense of
    // 80, and the other side is zero.
    document.set(CASPOP, gain > 0 ? gain : Decimal());
    document.set(CASPOV, gain < 0 ? -gain : Decimal());
    document.set(NAZPO, "Přepoč. KR k " + date);
    document.set(NAZ2PO, "k " + date);
    document.set(KURSPO, revalued[PKURSY::NKURS]);
    document.set(DRFPO, document_type::write_off);
}

}

// Designated initialisers must follow the order of the members in RevaluationBook, so a new entry
// goes in its declared place.
const RevaluationBook cash_revaluation{
    .book = cash_book,
    .columns = PKURSY::columns,
    .code = PKURSY::DRUPO,
    .name = PKURSY::NAZPO,
    .account = PKURSY::UCTPO,
    .currency = PKURSY::MENAPO,
    .currency_balance = PKURSY::ZUSTMPO,
    .balance = PKURSY::ZUSTPO,
    .new_balance = PKURSY::NZUSTPO,
    .unit_name = POKL::NAZPO,
    .unit_balance = POKL::ZUSTPO,
    .unit_currency_balance = POKL::ZUSTMPO,
    .wrong_period = "Datum neodpovídá období pokladny ",
    .not_saved = "Pokladna ",
    .operation_name = "Pokladna - kurz.rozdíl",
    .layout = "r0pkursp",
    .make = [](Kh& kh) -> std::unique_ptr<Payment> { return std::make_unique<Pokladna>(kh); },
    .fill = fill_cash_document,
};

}
