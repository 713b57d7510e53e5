/*
 * Tests the lists and settings around the invoice book: the current period of an invoice kind, the
 * reprint of routing sheets, the invoices still to be ordered for payment or posted, and the
 * settings of the invoice import. The tests put rows into the state they need, call the function
 * and read the result back from the tables. Prints are captured and prompts remembered, so a
 * refused call is judged by the message it leaves.
 */
#include "dictionary/drufakt.h"
#include "dictionary/nastimp.h"
#include "invoices/import_settings.h"
#include "invoices/invoice_kinds.h"
#include "invoices/other_reports.h"
#include "invoices/routing_reprint.h"
#include "posting/routing_sheets.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct BookListsTest : PostingTest {
    // The invoice is booked first and its stored row edited afterwards, so the journal keeps what
    // was posted.
    QString add(const QString& kind, const Decimal& amount, const std::function<void(Row&)>& edit) {
        const QString id = invoice(kind, amount);
        change(FAKTURY::table, ID, id, edit);
        return id;
    }
    Row kind(const QString& code) { return *kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, code); }
    // Gives "ID:UCET" for each printed line that has an account, or nothing when the call is
    // refused or adds no job. The number of jobs is compared so that an earlier print is not read
    // as the new one.
    QStringList reprinted(const RoutingReprint& choice) {
        const auto prints = capture_prints(station);
        const size_t before = prints->jobs.size();
        if (!reprint_routing_sheets(kh, choice) || prints->jobs.size() == before)
            return {};
        QStringList numbers;
        for (const Row& line : prints->last().rows)
            if (line.value("UCET").to_int() != 0)
                numbers << line.value("ID").to_text() + ":" + line.value("UCET").to_text();
        return numbers;
    }

    std::shared_ptr<CapturedPrints> prints = capture_prints(station);
};

TEST_F(BookListsTest, KindPeriodsFollowTheFirm) {
    change(DRUFAKT::table, DRUFAKT::DRUFA, "OF", [](Row& row) { row.set(DRUFAKT::OBDJF, 201405); });
    change(DRUFAKT::table, DRUFAKT::DRUFA, "OZ", [](Row& row) { row.set(DRUFAKT::OBDJF, 0); });
    // With DOBDJO set a kind keeps a period of its own: OF stays at 201405, while OZ, which has 0,
    // takes the firm's 201403.
    change_firm(kh.dod().set(DOD::DOBDJO, true).set(DOD::DOBDO, 201403));
    KindPeriods highest = normalise_kind_periods(kh);
    EXPECT_EQ(kind("OF")[DRUFAKT::OBDJF], 201405);
    EXPECT_EQ(kind("OZ")[DRUFAKT::OBDJF], 201403);
    EXPECT_EQ(highest.issued, 201405);

    Row stepped = kind("OF");
    // OF stands at the highest period and may go back one month, to 201404. There it is below
    // 201405 and a second step is refused, as is a step of OZ from 201403.
    EXPECT_TRUE(step_period_back(stepped, highest));
    EXPECT_EQ(stepped[DRUFAKT::OBDJF], 201404);
    EXPECT_FALSE(step_period_back(stepped, highest));
    Row lower = kind("OZ");
    EXPECT_FALSE(step_period_back(lower, highest));

    // Without DOBDJO the firm's period overwrites the 201405 that OF had for itself.
    change_firm(kh.dod().set(DOD::DOBDJO, false));
    highest = normalise_kind_periods(kh);
    EXPECT_EQ(kind("OF")[DRUFAKT::OBDJF], 201403);
    EXPECT_EQ(highest.issued, 201403);
    change_firm(kh.dod().set(DOD::DOBDO, 201401));
    normalise_kind_periods(kh);
    // January is refused even at the highest period, so the step does not cross into the year
    // before.
    Row january = kind("OF");
    EXPECT_FALSE(step_period_back(january, {.issued = 201401}));
}

TEST_F(BookListsTest, RoutingSheetsAreReprintedWithTheJournalOfNow) {
    const QString five = add("OF", 100, [](Row& row) { row.set(SBOFA, 5); });
    const QString fifteen = add("OF", 200, [](Row& row) { row.set(SBOFA, 15); });
    // It shares the number 15 but belongs to 201312, so it must stay out of the choices below.
    add("OF", 300, [](Row& row) { row.set(SBOFA, 15).set(OBDFA, 201312); });
    change(HLAKNIF::table, HLAKNIF::DID, fifteen, [](Row& line) { line.set(HLAKNIF::UCET, 31500); });

    RoutingReprint choice{.side = "O"};
    EXPECT_TRUE(reprinted(choice).isEmpty());
    EXPECT_EQ(prompts.last_text(), "Vyplňte sborníkova čísla faktur.");
    // Zero is passed over and the repeated 15 gives one sheet, with the account 31500 that the
    // journal holds now.
    choice.numbers = {0, 15, 15};
    EXPECT_THAT(reprinted(choice), ElementsAre(fifteen + ":31500", fifteen + ":60200"));
    choice = {.side = "O", .way = RoutingReprint::Way::Interval, .from = 5, .to = 5};
    EXPECT_THAT(reprinted(choice), ElementsAre(five + ":31100", five + ":60200"));
    choice.from = 6;
    EXPECT_TRUE(reprinted(choice).isEmpty());
    EXPECT_EQ(prompts.last_text(), "Vyplňte správně hranice intervalu.");

    // Nine more and the two of January make the 11 in the question; the invoice of 201312 is not
    // counted.
    for (int i = 0; i < 9; ++i)
        invoice("OF", 10);
    choice = {.side = "O", .way = RoutingReprint::Way::Period, .period = 201401};
    prompts.will_answer(Answer::No, "Je vybráno 11 průvodek.\n\nOpravdu si přejete");
    EXPECT_TRUE(reprinted(choice).isEmpty());
    EXPECT_EQ(prompts.last_text(), "Doklady nebyly vytištěny.");
}

TEST_F(BookListsTest, PaymentOrdersListWhatIsNotYetOrdered) {
    // What is left to order is the amount less CPLFA, 1000 - 300 = 700, and not the 400 still
    // unpaid in ZBYFA.
    add("DF", 1000, [](Row& row) { row.set(CISFA, 1).set(CPLFA, 300).set(ZBYFA, 400); });
    // PLCFA without a part in CPLFA counts as ordered in full, so this one is left out.
    add("DF", 1000, [](Row& row) { row.set(CISFA, 2).set(PLCFA, true); });
    add("DF", 1000, [](Row& row) { row.set(CISFA, 3).set(ZBYFA, 0).set(ZRUFA, true); });
    add("OF", 1000, [](Row& row) { row.set(CISFA, 4).set(ZUCFA, false).set(SMEFA, "X"); });
    // A staged invoice ordered in part keeps both marks when it is booked: the rest is still to order.
    add("DF", 1000, [](Row& row) { row.set(CISFA, 5).set(PLCFA, true).set(CPLFA, 400); });
    // Marked like the one before, but 1000 - 1000 leaves nothing to order.
    add("DF", 1000, [](Row& row) { row.set(CISFA, 6).set(PLCFA, true).set(CPLFA, 1000); });

    const MemoryRows orders = other_report_rows(kh, "D", OtherReport::ForPaymentOrders);
    ASSERT_EQ(orders.record_count(), 2);
    EXPECT_EQ(orders.read(1)[ZBYFA], 700);
    EXPECT_EQ(orders.read(2)[CISFA], 5);
    EXPECT_EQ(orders.read(2)[ZBYFA], 600);
    const MemoryRows unposted = other_report_rows(kh, "O", OtherReport::Unposted);
    ASSERT_EQ(unposted.record_count(), 1);
    EXPECT_EQ(unposted.read(1)[CISFA], 4);
    EXPECT_EQ(other_report_title("O", OtherReport::ForPaymentOrders), "Přehled nezaúčtovaných odběratelských faktur");
}

TEST_F(BookListsTest, AnImportSettingStoresWhatWasTyped) {
    const int added = add_import_setting(kh);
    Table& settings = kh.table(NASTIMP::table);
    Row stored = settings.read(added);
    EXPECT_EQ(stored[NASTIMP::NAZEV], "Nový import");
    EXPECT_EQ(stored[NASTIMP::DRUHIMP], 1);
    ImportSetting edited = ImportSetting::of(stored);
    edited.soubvf = "IMPORT/VF.DBF";
    // Typed in small letters to show that the code is stored as OF.
    edited.drf0 = "of";
    edited.store_into(stored);
    // store_into fills the row in memory; the table changes with this update.
    settings.update(stored);
    EXPECT_EQ(settings.read(added)[NASTIMP::DRF0], "OF");
    EXPECT_EQ(settings.read(added)[NASTIMP::SOUBVF], "IMPORT/VF.DBF");
    EXPECT_EQ(settings.read(added)[NASTIMP::TYPIMP], 1);
}

TEST_F(BookListsTest, OnlyTheSettingsOfTheInvoiceImportAreListedAndRemoved) {
    Table& settings = kh.table(NASTIMP::table);
    // TYPIMP 2 belongs to another import, whose setting the removal below must leave alone.
    const Row other = settings.append(settings.blank().set(NASTIMP::TYPIMP, 2).set(NASTIMP::NAZEV, "Banka"));
    const Row own = settings.read(add_import_setting(kh));
    EXPECT_TRUE(is_invoice_import(own));
    EXPECT_FALSE(is_invoice_import(other));

    store_import_setting(kh, own, {.nazev = "Odbyt", .drf9 = "ov"});
    EXPECT_EQ(settings.read(own.number())[NASTIMP::NAZEV], "Odbyt");
    EXPECT_EQ(settings.read(own.number())[NASTIMP::DRF9], "OV");

    remove_import_setting(kh, other);
    remove_import_setting(kh, own);
    // A deleted row can still be read by its number, so its mark tells the two apart.
    EXPECT_FALSE(settings.read(other.number()).is_deleted());
    EXPECT_TRUE(settings.read(own.number()).is_deleted());
}

}
}
