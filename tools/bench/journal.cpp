/*
 * Makes up journal lines and invoices from their index alone, so the same size gives the same data
 * in every run. The two lines of a document share one scrambled number, from which their identity,
 * date and amount come. Tables are filled in batches, and the journal can also be copied to SQLite
 * for the measures to compare with.
 */
#include "journal.h"

#include "bench.h"

#include "dictionary/afm.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "frame/firm_values.h"
#include "sqlite.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

constexpr int year = 2014;
constexpr int synthetic_accounts[] = {211, 221, 311, 321, 343, 501, 518, 521, 602, 604};
constexpr int analytics = 30;

/// Different for different numbers, and in no order.
quint32 scrambled(int number) {
    // The factor is odd, so multiplying modulo 2^32 gives no two numbers the same value. Callers
    // that shift the result right by 8 keep 24 bits, which can repeat; identities use it
    // unshifted.
    return quint32(number) * 2654435761u;
}

}

int large_journal() {
    return sized(1'000'000, 2'000);
}

QString journal_document(int index) {
    return "P_" + QString::number(scrambled(index / 2), 36).toUpper().rightJustified(9, '0');
}

Row journal_line(const RowSet& journal, int index) {
    using namespace HLAKNIF;
    const quint32 of_document = scrambled(index / 2) >> 8;
    const quint32 of_line = scrambled(index) >> 8;
    // The remainder is 0 to 364, which keeps the date inside the 365 days of 2014.
    const Date date = Date(year, 1, 1) + int(of_document % 365);
    Row line = journal.blank();
    line.set(DAT, date).set(OBDOBI, year * 100 + date.month());
    // For index 1, `of_line` is 10368889: divided by 30 and taken modulo 10 it gives 9, which
    // picks 604, and the remainder 19 makes the account 60419.
    line.set(UCET, synthetic_accounts[of_line / analytics % std::size(synthetic_accounts)] * 100 + of_line % analytics);
    // The amount depends on the document, not the line, so MD of the even line equals DAL of the
    // odd one.
    line.set(index % 2 == 0 ? MD : DAL, Decimal::from_units(1 + of_document % 5'000'000, 2));
    line.set(POZN, QString("Účetní případ %1").arg(of_document)).set(UZIVATEL, 1);
    line.set(DTYP, "PO").set(DID, journal_document(index)).set(ID_OPERACE, journal_document(index));
    return line;
}

void fill_journal(Table& journal, int lines) {
    constexpr int batch = 20'000; // Keeps the memory small.
    // The batch is even, so a document's two lines fall into the same one. 45,000 lines make
    // batches of 20,000, 20,000 and 5,000.
    for (int first = 0; first < lines; first += batch) {
        journal.all_or_nothing([&] {
            for (int index = first; index < std::min(first + batch, lines); ++index)
                journal.append(journal_line(journal, index));
        });
    }
}

void fill_invoices(Table& invoices, Table& partners, int lines) {
    constexpr int partner_count = 2'000;
    const int count = lines / invoice_lines;
    partners.all_or_nothing([&] {
        for (int number = 1; number <= std::min(partner_count, count); ++number)
            partners.append(partners.blank()
                                .set(AFM::FCIS, number)
                                .set(AFM::FNA1, QString("Odběratel a dodavatel %1, s.r.o.").arg(number))
                                .set(AFM::FULI, QString("Dlouhá %1").arg(number % 300 + 1))
                                .set(AFM::FOBE, "Praha")
                                .set(AFM::FPSC, 11000 + number % 900)
                                .set(AFM::FICO, 10'000'000 + number));
    });
    constexpr int batch = 20'000;
    for (int first = 0; first < count; first += batch) {
        invoices.all_or_nothing([&] {
            for (int index = first; index < std::min(first + batch, count); ++index) {
                using namespace FAKTURY;
                const quint32 of_invoice = scrambled(index) >> 8;
                const bool issued = index % 2 == 0;
                const bool paid = index % 3 == 0;
                const int partner = 1 + int(of_invoice % partner_count);
                const Date issue = Date(year, 1, 1) + int(of_invoice % 365);
                const Decimal amount = Decimal::from_units(100 + of_invoice % 10'000'000, 2);
                // The base is rounded down and the tax is the difference, so the two add up to the
                // amount exactly: 121.00 splits into 100.00 and 21.00, and 1.00 into 0.82 and
                // 0.18.
                const Decimal base = Decimal::from_units((100 + of_invoice % 10'000'000) * 100 / 121, 2);
                // Indexes 0 and 1 both get number 1; the letter in front keeps the two IDs apart.
                const int number = index / 2 + 1;
                invoices.append(
                    invoices.blank()
                        .set(ID, QString(issued ? "O" : "D") + QString::number(number).rightJustified(10, '0'))
                        .set(SMEFA, issued ? "O" : "D")
                        .set(DRUFA, issued ? "OF" : "DF")
                        .set(OBDFA, year * 100 + issue.month())
                        .set(SBOFA, number % 999'999)
                        .set(CISFA, year * 1'000'000LL + number)
                        .set(CASFA, amount)
                        .set(CASFA2, base)
                        .set(DANFA2, amount - base)
                        .set(ZBYFA, paid ? Decimal() : amount)
                        .set(ZRUFA, paid)
                        .set(STAVFA, 2)
                        .set(ZUCFA, true)
                        .set(PRIFA, issue)
                        .set(DUZPFA, issue)
                        .set(DATFA, issue + 14)
                        .set(AD1FA, QString("Odběratel a dodavatel %1, s.r.o.").arg(partner))
                        .set(AD2FA, QString("Dodávka číslo %1").arg(of_invoice % 100'000))
                        .set(CFMFA, partner)
                        .set(ICOFA, 10'000'000 + partner)
                        .set(ANUFA, issued ? 31100 : 32100)
                        .set(STRFA, 1 + partner % 5)
                        .set(UZIVATEL, 1));
            }
        });
    }
}

QString journal_with_reference(TestInstallation& installation, int lines) {
    const QString reference = installation.path("reference.db");
    Table& journal = installation.kh.table(HLAKNIF::table);
    fill_journal(journal, lines);
    // The copy reads the open table, so it must come before `close_all`.
    Sqlite(reference).copy("HLAKNIF", journal);
    installation.station.database().close_all();
    return reference;
}

void open_data_folder(Station& station, const QString& folder) {
    station.use_data_folder(QDir(folder).absolutePath());
    open_firm(station);
}

}
