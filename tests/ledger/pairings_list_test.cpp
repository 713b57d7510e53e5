/*
 * Checks how a stored pairing of a payment with an invoice is completed for display, and which
 * documents can be opened from it. The fixture widens a PLAFA row with the PLF1 columns and lets
 * complete_pairing fill them from the payment and the invoice, while pairing_payment and
 * pairing_invoice return either an id or a refusal text.
 */
#include "dictionary/faktury.h"
#include "dictionary/plafa.h"
#include "dictionary/pokladna.h"
#include "ledger/pairings_list.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

struct PairingsListTest : PostingTest {
    Row listed(const Row& pairing) {
        Row row(Schema::make(PLAFA::columns)
                    ->extended(std::vector<Column>(std::begin(PLF1::columns), std::end(PLF1::columns))));
        // Values are copied by position, which works because the extended schema keeps the PLAFA
        // columns first and in their order.
        for (int column = 0; column < int(std::size(PLAFA::columns)); ++column)
            row.set_value(column, pairing.value(column));
        complete_pairing(kh, row, pairing);
        return row;
    }
    // The result of find is dereferenced unchecked, so the payment must already be paired.
    Row pairing_of(const QString& payment) { return *kh.table(PLAFA::table).find(PLAFA::ZIDPL, payment); }
};

TEST_F(PairingsListTest, ShowsThePaymentAndTheInvoiceAndKeepsThePaymentsNameWhenTheInvoiceHasGone) {
    const QString invoice_id = invoice("OF", 500);
    const QString receipt = cash(500);
    ASSERT_TRUE(pair(receipt, invoice_id));
    Row row = listed(pairing_of(receipt));
    EXPECT_EQ(row[PLF1::DRUPL], stored(receipt)[POKLADNA::OZNPO]);
    EXPECT_EQ(row[PLF1::ADRPL], stored(receipt)[POKLADNA::NAZPO]);
    EXPECT_EQ(row[PLF1::CASFA], 500_d);
    EXPECT_EQ(pairing_payment(kh, pairing_of(receipt)).id, receipt);
    EXPECT_EQ(pairing_invoice(kh, pairing_of(receipt)).id, invoice_id);

    Table& invoices = kh.table(FAKTURY::table);
    invoices.remove(*invoices.find(FAKTURY::ID, invoice_id));
    row = listed(pairing_of(receipt));
    // The name is taken from the payment, so it survives the removal of the invoice, while the
    // invoice's own columns turn blank.
    EXPECT_EQ(row[PLF1::ADRPL], stored(receipt)[POKLADNA::NAZPO]);
    EXPECT_EQ(row[PLF1::DRUFA], "");
    EXPECT_EQ(pairing_invoice(kh, pairing_of(receipt)).refusal, "Faktura nebyla ve fakturách nalezena.");
}

TEST_F(PairingsListTest, AWriteOffAndAnOffsetLowerNoPayment) {
    Table& pairings = kh.table(PLAFA::table);
    const Row write_off = pairings.append(pairings.blank().set(PLAFA::ZPLATBA, "U").set(PLAFA::ZCASPL, 100));
    const Row offset =
        pairings.append(pairings.blank().set(PLAFA::ZPLATBA, "Z").set(PLAFA::ZIDPL, "Z123").set(PLAFA::ZCASPL, 100));
    EXPECT_EQ(listed(write_off)[PLF1::ADRPL], "Odúčtování ze saldokonta");
    // Both pairings store 100 but are listed with 0, since no payment is reduced by them.
    EXPECT_EQ(listed(write_off)[PLAFA::ZCASPL], 0_d);
    EXPECT_EQ(listed(offset)[PLF1::ADRPL], "Neznámý zápočet ID:Z123");
    EXPECT_EQ(listed(offset)[PLAFA::ZCASPL], 0_d);
    // A write-off has no payment to open and this is no error, so id and refusal are both empty;
    // an offset is refused with a message.
    EXPECT_TRUE(pairing_payment(kh, write_off).id.isEmpty());
    EXPECT_TRUE(pairing_payment(kh, write_off).refusal.isEmpty());
    EXPECT_EQ(pairing_payment(kh, offset).refusal, "Neznámý typ dokladu.");
}

}
}
