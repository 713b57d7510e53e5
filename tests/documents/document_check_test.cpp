/*
 * Checks and saves internal accounting documents without a window, first at one station and then
 * at two that correct the same document. A document is opened, its lines or VAT records are edited
 * in memory, kontrdok checks them, and ulozdok, ulozpoc or uloz_opravu stores them. A save of a
 * correction compares three states: what was read on opening, what is stored now and what the user
 * has in the window. Changes made on one side only are merged silently, and a clash is put to the
 * user. The order of opening, storing and saving at the two stations therefore decides what each
 * test proves.
 */
#include "dictionary/dane_id.h"
#include "dictionary/dod.h"
#include "dictionary/doklad1.h"
#include "dictionary/doklad1_d.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/syucty.h"
#include "documents/internal_document.h"
#include "documents/opening_balance.h"
#include "support/books_check.h"
#include "support/test_installation.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::ElementsAre;

/// A document in its draft, checked and saved by the logic alone.
struct DocumentCheck : testing::Test, TestInstallation {
    // Replaces the lines of the draft, so one document can serve several cases. A tuple holds
    // account, centre, job, debit and credit.
    void type(InternalDocument& document,
              std::initializer_list<std::tuple<int, int, QString, Decimal, Decimal>> lines) {
        document.lines().remove_where({});
        for (const auto& [account, centre, job, md, dal] : lines) {
            Row row = document.lines().blank();
            document.lines().append(row.set(DOKLAD1::UCET, account)
                                        .set(DOKLAD1::STR, centre)
                                        .set(DOKLAD1::ZAK, job)
                                        .set(DOKLAD1::MD, md)
                                        .set(DOKLAD1::DAL, dal));
        }
    }
    /// The account, debit and credit of every opening line.
    QStringList opening() {
        // The amounts are normalized, so that 700.00 reads as 700 and the comparison does not
        // depend on the stored decimals.
        QStringList texts;
        for (const Row& line : kh.table(KNIHA::table).rows([](const Row& line) { return line[KNIHA::ZUST]; }))
            texts << QString("%1 %2 %3 %4")
                         .arg(line[KNIHA::DID])
                         .arg(line[KNIHA::UCET])
                         .arg(line[KNIHA::MD].normalized().to_string(), line[KNIHA::DAL].normalized().to_string());
        return texts;
    }
};

TEST_F(DocumentCheck, TheFirstFaultyLineStopsTheCheck) {
    InternalDocument document(kh, {});
    ASSERT_TRUE(document.open());
    // The first case has both a wrong account and unequal sums, and the account is reported
    // because the lines are checked first. In the second the same account has no amount, so its
    // line is passed over and the difference of 100 against 50 shows. The third has an unknown
    // job, which passes while account 518 is in the chart.
    const struct {
        std::initializer_list<std::tuple<int, int, QString, Decimal, Decimal>> lines;
        const char* message;
    } cases[] = {
        {{{99900, 0, "", 100, 0}, {32100, 0, "", 0, 50}}, "Chybný účet !"},
        {{{99900, 0, "", 0, 0}, {51800, 0, "", 100, 0}, {32100, 0, "", 0, 50}}, "Rozdíl v součtu MÁ DÁTI a DAL "},
        {{{51800, 0, "NENI", 100, 0}, {32100, 0, "", 0, 100}}, ""},
    };
    for (const auto& [lines, message] : cases) {
        type(document, lines);
        const bool passed = document.kontrdok(false);
        EXPECT_EQ(passed, QString(message).isEmpty()) << message;
        if (!passed)
            EXPECT_EQ(prompts.last_text(), message);
    }
    // A job on an account that the chart lacks must exist, whatever the firm uses.
    kh.table(SYUCTY::table).remove(*kh.table(SYUCTY::table).find(SYUCTY::SUCET, 518));
    type(document, {{51800, 0, "NENI", 100, 0}, {32100, 0, "", 0, 100}});
    EXPECT_FALSE(document.kontrdok(false));
    EXPECT_EQ(prompts.last_text(), "Chybná zakázka !");
}

TEST_F(DocumentCheck, AnOffBalanceKindNeedNotBalance) {
    InternalDocument document(kh, {});
    ASSERT_TRUE(document.open());
    document.set_kind("PR");
    type(document, {{75100, 0, "", 100, 0}});
    // The single line of 100 has no counterpart and would fail in an ordinary kind, so set_kind
    // has to come before the check.
    EXPECT_TRUE(document.kontrdok(true));
    EXPECT_EQ(prompts.last_text(), "Doklad je zcela vpořádku. ");
}

TEST_F(DocumentCheck, TheOpeningBalanceComesFirstAndKeepsItsIdentity) {
    // Three documents already hold numbers 1 to 3, so that the opening balance has to be put
    // before existing headers and not just appended.
    for (int number = 1; number <= 3; ++number) {
        Row header = kh.table(IDOKLADY::table).blank();
        kh.table(IDOKLADY::table)
            .append(header.set(IDOKLADY::ID, QString("K%1").arg(number))
                        .set(IDOKLADY::DRUH, "OD")
                        .set(IDOKLADY::DOKLAD, number));
    }
    // The period starts at December 2013, and the saves below must move it to January 2014.
    change_firm(kh.dod().set(DOD::DOBDU, 201312));
    // The second save replaces the first: one header with number 0 remains, and the opening lines
    // hold 700, not 500 or both.
    for (const Decimal& amount : {Decimal(500), Decimal(700)}) {
        InternalDocument document(kh, {.doklad = EditorArguments::opening_draft});
        ASSERT_TRUE(document.open());
        type(document, {{21100, 0, "", amount, 0}, {41100, 0, "", 0, amount}});
        ASSERT_TRUE(document.kontrdok(false));
        ASSERT_TRUE(document.ulozpoc(proposed_opening_header(kh)));
    }
    QStringList headers;
    // Identity and number are joined, so "K11" is the document K1 with number 1. The three older
    // documents must keep both.
    for (const Row& header : kh.table(IDOKLADY::table).rows())
        headers << header[IDOKLADY::ID].trimmed() + QString::number(header[IDOKLADY::DOKLAD]);
    const QString id = kh.table(IDOKLADY::table).rows().front()[IDOKLADY::ID];
    EXPECT_THAT(headers, ElementsAre(id.trimmed() + "0", "K11", "K22", "K33"));
    EXPECT_THAT(opening(), ElementsAre(id + " 21100 700 0", id + " 41100 0 700"));
    EXPECT_EQ(kh.dod()[DOD::DOBDU], 201401);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(DocumentCheck, ACorrectionAtAnotherStationMeanwhileIsKeptUnlessTheUserWritesOverIt) {
    InternalDocument draft(kh, {});
    ASSERT_TRUE(draft.open());
    type(draft, {{51800, 0, "", 100, 0}, {32100, 0, "", 0, 100}});
    ASSERT_TRUE(draft.ulozdok(draft.proposed_header()));
    const Row header = kh.table(IDOKLADY::table).rows().back();
    const EditorArguments arguments{int(header[IDOKLADY::DOKLAD]), header[IDOKLADY::ID]};
    const auto other = second_station();
    InternalDocument there(other->kh, arguments);
    InternalDocument here(kh, arguments);
    // Both stations read the document before either stores it, so the copy here becomes outdated
    // as soon as the other one saves.
    ASSERT_TRUE(there.open() && here.open());
    // Only the side that holds an amount is raised to 150, so the document stays balanced.
    for (Row line : there.lines().rows())
        there.lines().update(line.set(DOKLAD1::MD, line[DOKLAD1::MD].is_zero() ? 0 : 150)
                                 .set(DOKLAD1::DAL, line[DOKLAD1::DAL].is_zero() ? 0 : 150));
    ASSERT_TRUE(there.uloz_opravu());
    // Sums the debits from the book itself, independent of what either window shows.
    const auto debits = [&] {
        Decimal sum;
        for (const Row& line : kh.table(KNIHA::table).rows())
            if (line[KNIHA::DID] == header[IDOKLADY::ID])
                sum += line[KNIHA::MD];
        return sum;
    };

    // The lines here still hold 100, and a save would put them back.
    Row first = here.lines().rows().front();
    here.lines().update(first.set(DOKLAD1::POZN, "Oprava"));
    // The second argument is text the question must contain. It shows the stored 150, so the user
    // learns what would be overwritten.
    prompts.will_answer(Answer::No, "Řádek 1: uloženo „51800 0  150");
    EXPECT_FALSE(here.uloz_opravu());
    EXPECT_EQ(debits(), 150);
    // After No the window holds the other station's amount, and the edited note has not been
    // saved.
    EXPECT_EQ(here.lines().rows().front()[DOKLAD1::MD], 150);

    // The rows are read again because the refused save replaced the lines. The stored 150 now
    // counts as read, so changing both sides to 120 is an ordinary correction and saves without a
    // question.
    first = here.lines().rows().front();
    here.lines().update(first.set(DOKLAD1::MD, 120));
    Row second = here.lines().rows()[1];
    here.lines().update(second.set(DOKLAD1::DAL, 120));
    ASSERT_TRUE(here.uloz_opravu());
    EXPECT_EQ(debits(), 120);
}

/// A stored document of two lines, opened at this station and at another one.
struct StoredDocumentAtTwoStations : DocumentCheck {
    // The document is saved first and then opened again by its number and id, so that here holds
    // the state as read before a test lets the other station store anything.
    void SetUp() override {
        InternalDocument draft(kh, {});
        ASSERT_TRUE(draft.open());
        type(draft, {{51800, 0, "", 100, 0}, {32100, 0, "", 0, 100}});
        ASSERT_TRUE(draft.ulozdok(draft.proposed_header()));
        const Row header = kh.table(IDOKLADY::table).rows().back();
        arguments = {int(header[IDOKLADY::DOKLAD]), header[IDOKLADY::ID]};
        here = std::make_unique<InternalDocument>(kh, arguments);
        ASSERT_TRUE(here->open());
    }
    /// The other station changes a line of the document as it is stored now.
    void store_there(int place, const std::function<void(Row&)>& change) {
        InternalDocument there(other->kh, arguments);
        ASSERT_TRUE(there.open());
        Row line = there.lines().rows()[size_t(place - 1)];
        change(line);
        there.lines().update(line);
        ASSERT_TRUE(there.uloz_opravu());
    }
    // Changes the window only. Nothing reaches the tables until uloz_opravu.
    static void edit(InternalDocument& document, int place, const std::function<void(Row&)>& change) {
        Row line = document.lines().rows()[size_t(place - 1)];
        change(line);
        document.lines().update(line);
    }
    // Filters by the document's id, because the book can also hold lines of other documents.
    QStringList stored_notes() {
        QStringList notes;
        for (const Row& line : kh.table(KNIHA::table).rows())
            if (line[KNIHA::DID] == arguments.id)
                notes << line[KNIHA::POZN].trimmed();
        return notes;
    }

    std::unique_ptr<TestStation> other = second_station();
    EditorArguments arguments;
    std::unique_ptr<InternalDocument> here;
};

TEST_F(StoredDocumentAtTwoStations, NoKeepsTheOtherStationsLineAndTheUsersOtherEditsInTheWindow) {
    store_there(1, [](Row& line) { line.set(DOKLAD1::POZN, "Tam"); });
    edit(*here, 1, [](Row& line) { line.set(DOKLAD1::POZN, "Zde"); });
    edit(*here, 2, [](Row& line) { line.set(DOKLAD1::POZN, "Druhý"); });
    prompts.will_answer(Answer::No, "Řádek 1: uloženo „51800 0  100,00 0,00 Tam“, zde „51800 0  100,00 0,00 Zde“\n\n");
    EXPECT_FALSE(here->uloz_opravu());
    EXPECT_EQ(here->lines().rows()[0][DOKLAD1::POZN], "Tam");
    EXPECT_EQ(here->lines().rows()[1][DOKLAD1::POZN], "Druhý");
    // A refused save stores nothing, not even the second line that nobody disputes. It waits in
    // the window for the next save.
    EXPECT_THAT(stored_notes(), ElementsAre("Tam", ""));

    // No answer is prepared, because the stored "Tam" was taken over and only the user's own
    // second line still differs.
    ASSERT_TRUE(here->uloz_opravu());
    EXPECT_THAT(stored_notes(), ElementsAre("Tam", "Druhý"));
}

TEST_F(StoredDocumentAtTwoStations, ALineStoredWhileTheQuestionIsOpenIsAskedAboutAgain) {
    store_there(1, [](Row& line) { line.set(DOKLAD1::POZN, "Tam"); });
    edit(*here, 1, [](Row& line) { line.set(DOKLAD1::POZN, "Zde"); });
    edit(*here, 2, [](Row& line) { line.set(DOKLAD1::POZN, "Druhý"); });
    // Stores at the other station while the first question is on the screen. The flag limits this
    // to one store, since the second question would otherwise run it again.
    prompts.while_shown = [&, once = true](const Message&) mutable {
        if (std::exchange(once, false))
            store_there(2, [](Row& line) { line.set(DOKLAD1::POZN, "Také tam"); });
    };
    prompts.will_answer(Answer::Yes, "Řádek 1: uloženo „51800 0  100,00 0,00 Tam“")
        .will_answer(Answer::No, "Řádek 2: uloženo „32100 0  0,00 100,00 Také tam“, zde „32100 0  0,00 100,00 Druhý“");
    EXPECT_FALSE(here->uloz_opravu());
    prompts.while_shown = {};
    EXPECT_THAT(stored_notes(), ElementsAre("Tam", "Také tam"));
}

// The window here was opened when the document had no VAT record. A save that simply wrote the
// window back would delete the one stored since.
TEST_F(StoredDocumentAtTwoStations, AVatRecordThatAnotherStationStoredIsNotDroppedUnasked) {
    InternalDocument there(other->kh, arguments);
    ASSERT_TRUE(there.open());
    Row record = there.header_vat();
    there.set_header_vat(record.set(DOKLAD1_D::CASDD0, 500), false);
    ASSERT_TRUE(there.uloz_opravu());
    const auto records = [&] { return kh.table(DANE_ID::table).find_all(DANE_ID::ID_IDOKL, arguments.id).size(); };
    ASSERT_EQ(records(), 1u);

    // Only the other station stored the record: nothing is asked, and it stays.
    edit(*here, 2, [](Row& line) { line.set(DOKLAD1::POZN, "Druhý"); });
    ASSERT_TRUE(here->uloz_opravu());
    EXPECT_EQ(records(), 1u);
    // The merge also reaches the window, so a later save from here carries the record along.
    EXPECT_EQ(here->header_vat()[DOKLAD1_D::CASDD0], 500);
    EXPECT_THAT(stored_notes(), ElementsAre("", "Druhý"));
}

/// A stored document of three balanced pairs, which the user corrects here while another station stores the same
/// document, and stores more while the question about it stands.
struct ThreePairsAtTwoStations : StoredDocumentAtTwoStations {
    // Takes the place of the base SetUp, whose document has only two lines. Pairs 1–2, 3–4 and 5–6
    // hold 100, 30 and 20, and a whole pair can be removed without upsetting the balance.
    void SetUp() override {
        InternalDocument draft(kh, {});
        ASSERT_TRUE(draft.open());
        type(draft, {{51800, 0, "", 100, 0},
                     {32100, 0, "", 0, 100},
                     {51800, 0, "", 30, 0},
                     {32100, 0, "", 0, 30},
                     {51800, 0, "", 20, 0},
                     {32100, 0, "", 0, 20}});
        ASSERT_TRUE(draft.ulozdok(draft.proposed_header()));
        const Row header = kh.table(IDOKLADY::table).rows().back();
        arguments = {int(header[IDOKLADY::DOKLAD]), header[IDOKLADY::ID]};
        here = std::make_unique<InternalDocument>(kh, arguments);
        ASSERT_TRUE(here->open());
    }
    /// The other station corrects the document as it is stored now.
    void correct_there(const std::function<void(InternalDocument&)>& change) {
        InternalDocument there(other->kh, arguments);
        ASSERT_TRUE(there.open());
        change(there);
        ASSERT_TRUE(there.uloz_opravu());
    }
    // Leaves out lines without an amount, so the window can be compared directly with the stored
    // notes.
    static QStringList notes_in(InternalDocument& document) {
        QStringList notes;
        for (const Row& line : document.lines_with_amount())
            notes << line[DOKLAD1::POZN].trimmed();
        return notes;
    }
    /// The stored document balances, and its header counts its lines and VAT records.
    testing::AssertionResult stored_document_is_whole() {
        Decimal debit, credit;
        int count = 0;
        for (const Row& line : kh.table(KNIHA::table).rows())
            if (line[KNIHA::DID] == arguments.id) {
                debit += line[KNIHA::MD];
                credit += line[KNIHA::DAL];
                ++count;
            }
        const Row header = kh.table(IDOKLADY::table).find(IDOKLADY::ID, arguments.id).value();
        const int records = int(kh.table(DANE_ID::table).find_all(DANE_ID::ID_IDOKL, arguments.id).size());
        if (debit != credit || header[IDOKLADY::OBRAT] != debit || header[IDOKLADY::POC] != count ||
            header[IDOKLADY::POC_DPH] != records)
            return testing::AssertionFailure() << "debit " << debit.to_string().toStdString() << ", credit "
                                               << credit.to_string().toStdString() << ", " << count << " lines";
        return books_are_true(kh);
    }
};

TEST_F(ThreePairsAtTwoStations, WhatAnotherStationStoresDuringTheQuestionStaysWhateverTheAnswer) {
    const auto add_line = [](InternalDocument& document, int account, const Decimal& md, const Decimal& dal) {
        Row line = document.lines().blank();
        document.lines().append(
            line.set(DOKLAD1::UCET, account).set(DOKLAD1::MD, md).set(DOKLAD1::DAL, dal).set(DOKLAD1::POZN, "Nový"));
    };
    // The expected notes are listed line by line. own_vat is the base expected in the document's
    // VAT record, and 0 stands for no record.
    struct Case {
        const char* what;
        std::function<void(InternalDocument&)> meanwhile;
        QStringList window_after_no;
        QStringList stored_after_no;
        QStringList stored_after_yes;
        Decimal own_vat;
    };
    const Case cases[] = {
        {"the document's VAT record stored",
         [](InternalDocument& there) {
             Row record = there.header_vat();
             there.set_header_vat(record.set(DOKLAD1_D::CASDD0, 500), false);
         },
         {"Tam", "", "", "", "", "Moje"},
         {"Tam", "", "", "", "", "Moje"},
         {"Zde", "", "", "", "", "Moje"},
         500},
        {"line 2's note changed",
         [](InternalDocument& there) { edit(there, 2, [](Row& line) { line.set(DOKLAD1::POZN, "Tam2"); }); },
         {"Tam", "Tam2", "", "", "", "Moje"},
         {"Tam", "Tam2", "", "", "", "Moje"},
         {"Zde", "Tam2", "", "", "", "Moje"},
         0},
        {"a balanced pair added",
         [&](InternalDocument& there) {
             // Lines that do not count are removed first, so the new pair follows directly after
             // the sixth line.
             there.lines().remove_where([](const Row& line) { return !counts(line); });
             add_line(there, 51800, 50, 0);
             add_line(there, 32100, 0, 50);
         },
         {"Tam", "", "", "", "", "Moje", "Nový", "Nový"},
         {"Tam", "", "", "", "", "Moje", "Nový", "Nový"},
         {"Zde", "", "", "", "", "Moje", "Nový", "Nový"},
         0},
        {"the second pair removed",
         [](InternalDocument& there) {
             // The rows are copied before anything is removed. Reading them again after the first
             // removal would shift the places, and index 3 would then be the fifth line.
             const std::vector<Row> lines = there.lines().rows();
             there.lines().remove(lines[2]);
             there.lines().remove(lines[3]);
         },
         {"Tam", "", "", "Moje"},
         {"Tam", "", "", "Moje"},
         {"Zde", "", "", "Moje"},
         0},
    };
    for (const Answer answer : {Answer::No, Answer::Yes})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (answer == Answer::Yes ? ", Ano" : ", Ne"));
            // Stores a new document for the round and points arguments and here at it. Earlier
            // rounds leave theirs in the tables, which is why the checks select by arguments.id.
            SetUp();
            correct_there(
                [](InternalDocument& there) { edit(there, 1, [](Row& line) { line.set(DOKLAD1::POZN, "Tam"); }); });
            edit(*here, 1, [](Row& line) { line.set(DOKLAD1::POZN, "Zde"); });
            edit(*here, 6, [](Row& line) { line.set(DOKLAD1::POZN, "Moje"); });
            // The change arrives between the comparison that led to the question and the writing
            // that follows the answer, the moment when an outdated comparison could do harm.
            prompts.while_shown = [&, once = true](const Message&) mutable {
                if (std::exchange(once, false))
                    correct_there(c.meanwhile);
            };
            // One answer is prepared for the round. Changes arriving meanwhile clash with nothing
            // the user edited, so they must not lead to a second question.
            prompts.will_answer(answer,
                                "Řádek 1: uloženo „51800 0  100,00 0,00 Tam“, zde „51800 0  100,00 0,00 Zde“\n\n");
            EXPECT_EQ(here->uloz_opravu(), answer == Answer::Yes);
            // The hook refers to this round's case, so it is taken away before anything else can
            // show a message.
            prompts.while_shown = {};
            const QStringList& expected = answer == Answer::Yes ? c.stored_after_yes : c.stored_after_no;
            if (answer == Answer::No) {
                // The refused save has already brought in what was stored during the question.
                // With the second pair removed, "Moje" therefore moves up to fourth place.
                EXPECT_EQ(notes_in(*here), c.window_after_no);
                EXPECT_EQ(here->header_vat()[DOKLAD1_D::CASDD0], c.own_vat);
                EXPECT_EQ(here->sumamd(), here->sumadal());
            }
            // The second save asks nothing and keeps what the other station stored.
            EXPECT_TRUE(here->uloz_opravu());
            EXPECT_EQ(stored_notes(), expected);
            EXPECT_EQ(notes_in(*here), expected);
            // Looks for both losses and duplicates: the record stored during the question must
            // exist exactly once, and the other cases must not create one.
            EXPECT_EQ(kh.table(DANE_ID::table).find_all(DANE_ID::ID_IDOKL, arguments.id).size(),
                      c.own_vat.is_zero() ? 0u : 1u);
            EXPECT_TRUE(stored_document_is_whole());
        }
}

TEST_F(ThreePairsAtTwoStations, ALineRemovedHereThatTheOtherStationChangedIsAskedAbout) {
    correct_there([](InternalDocument& there) { edit(there, 3, [](Row& line) { line.set(DOKLAD1::POZN, "Tam3"); }); });
    const std::vector<Row> lines = here->lines().rows();
    here->lines().remove(lines[2]);
    here->lines().remove(lines[3]);
    prompts.will_answer(Answer::No, "Řádek 3: uloženo „51800 0  30,00 0,00 Tam3“, zde (prázdné)");
    EXPECT_FALSE(here->uloz_opravu());
    // The line comes back as stored; the removed line beside it stays removed here, unsaved.
    EXPECT_EQ(notes_in(*here), QStringList({"", "", "Tam3", "", ""}));
    EXPECT_EQ(stored_notes().size(), 6);

    // Removed again, it goes without a question: what is stored now counts as read.
    here->lines().remove(here->lines().rows()[2]);
    ASSERT_TRUE(here->uloz_opravu());
    EXPECT_EQ(stored_notes(), QStringList({"", "", "", ""}));
    EXPECT_TRUE(stored_document_is_whole());
}

TEST_F(StoredDocumentAtTwoStations, ALinesVatRecordIsMergedOnItsOwnAndNamedByItsLine) {
    // The second line gets a VAT record at the other station.
    const auto set_record = [](InternalDocument& document, const Decimal& base) {
        const Row line = document.lines().rows()[1];
        Row record = document.line_vat(line);
        document.set_line_vat(line, record.set(DOKLAD1_D::CASDD0, base), true);
    };
    // Gives −1 unless there is exactly one record, a value no expectation uses, so a lost or
    // doubled record fails the comparison.
    const auto stored_base = [&] {
        const auto records = kh.table(DANE_ID::table).find_all(DANE_ID::ID_IDOKL, arguments.id);
        return records.size() == 1 ? records.front()[DANE_ID::CASDD0] : Decimal(-1);
    };
    {
        InternalDocument there(other->kh, arguments);
        ASSERT_TRUE(there.open());
        set_record(there, 100);
        ASSERT_TRUE(there.uloz_opravu());
    }
    // Opened after the record with 100 was stored, so this window has read it. The fixture's here
    // is older and is not used.
    auto here_too = std::make_unique<InternalDocument>(kh, arguments);
    ASSERT_TRUE(here_too->open());

    // Only the other station changes the record, only this one the line's note: both stay.
    InternalDocument there(other->kh, arguments);
    ASSERT_TRUE(there.open());
    // The record and the line it belongs to are compared separately. The base changes there from
    // 100 to 150 and the note changes here, so the save keeps both without asking.
    set_record(there, 150);
    ASSERT_TRUE(there.uloz_opravu());
    edit(*here_too, 2, [](Row& line) { line.set(DOKLAD1::POZN, "Zde"); });
    ASSERT_TRUE(here_too->uloz_opravu());
    EXPECT_EQ(stored_base(), 150);
    EXPECT_THAT(stored_notes(), ElementsAre("", "Zde"));
    EXPECT_TRUE(kh.table(KNIHA::table).rows().back()[KNIHA::ID_D].trimmed().startsWith(u'X'));

    // Both change it: the question names it by its line, and "Ne" brings the stored record into the window.
    InternalDocument again(other->kh, arguments);
    ASSERT_TRUE(again.open());
    set_record(again, 170);
    ASSERT_TRUE(again.uloz_opravu());
    // The last save left this window with 150 as read. The other station has since stored 170 and
    // the user enters 180, so both sides differ from what was read.
    set_record(*here_too, 180);
    prompts.will_answer(Answer::No, "Záznam DPH řádku 2: uloženo „");
    EXPECT_FALSE(here_too->uloz_opravu());
    // No discards the user's 180 for the stored 170. The line must still be flagged as having a
    // VAT record, and the next save leaves 170 stored.
    EXPECT_EQ(here_too->line_vat(here_too->lines().rows()[1])[DOKLAD1_D::CASDD0], 170);
    EXPECT_TRUE(here_too->lines().rows()[1][DOKLAD1::ANO_D]);
    ASSERT_TRUE(here_too->uloz_opravu());
    EXPECT_EQ(stored_base(), 170);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(DocumentCheck, NotesAreReplacedInTheLinesWithAnAmount) {
    InternalDocument document(kh, {});
    ASSERT_TRUE(document.open());
    const auto notes = [&] {
        QStringList texts;
        for (const Row& line : document.lines().rows())
            texts << line[DOKLAD1::POZN].trimmed();
        return texts;
    };
    // Always types two lines with amounts and a third without, so the third shows that such lines
    // are left alone. A case must therefore give three texts.
    const auto write = [&](std::initializer_list<const char*> texts) {
        type(document, {{51800, 0, "", 100, 0}, {32100, 0, "", 0, 100}, {0, 0, "", 0, 0}});
        int index = 0;
        for (Row line : document.lines().rows())
            document.lines().update(line.set(DOKLAD1::POZN, std::data(texts)[index++]));
    };
    // The search minds letter case, so "Fa 3" stays when "fa" is replaced. An empty old text
    // overwrites the whole note in the lines with an amount, even "x". In the last case a note of
    // 30 characters would grow to 32 and is cut back to 30, losing its last two digits.
    const struct {
        std::initializer_list<const char*> before;
        const char* old_text;
        const char* new_text;
        std::vector<QString> after;
        const char* question;
    } cases[] = {
        {{"fa 12/2014 dodavatel", "Fa 3", ""},
         "fa",
         "faktura",
         {"faktura 12/2014 dodavatel", "Fa 3", ""},
         "Přepsat část poznámky 'fa'\nna 'faktura' ?"},
        {{"faktura 12", "Fa 3", "fa"}, "faktura", "fa", {"fa 12", "Fa 3", "fa"}, nullptr},
        {{"x", "", "prázdný"},
         "",
         "Mzdy 01",
         {"Mzdy 01", "Mzdy 01", "prázdný"},
         "Zapsat do všech řádků text:\nMzdy 01 ?"},
        {{"a23456789012345678901234567890", "b", ""}, "a", "abc", {"abc234567890123456789012345678", "b", ""}, nullptr},
    };
    for (const auto& [before, old_text, new_text, after, question] : cases) {
        write(before);
        prompts.will_answer(Answer::Yes);
        EXPECT_TRUE(document.replace_notes(old_text, new_text));
        EXPECT_EQ(notes(), QStringList(after.begin(), after.end())) << old_text;
        // The cases without a question text check only the result, not the wording.
        if (question)
            EXPECT_EQ(prompts.last_text(), question);
    }
    // A new text of spaces alone is refused, so notes cannot be blanked out this way.
    EXPECT_FALSE(document.replace_notes("fa", "  "));
}

}
}
