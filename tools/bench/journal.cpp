#include "journal.h"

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
    return quint32(number) * 2654435761u;
}

}

QString journal_document(int index) {
    return "P_" + QString::number(scrambled(index / 2), 36).toUpper().rightJustified(9, '0');
}

Row journal_line(const RowSet& journal, int index) {
    using namespace HLAKNIF;
    const quint32 of_document = scrambled(index / 2) >> 8;
    const quint32 of_line = scrambled(index) >> 8;
    const Date date = Date(year, 1, 1) + int(of_document % 365);
    Row line = journal.blank();
    line.set(DAT, date).set(OBDOBI, year * 100 + date.month());
    line.set(UCET, synthetic_accounts[of_line / analytics % std::size(synthetic_accounts)] * 100 + of_line % analytics);
    line.set(index % 2 == 0 ? MD : DAL, Decimal::from_units(1 + of_document % 5'000'000, 2));
    line.set(POZN, QString("Účetní případ %1").arg(of_document)).set(UZIVATEL, 1);
    line.set(DTYP, "PO").set(DID, journal_document(index)).set(ID_OPERACE, journal_document(index));
    return line;
}

void fill_journal(Table& journal, int lines) {
    constexpr int batch = 20'000; // Keeps the memory small.
    for (int first = 0; first < lines; first += batch) {
        journal.all_or_nothing([&] {
            for (int index = first; index < std::min(first + batch, lines); ++index)
                journal.append(journal_line(journal, index));
        });
    }
}

QString journal_with_reference(TestInstallation& installation, int lines) {
    const QString reference = installation.path("reference.db");
    Table& journal = installation.kh.table(HLAKNIF::table);
    fill_journal(journal, lines);
    Sqlite(reference).copy("HLAKNIF", journal);
    installation.station.database().close_all();
    return reference;
}

void open_data_folder(Station& station, const QString& folder) {
    station.use_data_folder(QDir(folder).absolutePath());
    open_firm(station);
}

}
