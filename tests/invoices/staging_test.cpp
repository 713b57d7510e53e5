/*
 * Covers the life of a staged invoice, from its entry through provisional numbering and checking
 * to its booking. StagedEntry edits and saves one invoice, while Staging works on the whole list
 * of received or issued ones and moves those that may be booked into the book. Several tests let a
 * second station store something between opening and saving an entry, or while a question stands,
 * and then check that neither side's work is lost. Most tests read the tables afterwards, because
 * the result on disk counts as much as the outcome returned.
 */
#include "dictionary/afm.h"
#include "dictionary/doklfr.h"
#include "dictionary/drufakt.h"
#include "dictionary/fakturyr.h"
#include "invoices/staged_entry.h"
#include "invoices/staging.h"
#include "support/new_record_cases.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct StagingTest : PostingTest {
    /// Stages an invoice of a kind in a period, with the proposed posting.
    QString stage(const QString& kind, int period = 201401, const Decimal& amount = 100) {
        // The first letter of the kind decides the file: D goes to the received invoices, anything
        // else to the issued ones.
        Faktura invoice(kh, kind.startsWith('D') ? received_entry_file : issued_entry_file);
        fill(invoice, kind, amount);
        invoice.fr = true;
        // Each staged invoice gets the next symbol, so the first in a test is 1001. Messages and
        // order checks rely on this.
        invoice.set(OBDFA, period).set(CISFA, ++symbol);
        EXPECT_TRUE(invoice.uctovat() && invoice.uloz());
        return invoice.id();
    }
    std::vector<int> numbers(const Staging& list) {
        std::vector<int> result;
        for (const Row& row : list.rows())
            result.push_back(row[SBOFA]);
        return result;
    }

    qint64 symbol = 1000;
    Staging issued{kh, *staging_mode("O")};
    Staging received{kh, *staging_mode("D")};
};

// Each kind runs from its own counter: OF from 1, OZ from 9. The numbers are only shown in the
// list, so both counters must read the same afterwards.
TEST_F(StagingTest, ProvisionalNumbersRunOnWithoutTouchingTheCounters) {
    change(DRUFAKT::table, DRUFAKT::DRUFA, "OZ", [](Row& kind) { kind.set(DRUFAKT::CISFA, 9); });
    // XX is no real kind here: it marks an OF invoice in period 201403, which is too far ahead to
    // get a number and stays at 0.
    for (const QString kind : {"OF", "OZ", "OF", "OZ", "XX"})
        stage(kind == "XX" ? "OF" : kind, kind == "XX" ? 201403 : 201401);
    issued.ocisluj(true);
    EXPECT_THAT(numbers(issued), ElementsAre(1, 9, 2, 10, 0));
    EXPECT_EQ(kh.dod()[DOD::DSFAO], 1);
    EXPECT_EQ((*kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, "OZ"))[DRUFAKT::CISFA], 9);
}

// A number is the month times 100 plus the order within it. Seven invoices booked in March take
// 301 to 307, so the staged ones go on with 308 and 309. April has none booked and starts at 401,
// and May, two periods ahead, gets 0.
TEST_F(StagingTest, MonthNumbersFollowTheBookInTheCurrentAndTheNextPeriod) {
    change_firm(kh.dod().set(DOD::OF_CIS, 2).set(DOD::FO_OBD, true).set(DOD::DOBDO, 201403));
    for (int i = 0; i < 7; ++i)
        invoice("OF", 10);
    stage("OF", 201403);
    stage("OF", 201404);
    stage("OF", 201403);
    stage("OF", 201405);
    issued.ocisluj(true);
    EXPECT_THAT(numbers(issued), ElementsAre(308, 401, 309, 0));

    // With FO_OBD off, the next period is no longer numbered, and the 401 given before is taken
    // back to 0.
    change_firm(kh.dod().set(DOD::FO_OBD, false));
    issued.ocisluj();
    EXPECT_THAT(numbers(issued), ElementsAre(308, 0, 309, 0));
}

// Unlike provisional numbers, these move the counter at once, whatever the period: 5 and 6 are
// drawn and the counter stands at 7. The second run finds both invoices numbered and draws
// nothing.
TEST_F(StagingTest, FixedReceivedNumbersAreDrawnOnce) {
    change_firm(kh.dod().set(DOD::FIX_DFCIS, true).set(DOD::DSFAD, 5));
    stage("DF");
    stage("DF", 201406);
    received.ocisluj(true);
    received.ocisluj(true);
    EXPECT_THAT(numbers(received), ElementsAre(5, 6));
    EXPECT_EQ(kh.dod()[DOD::DSFAD], 7);
}

TEST_F(StagingTest, BooksWhatMayBeBookedAndCountsWhatItVisited) {
    stage("DF");
    const QString later = stage("DF", 201402);
    stage("DF");
    // Taken before the save, so the journal is read only from the lines this booking adds: two for
    // each of the two invoices.
    const RecordNumber from = next_line();
    received.ocisluj(true);
    EXPECT_TRUE(received.kontrola(false));
    const Staging::Saved saved = received.ulozfa(false);
    EXPECT_EQ(saved.saved, 2);
    // The invoice of the later period is visited but left staged, hence 2 of 3.
    EXPECT_EQ(prompts.last_text(), "Počet uložených faktur: 2 z 3.");
    EXPECT_EQ(received.rows().size(), 1u);
    EXPECT_EQ(received.rows()[0][FAKTURYR::ID], later);
    EXPECT_EQ(journal(from).size(), 4);

    received.tick({});
    // With true, only ticked invoices are booked. None is ticked, so the one that remains stays
    // where it is.
    received.ulozfa(true);
    EXPECT_EQ(prompts.last_text(), "Nebyla uložena žádná faktura.");
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(StagingTest, AFailingInvoiceStopsTheSaveAndThoseBeforeItStayBooked) {
    stage("DF");
    const QString wrong = stage("DF");
    stage("DF");
    // An issued kind among received invoices makes the second of the three fail its check.
    change(FAKTURYD::table, FAKTURYR::ID, wrong, [](Row& row) { row.set(FAKTURYR::DRUFA, "OF"); });
    EXPECT_FALSE(received.kontrola(false));
    EXPECT_EQ(prompts.last_text(), "Faktura: 1002 Novák\nChybný druh faktury OF.");
    EXPECT_EQ(received.rows().size(), 3u);

    EXPECT_FALSE(received.ulozfa(false).completed);
    // The first invoice was booked before the failure and stays so. The failing one and the third,
    // which was not reached, remain staged.
    EXPECT_EQ(received.rows().size(), 2u);
    EXPECT_EQ(kh.table(FAKTURY::table).count(), 1);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(StagingTest, ACorrectionOfAnInvoiceBookedMeanwhileAtAnotherStationSaysWhereItWentAndKeepsWhatWasTyped) {
    const QString id = stage("DF");
    // Opened before the other station books the invoice, so by the time of the save its staged
    // record is gone.
    StagedEntry correction(kh, *staging_mode("D"), id);
    correction.faktura.set(AD2FA, "Oprava textu");

    const auto other = second_station();
    // The booking runs at the second station, so the scripted posting dialogs have to be plugged
    // in there.
    other->station.plug<PostingDialogs>(std::make_shared<ScriptedPostingDialogs>());
    Staging there(other->kh, *staging_mode("D"));
    there.ocisluj(true);
    ASSERT_EQ(there.ulozfa(false).saved, 1);

    EXPECT_EQ(correction.uloz(), StagedEntry::Outcome::NotSaved);
    const Row booked = kh.table(FAKTURY::table).first().value();
    EXPECT_EQ(prompts.last_text(), "Faktura byla mezitím zaúčtována do knihy faktur: DF-" +
                                       QString::number(booked[SBOFA]) +
                                       ", období 201401.\nOprava nebyla uložena. Opravte fakturu v knize faktur.");
    // The text typed here stays in the entry for the user to copy, while the booked invoice keeps
    // the text it was staged with.
    EXPECT_EQ(correction.faktura[AD2FA], "Oprava textu");
    EXPECT_EQ(booked[AD2FA], "Služby");
    EXPECT_TRUE(kh.table(FAKTURYD::table).is_empty());
    EXPECT_TRUE(books_are_true(kh));
}

// Each case makes the same conflict in AD2FA, "Tam" stored against "Zde" typed, and then lets the
// other station store once more while the question is open. An answer applies only to the value it
// was asked about. Yes given for "Tam" does not overwrite "Tam 2" without another question, and No
// takes over whatever is stored by then.
TEST_F(StagingTest, WhatAnotherStationStoresDuringTheQuestionIsKeptWhateverTheAnswer) {
    const auto other = second_station();
    // The table belongs to the second station, so its writes reach this entry as somebody else's.
    Table& elsewhere = other->kh.table(staging_mode("D")->file.invoices);
    const auto store_there = [&](const QString& id, const std::function<void(Row&)>& edit) {
        Row row = elsewhere.find(ID, id).value();
        edit(row);
        elsewhere.update(row);
    };
    struct Case {
        const char* what;
        Answer answer;
        std::function<void(Row&)> during; ///< what the other station stores while the question stands
        std::optional<Answer> again;      ///< the answer when it is asked again
        QString purpose, account;         ///< stored in the end
    };
    const Case cases[] = {
        {"Ano, the same field again, Ano", Answer::Yes, [](Row& row) { row.set(AD2FA, "Tam 2"); }, Answer::Yes, "Zde",
         ""},
        {"Ne, the same field again", Answer::No, [](Row& row) { row.set(AD2FA, "Tam 2"); }, {}, "Tam 2", ""},
        {"Ne, another field meanwhile",
         Answer::No,
         [](Row& row) { row.set(UCTFA, "123/0100"); },
         {},
         "Tam",
         "123/0100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = stage("DF");
        StagedEntry here(kh, *staging_mode("D"), id);
        store_there(id, [](Row& row) { row.set(AD2FA, "Tam"); });
        // SPEFA is changed only here, so it raises no question and must survive every case.
        here.faktura.set(AD2FA, "Zde").set(SPEFA, 42);
        prompts.while_shown = [&, once = true](const Message& message) mutable {
            // The hook acts on the first conflict question only. Without the flag, the repeated
            // question would store the other station's edit again.
            if (message.text.contains("mezitím") && std::exchange(once, false))
                store_there(id, c.during);
        };
        prompts.will_answer(c.answer, "AD2FA: uloženo „Tam“, zde „Zde“");
        if (c.again)
            prompts.will_answer(*c.again, "AD2FA: uloženo „Tam 2“, zde „Zde“");
        const StagedEntry::Outcome outcome = here.uloz();
        // The hook refers to this pass's id and case, so it is dropped before they go out of scope
        // and before the next save.
        prompts.while_shown = {};
        if (c.answer == Answer::No) {
            // The entry shows what is stored now with the specific symbol typed here; the next save asks nothing.
            EXPECT_EQ(outcome, StagedEntry::Outcome::NotSaved);
            EXPECT_EQ(here.faktura[AD2FA], c.purpose);
            EXPECT_EQ(here.faktura[UCTFA], c.account);
            EXPECT_EQ(here.faktura[SPEFA], 42);
            EXPECT_EQ(elsewhere.find(ID, id).value()[SPEFA], 0);
            EXPECT_EQ(here.uloz(), StagedEntry::Outcome::Closes);
        } else {
            EXPECT_EQ(outcome, StagedEntry::Outcome::Closes);
        }
        const Row after = elsewhere.find(ID, id).value();
        EXPECT_EQ(after[AD2FA], c.purpose);
        EXPECT_EQ(after[UCTFA], c.account);
        EXPECT_EQ(after[SPEFA], 42);
        EXPECT_TRUE(books_are_true(kh));
    }
}

// The question is raised by AD2FA alone; this entry never touches its posting lines. Whatever the
// other station does to them while the question is open must therefore stay, both when Yes writes
// the rest of the entry and when No reloads it. Three changes with two answers give six runs.
TEST_F(StagingTest, PostingLinesThatOnlyAnotherStationChangedAreKeptWhateverTheAnswer) {
    const auto other = second_station();
    const EntryFile& file = staging_mode("D")->file;
    Table& invoices = other->kh.table(file.invoices);
    Table& lines = other->kh.table(file.lines);
    // Lines are added as a debit and an equal credit, so the posting stays balanced and the
    // entry's check lets it be saved.
    const auto add_pair = [&](const QString& link, const Decimal& amount) {
        lines.append(lines.blank().set(DOKLFR::KODDO, link).set(DOKLFR::UCET, 51800).set(DOKLFR::MD, amount));
        lines.append(lines.blank().set(DOKLFR::KODDO, link).set(DOKLFR::UCET, 32100).set(DOKLFR::DAL, amount));
    };
    // Shows the account, both sides and SPARZN of each line, so a change that leaves the amounts
    // alone is noticed too.
    const auto listed = [&](const QString& link) {
        QStringList shown;
        for (const Row& line : lines.find_all(DOKLFR::KODDO, link))
            shown << QString("%1 %2 %3 %4")
                         .arg(line[DOKLFR::UCET])
                         .arg(line[DOKLFR::MD].to_text(), line[DOKLFR::DAL].to_text(), line[DOKLFR::SPARZN]);
        return shown;
    };
    struct Case {
        const char* what;
        std::function<void(const QString& link)> during; ///< what the other station stores during the question
    };
    const Case cases[] = {
        {"a line changed",
         [&](const QString& link) {
             Row first = lines.find_all(DOKLFR::KODDO, link).front();
             lines.update(first.set(DOKLFR::SPARZN, "PZ1"));
         }},
        {"lines added", [&](const QString& link) { add_pair(link, 20); }},
        {"lines removed",
         [&](const QString& link) {
             // The last two lines are the pair of 10 added below, so the proposed pair of 100 is
             // left in balance.
             const std::vector<Row> stored = lines.find_all(DOKLFR::KODDO, link);
             lines.remove(stored[stored.size() - 1]);
             lines.remove(stored[stored.size() - 2]);
         }},
    };
    for (const Case& c : cases)
        for (const Answer answer : {Answer::Yes, Answer::No}) {
            SCOPED_TRACE(std::string(c.what) + (answer == Answer::Yes ? ", Ano" : ", Ne"));
            const QString id = stage("DF");
            const QString link = invoices.find(ID, id).value()[FAKTURYR::KODFA];
            // A second pair beside the proposed one, so that the removing case still leaves a
            // posting.
            add_pair(link, 10);
            StagedEntry here(kh, *staging_mode("D"), id);
            invoices.update(invoices.find(ID, id).value().set(AD2FA, "Tam"));
            here.faktura.set(AD2FA, "Zde");
            QStringList stored_then;
            prompts.while_shown = [&, once = true](const Message& message) mutable {
                if (message.text.contains("mezitím") && std::exchange(once, false)) {
                    c.during(link);
                    // Taken right after the other station's change: this is what must be stored at
                    // the end, whichever answer is given.
                    stored_then = listed(link);
                }
            };
            prompts.will_answer(answer, "AD2FA: uloženo „Tam“, zde „Zde“");
            const StagedEntry::Outcome outcome = here.uloz();
            prompts.while_shown = {};
            if (answer == Answer::No) {
                EXPECT_EQ(outcome, StagedEntry::Outcome::NotSaved);
                // After No, the entry must show the changed number of lines, otherwise its next
                // save could bring the old ones back.
                EXPECT_EQ(int(here.faktura.doklad.lines.rows(has_amount).size()), int(stored_then.size()));
                EXPECT_EQ(here.uloz(), StagedEntry::Outcome::Closes);
            } else {
                EXPECT_EQ(outcome, StagedEntry::Outcome::Closes);
            }
            EXPECT_EQ(listed(link), stored_then);
            EXPECT_EQ(invoices.find(ID, id).value()[AD2FA], answer == Answer::Yes ? "Zde" : "Tam");
            EXPECT_TRUE(books_are_true(kh));
        }
}

// The list follows the record order, so putting an invoice before another means shifting records
// down to free its place. The shift ends at the first deleted record, or at a new one appended
// when there is none.
TEST_F(StagingTest, AnInsertedInvoiceTakesThePlaceOfTheChosenOne) {
    const QString first = stage("DF");
    const QString second = stage("DF");
    const QString third = stage("DF");
    Table& staged = kh.table(FAKTURYD::table);
    staged.remove(*staged.find(FAKTURYR::ID, third));

    // An empty ID means a new invoice, and the last argument names the one it is put before.
    StagedEntry entry(kh, *staging_mode("D"), {}, first);
    entry.faktura.set(CISFA, 999).set(AD1FA, "Vložená").set(CASFA, 100).set(CASFA0, 100);
    EXPECT_EQ(entry.uloz(), StagedEntry::Outcome::Closes);
    std::vector<qint64> symbols;
    for (const Row& row : received.rows())
        symbols.push_back(row[CISFA]);
    // Records 1 and 2 move to 2 and 3, the deleted record 3 is used up, and the new invoice takes
    // record 1.
    EXPECT_THAT(symbols, ElementsAre(999, 1001, 1002));
    EXPECT_FALSE(staged.read(3).is_deleted()) << "the deleted row took the shift";
    EXPECT_EQ(staged.record_count(), 3) << "the invoice was saved into the blanked record";
    EXPECT_EQ(received.rows()[1][FAKTURYR::ID], first);
    EXPECT_EQ(received.rows()[2][FAKTURYR::ID], second);

    // Without a deleted record on the way the last one moves into a record appended for it.
    StagedEntry again(kh, *staging_mode("D"), {}, second);
    again.faktura.set(CISFA, 998).set(AD1FA, "Další").set(CASFA, 100).set(CASFA0, 100);
    EXPECT_EQ(again.uloz(), StagedEntry::Outcome::Closes);
    symbols.clear();
    for (const Row& row : received.rows())
        symbols.push_back(row[CISFA]);
    // Only the chosen invoice, 1002, has to move, from record 3 to the appended record 4, and 998
    // takes its place.
    EXPECT_THAT(symbols, ElementsAre(999, 1001, 998, 1002));
    EXPECT_EQ(staged.record_count(), 4);
    EXPECT_EQ(staged.count(), 4);
}

/// A new invoice in the entry, added or put before another, as the window saves it.
class StagedEntryEdit : public NewRecordEdit {
public:
    StagedEntryEdit(Kh& kh, const QString& insert_before, qint64 symbol)
        : kh_(kh), entry_(kh, *staging_mode("D"), {}, insert_before), symbol_(symbol) {
        entry_.faktura.set(CISFA, symbol).set(AD1FA, "Nová").set(CASFA, 100).set(CASFA0, 100);
    }

    Row window() const override { return entry_.faktura.row; }
    // An added invoice ends with Saved and one put before another with Closes, so both count as
    // success.
    bool save() override { return entry_.uloz() != StagedEntry::Outcome::NotSaved; }
    std::optional<Row> stored() const override {
        // The row is looked up by its symbol, so each edit needs a symbol that no other staged
        // invoice has.
        return kh_.table(FAKTURYD::table).first([this](const Row& row) { return row[CISFA] == symbol_; });
    }

private:
    Kh& kh_;
    StagedEntry entry_;
    qint64 symbol_;
};

// The same checks run for an invoice added at the end and for one put before another, where a
// failed save must also leave the shifted records in order.
TEST_F(StagingTest, AnEntryWhoseSaveFailsAtItsCommitStaysAsTypedAndItsNextSaveStoresItOnce) {
    const QString first = stage("DF");
    const auto other = second_station();
    const auto typed = [this](const QString& insert_before) {
        // The returned factory is called later, so it keeps its own copy of the ID. Each call
        // takes a fresh symbol, which keeps the invoices apart.
        return [this, insert_before](TestStation& at) -> std::unique_ptr<NewRecordEdit> {
            return std::make_unique<StagedEntryEdit>(at.kh, insert_before, ++symbol);
        };
    };
    check_new_record_saves(*this, *other,
                           {{"added", typed({}), FAKTURYD::table, std::nullopt},
                            {"put before another", typed(first), FAKTURYD::table, std::nullopt}});
    // Three of them were put before the first, and three added after it.
    ASSERT_EQ(received.rows().size(), 7U);
    // One staged at the start plus two times three make seven. The three put before it move it to
    // index 3.
    EXPECT_EQ(received.rows()[3][FAKTURYR::ID], first);
}

TEST_F(StagingTest, AnAdvanceInvoiceIsStagedWithoutThePostingProposedBefore) {
    StagedEntry entry(kh, *staging_mode("D"));
    entry.faktura.set(CISFA, 5).set(AD1FA, "Záloha").set(CASFA, 500).set(CASFA0, 500);
    // The posting is proposed while the invoice is still of the default kind. The change to DZ
    // must drop it, or its lines would be stored with the advance.
    entry.faktura.uctovat();
    entry.zmena_druhu("DZ");
    ASSERT_EQ(entry.uloz(), StagedEntry::Outcome::Saved);
    const Row advance = received.rows().front();
    EXPECT_FALSE(advance[FAKTURYR::MUC]);
    EXPECT_TRUE(kh.table(DOKLFD::table).is_empty());

    const RecordNumber from = next_line();
    received.ulozfa(false);
    // An advance enters the book without any journal lines, with 31400 as its account.
    EXPECT_TRUE(journal(from).empty());
    EXPECT_EQ(kh.table(FAKTURY::table).rows().back()[ANUFA], 31400);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(StagingTest, DatesGiveTheDueDateAndTheVatReturn) {
    Table& partners = kh.table(AFM::table);
    partners.append(partners.blank().set(AFM::FCIS, 7).set(AFM::FSPL, 30).set(AFM::FUCT, "1/0100").set(AFM::FSPE, 77));
    change_firm(kh.dod().set(DOD::DF_DDOBD, true).set(DOD::NE_KDATFA, true));
    StagedEntry entry(kh, *staging_mode("D"));
    Faktura& invoice = entry.faktura;
    entry.take_partner(*partners.find(AFM::FCIS, 7));
    invoice.set(PRIFA, Date(2014, 2, 3)).set(DUZPFA, Date(2014, 1, 30));
    EXPECT_TRUE(entry.receipt_date_left());
    // Receipt on 3 February plus the partner's 30 days gives 5 March.
    EXPECT_EQ(invoice[DATFA], Date(2014, 3, 5));
    EXPECT_EQ(invoice[DDPRIZ], 1);
    // The return's period follows the receipt in February, not DUZPFA in January.
    EXPECT_EQ(invoice[DDOBDFA], 201402);
    invoice.set(DDDFA, "A4");
    // The rule has to be run again after DDDFA changes. With A4 it takes back the 1 set before.
    entry.vat_period_rule();
    EXPECT_EQ(invoice[DDPRIZ], 0);
    invoice.set(DDPRIZ, 2).set(DDOBDFA, 201312);
    entry.vat_period_rule();
    EXPECT_EQ(invoice[DDPRIZ], 2) << "a supplementary return is chosen by hand";
    entry.received_reset();
    EXPECT_EQ(invoice[DDPRIZ], 0);

    // December lies before the first open period, so after the notice the invoice is put into
    // 201401.
    invoice.set(DUZPFA, Date(2013, 12, 30));
    entry.duzp_left();
    EXPECT_EQ(prompts.last_text(), "Toto období je již uzavřeno!\nFaktura bude uložena do aktuálního období.");
    EXPECT_EQ(invoice[OBDFA], 201401);

    // The partner's specific symbol belongs to the partner's own account: another account clears
    // it, and choosing 1/0100 again brings back 77.
    entry.take_account("2/0300");
    EXPECT_EQ(invoice[SPEFA], 0);
    entry.take_account("1/0100");
    EXPECT_EQ(invoice[SPEFA], 77);
}

// A date 61 days ahead is questioned but not forbidden: No makes the check fail, and Yes lets it
// pass.
TEST_F(StagingTest, DatesFarFromTheWorkingDateAreQuestioned) {
    StagedEntry entry(kh, *staging_mode("D"));
    entry.faktura.set(PRIFA, kh.datum() + 61);
    prompts.will_answer(Answer::No, "Chybné datum! POKRAČOVAT ?");
    EXPECT_FALSE(entry.receipt_date_left());
    // The receipt date is put back first, so the second question can come only from the due date.
    entry.faktura.set(PRIFA, kh.datum()).set(DATFA, kh.datum() + 61);
    prompts.will_answer(Answer::Yes, "Chybné datum! POKRAČOVAT ?");
    EXPECT_TRUE(entry.due_date_left());
}

TEST_F(StagingTest, AForeignKindBringsItsCurrencyAndRate) {
    StagedEntry entry(kh, *staging_mode("D"));
    ASSERT_TRUE(entry.zmena_druhu("DE"));
    EXPECT_EQ(entry.faktura[MENAFA], "EUR");
    EXPECT_EQ(entry.faktura[KURSFA], 25);
    EXPECT_TRUE(entry.typed_in_currency());
    entry.faktura.set(CASMFA, 100);
    entry.currency_typed();
    // 100 EUR at the rate of 25 make 2500 crowns.
    EXPECT_EQ(entry.faktura[CASFA], 2500);

    StagedEntry issued(kh, *staging_mode("O"));
    change_firm(kh.dod().set(DOD::DOZKC, true));
    ASSERT_TRUE(issued.zmena_druhu("OE"));
    EXPECT_FALSE(issued.typed_in_currency()) << "the firm types issued foreign invoices in crowns";
    issued.faktura.set(CASFA, 500);
    // Here the conversion runs the other way: 500 crowns at 25 make 20 in the currency.
    issued.crowns_typed();
    EXPECT_EQ(issued.faktura[CASMFA], 20);
}

// The number shown in a new entry is only a preview. The counter moves from 5 to 8 before the
// save, as if others had drawn numbers meanwhile, so the save takes 8, tells the user and leaves
// the counter at 9.
TEST_F(StagingTest, AFixedNumberIsDrawnAtTheSaveAndToldWhenItMoved) {
    change_firm(kh.dod().set(DOD::FIX_DFCIS, true).set(DOD::DSFAD, 5));
    StagedEntry entry(kh, *staging_mode("D"));
    EXPECT_EQ(entry.faktura[SBOFA], 5);
    change_firm(kh.dod().set(DOD::DSFAD, 8));
    entry.faktura.set(CISFA, 1).set(AD1FA, "Novák").set(CASFA, 100).set(CASFA0, 100);
    ASSERT_EQ(entry.uloz(), StagedEntry::Outcome::Saved);
    EXPECT_EQ(prompts.last_text(), "Došlo ke změně sborníkového čísla na 8 !");
    EXPECT_EQ(received.rows()[0][SBOFA], 8);
    EXPECT_EQ(kh.dod()[DOD::DSFAD], 9);
}

}
}
