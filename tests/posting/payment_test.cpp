/*
 * Numbers, checks, saves, taxes and posts cash documents and bank items, and verifies what a
 * refused or failed save leaves behind. The cash tests fill or load the member `document`, save it
 * through uloz or uloz_dph, and compare the result with rows read back from the tables. A refusal
 * shows up as false with a text for the user, while two tests expect an exception. The last test
 * hands a list of saves to a shared check that runs them inside another save.
 */
#include "dictionary/pdp_zaz.h"
#include "dictionary/platby.h"
#include "dictionary/pokl.h"
#include "dictionary/uctyb.h"
#include "platform/xbase/errors.h"
#include "posting/payment_save.h"
#include "support/posting_fixture.h"
#include "support/telling_saves.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::ElementsAre;

struct CashTest : PostingTest {
    Row desk(const QString& code = "P1") { return *kh.table(POKL::table).find(POKL::DRUPO, code); }

    void fill_tax_document(const Decimal& amount, const QString& kind, const Decimal& base, const Decimal& vat) {
        fill(document, amount);
        document.set(TYPPO, payment_type::tax_document).set(DDDPO, kind).set(CASPO2, base).set(DANPO2, vat);
    }
    // zkontroluj leaves the reason for a refusal in kontrola_chyba, which is therefore read only
    // after the check has failed.
    QString verdict() { return document.zkontroluj() ? "ok" : document.kontrola_chyba; }

    Pokladna document{kh};
};

TEST_F(CashTest, ASaveNumbersTheDocumentAndMovesTheBalance) {
    // With CISPO off, receipts and expenses count separately, so the expense after two receipts
    // gets number 1.
    change(POKL::table, POKL::DRUPO, "P1", [](Row& row) { row.set(POKL::CISPO, false).set(POKL::CISPOV, 0); });
    cash(500);
    const Row second = stored(cash(500));
    const Row expense = stored(cash(-300));
    EXPECT_EQ(second[CVUPO], 2);
    EXPECT_EQ(expense[CVUPO], 1);
    // CASPOZ holds the balance before the document, 10 000 + 500 + 500 = 11 000. The desk itself
    // already shows 10 700 after the expense of 300.
    EXPECT_EQ(expense[CASPOZ], 11'000);
    EXPECT_EQ(expense[ZBYPOM], -300);
    EXPECT_EQ(desk()[POKL::ZUSTMPO], 10'700);

    fill(document, 1);
    // A number typed by hand is kept and does not move the desk's counter, which stays at 2.
    document.set(CVUPO, 1);
    ASSERT_TRUE(document.uloz());
    EXPECT_EQ(desk()[POKL::CISPOP], 2);

    cash(-40, 24);
    EXPECT_EQ(desk("PE")[POKL::ZUSTPO], 24'040);
    // These 960 are currency units, 1000 - 40. The crowns paid out happen to be 40 * 24 = 960 as
    // well, and they are what lowers ZUSTPO to 24 040.
    EXPECT_EQ(desk("PE")[POKL::ZUSTMPO], 960);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CashTest, TheCheckNamesTheFirstFault) {
    fill(document, -10'001);
    EXPECT_EQ(verdict(), "Zůstatek v pokladně je menší než nula.");
    // At rate 1 the crowns would suffice, so it is the currency balance of 1000 that falls short
    // by one unit.
    fill(document, -1'001, 1);
    EXPECT_EQ(verdict(), "Zůstatek v pokladně je menší než nula.");
    // Faults pile up from here on, and the text reported shows the order of the checks: an unknown
    // desk comes before amounts on both sides, and these before the balance.
    document.set(CASPOP, 1);
    EXPECT_EQ(verdict(), "Zadejte částku do příjmu nebo výdeje.");
    document.set(OZNPO, "XX");
    EXPECT_EQ(verdict(), "Neznámá pokladna.");
    EXPECT_FALSE(document.uloz());

    // For A1 base and tax must meet the amount to within less than 1.5: 1000 + 208.6 misses 1210
    // by 1.4 and passes, 208.5 misses it by 1.5 and fails. For A4 the tax is not part of the
    // amount paid, so 1000 with a tax of 210 is right.
    const std::tuple<int, const char*, Decimal, const char*> cases[] = {
        {-1210, "A1", 208.6_d, "ok"},
        {-1210, "A1", 208.5_d, "Chybně zadané daně - rozdíl v částkách."},
        {-1000, "A4", 210, "ok"},
        {1210, "A1", 210, "Daň. doklad - Pro příjem vyberte uskutečněné plnění."},
        {-1210, "B6", 210, "Daň. doklad - Pro výdej vyberte přijaté plnění."},
        {1210, "XX", 210, "Špatný druh daňového dokladu."},
    };
    for (const auto& [amount, kind, vat, expected] : cases) {
        fill_tax_document(amount, kind, 1000, vat);
        EXPECT_EQ(verdict(), expected);
    }
}

TEST_F(CashTest, OneRuleTellsTheSideWhileTypingAndOfStoredRows) {
    const Row blank_cash = kh.table(POKLADNA::table).blank();
    const Row blank_bank = kh.table(PLATBY::table).blank();
    // The amount in currency decides first and the crowns count only when it is nil, because while
    // the user types the crowns lag behind. An expense of 50 typed over old crowns of 100 in
    // receipts is thus already an expense. A cash row with no amounts counts as a receipt.
    const struct {
        Row row;
        bool receipt;
        const char* what;
    } cases[] = {
        {blank_cash, true, "nothing typed yet"},
        {Row(blank_cash).set(CASPOPM, 100), true, "a receipt typed, its crowns not yet computed"},
        {Row(blank_cash).set(CASPOVM, 50).set(CASPOP, 100), false, "turned into an expense before the crowns follow"},
        {Row(blank_cash).set(CASPOPM, 50).set(CASPOV, 100), true, "turned into a receipt before the crowns follow"},
        {Row(blank_cash).set(CASPOP, 100), true, "a stored row in crowns only"},
        {Row(blank_cash).set(CASPOV, 30), false, "a revaluation's loss"},
        {Row(blank_bank).set(PLATBY::CASPL, 100), true, "a bank receipt"},
        {Row(blank_bank).set(PLATBY::CASPL, -100).set(PLATBY::CASPLM, -4), false, "a bank expense"},
        {Row(blank_bank).set(PLATBY::CASPLM, 5), true, "a foreign receipt before its crowns"},
    };
    for (const auto& [row, receipt, what] : cases) {
        const PaymentBook& book = PaymentBook::of(row);
        EXPECT_EQ(book.is_receipt(row), receipt) << what;
        EXPECT_EQ(book.tax_side_of(row), receipt ? tax_side::sale : tax_side::purchase) << what;
        EXPECT_EQ(book.invoice_side_of(row), receipt ? invoice_side::issued : invoice_side::received) << what;
    }
}

TEST_F(CashTest, AStoredDocumentIsCheckedAsANewOneIs) {
    const QString id = cash(-1210);
    ASSERT_TRUE(document.nacti(id));
    document.set(TYPPO, payment_type::tax_document).set(DDDPO, "B6").set(CASPO2, 1000).set(DANPO2, 210);
    EXPECT_FALSE(document.uloz());
    EXPECT_EQ(prompts.last_text(), "Daň. doklad - Pro výdej vyberte přijaté plnění.");
    EXPECT_FALSE(document.uloz_dph());
    EXPECT_EQ(prompts.last_text(), "Daň. doklad - Pro výdej vyberte přijaté plnění.");
    EXPECT_EQ(stored(id)[DDDPO], "");

    // Loading again discards the tax fields that were refused, so that the next refusal can come
    // from the balance alone.
    ASSERT_TRUE(document.nacti(id));
    // Even with the stored 1210 given back, the desk has 10 000 and cannot cover 20 000.
    document.set(CASPOVM, 20'000).set(CASPOV, 20'000);
    EXPECT_FALSE(document.uloz());
    EXPECT_EQ(prompts.last_text(), "Zůstatek v pokladně je menší než nula.");
    EXPECT_EQ(stored(id)[CASPOV], 1210);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CashTest, TheProposalCarriesTheWholeTax) {
    fill_tax_document(1210, "B6", 1000, 210);
    // A part of 400 still carries the full tax of 210, and just the rest, 400 - 210 = 190, goes to
    // revenue.
    document.uctovat(400);
    EXPECT_THAT(as_text(document.doklad), ElementsAre("21100 MD 400", "34322 Dal 210", "60200 Dal 190"));

    // Here the tax is posted on both sides and cancels out, so the expense account takes the full
    // 1000 paid.
    fill_tax_document(-1000, "A4", 1000, 210);
    document.uctovat();
    EXPECT_THAT(as_text(document.doklad),
                ElementsAre("21100 Dal 1000", "34322 Dal 210", "34312 MD 210", "50100 MD 1000"));
}

TEST_F(CashTest, PostingAPartLeavesTheRestOpen) {
    ASSERT_TRUE(document.nacti(cash(-100, 25)));
    change_firm(kh.dod().set(DOD::DOBDP, 201402));
    // The part is given in currency and its crowns follow in proportion: 40 of 100 units make 1000
    // of 2500 crowns, which leaves -1500 and -60.
    const Amounts part = document.remainder().part(-40);
    // uctovat only prepares the lines for the crowns of the part. They have to exist before post
    // writes them and lowers the remainder.
    document.uctovat(part.crowns);
    document.post(zamkni_hkf(kh, {Book::Cash}), part);

    EXPECT_THAT(journal(), ElementsAre("21100 Dal 1000", "50100 MD 1000"));
    EXPECT_EQ(kh.table(HLAKNIF::table).read(1)[HLAKNIF::OBDOBI], 201402);
    EXPECT_EQ(document.remainder(), (Amounts{-1500, -60}));
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CashTest, AFailedSaveLeavesNothingBehind) {
    const int counter = desk()[POKL::CISPOP];
    fill(document, 100);
    document.doklad.pridej_radek({21100}, 100, 0);
    // This account number is too large to be stored, so the failure comes during posting, when the
    // document has already been written within the transaction.
    document.doklad.pridej_radek({1'000'000'000}, 0, 100);
    const auto save = [&] {
        const PostingLocks locks = zamkni_hkf(kh, {Book::Cash});
        // The exception leaves before commit, so the document, its number, the balance and the
        // journal must all go back together. Being declared after the locks, the transaction also
        // ends before they are released.
        Transaction transaction(kh.session());
        EXPECT_TRUE(document.zapsat_novy(transaction).is_stored());
        document.post(locks, document.amount());
        transaction.commit();
    };
    EXPECT_THROW(save(), OverflowError);
    EXPECT_TRUE(kh.table(POKLADNA::table).is_empty());
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(desk()[POKL::ZUSTPO], 10'000);
    EXPECT_EQ(desk()[POKL::CISPOP], counter);
}

TEST_F(CashTest, ACorrectionKeepsWhatOthersChangedMeanwhile) {
    const QString id = cash(100);
    ASSERT_TRUE(document.nacti(id));
    // The pairing settles the stored row while `document` still holds the older one. Saving the
    // new name must write that change without putting the old ZRUPO back.
    ASSERT_TRUE(pair(id, invoice("OF", 100)));
    document.set(NAZPO, "NOVÁK");
    ASSERT_TRUE(document.uloz());
    EXPECT_EQ(stored(id)[NAZPO], "NOVÁK");
    EXPECT_TRUE(stored(id)[ZRUPO]);

    // Returning to the first name is a change too. The save has to compare with what it last
    // stored, because against the row first loaded nothing would seem to differ.
    document.set(NAZPO, "Novák");
    ASSERT_TRUE(document.uloz());
    EXPECT_EQ(stored(id)[NAZPO], "Novák");
}

TEST_F(CashTest, ReverseChargeLinesFollowTheDocumentsType) {
    fill_tax_document(-1000, "AP", 1000, 210);
    document.set(PDP_ANO, true).set(DDPRIZ, vat_return::other_period).set(DDOBDPO, 201401);
    // After saving and loading, the line with amount 0 is gone and the 2.5 has been rounded up to
    // 3.
    document.pdp = {{1, 600, 2.5_d}, {2, 0, 5}, {4, 400}};
    ASSERT_TRUE(document.uloz() && document.nacti(document.id()));
    EXPECT_EQ(document.pdp, (ReverseChargeLines{{1, 600, 3}, {4, 400}}));
    EXPECT_EQ(document[DDPRIZ], vat_return::own_period);

    // Once the type is no longer a tax document, uloz_dph clears the tax parts, the reverse charge
    // flag and its lines. The name changed along with it is not written, as that save covers the
    // tax fields.
    document.set(TYPPO, payment_type::universal).set(NAZPO, "Jiný");
    ASSERT_TRUE(document.uloz_dph());
    const Row row = stored(document.id());
    EXPECT_EQ(cash_tax.parts(row, false), 0);
    EXPECT_EQ(row[NAZPO], "Novák");
    EXPECT_FALSE(row[PDP_ANO]);
    EXPECT_TRUE(kh.table(PDP_ZAZ::table).is_empty());
}

TEST_F(CashTest, PartsOfASplitDocumentOnlyReduceItsHead) {
    fill(document, 1000);
    document.set(TYPPO, payment_type::split).set(HLAV, true);
    ASSERT_TRUE(document.uloz());
    for (const int amount : {300, 700}) {
        Pokladna part(kh);
        fill(part, amount);
        part.set(IDH, document.id()).set(CVUPO, document[CVUPO]);
        // The part has to be stored before the head is brought up to date, since the head's
        // remainder falls by what its parts hold: 1000 - 300 = 700, then 0.
        ASSERT_TRUE(part.uloz() && document.akt_rozepsany());
        EXPECT_EQ(stored(document.id())[ZBYPO], amount == 300 ? 700 : 0);
    }
    EXPECT_TRUE(document[ZRUPO]);
    // The head alone moves the desk, 10 000 + 1000. Had the parts counted as well, the balance
    // would be 12 000.
    EXPECT_EQ(desk()[POKL::ZUSTPO], 11'000);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(PostingTest, BankItemsAreNumberedWithinTheirStatementAndYear) {
    bank(100);
    EXPECT_EQ(stored(bank(-30))[PLATBY::CVUPL], 5002);
    // The item number is the statement times 1000 plus the order within it, so 5002 is the second
    // item of statement 5. In another year the same statement starts again at 5001.
    station.user.uz_datum = Date(2015, 1, 2);
    EXPECT_EQ(stored(bank(1))[PLATBY::CVUPL], 5001);
    const Row next_year = stored(bank(1));
    EXPECT_EQ(next_year[PLATBY::CVUPL], 5002);
    EXPECT_EQ(next_year[PLATBY::OBDPL], 201501);

    const Row account = *kh.table(UCTYB::table).first();
    // The balance runs on across the years: 100 - 30 + 1 + 1 = 72.
    EXPECT_EQ(account[UCTYB::ZUSTUC], 72);
    EXPECT_EQ(account[UCTYB::CISUC], 5);

    // The next number would be 6000, which already belongs to statement 6, so the new item has to
    // fail instead of taking it.
    change(PLATBY::table, PLATBY::ID, next_year[PLATBY::ID], [](Row& row) { row.set(PLATBY::CVUPL, 5999); });
    EXPECT_THROW(bank(1), Error);
}

TEST_F(PostingTest, ANewBankItemWhoseAccountWasRemovedMeanwhileIsRefusedInWords) {
    Table& accounts = kh.table(UCTYB::table);
    // The account is deleted before the item is filled. The refusal must come as one message, with
    // no id given to the item and no record added to the table.
    accounts.set_deleted(accounts.find(UCTYB::DRUUC, "B1")->number(), true);
    Banka item(kh);
    item.cvupl3 = 5;
    item.set(PLATBY::BANPL, "B1").set(PLATBY::DATPL, kh.datum()).set(PLATBY::CASPL, 100);
    EXPECT_FALSE(item.uloz());
    EXPECT_EQ(prompts.take_texts(), QStringList{"Chybný bankovní účet."});
    EXPECT_TRUE(item.id().isEmpty());
    EXPECT_EQ(kh.table(PLATBY::table).record_count(), 0);
}

// The saves of payments and invoices that tell, beside those of the editors and of new records.
TEST_F(PostingTest, ASaveThatTellsRefusesToRunInsideAnotherSaveAlsoWhereItWouldStore) {
    // The documents are held by shared pointers because the functions that save them run after the
    // ones that prepared them have returned.
    const auto cash_document = [this](const Decimal& amount) {
        auto document = std::make_shared<Pokladna>(kh);
        fill(*document, amount);
        return document;
    };
    const auto bank_item = [this] {
        auto item = std::make_shared<Banka>(kh);
        item->cvupl3 = 5;
        item->set(PLATBY::BANPL, "B1").set(PLATBY::DATPL, kh.datum()).set(PLATBY::CASPL, 100);
        return item;
    };
    // Each entry has two steps: the outer function prepares and the inner one saves. Preparation
    // may store records itself, so it has to be kept apart from the save under test.
    check_telling_saves(
        *this,
        {
            {"a new cash document", [&] { return [document = cash_document(500)] { return document->uloz(); }; }},
            {"a new bank item", [&] { return [item = bank_item()] { return item->uloz(); }; }},
            {"a payment written under the posting locks",
             [&] {
                 return [this, document = cash_document(-300)] {
                     return payment_save::lock_and_write(
                         kh, *document, {Book::Cash}, [&](const PostingLocks& locks, Transaction& transaction) {
                             return payment_save::write_posted(locks, transaction, *document, nullptr);
                         });
                 };
             }},
            {"a stored payment paired with an invoice",
             [&] { return [this, payment = cash(400), paid = invoice("OF", 400)] { return pair(payment, paid); }; }},
            {"a pairing decided on",
             [&] {
                 auto pairing = std::make_shared<PlaFa>(kh);
                 pairing->nacti_platby(stored(cash(300)));
                 pairing->nacti_faktury(stored(invoice("OF", 300)));
                 return [pairing] { return pairing->ulozit(pairing->dotaz()); };
             }},
            {"an invoice booked",
             [&] {
                 auto booked = std::make_shared<Faktura>(kh);
                 fill(*booked, "OF", 700);
                 EXPECT_TRUE(booked->uctovat());
                 // The locks are taken inside the inner function, so they are held while the
                 // booking runs and not from the preparation onwards.
                 return [this, booked] { return booked->book(zamkni_hkf(kh, {Book::Invoices})); };
             }},
            {"the VAT of a booked invoice",
             [&] {
                 auto booked = std::make_shared<Faktura>(kh);
                 EXPECT_TRUE(booked->nacti(invoice("OF", 800)));
                 booked->set(FAKTURY::AD2FA, "Opraveno");
                 return [booked] { return booked->uloz_dph({FAKTURY::AD2FA}); };
             }},
        });
}

}
}
