"""Prints a GoogleTest filter of the tests whose second station goes through a second connection on the share:
two_station_tests.py FOLDER... takes the test sources of each folder, and names each test that calls second_station()
in its body, and every test of a fixture that does so in its own definition."""

import pathlib
import re
import sys

FIXTURE = re.compile(r"^struct (\w+)\b[^;{]*\{(.*?)^\};", re.S | re.M)
TEST = re.compile(r"^TEST(?:_F|_P)?\((\w+), (\w+)\) \{(.*?)^\}", re.S | re.M)
USES = "second_station("

names = []
for folder in sys.argv[1:]:
    for source in sorted(pathlib.Path(folder).glob("*.cpp")):
        text = source.read_text(errors="replace")
        if USES not in text:
            continue
        fixtures = {match.group(1) for match in FIXTURE.finditer(text) if USES in match.group(2)}
        for match in TEST.finditer(text):
            suite, test, body = match.groups()
            if suite in fixtures:
                names.append(f"{suite}.*")
            elif USES in body:
                names.append(f"{suite}.{test}")
print(":".join(dict.fromkeys(names)) or "-*")
