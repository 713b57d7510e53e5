/*
 * Tests the unpaid-invoice report in stages: select_unpaid picks the rows and words the
 * conditions, unpaid_report adds computed columns, order, layout and the table for export, and
 * tiskni_nepl prints the result or writes it to a file. Tests with a book take a starting choice,
 * change a few settings and look at the stage that shows the effect. Small hand-made books pin
 * single rules, LongBook compares peak memory for a short and a ten times longer book, and
 * RandomLedgerYear holds the report against balances computed separately.
 */
#include "dictionary/afm.h"
#include "dictionary/fakturyr.h"
#include "dictionary/plafa.h"
#include "frame/report_layouts.h"
#include "frame/tiskw.h"
#include "ledger/unpaid_agreement.h"
#include "ledger/unpaid_invoices.h"
#include "platform/sheet/xls_export.h"
#include "support/firm_prints.h"
#include "support/peak_memory.h"
#include "support/posting_fixture.h"
#include "support/python.h"
#include "support/temp_folder.h"

#include <random>

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

TEST(UnpaidInvoicesTest, AgesBalancesAndTakesTheOpenShare) {
    // Days overdue, whether the first five days have a column of their own, and the column
    // expected. Neighbours such as 0 and 1, 30 and 31 or 360 and 361 fix where one column ends.
    // With the five-day split, 5 goes to SKUP1A and 6 to SKUP2.
    const std::tuple<int, bool, const char*> ageing[] = {
        {0, false, "SKUP1"},   {-3, false, "SKUP1"}, {1, false, "SKUP2"},   {30, false, "SKUP2"},
        {31, false, "SKUP3"},  {90, false, "SKUP3"}, {180, false, "SKUP4"}, {360, false, "SKUP5"},
        {361, false, "SKUP6"}, {5, true, "SKUP1A"},  {6, true, "SKUP2"},    {0, true, "SKUP1"},
    };
    for (const auto& [days, by_five, column] : ageing)
        EXPECT_STREQ(ageing_column(days, by_five).name, column) << days;
    // Amount, open balance and the open share in percent: 400 of 1000 is 40. A balance of the
    // opposite sign counts as 0, one larger than the amount is held at 100, a zero amount gives
    // 100, and 1 of 3 is rounded to 33.33.
    const std::tuple<Decimal, Decimal, Decimal> shares[] = {
        {1000, 400, 40}, {-1000, -400, 40}, {1000, -50, 0},      {1000, 1200, 100},
        {0, 0, 100},     {-1000, 50, 0},    {-1000, -1500, 100}, {3, 1, 33.33_d},
    };
    for (const auto& [amount, open, share] : shares)
        EXPECT_EQ(open_share(amount, open), share)
            << amount.to_string().toStdString() << " " << open.to_string().toStdString();
}

struct UnpaidInvoices : PostingTest {
    // The edit runs after posting, so what it sets replaces the values posting stored. An empty
    // function leaves the row as posted.
    QString issued(const Decimal& amount, const std::function<void(Row&)>& more = {}) {
        const QString id = invoice("OF", amount);
        if (more)
            change(FAKTURY::table, ID, id, more);
        return id;
    }
    void partner(qint64 number, const QString& name, int ico, int priority = 0, int centre = 0) {
        Table& partners = kh.table(AFM::table);
        partners.append(partners.blank()
                            .set(AFM::FCIS, number)
                            .set(AFM::FNA1, name)
                            .set(AFM::FICO, ico)
                            .set(AFM::FPRIOR, priority)
                            .set(AFM::FLIN, centre));
    }
    UnpaidChoice customers() { return UnpaidChoice::starting(kh, "O"); }
    QStringList ids(const UnpaidChoice& choice) {
        QStringList found;
        if (const auto selection = select_unpaid(kh, choice))
            selection->rows.scan([&](const Row& row) { found << row[ID]; });
        return found;
    }
};

TEST_F(UnpaidInvoices, SelectsByEveryConditionAndSaysSo) {
    partner(7, "Stavby Dvořák", 12345678, 3, 40);
    // This invoice carries IČO 999 while its partner 7 has 12345678 in the address book. Partner 8
    // further down has no entry there, so its invoice is found by its own 55.
    const QString kinds = issued(100, [](Row& row) { row.set(DRUFA, "10").set(CFMFA, 7).set(ICOFA, 999); });
    const QString none = issued(200, [](Row& row) { row.set(AD2FA, "oprava střechy").set(STRFA, 5); });
    const QString sued = issued(300, [](Row& row) { row.set(U_SOUDU, true).set(CFMFA, 8).set(ICOFA, 55); });
    const QString advance = issued(400, [](Row& row) { row.set(ZALOHOVA, true); });
    const QString settled = issued(500, [](Row& row) { row.set(ZBYFA, 0).set(ZRUFA, true); });
    UnpaidChoice all = customers();
    EXPECT_THAT(ids(all), ElementsAre(kinds, none, sued));

    const auto with = [&](const std::function<void(UnpaidChoice&)>& set) {
        UnpaidChoice choice = all;
        set(choice);
        return ids(choice);
    };
    // The kind 10 is found in 0102, where it stands only across the second and third characters.
    EXPECT_THAT(with([](UnpaidChoice& c) { c.by_kinds = true, c.kinds = "0102"; }), ElementsAre(kinds));
    // The range 0 to 0 asks for invoices without a partner. The advance has none either but stays
    // out because advances are off.
    EXPECT_THAT(with([](UnpaidChoice& c) { c.partner = {true, {qint64(0), qint64(0), {}}}; }), ElementsAre(none));
    EXPECT_THAT(with([](UnpaidChoice& c) { c.by_text = true, c.text = " STŘECHY "; }), ElementsAre(none));
    EXPECT_THAT(with([](UnpaidChoice& c) { c.sued = false; }), ElementsAre(kinds, none));
    EXPECT_THAT(with([](UnpaidChoice& c) { c.advances = true; }), ElementsAre(kinds, none, sued, advance));
    // The priority and the IČO are the address book's where it has them; without a partner the priority is 0.
    EXPECT_THAT(with([](UnpaidChoice& c) { c.priority = {true, {1, 9, {}}}; }), ElementsAre(kinds));
    EXPECT_THAT(with([](UnpaidChoice& c) { c.by_ico = true, c.ico = 12345678; }), ElementsAre(kinds));
    EXPECT_THAT(with([](UnpaidChoice& c) { c.by_ico = true, c.ico = 55; }), ElementsAre(sued));
    EXPECT_THAT(with([](UnpaidChoice& c) { c.centre = {true, {5, 5, {}}}; }), ElementsAre(none));
    // With the centres of partners, an invoice without one keeps its own.
    kh.save_only_row(DOD::table, kh.dod().set(DOD::DNEP, true));
    // Partner 7 brings its centre 40 from the address book, while the invoice without a partner
    // stays on its own 5.
    EXPECT_THAT(with([](UnpaidChoice& c) { c.centre = {true, {5, 40, {}}}; }), ElementsAre(kinds, none));
    EXPECT_TRUE(ids(all).contains(sued));
    EXPECT_FALSE(ids(all).contains(settled));

    UnpaidChoice worded = all;
    worded.period.on = true;
    worded.period.values.to = worded.period.values.from;
    worded.by_kinds = true, worded.kinds = "OF10";
    worded.foreign = false;
    worded.sued = false;
    const auto selection = select_unpaid(kh, worded);
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->podmp,
              "Neuhraz. ODBĚR.FA & Období=2014/01 & Druh FA: OF10, JEN v Kč, BEZ ZÁLOHOVÝCH, BEZ SOUDNĚ VYM.");
    const auto row = selection->rows.read(1);
    EXPECT_EQ(row[NEPL::ADRESA], "STAVBY DVOŘÁK");
    EXPECT_EQ(row[MENAFA], "Kč");
}

TEST_F(UnpaidInvoices, RefusesWhatCannotBeReported) {
    issued(100);
    const auto refused = [&](const std::function<void(UnpaidChoice&)>& set, const QString& message) {
        UnpaidChoice choice = customers();
        set(choice);
        EXPECT_FALSE(tiskni_nepl(kh, choice));
        // With no message, value(0) of the empty list is an empty string, so expecting QString()
        // checks that nothing was said.
        EXPECT_EQ(prompts.take_texts().value(0), message);
    };
    refused([](UnpaidChoice& c) { c.crowns = c.foreign = false; },
            "Vyberte alespoň jednu z voleb v Kč nebo v cizích měnách.");
    refused([](UnpaidChoice& c) { c.shape = UnpaidChoice::InsolvencyBasis; },
            "Vyberte odběratele podle čísla nebo IČO.");
    refused(
        [](UnpaidChoice& c) {
            c.symbol = {true, {qint64(5), qint64(5), {}}};
        },
        "Zádná faktura nevyhovuje zadaným podmínkám.");
    refused([](UnpaidChoice& c) { c.by_accounts = true, c.accounts = "31100, x"; },
            "Analytický účet \"x\" není číslo.");
    // Before the first invoice there is no state, and nothing is said.
    refused([](UnpaidChoice& c) { c.as_at = true, c.as_at_period = 201312; }, QString());
}

TEST_F(UnpaidInvoices, AddsStagedInvoicesWholeAndFirstAmongEquals) {
    const QString booked = issued(100, [](Row& row) { row.set(DATFA, Date(2014, 3, 1)).set(ZBYFA, 60); });
    Table& staged = kh.table(FAKTURYR::table);
    // The staged row has no balance set, only CASFA, and the report must take the whole 250 as
    // open. It is due on the same day as the booked invoice, which leaves the tie to be settled in
    // its favour.
    staged.append(staged.blank()
                      .set(FAKTURYR::ID, "R1")
                      .set(FAKTURYR::SMEFA, "O")
                      .set(FAKTURYR::DRUFA, "OF")
                      .set(FAKTURYR::OBDFA, 201401)
                      .set(FAKTURYR::DATFA, Date(2014, 3, 1))
                      .set(FAKTURYR::CASFA, 250));
    UnpaidChoice choice = customers();
    choice.staged = true;
    choice.sued = false;
    const auto report = unpaid_report(kh, choice);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->layout, "r0nepld");
    QStringList order;
    report->rows.scan([&](const Row& row) { order << row[ID] + " " + row[ZBYFA].to_string(); });
    EXPECT_THAT(order, ElementsAre("R1 250.00", booked + " 60.00"));
    EXPECT_TRUE(report->selection.podmp.endsWith(", VČETNĚ FA Z POŘÍZENÍ"));
}

TEST_F(UnpaidInvoices, ExportsEachInvoiceWithItsCurrencyColumns) {
    issued(100, [](Row& row) { row.set(ZALOHOVA, true); });
    invoice("OE", 10, 25);
    UnpaidChoice choice = customers();
    choice.advances = true, choice.sort = UnpaidChoice::BySymbol;
    const auto report = unpaid_report(kh, choice);
    ASSERT_TRUE(report);
    QStringList heads;
    for (const Column& column : report->exported->schema()->columns())
        heads << column.name;
    // Fixes both the names and the order of the exported columns. Below they are looked up in
    // lower case, so the lookup must not depend on case.
    EXPECT_EQ(heads.join(" "), "OBDOBI DRUH SBORNIK VARS CASTKA DOSLO SPLATNO PARTNER NAZEV1 NAZEV2 KUHRADE ZALOHOVA "
                               "CM_MENA CM_KURS CM_CASTKA CM_KUHR");
    QStringList lines;
    report->exported->scan([&](const Row& row) {
        lines << row.value("druh").to_text() + " " + row.value("castka").to_text() + " " +
                     row.value("zalohova").to_text() + " " + row.value("cm_mena").to_text() + " " +
                     row.value("cm_kurs").to_text() + " " + row.value("cm_castka").to_text();
    });
    // The foreign invoice goes out with both amounts: 250,00 in crowns, which is 10,00 at 25, and
    // 10,00 in EUR. The crown invoice has an empty currency, hence the two spaces, and bare zeros
    // for rate and amount.
    EXPECT_THAT(lines, ElementsAre("OE 250,00 Ne EUR 25,000 10,00", "OF 100,00 Ano  0 0"));
}

TEST_F(UnpaidInvoices, ChoosesTheLayoutOfEachShapeAndSort) {
    issued(100, [](Row& row) { row.set(CFMFA, 7); });
    const QString foreign = invoice("OE", 10, 25);
    // Returns the layout name of the report built for these settings. A refused report gives an
    // empty string, so the comparison fails and names the shape and sort instead of reading a
    // missing result.
    const auto layout = [&](int shape, int sort, bool crowns = true, bool landscape = false) {
        UnpaidChoice choice = customers();
        choice.shape = shape, choice.sort = sort, choice.crowns = crowns, choice.landscape = landscape;
        choice.partner = {shape == UnpaidChoice::InsolvencyBasis, {qint64(7), qint64(7), {}}};
        const auto report = unpaid_report(kh, choice);
        return report ? report->layout : QString();
    };
    const std::tuple<int, int, bool, bool, QString> cases[] = {
        {1, 1, true, false, "r5neplw"}, {1, 1, true, true, "r5nepla2"},   {1, 2, true, false, "r5neplc"},
        {1, 3, true, false, "r5nepla"}, {1, 2, false, false, "r0neplm2"}, {1, 5, false, true, "r0neplm"},
        {2, 1, true, false, "r1neplc"}, {2, 3, true, false, "r1nepla"},   {2, 4, true, false, "r1nepli"},
        {3, 1, true, false, "r2nepld"}, {3, 4, true, false, "r2neplw"},   {4, 1, true, false, "r3nepld"},
        {4, 3, true, false, "r3neplw"}, {4, 4, true, false, "r3nepli"},   {5, 1, true, false, "rfakt_ins"},
        {6, 1, true, false, "r4neplw"}, {7, 3, true, false, "r4nepl2"},
    };
    for (const auto& [shape, sort, crowns, landscape, expected] : cases)
        EXPECT_EQ(layout(shape, sort, crowns, landscape), expected) << shape << "/" << sort;

    // Settling the foreign invoice leaves a crown invoice alone in the book. The choice still
    // allows both currencies, yet sort 1 in portrait now gives r0nepld where it gave r5neplw, so
    // the layout depends on what was found as well as on what was asked.
    change(FAKTURY::table, ID, foreign, [](Row& row) { row.set(ZBYFA, 0).set(ZRUFA, true); });
    const std::tuple<int, bool, QString> crowns[] = {
        {1, false, "r0nepld"}, {1, true, "r5nepla2"}, {2, false, "r0neplc"},  {2, true, "r0nepl_po"},
        {3, false, "r0nepla"}, {4, false, "r0nepli"}, {4, true, "r0nepl_po"}, {5, true, "r0nepld"},
    };
    for (const auto& [sort, landscape, expected] : crowns)
        EXPECT_EQ(layout(1, sort, true, landscape), expected) << sort << landscape;
}

TEST_F(UnpaidInvoices, PrintsTheRowsOfTheReportReadingThemAsItPrints) {
    // Made in an order that differs from the due dates and the partner numbers, so rows left
    // unsorted would show.
    const QString late = issued(100, [](Row& row) { row.set(DATFA, Date(2014, 5, 1)).set(CFMFA, 9); });
    const QString early = issued(200, [](Row& row) { row.set(DATFA, Date(2014, 2, 1)).set(CFMFA, 7); });
    // Found after the invoices in crowns, and due the last, it puts the currencies first.
    const QString euro = invoice("OE", 10, 25);
    change(FAKTURY::table, ID, euro, [](Row& row) { row.set(DATFA, Date(2014, 6, 1)); });
    Table& staged = kh.table(FAKTURYR::table);
    staged.append(staged.blank()
                      .set(FAKTURYR::ID, "R1")
                      .set(FAKTURYR::SMEFA, "O")
                      .set(FAKTURYR::DRUFA, "OF")
                      .set(FAKTURYR::OBDFA, 201401)
                      .set(FAKTURYR::DATFA, Date(2014, 3, 1))
                      .set(FAKTURYR::CASFA, 250));
    const auto prints = capture_prints(station);
    // Builds the report and prints the same choice, then compares the rows of the print job with
    // those of the report in order. A compared line holds the id with KLIC, KC_PO and RECN, so a
    // value worked out differently during printing fails even when the order is right. Returns the
    // ids for the caller's own check of the order.
    const auto printed = [&](int shape, int sort, bool crowns, bool landscape) {
        UnpaidChoice choice = customers();
        choice.shape = shape, choice.sort = sort, choice.crowns = crowns, choice.landscape = landscape;
        choice.staged = true;
        const auto report = unpaid_report(kh, choice);
        EXPECT_TRUE(tiskni_nepl(kh, choice));
        const PrintJob& job = prints->last();
        EXPECT_TRUE(job.source);
        const auto line = [](const Row& row) {
            return row[ID] + " " + row[NEPL::KLIC] + " " + row[NEPL::KC_PO].to_string() + " " +
                   QString::number(row[NEPL::RECN]);
        };
        QStringList lines, expected;
        for (int index = 0; index < job.row_count(); ++index)
            lines << line(job.row(index));
        report->rows.scan([&](const Row& row) { expected << line(row); });
        EXPECT_EQ(lines, expected) << shape << "/" << sort;
        QStringList ids;
        for (int index = 0; index < job.row_count(); ++index)
            ids << job.row(index)[ID];
        return ids;
    };
    EXPECT_THAT(printed(UnpaidChoice::Overview, UnpaidChoice::ByDueDate, true, false),
                ElementsAre(euro, early, "R1", late));
    // R1 has no partner number and so comes before 7 and 9, though it is due later than the first
    // of them.
    EXPECT_THAT(printed(UnpaidChoice::Overview, UnpaidChoice::ByPartner, true, true),
                ElementsAre(euro, "R1", early, late));
    EXPECT_THAT(printed(UnpaidChoice::Overview, UnpaidChoice::ByDueDate, false, false), ElementsAre(euro));
    // Here the currency does not go first: the foreign invoice comes last, where its due date of 1
    // June puts it.
    EXPECT_THAT(printed(UnpaidChoice::ByCentres, UnpaidChoice::ByDueDate, true, false),
                ElementsAre(early, "R1", late, euro));
    EXPECT_THAT(printed(UnpaidChoice::WithAddresses, UnpaidChoice::ByPartner, true, false),
                ElementsAre("R1", euro, early, late));
}

TEST_F(UnpaidInvoices, ComputesTheOverdueColumnsTotalsAndAgeing) {
    const Date today = kh.datum();
    // The dates are set from kh.datum(), so the day counts stay the same on whatever day the test
    // runs.
    issued(1000, [&](Row& row) {
        row.set(CFMFA, 7).set(PRIFA, today - 40).set(DATFA, today - 10).set(ZBYFA, 600).set(DANFA2, 210);
    });
    issued(500, [&](Row& row) { row.set(CFMFA, 7).set(DATFA, today - 3); });
    issued(300, [&](Row& row) { row.set(CFMFA, 9).set(DATFA, today + 3); });
    UnpaidChoice choice = customers();
    choice.sort = UnpaidChoice::ByPartner, choice.landscape = true, choice.datum_po = today - 5;
    auto report = unpaid_report(kh, choice);
    ASSERT_TRUE(report);
    const Row first = report->rows.read(1);
    EXPECT_EQ(first[NEPL::KLIC], "0000000007");
    // Paid is 1000 - 600 = 400, and the term is 40 - 10 = 30 days. Counted to datum_po, five days
    // back, an invoice due 10 days ago is 5 days over. The next one, due 3 days ago, was not yet
    // due then and shows 0.
    EXPECT_EQ(first[NEPL::ZAPLACENO], 400);
    EXPECT_EQ(first[NEPL::DNY_SPL], 30);
    EXPECT_EQ(first[NEPL::KC_PO], 600);
    EXPECT_EQ(first[NEPL::DNY_PO], 5);
    EXPECT_EQ(report->rows.read(2)[NEPL::KC_PO], 0);
    EXPECT_EQ(report->exported->read(1).value("kuhrade").to_decimal(), 600);

    // Totals have one row per partner and do not follow a sort by symbol, so the report says that
    // it sorts by partner number instead. Partner 7 comes to 600 + 500 = 1100 from two invoices.
    choice.shape = UnpaidChoice::Totals, choice.sort = UnpaidChoice::BySymbol;
    report = unpaid_report(kh, choice);
    EXPECT_THAT(prompts.notices, ElementsAre("Bude setříděno podle čísel odběratelů / dodavatelů"));
    ASSERT_EQ(report->rows.count(), 2);
    EXPECT_EQ(report->exported->read(1).value("k_uhrade").to_decimal(), 1100);
    EXPECT_EQ(report->exported->read(1).value("pocet").to_int(), 2);

    // The days are counted to today here although datum_po is still set: 10 days over falls into
    // SKUP2, 3 days into SKUP1A, and the invoice not yet due into SKUP1. Counted to datum_po, the
    // 600 would be 5 days over and stand in SKUP1A.
    choice.shape = UnpaidChoice::AgeingByDays, choice.sort = UnpaidChoice::ByPartner;
    report = unpaid_report(kh, choice);
    const Row aged = report->rows.read(1);
    EXPECT_EQ(aged[POMFF::SKUP2], 600);
    EXPECT_EQ(aged[POMFF::SKUP1A], 500);
    EXPECT_EQ(report->rows.read(2)[POMFF::SKUP1], 300);

    choice.shape = UnpaidChoice::InsolvencyBasis;
    choice.partner = {true, {qint64(7), qint64(7), {}}};
    report = unpaid_report(kh, choice);
    // 600 of 1000 is a share of 60 percent, and 60 percent of the 210 in DANFA2 is 126.
    EXPECT_EQ(report->rows.read(1)[NEPL::PODIL], 60);
    EXPECT_EQ(report->rows.read(1)[NEPL::DANFA2O], 126);
}

TEST_F(UnpaidInvoices, PrintsOrWritesTheFile) {
    issued(100);
    const auto prints = capture_prints(station);
    UnpaidChoice choice = customers();
    EXPECT_TRUE(tiskni_nepl(kh, choice));
    ASSERT_EQ(prints->jobs.size(), 1u);
    EXPECT_THAT(prints->last_text().toStdString(), testing::HasSubstr("Celkem"));
    TempFolder folder;
    issued(250);
    for (const int shape : {int(UnpaidChoice::Overview), int(UnpaidChoice::WithAddresses), int(UnpaidChoice::Totals)}) {
        choice.shape = shape;
        EXPECT_TRUE(tiskni_nepl(kh, choice, folder.path("nepl.xls")));
        // The invoices written as they are read are those of the report.
        write_xls(folder.path("held.xls"), *unpaid_report(kh, choice)->exported,
                  choice.excel ? XlsStyle::Formatted : XlsStyle::Plain);
        const QStringList written = read_xls(folder.path("nepl.xls"), true);
        EXPECT_EQ(written, read_xls(folder.path("held.xls"), true)) << shape;
        // Two files that both lack their rows would compare equal, so the number of lines is
        // checked as well.
        EXPECT_GE(written.size(), shape == UnpaidChoice::Totals ? 3 : 4) << shape;
    }
    // The basis of the tax correction prints in place of the file.
    choice.shape = UnpaidChoice::InsolvencyBasis;
    choice.by_ico = true, choice.ico = 0;
    choice.partner = {true, {qint64(0), qint64(0), {}}};
    EXPECT_FALSE(tiskni_nepl(kh, choice, folder.path("ins.xls")));
}

// A book of generated invoices, written straight to the table without posting, with helpers that
// measure the peak memory of printing or exporting them.
struct LongBook : UnpaidInvoices {
    void add_invoices(int count) {
        Table& invoices = kh.table(FAKTURY::table);
        invoices.all_or_nothing([&] {
            // The counter runs on across calls, so the ids and numbers of a later batch continue
            // and do not collide. With added at 7 the invoice gets id O0000000007, period 201408,
            // amount 100.07, balance 50.07, due date 19 February 2014 and partner 8.
            for (int index = 0; index < count; ++index, ++added)
                invoices.append(invoices.blank()
                                    .set(ID, QString("O%1").arg(added, 10, 10, QChar('0')))
                                    .set(SMEFA, "O")
                                    .set(DRUFA, "OF")
                                    .set(OBDFA, 201401 + added % 12)
                                    .set(CISFA, 2014'000'000 + added)
                                    .set(CASFA, Decimal::from_units(10'000 + added, 2))
                                    .set(ZBYFA, Decimal::from_units(5'000 + added, 2))
                                    .set(DATFA, Date(2014, 1, 1) + added * 7 % 365)
                                    .set(PRIFA, Date(2014, 1, 1) + added * 7 % 365 - 14)
                                    .set(AD1FA, QString("Odběratel %1").arg(added % 50))
                                    .set(AD2FA, QString("Dodávka číslo %1").arg(added))
                                    .set(CFMFA, 1 + added % 50));
        });
    }
    std::optional<qint64> export_peak_kb(const UnpaidChoice& choice) {
        // An old file would satisfy the check for existence below even if this run wrote nothing.
        QFile::remove(path("unpaid.xls"));
        const auto peak = vorn::peak_kb_of([&] { EXPECT_TRUE(tiskni_nepl(kh, choice, path("unpaid.xls"))); });
        EXPECT_TRUE(QFile::exists(path("unpaid.xls")));
        return peak;
    }
    std::optional<qint64> peak_kb_of(const UnpaidChoice& choice) {
        return print_peak_kb(station, path("unpaid.pdf"), [&] { return tiskni_nepl(kh, choice); });
    }
    int added = 0;
};

TEST_F(LongBook, APrintTakesNoMoreMemoryForTenTimesTheInvoices) {
    if (under_address_sanitizer)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
    // Partners 1 to 50 match the numbers 1 + added % 50 on the invoices, so each invoice finds its
    // partner in the address book.
    for (int number = 1; number <= 50; ++number)
        partner(number, QString("Partner %1").arg(number), 10'000'000 + number);
    const std::tuple<const char*, int, int> shapes[] = {
        {"the overview by due date", UnpaidChoice::Overview, UnpaidChoice::ByDueDate},
        {"the overview by partner, landscape", UnpaidChoice::Overview, UnpaidChoice::ByPartner},
        {"with addresses by name", UnpaidChoice::WithAddresses, UnpaidChoice::ByName},
        {"the ageing by partner", UnpaidChoice::Ageing, UnpaidChoice::ByPartner},
    };
    const auto choice_of = [&](int shape, int sort) {
        UnpaidChoice choice = customers();
        choice.shape = shape, choice.sort = sort, choice.landscape = sort == UnpaidChoice::ByPartner;
        return choice;
    };
    constexpr int short_book = 1'000;
    add_invoices(short_book);
    std::vector<qint64> short_peaks;
    // The short book has to be measured for all shapes before it grows. The peaks are kept in the
    // order of shapes, and the second loop relies on that when it pairs them by index.
    for (const auto& [name, shape, sort] : shapes) {
        const std::optional<qint64> peak = peak_kb_of(choice_of(shape, sort));
        ASSERT_TRUE(peak) << "the peak memory cannot be reset here";
        short_peaks.push_back(*peak);
    }
    // This brings the book to 10 000 invoices. Spread over the 9000 added, the 2000 kB allowed
    // below come to about 0.2 kB an invoice.
    add_invoices(9 * short_book);
    for (std::size_t index = 0; index < std::size(shapes); ++index) {
        const auto& [name, shape, sort] = shapes[index];
        const qint64 long_peak = peak_kb_of(choice_of(shape, sort)).value_or(0);
        // Holding the selected invoices took some 9 kB an invoice, 80 MB more for the longer book. What the print
        // keeps of each (where it is stored and its sort key, and the page it lies on) comes to a few hundred kB.
        EXPECT_LT(long_peak, short_peaks[index] + 2'000)
            << name << ": " << short_peaks[index] << " kB for the short book, " << long_peak << " kB";
    }
}

TEST_F(LongBook, AnExportTakesNoMoreMemoryForTenTimesTheInvoices) {
    if (under_address_sanitizer)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
    UnpaidChoice choice = customers();
    choice.excel = true;
    constexpr int short_book = 1'000;
    add_invoices(short_book);
    const std::optional<qint64> short_peak = export_peak_kb(choice);
    ASSERT_TRUE(short_peak) << "the peak memory cannot be reset here";
    add_invoices(9 * short_book);
    const qint64 long_peak = export_peak_kb(choice).value_or(0);
    // Holding the invoices and their lines took some 4 kB an invoice, 39 MB more for the longer book.
    EXPECT_LT(long_peak, *short_peak + 2'000) << *short_peak << " kB for the short book, " << long_peak << " kB";
}

/// A year of invoices, partly written off, returned and paid, in random periods.
struct RandomLedgerYear : UnpaidInvoices {
    // Sets the answers of the dialogs, makes 40 invoices with up to three payments or returns
    // each, then gives the pairings their periods. The answers have to come first because the
    // postings ask for them.
    RandomLedgerYear() {
        // The fixed seed gives the same year on every run. A draw uses up the next number, so
        // adding, dropping or moving a call of random() changes what is made after it.
        std::mt19937 random(2014);
        dialogs->edit_lines = [](Doklad&) {};
        dialogs->decide_return = [](LedgerReturn& request) { request.counter.ucet = 39500; };
        std::vector<std::pair<QString, int>> made;
        for (int count = 0; count < 40; ++count) {
            const bool received = random() % 3 == 0;
            const int month = 1 + int(random() % 12);
            const Decimal amount = Decimal::from_units(qint64(random() % 500'000) + 100, 2);
            const QString id = invoice(received ? "DF" : "OF", amount);
            change(FAKTURY::table, ID, id, [&](Row& row) {
                row.set(OBDFA, 201400 + month)
                    .set(CFMFA, 1 + random() % 4)
                    .set(DATFA, Date(2014, month, 1) + int(random() % 90));
            });
            for (int step = int(random() % 4); step > 0; --step) {
                // Read anew in each step, because the step before may have changed the balance.
                const Decimal left = stored(id)[ZBYFA];
                // An invoice with nothing left is returned, and so is one in four of the others.
                // The number is drawn only when something is left. Otherwise the whole balance or
                // a third of it, rounded to two decimals, is settled through dialogs->part.
                if (left <= 0 || random() % 4 == 0) {
                    vratit_do_salda(kh, id);
                    continue;
                }
                dialogs->part = Amounts::domestic(random() % 2 ? left : divide(left, 3, 2));
                uctovat_saldo(kh, id, Extent::Part);
            }
            made.emplace_back(id, month);
        }
        Table& pairings = kh.table(PLAFA::table);
        for (Row pairing : pairings.rows()) {
            // The result of the search is used without a test for the end, so the pairings in the
            // table must all belong to invoices in made.
            const int month = std::ranges::find(made, pairing[PLAFA::ZIDFA], &std::pair<QString, int>::first)->second;
            // Puts the pairing in a random period from the invoice's own month to December: for
            // month 10 the remainder by 3 gives 10, 11 or 12. A pairing thus never precedes its
            // invoice.
            pairings.update(pairing.set(PLAFA::ZOBD, 201400 + month + int(random() % (13 - month))));
        }
    }
};

TEST_F(RandomLedgerYear, EveryShapeAgreesWithTheOpenBalancesNowAndAtTheEndOfPeriods) {
    EXPECT_TRUE(books_are_true(kh));
    // Without enough pairings, and without a difference between the end of July and now, the
    // comparison by periods would prove little.
    EXPECT_GT(kh.table(PLAFA::table).record_count(), 30);
    EXPECT_NE(open_balances(kh, "O", 201407), open_balances(kh, "O"));
    for (const QString side : {"O", "D"})
        for (const int period : {0, 201403, 201407, 201411}) {
            // Empty balances would agree with empty sums, so they are ruled out first. Customer 2,
            // asked for below, is one of the partners 1 to 4 that the invoices draw from.
            ASSERT_FALSE(open_balances(kh, side, period).empty());
            expect_reports_agree(kh, side, period, 2);
        }
}

}
}
