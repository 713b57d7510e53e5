/*
 * Checks how open invoices kept in the FA_POC list are numbered and stored into the FAKTURY book
 * ahead of the year's own invoices, and what stays on disk when that store is cut off. The fixture
 * fills both tables, and its store method closes the book before handing the list to
 * opening_state::store, after which the tests reopen the book and read it in record order. The
 * list lives in one exclusive handle shared through list_, which must be dropped whenever the
 * session closes its tables. The last test needs no store: it runs the editor's helpers on a loose
 * row.
 */
#include "dictionary/drufakt.h"
#include "dictionary/fa_poc.h"
#include "dictionary/faktury.h"
#include "ledger/opening_state.h"
#include "platform/xbase/unreliable_disk.h"
#include "support/posting_fixture.h"

#include <set>

namespace vorn {
namespace {

using namespace FA_POC;

struct OpeningStateTest : PostingTest {
    // The O side gets three kinds and the D side one, each with its own account, and XZ alone is
    // an advance kind. Tests can therefore tell kind, side and account apart.
    OpeningStateTest() {
        Table& kinds = kh.table(DRUFAKT::table);
        const auto kind = [&](const QString& code, const QString& side, int account, bool advance) {
            kinds.append(kinds.blank()
                             .set(DRUFAKT::DRUFA, code)
                             .set(DRUFAKT::SMEFA, side)
                             .set(DRUFAKT::UCTFA, account)
                             .set(DRUFAKT::ZALOHOVA, advance));
        };
        kind("X1", "O", 31100, false);
        kind("X2", "O", 31101, false);
        kind("XZ", "O", 32400, true);
        kind("Y1", "D", 32100, false);
    }
    // Opened once and kept open exclusively, as the form keeps it: opening an alias again replaces its table.
    Table& list() {
        if (!list_)
            list_ = kh.use(FA_POC::table.alias, kh.station().path_of(FA_POC::table), {.exclusive = true});
        return *list_;
    }
    // Null until the first call of list. After close_all it has to be reset to null, or list would
    // return a table that the session has already closed.
    Table* list_ = nullptr;
    // Appends an entry whose open amount equals its full amount. Number 0 leaves the numbering to
    // the store; another number is a wish that gives way if the kind already uses it.
    void listed(const QString& side, const QString& kind, int number, const Decimal& to_pay, bool advance = false) {
        list().append(list()
                          .blank()
                          .set(SMEFA, side)
                          .set(DRUFA, kind)
                          .set(SBOFA, number)
                          .set(OBDFA, 201312)
                          .set(CASFA, to_pay)
                          .set(ZBYFA, to_pay)
                          .set(ZALOHOVA, advance));
    }
    // The side comes from the first letter of the identity, so an id beginning with O makes an O
    // row.
    void booked(const QString& id, int period, const QString& kind, int number) {
        Table& book = kh.table(FAKTURY::table);
        book.append(book.blank()
                        .set(FAKTURY::ID, id)
                        .set(FAKTURY::OBDFA, period)
                        .set(FAKTURY::SMEFA, id.left(1))
                        .set(FAKTURY::DRUFA, kind)
                        .set(FAKTURY::SBOFA, number));
    }
    /// The book's rows in record order.
    std::vector<Row> book_rows() {
        // The book is closed and opened again so that the rows come from the file as the store
        // left it, not from a handle opened earlier.
        kh.session().close(FAKTURY::table.alias);
        return kh.table(FAKTURY::table).rows({}, {});
    }
    bool store(const QString& filter) {
        // The fixture's own handle is released first, so only handles of other sessions can stand
        // in the way of the store.
        kh.session().close(FAKTURY::table.alias);
        return opening_state::store(kh, list(), filter);
    }
};

TEST_F(OpeningStateTest, LastPeriodBeforeTheYear) {
    // Months 00 and 01 both step back over the year's end, while 201407 just loses one month.
    for (const auto& [first, last] : {std::pair{201401, 201312}, {201400, 201312}, {201407, 201406}})
        EXPECT_EQ(opening_state::max_period(first), last) << first;
}

TEST_F(OpeningStateTest, NumbersAndStoresAheadOfTheYearsInvoices) {
    booked("O0000000001", 201312, "X1", 120);
    booked("O0000000002", 201312, "X1", 57);
    booked("O0000000003", 201402, "X1", 1);
    booked("O0000000004", 201305, "X1", 2);
    // The record count is also the number of the last record, so this deletes the 201305 row
    // appended just above.
    kh.table(FAKTURY::table).set_deleted(kh.table(FAKTURY::table).record_count(), true);
    const std::size_t earlier = 2; // the previous year's rows that are not deleted

    listed("O", "X1", 0, 100);
    listed("O", "X1", 58, 200);
    listed("O", "X1", 57, 300);
    listed("O", "X2", 57, 400);
    listed("D", "Y1", 0, 500);
    listed("O", "XZ", 0, 600, true);
    listed("O", "X1", 0, 999);
    // Deletes the 999 entry, which must neither be stored nor use up a number.
    list().set_deleted(list().record_count(), true);
    listed("O", "X1", 0, 700);

    ASSERT_TRUE(store("-"));
    const std::vector<Row> rows = book_rows();
    // Two earlier rows, seven stored entries and the one 2014 invoice make ten.
    ASSERT_EQ(rows.size(), earlier + 7 + 1);
    std::vector<int> numbers;
    for (std::size_t i = earlier; i < rows.size() - 1; ++i)
        numbers.push_back(rows[i][FAKTURY::SBOFA]);
    // A zero takes the number above the side's highest: 120 gives 121, and later 122 for XZ and
    // 123 for X1, though their kinds differ. Wished numbers are checked within the kind: X1 keeps
    // 58, its 57 is taken and moves on to 59, while X2 may have 57. The D side has no numbers yet
    // and starts at 1.
    EXPECT_EQ(numbers, (std::vector<int>{121, 58, 59, 57, 1, 122, 123}));
    // The 2014 invoice had been third in the book and must now follow all the stored entries.
    EXPECT_EQ(rows.back()[FAKTURY::ID], "O0000000003");
    EXPECT_EQ(kh.table(FAKTURY::table).record_count(), rows.size()); // the deleted row is gone

    const Row& first = rows[earlier];
    EXPECT_EQ(first[FAKTURY::ID].left(1), "O");
    EXPECT_EQ(first[FAKTURY::ID].size(), 11);
    EXPECT_TRUE(first[FAKTURY::ZUCFA]);
    // The entry was given only its amounts, so the store has to bring the crown currency, the rate
    // of 1 and the further copies of the 100.
    EXPECT_EQ(first[FAKTURY::ZBYFAR], 100_d);
    EXPECT_EQ(first[FAKTURY::CASFA0], 100_d);
    EXPECT_EQ(first[FAKTURY::MENAFA], "Kč");
    EXPECT_EQ(first[FAKTURY::KURSFA], 1_d);
    EXPECT_EQ(first[FAKTURY::ZBYFAM], 100_d);
    EXPECT_EQ(first[FAKTURY::ZBYFARM], 0_d);
    EXPECT_EQ(rows[earlier + 4][FAKTURY::ID].left(1), "D");
    EXPECT_TRUE(rows[earlier + 5][FAKTURY::ZALOHOVA]);
    // A complete store empties the list, which keeps the same entries from being booked again.
    EXPECT_EQ(list().record_count(), 0);

    // A second storing continues above the numbers stored the first time.
    listed("O", "X1", 0, 800);
    ASSERT_TRUE(store("-"));
    // Index 9 is the place right after the first seven stored rows, still ahead of the 2014
    // invoice.
    EXPECT_EQ(book_rows()[earlier + 7][FAKTURY::SBOFA], 124);
}

TEST_F(OpeningStateTest, FilterStoresOneDirectionAndKeepsTheOther) {
    listed("O", "X1", 0, 100);
    listed("D", "Y1", 0, 200);
    // A side letter limits the store to that side, whereas the dash used elsewhere takes both.
    ASSERT_TRUE(store("D"));
    const std::vector<Row> rows = list().rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][SMEFA], "O");
    // The book holds no invoice of the year here, so the stored row is its last.
    EXPECT_EQ(book_rows().back()[FAKTURY::ZBYFA], 200_d);
}

TEST_F(OpeningStateTest, StoringFailsWhileAnotherSessionHasTheBook) {
    listed("O", "X1", 0, 100);
    const auto other = second_station();
    // The count itself is not used; asking for it makes the other session open the book and hold
    // it.
    other->kh.table(FAKTURY::table).record_count();
    const std::size_t before = book_rows().size();
    EXPECT_FALSE(store("-"));
    // A refused store must leave the entry in the list, or the invoice would be in neither table.
    EXPECT_EQ(list().record_count(), 1);
    other->kh.session().close(FAKTURY::table.alias);
    EXPECT_EQ(book_rows().size(), before);
}

/// The book in record order, without the identities that each store makes anew.
QStringList contents(Kh& kh) {
    QStringList found;
    for (const Row& row : kh.table(FAKTURY::table).rows({}, {}))
        found << row[FAKTURY::SMEFA] + row[FAKTURY::DRUFA] + QString::number(row[FAKTURY::SBOFA]) + " " +
                     row[FAKTURY::ZBYFA].to_text();
    // Closed again so that this reader does not hold the book when a store follows.
    kh.session().close(FAKTURY::table.alias);
    return found;
}

TEST_F(OpeningStateTest, AnInterruptedStoreLeavesTheBookWhollyOldOrNewAndTheNextStoreFinishesIt) {
    booked("O0000000001", 201312, "X1", 120);
    booked("O0000000003", 201402, "X1", 1);
    listed("O", "X1", 0, 100);
    listed("D", "Y1", 0, 200);
    listed("O", "X1", 0, 300);
    // All tables are closed before the image is taken, so it shows files that no handle is still
    // working on.
    kh.session().close_all();
    list_ = nullptr;
    const QString data = path("DATA");
    const DiskImage before = UnreliableDisk(data).everything();
    const QStringList old_book = contents(kh);

    // What a kill leaves at each write, sync, rename and removal of one store.
    std::vector<DiskImage> killed;
    {
        UnreliableDisk disk(data);
        // The image is taken before the call goes ahead, so killed[n] is the disk after n finished
        // calls. Returning true lets each call proceed, and the store itself succeeds.
        disk.before_call = [&] { return killed.push_back(disk.everything()), true; };
        ASSERT_TRUE(store("-"));
        // Stops the recording, so that closing the tables adds no images that do not belong to the
        // store.
        disk.before_call = [] { return true; };
        kh.session().close_all();
        list_ = nullptr;
    }
    const QStringList new_book = contents(kh);
    ASSERT_EQ(new_book.size(), old_book.size() + 3);
    // Without this the loop below could pass on a nearly empty set of images and prove nothing.
    ASSERT_GT(killed.size(), 5u);

    std::set<QString> seen;
    for (std::size_t call = 0; call < killed.size(); ++call) {
        restore_image(killed[call], data);
        // Each image is read by a new station, which carries over no open tables from the round
        // before.
        const auto next = second_station();
        // The book is read before anything is repaired, so this is what a user would find right
        // after the kill.
        const QStringList found = contents(next->kh);
        seen.insert(found == old_book ? "old" : found == new_book ? "new" : "torn");
        // The user stores again; nothing is stored twice.
        Table* again =
            next->kh.use(FA_POC::table.alias, next->kh.station().path_of(FA_POC::table), {.exclusive = true});
        ASSERT_TRUE(again);
        // If the kill came after the book was replaced but before the list was emptied, storing
        // straight away would book the three entries twice. Finishing comes first, and only
        // entries still listed after it are stored.
        opening_state::finish_interrupted_store(next->kh, *again);
        if (again->record_count() > 0)
            ASSERT_TRUE(opening_state::store(next->kh, *again, "-")) << "call " << call;
        EXPECT_EQ(contents(next->kh), new_book) << "call " << call;
        EXPECT_EQ(again->record_count(), 0) << "call " << call;
    }
    // Both states must turn up and torn must not; seeing only one would mean the images missed the
    // moment of the change.
    EXPECT_EQ(seen, (std::set<QString>{"old", "new"}));
    restore_image(before, data);
}

TEST_F(OpeningStateTest, EditorStartsChoosesAndChecks) {
    Row invoice = opening_state::new_invoice(kh, list().blank(), "O", 201312);
    EXPECT_EQ(invoice[OBDFA], 201312);
    // The date starts at the last day of the chosen period.
    EXPECT_EQ(invoice[DATFA], Date(2013, 12, 31));
    EXPECT_EQ(invoice[MENAFA], "Kč");

    // Another kind brings its own account, advance kind or not.
    ASSERT_TRUE(opening_state::choose_kind(kh, invoice, "X2"));
    EXPECT_EQ(invoice[ANUFA], 31101);
    ASSERT_TRUE(opening_state::choose_kind(kh, invoice, "XZ"));
    EXPECT_EQ(invoice[ANUFA], 32400);
    EXPECT_TRUE(invoice[ZALOHOVA]);
    EXPECT_FALSE(opening_state::choose_kind(kh, invoice, "??"));

    invoice.set(OBDFA, 201401).set(ZBYFA, 10);
    EXPECT_EQ(opening_state::refusal(invoice, 201401, 201312), "Období může být maximálně 2013/12.");
    // Refusing a period that is too late also corrects it in the row, from 201401 to 201312.
    EXPECT_EQ(invoice[OBDFA], 201312);
    invoice.set(OBDFA, 201112).set(ZBYFA, 0);
    EXPECT_EQ(opening_state::refusal(invoice, 201401, 201312), "Zadejte částku k úhradě.");
    // With CIZMFA set the amount is looked for in ZBYFAM, so a zero in ZBYFA no longer matters.
    invoice.set(CIZMFA, true).set(ZBYFAM, 1000);
    EXPECT_EQ(opening_state::refusal(invoice, 201401, 201312), "");
    // Only zero counts as a missing amount; a negative one is accepted.
    invoice.set(CIZMFA, false).set(ZBYFA, -5);
    EXPECT_EQ(opening_state::refusal(invoice, 201401, 201312), "");

    invoice.set(SBOFA, 7).set(CFMFA, 3).set(AD1FA, "Alfa").set(AD2FA, "Nájem").set(CISFA, 99);
    // The flags say what the next entry inherits. The book number moves from 7 to 8 and the text
    // stays, the partner's number and name are cleared, and CISFA and the amount are emptied
    // although no flag names them.
    opening_state::prepare_next(invoice, {.book_number = true, .partner = false, .text = true});
    EXPECT_EQ(invoice[SBOFA], 8);
    EXPECT_EQ(invoice[CFMFA], 0);
    EXPECT_EQ(invoice[AD1FA], "");
    EXPECT_EQ(invoice[AD2FA], "Nájem");
    EXPECT_EQ(invoice[CISFA], 0);
    EXPECT_EQ(invoice[ZBYFA], 0_d);
}

}
}
