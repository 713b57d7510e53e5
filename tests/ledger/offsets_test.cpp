/*
 * Takes offsets of a partner's invoices through their whole life: listing, ticking, saving,
 * approving, booking, deleting, printing and export. An OffsetEditor fills its pomzap list with
 * the partner's invoices, the ticked rows and their amounts are saved as an offset with its
 * ZAPOC_FA rows, and the invoices carry the offset's id in ID_ZAPOC until it is booked or deleted.
 * Many tests open a second station or a second editor on the same data, so the order in which
 * editors load and save decides what counts as a change made elsewhere. Questions to the user are
 * answered by scripted prompts, which have to be set before the call that asks.
 */
#include "dictionary/faktury.h"
#include "dictionary/plafa.h"
#include "dictionary/zapoc_fa.h"
#include "dictionary/zapocty.h"
#include "ledger/offset_editor.h"
#include "ledger/offsets.h"
#include "support/books_check.h"
#include "support/firm_prints.h"
#include "support/new_record_cases.h"
#include "support/posting_fixture.h"
#include "support/python.h"
#include "support/temp_folder.h"

namespace vorn {
namespace {

using testing::ElementsAre;

// The editor offers invoices by this partner number, so an invoice without it stays out of the
// list.
constexpr qint64 partner = 77;

// Helpers that make invoices of one partner, save an offset of them and book it. They write
// through the fixture's own station; a test that needs a competing user opens another station or
// Kh itself.
struct OffsetsTest : PostingTest {
    /// An invoice of the partner, due on that day of January.
    QString partners(const QString& kind, const Decimal& amount, int due_day, const Decimal& rate = 0) {
        const QString id = invoice(kind, amount, rate);
        // The partner and the due date are written into the stored row after the invoice is made.
        // The due day matters where a test relies on the order of the list, as it sorts the
        // invoices within the received and the issued ones.
        change(FAKTURY::table, FAKTURY::ID, id,
               [&](Row& row) { row.set(FAKTURY::CFMFA, partner).set(FAKTURY::DATFA, Date(2014, 1, due_day)); });
        return id;
    }

    /// 100 EUR at 25, of which the firm booked 2 480 crowns, as when the crowns were typed from the partner's invoice.
    QString euro_receivable() {
        Faktura euro(kh);
        // The crowns are set after fill() so that they stand in place of 100 x 25 = 2500. The 20
        // crowns between 2500 and 2480 are what the booking tests later expect as the exchange
        // difference.
        fill(euro, "OE", 100, 25);
        euro.set(FAKTURY::CASFA, 2480).set(FAKTURY::CASFA0, 2480).set(FAKTURY::CFMFA, partner);
        EXPECT_TRUE(euro.uctovat() && euro.book(zamkni_hkf(kh, {Book::Invoices})));
        return euro.id();
    }

    /// A saved offset of the invoices by those amounts in their currencies.
    QString offset(const std::vector<std::pair<QString, Decimal>>& shares) {
        // The list has to be filled by partner1_accepted() before anything can be ticked. An id
        // that the list does not contain is passed over without an error, so a wrong id gives a
        // smaller offset rather than a failure here.
        OffsetEditor editor(kh);
        editor.zapocet.set(ZAPOCTY::ZCFM1, partner);
        editor.partner1_accepted();
        for (Row item : editor.zapocet.pomzap.rows())
            for (const auto& [id, amount] : shares)
                if (item[POMZAP::ID] == id)
                    editor.zapocet.pomzap.update(item.set(POMZAP::VYBERFA, true).set(POMZAP::ZAPOCFA, amount));
        // The shares need not balance, and saving such an offset asks whether to go on. The
        // standing answer is withdrawn straight after, so that questions in the test itself must
        // be scripted there.
        prompts.standing_answer = Answer::Yes;
        EXPECT_TRUE(editor.uloz());
        prompts.standing_answer.reset();
        return editor.zapocet.id();
    }

    // Reads the stored row afresh at each call, so it shows what was saved and not what an open
    // editor holds. The offset must exist, as value() throws otherwise.
    Row offset_row(const QString& id) { return kh.table(ZAPOCTY::table).find(ZAPOCTY::ID, id).value(); }

    // Books in the order that the functions need: prepare, confirm, then post with what the
    // confirmation returned. When the preparation yields nothing, the && stops there and nothing
    // is confirmed or posted. The caller gets false both for that and for a posting that was
    // refused.
    bool book(const QString& id) {
        auto booking = prepare_booking(kh, id);
        return booking && zauctovat_zapocet(kh, confirm_booking(kh, *booking), *booking);
    }
};

TEST_F(OffsetsTest, AnInvoicePaidInPartSinceTheOffsetWasMadeIsBookedOnlyKnowingly) {
    const QString receivable = partners("OF", 2000, 10);
    const QString id = offset({{receivable, 2000}, {partners("DF", 2000, 12), 2000}});
    // The payment of 500 is less than the 2000 owed, so the pairing has to decide about the
    // difference. Leaving it on the invoice is what makes 1500 remain; the choice must be set
    // before pair() runs.
    dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
    ASSERT_TRUE(pair(cash(500), receivable));

    prompts.will_answer(Answer::No, "byla mezitím částečně uhrazena pokladním dokladem P1-1");
    EXPECT_FALSE(book(id));
    EXPECT_FALSE(offset_row(id)[ZAPOCTY::ZUCT]);
    EXPECT_EQ(stored(receivable)[FAKTURY::ZBYFA], 1500);

    // Once the user agrees, the offset is booked by the share saved in it, not by what is left:
    // 1500 - 2000 = -500.
    prompts.will_answer(Answer::Yes, "Při výběru faktury zbývalo uhradit 2 000,00 Kč, nyní zbývá 1 500,00 Kč.");
    ASSERT_TRUE(book(id));
    EXPECT_EQ(stored(receivable)[FAKTURY::ZBYFA], -500);
}

TEST_F(OffsetsTest, BooksAReceivableInEurosAgainstAPayableInCrownsWithTheExchangeDifference) {
    const QString euro = euro_receivable();
    const QString crowns = partners("DF", 2000, 10);
    const QString id = offset({{euro, 100}, {crowns, 2000}});
    EXPECT_EQ(offset_row(id)[ZAPOCTY::ZCISLO], 1);
    EXPECT_EQ(offset_row(id)[ZAPOCTY::ZSTAV], "Návrh");
    EXPECT_EQ(stored(euro)[FAKTURY::ID_ZAPOC], id);

    // Taken after the invoices are made and before the booking, so that journal() returns the
    // lines of this booking alone.
    const RecordNumber first_line = next_line();
    prompts.will_answer(Answer::Yes, "Zápočet není vyrovnaný. Pokračovat ?");
    ASSERT_TRUE(book(id));
    EXPECT_EQ(prompts.last_text(), "Zaúčtování zápočtu na účtu 39510 skončilo s rozdílem -500,00 Kč.");
    // The payable moves 2000 from 32100 to 39510. The receivable leaves 31110 at its booked 2480,
    // while 39510 takes 100 x 25 = 2500, and the 20 between them goes to 66300. Account 39510 is
    // left with 2000 - 2500 = -500, the difference named in the message above.
    EXPECT_THAT(journal(first_line),
                ElementsAre("32100 MD 2000", "39510 Dal 2000", "31110 Dal 2480", "39510 MD 2500", "66300 Dal 20"));
    // Both invoices are settled in full. Booking takes the offset's id off them, and CVUFA keeps
    // its number, the 1 checked in ZCISLO above.
    for (const QString& invoice : {euro, crowns}) {
        const Row settled = stored(invoice);
        EXPECT_TRUE(settled[FAKTURY::ZRUFA]);
        EXPECT_EQ(settled[FAKTURY::ID_ZAPOC], "");
        EXPECT_EQ(settled[FAKTURY::ZPUFA], "Z");
        EXPECT_EQ(settled[FAKTURY::CVUFA], 1);
    }
    EXPECT_EQ(offset_row(id)[ZAPOCTY::ZSTAV], "Zaúčt. " + kh.datum().to_text());
    EXPECT_TRUE(books_are_true(kh));

    EXPECT_FALSE(book(id));
    EXPECT_EQ(prompts.last_text(), "Zápočet je již zaúčtován.");
}

TEST_F(OffsetsTest, APartOfAForeignInvoiceLeavesItsCrownsAtTheInvoicesRate) {
    const QString euro = euro_receivable();
    const QString crowns = partners("DF", 1000, 10);
    const QString id = offset({{euro, 40}, {crowns, 1000}});
    ASSERT_TRUE(book(id));
    // The part takes 40 x 25 = 1000 crowns off the booked 2480, which leaves 1480 for the
    // remaining 60 EUR. A share in proportion to the booked crowns would leave 1488 instead.
    EXPECT_EQ(invoice_remainder.of(stored(euro)), (Amounts{1480, 60}));
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(OffsetsTest, ANewOffsetThatFailsAtItsCommitStaysNewAndIsStoredOnceLater) {
    const QString issued = partners("OF", 500, 5), received = partners("DF", 500, 6);
    OffsetEditor editor(kh);
    editor.zapocet.set(ZAPOCTY::ZCFM1, partner);
    editor.partner1_accepted();
    for (Row item : editor.zapocet.pomzap.rows())
        editor.zapocet.pomzap.update(item.set(POMZAP::VYBERFA, true).set(POMZAP::ZAPOCFA, 500));
    // The disk refuses the commit once, after all the offset's writes.
    auto failing = std::make_shared<bool>(true);
    // The flag is held by a shared pointer so that copies of the callback use the same one. The
    // exchange clears it at the first call, which lets the second save through without removing
    // the check.
    station.database().check_writes({}, [failing](const TableWrites&) {
        if (std::exchange(*failing, false))
            throw Error("Na disku není dost místa.");
    });
    // The number shown before the failed save is kept to prove that the failure does not change it
    // in the window.
    const qint64 shown = editor.zapocet[ZAPOCTY::ZCISLO];
    EXPECT_THROW(editor.uloz(), Error);
    EXPECT_TRUE(editor.zapocet.id().isEmpty()) << "the window keeps the offset new";
    EXPECT_EQ(editor.zapocet[ZAPOCTY::ZCISLO], shown);
    EXPECT_TRUE(kh.table(ZAPOCTY::table).is_empty());

    // The same editor saves again without being reloaded. One row in the table shows that the
    // failed attempt left nothing behind, and both invoices point to the id given this time.
    ASSERT_TRUE(editor.uloz());
    EXPECT_EQ(kh.table(ZAPOCTY::table).count(), 1);
    EXPECT_EQ(offset_row(editor.zapocet.id())[ZAPOCTY::ZCISLO], editor.zapocet[ZAPOCTY::ZCISLO]);
    EXPECT_EQ(stored(issued)[FAKTURY::ID_ZAPOC], editor.zapocet.id());
    EXPECT_EQ(stored(received)[FAKTURY::ID_ZAPOC], editor.zapocet.id());
}

/// A new offset of two invoices in its window.
class NewOffset : public NewRecordEdit {
public:
    // Both invoices are ticked with 500. With one issued and one received invoice the offset
    // balances, so save() does not have to deal with the question about a difference.
    NewOffset(Kh& kh, const std::vector<QString>& invoices) : kh_(kh), editor_(kh) {
        editor_.zapocet.set(ZAPOCTY::ZCFM1, partner);
        editor_.partner1_accepted();
        for (Row item : editor_.zapocet.pomzap.rows())
            if (std::ranges::find(invoices, item[POMZAP::ID]) != invoices.end())
                editor_.zapocet.pomzap.update(item.set(POMZAP::VYBERFA, true).set(POMZAP::ZAPOCFA, 500));
    }

    Row window() const override { return editor_.zapocet.row; }
    bool save() override { return editor_.uloz(); }
    // Looks the offset up by the id that the editor holds, so the check compares the window with
    // the row really in the table.
    std::optional<Row> stored() const override {
        return kh_.table(ZAPOCTY::table).find(ZAPOCTY::ID, editor_.zapocet.id());
    }

private:
    Kh& kh_;
    OffsetEditor editor_;
};

TEST_F(OffsetsTest, ANewOffsetFollowsTheRuleForNewRecords) {
    const auto other = second_station();
    check_new_record_saves(*this, *other,
                           {{"offset",
                             [this](TestStation& at) -> std::unique_ptr<NewRecordEdit> {
                                 // Each call makes a fresh pair of invoices, because those of an
                                 // earlier offset are already held by it. They are made through
                                 // this fixture's station even when the editor belongs to the
                                 // other one.
                                 return std::make_unique<NewOffset>(
                                     at.kh, std::vector<QString>{partners("OF", 500, 5), partners("DF", 500, 6)});
                             },
                             ZAPOCTY::table, ZAPOCTY::ZCISLO}});
}

TEST_F(OffsetsTest, AnOffsetWhoseInvoiceIsGoneIsNotBookedAtAll) {
    const QString issued = partners("OF", 500, 5), received = partners("DF", 500, 6);
    const QString id = offset({{issued, 500}, {received, 500}});
    {
        // The invoice is removed at another station after the offset was saved, so the offset
        // still lists an id that no longer exists. The block ends that station before the booking
        // starts.
        const auto other = second_station();
        Table& invoices = other->kh.table(FAKTURY::table);
        invoices.remove(*invoices.find(FAKTURY::ID, received));
    }
    const RecordNumber first_line = next_line();
    const int pairings = kh.table(PLAFA::table).count();
    // The second attempt shows that the first left no mark: had ZUCT been set before the missing
    // invoice was noticed, the message would be that the offset is already booked. The issued
    // invoice, the journal and the pairings are compared each time, as they could have been
    // written before the failure.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(book(id));
        EXPECT_EQ(prompts.last_text(), "Faktura ID: " + received + " nebyla nalezena.\nZápočet nebyl zaúčtován.")
            << "never \"Zápočet je již zaúčtován.\"";
        EXPECT_FALSE(offset_row(id)[ZAPOCTY::ZUCT]);
        EXPECT_EQ(stored(issued)[FAKTURY::ZBYFA], 500);
        EXPECT_EQ(stored(issued)[FAKTURY::ID_ZAPOC], id);
        EXPECT_EQ(next_line(), first_line);
        EXPECT_EQ(kh.table(PLAFA::table).count(), pairings);
        prompts.take_texts();
    }
}

TEST_F(OffsetsTest, DeletingReleasesEveryInvoiceOrNoneWhenOneIsInUse) {
    const QString issued = partners("OF", 500, 5), received = partners("DF", 500, 6);
    const QString id = offset({{issued, 500}, {received, 500}});
    {
        Kh other(station);
        // The lock is held through a second Kh until the block ends. Only the received invoice is
        // locked, so the issued one could have been released; the checks below show that it was
        // not.
        const Lock in_use = other.table(FAKTURY::table).lock_record(stored(received).number());
        prompts.will_answer(Answer::Yes);
        EXPECT_FALSE(smazat_zapocet(kh, id));
        EXPECT_EQ(prompts.last_text(), "Nepodařilo se zamknout záznam faktury.");
        EXPECT_EQ(stored(issued)[FAKTURY::ID_ZAPOC], id);
        EXPECT_EQ(offset_row(id)[ZAPOCTY::ZSTAV], "Návrh");
    }
    prompts.will_answer(Answer::Yes);
    ASSERT_TRUE(smazat_zapocet(kh, id));
    EXPECT_EQ(stored(issued)[FAKTURY::ID_ZAPOC], "");
    EXPECT_EQ(stored(received)[FAKTURY::Z_CASTKA], 0);
    EXPECT_EQ(offset_row(id)[ZAPOCTY::ZSTAV], "Smazán");
    // A deleted offset has ZUCT set although nothing was posted, so ZUCT alone does not mean
    // booked; ZSTAV tells the two apart. Its ZAPOC_FA rows stay as a record while the invoices are
    // free again.
    EXPECT_TRUE(offset_row(id)[ZAPOCTY::ZUCT]);
    EXPECT_EQ(kh.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, id).size(), 2u);
}

TEST_F(OffsetsTest, AListThatOnlyAnotherStationChangedIsKeptWithoutAQuestion) {
    const QString issued = partners("OF", 500, 5), received = partners("DF", 500, 6);
    const QString id = offset({{issued, 500}, {received, 500}});
    const auto other = second_station();
    // Both editors load the offset before either saves, so each starts from shares of 500. That
    // common start is what lets the later save tell its own changes from those of the other
    // station.
    OffsetEditor there(other->kh);
    ASSERT_TRUE(there.nacti(id));
    OffsetEditor here(kh);
    ASSERT_TRUE(here.nacti(id));
    const auto set_amount = [](OffsetEditor& editor, const QString& invoice_id, const Decimal& amount) {
        for (Row item : editor.zapocet.pomzap.rows())
            if (item[POMZAP::ID] == invoice_id)
                editor.zapocet.pomzap.update(item.set(POMZAP::ZAPOCFA, amount));
    };
    // Reads the share from the stored list. The -1 stands for an invoice that is not listed, which
    // cannot be mistaken for a share of 0.
    const auto share = [&](const QString& invoice_id) {
        for (const Row& listed : kh.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, id))
            if (listed[ZAPOC_FA::ID_FAKT] == invoice_id)
                return listed[ZAPOC_FA::ZAPOCFA];
        return Decimal(-1);
    };
    set_amount(there, issued, 300);
    set_amount(there, received, 300);
    ASSERT_TRUE(there.zapocet.uloz());

    // Only a text changed here: the list here is the old one, yet it does not go back.
    here.zapocet.set(ZAPOCTY::ZNADPIS, "Zápočet pohledávek");
    ASSERT_TRUE(here.uloz());
    EXPECT_EQ(share(issued), 300);
    EXPECT_EQ(share(received), 300);
    EXPECT_EQ(offset_row(id)[ZAPOCTY::ZNADPIS], "Zápočet pohledávek");
    EXPECT_EQ(stored(issued)[FAKTURY::Z_CASTKA], 300);
}

TEST_F(OffsetsTest, NoKeepsTheOtherStationsShareAndTheUsersOtherSharesInTheWindow) {
    const QString issued = partners("OF", 500, 5), received = partners("DF", 500, 6);
    const QString id = offset({{issued, 500}, {received, 500}});
    const auto set_share = [](Zapocet& offset, const QString& invoice_id, const Decimal& amount) {
        for (Row item : offset.pomzap.rows())
            if (item[POMZAP::ID] == invoice_id)
                offset.pomzap.update(item.set(POMZAP::ZAPOCFA, amount));
    };
    // Reads the share from the window's list, where an unticked invoice counts as absent and gives
    // -1 like one that is not listed.
    const auto share_in = [](const Zapocet& offset, const QString& invoice_id) {
        const auto item = offset.pomzap.first([&](const Row& row) { return row[POMZAP::ID] == invoice_id; });
        return item && (*item)[POMZAP::VYBERFA] ? (*item)[POMZAP::ZAPOCFA] : Decimal(-1);
    };
    const auto other = second_station();
    OffsetEditor there(other->kh);
    OffsetEditor here(kh);
    ASSERT_TRUE(there.nacti(id) && here.nacti(id));
    set_share(there.zapocet, issued, 300);
    ASSERT_TRUE(there.zapocet.uloz());

    // The issued invoice now differs on both sides, 300 stored against 450 here, from a start of
    // 500. The received one was changed here alone, to 400, so the question is about the issued
    // one.
    set_share(here.zapocet, issued, 450);
    set_share(here.zapocet, received, 400);
    prompts.will_answer(Answer::No, "Faktura OF-" + QString::number(stored(issued)[FAKTURY::SBOFA]) +
                                        ": uloženo „300,00“, zde „450,00“\n\n");
    // Answering No ends this save with false and takes the stored 300 into the window. The next
    // save then has no difference left to ask about and stores 300 with the user's own 400.
    EXPECT_FALSE(here.zapocet.uloz());
    EXPECT_EQ(share_in(here.zapocet, issued), 300);
    EXPECT_EQ(share_in(here.zapocet, received), 400);
    ASSERT_TRUE(here.zapocet.uloz());
    OffsetEditor reopened(kh);
    ASSERT_TRUE(reopened.nacti(id));
    EXPECT_EQ(share_in(reopened.zapocet, issued), 300);
    EXPECT_EQ(share_in(reopened.zapocet, received), 400);
}

TEST_F(OffsetsTest, AShareChangedAgainWhileTheQuestionIsOpenIsAskedAboutAgain) {
    const QString issued = partners("OF", 500, 5), received = partners("DF", 500, 6);
    const QString id = offset({{issued, 500}, {received, 500}});
    const auto other = second_station();
    // A new editor is loaded for each change, so the second one starts from the 400 stored by the
    // first and meets no conflict of its own.
    const auto share_there = [&](const QString& invoice_id, const Decimal& amount) {
        OffsetEditor there(other->kh);
        ASSERT_TRUE(there.nacti(id));
        for (Row item : there.zapocet.pomzap.rows())
            if (item[POMZAP::ID] == invoice_id)
                there.zapocet.pomzap.update(item.set(POMZAP::ZAPOCFA, amount));
        ASSERT_TRUE(there.zapocet.uloz());
    };
    const auto share = [&](const QString& invoice_id) {
        for (const Row& listed : kh.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, id))
            if (listed[ZAPOC_FA::ID_FAKT] == invoice_id)
                return listed[ZAPOC_FA::ZAPOCFA];
        return Decimal(-1);
    };
    OffsetEditor here(kh);
    ASSERT_TRUE(here.nacti(id));
    share_there(issued, 400);
    for (Row item : here.zapocet.pomzap.rows())
        if (item[POMZAP::ID] == issued)
            here.zapocet.pomzap.update(item.set(POMZAP::ZAPOCFA, 450));

    // While the question about the issued invoice stands, the other station changes it once more.
    const QString issued_number = "OF-" + QString::number(stored(issued)[FAKTURY::SBOFA]);
    // The callback runs inside the save here, while the question is on screen. It also runs for
    // the second question, so the flag limits the change to the first.
    prompts.while_shown = [&, once = true](const Message&) mutable {
        if (std::exchange(once, false))
            share_there(issued, 350);
    };
    // The Yes was given for 400 against 450 and does not cover the 350 stored since, so a second
    // question names the new amount. The No to that one leaves 350 in the table, and the untouched
    // received share stays at 500.
    prompts.will_answer(Answer::Yes, "Faktura " + issued_number + ": uloženo „400,00“, zde „450,00“\n\n")
        .will_answer(Answer::No, "Faktura " + issued_number + ": uloženo „350,00“, zde „450,00“");
    EXPECT_FALSE(here.zapocet.uloz());
    // The callback refers to locals of this test, so it is taken off before they go out of scope.
    prompts.while_shown = {};
    EXPECT_EQ(share(issued), 350);
    EXPECT_EQ(share(received), 500);
}

TEST_F(OffsetsTest, WhatAnotherStationStoresDuringTheQuestionStaysWhateverTheAnswer) {
    const auto share_in = [](const Zapocet& offset, const QString& invoice_id) {
        const auto item = offset.pomzap.first([&](const Row& row) { return row[POMZAP::ID] == invoice_id; });
        return item && (*item)[POMZAP::VYBERFA] ? (*item)[POMZAP::ZAPOCFA] : Decimal(-1);
    };
    // Sets the tick together with the amount, so passing false takes the invoice out of the
    // offset. An invoice missing from the list is left alone without an error.
    const auto set_share = [](Zapocet& offset, const QString& invoice_id, const Decimal& amount, bool ticked = true) {
        for (Row item : offset.pomzap.rows())
            if (item[POMZAP::ID] == invoice_id)
                offset.pomzap.update(item.set(POMZAP::VYBERFA, ticked).set(POMZAP::ZAPOCFA, amount));
    };
    // Expected shares in the form that share_in() returns, with -1 for an invoice that is not in
    // the offset.
    struct Shares {
        Decimal issued, received, third;
    };
    // One change made at the other station while the question is open. An empty heading means that
    // the case does not touch it. The two results differ in the issued share alone: No takes the
    // stored 400, Yes keeps the user's 450.
    struct Case {
        const char* what;
        std::function<void(OffsetEditor& there, const QString& received, const QString& third)> meanwhile;
        QString heading;
        Shares after_no, after_yes;
    };
    const Case cases[] = {
        {"the heading changed",
         [](OffsetEditor& there, const QString&, const QString&) { there.zapocet.set(ZAPOCTY::ZNADPIS, "Dohoda tam"); },
         "Dohoda tam",
         {400, 500, -1},
         {450, 500, -1}},
        {"DF-2's share set to 200",
         [&](OffsetEditor& there, const QString& received, const QString&) { set_share(there.zapocet, received, 200); },
         "",
         {400, 200, -1},
         {450, 200, -1}},
        {"a third invoice added",
         [&](OffsetEditor& there, const QString&, const QString& third) {
             // The loaded offset lists its own invoices, so the third one has to be offered first;
             // otherwise set_share() would find nothing to tick.
             there.vyber(true);
             set_share(there.zapocet, third, 120);
         },
         "",
         {400, 500, 120},
         {450, 500, 120}},
        {"the received invoice taken out",
         [&](OffsetEditor& there, const QString& received, const QString&) {
             set_share(there.zapocet, received, 500, false);
         },
         "",
         {400, -1, -1},
         {450, -1, -1}},
    };
    for (const Answer answer : {Answer::No, Answer::Yes})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (answer == Answer::Yes ? ", Ano" : ", Ne"));
            // Every round uses new invoices and a new offset, as those of the earlier rounds stay
            // held by their offsets.
            const QString issued = partners("OF", 500, 5), received = partners("DF", 500, 6);
            const QString third = partners("DF", 300, 7);
            const QString id = offset({{issued, 500}, {received, 500}});
            const QString heading = c.heading.isEmpty() ? offset_row(id)[ZAPOCTY::ZNADPIS].trimmed() : c.heading;
            const auto other = second_station();
            const auto store_there = [&](const std::function<void(OffsetEditor&)>& change) {
                OffsetEditor there(other->kh);
                ASSERT_TRUE(there.nacti(id));
                change(there);
                ASSERT_TRUE(there.zapocet.uloz());
            };
            OffsetEditor here(kh);
            ASSERT_TRUE(here.nacti(id));
            // This first change is stored after the window here was loaded and before its own 450,
            // which creates the conflict that the question is about. The change of the case itself
            // comes later, from within the question.
            store_there([&](OffsetEditor& there) { set_share(there.zapocet, issued, 400); });
            set_share(here.zapocet, issued, 450);
            // A text that the other station does not touch. It must survive both answers, which
            // shows that taking over the stored values does not reload the whole window.
            here.zapocet.set(ZAPOCTY::ZTEXTP, "Moje");

            prompts.while_shown = [&, once = true](const Message&) mutable {
                if (std::exchange(once, false))
                    store_there([&](OffsetEditor& there) { c.meanwhile(there, received, third); });
            };
            const QString issued_number = "OF-" + QString::number(stored(issued)[FAKTURY::SBOFA]);
            prompts.will_answer(answer, "Faktura " + issued_number + ": uloženo „400,00“, zde „450,00“\n\n");
            EXPECT_EQ(here.zapocet.uloz(), answer == Answer::Yes);
            prompts.while_shown = {};
            const Shares& wanted = answer == Answer::Yes ? c.after_yes : c.after_no;
            const auto expect_shares = [&](const Zapocet& offset) {
                EXPECT_EQ(share_in(offset, issued), wanted.issued);
                EXPECT_EQ(share_in(offset, received), wanted.received);
                EXPECT_EQ(share_in(offset, third), wanted.third);
                EXPECT_EQ(offset[ZAPOCTY::ZNADPIS].trimmed(), heading);
                EXPECT_EQ(offset[ZAPOCTY::ZTEXTP], "Moje");
            };
            // The window shows what the other station stored, with the user's other edits.
            expect_shares(here.zapocet);

            // The second save asks nothing and keeps it.
            EXPECT_TRUE(here.zapocet.uloz());
            OffsetEditor reopened(kh);
            ASSERT_TRUE(reopened.nacti(id));
            expect_shares(reopened.zapocet);
            // The invoices must agree with the list. An invoice outside the offset has -1 as its
            // wanted share but 0 in Z_CASTKA, hence the max().
            for (const auto& [invoice_id, share] :
                 {std::pair(issued, wanted.issued), std::pair(received, wanted.received),
                  std::pair(third, wanted.third)})
                EXPECT_EQ(stored(invoice_id)[FAKTURY::Z_CASTKA], std::max(share, Decimal(0)))
                    << invoice_id.toStdString();
            EXPECT_TRUE(books_are_true(kh));
        }
}

TEST_F(OffsetsTest, AnInvoiceThatAnotherOffsetTookMeanwhileIsNamedUntickedAndNotStoredTwice) {
    const auto tick = [](OffsetEditor& editor, const QString& invoice_id) {
        const auto item = editor.zapocet.pomzap.first([&](const Row& row) { return row[POMZAP::ID] == invoice_id; });
        ASSERT_TRUE(item);
        editor.tick(item->number(), true);
    };
    const auto ticked = [](const OffsetEditor& editor, const QString& invoice_id) {
        const auto item = editor.zapocet.pomzap.first([&](const Row& row) { return row[POMZAP::ID] == invoice_id; });
        return item && (*item)[POMZAP::VYBERFA];
    };
    // The conflict is tried on an offset not stored yet and on one that already holds the received
    // invoice, since the save inserts in one case and updates in the other.
    for (const bool stored_before : {false, true}) {
        SCOPED_TRACE(stored_before ? "added to a stored offset" : "in a new offset");
        const QString free = partners("OF", 500, 5), received = partners("DF", 500, 6);
        OffsetEditor here(kh);
        if (stored_before) {
            ASSERT_TRUE(here.nacti(offset({{received, 500}})));
            here.vyber(true);
        } else {
            here.zapocet.set(ZAPOCTY::ZCFM1, partner);
            here.partner1_accepted();
            tick(here, received);
        }
        tick(here, free);
        // Counted after any offset of this window was stored, so the one row added later can only
        // be that of the other station.
        const int offsets_before = kh.table(ZAPOCTY::table).count();

        // Meanwhile the other station makes another offset of the same invoice.
        const auto other = second_station();
        OffsetEditor there(other->kh);
        there.zapocet.set(ZAPOCTY::ZCFM1, partner);
        there.partner1_accepted();
        // The tick here is not saved yet, so the other station can still take the invoice. Its
        // offset has one side only, which is why its prompts get a standing Yes.
        tick(there, free);
        other->prompts.standing_answer = Answer::Yes;
        ASSERT_TRUE(there.uloz());
        const Row taken = stored(free);
        ASSERT_EQ(taken[FAKTURY::ID_ZAPOC], there.zapocet.id());

        EXPECT_FALSE(here.uloz());
        EXPECT_EQ(prompts.last_text(), "Faktura " + invoice_named(taken) + " je mezitím použita v zápočtu č. " +
                                           QString::number(taken[FAKTURY::ZAPOCET]) +
                                           ".\n\nZápočet nebyl uložen. Faktura byla v okně odznačena; zkontrolujte "
                                           "rozdíl a uložte zápočet znovu.");
        EXPECT_EQ(kh.table(ZAPOCTY::table).count(), offsets_before + 1);
        // Only the invoice that was lost is unticked; the rest of the user's choice stays. The
        // window also knows now that the invoice is held elsewhere, without being loaded again.
        EXPECT_FALSE(ticked(here, free));
        EXPECT_TRUE(ticked(here, received));
        EXPECT_TRUE(here.is_held_elsewhere(
            *here.zapocet.pomzap.first([&](const Row& row) { return row[POMZAP::ID] == free; })));

        // Saved again, the offset keeps what it still may hold.
        prompts.will_answer(Answer::Yes, "Zápočet není vyrovnaný. Pokračovat ?");
        ASSERT_TRUE(here.uloz());
        EXPECT_EQ(stored(free)[FAKTURY::ID_ZAPOC], there.zapocet.id());
        EXPECT_EQ(stored(received)[FAKTURY::ID_ZAPOC], here.zapocet.id());
        int listings = 0;
        // Each match adds 1, so the sum is the number of offsets listing the invoice. More than 1
        // would mean that two offsets claim it.
        kh.table(ZAPOC_FA::table).scan([&](const Row& listed) { listings += listed[ZAPOC_FA::ID_FAKT] == free; });
        EXPECT_EQ(listings, 1) << "the invoice is in one offset only";
        EXPECT_TRUE(books_are_true(kh));
        prompts.take_texts();
    }
}

TEST_F(OffsetsTest, AnEditorLeftOpenWhileTheOffsetWasApprovedStoresNothing) {
    const QString issued = partners("OF", 500, 5), received = partners("DF", 500, 6);
    const QString id = offset({{issued, 500}, {received, 500}});
    OffsetEditor editor(kh);
    ASSERT_TRUE(editor.nacti(id));
    EXPECT_FALSE(editor.is_read_only());

    prompts.will_answer(Answer::Yes, "Odsouhlasit zápočet 1  ?");
    ASSERT_TRUE(odsouhlasit_zapocet(kh, id));
    EXPECT_EQ(offset_row(id)[ZAPOCTY::ZSTAV], "Odsouhl. " + kh.datum().to_text());

    // The editor was loaded before the approval and may still be edited, so the refusal has to
    // come from the save, which meets the approval in the stored offset. An editor loaded
    // afterwards is read-only from the start.
    editor.untick_all();
    EXPECT_FALSE(editor.zapocet.uloz());
    EXPECT_TRUE(offset_row(id)[ZAPOCTY::ZSOU]);
    EXPECT_EQ(stored(issued)[FAKTURY::ID_ZAPOC], id);
    EXPECT_EQ(kh.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, id).size(), 2u);

    OffsetEditor reopened(kh);
    ASSERT_TRUE(reopened.nacti(id));
    EXPECT_TRUE(reopened.is_read_only());
}

TEST_F(OffsetsTest, OffersThePartnersOpenInvoicesAndTicksOnlyThoseNoOtherOffsetHolds) {
    const QString late_received = partners("DF", 3000, 20), early_received = partners("DF", 100, 3);
    const QString issued = partners("OF", 5000, 1);
    const QString held = partners("OF", 70, 2);
    // The held invoice belongs to the same partner and is therefore still offered, but cannot be
    // ticked. The invoice of 900 below has no such partner and must not appear.
    offset({{held, 70}});
    invoice("OF", 900);

    OffsetEditor editor(kh);
    editor.zapocet.set(ZAPOCTY::ZCFM1, partner);
    editor.partner1_accepted();
    std::vector<QString> listed;
    for (const Row& item : editor.zapocet.pomzap.rows()) {
        listed.push_back(item[POMZAP::ID]);
        EXPECT_FALSE(item[POMZAP::VYBERFA]);
    }
    // Received invoices come first and issued ones after them, each group by due date: days 3 and
    // 20, then days 1 and 2.
    EXPECT_THAT(listed, ElementsAre(early_received, late_received, issued, held));

    editor.tick(4, true);
    EXPECT_EQ(prompts.last_text(), "Faktura je již použita v zápočtu č. 1 !");
    editor.tick_all();
    EXPECT_FALSE(editor.zapocet.pomzap.read(4)[POMZAP::VYBERFA]);
    // With the 100 unticked, 5000 issued stands against 3000 received, which gives 2000.
    editor.tick(1, false);
    EXPECT_EQ(editor.rozdil(), 2000);

    // The received invoice would need 5000 to balance but has only 3000, so fitting it changes
    // nothing. The issued one can go down from 5000 to 3000, which brings the difference to 0.
    editor.fit(2);
    EXPECT_EQ(editor.rozdil(), 2000);
    editor.fit(3);
    EXPECT_EQ(editor.zapocet.pomzap.read(3)[POMZAP::ZAPOCFA], 3000);
    EXPECT_EQ(editor.rozdil(), 0);
}

TEST_F(OffsetsTest, AddingKeepsTheAmountsTypedAndOffersOnlyNewInvoicesWhole) {
    const QString euro = euro_receivable();
    OffsetEditor editor(kh);
    editor.zapocet.set(ZAPOCTY::ZCFM1, partner);
    editor.partner1_accepted();
    ASSERT_EQ(editor.zapocet.pomzap.record_count(), 1);
    // The amount offered is in the invoice's own currency, 100 EUR and not the 2480 crowns booked.
    EXPECT_EQ(editor.zapocet.pomzap.read(1)[POMZAP::ZAPOCFA], 100);
    editor.zapocet.pomzap.update(editor.zapocet.pomzap.read(1).set(POMZAP::ZAPOCFA, 30));

    const QString later = partners("DF", 400, 9);
    editor.vyber(true);
    ASSERT_EQ(editor.zapocet.pomzap.record_count(), 2);
    EXPECT_EQ(editor.zapocet.pomzap.find(POMZAP::ID, euro).value()[POMZAP::ZAPOCFA], 30);
    EXPECT_EQ(editor.zapocet.pomzap.find(POMZAP::ID, later).value()[POMZAP::ZAPOCFA], 400);

    // With false the list is made anew, so the typed 30 gives way to the whole 100; with true
    // above it was kept.
    editor.vyber(false);
    EXPECT_EQ(editor.zapocet.pomzap.find(POMZAP::ID, euro).value()[POMZAP::ZAPOCFA], 100);
}

TEST_F(OffsetsTest, PrintsWhoOwesWhomAndExportsTheTickedInvoicesWithTheirCurrencies) {
    const QString euro = euro_receivable();
    partners("DF", 2000, 10);
    partners("OF", 700, 11);
    OffsetEditor editor(kh);
    editor.zapocet.set(ZAPOCTY::ZCFM1, partner);
    editor.partner1_accepted();
    // The third invoice, of 700, stays unticked and must be missing from the export: the sheet has
    // four rows, of which the last two are the ticked invoices.
    editor.tick(1, true);
    editor.tick(2, true);
    const auto prints = capture_prints(station);
    editor.opis();
    EXPECT_EQ(prints->last().values.at("TX_ZAPOCET").to_text(), kh.dod()[DOD::DNA1].trimmed() + " dluží firmě :");
    EXPECT_THAT(prints->last_text().toStdString(), testing::HasSubstr("Dohoda o započtení vzájemných pohledávek"));
    // The offset is not saved between the two prints, so opis() has to take the amounts as they
    // stand in the window.
    editor.fit(1);
    editor.opis();
    EXPECT_EQ(prints->last().values.at("TX_ZAPOCET").to_text(), "CELKEM:");

    TempFolder folder;
    prompts.will_pick(folder.path("zapocet.xls"));
    editor.export_xls();
    const QStringList sheet = read_xls(folder.path("zapocet.xls"));
    ASSERT_EQ(sheet.size(), 4);
    EXPECT_EQ(sheet[1], "'druh'|'sbornik'|'vars'|'castka'|'doslo'|'splatno'|'kuhrade'|'cm_mena'|'cm_kurs'|'cm_castka'|"
                        "'cm_kuhr'");
    // In its currency as listed, with the currency's columns filled only for a foreign-currency invoice.
    EXPECT_EQ(sheet[3], "'OE'|1|0|100|2014-01-15||100|'EUR'|25|100|100");
    EXPECT_EQ(sheet[2], "'DF'|1|0|2000|2014-01-15|2014-01-10|2000||0|0|0");
    EXPECT_EQ(prompts.last_text(), "Uloženo do souboru " + folder.path("zapocet.xls"));
    (void)euro;
}

}
}
