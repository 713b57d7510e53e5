/*
 * Checks what saving an edited cash document does to its stored row, to later documents of the
 * desk, to a split head, to reverse-charge lines and to the journal. A test stores documents with
 * the fixture's helpers, loads one into a CashDocument, edits its pokladna member and calls uloz,
 * then compares the tables, and in places the window, with what was typed. A typed amount needs
 * amount_typed after the field is set. Several tests let a second object or station write the same
 * row between loading and saving, so that uloz has to merge.
 */
#include "cash/cash_document.h"

#include "dictionary/pdp_zaz.h"
#include "dictionary/pokl.h"
#include "support/posting_fixture.h"

#include <functional>

namespace vorn {
namespace {

using namespace POKLADNA;

struct CashDocumentTest : PostingTest {
    // EXPECT is used because a failed ASSERT can only return from a void function; a document that
    // did not load is therefore still handed back.
    std::unique_ptr<CashDocument> opened(const QString& id, bool correction = true) {
        auto document = std::make_unique<CashDocument>(kh, id, correction);
        EXPECT_TRUE(document->nacti());
        return document;
    }
    // Setting the field is half of typing: amount_typed has to follow with the same field, so that
    // the document works with the new amount.
    void type_receipt(CashDocument& document, const Decimal& amount) {
        document.pokladna.set(CASPOPM, amount);
        document.amount_typed(CASPOPM);
    }
    Decimal desk_balance(const char* code) {
        return kh.table(POKL::table).find(POKL::DRUPO, code).value()[POKL::ZUSTPO];
    }
    // Runs even after a test that ended at a failed ASSERT, so each scenario has to leave
    // consistent books behind.
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }
};

// The desk starts at 10'000. Raising the first receipt from 100 to 150 lifts the opening balance
// of the later ones by 50: the second from 10'100 to 10'150, the last to 10'150 - 30 = 10'120, and
// the desk ends at 10'125. The foreign document is stored between them but on another desk, so its
// 25'000 stays.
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
    // Nothing was posted from this document, so its open remainder has to grow together with the
    // amount.
    EXPECT_EQ(stored(corrected)[ZBYPO], 150);
    EXPECT_EQ(stored(later)[CASPOZ], 10'150);
    EXPECT_EQ(stored(later)[CASPOZM], 10'150);
    EXPECT_EQ(stored(last)[CASPOZ], 10'120);
    EXPECT_EQ(stored(foreign)[CASPOZ], 25'000);
    EXPECT_EQ(desk_balance("P1"), 10'125);
}

TEST_F(CashDocumentTest, OnlyAChangedAmountOrTaxAsksForThePostingToBeCorrected) {
    const QString reminder = "Podkud se změnila částka na dokladu nebo částky daní,\nopravte si zaúčtování !";
    struct Case {
        const char* name;
        std::function<void(CashDocument&)> edit;
        bool reminds;
    };
    // The tax base case splits an unchanged 100 into 80 and 20, which shows that the tax fields
    // alone bring up the reminder.
    const Case cases[] = {
        {"description", [](CashDocument& document) { document.pokladna.set(NAZ2PO, "Jiný popis"); }, false},
        {"partner", [](CashDocument& document) { document.pokladna.set(NAZPO, "Jiný partner"); }, false},
        {"tax base", [](CashDocument& document) { document.pokladna.set(CASPO2, 80).set(DANPO2, 20); }, true},
        {"amount", [this](CashDocument& document) { type_receipt(document, 120); }, true},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        auto document = opened(cash(100));
        one.edit(*document);
        // Drops the messages of opening and editing, so that the check below sees those of uloz
        // alone.
        prompts.take_texts();
        ASSERT_TRUE(document->uloz());
        EXPECT_EQ(prompts.take_texts().contains(reminder), one.reminds);
    }
}

TEST_F(CashDocumentTest, ACorrectionKeepsWhatAnotherWindowPostedMeanwhile) {
    const QString id = cash(400);
    auto document = opened(id);
    document->pokladna.set(NAZ2PO, "Opraveno");

    // Posts the same row after the window loaded it. Writing the window's old copy back whole
    // would restore the remainder of 400 and clear ZRUPO; the save has to bring in the description
    // and leave the posting as it is.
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
    // Makes the stored receipt a split head directly in the table, so that a part can refer to it
    // through IDH.
    change(POKLADNA::table, ID, head, [](Row& row) { row.set(HLAV, true).set(TYPPO, payment_type::split); });
    Pokladna part(kh);
    fill(part, 70);
    part.set(IDH, head).set(DPOR, 1);
    ASSERT_TRUE(part.uloz());
    Pokladna stored_head(kh);
    stored_head.nacti(head);
    // The head's remainder is worked out here by an explicit call: 100 - 70 = 30. After the
    // correction below there is no such call, so uloz itself has to bring the head to 100 - 100 =
    // 0.
    stored_head.akt_rozepsany();
    EXPECT_EQ(stored(head)[ZBYPO], 30);

    auto document = opened(part.id());
    type_receipt(*document, 100);
    ASSERT_TRUE(document->uloz());
    EXPECT_EQ(stored(head)[ZBYPO], 0);
    EXPECT_TRUE(stored(head)[ZRUPO]);
    // The head's 100 counts once on the desk; the part, though also 100 by now, adds nothing to
    // the balance.
    EXPECT_EQ(desk_balance("P1"), 10'100);
}

// With correction false the save takes over CISPO but drops the typed NAZPO, which stays as
// stored.
TEST_F(CashDocumentTest, AViewerStoresOnlyTheTaxAndSaysWhenTheRowIsLocked) {
    const QString id = cash(200);
    auto document = opened(id, false);
    document->pokladna.set(CISPO, 777).set(NAZPO, "Nekdo");
    const auto other = second_station();
    Table& theirs = other->kh.table(POKLADNA::table);
    {
        // The other station holds the record until the end of the block. The refused save keeps
        // what was typed, so the second uloz succeeds without typing it again.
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
        // 1000 + 210 matches the amount of 1210, so the kind B6 on an expense is the sole reason
        // for the refusal, in both modes.
        document->pokladna.set(TYPPO, payment_type::tax_document).set(DDDPO, "B6").set(CASPO2, 1000).set(DANPO2, 210);
        EXPECT_FALSE(document->uloz());
        EXPECT_EQ(prompts.last_text(), "Daň. doklad - Pro výdej vyberte přijaté plnění.") << correction;
    }
    auto document = opened(id);
    // An expense of 20'000 in place of 1210 would take the desk from 10'000 to -10'000. The stored
    // row must come out of both refusals unchanged.
    document->pokladna.set(CASPOVM, 20'000);
    document->amount_typed(CASPOVM);
    EXPECT_FALSE(document->uloz());
    EXPECT_EQ(prompts.last_text(), "Zůstatek v pokladně je menší než nula.");
    EXPECT_EQ(stored(id)[CASPOV], 1210);
    EXPECT_EQ(stored(id)[DDDPO], "");
}

TEST_F(CashDocumentTest, WhatAnotherStationStoresDuringTheQuestionStaysWhateverTheAnswer) {
    // Both stations change the description; while this one is asked about it, the other changes something else.
    const struct {
        const char* name;
        std::function<void(CashDocument&)> there;
        Decimal amount;
        ReverseChargeLines lines;
        QString partner;
    } cases[] = {
        {"a field", [](CashDocument& there) { there.pokladna.set(NAZPO, "Jiný"); }, 100, {{1, 60}, {4, 40}}, "Jiný"},
        {"the amount",
         [](CashDocument& there) {
             there.pokladna.set(CASPOVM, 110).set(CASPO2, 110);
             there.amount_typed(CASPOVM);
         },
         110,
         {{1, 60}, {4, 40}},
         "Novák"},
        {"a line changed",
         [](CashDocument& there) { there.pokladna.pdp[0].zaklad = 70; },
         100,
         {{1, 70}, {4, 40}},
         "Novák"},
        {"a line added",
         [](CashDocument& there) {
             there.pokladna.pdp.push_back({2, 5});
         },
         100,
         {{1, 60}, {4, 40}, {2, 5}},
         "Novák"},
        {"a line removed",
         [](CashDocument& there) { there.pokladna.pdp.erase(there.pokladna.pdp.begin()); },
         100,
         {{4, 40}},
         "Novák"},
    };
    for (const auto& c : cases)
        for (const Answer answer : {Answer::Yes, Answer::No}) {
            SCOPED_TRACE(std::string(c.name) + (answer == Answer::Yes ? ", Ano" : ", Ne"));
            Pokladna expense(kh);
            fill(expense, -100);
            expense.set(TYPPO, payment_type::tax_document).set(DDDPO, "AP").set(CASPO2, 100).set(DANPO2, 21);
            expense.set(PDP_ANO, true);
            expense.pdp = {{1, 60}, {4, 40}};
            ASSERT_TRUE(expense.uloz());
            const QString id = expense.id();
            const auto other = second_station();
            const auto store_there = [&](const std::function<void(CashDocument&)>& edit) {
                CashDocument there(other->kh, id, true);
                // An ASSERT in here leaves just the lambda; the test itself goes on after it.
                ASSERT_TRUE(there.nacti());
                edit(there);
                ASSERT_TRUE(there.uloz());
            };
            auto here = opened(id);
            // Stored after the window was loaded, this makes NAZ2PO differ on both sides, while
            // CISPO, set below, is changed here alone and needs no question.
            store_there([](CashDocument& there) { there.pokladna.set(NAZ2PO, "Tam"); });

            here->pokladna.set(NAZ2PO, "Zde").set(CISPO, 42);
            // The flag is tested after the text, so other messages do not use it up, and the other
            // station stores just once however often the question comes.
            prompts.while_shown = [&, once = true](const Message& message) mutable {
                if (message.text.contains("mezitím") && std::exchange(once, false))
                    store_there(c.there);
            };
            prompts.will_answer(answer, "NAZ2PO: uloženo „Tam“, zde „Zde“");
            EXPECT_EQ(here->uloz(), answer == Answer::Yes);
            // The hook refers to locals of this round and has to be gone before they are.
            prompts.while_shown = {};
            const QString description = answer == Answer::Yes ? "Zde" : "Tam";
            // The window holds what the other station stored meanwhile, with what was typed here that nobody else
            // changed; after "Ne" it is not yet stored.
            EXPECT_EQ(here->pokladna[NAZ2PO], description);
            EXPECT_EQ(here->pokladna[CISPO], 42);
            // After "Ne" the number 42 is still only in the window, and the row keeps 0 until the
            // next save.
            EXPECT_EQ(stored(id)[CISPO], answer == Answer::Yes ? 42 : 0);
            EXPECT_EQ(here->pokladna.pdp, c.lines);

            // Saved again, nothing is asked, and nothing the other station stored is written over.
            ASSERT_TRUE(here->uloz());
            const Row row = stored(id);
            EXPECT_EQ(row[NAZ2PO], description);
            EXPECT_EQ(row[CISPO], 42);
            EXPECT_EQ(row[NAZPO], c.partner);
            EXPECT_EQ(row[CASPOV], c.amount);
            // The lines are kept in a table of their own, so a correct document row says nothing
            // about them.
            EXPECT_EQ(ReverseChargeRecords(kh.table(PDP_ZAZ::table), ReverseChargeRecords::of_cash_document, id).load(),
                      c.lines);
            EXPECT_EQ(here->pokladna.pdp, c.lines);
            EXPECT_TRUE(books_are_true(kh));
        }
}

TEST_F(CashDocumentTest, ListsItsPairingsAlsoWithAnInvoiceThatIsGone) {
    const QString id = cash(300);
    const QString paid = invoice("OF", 300);
    ASSERT_TRUE(pair(id, paid));
    auto document = opened(id);
    // Must be fatal, since the next lines read element 0.
    ASSERT_EQ(document->faktury().size(), 1U);
    EXPECT_TRUE(document->faktury()[0].text.contains(" Kč: 300,00")) << document->faktury()[0].text.toStdString();
    EXPECT_EQ(document->faktury()[0].invoice_id, paid);
}

}
}
