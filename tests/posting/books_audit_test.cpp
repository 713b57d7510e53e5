/*
 * Shows that the audit of the books finds nothing in sound books and reports exact faults once a
 * single value is spoiled. The fixture builds a small set of documents and keeps the identifiers
 * that the expected messages quote. Each case then changes one row inside a transaction, collects
 * the faults and lets the change be undone, so the cases don't affect one another. The same sound
 * books are confirmed before and after them.
 */
#include "dictionary/faktury.h"
#include "dictionary/operace.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "dictionary/uctyb.h"
#include "platform/xbase/transaction.h"
#include "posting/books_audit.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

/// Two receipts at P1, the second one posted, an expense in EUR at PE, and a bank item at B1 that pays an invoice.
struct BooksAuditTest : PostingTest {
    // The order fixes the balances that the messages quote. P1 stands at 10500 before the second
    // receipt and at 10700 after it, and PE ends at 960 after the expense of 40. Pairing comes
    // last, as it needs both the bank item and the invoice.
    BooksAuditTest() {
        cash(500);
        receipt = cash(200);
        Pokladna document(kh);
        EXPECT_TRUE(document.nacti(receipt));
        // The entries are prepared from the loaded document before they are posted, and its amount
        // is posted with them.
        document.uctovat();
        document.post(zamkni_hkf(kh, {Book::Cash}), document.amount());
        cash(-40, 25);
        item = bank(1'000);
        issued = invoice("OF", 1'000);
        EXPECT_TRUE(pair(item, issued));
    }

    /// What the audit finds with one change, made in a transaction that is then rolled back.
    QStringList faults_with(const TableDeclaration& table, const AnyField& tag, const QString& key,
                            const std::function<void(Row&)>& plant) {
        // It is never committed, so leaving the function undoes the change. The faults are
        // gathered before that, while the planted value is still visible.
        Transaction transaction(kh.session());
        change(table, tag, key, plant);
        return books_faults(kh);
    }

    QString receipt;
    QString item;
    QString issued;
};

TEST_F(BooksAuditTest, EachRuleNamesTheFaultPlantedAgainstIt) {
    // Stops the test at once if the books are faulty from the start, as such faults would turn up
    // in every list below.
    ASSERT_TRUE(books_are_true(kh));
    const QString operation = kh.table(HLAKNIF::table).find(HLAKNIF::DID, receipt).value()[HLAKNIF::ID_OPERACE];
    // Relies on the first row being the pairing made by the fixture.
    const QString pairing = kh.table(PLAFA::table).first().value()[PLAFA::ID_OPERACE];
    const auto add = [](const Field<Decimal>& field, const Decimal& amount) {
        // Captures by copy, since the parameters are gone by the time the row is changed.
        return [=](Row& row) { row.set(field, row[field] + amount); };
    };
    struct Case {
        const TableDeclaration& table;
        AnyField tag;
        QString key;
        std::function<void(Row&)> plant;
        QStringList faults;
    };
    // One change can break several rules, and the lists are compared in order. Adding 1 to
    // POKLADNA::CASPOZ makes the balance before the receipt 10501 instead of 10500, and P1 should
    // then hold 10501 + 200 = 10701. Adding 1 to PLATBY::ZBYPL leaves 999 to be posted for the
    // item, contradicts its being settled, and raises the balance expected of B1 to 1001.
    const Case cases[] = {
        {HLAKNIF::table,
         HLAKNIF::DID,
         receipt,
         add(HLAKNIF::MD, 1),
         {"zůstatek operace " + operation + " je 1.00, má být 0",
          "zaúčtování dokladu " + receipt + " na jeho účtu je 201.00, má být 200.00"}},
        {OPERACE::table,
         OPERACE::ID,
         operation,
         [](Row& row) { row.set(OPERACE::ID, "X"); },
         {"počet vět OPERACE pro " + operation + " je 0, má být 1"}},
        {POKLADNA::table,
         POKLADNA::ID,
         receipt,
         add(POKLADNA::CASPOZ, 1),
         {"zůstatek před dokladem " + receipt + " je 10501.00, má být 10500.00",
          "zůstatek pokladny P1 je 10700.00, má být 10701.00"}},
        {POKL::table, POKL::DRUPO, "P1", add(POKL::ZUSTPO, 1), {"zůstatek pokladny P1 je 10701.00, má být 10700.00"}},
        {POKL::table,
         POKL::DRUPO,
         "PE",
         add(POKL::ZUSTMPO, 1),
         {"zůstatek v měně pokladny PE je 961.00, má být 960.00"}},
        {POKLADNA::table,
         POKLADNA::ID,
         receipt,
         add(POKLADNA::ZBYPO, 1),
         {"zaúčtování dokladu " + receipt + " na jeho účtu je 200.00, má být 199.00",
          receipt + " je uhrazen a zbývá 1.00"}},
        {UCTYB::table,
         UCTYB::DRUUC,
         "B1",
         add(UCTYB::ZUSTUC, 1),
         {"zůstatek bankovního účtu B1 podle zaúčtování je 1001.00, má být 1000.00"}},
        {UCTYB::table,
         UCTYB::DRUUC,
         "B1",
         add(UCTYB::POC_ROK, 1),
         {"zůstatek bankovního účtu B1 podle zaúčtování je 1000.00, má být 1001.00"}},
        {UCTYB::table,
         UCTYB::DRUUC,
         "B1",
         [](Row& row) { row.set(UCTYB::CIZMUC, true).set(UCTYB::ZUSTMUC, row[UCTYB::POC_ROKM] + 1'001); },
         {"zůstatek v měně bankovního účtu B1 je 1001.00, má být 1000.00"}},
        {PLATBY::table,
         PLATBY::ID,
         item,
         add(PLATBY::ZBYPL, 1),
         {"zaúčtování dokladu " + item + " na jeho účtu je 1000.00, má být 999.00", item + " je uhrazen a zbývá 1.00",
          "zůstatek bankovního účtu B1 podle zaúčtování je 1000.00, má být 1001.00"}},
        {FAKTURY::table,
         FAKTURY::ID,
         issued,
         [](Row& row) { row.set(FAKTURY::ZRUFA, false); },
         {issued + " je otevřen a zbývá 0.00"}},
        {FAKTURY::table,
         FAKTURY::ID,
         issued,
         add(FAKTURY::ZBYFA, 1),
         {issued + " je uhrazen a zbývá 1.00", "zbytek k úhradě faktury " + issued + " je 1.00, má být 0.00"}},
        {PLAFA::table,
         PLAFA::ID_OPERACE,
         pairing,
         [](Row& row) { row.set(PLAFA::ZIDFA, "X"); },
         {"zbytek k úhradě faktury " + issued + " je 0.00, má být 1000.00", "úhrada " + pairing + " nemá fakturu"}},
        {PLAFA::table,
         PLAFA::ID_OPERACE,
         pairing,
         [](Row& row) { row.set(PLAFA::ID_OPERACE, "X"); },
         {"úhrada X nemá operaci"}},
    };
    // The expected faults are printed on a failure to tell which case it was.
    for (const Case& planted : cases)
        EXPECT_EQ(faults_with(planted.table, planted.tag, planted.key, planted.plant), planted.faults)
            << planted.faults.join(", ").toStdString();
    // Confirms that the rollbacks left nothing of the planted changes behind.
    EXPECT_TRUE(books_are_true(kh));
}

}
}
