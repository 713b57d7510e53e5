/*
 * Checks that the journal prints the rows of its listing, that a listing shows what another
 * station changes later, and that prints and exports need about the same memory for a journal ten
 * times as long. JournalPrint works on the small shared journal, LongJournal on thousands of
 * generated lines. The memory tests first measure each output at 1,500 lines, then lengthen the
 * journal to 15,000 and compare each output with its own earlier peak. That order matters, as the
 * journal is never shortened in between.
 */
#include "frame/report_layouts.h"
#include "generalledger/general_ledger.h"
#include "generalledger/journal_report.h"
#include "journal_fixture.h"
#include "support/firm_prints.h"
#include "support/peak_memory.h"

#include <QFile>

namespace vorn {
namespace {

using namespace HLAKNIF;
using testing::HasSubstr;
using testing::Not;

struct JournalPrint : JournalFixture {
    // Takes the report by value and overwrites its periods with the whole year, so a caller can
    // vary everything else but not the periods.
    bool print_journal(JournalReport report = {}) {
        report.selection.periods = {201401, 201412};
        return report.tiskni(kh);
    }
};

TEST_F(JournalPrint, PrintsTheSelectedRowsInTheOrderOfTheListing) {
    ASSERT_TRUE(print_journal());
    EXPECT_EQ(prints->last().layout, "r0denik");
    const QString text = prints->last_text();
    // Each search starts where the previous document was found, so a document printed too early is
    // missed and the test fails. Neighbouring rows of one document, such as the two of FO-OF-9,
    // may match the same spot.
    qsizetype at = 0;
    for (const QString& document : lines(JournalSelection{.periods = {201401, 201412}}.rows(kh), {DENIK::DOKLAD})) {
        at = text.indexOf(document, at);
        EXPECT_GE(at, 0) << qPrintable(document);
    }
    // The debit is the invoice's 100; the credits are 100 + 10 + 20 + 30 + 5 = 165.
    EXPECT_THAT(printed(), HasSubstr("Celkem 100,00 165,00"));

    JournalReport by_document_dates{.document_dates = true};
    ASSERT_TRUE(print_journal(by_document_dates));
    // This is the date of the cash receipt, which is stored with the document and not in the
    // journal row.
    EXPECT_THAT(printed(), HasSubstr("03.02.2014"));

    // No cash unit X9 exists, so the selection is empty and the report is refused with a message
    // instead of printing a blank page.
    JournalReport nothing{.selection = {.book = JournalBook::Cash, .unit = "X9"}};
    EXPECT_FALSE(print_journal(nothing));
    EXPECT_EQ(prompts.last_text(), "Žádné pohyby neodpovídají zadané podmínce.");
}

// Presents rows held in memory as a RowSource, so that all_values can read them and a listing in
// the same way. It owns the rows it is given.
struct MemoryRowsSource final : RowSource {
    explicit MemoryRowsSource(MemoryRows rows) : rows(std::move(rows)) {}
    int size() const override { return rows.record_count(); }
    // A RowSource counts from 0, MemoryRows from 1.
    Row row(int index) const override { return rows.read(index + 1); }
    MemoryRows rows;
};

/// Every value of every row, one line a row.
QStringList all_values(const RowSource& rows) {
    // Values are taken in the column order of each row's own schema, so two sources match only if
    // their columns, values and row order agree.
    QStringList lines;
    for (int index = 0; index < rows.size(); ++index) {
        const Row row = rows.row(index);
        QStringList values;
        for (int column = 0; column < int(row.schema()->columns().size()); ++column)
            values << row.value(column).to_text();
        lines << values.join('|');
    }
    return lines;
}

TEST_F(JournalPrint, ItsRowsAreThoseOfTheListingAlsoOverManyBlocks) {
    // Documents of every kind, in no order, and more rows than are read at once.
    for (int document = 2; document <= 40; ++document)
        add(POKLADNA::table, {{POKLADNA::ID, QString("P%1").arg(document)},
                              {POKLADNA::OZNPO, document % 3 ? "P1" : "P2"},
                              {POKLADNA::CVUPO, document},
                              {POKLADNA::DATPO, Date(2014, 1 + document % 12, 5)},
                              {POKLADNA::NAZPO, QString("Plátce %1").arg(document)}});
    for (int line = 0; line < 700; ++line) {
        // Steps through the five kinds in the order 0, 2, 4, 1, 3, so neighbouring rows belong to
        // different kinds of document.
        const int kind = line * 7 % 5;
        // The factor yields 0, 13 or 26, so the rows use the receipts P2, P15 and P28. Of these
        // P15 belongs to unit P2, the others to unit P1.
        const QString cash = QString("P%1").arg(2 + line * 13 % 39);
        post(201401 + line * 5 % 12, 31100 + line % 3, line, 0,
             kind == 0   ? Values{{DTYP, "PO"}, {DID, cash}}
             : kind == 1 ? Values{{DTYP, "PO"}, {DID, cash}, {STYP, "FO"}, {SID, "O1"}}
             : kind == 2 ? Values{{DTYP, "BA"}, {DID, "B1"}, {STYP, "FO"}, {SID, "O1"}}
             : kind == 3 ? Values{{DTYP, "UC"}, {STYP, "FO"}, {SID, "O1"}}
                         : Values{{DTYP, "FO"}, {DID, "O1"}, {POZN, "vlastní text"}});
    }
    for (const JournalSelection& selection :
         {JournalSelection{.periods = {201401, 201412}}, JournalSelection{.book = JournalBook::Cash, .unit = "P2"},
          JournalSelection{.book = JournalBook::Cash, .days = JournalSelection::Days{{2014, 3, 1}, {2014, 6, 30}}}}) {
        const QStringList listed = all_values(*selection.listing(kh));
        EXPECT_EQ(listed, all_values(MemoryRowsSource(selection.rows(kh))));
        // Keeps two equally empty or short results from passing. The whole year has the 700 rows
        // made here and the 6 of the fixture; the two cash selections are narrower and need more
        // than 20.
        EXPECT_GT(listed.size(), selection.unit.isEmpty() && !selection.days ? 700 : 20);
    }

    // What another station changes after the listing is made prints in its place.
    const JournalSelection year{.periods = {201401, 201412}};
    const auto listing = year.listing(kh);
    const auto other = second_station();
    Table& journal = other->kh.table(table);
    journal.update(journal.read(600).set(POZN, "opraveno"));
    // Despite its name this is read after the update, so it holds the new text. The listing made
    // earlier must show the same, which it can do only by reading the row when it is asked for.
    const QStringList before = all_values(MemoryRowsSource(year.rows(kh)));
    EXPECT_EQ(all_values(*listing), before);
    EXPECT_TRUE(before.join('\n').contains("opraveno"));
}

struct LongJournal : LedgerFixture {
    void post_lines(int count) {
        Table& journal = kh.table(table);
        // All lines go in as one unit, so a failure leaves none of them behind.
        journal.all_or_nothing([&] {
            for (int line = 0; line < count; ++line)
                journal.append(journal.blank()
                                   .set(OBDOBI, 201401 + line / 2 % 12)
                                   .set(UCET, line % 2 ? 31100 : 60200)
                                   .set(line % 2 ? MD : DAL, Decimal::from_units(100 + line / 2, 2))
                                   .set(DTYP, "ID")
                                   .set(DID, QString("I%1").arg(line / 2))
                                   .set(POZN, QString("Řádek deníku číslo %1").arg(line)));
        });
    }
    // Gives the peak memory of one print in kB, or no value where the peak cannot be reset.
    std::optional<qint64> peak_kb_of(const std::function<bool()>& print) {
        return print_peak_kb(station, path("journal.pdf"), print);
    }
};

TEST_F(LongJournal, APrintTakesNoMoreMemoryForTenTimesTheLines) {
    if (under_address_sanitizer)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
    // Each entry builds its report anew when it is called, so the same list serves both the short
    // and the long journal.
    const std::pair<const char*, std::function<bool()>> prints[] = {
        {"the journal",
         [&] {
             JournalReport report;
             report.selection.periods = {201401, 201412};
             return report.tiskni(kh);
         }},
        {"the general ledger's items of the year",
         [&] { return GeneralLedger{.bounds = {.obdobi = 201412}, .shape = LedgerShape::ItemsOfYear}.tiskni(kh); }},
        {"the movements of an account",
         [&] {
             JournalReport report{.shape = JournalShape::Movements};
             report.selection.periods = {201401, 201412};
             report.selection.account = {{31100}};
             return report.tiskni(kh);
         }},
        {"the journal's turnovers",
         [&] {
             JournalReport report{.shape = JournalShape::TurnoversByCentre};
             report.selection.periods = {201401, 201412};
             return report.tiskni(kh);
         }},
        {"the unbalanced documents, of which there are none",
         [&] {
             JournalReport report{.shape = JournalShape::UnbalancedDocuments};
             report.selection.periods = {201401, 201412};
             return report.tiskni(kh);
         }},
    };
    constexpr int short_journal = 1'500;
    // All short peaks are taken before the journal grows.
    post_lines(short_journal);
    std::vector<qint64> short_peaks;
    for (const auto& [name, print] : prints) {
        const std::optional<qint64> peak = peak_kb_of(print);
        ASSERT_TRUE(peak) << "the peak memory cannot be reset here";
        short_peaks.push_back(*peak);
    }
    // Adds 13,500 lines to the 1,500, ten times as many in all.
    post_lines(9 * short_journal);
    for (std::size_t index = 0; index < std::size(prints); ++index) {
        // The limit of 2,000 kB lies well below what holding anything sizeable would cost: even
        // 0.4 kB a line comes to 5,400 kB over the 13,500 added lines.
        const qint64 long_peak = peak_kb_of(prints[index].second).value_or(0);
        // Holding the rows took some 2.3 kB a line of the journal and 1.5 kB of the ledger, 20 to 31 MB more for the
        // longer journal, and keeping the running sums of every row some 0.4 kB; the turnovers and movements held every
        // row of the selection, the unbalanced documents a row of each document. What a print keeps of each row
        // (where it is stored, and the page it lies on) comes to a few hundred kB.
        EXPECT_LT(long_peak, short_peaks[index] + 2'000)
            << prints[index].first << ": " << short_peaks[index] << " kB for the short journal, " << long_peak << " kB";
    }
}

TEST_F(LongJournal, AnExportTakesNoMoreMemoryForTenTimesTheLines) {
    if (under_address_sanitizer)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
    // All exports write to this one path, one after another.
    const QString file = path("export.xls");
    const std::pair<const char*, std::function<bool()>> exports[] = {
        {"the journal",
         [&] {
             JournalReport report;
             report.selection.periods = {201401, 201412};
             return report.tiskni(kh, file);
         }},
        {"the general ledger's items of the year",
         [&] {
             const GeneralLedger ledger{
                 .bounds = {.obdobi = 201412}, .shape = LedgerShape::ItemsOfYear, .formatted = true};
             return ledger.tiskni(kh, file);
         }},
        {"the movements of an account",
         [&] {
             JournalReport report{.shape = JournalShape::Movements};
             report.selection.periods = {201401, 201412};
             report.selection.account = {{31100}};
             return report.tiskni(kh, file);
         }},
    };
    // One standing answer covers whatever the six exports ask, three for each length of the
    // journal.
    prompts.standing_answer = Answer::Yes;
    // Measures the exports in turn. An empty result means that the peak could not be reset, which
    // the caller tests for.
    const auto peaks = [&] {
        std::vector<qint64> found;
        for (const auto& [name, write] : exports) {
            // The file of the preceding export is removed first; otherwise the check for its
            // existence below could pass on the old one.
            QFile::remove(file);
            // The qualified name is needed because the fixture's own member peak_kb_of, which
            // measures a print, would be found first.
            const std::optional<qint64> peak = vorn::peak_kb_of([&] { EXPECT_TRUE(write()) << name; });
            if (!peak)
                return std::vector<qint64>();
            EXPECT_TRUE(QFile::exists(file)) << name;
            found.push_back(*peak);
        }
        return found;
    };
    constexpr int short_journal = 1'500;
    post_lines(short_journal);
    const std::vector<qint64> short_peaks = peaks();
    ASSERT_FALSE(short_peaks.empty()) << "the peak memory cannot be reset here";
    post_lines(9 * short_journal);
    const std::vector<qint64> long_peaks = peaks();
    // Guards the indexing below, since the second measurement could also come back empty.
    ASSERT_EQ(long_peaks.size(), std::size(exports));
    for (std::size_t index = 0; index < std::size(exports); ++index) {
        // Holding the rows and the workbook's cells took some 4 kB a line.
        EXPECT_LT(long_peaks[index], short_peaks[index] + 2'000)
            << exports[index].first << ": " << short_peaks[index] << " kB for the short journal, " << long_peaks[index]
            << " kB";
    }
}

}
}
