/*
 * Tests how the invoice book is selected, printed and exported. A BookSelection says which
 * invoices are wanted and a BookShape how they are laid out; tiskni_sbornik prints them or, given
 * a file name, writes them there, while book_export hands out the lines row by row. The first
 * tests compare selections, printed lines and exported lines on a few invoices edited after
 * booking. LongBook then fills the table with thousands of rows and measures peak memory, which
 * must hardly grow with the length of the book.
 */
#include "dictionary/afm.h"
#include "frame/report_layouts.h"
#include "frame/tiskw.h"
#include "invoices/book_prints.h"
#include "platform/sheet/xls_export.h"
#include "support/firm_prints.h"
#include "support/peak_memory.h"
#include "support/posting_fixture.h"
#include "support/temp_folder.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct BookPrintsTest : PostingTest {
    // The edit is applied to the stored row after the booking, so the journal still shows the
    // invoice as it was posted.
    QString add(const QString& kind, const Decimal& amount, const std::function<void(Row&)>& edit = {}) {
        const QString id = invoice(kind, amount);
        if (edit)
            change(FAKTURY::table, ID, id, edit);
        return id;
    }
    // Keeps the order in which the selection hands out its rows, so a test checks the order as
    // well as the choice.
    QStringList symbols(const BookSelection& selection) {
        QStringList found;
        select_book(kh, selection).scan([&](const Row& row) { found << QString::number(row[CISFA]); });
        return found;
    }
    BookSelection issued() { return BookSelection::starting(kh, "O"); }
};

/// What an export writes, row by row.
MemoryRows written(const ExportRows& rows) {
    MemoryRows kept(rows.schema);
    rows.scan([&](const Row& row) { kept.append(row); });
    return kept;
}

TEST_F(BookPrintsTest, ConditionsSelectAndNameThemselves) {
    add("OF", 100, [](Row& row) { row.set(CISFA, 1).set(AD1FA, "Novák").set(AD2FA, "Oprava střechy"); });
    // SMEFA "X" counts among the issued invoices as "O" does, so 2 is selected while the DF
    // invoice 3 is not.
    add("OF", 200, [](Row& row) { row.set(CISFA, 2).set(SMEFA, "X").set(CFMFA, 7); });
    add("DF", 300, [](Row& row) { row.set(CISFA, 3); });
    add("OF", 400, [](Row& row) { row.set(CISFA, 4).set(UCTFA, "123-456/0100").set(ZRUFA, true); });

    BookSelection selection = issued();
    EXPECT_THAT(symbols(selection), ElementsAre("1", "2", "4"));
    EXPECT_EQ(selection.napis(), "ODB.F.");

    selection.by_text = true;
    // The text is trimmed, matched without regard to case and found inside AD2FA. The lone bracket
    // tried next occurs in none of these invoices and selects nothing.
    selection.text = " oprava stř";
    EXPECT_THAT(symbols(selection), ElementsAre("1"));
    selection.text = "(";
    EXPECT_TRUE(symbols(selection).isEmpty());
    selection.by_text = false;

    // The bounds are still at their starting values, which selects the invoices given no partner
    // here and leaves out 2, of partner 7.
    selection.partner.on = true;
    EXPECT_THAT(symbols(selection), ElementsAre("1", "4"));
    // An invoice must meet all three conditions. The caption names them in an order of its own,
    // here unpaid, amount, partner, and not as they were set.
    selection.partner = {true, 5, 9};
    selection.amount = {true, 150, 250};
    selection.items = BookSelection::Items::Unpaid;
    EXPECT_THAT(symbols(selection), ElementsAre("2"));
    EXPECT_EQ(selection.napis(), "ODB.F. & NEUHZAZ. & 150,00<=ČÁSTKA<=250,00 & 5<=PART<=9");

    selection = issued();
    selection.by_account = true;
    // A part of the account number is enough: 456/01 lies inside 123-456/0100.
    selection.account = "456/01";
    selection.period = {true, 201401, 201401};
    EXPECT_THAT(symbols(selection), ElementsAre("4"));
    EXPECT_EQ(selection.napis(), "ODB.F. & OBDOBĺ=2014/01 & ÚČET-456/01");
}

TEST_F(BookPrintsTest, TurnoverCountsOnlyWhatIsOpen) {
    // Paid and from the year before: it adds its 100 to the turnover of partner 7 but nothing to
    // what is open.
    add("OF", 100, [](Row& row) { row.set(CFMFA, 7).set(ZBYFA, 0).set(ZRUFA, true).set(OBDFA, 201312); });
    add("OF", 300, [](Row& row) { row.set(CFMFA, 7).set(CASFA2, 250); });
    add("OF", 50, [](Row& row) { row.set(CFMFA, 8); });

    const MemoryRows partners = written(book_export(kh, {.selection = issued(), .shape = BookShape::Turnover}));
    ASSERT_EQ(partners.record_count(), 2);
    const Row first = partners.read(1);
    EXPECT_EQ(first.value("CFMFA").to_int(), 7);
    // 100 + 300 = 400, the paid invoice included, while ZBYFA is 0 + 300. The 250 in CASFA2 plays
    // no part.
    EXPECT_EQ(first.value("CASFA").to_decimal(), 400);
    EXPECT_EQ(first.value("ZBYFA").to_decimal(), 300);

    const MemoryRows detail = written(book_export(kh, {.selection = issued(), .shape = BookShape::TurnoverDetail}));
    std::vector<int> this_year;
    detail.scan([&](const Row& row) { this_year.push_back(row.value("PORADI").to_int()); });
    // PORADI is 0 for the invoice of 201312 and 1 for the two of this year; partner 7 comes first,
    // then 8.
    EXPECT_THAT(this_year, ElementsAre(0, 1, 1));

    // The prints show the same lines, the detail's made as it prints them.
    add("OF", 70, [](Row& row) { row.set(CFMFA, 5); });
    const auto prints = capture_prints(station);
    for (const BookShape shape : {BookShape::Turnover, BookShape::TurnoverDetail}) {
        const MemoryRows exported = written(book_export(kh, {.selection = issued(), .shape = shape}));
        ASSERT_TRUE(tiskni_sbornik(kh, {.selection = issued(), .shape = shape}));
        const PrintJob& job = prints->last();
        // The detail hands over a source that makes its rows on demand, while the turnover comes
        // without one. row_count and row serve both, so the comparison below need not tell them
        // apart.
        EXPECT_EQ(job.source != nullptr, shape == BookShape::TurnoverDetail);
        QStringList printed, expected;
        for (int index = 0; index < job.row_count(); ++index)
            printed << job.row(index).value("CFMFA").to_text() + " " + job.row(index).value("CASFA").to_text();
        exported.scan(
            [&](const Row& row) { expected << row.value("CFMFA").to_text() + " " + row.value("CASFA").to_text(); });
        EXPECT_EQ(printed, expected) << job.layout.toStdString();
    }
    // Partner 5 was added last and yet comes first, so the lines follow the partner number and not
    // the entry.
    EXPECT_THAT(prints->jobs.back().row(0).value("CFMFA").to_int(), 5) << "by partner";
    BookSelection none = issued();
    none.kind = "XX";
    for (const BookShape shape : {BookShape::Turnover, BookShape::TurnoverDetail})
        EXPECT_FALSE(tiskni_sbornik(kh, {.selection = none, .shape = shape}));
    EXPECT_EQ(prints->jobs.size(), 2U);
}

TEST_F(BookPrintsTest, PostingsLeaveOutTheKindsOwnAccountsAndSmallLines) {
    const QString posted = add("OF", 1000);
    Table& journal = unchecked(HLAKNIF::table);
    // The lines other than 31100 shrink to 1, too small to be listed, and 31100 is the kind's own
    // account, so this invoice is left with no account to show.
    for (Row line : journal.find_all(HLAKNIF::DID, posted))
        if (line[HLAKNIF::UCET] != 31100)
            journal.update(line.set(HLAKNIF::DAL, 1));
    const QString bare = add("OF", 500);
    unchecked(HLAKNIF::table).remove_where([&](const Row& line) { return line[HLAKNIF::DID] == bare; });
    add("OF", 200, [](Row& row) { row.set(CIZMFA, true).set(MENAFA, "EUR").set(KURSFA, 27.5_d); });
    const MemoryRows lines = written(book_export(kh, {.selection = issued(), .shape = BookShape::Postings}));
    QStringList accounts;
    QStringList rates;
    lines.scan([&](const Row& row) {
        accounts << row.value("ucet").to_text();
        rates << row.value("cm_kurz").to_text();
    });
    // An invoice with no line to show still gets one row, with account 0. The third shows its
    // 60200 but not 31100.
    EXPECT_THAT(accounts, ElementsAre("0", "0", "60200"));
    // A rate is written with a decimal comma and three places, 27.5 as 27,500; the invoices given
    // no currency have 0.
    EXPECT_THAT(rates, ElementsAre("0", "0", "27,500"));
    QStringList columns;
    for (const auto& column : lines.schema()->columns())
        columns << column.name.toLower();
    EXPECT_EQ(columns.join(' '), "obdobi druh sbornik vars castka doslo splatno partner nazev1 nazev2 kuhrade nedaneno "
                                 "zaklad dph cm_mena cm_kurz cm_castka cm_kuhr ucet stredisko zakazka ucastka");
}

TEST_F(BookPrintsTest, AListingReadsItsInvoicesAsItPrintsThemByKindAndThenInTheOrderOfEntry) {
    const auto prints = capture_prints(station);
    // Kind 20 is entered before kind 10, so the listing must move invoice 1 to the end; within
    // kind 10 record 2 comes before record 4.
    add("OF", 100, [](Row& row) { row.set(CISFA, 1).set(DRUFA, "20"); });
    add("OF", 200, [](Row& row) { row.set(CISFA, 2).set(DRUFA, "10"); });
    add("DF", 300, [](Row& row) { row.set(CISFA, 3); });
    add("OF", 400, [](Row& row) { row.set(CISFA, 4).set(DRUFA, "10"); });
    ASSERT_TRUE(tiskni_sbornik(kh, {.selection = issued(), .shape = BookShape::ByKind}));
    const PrintJob& job = prints->last();
    EXPECT_EQ(job.layout, "r0faktw");
    ASSERT_TRUE(job.source);
    QStringList symbols;
    for (int index = 0; index < job.row_count(); ++index)
        symbols << QString::number(job.row(index)[CISFA]) + "@" + job.row(index).value("RECN").to_text();
    EXPECT_THAT(symbols, ElementsAre("2@2", "4@4", "1@1"));
    EXPECT_EQ(job.values.at("NAPIS"), "ODB.F.");

    BookSelection none = issued();
    none.kind = "XX";
    EXPECT_FALSE(tiskni_sbornik(kh, {.selection = none, .shape = BookShape::Currencies}));
    EXPECT_EQ(prompts.last_text(), "Žádná faktura neodpovídá Vaší podmínce.");
    EXPECT_EQ(prints->jobs.size(), 1U);
}

TEST_F(BookPrintsTest, AnExportIsConfirmedOnlyWhenWritten) {
    add("OF", 100);
    const TempFolder folder;
    const QString file = folder.path("sbornik.xls");
    EXPECT_TRUE(tiskni_sbornik(kh, {.selection = issued()}, file));
    EXPECT_TRUE(QFile::exists(file));
    // The folder chybí was not made, so the file cannot be written and the call must not answer
    // true.
    EXPECT_FALSE(tiskni_sbornik(kh, {.selection = issued()}, folder.path("chybí/sbornik.xls")));

    BookSelection none = issued();
    none.kind = "XX";
    // The file is still there from the first export, so the answer is what counts here and not the
    // file's presence.
    EXPECT_FALSE(tiskni_sbornik(kh, {.selection = none, .shape = BookShape::Postings}, file));
    EXPECT_EQ(prompts.last_text(), "Žádná faktura neodpovídá Vaší podmínce.");
}

struct LongBook : BookPrintsTest {
    // Every third invoice is paid and the rest are open, so the unpaid selection takes 666 of the
    // first 1,000. Days run in steps of seven, wrapped to stay within 2014, and the partner
    // numbers repeat from 1 to 50.
    void add_invoices(int count) {
        Table& invoices = kh.table(FAKTURY::table);
        // The whole batch is stored or none of it. The member added runs on between calls, so a
        // second batch continues the numbers where the first ended and no ID comes twice.
        invoices.all_or_nothing([&] {
            for (int index = 0; index < count; ++index, ++added)
                invoices.append(invoices.blank()
                                    .set(ID, QString("O%1").arg(added, 10, 10, QChar('0')))
                                    .set(SMEFA, "O")
                                    .set(DRUFA, "OF")
                                    .set(OBDFA, 201401 + added % 12)
                                    .set(SBOFA, added)
                                    .set(CISFA, 2014'000'000 + added)
                                    .set(CASFA, Decimal::from_units(10'000 + added, 2))
                                    .set(CASFA2, Decimal::from_units(8'000 + added, 2))
                                    .set(ZBYFA, added % 3 ? Decimal::from_units(5'000 + added, 2) : Decimal())
                                    .set(ZRUFA, added % 3 == 0)
                                    .set(DATFA, Date(2014, 1, 1) + added * 7 % 365)
                                    .set(AD1FA, QString("Odběratel %1").arg(added % 50))
                                    .set(AD2FA, QString("Dodávka číslo %1").arg(added))
                                    .set(CFMFA, 1 + added % 50));
        });
    }
    // Empty where the peak cannot be measured. Inside this class the name hides vorn::peak_kb_of,
    // which is why the export test calls that one by its full name.
    std::optional<qint64> peak_kb_of(const BookPrint& print) {
        return print_peak_kb(station, path("book.pdf"), [&] { return tiskni_sbornik(kh, print); });
    }
    int added = 0;
};

TEST_F(LongBook, APrintTakesNoMoreMemoryForTenTimesTheInvoices) {
    if (under_address_sanitizer)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
    // The numbers 1 to 50 match the CFMFA that add_invoices gives, so each invoice has its partner
    // in AFM.
    Table& partners = kh.table(AFM::table);
    for (int number = 1; number <= 50; ++number)
        partners.append(partners.blank().set(AFM::FCIS, number).set(AFM::FNA1, QString("Partner %1").arg(number)));
    BookSelection unpaid = issued();
    unpaid.items = BookSelection::Items::Unpaid;
    const std::pair<const char*, BookPrint> prints[] = {
        {"the unpaid invoices in all", {.selection = unpaid, .shape = BookShape::Total}},
        {"by kind", {.selection = issued(), .shape = BookShape::ByKind}},
        {"the turnover of partners", {.selection = issued(), .shape = BookShape::Turnover}},
        {"the turnover with each invoice", {.selection = unpaid, .shape = BookShape::TurnoverDetail}},
    };
    constexpr int short_book = 1'000;
    add_invoices(short_book);
    std::vector<qint64> short_peaks;
    for (const auto& [name, print] : prints) {
        const std::optional<qint64> peak = peak_kb_of(print);
        ASSERT_TRUE(peak) << "the peak memory cannot be reset here";
        short_peaks.push_back(*peak);
    }
    // 9,000 more make 10,000 in all. The limit of 2,000 kB then comes to about 0.2 kB for an added
    // invoice, too little to hold the rows themselves.
    add_invoices(9 * short_book);
    for (std::size_t index = 0; index < std::size(prints); ++index) {
        const qint64 long_peak = peak_kb_of(prints[index].second).value_or(0);
        // What a print keeps of each invoice (where it is stored, and the page it lies on) comes to a few hundred kB.
        EXPECT_LT(long_peak, short_peaks[index] + 2'000)
            << prints[index].first << ": " << short_peaks[index] << " kB for the short book, " << long_peak << " kB";
    }
}

TEST_F(LongBook, AnExportTakesNoMoreMemoryForTenTimesTheInvoices) {
    if (under_address_sanitizer)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
    const std::pair<const char*, BookPrint> exports[] = {
        {"in all", {.selection = issued(), .shape = BookShape::Total, .formatted = true}},
        {"the turnover with each invoice", {.selection = issued(), .shape = BookShape::TurnoverDetail}},
        {"with postings", {.selection = issued(), .shape = BookShape::Postings}},
    };
    const QString file = path("book.xls");
    // Gives an empty list as soon as one peak is missing and leaves the stop to the caller, since
    // ASSERT returns void and cannot stand in a lambda with a result.
    const auto peaks = [&] {
        std::vector<qint64> found;
        for (const auto& [name, print] : exports) {
            // Removed before each export, so that its presence afterwards proves that this export
            // wrote it.
            QFile::remove(file);
            const auto peak = vorn::peak_kb_of([&] { EXPECT_TRUE(tiskni_sbornik(kh, print, file)) << name; });
            if (!peak)
                return std::vector<qint64>();
            EXPECT_TRUE(QFile::exists(file)) << name;
            found.push_back(*peak);
        }
        return found;
    };
    constexpr int short_book = 1'000;
    add_invoices(short_book);
    const std::vector<qint64> short_peaks = peaks();
    ASSERT_FALSE(short_peaks.empty()) << "the peak memory cannot be reset here";
    add_invoices(9 * short_book);
    const std::vector<qint64> long_peaks = peaks();
    // The second run could come back empty too, and the loop below would then read past its end.
    ASSERT_EQ(long_peaks.size(), std::size(exports));
    for (std::size_t index = 0; index < std::size(exports); ++index) {
        // Holding the selected invoices and the workbook's cells took some 7 kB an invoice, 68 MB more for the longer
        // book.
        EXPECT_LT(long_peaks[index], short_peaks[index] + 2'000)
            << exports[index].first << ": " << short_peaks[index] << " kB for the short book, " << long_peaks[index]
            << " kB";
    }
}

}
}
