// station_holder FOLDER STATION: logs in, holds the logical lock of POKLADNA, says "ready" and waits to be killed.

#include "dictionary/pokladna.h"
#include "support/test_installation.h"

#include <iostream>
#include <thread>

int main(int, char** arguments) {
    using namespace vorn;
    TestStation holder(arguments[1], Clock(), arguments[2]);
    const Lock lock = holder.kh.z_flock(POKLADNA::table, {.quiet = true});
    std::cout << (lock ? "ready" : "refused") << std::endl;
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
