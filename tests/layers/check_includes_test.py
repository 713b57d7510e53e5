"""The include check on a small tree of two targets, `low` and `high`, of which only `high` uses the other."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../cmake/check_includes.py")


class IncludeCheckTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        for path in ["src/low/a.h", "src/high/b.h"]:
            self.write(path, "#pragma once\n")
        with open(os.path.join(self.root, "layers.txt"), "w", encoding="utf-8") as graph:
            graph.write(f"low|folder|{self.root}/src/low||\n")
            graph.write(f"high|folder|{self.root}/src/high||low\n")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, text):
        os.makedirs(os.path.dirname(os.path.join(self.root, path)), exist_ok=True)
        with open(os.path.join(self.root, path), "w", encoding="utf-8") as file:
            file.write(text)

    def check(self, path, lines):
        self.write(path, "".join(line + "\n" for line in lines))
        run = subprocess.run([sys.executable, CHECKER, os.path.join(self.root, "layers.txt"),
                              os.path.join(self.root, "src")], capture_output=True, text=True)
        return run.returncode, [line for line in run.stderr.splitlines() if line.startswith("src/")]

    def test_an_include_against_the_layers_fails_in_each_form(self):
        for line in ['#include "high/b.h"', "#include <high/b.h>", '#include "../high/b.h"', "  #  include <high/../high/b.h>"]:
            with self.subTest(line=line):
                returncode, faults = self.check("src/low/c.cpp", [line])
                self.assertEqual(returncode, 1)
                self.assertEqual(len(faults), 1)
                self.assertIn("src/low/c.cpp:1: includes", faults[0])
                self.assertIn("of high, on which low does not build", faults[0])

    def test_includes_along_the_layers_pass(self):
        lines = ['#include "low/a.h"', "#include <low/a.h>", '#include "../low/a.h"', '#include "b.h"',
                 "#include <vector>", '#include "missing.h"']
        returncode, faults = self.check("src/high/c.cpp", lines)
        self.assertEqual((returncode, faults), (0, []))

    def test_a_quoted_include_is_found_beside_its_file_first(self):
        # "high/b.h" from src/low names src/low/high/b.h, which is low's own, before it names high's.
        self.write("src/low/high/b.h", "#pragma once\n")
        self.assertEqual(self.check("src/low/c.cpp", ['#include "high/b.h"']), (0, []))
        self.assertEqual(self.check("src/low/c.cpp", ["#include <high/b.h>"])[0], 1)


if __name__ == "__main__":
    unittest.main()
