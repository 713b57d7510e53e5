"""Prints what the share test found: summary.py OUT WHERE... SECONDS.

OUT holds, for each folder the engine's tests ran on (local, share), the test program's output, its exit status, its
time and one file per counting station started, named START-CONNECTION and holding the numbers it saved."""

import pathlib
import re
import sys
from collections import Counter

out = pathlib.Path(sys.argv[1])
places = sys.argv[2:-1]
total_seconds = int(sys.argv[-1])
titles = {"local": "on the guest's local disk", "share": "on the share"}

RESULT = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] (\S+?)(?:, where .*)? \(\d+ ms\)$")
RUN = re.compile(r"^\[ RUN +\] (\S+)$")

passed = failed = 0
for place in places:
    if not (out / f"{place}.status").exists():
        print(f"xbase_tests {titles[place]}: the program did not finish.")
        failed += 1
        continue
    status = int((out / f"{place}.status").read_text())
    seconds = int((out / f"{place}.seconds").read_text())
    results = {"OK": [], "FAILED": [], "SKIPPED": []}
    running = None
    for line in (out / f"{place}.log").read_text(errors="replace").splitlines():
        if match := RUN.match(line):
            running = match.group(1)
        elif match := RESULT.match(line):
            results[match.group(1)].append(match.group(2))
            running = None
    ran = len(results["OK"]) + len(results["FAILED"]) + (running is not None)
    print(f"xbase_tests {titles[place]}: {len(results['OK'])} of {ran} passed ({seconds} s).")
    for name in results["FAILED"]:
        print(f"    failed: {name}")
    if running:
        reason = "was stopped at its time limit" if status in (124, 137) else f"ended with status {status}"
        print(f"    unfinished: {running}, when the program {reason}")
    for name in results["SKIPPED"]:
        print(f"    skipped: {name}")
    passed += len(results["OK"])
    failed += ran - len(results["OK"])
    if status != 0 and ran == len(results["OK"]):
        print(f"    but the program ended with status {status}.")
        failed += 1

    stations = sorted((out / f"{place}.stations").glob("*-*"), key=lambda file: int(file.name.split("-")[0]))
    if stations:
        saves = {}  # for each connection, the numbers each of its stations saved, in the order they started
        for file in stations:
            saves.setdefault(file.name.split("-")[1], []).append(file.read_text().split())
        numbers = Counter(number for runs in saves.values() for saved in runs for number in saved)
        print(f"    counting stations {titles[place]}: {len(stations)} started; "
              f"{sum(1 for count in numbers.values() if count > 1)} numbers confirmed twice.")
        for connection, runs in sorted(saves.items()):
            print(f"        through connection {connection}: {sum(map(len, runs))} saves, by station "
                  + " ".join(str(len(saved)) for saved in runs))

print(f"The share test took {total_seconds} s in all.")
print(f"share: {passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
