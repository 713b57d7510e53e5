"""The include check, run by the build on a small project of its own targets: `low`, `high` built on it, and one target
for each way of reading a file that the layers forbid, built on `low` alone."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

# The project whose build functions and check are tried, and the compiler that it builds with.
PROJECT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
COMPILER = sys.argv.pop(1) if len(sys.argv) > 1 else "clang++-19"

# Each target reads what it may not in one way of its own.
FORBIDDEN = {
    "quoted": '#include "high/b.h"',
    "angled": "#include <high/b.h>",
    "relative": '#include "../high/b.h"',
    "spaced": "  #  include <high/../high/b.h>",
    "commented": '/**/ #include "high/b.h"',
    "digraph": '%:include "high/b.h"',
    "widget": "#include <QtWidgets/QWidget>",
}


class IncludeCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.write("src/low/a.h", "#pragma once\ninline int a() { return 1; }\n")
        cls.write("src/high/b.h", "#pragma once\ninline int b() { return 2; }\n")
        cls.write("src/high/b.cpp", '#include "high/b.h"\n#include "low/a.h"\nint c() { return a() + b(); }\n')
        for name, line in FORBIDDEN.items():
            cls.write(f"src/{name}/c.cpp", f"{line}\nint {name}() {{ return 0; }}\n")
        cls.write("src/widget_linked/c.cpp", "int widget_linked() { return 0; }\n")
        cls.write("src/fine/c.cpp", "".join(line + "\n" for line in [
            '#include "low/a.h"', "#include <low/a.h>", '#include "../low/a.h"', "#include <vector>",
            "#include <QString>", "int fine() { return a(); }"]))
        # "high/b.h" from src/beside names its own src/beside/high/b.h before it names high's.
        cls.write("src/beside/high/b.h", "#pragma once\n")
        cls.write("src/beside/c.cpp", '#include "high/b.h"\nint beside() { return 0; }\n')
        targets = "".join(f"logic_library({name} src/{name} USES low)\n" for name in [*FORBIDDEN, "fine", "beside"])
        cls.write("CMakeLists.txt", f"""cmake_minimum_required(VERSION 3.25)
project(layers LANGUAGES CXX)
include({PROJECT}/cmake/toolchain.cmake)
include({PROJECT}/cmake/targets.cmake)
logic_library(low src/low)
logic_library(high src/high USES low)
{targets}logic_library(widget_linked src/widget_linked USES low Qt6::Widgets)
check_includes()
""")
        cls.build_folder = os.path.join(cls.folder, "build")
        subprocess.run(["cmake", "-S", cls.folder, "-B", cls.build_folder, "-G", "Ninja", "--log-level=WARNING",
                        f"-DCMAKE_CXX_COMPILER={COMPILER}"], check=True, capture_output=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    @classmethod
    def write(cls, path, text):
        os.makedirs(os.path.dirname(os.path.join(cls.folder, path)), exist_ok=True)
        with open(os.path.join(cls.folder, path), "w", encoding="utf-8") as file:
            file.write(text)

    def build(self, target):
        run = subprocess.run(["cmake", "--build", self.build_folder, "--target", target], capture_output=True,
                             text=True)
        return run.returncode, run.stdout + run.stderr

    def test_a_forbidden_read_fails_the_build_of_its_target_in_each_form(self):
        for name in FORBIDDEN:
            with self.subTest(target=name):
                returncode, output = self.build(name)
                self.assertNotEqual(returncode, 0)
                if name == "widget":
                    read = f"/QtWidgets/QWidget of Qt Widgets, which {name} does not link"
                else:
                    read = f"src/high/b.h of high, on which {name} does not build"
                self.assertIn(f"src/{name}/c.cpp: reads ", output)
                self.assertIn(read, output)
                self.assertIn(f"{name} crosses the layers", output)

    def test_a_logic_target_that_links_qt_widgets_fails(self):
        returncode, output = self.build("widget_linked")
        self.assertNotEqual(returncode, 0)
        self.assertIn("widget_linked: links Qt Widgets, which no logic target may", output)

    def test_reads_along_the_layers_pass(self):
        for name in ["fine", "beside", "high"]:
            with self.subTest(target=name):
                returncode, output = self.build(name)
                self.assertEqual(returncode, 0, output)


if __name__ == "__main__":
    unittest.main()
