"""Prints what the share test found: summary.py OUT WHERE... SECONDS.

OUT holds, for each folder the engine's tests ran on (local, share), the logs of the runners that took its tests
(WHERE.RUNNER.log), the exit status of each test's program (WHERE.statuses: the test and its status, a line each), one
file per counting station started, named START-CONNECTION-FOLDER (a checksum of the folder it drew in) and holding
the numbers it saved, and for each runner its own status (runner.RUNNER.status: 124 where the time limit stopped it). The other test programs, run on the share, are
the place "programs", with a status for each shard. The measured saves lie in rates: the folder, the number of
stations at once, the seconds, the saves and the requests that the guest's connections sent to the server meanwhile, a
line each."""

import pathlib
import re
import sys
from collections import Counter

out = pathlib.Path(sys.argv[1])
places = sys.argv[2:-1]
total_seconds = int(sys.argv[-1])
titles = {"local": "on the guest's local disk", "share": "on the share"}
SLOWER = re.compile(r"^Slower here: (.*)$")

RESULT = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] (\S+?)(?:, where .*)? \((\d+) ms\)$")
RUN = re.compile(r"^\[ RUN +\] (\S+)$")

runner_statuses = [int(file.read_text()) for file in out.glob("runner.*.status")]
stopped = any(status in (124, 137) for status in runner_statuses)
runners = len(runner_statuses)

passed = failed = 0
for place in places:
    logs = sorted(out.glob(f"{place}.*.log"))
    title = ("The other programs' tests on the share, second stations through the second connection" if place ==
             "programs" else f"xbase_tests {titles[place]}")
    if not logs:
        print(f"{title}: no test ran.")
        failed += 1
        continue
    results = {"OK": [], "FAILED": [], "SKIPPED": []}
    unfinished = []
    slower = []
    milliseconds = 0
    for log in logs:
        running = None
        for line in log.read_text(errors="replace").splitlines():
            if match := SLOWER.match(line):
                slower.append(f"{running}: {match.group(1)}")
            elif match := RUN.match(line):
                if running:
                    unfinished.append(running)
                running = match.group(1)
            elif match := RESULT.match(line):
                results[match.group(1)].append(match.group(2))
                milliseconds += int(match.group(3))
                running = None
        if running:
            unfinished.append(running)
    ran = len(results["OK"]) + len(results["FAILED"]) + len(unfinished)
    print(f"{title}: {len(results['OK'])} of {ran} passed, "
          f"{len(results['SKIPPED'])} skipped ({milliseconds // 1000} s of tests).")
    for name in results["FAILED"]:
        print(f"    failed: {name}")
    for name in unfinished:
        print(f"    unfinished: {name}, when the program "
              + ("was stopped at its time limit" if stopped else "ended before the test did"))
    for name in results["SKIPPED"]:
        print(f"    skipped: {name}")
    for line in slower:
        print(f"    slower than its time limit, which is not enforced here: {line}")
    passed += len(results["OK"])
    failed += ran - len(results["OK"])
    statuses = out / f"{place}.statuses"
    for line in statuses.read_text().splitlines() if statuses.exists() else []:
        test, status = line.rsplit(" ", 1)
        # A shard of a program fails with any of its tests.
        if int(status) != 0 and not any(name == test or name.startswith(test + "/") for name in
                                        results["FAILED"] + unfinished) and not (place == "programs" and
                                                                                 results["FAILED"] + unfinished):
            print(f"    but the program of {test} ended with status {status}.")
            failed += 1

    stations = sorted((out / f"{place}.stations").glob("*-*"), key=lambda file: int(file.name.split("-")[0]))
    if stations:
        saves = {}  # for each connection, the numbers each of its stations saved, in the order they started
        numbers = Counter()  # how often each number was confirmed in each folder, where tests draw numbers anew
        for file in stations:
            start, connection, *folder = file.name.split("-")
            saved = file.read_text().split()
            saves.setdefault(connection, []).append(saved)
            numbers.update((tuple(folder), number) for number in saved)
        print(f"    counting stations {titles[place]}: {len(stations)} started; "
              f"{sum(1 for count in numbers.values() if count > 1)} numbers confirmed twice.")
        for connection, runs in sorted(saves.items()):
            print(f"        through connection {connection}: {sum(map(len, runs))} saves, by station "
                  + " ".join(str(len(saved)) for saved in runs))

rates = out / "rates"
if rates.exists():
    measured = {}
    for line in rates.read_text().splitlines():
        place, stations, seconds, saves, requests = line.split()
        # Only a share's saves go to the server.
        sent = f" ({int(requests) / int(saves):.1f} requests to the server a save)" if place == "share" and int(
            saves) else ""
        measured.setdefault(place, []).append(
            f"{'one station' if stations == '1' else stations + ' stations at once'} "
            f"{int(saves) / int(seconds):.1f}{sent}")
    print("Saves per second of counting stations: "
          + "; ".join(f"{titles[place]}: {', '.join(values)}" for place, values in measured.items()) + ".")

tests_seconds = out / "tests.seconds"
if tests_seconds.exists():
    print(f"The tests took {int(tests_seconds.read_text())} s with {runners} runners side by side.")
print(f"The share test took {total_seconds} s in all.")
print(f"share: {passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
