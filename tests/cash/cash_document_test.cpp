#include "cash/cash_document.h"

#include "dictionary/pokl.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace POKLADNA;

struct CashDocumentTest : PostingTest {
    std::unique_ptr<CashDocument> opened(const QString& id, bool correction = true) {
        auto document = std::make_unique<CashDocument>(kh, id, correction);
        EXPECT_TRUE(document->nacti());
        return document;
    }
    void type_receipt(CashDocument& document, const Decimal& amount) {
        document.pokladna.set(CASPOPM, amount);
        document.amount_typed(CASPOPM);
    }
    Decimal desk_balance(const char* code) {
        return kh.table(POKL::table).find(POKL::DRUPO, code).value()[POKL::ZUSTPO];
    }
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }
};

TEST_F(CashDocumentTest, ACorrectedAmountMovesTheBalancesOfTheDesksLaterDocumentsOnly) {
    const QString corrected = cash(100);
    const QString later = cash(-30);
    const QString foreign = cash(10, 25);
    const QString last = cash(5);
    auto document = opened(corrected);
    type_receipt(*document, 150);
    ASSERT_TRUE(document->uloz());
    EXPECT_EQ(prompts.last_text(), "Podkud se změnila částka na dokladu nebo částky daní,\nopravte si zaúčtování !");

    EXPECT_EQ(stored(corrected)[CASPOP], 150);
    EXPECT_EQ(stored(corrected)[ZBYPO], 150);
    EXPECT_EQ(stored(later)[CASPOZ], 10'150);
    EXPECT_EQ(stored(later)[CASPOZM], 10'150);
    EXPECT_EQ(stored(last)[CASPOZ], 10'120);
    EXPECT_EQ(stored(foreign)[CASPOZ], 25'000);
    EXPECT_EQ(desk_balance("P1"), 10'125);
}

TEST_F(CashDocumentTest, ACorrectionKeepsWhatAnotherWindowPostedMeanwhile) {
    const QString id = cash(400);
    auto document = opened(id);
    document->pokladna.set(NAZ2PO, "Opraveno");

    Pokladna elsewhere(kh);
    elsewhere.nacti(id);
    elsewhere.uctovat();
    elsewhere.post(zamkni_hkf(kh, {Book::Cash}), elsewhere.amount());

    ASSERT_TRUE(document->uloz());
    EXPECT_EQ(stored(id)[NAZ2PO], "Opraveno");
    EXPECT_EQ(stored(id)[ZBYPO], 0);
    EXPECT_TRUE(stored(id)[ZRUPO]);
    EXPECT_EQ(journal(1).size(), 2);
}

TEST_F(CashDocumentTest, APartThatGrowsLowersTheRemainderOfItsHead) {
    const QString head = cash(100);
    change(POKLADNA::table, ID, head, [](Row& row) { row.set(HLAV, true).set(TYPPO, payment_type::split); });
    Pokladna part(kh);
    fill(part, 70);
    part.set(IDH, head).set(DPOR, 1);
    ASSERT_TRUE(part.uloz());
    Pokladna stored_head(kh);
    stored_head.nacti(head);
    stored_head.akt_rozepsany();
    EXPECT_EQ(stored(head)[ZBYPO], 30);

    auto document = opened(part.id());
    type_receipt(*document, 100);
    ASSERT_TRUE(document->uloz());
    EXPECT_EQ(stored(head)[ZBYPO], 0);
    EXPECT_TRUE(stored(head)[ZRUPO]);
    EXPECT_EQ(desk_balance("P1"), 10'100);
}

TEST_F(CashDocumentTest, AViewerStoresOnlyTheTaxAndSaysWhenTheRowIsLocked) {
    const QString id = cash(200);
    auto document = opened(id, false);
    document->pokladna.set(CISPO, 777).set(NAZPO, "Nekdo");
    const auto other = second_station();
    Table& theirs = other->kh.table(POKLADNA::table);
    {
        const Lock held = theirs.lock_record(theirs.find(ID, id)->number());
        EXPECT_FALSE(document->uloz());
        EXPECT_EQ(prompts.last_text(), "Oprava nebyla uložena.");
    }
    EXPECT_TRUE(document->uloz());
    EXPECT_EQ(prompts.last_text(), "Opravte si zaúčtování.");
    EXPECT_EQ(stored(id)[CISPO], 777);
    EXPECT_EQ(stored(id)[NAZPO], "Novák");
}

TEST_F(CashDocumentTest, ACorrectionIsRefusedWithTheMessagesOfANewDocument) {
    const QString id = cash(-1210);
    for (const bool correction : {true, false}) {
        auto document = opened(id, correction);
        document->pokladna.set(TYPPO, payment_type::tax_document).set(DDDPO, "B6").set(CASPO2, 1000).set(DANPO2, 210);
        EXPECT_FALSE(document->uloz());
        EXPECT_EQ(prompts.last_text(), "Daň. doklad - Pro výdej vyberte přijaté plnění.") << correction;
    }
    auto document = opened(id);
    document->pokladna.set(CASPOVM, 20'000);
    document->amount_typed(CASPOVM);
    EXPECT_FALSE(document->uloz());
    EXPECT_EQ(prompts.last_text(), "Zůstatek v pokladně je menší než nula.");
    EXPECT_EQ(stored(id)[CASPOV], 1210);
    EXPECT_EQ(stored(id)[DDDPO], "");
}

TEST_F(CashDocumentTest, ListsItsPairingsAlsoWithAnInvoiceThatIsGone) {
    const QString id = cash(300);
    const QString paid = invoice("OF", 300);
    ASSERT_TRUE(pair(id, paid));
    auto document = opened(id);
    ASSERT_EQ(document->faktury().size(), 1U);
    EXPECT_TRUE(document->faktury()[0].text.contains(" Kč: 300,00")) << document->faktury()[0].text.toStdString();
    EXPECT_EQ(document->faktury()[0].invoice_id, paid);
}

}
}
