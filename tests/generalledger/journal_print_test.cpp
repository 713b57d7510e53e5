#include "frame/report_layouts.h"
#include "generalledger/general_ledger.h"
#include "generalledger/journal_report.h"
#include "journal_fixture.h"

#include <QFile>

namespace vorn {
namespace {

using namespace HLAKNIF;
using testing::HasSubstr;
using testing::Not;

struct JournalPrint : JournalFixture {
    bool print_journal(JournalReport report = {}) {
        report.selection.periods = {201401, 201412};
        return report.tiskni(kh);
    }
};

TEST_F(JournalPrint, PrintsTheSelectedRowsInTheOrderOfTheListing) {
    ASSERT_TRUE(print_journal());
    EXPECT_EQ(prints->last().layout, "r0denik");
    const QString text = prints->last_text();
    qsizetype at = 0;
    for (const QString& document : lines(JournalSelection{.periods = {201401, 201412}}.rows(kh), {DENIK::DOKLAD})) {
        at = text.indexOf(document, at);
        EXPECT_GE(at, 0) << qPrintable(document);
    }
    EXPECT_THAT(printed(), HasSubstr("Celkem 100,00 165,00"));

    JournalReport by_document_dates{.document_dates = true};
    ASSERT_TRUE(print_journal(by_document_dates));
    EXPECT_THAT(printed(), HasSubstr("03.02.2014"));

    JournalReport nothing{.selection = {.book = JournalBook::Cash, .unit = "X9"}};
    EXPECT_FALSE(print_journal(nothing));
    EXPECT_EQ(prompts.last_text(), "Žádné pohyby neodpovídají zadané podmínce.");
}

/// Kilobytes of a line of the process's status, such as "VmHWM".
qint64 status_kb(const QByteArray& name) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

/// Sends every print to a PDF file, as the print dialog does.
struct PrintToFile final : Printing {
    explicit PrintToFile(QString file) : path(std::move(file)) {}
    void print(Kh& kh, const PrintJob& job) override { export_report(kh, job, immediate_layout(kh, job), path); }
    QString path;
};

struct LongJournal : LedgerFixture {
    void post_lines(int count) {
        Table& journal = kh.table(table);
        journal.all_or_nothing([&] {
            for (int line = 0; line < count; ++line)
                journal.append(journal.blank()
                                   .set(OBDOBI, 201401 + line % 12)
                                   .set(UCET, line % 2 ? 31100 : 60200)
                                   .set(line % 2 ? MD : DAL, Decimal::from_units(100 + line, 2))
                                   .set(DTYP, "ID")
                                   .set(DID, QString("I%1").arg(line / 2))
                                   .set(POZN, QString("Řádek deníku číslo %1").arg(line)));
        });
    }
    /// How far the resident memory rose above where it stood while the print was made to a file; nothing when the peak
    /// cannot be reset here.
    std::optional<qint64> peak_kb_of(const std::function<bool()>& print) {
        station.plug<Printing>(std::make_shared<PrintToFile>(path("journal.pdf")));
        QFile::remove(path("journal.pdf"));
        QFile clear("/proc/self/clear_refs");
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            return std::nullopt;
        clear.close();
        const qint64 before = status_kb("VmRSS");
        EXPECT_TRUE(print());
        EXPECT_TRUE(QFile::exists(path("journal.pdf")));
        // The kernel counts the peak a little behind.
        return std::max<qint64>(0, status_kb("VmHWM") - before);
    }
};

TEST_F(LongJournal, APrintTakesNoMoreMemoryForTenTimesTheLines) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
#endif
#endif
    const std::pair<const char*, std::function<bool()>> prints[] = {
        {"the journal",
         [&] {
             JournalReport report;
             report.selection.periods = {201401, 201412};
             return report.tiskni(kh);
         }},
        {"the general ledger's items of the year",
         [&] { return GeneralLedger{.bounds = {.obdobi = 201412}, .shape = LedgerShape::ItemsOfYear}.tiskni(kh); }},
    };
    constexpr int short_journal = 1'500;
    post_lines(short_journal);
    std::vector<qint64> short_peaks;
    for (const auto& [name, print] : prints) {
        const std::optional<qint64> peak = peak_kb_of(print);
        ASSERT_TRUE(peak) << "the peak memory cannot be reset here";
        short_peaks.push_back(*peak);
    }
    post_lines(9 * short_journal);
    for (std::size_t index = 0; index < std::size(prints); ++index) {
        const qint64 long_peak = peak_kb_of(prints[index].second).value_or(0);
        // Holding the rows took some 2.3 kB a line of the journal and 1.5 kB of the ledger, 20 to 31 MB more for the
        // longer journal, and keeping the running sums of every row some 0.4 kB. What a print keeps of each row
        // (where it is stored, and the page it lies on) comes to a few hundred kB.
        EXPECT_LT(long_peak, short_peaks[index] + 2'000)
            << prints[index].first << ": " << short_peaks[index] << " kB for the short journal, " << long_peak << " kB";
    }
}

}
}
