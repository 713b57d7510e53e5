// lock_racer FOLDER STATION ROUNDS: adds one to the file "count" in each round, under the logical lock of POKLADNA.
// It fails when it was told anything, and says what on its error output; a lock that it did not get in time is only
// slower where time limits are only told.

#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "platform/base/files.h"
#include "support/scripted_prompts.h"
#include "support/time_limit.h"

#include <cstdio>
#include <fstream>
#include <thread>

int main(int, char** arguments) {
    using namespace vorn;
    ScriptedPrompts prompts;
    Station station(arguments[1], prompts, Clock(), arguments[2]);
    station.user.uz_cislo = 1;
    Kh kh(station);
    const QString counter = kh.paths().resolve("count");

    for (int rounds = std::stoi(arguments[3]); rounds > 0;) {
        const Lock lock = kh.z_flock(POKLADNA::table, {.quiet = true});
        if (!lock)
            continue;
        const int count = read_file(counter).toInt();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::ofstream(counter.toStdString()) << count + 1;
        --rounds;
    }
    bool failed = false;
    for (const Message& message : prompts.messages) {
        const bool slower = time_limits_only_told() && message.text.contains("se nepodařilo uzamknout");
        std::fprintf(stderr, "%s%s\n", slower ? "Slower here: " : "", qUtf8Printable(message.text));
        failed = failed || !slower;
    }
    return failed ? 1 : 0;
}
