/*
 * Checks what may be done with an invoice once it is in the book: posting it later, listing,
 * verifying credit notes, noting, correcting, editing its VAT and revaluing it in another
 * currency. The tests make invoices through the posting fixture, change them through the code
 * under test, then read back the stored invoice and its journal lines. A second station works on
 * the same data and locks or changes records at a chosen moment, often while a question stands on
 * the first one. The moment at which an invoice is opened therefore matters, since the window
 * keeps what it read then. Many tests end by checking that the books still agree.
 */
#include "dictionary/afm.h"
#include "dictionary/meny.h"
#include "dictionary/operace.h"
#include "dictionary/pdp_zaz.h"
#include "dictionary/plafa.h"
#include "frame/periods.h"
#include "invoices/booked_invoice.h"
#include "invoices/credit_notes.h"
#include "invoices/invoice_browser.h"
#include "invoices/revaluation.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct InvoiceBookTest : PostingTest {
    // Writes straight into the stored invoice, past any window, which is how the tests prepare
    // states and play a change made elsewhere.
    void set(const QString& id, const std::function<void(Row&)>& edit) { change(FAKTURY::table, ID, id, edit); }
    int lines_of(const QString& id) { return int(kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, id).size()); }

    std::unique_ptr<TestStation> other = second_station();
};

TEST_F(InvoiceBookTest, AWaitingInvoiceIsPostedOnce) {
    const QString id = unposted_invoice("OF", 500);
    EXPECT_FALSE(stored(id)[ZUCFA]);
    // With no script for the line dialog the posting does not go through, and no line may be left
    // behind.
    dialogs->edit_lines = nullptr;
    EXPECT_FALSE(post_waiting(kh, id));
    EXPECT_EQ(lines_of(id), 0);

    // Another station posts it while the lines are being corrected here.
    other->station.plug<PostingDialogs>(std::make_shared<ScriptedPostingDialogs>());
    dialogs->edit_lines = [&](Doklad&) { EXPECT_TRUE(post_waiting(other->kh, id)); };
    EXPECT_FALSE(post_waiting(kh, id));
    EXPECT_EQ(prompts.last_text(), "Faktura již byla zaúčtována.");
    // Two lines, not four: the posting begun here must notice that the other station has finished
    // and add nothing.
    EXPECT_EQ(lines_of(id), 2);
    EXPECT_TRUE(stored(id)[ZUCFA]);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(InvoiceBookTest, AnAdvanceInvoiceIsNeverPosted) {
    // The invoice is otherwise ready to be posted, so the refusal comes from the ZALOHOVA mark
    // alone.
    const QString id = unposted_invoice("OF", 500);
    set(id, [](Row& invoice) { invoice.set(ZALOHOVA, true); });
    EXPECT_FALSE(post_waiting(kh, id));
    EXPECT_EQ(prompts.last_text(), "O zálohové faktuře se neúčtuje.");
}

TEST_F(InvoiceBookTest, ABrowserOfARestrictedUserOnlyViews) {
    // The two sides have separate rights: restricted browsing of issued invoices forbids changes
    // there and leaves the received ones alone.
    grant_only({{Right::IssuedBrowse, Access::Restricted}, {Right::ReceivedBrowse, Access::Allowed}});
    EXPECT_FALSE(may_change_invoices(kh, "O"));
    EXPECT_TRUE(may_change_invoices(kh, "D"));
}

TEST_F(InvoiceBookTest, TheUnpostedListLeavesOutPostedAndAdvanceInvoices) {
    // The second member narrows the list to unposted invoices, which also changes the wording when
    // there is nothing to show.
    const BrowserMode mode{"O", true};
    EXPECT_EQ(mode.refusal(kh), "Ve fakturách nejsou žádné nezaúčtované položky.");
    EXPECT_EQ((BrowserMode{"D", false}).refusal(kh), "Ve fakturách nejsou žádné položky.");
    const QString waiting = unposted_invoice("OF", 100);
    // Unposted as well, so only its ZALOHOVA mark keeps it off the list.
    const QString advance = unposted_invoice("OF", 100);
    set(advance, [](Row& invoice) { invoice.set(ZALOHOVA, true).set(ZUCFA, false); });
    invoice("OF", 100);
    set(waiting, [](Row& invoice) { invoice.set(SMEFA, "X"); });
    // The waiting invoice carries "X" in SMEFA by now and must still be listed.
    const MemoryRows printed = listed_for_print(kh, [&](const Row& row) { return mode.admits(row); });
    ASSERT_EQ(printed.record_count(), 1);
    // Records are numbered from 1.
    EXPECT_EQ(printed.read(1)[ID], waiting);
}

// One change of a credit note's state, where 0 is none, 1 unverified and 2 verified. DDPRIZ before
// the change is given, while DDOBDFA starts at 201403 in each case.
struct CreditNoteCase {
    int stored;
    int chosen;
    Date date;
    int ddpriz_before;
    // Afterwards:
    int ddobdfa;
    int ddpriz;
};

TEST_F(InvoiceBookTest, ACreditNoteVerifiedLaterMovesItsVat) {
    // The invoice belongs to 201401. Verified on 2 April it gets DDOBDFA 201404 and DDPRIZ 1;
    // verified on 31 January it stays in its own period, so both are zero. Going back from
    // verified clears both as well.
    const CreditNoteCase cases[] = {
        {1, 2, Date(2014, 4, 2), 0, 201404, 1},
        {1, 2, Date(2014, 1, 31), 0, 0, 0},
        {0, 2, Date(), 0, 0, 0},
        {2, 1, Date(2014, 4, 2), 2, 0, 0},
        {2, 0, Date(), 2, 0, 0},
        // Never a credit note: the return that was chosen elsewhere stays.
        {0, 0, Date(), 2, 201403, 2},
    };
    for (const CreditNoteCase& given : cases) {
        const QString id = invoice("OF", -100);
        set(id, [&](Row& row) {
            row.set(OBDFA, 201401).set(DOBROPIS, given.stored).set(DDPRIZ, given.ddpriz_before).set(DDOBDFA, 201403);
        });
        // The state is read from the stored row first, as a window would do, and only then
        // changed.
        CreditNoteState chosen = CreditNoteState::of(kh, stored(id));
        chosen.state = given.chosen;
        chosen.date = given.date;
        ASSERT_TRUE(save_credit_note_state(kh, id, chosen));
        const Row after = stored(id);
        EXPECT_EQ(after[DOBROPIS], given.chosen);
        // The date is kept only with a verified credit note; any other state stores it empty.
        EXPECT_EQ(after[DOBROP_D], given.chosen == 2 ? given.date : Date());
        EXPECT_EQ(after[DDOBDFA], given.ddobdfa) << given.stored << given.chosen;
        EXPECT_EQ(after[DDPRIZ], given.ddpriz) << given.stored << given.chosen;
    }
}

TEST_F(InvoiceBookTest, AnUnverifiedCreditNoteProposesTheWorkingDate) {
    const QString id = invoice("OF", -100);
    set(id, [](Row& row) { row.set(DOBROPIS, 1).set(DOBROP_D, Date(2013, 1, 1)); });
    const CreditNoteState shown = CreditNoteState::of(kh, stored(id));
    EXPECT_EQ(shown.date, kh.datum());
    EXPECT_EQ(shown.shown_period, obdobi(kh.datum()));
    EXPECT_FALSE(shown.date_enabled());
}

TEST_F(InvoiceBookTest, ACreditNoteIsNeitherProposedNorVerifiedBeforeItsOwnDate) {
    // The working date is 15.01.2014; the credit note was issued on 10.03.2014.
    const QString id = invoice("OF", -100);
    set(id, [](Row& row) { row.set(PRIFA, Date(2014, 3, 10)).set(OBDFA, 201403).set(DOBROPIS, 1); });
    CreditNoteState chosen = CreditNoteState::of(kh, stored(id));
    // The later of the two dates is proposed: 10 March, not the working date of 15 January.
    EXPECT_EQ(chosen.date, Date(2014, 3, 10));
    EXPECT_EQ(chosen.shown_period, 201403);

    chosen.state = credit_note::verified;
    // Before the day of issue, so the save is refused and both the state and the empty date stay
    // as stored.
    chosen.date = Date(2014, 1, 5);
    EXPECT_FALSE(save_credit_note_state(kh, id, chosen));
    EXPECT_EQ(prompts.last_text(), "Dobropis nelze ověřit ke dni před jeho vystavením 10.03.2014.");
    EXPECT_EQ(stored(id)[DOBROPIS], 1);
    EXPECT_EQ(stored(id)[DOBROP_D], Date());

    // The day of issue itself is allowed.
    chosen.date = Date(2014, 3, 10);
    ASSERT_TRUE(save_credit_note_state(kh, id, chosen));
    EXPECT_EQ(stored(id)[DOBROP_D], Date(2014, 3, 10));
    // March is the credit note's own period, so there is no VAT to move and DDOBDFA stays zero.
    EXPECT_EQ(stored(id)[DDOBDFA], 0);

    // One never verified gets the date proposed once "Ověřený" is chosen; a later working date is proposed as it is.
    set(id, [](Row& row) { row.set(DOBROPIS, 0).set(DOBROP_D, Date()); });
    CreditNoteState fresh = CreditNoteState::of(kh, stored(id));
    EXPECT_EQ(fresh.date, Date());
    fresh.state = credit_note::verified;
    // Setting the state alone leaves the date empty; this call is what fills in the proposal.
    fresh.state_chosen();
    EXPECT_EQ(fresh.date, Date(2014, 3, 10));
    station.user.uz_datum = Date(2014, 4, 2);
    // The state read back is 0 again, which leaves the date itself empty, so the proposal is read
    // from its own member.
    EXPECT_EQ(CreditNoteState::of(kh, stored(id)).proposed, Date(2014, 4, 2));
}

TEST_F(InvoiceBookTest, ALockedInvoiceKeepsItsNotes) {
    const QString id = invoice("DF", 100);
    Table& invoices = other->kh.table(FAKTURY::table);
    // Kept in an optional so that the test can release the lock by resetting it and then try the
    // same save again.
    std::optional<Lock> held = invoices.lock_record(invoices.find(ID, id)->number());
    // Tests the lock itself. The optional holds a value even if locking failed.
    ASSERT_TRUE(*held);
    EXPECT_FALSE(save_invoice_notes(kh, id, {.tip = "Zkontrolovat"}));
    EXPECT_EQ(prompts.last_text(), "Nepodařilo se zamknout záznam faktury.");
    EXPECT_FALSE(save_credit_note_state(kh, id, {.state = 2, .date = kh.datum()}));
    held.reset();

    ASSERT_TRUE(save_invoice_notes(kh, id, {.tip = "Zkontrolovat", .blok = "K1", .pozn = "Upomenout"}));
    EXPECT_EQ(stored(id)[TIP], "Zkontrolovat");
    // A received invoice has no block.
    EXPECT_EQ(stored(id)[BLOK], "");
}

// Starts each test with a posted received invoice of 1000, which has two journal lines.
struct CorrectionTest : InvoiceBookTest {
    CorrectionTest() { id = invoice("DF", 1000); }
    // Reads the invoice anew on each call. A test that needs a stale window opens it before the
    // other change, and one that needs the current state opens it after.
    BookedInvoice open() { return BookedInvoice(kh, id, BookedInvoice::Mode::Correction); }
    // Gives the periods of the invoice's lines in the order the journal returns them, so the tests
    // can tell the lines apart by position.
    std::vector<int> periods() {
        std::vector<int> found;
        for (const Row& line : kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, id))
            found.push_back(line[HLAKNIF::OBDOBI]);
        return found;
    }
    QStringList texts() {
        QStringList found;
        for (const Row& line : kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, id))
            found << line[HLAKNIF::POZN];
        return found;
    }
    QString id;
};

TEST_F(CorrectionTest, ANewNameRewritesTextsButNoPeriod) {
    change_firm(kh.dod().set(DOD::DPOZNDF, true).set(DOD::ED_POZN, true));
    change(HLAKNIF::table, HLAKNIF::DID, id, [](Row& line) {
        // IPOZN marks the text as the line's own, so a new name must not overwrite it. The odd
        // period shows whether the save touches periods at all.
        line.set(HLAKNIF::OBDOBI, 201403).set(HLAKNIF::POZN, "Vlastní").set(HLAKNIF::IPOZN, true);
    });
    prompts.standing_answer = Answer::Yes;
    BookedInvoice correction = open();
    correction.faktura.set(AD1FA, "Dvořák");
    ASSERT_TRUE(correction.save_correction());
    // The invoice's period was not edited, so the first line keeps 201403 although it differs from
    // the other.
    EXPECT_THAT(periods(), ElementsAre(201403, 201401));
    EXPECT_THAT(texts(), ElementsAre("Vlastní", "Dvořák"));

    BookedInvoice moved = open();
    moved.faktura.set(OBDFA, 201402);
    ASSERT_TRUE(moved.save_correction());
    // Once the period of the invoice changes, both lines follow, including the one that had been
    // moved by itself.
    EXPECT_THAT(periods(), ElementsAre(201402, 201402));
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CorrectionTest, APaymentPairedMeanwhileStays) {
    prompts.standing_answer = Answer::Yes;
    // Opened before the payment is paired, so this window still holds the invoice as unpaid.
    BookedInvoice correction = open();
    correction.faktura.set(AD2FA, "Oprava textu");
    ASSERT_TRUE(pair(cash(-1000), id));
    ASSERT_TRUE(correction.save_correction());
    const Row after = stored(id);
    EXPECT_EQ(after[AD2FA], "Oprava textu");
    // Writing back the whole window would have returned the remainder to 1000. Only the edited
    // text may be stored over the payment.
    EXPECT_EQ(after[ZBYFA], 0);
    EXPECT_TRUE(after[ZRUFA]);
    EXPECT_EQ(after[ZPUFA], "P");
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CorrectionTest, ANewAccountFollowsOnTheInvoicesLinesOnly) {
    prompts.standing_answer = Answer::Yes;
    ASSERT_TRUE(pair(cash(-1000), id));
    // Read before the correction, since afterwards the stored invoice already names the new
    // account.
    const int old_account = stored(id)[ANUFA];
    BookedInvoice correction = open();
    correction.faktura.set(ANUFA, 32500);
    ASSERT_TRUE(correction.save_correction());
    int moved = 0;
    // Goes through the whole journal, the lines of the cash payment included, so a line left on
    // the old account anywhere would be found. Exactly two must stand on 32500.
    kh.table(HLAKNIF::table).scan([&](const Row& line) {
        EXPECT_NE(line[HLAKNIF::UCET], old_account);
        moved += line[HLAKNIF::UCET] == 32500;
    });
    EXPECT_EQ(moved, 2);
}

TEST_F(CorrectionTest, ALockedJournalStoresNothing) {
    prompts.standing_answer = Answer::Yes;
    BookedInvoice correction = open();
    correction.faktura.set(OBDFA, 201402);
    // Held until the end of the test, so the save here cannot get the journal.
    const PostingLocks held = zamkni_hkf(other->kh, {Book::Invoices});
    ASSERT_TRUE(held);
    EXPECT_FALSE(correction.save_correction());
    // Neither the lines nor the invoice may move to 201402, or the two would disagree about the
    // period.
    EXPECT_THAT(periods(), ElementsAre(201401, 201401));
    EXPECT_EQ(stored(id)[OBDFA], 201401);
}

TEST_F(CorrectionTest, AnAdvanceInvoiceLosesItsPosting) {
    prompts.standing_answer = Answer::Yes;
    ASSERT_TRUE(pair(cash(-1000), id));
    BookedInvoice correction = open();
    // The mark removes the journal lines of an invoice that is already paid. The amount, the
    // posted flag and the payment record must outlive them.
    correction.faktura.set(ZALOHOVA, true);
    ASSERT_TRUE(correction.save_correction());
    EXPECT_EQ(lines_of(id), 0);
    const Row after = stored(id);
    EXPECT_EQ(after[CASFA0], 1000);
    EXPECT_TRUE(after[ZUCFA]);
    EXPECT_EQ(kh.table(PLAFA::table).count(), 1);
}

TEST_F(CorrectionTest, APaymentFromTheDeskIsUnpairedAgain) {
    const QString expense = cash(-1000);
    ASSERT_TRUE(pair(expense, id));
    EXPECT_TRUE(books_are_true(kh));
    BookedInvoice shown(kh, id, BookedInvoice::Mode::Vat);
    const std::vector<InvoicePayment> paid = shown.payments();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_THAT(paid[0].text.toStdString(), testing::StartsWith("PO-P1-"));
    EXPECT_THAT(paid[0].text.toStdString(), testing::EndsWith("Kč: 1 000,00 Novák"));

    prompts.standing_answer = Answer::Yes;
    shown.unpair(paid[0]);
    // The window's own copy shows the whole amount open again, without being opened anew.
    EXPECT_EQ(shown.faktura[ZBYFA], 1000);
    // With nothing paid the list still holds one entry with this text, so its size is no measure
    // of payments; payment_count gives zero.
    EXPECT_EQ(shown.payments()[0].text, "žádné úhrady");
    EXPECT_EQ(shown.payment_count(), 0);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CorrectionTest, TheVatEditStoresOnlyItsFields) {
    BookedInvoice edit(kh, id, BookedInvoice::Mode::Vat);
    // The new amounts still make 1000: 826.45 and 173.55. The name is changed too, although it is
    // not a VAT field, and must not be stored.
    edit.faktura.set(CASFA0, 0).set(CASFA2, 826.45_d).set(DANFA2, 173.55_d).set(PLCFA, true).set(AD1FA, "Jiný");
    set(id, [](Row& invoice) { invoice.set(CPLFA, 250); });
    ASSERT_TRUE(edit.save_vat());
    const Row after = stored(id);
    EXPECT_EQ(after[DANFA2], 173.55_d);
    EXPECT_TRUE(after[PLCFA]);
    // The 250 was stored after this window was opened. The window did not edit that field, so its
    // older value must not return.
    EXPECT_EQ(after[CPLFA], 250);
    EXPECT_EQ(after[AD1FA], "Novák");
}

TEST_F(CorrectionTest, TheVatEditWritesOnlyWhatTheMergeDecided) {
    // Writes the record directly on the other station, without a window and so without any
    // question.
    const auto store_there = [&](const QString& invoice_id, const std::function<void(Row&)>& edit) {
        Table& book = other->kh.table(FAKTURY::table);
        Row row = book.find(ID, invoice_id).value();
        edit(row);
        book.update(row);
    };
    // The first conflict is the same in each case: DANFA2 is 150 in the book and 173.55 here.
    // Cases differ in the answer and in what changes while the question stands.
    struct Case {
        const char* what;
        Answer answer;
        std::function<void(Row&)> during; ///< what the other station stores while the question stands
        std::optional<Answer> again;      ///< the answer when it is asked again
        Decimal vat, to_pay;              ///< stored in the end
        bool penalty = false;
        QString name = "Novák";
    };
    // In the first two cases CPLFA becomes 222 while the window holds 111, so a second question
    // follows. After Ne the stored 150 and 222 win. A penalty or a name set meanwhile was not
    // edited here, so it is kept without asking.
    const Case cases[] = {
        {"Ano, the amount to pay meanwhile, Ano", Answer::Yes, [](Row& row) { row.set(CPLFA, 222); }, Answer::Yes,
         173.55_d, 111},
        {"Ano, the amount to pay meanwhile, Ne", Answer::Yes, [](Row& row) { row.set(CPLFA, 222); }, Answer::No, 150,
         222},
        {"Ne, a penalty printed meanwhile", Answer::No, [](Row& row) { row.set(PENFA, true); }, {}, 150, 111, true},
        {"Ano, the name meanwhile",
         Answer::Yes,
         [](Row& row) { row.set(AD1FA, "Tam"); },
         {},
         173.55_d,
         111,
         false,
         "Tam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString invoice_id = invoice("DF", 1000);
        // Opened before the other station stores 150, which is what makes the two values collide.
        BookedInvoice edit(kh, invoice_id, BookedInvoice::Mode::Vat);
        store_there(invoice_id, [](Row& row) { row.set(DANFA2, 150); });
        edit.faktura.set(CASFA0, 0).set(CASFA2, 826.45_d).set(DANFA2, 173.55_d).set(CPLFA, 111);
        // The store happens during the first message only; without the flag it would run again
        // when the second question appears.
        prompts.while_shown = [&, once = true](const Message&) mutable {
            if (std::exchange(once, false))
                store_there(invoice_id, c.during);
        };
        prompts.will_answer(c.answer, "DANFA2: uloženo „150,00“, zde „173,55“");
        if (c.again)
            prompts.will_answer(*c.again, "CPLFA: uloženo „222,00“");
        const bool saved = edit.save_vat();
        // The script refers to variables of this pass of the loop, so it must be gone before they
        // are.
        prompts.while_shown = {};
        // An empty second answer counts as no refusal, so only a No to either question leaves the
        // edit unsaved.
        EXPECT_EQ(saved, c.answer == Answer::Yes && c.again != Answer::No);
        if (!saved) {
            // The window holds what is stored with the other edits of the VAT; the next save asks nothing.
            EXPECT_EQ(edit.faktura[DANFA2], 150);
            EXPECT_EQ(edit.faktura[CPLFA], c.to_pay);
            EXPECT_EQ(edit.faktura[PENFA], c.penalty);
            // The refused save must not have written even the fields nobody disputed.
            EXPECT_EQ(stored(invoice_id)[CASFA2], 0);
            ASSERT_TRUE(edit.save_vat());
        }
        const Row after = stored(invoice_id);
        EXPECT_EQ(after[CASFA2], 826.45_d);
        EXPECT_EQ(after[DANFA2], c.vat);
        EXPECT_EQ(after[CPLFA], c.to_pay);
        EXPECT_EQ(after[PENFA], c.penalty);
        EXPECT_EQ(after[AD1FA], c.name);
        EXPECT_TRUE(books_are_true(kh));
    }
}

TEST_F(CorrectionTest, TheVatEditsReverseChargeLinesThatOnlyAnotherStationChangedAreKept) {
    // Goes through the VAT window of the other station, so that the reverse charge lines are
    // stored along with the invoice.
    const auto store_there = [&](const QString& invoice_id, const std::function<void(Faktura&)>& edit) {
        BookedInvoice there(other->kh, invoice_id, BookedInvoice::Mode::Vat);
        edit(there.faktura);
        ASSERT_TRUE(there.save_vat());
    };
    const struct {
        const char* what;
        std::function<void(Faktura&)> during; ///< what the other station stores while the question stands
        ReverseChargeLines lines;             ///< stored in the end
    } cases[] = {
        {"a line changed", [](Faktura& there) { there.pdp[0].zaklad = 70; }, {{1, 70}, {4, 40}}},
        {"a line added",
         [](Faktura& there) {
             there.pdp.push_back({2, 5});
         },
         {{1, 60}, {4, 40}, {2, 5}}},
        {"a line removed", [](Faktura& there) { there.pdp.erase(there.pdp.begin()); }, {{4, 40}}},
    };
    for (const auto& c : cases)
        for (const Answer answer : {Answer::Yes, Answer::No}) {
            SCOPED_TRACE(std::string(c.what) + (answer == Answer::Yes ? ", Ano" : ", Ne"));
            Faktura booked(kh);
            fill(booked, "DF", 100);
            booked.set(DDDFA, "AP").set(PDP_ANO, true);
            // The lines are set before posting and booking, so they are already stored when both
            // stations open the invoice.
            booked.pdp = {{1, 60}, {4, 40}};
            ASSERT_TRUE(booked.uctovat() && booked.book(zamkni_hkf(kh, {Book::Invoices})));
            const QString invoice_id = booked.id();
            BookedInvoice here(kh, invoice_id, BookedInvoice::Mode::Vat);
            // Stored after the window here was opened, so CPLFA is 50 in the book against 70 here
            // and the save has to ask.
            store_there(invoice_id, [](Faktura& there) { there.set(CPLFA, 50); });
            here.faktura.set(CPLFA, 70).set(PLCFA, true);
            // Waits for the message about a change made meanwhile, so that no other message sets
            // off the store.
            prompts.while_shown = [&, once = true](const Message& message) mutable {
                if (message.text.contains("mezitím") && std::exchange(once, false))
                    store_there(invoice_id, c.during);
            };
            prompts.will_answer(answer, "CPLFA: uloženo „50,00“");
            EXPECT_EQ(here.save_vat(), answer == Answer::Yes);
            prompts.while_shown = {};
            // The lines were not edited here, so the window takes them from the other station
            // whichever answer is given.
            EXPECT_EQ(here.faktura.pdp, c.lines);
            if (answer == Answer::No) {
                // After Ne nothing is stored yet, not even the undisputed PLCFA; the second save
                // writes it and keeps the 50.
                EXPECT_FALSE(stored(invoice_id)[PLCFA]);
                ASSERT_TRUE(here.save_vat());
            }
            const Row after = stored(invoice_id);
            EXPECT_EQ(after[CPLFA], answer == Answer::Yes ? 70 : 50);
            EXPECT_TRUE(after[PLCFA]);
            // Read back from the table itself, since the window agreeing would not prove that the
            // lines were stored.
            EXPECT_EQ(
                ReverseChargeRecords(kh.table(PDP_ZAZ::table), ReverseChargeRecords::of_invoice, invoice_id).load(),
                c.lines);
            EXPECT_TRUE(books_are_true(kh));
        }
}

TEST_F(CorrectionTest, AmountsPartnerAndKindFillTheRest) {
    const QString euro = invoice("OE", 100, 25);
    BookedInvoice issued(kh, euro, BookedInvoice::Mode::Correction);
    issued.faktura.set(CASMFA, 200);
    issued.currency_amount_changed();
    // 200 at the rate of 25 gives 5000.
    EXPECT_EQ(issued.faktura[CASFA], 5000);
    // With DOZKC set the calculation turns round: the 5000 stays, and a rate of 20 makes the
    // currency amount 250.
    change_firm(kh.dod().set(DOD::DOZKC, true));
    issued.faktura.set(KURSFA, 20);
    issued.rate_changed();
    EXPECT_EQ(issued.faktura[CASMFA], 250);

    Table& partners = kh.table(AFM::table);
    partners.append(partners.blank()
                        .set(AFM::FCIS, 7)
                        .set(AFM::FNA1, "Kovárna Brno")
                        .set(AFM::FICO, 12345678)
                        .set(AFM::FUCT, "19-123/0100")
                        .set(AFM::FUCT3, "555/0300")
                        .set(AFM::FSPE, 42));
    BookedInvoice correction = open();
    // The account is one of the partner's own, his FUCT3, so taking over the partner must not
    // replace it.
    correction.faktura.set(CFMFA, 7).set(UCTFA, "555/0300");
    correction.partner_changed();
    EXPECT_EQ(correction.faktura[AD1FA], "Kovárna Brno");
    EXPECT_EQ(correction.faktura[UCTFA], "555/0300");
    // This account is not among the partner's, so the main one from FUCT takes its place and
    // brings the symbol 42 with it.
    correction.faktura.set(UCTFA, "999/0800");
    correction.partner_changed();
    EXPECT_EQ(correction.faktura[UCTFA], "19-123/0100");
    EXPECT_EQ(correction.faktura[SPEFA], 42);
    correction.account_chosen("555/0300");
    // The symbol 42 came with the main account and is not carried over to another one.
    EXPECT_EQ(correction.faktura[SPEFA], 0);

    correction.faktura.set(DRUFA, "DE");
    // The kind "DE" has a different liability account, which is changed only after this question
    // is answered with Yes.
    prompts.will_answer(Answer::Yes, "Opravit účet závazku na 32110?");
    EXPECT_TRUE(correction.kind_chosen());
    EXPECT_EQ(correction.faktura[ANUFA], 32110);
    correction.faktura.set(DRUFA, "XX");
    // An unknown kind is refused, and the caller learns it from the result as well as from the
    // message.
    EXPECT_FALSE(correction.kind_chosen());
    EXPECT_EQ(prompts.last_text(), "Chybný druh faktury.");
}

struct RevaluationTest : InvoiceBookTest {
    // Gains go to 66300 and losses to 56300. The forint is quoted for 100 units, so its rate of 8
    // means 0.08 for one.
    RevaluationTest() {
        change_firm(kh.dod().set(DOD::UCETKR_V, 66300).set(DOD::UCETKR_N, 56300));
        Table& currencies = kh.table(MENY::table);
        currencies.append(currencies.blank().set(MENY::MENA, "HUF").set(MENY::MNOZST, 100).set(MENY::KURS, 8));
    }
    QString open_invoice(const QString& kind, const QString& currency, const Decimal& left, const Decimal& rate) {
        const QString id = invoice(kind, left, rate);
        set(id, [&](Row& row) { row.set(MENAFA, currency); });
        return id;
    }
};

TEST_F(RevaluationTest, GainsAndLossesGoToTheirAccounts) {
    // At 25.5 the remainder is 25500, at 25.2 it is 25200. The same fall of 300 is a gain on a
    // debt to a supplier and a loss on a claim against a customer.
    const QString received = open_invoice("DE", "EUR", 1000, 25.5_d);
    const QString issued = open_invoice("OE", "EUR", 1000, 25.5_d);
    const QString unchanged = open_invoice("OE", "EUR", 100, 25.2_d);
    const QString forint = open_invoice("OE", "HUF", 10'000, 0.07_d);

    InvoiceRevaluation received_side(kh, "D");
    received_side.kurs = 25.2_d;
    // Taken before each run, so the comparison sees only the lines which that run posted.
    RecordNumber from = next_line();
    ASSERT_EQ(received_side.prepocet()->gains, 1);
    EXPECT_THAT(journal(from), ElementsAre("32110 MD 300", "66300 Dal 300"));
    EXPECT_EQ(stored(received)[ZBYFA], 25'200);
    EXPECT_EQ(prompts.last_text(), "Počet zaúčtovaných faktur do výnosů: 1\nPočet zaúčtovaných faktur do nákladů: 0");
    // The received side had only euro invoices, so no group is left after the run.
    EXPECT_FALSE(received_side.has_group());

    InvoiceRevaluation issued_side(kh, "O");
    ASSERT_EQ(issued_side.mena, "EUR");
    issued_side.kurs = 25.2_d;
    // The proposal only calculates: the 300 shows in it while the stored remainder is still 25500.
    const MemoryRows proposal = issued_side.proposal();
    EXPECT_EQ(proposal.read(1)[TISKFA::PASIVNI], 300);
    EXPECT_EQ(stored(issued)[ZBYFA], 25'500);
    from = next_line();
    const auto counts = issued_side.prepocet();
    EXPECT_EQ(counts->losses, 1);
    // The invoice already at 25.2 has no difference, so it is counted on neither side and keeps
    // its 2520.
    EXPECT_EQ(counts->gains, 0);
    EXPECT_THAT(journal(from), ElementsAre("31110 Dal 300", "56300 MD 300"));
    EXPECT_EQ(stored(unchanged)[ZBYFA], 2'520);

    // The run has moved on to the next currency by itself, with the quantity of 100 that belongs
    // to it.
    ASSERT_EQ(issued_side.mena, "HUF");
    EXPECT_EQ(issued_side.mnozst, 100);
    // 10000 forints at 8 for 100 make 800, against the 700 booked at 0.07.
    EXPECT_EQ(issued_side.new_remainder(stored(forint)), 800);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(RevaluationTest, AWrongAccountStopsOnlyTheSideThatNeedsIt) {
    open_invoice("DE", "EUR", 1000, 25.5_d);
    InvoiceRevaluation gains_only(kh, "D");
    // Account 12 is wrong, but this fall in the rate yields only a gain, so the loss account is
    // not needed and the run succeeds.
    gains_only.loss.ucet = 12;
    gains_only.kurs = 25.2_d;
    EXPECT_EQ(gains_only.prepocet()->gains, 1);

    const QString id = open_invoice("DE", "EUR", 1000, 25.5_d);
    InvoiceRevaluation wrong(kh, "D");
    // Now the faulty account is the one the gain needs, so nothing is posted and the remainder
    // stays at 25500.
    wrong.gain.ucet = 12;
    wrong.kurs = 25.2_d;
    EXPECT_EQ(wrong.prepocet()->gains, 0);
    EXPECT_EQ(prompts.last_text(), "Neexistující účet 00012");
    EXPECT_EQ(stored(id)[ZBYFA], 25'500);
    // The refused group is not offered again; the run leaves it behind.
    EXPECT_FALSE(wrong.has_group());
}

}
}
