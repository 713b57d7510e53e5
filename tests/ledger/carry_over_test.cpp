/*
 * Checks how carry_over::aktualizuj brings this year's invoice book into line with last year's,
 * and what is on disk if the update is cut short. A test puts rows straight into this year's table
 * with keep_here, while those from keep_there stay in memory until the file in LONI is created.
 * run() then starts the update with a callback that notes the proposed actions and answers with
 * confirms. book() gives the result as text. ZBYFA is what is open here and ZBYFAR the remainder
 * taken over from last year, so their difference is what was paid here.
 */
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "ledger/carry_over.h"
#include "platform/base/error.h"
#include "platform/xbase/table.h"
#include "platform/xbase/unreliable_disk.h"
#include "support/test_installation.h"

#include <QDir>
#include <gtest/gtest.h>
#include <set>

namespace vorn {
namespace {

using namespace FAKTURY;
using carry_over::Outcome;
using carry_over::Side;

/// An invoice as both books hold it: identity, period, direction from the identity, kind, number and remainder.
Row invoice(const SchemaPointer& schema, const QString& id, int period, int number, const Decimal& remainder) {
    Row row(schema);
    // One remainder fills CASFA, ZBYFA and ZBYFAR, so the invoice starts with nothing paid this
    // year. Tests model a payment by lowering ZBYFA alone: 1000 with ZBYFA at 600 means 400 paid
    // here.
    return row.set(ID, id)
        .set(OBDFA, period)
        .set(SMEFA, id.left(1))
        .set(DRUFA, id.left(1) + "F")
        .set(SBOFA, number)
        .set(CASFA, remainder)
        .set(ZBYFA, remainder)
        .set(ZBYFAR, remainder)
        .set(MENAFA, QString("Kč"))
        .set(AD1FA, "Partner " + id);
}

/// This year's firm, with last year's invoice book in "LONI" in an older layout that lacks the credit-note fields.
struct CarryOverTest : testing::Test, TestInstallation {
    CarryOverTest() {
        QDir().mkpath(path("LONI"));
        change_firm(kh.dod().set(DOD::DCKNIHAS, path("LONI")));
        std::vector<AnyField> older;
        for (const AnyField& field : FAKTURY::columns)
            if (field.name != DOBROPIS.name && field.name != DOBROP_D.name && field.name != ZALMFA.name)
                older.push_back(field);
        previous_schema = Schema::make(older);
        previous_rows = std::make_unique<MemoryRows>(previous_schema);
    }

    // The period is fixed at December 2013, which makes the row one of last year's. A row with
    // another period in that book has to be built with invoice() directly.
    Row there(const QString& id, int number, const Decimal& remainder) {
        return invoice(previous_schema, id, 201312, number, remainder);
    }
    void keep_there(const Row& row) { previous_rows->append(row); }
    // Has to follow the last keep_there, since rows added later would not reach the file that the
    // update reads.
    void write_previous_year() { create_table(path("LONI/FAKTURY.DBF"), *previous_rows); }

    Row here(const QString& id, int period, int number, const Decimal& remainder) {
        return invoice(kh.table(FAKTURY::table).schema(), id, period, number, remainder);
    }
    Row keep_here(const Row& row) { return kh.table(FAKTURY::table).append(row); }

    /// "ID ZBYFA/ZBYFAR", in record order.
    QStringList book() {
        // Closing first makes the rows come from the table as reopened after the update. Closing
        // again at the end leaves no open table behind for the steps that follow.
        kh.session().close(FAKTURY::table.alias);
        QStringList found;
        for (const Row& row : kh.table(FAKTURY::table).rows({}, {}))
            found << row[ID] + " " + row[ZBYFA].to_text() + "/" + row[ZBYFAR].to_text() + (row[ZRUFA] ? " uhr" : "");
        kh.session().close(FAKTURY::table.alias);
        return found;
    }

    // The callback stands in for the user's answer. It is also the only place that empties
    // actions, so after a run that ends before asking, the list still holds what an earlier run
    // proposed.
    Outcome run(Side side = Side::All) {
        return carry_over::aktualizuj(kh, side, [this](const MemoryRows& listed) {
            actions.clear();
            listed.scan([&](const Row& row) {
                actions << row[XAKTFA::AKCE] + " " + QString::number(row[XAKTFA::SBOFA]) + " " +
                               row[XAKTFA::ZBYFA].to_text();
            });
            return confirms;
        });
    }

    SchemaPointer previous_schema;
    std::unique_ptr<MemoryRows> previous_rows;
    QStringList actions;
    bool confirms = true;
};

TEST_F(CarryOverTest, AddsRemovesAndCorrectsKeepingThisYearsPayments) {
    // 1 000 carried in and 400 paid here; the previous year has 700 left on it since.
    keep_here(here("O0000000001", 201312, 1, 1000).set(ZBYFA, 600));
    keep_here(here("O0000000003", 201312, 3, 50));
    const Row deleted = keep_here(here("O0000000009", 201312, 9, 70));
    // The row is only marked as deleted and stays in the file, so the update meets it there.
    kh.table(FAKTURY::table).set_deleted(deleted.number(), true);
    keep_here(here("D0000000004", 201402, 4, 80));

    keep_there(there("O0000000001", 1, 700));
    keep_there(there("O0000000002", 2, 250));
    // Paid in the previous year, but its VAT falls into this year's return.
    keep_there(there("O0000000005", 5, 0).set(ZRUFA, true).set(DDPRIZ, 1).set(DDOBDFA, 201402));
    keep_there(there("O0000000003", 3, 0).set(ZRUFA, true));
    // Settled there, and its VAT period is last year's as well, so nothing of it concerns this
    // year and it is neither added nor listed.
    keep_there(there("O0000000006", 6, 0).set(ZRUFA, true).set(DDPRIZ, 1).set(DDOBDFA, 201312));
    write_previous_year();

    // Invoice 1 has 1000 - 600 = 400 paid here. Of the 700 left on it there, 700 - 400 = 300 stays
    // open, and ZBYFAR becomes 700.
    ASSERT_EQ(run(), Outcome::Done);
    // A correction is listed with the remainder open here before the change, 600 for invoice 1.
    EXPECT_EQ(actions, QStringList({"Nová-přidat 2 250,00", "Nová-přidat 5 0,00", "Uhrazená-vyřadit 3 50,00",
                                    "Opr. částku, DPH 1 600,00"}));
    EXPECT_EQ(prompts.last_text(), "Faktury v novém účetnictví byly zaktualizovány.");
    // Earlier carried-over invoices, the added ones, then this year's own; the deleted row is gone for good.
    EXPECT_EQ(book(), QStringList({"O0000000001 300,00/700,00", "O0000000002 250,00/250,00",
                                   "O0000000005 0,00/0,00 uhr", "D0000000004 80,00/80,00"}));
    EXPECT_TRUE(kh.table(FAKTURY::table).find(ID, QString("O0000000002")).value()[ZUCFA]);
    kh.session().close_all();

    const QStringList copies = QDir(path("PRAC")).entryList({"FA_2014*"});
    ASSERT_EQ(copies.size(), 1);
    auto copy = kh.session().open_file(path("PRAC/" + copies.front()), {.read_only = true});
    ASSERT_EQ(copy->rows().size(), 1u);
    // The copy in PRAC holds this year's own invoice and none of those carried over.
    EXPECT_EQ(copy->rows().front()[ID], "D0000000004");
    // Lets go of the copy before the next run.
    copy.reset();

    // A second run finds nothing more to do.
    EXPECT_EQ(run(), Outcome::NoChanges);
    // ZBYFAR now equals the 700 there, so the 300 open here is not taken for a difference.
    EXPECT_EQ(prompts.last_text(), "V saldokontu nebyly nalezeny žádné změny proti minulému roku.");
}

TEST_F(CarryOverTest, CorrectionsSettleOrKeepOpenAndCarryTheVatFields) {
    struct Case {
        const char* what;
        Decimal there_left;
        Decimal paid_here;
        Decimal expected_left;
        bool settled;
    };
    // Each invoice was 1000, and what is left should be there_left - paid_here. Only an exact zero
    // settles it: 300 - 400 = -100 remains open as an overpayment.
    const Case cases[] = {
        {"paid off by this year's payment", 400, 400, 0, true},
        {"overpaid stays open", 300, 400, -100, false},
        {"less paid", 900, 100, 800, false},
    };
    int number = 0;
    for (const Case& c : cases) {
        ++number;
        // Pads the number with zeros to ten digits, so 1 gives O0000000001, the same shape as the
        // identities written out elsewhere.
        const QString id = QString("O%1").arg(number, 10, 10, QChar('0'));
        keep_here(here(id, 201312, number, 1000).set(ZBYFA, 1000 - c.paid_here));
        keep_there(there(id, number, c.there_left));
    }
    // Only the VAT return changed: it is taken with its period.
    keep_here(here("D0000000009", 201312, 9, 500));
    keep_there(there("D0000000009", 9, 500).set(DDPRIZ, 2).set(DDOBDFA, 201403));
    write_previous_year();

    ASSERT_EQ(run(), Outcome::Done);
    number = 0;
    for (const Case& c : cases) {
        // No row is added or removed in this test, so the record numbers follow the order of
        // entry: the cases are records 1 to 3 and the VAT invoice is record 4.
        const Row row = kh.table(FAKTURY::table).read(++number);
        EXPECT_EQ(row[ZBYFA], c.expected_left) << c.what;
        EXPECT_EQ(row[ZBYFAR], c.there_left) << c.what;
        EXPECT_EQ(row[ZRUFA], c.settled) << c.what;
    }
    const Row vat = kh.table(FAKTURY::table).read(4);
    EXPECT_EQ(vat[DDPRIZ], 2);
    EXPECT_EQ(vat[DDOBDFA], 201403);
    EXPECT_EQ(vat[ZBYFA], 500);
}

TEST_F(CarryOverTest, AForeignInvoiceTakesItsCurrencyAndACreditNoteVerifiedHereStaysSo) {
    // In foreign currency 100 - 60 = 40 was paid here, while the crown fields show no payment.
    keep_here(here("O0000000001", 201312, 1, 2750).set(CIZMFA, true).set(ZBYFARM, 100).set(ZBYFAM, 60));
    Row credit_note = here("O0000000002", 201312, 2, -500).set(DOBROPIS, 2).set(DDPRIZ, 1).set(DDOBDFA, 201401);
    keep_here(credit_note);
    // The two remainders agree at the rate: 80 * 27.5 = 2200.
    keep_there(there("O0000000001", 1, 2200)
                   .set(CIZMFA, true)
                   .set(MENAFA, QString("EUR"))
                   .set(KURSFA, 27.5_d)
                   .set(CASMFA, 100)
                   .set(ZBYFAM, 80));
    // A previous-year layout with the credit-note fields, as a later version writes it.
    previous_schema = kh.table(FAKTURY::table).schema();
    // previous_rows keeps the older schema it was created with, so write_previous_year() would
    // still write the older layout. The rows are therefore copied into a set with the full schema.
    MemoryRows full(previous_schema);
    previous_rows->scan([&](const Row& row) { full.append(Row(previous_schema).copy_from(row)); });
    full.append(invoice(previous_schema, "O0000000002", 201312, 2, -400).set(DOBROPIS, 1).set(DDPRIZ, 2));
    create_table(path("LONI/FAKTURY.DBF"), full);

    ASSERT_EQ(run(), Outcome::Done);
    const Row foreign = kh.table(FAKTURY::table).read(1);
    EXPECT_EQ(foreign[MENAFA], "EUR");
    EXPECT_EQ(foreign[ZBYFAM], 40) << "80 there less 40 paid here";
    EXPECT_EQ(foreign[ZBYFARM], 80);
    // Crowns are corrected separately from the currency: ZBYFA and ZBYFAR were both 2750, so
    // nothing counts as paid in crowns and the whole 2200 stays open.
    EXPECT_EQ(foreign[ZBYFA], 2200 - (2750 - 2750));
    const Row note = kh.table(FAKTURY::table).read(2);
    // The amount follows last year's book, from -500 to -400, but the credit-note state and the
    // VAT mark set here win over the 1 and 2 found there.
    EXPECT_EQ(note[ZBYFA], -400);
    EXPECT_EQ(note[DOBROPIS], 2);
    EXPECT_EQ(note[DDPRIZ], 1);
}

TEST_F(CarryOverTest, OneSideIsComparedButTheOtherSidesInvoicesStayInPlace) {
    keep_here(here("O0000000001", 201312, 1, 100)); // no longer open there, but not compared
    keep_here(here("O0000000007", 201402, 7, 10));
    keep_there(there("D0000000002", 2, 300));
    keep_there(there("O0000000003", 3, 40));
    write_previous_year();

    // Only identities starting with D are compared. O3 is therefore not added, and O1 is not
    // removed although last year's book lacks it.
    ASSERT_EQ(run(Side::Received), Outcome::Done);
    EXPECT_EQ(actions, QStringList({"Nová-přidat 2 300,00"}));
    // The added invoice goes behind the carried-over one and ahead of this year's own, so it is
    // not simply appended at the end.
    EXPECT_EQ(book(),
              QStringList({"O0000000001 100,00/100,00", "D0000000002 300,00/300,00", "O0000000007 10,00/10,00"}));
}

TEST_F(CarryOverTest, AnInvoiceThatTheBookHoldsIsNeverAddedAndIsNamed) {
    // Entered in the previous year's book in this year, and carried here by the year transition as this year's own.
    keep_here(here("O0000000007", 201402, 7, 500));
    keep_there(invoice(previous_schema, "O0000000007", 201402, 7, 500));
    // Twice there, and missing here: added once.
    keep_there(there("D0000000002", 2, 300));
    keep_there(there("D0000000002", 2, 300));
    write_previous_year();

    ASSERT_EQ(run(), Outcome::Done);
    EXPECT_EQ(actions, QStringList({"Nová-přidat 2 300,00"}));
    // Invoices are named by kind and number. DF-2 appears because of its second row, although the
    // first one was added.
    EXPECT_TRUE(prompts.has_shown("Tyto faktury minulého roku se nepřidají, protože kniha už má fakturu se stejným "
                                  "ID:\nOF-7, DF-2"))
        << prompts.texts().join("\n").toStdString();
    EXPECT_EQ(book(), QStringList({"D0000000002 300,00/300,00", "O0000000007 500,00/500,00"}));

    EXPECT_EQ(run(), Outcome::NoChanges) << "nothing is left to add";
}

TEST_F(CarryOverTest, ACorrectionThatNoLongerFitsIsNamedInTheFinalMessage) {
    // A correction needs the same period, kind and number in both books. Invoice 1 has number 11
    // there, so its 100 stays and the final message names it by the number used here. Invoice 2 is
    // reported as a duplicate but still corrected to 80.
    keep_here(here("O0000000001", 201312, 1, 100));
    keep_here(here("O0000000002", 201312, 2, 100));
    keep_there(there("O0000000001", 11, 90)); // renumbered there since
    keep_there(there("O0000000002", 2, 80));
    keep_there(there("O0000000002", 2, 80)); // the same identity twice
    write_previous_year();

    ASSERT_EQ(run(), Outcome::Done);
    EXPECT_TRUE(prompts.has_shown("Duplicita ID! Faktura: OF-2"));
    EXPECT_EQ(prompts.last_text(), "Faktury v novém účetnictví byly zaktualizovány.\n\nNeopravené faktury (jiné "
                                   "období, druh nebo číslo v minulém roce):\nOF-1");
    EXPECT_EQ(book(), QStringList({"O0000000001 100,00/100,00", "O0000000002 80,00/80,00"}));
}

TEST_F(CarryOverTest, NothingChangesWithoutAFolderABookOrTheUsersYes) {
    change_firm(kh.dod().set(DOD::DCKNIHAS, ""));
    EXPECT_EQ(run(), Outcome::NotStarted);
    EXPECT_EQ(prompts.last_text(), "Není zadaná cesta k minulému roku.");

    change_firm(kh.dod().set(DOD::DCKNIHAS, path("LONI")));
    EXPECT_EQ(run(), Outcome::NotOpened) << "no book there";
    EXPECT_TRUE(prompts.last_text().startsWith("Nepodařilo se otevřít soubory faktur."));

    keep_here(here("O0000000001", 201312, 1, 100));
    keep_there(there("O0000000002", 2, 300));
    write_previous_year();
    // Gives up this station's own hold on the tables, so that the second station is the only one
    // using the book.
    kh.session().close_all();
    {
        const auto station = second_station();
        // Opening the table is enough to keep the update out. The station goes away at the end of
        // the block, and the next run gets as far as the question.
        station->kh.table(FAKTURY::table);
        EXPECT_EQ(run(), Outcome::NotOpened) << "the book is in use";
    }
    confirms = false;
    EXPECT_EQ(run(), Outcome::Declined);
    EXPECT_EQ(prompts.last_text(), "Aktualizace faktur nebyla provedena.");
    // After a refusal invoice 1 is not removed and invoice 2 is not added.
    EXPECT_EQ(book(), QStringList({"O0000000001 100,00/100,00"}));
}

TEST_F(CarryOverTest, AnInterruptedUpdateLeavesTheBookWhollyOldOrWhollyNew) {
    keep_here(here("O0000000001", 201312, 1, 100));
    keep_here(here("O0000000003", 201312, 3, 100).set(ZBYFA, 60));
    keep_here(here("D0000000004", 201402, 4, 80));
    keep_there(there("O0000000002", 2, 250));
    keep_there(there("O0000000003", 3, 90));
    write_previous_year();
    const QStringList old_book = book();
    kh.session().close_all();

    const QString data = path("DATA");
    std::vector<DiskImage> killed;
    {
        UnreliableDisk disk(data);
        // Saves the whole content of DATA before each disk call, so every image is what a stop
        // just ahead of that call would leave. The comma expression then returns true, which lets
        // the call go ahead.
        disk.before_call = [&] { return killed.push_back(disk.everything()), true; };
        ASSERT_EQ(run(), Outcome::Done);
        // Ends the collecting first, so that closing the tables adds no images.
        disk.before_call = [] { return true; };
        kh.session().close_all();
    }
    const QStringList new_book = book();
    // Invoice 3 has 100 - 60 = 40 paid here, so 90 - 40 = 50 stays open. Invoice 1 is missing from
    // last year's book and drops out.
    ASSERT_EQ(new_book,
              QStringList({"O0000000003 50,00/90,00", "O0000000002 250,00/250,00", "D0000000004 80,00/80,00"}));
    // Without several points of interruption the loop below would prove nothing.
    ASSERT_GT(killed.size(), 2u);
    std::set<QString> seen;
    for (const DiskImage& image : killed) {
        restore_image(image, data);
        // A station started on the restored files reads the book, as after a restart.
        const auto next = second_station();
        QStringList found;
        // This text leaves out the " uhr" that book() adds to settled invoices. The comparison
        // holds only because neither the old nor the new book has a settled one.
        for (const Row& row : next->kh.table(FAKTURY::table).rows({}, {}))
            found << row[ID] + " " + row[ZBYFA].to_text() + "/" + row[ZBYFAR].to_text();
        seen.insert(found == old_book ? "old" : found == new_book ? "new" : "torn: " + found.join(", "));
    }
    // Both states have to occur, and a mixed book would show up as a third entry with its rows.
    EXPECT_EQ(seen, (std::set<QString>{"old", "new"}));
}

}
}
