// The measure list-open: a window over a long table is opened, sorted by a column of Czech texts and painted.

#include "bench.h"
#include "dictionary/hlaknif.h"
#include "journal.h"
#include "sqlite.h"
#include "support/test_installation.h"
#include "ui/lists.h"

#include <QTimer>

namespace vorn {
namespace {

int listed_rows() {
    return sized(200'000, 2'000);
}

constexpr int text_column = 5;

/// Every run has a data session of its own, so it finds the table closed and no tag built.
int open_list(Station& station) {
    using namespace HLAKNIF;
    Kh kh(station);
    Cursor list(kh.table(table));
    FrmModal window(kh, "list", "Deník");
    KhGrid& rows = grid(list, {column("Období", OBDOBI, "9999/99"), column("Datum", DAT), column("Účet", UCET),
                               column("Má dáti", MD), column("Dal", DAL), column("Poznámka", POZN).sorts()});
    window.add({rows.lines(30)});
    QTimer::singleShot(0, &window, [&] {
        window.perform([&] { rows.reorder(text_column); });
        window.grab();
        window.release();
    });
    window.run();
    return list.size();
}

int fetch_ordered(const QString& path) {
    Sqlite sqlite(path);
    Sqlite::Statement select(sqlite, "SELECT OBDOBI, DAT, UCET, MD, DAL, POZN FROM HLAKNIF ORDER BY POZN");
    int count = 0;
    while (select.step())
        count += sqlite3_column_text(select.handle(), text_column) != nullptr;
    return count;
}

const Measure list_open("list-open", [] {
    TestInstallation installation;
    const QString reference = journal_with_reference(installation, listed_rows());
    // SQLite orders by bytes, which is less work than the Czech order.
    return in_turns([&] { require_agreement(open_list(installation.station) == listed_rows()); },
                    [&] { require_agreement(fetch_ordered(reference) == listed_rows()); });
});

}
}
