#!/usr/bin/env python3
"""scripts/check-layers on a small project of its own, with one fault of each kind.

Each line that breaks a rule ends in "bad"; the same tree without those lines must pass, so a
check that reports nothing, or everything, fails here.
"""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "scripts/check-layers"

TREE = {
    "CMakeLists.txt": """\
cmake_minimum_required(VERSION 3.25)
project(fixture LANGUAGES CXX)
include_directories(${PROJECT_SOURCE_DIR})
foreach(folder platform/gdi platform/afx_core platform/afx platform/user image res tools/rc ui tests/ui stray)
    add_subdirectory(${folder})
endforeach()
add_custom_target(tables ALL COMMAND image_rc)
""",
    "platform/gdi/CMakeLists.txt": "add_library(gdi STATIC surfaces.cpp dib/reader.cpp)\n",
    "platform/gdi/gdi.h": "#pragma once\n",
    "platform/gdi/surfaces.cpp": """\
#include "platform/gdi/gdi.h"
#include "image/effects.h"  // bad
""",
    "platform/gdi/dib/reader.h": "#pragma once\n",
    "platform/gdi/dib/reader.cpp": """\
#include "platform/gdi/dib/reader.h"
#include "reader.h"  // bad
""",
    "platform/afx_core/CMakeLists.txt": "add_library(afx_core STATIC object.cpp)\n",
    "platform/afx_core/object.h": "#pragma once\n",
    "platform/afx_core/object.cpp": """\
#include "platform/afx_core/object.h"
#include "platform/user/user.h"  // bad
""",
    "platform/afx/CMakeLists.txt": """\
add_library(afx STATIC wnd.cpp)
target_link_libraries(afx PUBLIC afx_core user)
""",
    "platform/afx/afx.h": '#pragma once\n#include "platform/afx/wnd.h"\n',
    "platform/afx/wnd.h": "#pragma once\n",
    "platform/afx/wnd.cpp": """\
#include "platform/afx/wnd.h"
#include "platform/afx_core/object.h"
#include "platform/user/user.h"
#include <QWidget>  // bad
""",
    "platform/user/CMakeLists.txt": """\
add_library(user STATIC user.cpp)
target_link_libraries(user PUBLIC gdi)
target_link_libraries(user PRIVATE image)  # bad
""",
    "platform/user/user.h": """\
#pragma once
#include <QtWidgets/QWidget>
#include "platform/gdi/gdi.h"
""",
    "platform/user/styles.h": "#pragma once\n",
    "platform/user/user.cpp": '#include "platform/user/user.h"\n',
    "image/CMakeLists.txt": """\
add_library(image STATIC effects.cpp)
target_link_libraries(image PUBLIC gdi afx_core)
""",
    "image/effects.h": "#pragma once\n",
    "image/effects.cpp": """\
#include "image/effects.h"
#include <qglobal.h>  // bad
#include "platform/gdi/gdi.h"
#include "platform/gdi/dib/reader.h"  // bad
// #include "ui/dialog.h" is only a comment,
const char* kScript = R"rc(
#include "ui/dialog.h"
)rc";  /* and a raw string
#include "ui/dialog.h"
*/
const char* kPattern = "/* in a string opens no comment";
#include "ui/dialog.h"  // bad
/* the end of a comment */
""",
    # A tool that a custom command runs is an order of building, not a link.
    "res/CMakeLists.txt": """\
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/tables.cpp COMMAND image_rc DEPENDS image_rc)
add_library(res OBJECT ${CMAKE_CURRENT_BINARY_DIR}/tables.cpp)
target_link_libraries(res PUBLIC user)
""",
    "res/resource.h": "#pragma once\n",
    "res/app.rc": '#include "platform/user/styles.h"\n#include "res/resource.h"\n',
    "tools/rc/CMakeLists.txt": """\
add_library(rc_lib STATIC parser.cpp)
target_link_libraries(rc_lib PUBLIC gdi afx_core)
target_link_libraries(rc_lib PUBLIC user)  # bad
add_executable(image_rc main.cpp)
target_link_libraries(image_rc PRIVATE rc_lib)
""",
    "tools/rc/parser.cpp": '#include "platform/user/styles.h"\n#include "platform/afx_core/object.h"\n',
    "tools/rc/main.cpp": "int main() {}\n",
    "ui/CMakeLists.txt": """\
add_library(ui STATIC dialog.cpp)
target_link_libraries(ui PUBLIC afx image res)
""",
    "ui/dialog.h": "#pragma once\n",
    "ui/dialog.cpp": """\
#include "ui/dialog.h"
#include "platform/afx/afx.h"
#include "platform/afx/wnd.h"  // bad
#include "platform/gdi/gdi.h"
#include "res/resource.h"
""",
    "tests/ui/CMakeLists.txt": """\
add_executable(ui_tests dialog_test.cpp)
target_link_libraries(ui_tests PRIVATE ui)
""",
    "tests/ui/dialog_test.cpp": """\
#include "ui/dialog.h"
#include "tests/support/named_row.h"
#include "tests/image/picture.h"
#include <QPushButton>  // bad
""",
    "tests/support/named_row.h": "#pragma once\n",
    "tests/user/window_test.cpp": '#include <QTest>\n#include "platform/user/user.h"\n',
    "tests/afx_core/probe.h": "#pragma once\n",
    "tests/image/picture.h": "#pragma once\n",
    "tests/image/effects_test.cpp": """\
#include "image/effects.h"
#include "tests/afx_core/probe.h"
#include "platform/afx/wnd.h"  // bad
""",
    "stray/CMakeLists.txt": "add_library(stray STATIC stray.cpp)  # bad\n",
    "stray/stray.cpp": "// bad\n",
}

FINDINGS = """\
image/effects.cpp:2: #include <qglobal.h>: Qt outside the window layer (image)
image/effects.cpp:4: #include "platform/gdi/dib/reader.h": not an interface header of gdi, \
which image includes only through its interface
image/effects.cpp:12: #include "ui/dialog.h": image may not use ui
platform/afx_core/object.cpp:2: #include "platform/user/user.h": afx_core may not use user
platform/afx/wnd.cpp:4: #include <QWidget>: Qt outside the window layer (afx)
platform/gdi/surfaces.cpp:2: #include "image/effects.h": gdi may not use image
platform/gdi/dib/reader.cpp:2: #include "reader.h": not rooted at the repository's top folder
stray/stray.cpp:1: the folder is in no layer of scripts/check-layers
tests/image/effects_test.cpp:3: #include "platform/afx/wnd.h": tests/image may not use afx
tests/ui/dialog_test.cpp:4: #include <QPushButton>: Qt outside the window layer (tests/ui)
ui/dialog.cpp:3: #include "platform/afx/wnd.h": not an interface header of afx, which ui \
includes only through its interface
tools/rc/CMakeLists.txt:3: target rc_lib (rc) links user (user), which rc may not use
platform/user/CMakeLists.txt:3: target user (user) links image (image), which user may not use
stray/CMakeLists.txt:1: target stray is in no layer
"""


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="check_layers_"))
        self.addCleanup(shutil.rmtree, self.folder)

    def run_check(self, tree):
        source = self.folder / "source"
        shutil.rmtree(source, ignore_errors=True)
        for path, text in tree.items():
            (source / path).parent.mkdir(parents=True, exist_ok=True)
            (source / path).write_text(text)
        return subprocess.run([sys.executable, str(CHECK), str(source), "--build-dir",
                               str(self.folder / "build")], capture_output=True, text=True)

    def test_names_each_fault_where_it_is_written(self):
        result = self.run_check(TREE)
        self.assertEqual(sorted(result.stdout.splitlines()), sorted(FINDINGS.splitlines()),
                         result.stderr)
        self.assertEqual(result.returncode, 1)

    def test_the_same_tree_without_its_faults_passes(self):
        clean = {path: "".join(line for line in text.splitlines(keepends=True)
                               if not line.rstrip().endswith("bad"))
                 for path, text in TREE.items() if not path.startswith("stray/")}
        clean["CMakeLists.txt"] = clean["CMakeLists.txt"].replace(" stray)", ")")
        result = self.run_check(clean)
        self.assertEqual((result.returncode, result.stdout), (0, ""), result.stderr)

    def test_a_project_that_does_not_configure_stops_the_check(self):
        tree = dict(TREE)
        tree["platform/afx_core/CMakeLists.txt"] = "add_library(afx_core STATIC missing.cpp)\n"
        result = self.run_check(tree)
        self.assertEqual((result.returncode, result.stdout), (2, ""))
        self.assertIn("cmake could not configure the project", result.stderr)


if __name__ == "__main__":
    unittest.main()
