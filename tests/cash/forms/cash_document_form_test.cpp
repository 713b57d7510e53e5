#include "dictionary/pokl.h"
#include "posting/forms/document_windows.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace POKLADNA;

struct CashDocumentWindow : PostingTest {
    FormDriver open(const QString& id, DocumentMode mode) {
        EXPECT_TRUE(show_document(kh, id, mode));
        return windows.active();
    }
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }
    /// 1 210 with 21 % VAT on 1 000.
    QString tax_receipt() {
        Pokladna receipt(kh);
        fill(receipt, 1210);
        receipt.set(TYPPO, payment_type::tax_document).set(DDDPO, "B6").set(CASPO2, 1000).set(DANPO2, 210);
        EXPECT_TRUE(receipt.uloz());
        return receipt.id();
    }

    WindowDriver windows{*this};
};

TEST_F(CashDocumentWindow, ACorrectionIsStoredOnlyWhenTheUserSaysSoAndTheWindowClosesEitherWay) {
    const QString id = cash(100);
    FormDriver form = open(id, DocumentMode::Correct);
    form.fill("NAZ2PO", "Jiný popis");
    prompts.will_answer(Answer::No, "Uložit provedené změny ?");
    form.click("Uložit");
    EXPECT_FALSE(form.is_open());
    EXPECT_EQ(stored(id)[NAZ2PO], "");

    form = open(id, DocumentMode::Correct);
    form.fill("NAZ2PO", "Jiný popis").fill("CASPOPM", "120");
    prompts.will_answer(Answer::Yes, "Uložit provedené změny ?");
    form.click("Uložit");
    EXPECT_EQ(stored(id)[NAZ2PO], "Jiný popis");
    EXPECT_EQ(stored(id)[CASPOP], 120);
    EXPECT_EQ(kh.table(POKL::table).first().value()[POKL::ZUSTPO], 10'120);
}

TEST_F(CashDocumentWindow, AReceiptCorrectedIntoAnExpenseLeavesTheSalesKind) {
    const QString id = tax_receipt();
    FormDriver form = open(id, DocumentMode::Correct);
    form.fill("CASPOVM", "1210");
    prompts.will_answer(Answer::Yes, "Uložit provedené změny ?");
    form.click("Uložit");
    const Row stored_row = stored(id);
    EXPECT_EQ(stored_row[CASPOV], 1210);
    EXPECT_EQ(TaxKind::find(kh, stored_row[DDDPO]).is_purchase, true) << stored_row[DDDPO].toStdString();
}

TEST_F(CashDocumentWindow, ACorrectionThatFailsItsCheckStaysInTheWindowAsTyped) {
    const QString id = tax_receipt();
    FormDriver form = open(id, DocumentMode::Correct);
    form.fill("CASPOPM", "1500");
    prompts.will_answer(Answer::Yes, "Uložit provedené změny ?");
    form.click("Uložit");
    EXPECT_EQ(prompts.last_text(), "Chybně zadané daně - rozdíl v částkách.");
    ASSERT_TRUE(form.is_open());
    EXPECT_EQ(form.text("CASPOPM").trimmed(), "1 500,00");
    EXPECT_EQ(stored(id)[CASPOP], 1210);
}

TEST_F(CashDocumentWindow, TwoCorrectionsOfOneDocumentAtTwoStationsDoNotOverwriteEachOtherInSilence) {
    const QString id = cash(150);
    const auto other = second_station();
    WindowDriver elsewhere(*other);
    FormDriver here = open(id, DocumentMode::Correct);
    ASSERT_TRUE(show_document(other->kh, id, DocumentMode::Correct));
    FormDriver there = elsewhere.active();
    there.fill("CASPOPM", "121");
    other->prompts.will_answer(Answer::Yes, "Uložit provedené změny ?");
    there.click("Uložit");
    ASSERT_EQ(stored(id)[CASPOP], 121);

    // The window that still shows 150 is told, and keeps what the other station stored unless told otherwise.
    here.fill("CASPOPM", "200").fill("NAZ2PO", "Oprava");
    prompts.will_answer(Answer::Yes, "Uložit provedené změny ?")
        .will_answer(Answer::No, "Záznam mezitím změnila jiná stanice:\n\nPříjem: uloženo „121,00“, zde „200,00“\nK "
                                 "zaúčtování: uloženo „121,00“, zde „200,00“\n\n");
    here.click("Uložit");
    ASSERT_TRUE(here.is_open());
    EXPECT_EQ(stored(id)[CASPOP], 121);
    EXPECT_EQ(here.text("CASPOPM").trimmed(), "121,00");
    EXPECT_EQ(here.text("NAZ2PO"), "Oprava");

    prompts.will_answer(Answer::Yes, "Uložit provedené změny ?");
    here.click("Uložit");
    EXPECT_FALSE(here.is_open());
    EXPECT_EQ(stored(id)[CASPOP], 121);
    EXPECT_EQ(stored(id)[NAZ2PO], "Oprava");
    EXPECT_EQ(kh.table(POKL::table).first().value()[POKL::ZUSTPO], 10'121);

    // Written over, the amount moves the desk's balance once, from what the other station stored.
    ASSERT_TRUE(show_document(other->kh, id, DocumentMode::Correct));
    there = elsewhere.active();
    here = open(id, DocumentMode::Correct);
    there.fill("CASPOPM", "130");
    other->prompts.will_answer(Answer::Yes, "Uložit provedené změny ?");
    there.click("Uložit");
    here.fill("CASPOPM", "200");
    prompts.will_answer(Answer::Yes, "Uložit provedené změny ?")
        .will_answer(Answer::Yes, "Příjem: uloženo „130,00“, zde „200,00“");
    here.click("Uložit");
    EXPECT_FALSE(here.is_open());
    EXPECT_EQ(stored(id)[CASPOP], 200);
    EXPECT_EQ(kh.table(POKL::table).first().value()[POKL::ZUSTPO], 10'200);
}

TEST_F(CashDocumentWindow, AViewerOfTheListOfAllCanOnlyLookAndPrint) {
    const QString id = cash(100);
    FormDriver form = open(id, DocumentMode::ReadOnly);
    EXPECT_FALSE(form.is_enabled("Uložit"));
    EXPECT_FALSE(form.is_enabled("Rozpárovat"));
    EXPECT_TRUE(form.is_enabled("Detail"));
    EXPECT_EQ(form.text("faktury"), "žádné faktury");
    form.click("Detail");
    EXPECT_EQ(prompts.last_text(), "Není co zobrazit.");
}

}
}
