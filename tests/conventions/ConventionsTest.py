"""The conventions check run on small scratch trees: each broken convention is found and listed with
its file and line, and a tree that keeps them passes."""

import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

CHECK = Path(os.environ.get("CONVENTIONS", Path(__file__).resolve().parents[2] / "scripts" / "conventions.py"))

SHARED_HELPERS = """\
#pragma once
namespace donnees {
inline QString S(const char* Texte)
{
    return QString::fromUtf8(Texte);
}
}
"""

DATA_MODULE = """\
#include "MVentes.h"

#include "OutilsDonnees.h"

using donnees::S;

void TMdVentes::Valider()
{
    Requete.ExecSQL(S("UPDATE FACTDEV SET DF_VALIDE = 'T'"));
}
"""


def run_check(root, *options):
    result = subprocess.run([sys.executable, str(CHECK), *options, str(root)], capture_output=True, text=True)
    return result.returncode, result.stdout


class ScratchTree(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix="conventions-"))
        self.addCleanup(shutil.rmtree, self.root)
        self.write("main/foundation/OutilsDonnees.h", SHARED_HELPERS)
        self.write("main/sales/MVentes.cpp", DATA_MODULE)
        self.write("tests/main/sales/CMakeLists.txt", "project_test(main_sales_tests LABEL sales DEPENDS test_support_sales)\n")

    def write(self, relative, text):
        path = self.root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(textwrap.dedent(text), encoding="utf-8")

    def test_a_tree_that_keeps_the_conventions_passes(self):
        self.assertEqual(run_check(self.root), (0, ""))

    def test_each_broken_convention_is_listed_with_its_file_and_line(self):
        # The file, the text written at line 2 of it (after a first line), and what the check says.
        cases = [
            ("main/sales/MFactures.cpp", "QString S(const char* texte)\n{\n    return QString::fromUtf8(texte);\n}\n", "local copy of S()"),
            ("main/sales/MFactures.cpp", "static QString S(const char* t) { return QString::fromUtf8(t); }\n", "local copy of S()"),
            ("main/charges/MAccre.cpp", "QString Texte(const char* Utf8)\n{\n    return QString::fromUtf8(Utf8);\n}\n", "local copy of S()"),
            ("tests/main/sales/ListeTest.cpp", "QString S(const char* Texte)\n{\n    return QString::fromUtf8(Texte);\n}\n", "local copy of S()"),
            ("main/payments/MBanque.cpp", "TField& Champ(TDataSet& DataSet, const char* Nom)\n{\n    return DataSet.FieldByName(QString::fromLatin1(Nom));\n}\n",
             "local copy of Champ()"),
            ("main/customers/FClient.cpp", "void Rouvrir(TSQuery& Requete)\n{\n    Requete.Close();\n    Requete.Open();\n}\n", "local copy of Rouvrir()"),
            ("main/sales/MLot.cpp", "    MdBaseFactDev->VaDovuzADO.StartTransaction();\n", "transaction begun or ended by hand"),
            ("main/sales/MLot.cpp", "    base->Rollback();\n", "transaction begun or ended by hand"),
            ("main/setup/Unites.h", "class TListeReference : public QDialog {\n", "second reference-list kit"),
            ("tests/main/printing/CMakeLists.txt", "target_sources(t PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../sales/FacturesFixture.cpp)\n",
             "another test folder"),
            ("tests/main/printing/EditionTest.cpp", '#include "../sales/FacturesFixture.h"\n', "another test folder"),
        ]
        for relative, text, message in cases:
            with self.subTest(relative=relative, text=text):
                self.write(relative, "// first line\n" + text)
                code, listed = run_check(self.root)
                (self.root / relative).unlink()
                self.assertEqual(code, 1)
                self.assertEqual([l for l in listed.splitlines() if not (l.startswith(f"{relative}:2: ") and message in l)], [])

    def test_a_local_s_added_to_a_data_module_fails_the_check(self):
        self.write("main/sales/MVentes.cpp", DATA_MODULE.replace(
            "using donnees::S;\n", "namespace {\n\nQString S(const char* Texte)\n{\n    return QString::fromUtf8(Texte);\n}\n\n} // namespace\n"))
        self.assertEqual(run_check(self.root), (1, "main/sales/MVentes.cpp:7: local copy of S(): use donnees::S of OutilsDonnees.h\n"))

    def test_what_the_conventions_allow_passes(self):
        # A field's text by another signature, the guard's own commit, a test that holds a lock of
        # another workstation by hand, and the kit itself.
        self.write("main/setup/MControles.cpp", "QString Texte(const TDataSet& ds, const char* colonne);\n    transaction.Commit();\n")
        self.write("tests/main/sales/VerrouTest.cpp", "    autre.StartTransaction();\n    autre.Rollback();\n")
        self.write("main/foundation/ListeReference.h", "class TListeReference : public TFrmListeReference {\n")
        self.write("tests/main/accounting/CMakeLists.txt", "target_include_directories(t PRIVATE ${PROJECT_SOURCE_DIR}/main/accounting)\n")
        self.assertEqual(run_check(self.root), (0, ""))


PROCEDURE = """\
-- The day's receipts.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE RECETTES_JOUR (JOUR DATE)
RETURNS (MONTANT DOUBLE PRECISION)
AS
BEGIN
  SELECT SUM(RC_MONTANT) FROM RECETTE WHERE RC_DATE = :JOUR INTO :MONTANT;
END^

SET TERM ; ^
"""


class ScratchDatabase(unittest.TestCase):
    """The routines of database/: one file each, named after it, none in a numbered script."""

    write = ScratchTree.write

    def setUp(self):
        ScratchTree.setUp(self)
        self.write("database/payments/RECETTES_JOUR.sql", PROCEDURE)
        self.write("database/schema/010_receipts.sql", "CREATE TABLE RECETTE (RC_DATE DATE, RC_MONTANT DOUBLE PRECISION);\n"
                   "-- CREATE VIEW V_RECETTES is read from RECETTE;\n")

    def test_one_file_a_routine_passes(self):
        self.assertEqual(run_check(self.root), (0, ""))

    def test_a_second_definition_is_listed_at_its_line(self):
        cases = [
            ("database/schema/520_receipts_by_day.sql", "routine RECETTES_JOUR defined in a numbered script"),
            ("database/sales/RECETTES_JOUR.sql", "routine RECETTES_JOUR defined in more than one file of database/ "
                                                 "(first in database/payments/RECETTES_JOUR.sql)"),
            ("database/payments/RECETTES_SEMAINE.sql", "routine RECETTES_JOUR defined in a file named after another"),
        ]
        for relative, message in cases:
            with self.subTest(relative=relative):
                self.write(relative, PROCEDURE)
                code, listed = run_check(self.root)
                (self.root / relative).unlink()
                self.assertEqual(code, 1)
                self.assertIn(f"{relative}:4: {message}", listed)
                self.assertEqual([l for l in listed.splitlines() if not l.startswith(f"{relative}:4: ")], [])

    def test_a_script_beside_the_numbered_ones_is_listed(self):
        self.write("database/520_receipts_index.sql", "CREATE INDEX IX_RECETTE_DATE ON RECETTE (RC_DATE);\n")
        self.assertEqual(run_check(self.root), (1, "database/520_receipts_index.sql:1: SQL script out of database/schema/: "
                                                   "the build reads the numbered scripts there\n"))


FLOORS = """\
# Architecture

| Folder | Floor | What it holds |
|---|---|---|
| `main/foundation/` | 2 | shared pieces |
| `main/articles/` | 3 | articles |
| `main/printing/` | 4 | layouts |
| `main/accounting/` | 5 | accounting services |
| `main/accounting/closing/` | 8 | year-end closing |
| `main/payments/` | 7 | payments |
| `main/purchases/` | 7 | purchases |
"""


class ScratchFloors(unittest.TestCase):
    """The floors read from the architecture page's table, on a scratch tree with one header in each
    folder."""

    write = ScratchTree.write

    def setUp(self):
        ScratchTree.setUp(self)
        self.write("docs/architecture.md", FLOORS)
        for header in ("main/foundation/Globales.h", "main/articles/MArticles.h", "main/printing/editions/FEArticles.h",
                       "main/accounting/MExercice.h", "main/accounting/closing/ClotureExercice.h", "main/payments/treasury/MBanque.h",
                       "main/purchases/expenses/MAchat.h"):
            self.write(header, "#pragma once\n")

    def test_an_include_that_climbs_a_floor_or_crosses_peers_is_listed_at_its_line(self):
        # The including file, the header it includes at its line 3, and what the check says.
        cases = [
            ("main/articles/FArticles.cpp", "FEArticles.h", "include climbs from floor 3 (main/articles) to floor 4 (main/printing)"),
            ("main/accounting/MJournal.cpp", "ClotureExercice.h",
             "include climbs from floor 5 (main/accounting) to floor 8 (main/accounting/closing)"),
            ("main/foundation/Outils.h", "MArticles.h", "include climbs from floor 2 (main/foundation) to floor 3 (main/articles)"),
            ("main/payments/lists/FRelance.cpp", "MAchat.h", "include crosses between floor-7 peers (main/payments to main/purchases)"),
        ]
        for relative, header, message in cases:
            with self.subTest(relative=relative):
                self.write(relative, f'// first line\n#include "Globales.h"\n#include "{header}"\n')
                code, listed = run_check(self.root)
                (self.root / relative).unlink()
                self.assertEqual((code, listed), (1, f"{relative}:3: {message}\n"))

    def test_includes_down_the_floors_within_a_folder_and_of_the_system_pass(self):
        self.write("main/accounting/closing/Cloture.cpp", '#include "ClotureExercice.h"\n#include "MExercice.h"\n#include "Globales.h"\n')
        self.write("main/payments/lists/FRelance.cpp", '#include "MBanque.h"\n#include "Locale.h"\n#include <QString>\n')
        self.write("main/payments/lists/Locale.h", "#pragma once\n")
        self.write("main/printing/editions/FEArticles.cpp", '#include "FEArticles.h"\n#include "MArticles.h"\n#include "Inconnu.h"\n')
        self.assertEqual(run_check(self.root), (0, ""))


@unittest.skipUnless(shutil.which("cmake") and shutil.which("ninja"), "needs CMake and Ninja")
class ScratchBuild(unittest.TestCase):
    """A business-layer library that reaches Qt Widgets through Qt's include root, built for real."""

    def test_a_widgets_include_in_a_core_source_is_listed(self):
        root = Path(tempfile.mkdtemp(prefix="conventions-build-"))
        self.addCleanup(shutil.rmtree, root)
        (root / "main" / "sales").mkdir(parents=True)
        (root / "CMakeLists.txt").write_text(textwrap.dedent("""\
            cmake_minimum_required(VERSION 3.25)
            project(Scratch LANGUAGES CXX)
            set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
            find_package(Qt6 REQUIRED COMPONENTS Core Widgets)
            add_library(main_sales_core STATIC main/sales/MVentes.cpp main/sales/VueVentes.h)
            target_link_libraries(main_sales_core PUBLIC Qt6::Core)
            add_library(main_sales STATIC main/sales/FVentes.cpp)
            target_link_libraries(main_sales PUBLIC Qt6::Widgets)
            """))
        (root / "main/sales/VueVentes.h").write_text("#pragma once\n\n#include <QtWidgets/QWidget>\n")
        (root / "main/sales/MVentes.cpp").write_text('#include "VueVentes.h"\n\nint Ventes() { return 1; }\n')
        (root / "main/sales/FVentes.cpp").write_text("#include <QDialog>\n\nint Fenetre() { return 1; }\n")
        build = root / "build"
        subprocess.run(["cmake", "-S", str(root), "-B", str(build), "-G", "Ninja"], check=True, capture_output=True)
        subprocess.run(["cmake", "--build", str(build)], check=True, capture_output=True)
        self.assertEqual(run_check(root, "--build", str(build)), (1, "main/sales/VueVentes.h:3: Qt Widgets header in the business layer\n"))


@unittest.skipUnless(shutil.which("cmake") and shutil.which("ninja"), "needs CMake and Ninja")
class BusinessLayerBuild(unittest.TestCase):
    """A folder of screens built with the project's own library function: its business layer cannot
    compile a Qt Widgets header, even written with Qt's folder name."""

    def test_a_widgets_header_stops_the_business_layer_compile_and_qt_gui_does_not(self):
        root = Path(tempfile.mkdtemp(prefix="conventions-layer-"))
        self.addCleanup(shutil.rmtree, root)
        (root / "main" / "sales").mkdir(parents=True)
        (root / "pch.cpp").write_text("")
        (root / "CMakeLists.txt").write_text(textwrap.dedent(f"""\
            cmake_minimum_required(VERSION 3.25)
            project(Scratch LANGUAGES CXX)
            set(CMAKE_CXX_STANDARD 20)
            set(CMAKE_AUTOMOC ON)
            find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
            include({CHECK.parent.parent / "cmake" / "Project.cmake"})
            foreach(pch project_pch_core project_pch_widgets)
              add_library(${{pch}} STATIC pch.cpp)
              target_link_libraries(${{pch}} PUBLIC Qt6::Core)
              target_precompile_headers(${{pch}} PUBLIC <vector>)
            endforeach()
            add_subdirectory(main/sales)
            add_subdirectory(main/printing)
            """))
        (root / "main/sales/CMakeLists.txt").write_text("project_library(main_sales WIDGETS SCREENS F*)\n")
        # A folder without screens kept on Qt Core and Gui, reached by Qt Widgets through a library
        # it links.
        (root / "main/printing").mkdir(parents=True)
        (root / "main/printing/CMakeLists.txt").write_text("project_library(main_printing NO_WIDGETS DEPENDS main_sales)\n")
        (root / "main/printing/Bandeau.cpp").write_text("#include <QtWidgets/QWidget>\n\nint Bandeau() { return 1; }\n")
        (root / "main/printing/Totaux.cpp").write_text("#include <QImage>\n\nint TotauxEdition() { return QImage().width(); }\n")
        (root / "main/sales/MVentes.cpp").write_text("#include <QtWidgets/QWidget>\n\nint Ventes() { return 1; }\n")
        (root / "main/sales/MAvoirs.cpp").write_text("#include <QtWidgets/qdialog.h>\n\nint Avoirs() { return 1; }\n")
        (root / "main/sales/MTotaux.cpp").write_text("#include <QImage>\n#include <QString>\n\nint Totaux() { return QString().size(); }\n")
        (root / "main/sales/FVentes.cpp").write_text("#include <QDialog>\n\nint Fenetre() { return 1; }\n")
        build = root / "build"
        subprocess.run(["cmake", "-S", str(root), "-B", str(build), "-G", "Ninja"], check=True, capture_output=True)
        result = subprocess.run(["cmake", "--build", str(build), "--", "-k", "0"], capture_output=True, text=True)
        self.assertNotEqual(result.returncode, 0)
        for source in ("MVentes.cpp", "MAvoirs.cpp"):
            self.assertIn(f"FAILED: main/sales/CMakeFiles/main_sales_core.dir/{source}.o", result.stdout)
        self.assertIn("FAILED: main/printing/CMakeFiles/main_printing.dir/Bandeau.cpp.o", result.stdout)
        self.assertEqual(result.stdout.count("error: #error \"Qt Widgets is out of the business layer's reach\""), 3)
        self.assertTrue((build / "main/printing/CMakeFiles/main_printing.dir/Totaux.cpp.o").exists())
        self.assertTrue((build / "main/sales/CMakeFiles/main_sales_core.dir/MTotaux.cpp.o").exists())
        self.assertTrue((build / "main/sales/CMakeFiles/main_sales.dir/FVentes.cpp.o").exists())


if __name__ == "__main__":
    unittest.main()
