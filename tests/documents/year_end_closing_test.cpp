/*
 * Closes the books of 2014 in one test installation and opens 2015 in another, then compares the
 * lines written to both ledgers. entry() fills the old ledger and close() runs the closing;
 * opening() reads the lines marked ZUST in the new ledger, closing() those marked STARY in the old
 * one. A full closing writes both documents, the preliminary one only the opening. The tests go
 * from a small year traced by hand through refusals and repeated runs to a random year and a
 * closing interrupted at one disk call after another.
 */
#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/syucty.h"
#include "documents/year_end_closing.h"
#include "platform/xbase/transaction.h"
#include "platform/xbase/unreliable_disk.h"
#include "support/books_check.h"
#include "support/test_installation.h"

#include <QRegularExpression>
#include <gmock/gmock.h>
#include <random>

namespace vorn {
namespace {

using testing::ElementsAre;

/// This year, 2015, opened from the ledger of 2014, which lies in another installation. That one lies past the 60
/// letters of the field that keeps its folder, as on a mounted share, and is reached from inside this installation,
/// where the folder is kept relative.
struct YearEndClosingTest : testing::Test, TestInstallation {
    YearEndClosingTest() {
        // A folder name of 61 letters is by itself longer than the field. The second link, MINULY,
        // gives the same folder a short name inside this installation. It is tried only when the
        // first link was made.
        const QString mounted = share.filePath(QString(61, u'x'));
        linked = QFile::link(previous.path(), mounted) && QFile::link(mounted, path("MINULY"));
        if (!linked)
            return;
        // This year runs from 201501 to 201512 and the previous one from 201401 to 201412. DOBDU
        // starts out before both, so a test can see the closing move it to 201501.
        change_firm(kh.dod()
                        .set(DOD::DOBDU1, 201501)
                        .set(DOD::DOBDU2, 201512)
                        .set(DOD::DOBDS1, 201401)
                        .set(DOD::DOBDS2, 201412)
                        .set(DOD::DOBDU, 201312)
                        .set(DOD::DCKNIHAS, kh.paths().stored_folder(path("MINULY/DATA"))));
        EXPECT_EQ(kh.dod()[DOD::DCKNIHAS].trimmed(), "MINULY\\DATA\\");
    }

    // GTEST_SKIP returns from the function it stands in and so cannot be used in a constructor.
    // The constructor therefore only leaves linked false, and the skip happens here, before the
    // test body.
    void SetUp() override {
        if (!linked)
            GTEST_SKIP() << "The folder cannot hold a symbolic link, as a share of a file server often cannot.";
    }

    /// A balanced entry of the previous year.
    void entry(int period, int debit, int credit, const Decimal& amount, int centre = 0) {
        Table& book = previous.kh.table(KNIHA::table);
        // The debit line is written first, then the credit line with the same amount, so the old
        // ledger stays balanced whatever the amount, negative ones included.
        for (const bool is_debit : {true, false}) {
            Row line = book.blank();
            book.append(line.set(KNIHA::OBDOBI, period)
                            .set(KNIHA::DOKLAD, 1)
                            .set(KNIHA::UCET, is_debit ? debit : credit)
                            .set(KNIHA::STR, centre)
                            .set(is_debit ? KNIHA::MD : KNIHA::DAL, amount));
        }
    }

    // A new closing object is built for each call, so nothing is carried over between runs except
    // what the tables hold. With false only the opening of this year is written.
    bool close(bool in_previous_year = true) {
        YearEndClosing closing(kh, in_previous_year);
        return closing.uzaverka();
    }

    static QStringList texts(const std::vector<Row>& lines) {
        QStringList texts;
        for (const Row& line : lines)
            texts << QString("%1 %2 %3")
                         .arg(line[KNIHA::UCET])
                         .arg(line[KNIHA::MD].normalized().to_string(), line[KNIHA::DAL].normalized().to_string());
        return texts;
    }
    QStringList opening() {
        return texts(kh.table(KNIHA::table).rows([](const Row& line) { return line[KNIHA::ZUST]; }));
    }
    QStringList closing() {
        return texts(previous.kh.table(KNIHA::table).rows([](const Row& line) { return line[KNIHA::STARY]; }));
    }
    /// The balance of each account over the lines that pass.
    static std::map<int, Decimal> balances(const RowSet& book, const RowFilter& passes) {
        // Debit less credit, so a credit balance is negative. Accounts that come to zero are
        // erased below, so that one whose entries cancel out compares equal to one that was never
        // used.
        std::map<int, Decimal> sums;
        book.scan([&](const Row& line) {
            if (passes(line))
                sums[line[KNIHA::UCET]] += line[KNIHA::MD] - line[KNIHA::DAL];
        });
        std::erase_if(sums, [](const auto& sum) { return sum.second == 0; });
        return sums;
    }

    // The installation of the old year. The fixture itself, through its base, is the installation
    // of the new one.
    TestInstallation previous;
    QTemporaryDir share;
    bool linked = false;
};

TEST_F(YearEndClosingTest, ClosesTheResultIntoTheNextYearsOpening) {
    entry(201403, 50100, 21100, 1000);
    entry(201405, 21100, 60200, 1500);
    ASSERT_TRUE(close());

    // Costs of 1000 and revenues of 1500 leave a profit of 500. The result accounts are emptied
    // against 71000, which takes the difference; then the 500 left on 21100 goes to 70200, and
    // 70200 and 71000 cancel each other. Each account ends at zero.
    EXPECT_THAT(closing(), ElementsAre("50100 0 1000", "60200 1500 0", "71000 0 500", "21100 0 500", "70200 500 0",
                                       "70200 0 500", "71000 500 0"));
    // Each opening line has its counterpart on 70100. The bank of 500 opens as a debit and the
    // profit as a credit on 43100, so 70100 itself also ends at zero.
    EXPECT_THAT(opening(), ElementsAre("21100 500 0", "70100 0 500", "43100 0 500", "70100 500 0"));
    const Row header = kh.table(IDOKLADY::table).rows().front();
    EXPECT_EQ(header[IDOKLADY::DOKLAD], 0);
    // The header counts the four lines, and its turnover is one side of them: 500 + 500 = 1000.
    EXPECT_EQ(header[IDOKLADY::POC], 4);
    EXPECT_EQ(header[IDOKLADY::OBRAT], 1000);
    EXPECT_EQ(kh.dod()[DOD::DOBDU], 201501);
    EXPECT_TRUE(books_are_true(kh));
    EXPECT_TRUE(books_are_true(previous.kh));
}

TEST_F(YearEndClosingTest, APreviousYearThatItsFolderDoesNotReachIsRefusedInWordsAndNothingIsStored) {
    entry(201403, 50100, 21100, 1000);
    // As an older version left a folder cut to its field.
    change_firm(kh.dod().set(DOD::DCKNIHAS, "MINUL\\"));
    // The folder is judged before anything is written, so neither the old ledger nor this year's
    // headers may show a trace of the attempt.
    EXPECT_FALSE(close());
    EXPECT_EQ(prompts.last_text(),
              "Ve složce MINUL\\ není hlavní kniha minulého roku.\nCestu k HK předch.roku opravte v "
              "nastavení údajů o firmě.")
        << prompts.texts().join('\n').toStdString();
    EXPECT_THAT(closing(), ElementsAre());
    EXPECT_EQ(kh.table(IDOKLADY::table).count(), 0);
}

// The second run must replace its own documents and leave others alone. The unrelated header K1 is
// there to prove it: afterwards this year has K1 and one opening, numbered 0 and standing before
// it, and the old year has a single closing.
TEST_F(YearEndClosingTest, ARepeatedClosingReplacesBothDocuments) {
    entry(201403, 50100, 21100, 1000);
    Row other = kh.table(IDOKLADY::table).blank();
    kh.table(IDOKLADY::table).append(other.set(IDOKLADY::ID, "K1").set(IDOKLADY::DRUH, "OD").set(IDOKLADY::DOKLAD, 1));
    ASSERT_TRUE(close());
    const QStringList first_closing = closing();
    const QStringList first_opening = opening();
    ASSERT_TRUE(close());

    EXPECT_EQ(closing(), first_closing);
    EXPECT_EQ(opening(), first_opening);
    const std::vector<Row> headers = kh.table(IDOKLADY::table).rows();
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0][IDOKLADY::DOKLAD], 0);
    EXPECT_EQ(headers[1][IDOKLADY::ID], "K1");
    EXPECT_EQ(previous.kh.table(IDOKLADY::table).count(), 1);
}

// The opening line of 400 is already paired, so it is kept as it is and a second line brings the
// account to its new balance: 1000 needs 600 more, 300 needs -100. With a balance of 0 neither
// line remains.
TEST_F(YearEndClosingTest, KeepsAPairedOpeningLineAndCarriesTheRestBeside) {
    const struct {
        Decimal balance;
        std::vector<const char*> lines;
    } cases[] = {
        {1000, {"31100 400 0", "31100 600 0"}},
        {300, {"31100 400 0", "31100 -100 0"}},
        {0, {}},
    };
    for (const auto& [balance, lines] : cases) {
        Table& book = kh.table(KNIHA::table);
        // Both ledgers are emptied for each case, otherwise the amounts of the previous round
        // would add to the balance under test.
        book.remove_where({});
        previous.kh.table(KNIHA::table).remove_where({});
        Row kept = book.blank();
        book.append(kept.set(KNIHA::ZUST, true)
                        .set(KNIHA::OBDOBI, 201500)
                        .set(KNIHA::UCET, 31100)
                        .set(KNIHA::MD, 400)
                        .set(KNIHA::SPARID, true));
        entry(201403, 31100, 60200, balance);
        // Takes the amount off 60200 again, so that the year has no result and 31100 keeps the
        // balance of the case. The other side lands on 21100, which the filter below leaves out.
        entry(201403, 60200, 21100, balance);
        ASSERT_TRUE(close(false));
        QStringList carried = opening().filter(QRegularExpression("^31100 "));
        EXPECT_EQ(carried, QStringList(lines.begin(), lines.end())) << balance.to_string().toStdString();
    }
}

TEST_F(YearEndClosingTest, AClosingOntoAccountsThatTheOldChartLacksIsRefusedNamingThem) {
    entry(201403, 50100, 21100, 1000);
    Table& old_chart = previous.kh.table(ANUCTY::table);
    // The find() is dereferenced without a check: the chart of a test installation must contain
    // both accounts.
    for (const int account : {70200, 71000})
        old_chart.remove(*old_chart.find(ANUCTY::AUCET, account));
    EXPECT_FALSE(close());
    EXPECT_TRUE(prompts.has_shown("Účtová osnova minulého roku nemá účty závěrkových operací: 70200, 71000."));
    EXPECT_TRUE(closing().isEmpty());
    EXPECT_TRUE(opening().isEmpty());
    // The preliminary opening writes nothing into the old year.
    EXPECT_TRUE(close(false));
    EXPECT_FALSE(opening().isEmpty());
}

TEST_F(YearEndClosingTest, APreviousYearWhoseHeadersAreHeldStoresNothing) {
    entry(201403, 50100, 21100, 1000);
    // Held until the end of the test, so the old year's headers are open exclusively while close()
    // runs. The closing needs them for its own document, and the new year must not get its opening
    // when the old year cannot be written.
    auto held = previous.second_station();
    ASSERT_TRUE(held->kh.use("IDOKLADY", previous.path("DATA/IDOKLADY.DBF"), {.exclusive = true}));
    EXPECT_FALSE(close());
    EXPECT_TRUE(prompts.has_shown("Nepodařilo se otevřít soubor"));
    EXPECT_TRUE(closing().isEmpty());
    EXPECT_TRUE(opening().isEmpty());
    EXPECT_TRUE(kh.table(IDOKLADY::table).is_empty());
}

TEST_F(YearEndClosingTest, ARandomYearOpensWithItsBalanceSheetAndClosesItsResult) {
    constexpr int accounts[] = {2200, 21100, 22100, 31100, 32100, 34311, 34322, 50100, 51800, 60200, 60400};
    // The fixed seed gives the same sequence of numbers in each run, so a failure can be repeated.
    std::mt19937 random(2014);
    {
        // One transaction takes in the 800 entries, 1600 lines, and stores them with a single
        // commit.
        Transaction transaction(previous.kh.session());
        for (int entry_number = 0; entry_number < 800; ++entry_number) {
            // Months run from 0 to 12; month 0 gives period 201400, ahead of January.
            const int month = int(random() % 13);
            // Amounts run from -1,000,000.00 to 18,999,999.99, so some entries are negative. The
            // cast to a signed type comes before the subtraction, which would wrap around on
            // unsigned numbers.
            const Decimal amount = Decimal::from_units(qint64(random() % 2'000'000'000) - 100'000'000, 2);
            entry(201400 + month, accounts[random() % std::size(accounts)], accounts[random() % std::size(accounts)],
                  amount);
        }
        transaction.commit();
    }
    const auto is_result = [this](int account) {
        // The division leaves the class of the account. With a divisor of 10000, 50100 gives 5 and
        // counts to the result, while 2200 gives 0 and belongs to the balance sheet.
        const int trida = account / kh.firm().cfktr;
        return trida == 5 || trida == 6;
    };
    // Taken before the closing, because the closing lines bring these accounts to zero.
    std::map<int, Decimal> sheet =
        balances(previous.kh.table(KNIHA::table), [&](const Row& line) { return !is_result(line[KNIHA::UCET]); });
    ASSERT_TRUE(close());

    // The counterpart lines on 701 are left out; they only balance the opening document and have
    // no match in the old year's sheet.
    const std::map<int, Decimal> opened = balances(
        kh.table(KNIHA::table), [](const Row& line) { return line[KNIHA::ZUST] && line[KNIHA::UCET] / 100 != 701; });
    std::map<int, Decimal> expected_opening = sheet;
    // Summed after the closing, hence without the STARY lines, which would cancel it to zero.
    // Costs count as plus and revenues as minus, so a profit is negative and lands on the credit
    // of 43100.
    Decimal result;
    previous.kh.table(KNIHA::table).scan([&](const Row& line) {
        if (is_result(line[KNIHA::UCET]) && !line[KNIHA::STARY])
            result += line[KNIHA::MD] - line[KNIHA::DAL];
    });
    // A result of zero must not create an entry for 43100, since balances() erases zeros and the
    // maps would differ.
    if (result != 0)
        expected_opening[43100] += result;
    EXPECT_EQ(opened, expected_opening);
    // Closed, every account of the previous year stands at zero.
    EXPECT_TRUE(balances(previous.kh.table(KNIHA::table), [](const Row&) { return true; }).empty());
    EXPECT_TRUE(books_are_true(kh));
    EXPECT_TRUE(books_are_true(previous.kh));
}

TEST_F(YearEndClosingTest, AnInterruptedClosingLeavesBothYearsWhollyOldOrWhollyNew) {
    entry(201403, 50100, 21100, 1000);
    entry(201405, 21100, 60200, 1500);
    const QStringList new_opening{"21100 500 0", "70100 0 500", "43100 0 500", "70100 500 0"};
    const QStringList new_closing{"50100 0 1000", "60200 1500 0", "71000 0 500", "21100 0 500",
                                  "70200 500 0",  "70200 0 500",  "71000 500 0"};
    int stores = 0;
    // The number of the disk call that fails, one higher in each round. Rounds are not reset: each
    // starts from what the last one left, and since a repeated closing gives the same lines, the
    // expected texts hold for later rounds too.
    int failing = 1;
    for (;; ++failing) {
        int calls = 0;
        {
            UnreliableDisk disk(path());
            // Only the call whose number equals failing is refused; the calls before and after it
            // go through.
            disk.before_call = [&] { return ++calls != failing; };
            try {
                // A failure may show as false or as an exception. Either is accepted, because only
                // the state left in the two folders is judged.
                stores += close() ? 1 : 0;
            } catch (const std::exception&) {
            }
        }
        // Other stations look at both folders afresh, and so finish or undo what was left.
        auto here = second_station();
        auto there = previous.second_station();
        const auto lines = [](Kh& of, const Field<bool>& mark) {
            return of.table(KNIHA::table).rows([&](const Row& line) { return line[mark]; });
        };
        const std::vector<Row> opened = lines(here->kh, KNIHA::ZUST);
        const std::vector<Row> closed = lines(there->kh, KNIHA::STARY);
        // The two ledgers belong together: an opening without a closing, or the reverse, means
        // that half of the work was stored.
        EXPECT_EQ(opened.empty(), closed.empty()) << "failing call " << failing;
        if (!opened.empty()) {
            EXPECT_EQ(texts(opened), new_opening) << "failing call " << failing;
            EXPECT_EQ(texts(closed), new_closing) << "failing call " << failing;
            // The lines must also point to the headers now stored. Equal texts alone would not
            // reveal lines left from one run under the header of another.
            const QString opening_id = here->kh.table(IDOKLADY::table).rows().front()[IDOKLADY::ID];
            const QString closing_id = there->kh.table(IDOKLADY::table).rows().back()[IDOKLADY::ID];
            for (const Row& line : opened)
                EXPECT_EQ(line[KNIHA::DID], opening_id) << "failing call " << failing;
            for (const Row& line : closed)
                EXPECT_EQ(line[KNIHA::DID], closing_id) << "failing call " << failing;
        }
        // The refused call was never reached. If a closing makes 30 calls, rounds 1 to 30 each
        // lose one of them, and round 31 counts 30 and ends the loop.
        if (calls < failing)
            break; // Nothing failed: the whole closing was seen.
        // Stops the test if the number of calls keeps growing from round to round, which would
        // otherwise make the loop endless.
        ASSERT_LT(failing, 500);
    }
    // Each save of the closing makes a few dozen calls, every one of which was failed once.
    EXPECT_GT(failing, 20);
    EXPECT_GE(stores, 1);
    EXPECT_TRUE(books_are_true(kh));
    EXPECT_TRUE(books_are_true(previous.kh));
}

// Of the 500 on 31100, the unpaired 200 opens with its mark F2, while the paired 300 is carried as
// a line without a mark.
TEST_F(YearEndClosingTest, MarksOfPairedBalancesAreDroppedWhereOnlyUnpairedOnesCarry) {
    Table& chart = kh.table(SYUCTY::table);
    Row customers = *chart.find(SYUCTY::SUCET, 311);
    chart.update(customers.set(SYUCTY::UZ_SPARZN, true).set(SYUCTY::UZ_NESPAR, true));
    Table& book = previous.kh.table(KNIHA::table);
    for (const auto& [mark, paired, amount] : {std::tuple{"F1", true, 300}, {"F2", false, 200}}) {
        Row line = book.blank();
        book.append(line.set(KNIHA::OBDOBI, 201403)
                        .set(KNIHA::UCET, 31100)
                        .set(KNIHA::SPARZN, mark)
                        .set(KNIHA::SPARID, paired)
                        .set(KNIHA::MD, amount));
        // The same amount goes to the credit of 60200, so that the old ledger stays balanced.
        Row counter = book.blank();
        book.append(counter.set(KNIHA::OBDOBI, 201403).set(KNIHA::UCET, 60200).set(KNIHA::DAL, amount));
    }
    ASSERT_TRUE(close(false));
    QStringList marks;
    // Mark and amount are joined by a space, so a text that starts with the space, " 300", stands
    // for a line without a mark.
    for (const Row& line : kh.table(KNIHA::table).rows([](const Row& line) { return line[KNIHA::UCET] == 31100; }))
        marks << line[KNIHA::SPARZN].trimmed() + " " + line[KNIHA::MD].normalized().to_string();
    EXPECT_THAT(marks, ElementsAre("F2 200", " 300"));
}

}
}
