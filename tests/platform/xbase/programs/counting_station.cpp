// counting_station FOLDER draws numbers from a shared counter until it is killed. It stores each in two more tables,
// one of them in another folder every few times, and prints it once it is committed.

#include "../table_fixture.h"

#include <cstdio>

int main(int, char** argv) {
    using namespace vorn;
    TableStation station(argv[1]);
    station.database.set_patience(std::chrono::minutes(1));
    station.session.set_lock_retries(100, std::chrono::milliseconds(100));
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
