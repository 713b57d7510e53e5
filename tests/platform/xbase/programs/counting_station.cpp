// counting_station FOLDER draws numbers from a shared counter until it is killed. It stores each in two more tables,
// one of them in another folder every few times, and prints it once it is committed. With `--both` it raises a counter
// in each folder in every save, and adds a row beside each. `counting_station FOLDER --new`
// makes the folder with its tables and the counter, and ends.

#include "../table_fixture.h"

#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    using namespace vorn;
    if (argc > 2 && QByteArray(argv[2]) == "--new") {
        QDir().mkpath(QString::fromLocal8Bit(argv[1]) + "/other");
        for (const TableDeclaration& table : {ITEMS::table, ITEMS::second, ITEMS::elsewhere})
            create_table(QString::fromLocal8Bit(argv[1]) + '/' + table.file + ".DBF", Schema::make(table.columns));
        TableStation station(argv[1]);
        add_item(station.session.table(ITEMS::second), "counter");
        return 0;
    }
    TableStation station(argv[1]);
    const bool both = argc > 2 && QByteArray(argv[2]) == "--both";
    // A station waits as long for the counter's record as for its turn: on a busy file server a lock that a killed
    // station held may be let go of only seconds later.
    station.database.set_patience(std::chrono::minutes(1));
    station.session.set_lock_retries(600, std::chrono::milliseconds(100));
    while (both) {
        // Raises a counter in each folder and adds a row beside it.
        Transaction transaction(station.session);
        int number = 0;
        for (const TableDeclaration& declared : {ITEMS::second, ITEMS::elsewhere}) {
            Table& rows = station.session.table(declared);
            Row counter = rows.read(1);
            rows.update(counter.add(ITEMS::COUNT, 1));
            number = counter[ITEMS::COUNT];
            add_item(rows, "saved", number);
        }
        transaction.commit();
        std::printf("%d\n", number);
        std::fflush(stdout);
    }
    for (;;) {
        Transaction transaction(station.session);
        Table& counter = station.session.table(ITEMS::second);
        Row row = counter.read(1);
        counter.update(row.add(ITEMS::COUNT, 1));
        const int number = row[ITEMS::COUNT];
        add_item(station.items(), "drawn", number, QString::number(number));
        if (number % 4 == 0)
            add_item(station.session.table(ITEMS::elsewhere), "fourth", number);
        transaction.commit();
        std::printf("%d\n", number);
        std::fflush(stdout);
    }
}
