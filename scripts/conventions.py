#!/usr/bin/env python3
"""The conventions of the tree that the compiler does not check: one copy of each shared helper,
writes through the transaction guard, one reference-list kit, test programs that take their
fixtures from tests/support, a business layer that never sees Qt Widgets, includes that never
climb a floor of docs/architecture.md, and each procedure, function, trigger and view of database/
defined in one file of its own, named after it, out of the numbered scripts of database/schema/.

Usage: conventions.py [--build DIR] [TREE]
TREE defaults to the project's root. With --build, the objects built there whose compile line
leaves Qt Widgets out are checked for any Qt Widgets header they reached, through Ninja's record of
their dependencies. Lists each finding as file:line and exits with 1 when there is any."""

import argparse
import json
import re
import subprocess
import sys
from pathlib import Path

# Where the program's code lives; tests are checked apart.
CODE = ("main", "shared", "platform", "libs", "addon", "bench")
SOURCES = (".cpp", ".h")

# The one home of each shared helper.
HELPERS = ("main/foundation/OutilsDonnees.h", "shared/OutilsRequetes.h")
KIT = ("main/foundation/ListeReference.", "main/foundation/DonneesReference.", "main/foundation/SaisieReference.",
       "main/foundation/VueReference.h")

# Local copies of the shared helpers, by what they do whatever their name: a text from UTF-8, a field
# by its name, a query closed and opened again.
LOCAL_COPIES = [
    (re.compile(r"\bQString\s+\w+\s*\(\s*const\s+char\s*\*\s*(\w+)\s*\)\s*\{\s*return\s+QString::fromUtf8\(\s*\1\s*\)\s*;\s*\}"),
     "local copy of S(): use donnees::S of OutilsDonnees.h"),
    (re.compile(r"\bQString\s+S\s*\(\s*const\s+char\s*\*\s*\w*\s*\)"), "local copy of S(): use donnees::S of OutilsDonnees.h"),
    (re.compile(r"\bTField\s*&\s*\w+\s*\(\s*(?:const\s+)?T\w*(?:DataSet|Query)\s*&\s*(\w+)\s*,\s*const\s+char\s*\*\s*(\w+)\s*\)\s*\{"
                r"\s*return\s+\1\s*\.\s*FieldByName\(\s*(?:QString::fromLatin1|QString::fromUtf8|QLatin1String)\(\s*\2\s*\)\s*\)\s*;\s*\}"),
     "local copy of Champ(): use donnees::Champ of OutilsDonnees.h"),
    (re.compile(r"\bvoid\s+\w+\s*\(\s*T\w*(?:DataSet|Query)\s*&\s*(\w+)\s*\)\s*\{\s*\1\s*\.\s*Close\(\s*\)\s*;\s*\1\s*\.\s*Open\(\s*\)\s*;\s*\}"),
     "local copy of Rouvrir(): use donnees::Rouvrir of OutilsDonnees.h"),
]
# A transaction begun or ended by hand, outside the guard of platform/data.
HAND_TRANSACTION = re.compile(r"(?:\.|->)\s*(?:StartTransaction\s*\(|Rollback\s*\(\s*\))")
# The reference-list kit written a second time: one of its classes, or its create/modify/delete trio.
KIT_CLASSES = re.compile(r"^\s*class\s+(TFrmListeReference|TListeReference|TDonneesReference|TSaisieReference|TVueListeReference)\b[^;]*$")
KIT_TRIO = [re.compile(r"virtual\s+void\s+%s\s*\(\s*\)\s*=\s*0" % n) for n in ("Creer", "Modifier", "Supprimer")]
# A test folder reaching into another one from its CMake file or an include.
OTHER_TEST_FOLDER_CMAKE = re.compile(r"\$\{CMAKE_CURRENT_SOURCE_DIR\}/\.\.|\$\{PROJECT_SOURCE_DIR\}/tests/(?!support\b)")
OTHER_TEST_FOLDER_INCLUDE = re.compile(r'^\s*#\s*include\s+"\.\./')
# The floors of the program: the table of this page, one row per folder.
ARCHITECTURE = "docs/architecture.md"
FLOOR_ROW = re.compile(r"^\|\s*`([\w./-]+?)/?`\s*\|\s*(\d+)\s*\|")
PEERS = 7
LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# A routine's definition in a file of database/: the name that follows CREATE (OR ALTER).
ROUTINE_DEFINITION = re.compile(r"^\s*(?:CREATE\s+OR\s+ALTER|CREATE|RECREATE)\s+(PROCEDURE|FUNCTION|TRIGGER|VIEW)\s+\"?([A-Za-z0-9_$]+)", re.I | re.M)
NUMBERED_SCRIPTS = "database/schema/"
WIDGETS_INCLUDE = re.compile(r"^\s*#\s*include\s*[<\"]Qt\s*Widgets/|^\s*#\s*include\s*[<\"]QtWidgets\s*[>\"]")


def files(root, folders, suffixes):
    for folder in folders:
        base = root / folder
        if base.is_dir():
            for path in sorted(base.rglob("*")):
                if path.is_file() and path.suffix in suffixes and "build" not in path.relative_to(root).parts[:1]:
                    yield path


def lines(path):
    try:
        return path.read_text(encoding="utf-8", errors="replace").splitlines()
    except OSError:
        return []


def check_code(root, found):
    for path in files(root, CODE + ("tests",), SOURCES):
        rel = path.relative_to(root).as_posix()
        text = lines(path)
        in_tests = rel.startswith("tests/")
        in_kit = rel.startswith(KIT)
        joined = "\n".join(text)
        if rel not in HELPERS:
            for pattern, message in LOCAL_COPIES:
                for match in pattern.finditer(joined):
                    found.append((rel, joined.count("\n", 0, match.start()) + 1, message))
        for number, line in enumerate(text, 1):
            if not in_tests and not rel.startswith("platform/data/") and HAND_TRANSACTION.search(line):
                found.append((rel, number, "transaction begun or ended by hand: use TTransactionGuard"))
            if not in_kit and KIT_CLASSES.search(line):
                found.append((rel, number, "second reference-list kit: use the one of main/foundation"))
            if in_tests and OTHER_TEST_FOLDER_INCLUDE.search(line):
                found.append((rel, number, "test source taken from another test folder: move it to tests/support"))
        if not in_kit and path.suffix == ".h":
            if all(p.search(joined) for p in KIT_TRIO):
                number = next(i for i, l in enumerate(text, 1) if KIT_TRIO[0].search(l))
                found.append((rel, number, "second reference-list kit: use the one of main/foundation"))


def check_test_cmake(root, found):
    for path in files(root, ("tests",), (".txt",)):
        if path.name != "CMakeLists.txt":
            continue
        rel = path.relative_to(root).as_posix()
        for number, line in enumerate(lines(path), 1):
            if OTHER_TEST_FOLDER_CMAKE.search(line):
                found.append((rel, number, "test program compiles a source of another test folder: move it to tests/support"))


def check_routines(root, found):
    """Each routine is defined in one file of database/, its own: database/<area>/<NAME>.sql."""
    definitions = {}
    for path in sorted((root / "database").rglob("*.sql")):
        rel = path.relative_to(root).as_posix()
        if path.parent == root / "database":
            found.append((rel, 1, "SQL script out of database/schema/: the build reads the numbered scripts there"))
        text = "\n".join(l if not l.lstrip().startswith("--") else "" for l in lines(path))
        for match in ROUTINE_DEFINITION.finditer(text):
            name = match.group(2).upper()
            number = text.count("\n", 0, match.start(2)) + 1
            definitions.setdefault(name, []).append((rel, number))
            if rel.startswith(NUMBERED_SCRIPTS):
                found.append((rel, number, f"routine {name} defined in a numbered script: give it its file database/<area>/{name}.sql"))
            elif path.stem.upper() != name:
                found.append((rel, number, f"routine {name} defined in a file named after another: database/<area>/{name}.sql"))
    for name, places in definitions.items():
        for rel, number in places[1:] if len(places) > 1 else []:
            found.append((rel, number, f"routine {name} defined in more than one file of database/ (first in {places[0][0]})"))


def floors(root):
    """The folders of the table with their floor, longest first, so that a sub-folder set on another
    floor than its parent is found before it."""
    table = [(m.group(1), int(m.group(2))) for line in lines(root / ARCHITECTURE) if (m := FLOOR_ROW.search(line))]
    return sorted(table, key=lambda row: -len(row[0]))


def check_floors(root, found):
    table = floors(root)
    if not table:
        return

    def row_of(rel):
        return next(((folder, floor) for folder, floor in table if rel.startswith(folder + "/")), None)

    tops = sorted({folder.split("/")[0] for folder, _ in table})
    sources = [(path, path.relative_to(root).as_posix()) for path in files(root, tops, SOURCES)]
    # Headers are included by their bare name: each name is held by one folder of the tree.
    headers = {path.name: row_of(rel) for path, rel in sources if path.suffix == ".h"}
    for path, rel in sources:
        row = row_of(rel)
        if row is None:
            continue
        for number, line in enumerate(lines(path), 1):
            m = LOCAL_INCLUDE.search(line)
            if not m or (path.parent / m.group(1)).is_file():
                continue
            target = headers.get(Path(m.group(1)).name)
            if target is None or target[0] == row[0]:
                continue
            if target[1] > row[1]:
                found.append((rel, number, f"include climbs from floor {row[1]} ({row[0]}) to floor {target[1]} ({target[0]})"))
            elif target[1] == row[1] == PEERS:
                found.append((rel, number, f"include crosses between floor-{PEERS} peers ({row[0]} to {target[0]})"))


def check_core(root, build, found):
    """The objects of the business layer (a <name>_core library, or any compiled without Qt Widgets
    on its path) read no Qt Widgets header, however reached; each line of the project's sources
    they read that includes one is listed."""
    commands = json.loads((build / "compile_commands.json").read_text())
    core = {}
    for entry in commands:
        command = entry.get("command") or " ".join(entry.get("arguments", []))
        output = re.search(r"\s-o\s+(\S+)", command)
        source = Path(entry["file"]).resolve()
        if output and source.is_relative_to(root) and ("_core.dir/" in output.group(1) or "QtWidgets" not in command):
            core[output.group(1)] = source
    deps = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], capture_output=True, text=True, check=True).stdout
    widgets_names = {p.name for p in (build / "sans-widgets" / "QtWidgets").glob("*")}
    angle = re.compile(r"^\s*#\s*include\s*<(?:QtWidgets/)?([\w.]+)>")
    reported = set()
    target, sources_read, widgets = None, [], False

    def widgets_line(line):
        m = angle.search(line)
        return WIDGETS_INCLUDE.search(line) or (m and m.group(1) in widgets_names)

    def close():
        if target in core and widgets:
            lines_found = [(read, number) for read in [core[target]] + sources_read for number, line in enumerate(lines(read), 1)
                           if widgets_line(line)]
            for read, number in lines_found or [(core[target], 1)]:
                if (read, number) not in reported:
                    reported.add((read, number))
                    found.append((read.relative_to(root).as_posix(), number, "Qt Widgets header in the business layer"))

    for raw in deps.splitlines():
        if raw and not raw[0].isspace():
            close()
            target, sources_read, widgets = raw.split(":")[0], [], False
        elif raw.strip():
            dep = Path(raw.strip())
            if "/QtWidgets/" in raw:
                widgets = True
            elif dep.suffix == ".h":
                resolved = (build / dep).resolve() if not dep.is_absolute() else dep
                if resolved.is_relative_to(root) and not resolved.is_relative_to(build.resolve()):
                    sources_read.append(resolved)
    close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tree", nargs="?", default=Path(__file__).resolve().parent.parent, type=Path)
    parser.add_argument("--build", type=Path)
    args = parser.parse_args()
    root = args.tree.resolve()
    found = []
    check_code(root, found)
    check_test_cmake(root, found)
    check_floors(root, found)
    check_routines(root, found)
    if args.build:
        check_core(root, args.build.resolve(), found)
    for rel, number, message in sorted(set(found)):
        print(f"{rel}:{number}: {message}")
    if found:
        print(f"{len(set(found))} convention(s) broken", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
