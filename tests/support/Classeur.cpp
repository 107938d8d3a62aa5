/*
 * Has Python's spreadsheet libraries read and write workbooks for the tests, with the cells passed
 * as JSON. EcritParPython runs a script that writes one file, and ClasseurEcrit builds on it,
 * choosing the library by the extension. ClasseursHostiles combines these with raw bytes to fill a
 * folder with files that are hard to read. A case is listed only if its file could be written.
 */
#include "Classeur.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Reads the active sheet as an array of rows, each an array of cells, with null for an empty cell.
// With types, a text cell "C1" comes as ["C1", "s"]. A formula comes as its text and not as its
// result. A date has no JSON form, so it makes the script fail. When Python fails, the test
// records it and the array is empty.
QJsonArray LuParOpenpyxl(const QString& Fichier, CellulesLues Cellules)
{
    // Debian's interpreter, the one its python3-openpyxl package serves.
    const QString interprete = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    const QString cellule = Cellules == CellulesLues::AvecTypes ? QStringLiteral("[c.value, c.data_type]") : QStringLiteral("c.value");
    QProcess python;
    // Falls back on the python3 of the PATH when /usr/bin has none.
    python.start(interprete.isEmpty() ? QStringLiteral("python3") : interprete,
        {QStringLiteral("-c"),
            QStringLiteral("import json, sys, openpyxl\n"
                           "feuille = openpyxl.load_workbook(sys.argv[1]).active\n"
                           "print(json.dumps([[%1 for c in r] for r in feuille.iter_rows()]))\n")
                .arg(cellule),
            Fichier});
    EXPECT_TRUE(python.waitForFinished(-1));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Runs Script and waits without limit. Only a normal exit with code 0 counts; otherwise the
// failure is recorded with Python's error output and false is returned, so callers need not report
// it again.
bool EcritParPython(const QString& Script, const QString& Fichier, const QStringList& Autres)
{
    const QString interprete = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    QProcess python;
    // After -c, sys.argv[0] is "-c" itself, so the script finds Fichier in sys.argv[1] and the
    // first of Autres in sys.argv[2].
    python.start(interprete.isEmpty() ? QStringLiteral("python3") : interprete, QStringList{QStringLiteral("-c"), Script, Fichier} + Autres);
    const bool fini = python.waitForFinished(-1) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    if (!fini)
        ADD_FAILURE() << python.readAllStandardError().toStdString();
    return fini;
}

// Null values leave their cell unwritten. The rows travel as one command-line argument, whose
// length the system limits, so this suits small tables only.
bool ClasseurEcrit(const QString& Fichier, const QJsonArray& Lignes)
{
    const QString lignes = QString::fromUtf8(QJsonDocument(Lignes).toJson(QJsonDocument::Compact));
    // A name in ".xlsx" does not end with ".xls", so the test separates the two formats. xlwt
    // counts rows and columns from 0 and openpyxl from 1, hence the different enumerate calls.
    const QString script = Fichier.endsWith(QStringLiteral(".xls")) ? QStringLiteral("import json, sys, xlwt\n"
                                                                                     "classeur = xlwt.Workbook()\n"
                                                                                     "feuille = classeur.add_sheet('Articles')\n"
                                                                                     "for l, ligne in enumerate(json.loads(sys.argv[2])):\n"
                                                                                     "    for c, valeur in enumerate(ligne):\n"
                                                                                     "        if valeur is not None:\n"
                                                                                     "            feuille.write(l, c, valeur)\n"
                                                                                     "classeur.save(sys.argv[1])\n")
                                                                    : QStringLiteral("import json, sys, openpyxl\n"
                                                                                     "classeur = openpyxl.Workbook()\n"
                                                                                     "feuille = classeur.active\n"
                                                                                     "for l, ligne in enumerate(json.loads(sys.argv[2]), 1):\n"
                                                                                     "    for c, valeur in enumerate(ligne, 1):\n"
                                                                                     "        if valeur is not None:\n"
                                                                                     "            feuille.cell(row=l, column=c, value=valeur)\n"
                                                                                     "classeur.save(sys.argv[1])\n");
    return EcritParPython(script, Fichier, {lignes});
}

namespace {

// An xls whose workbook stream says it is encrypted: xlwt's records after the first BOF
// (INTERFACEHDR and MMS, 12 bytes) become a FILEPASS record of the same length.
const char* const ClasseurProtege = R"(
import sys, xlwt
classeur = xlwt.Workbook()
classeur.add_sheet('Clients').write(0, 0, 'Code')
classeur.save(sys.argv[1])
octets = bytearray(open(sys.argv[1], 'rb').read())
bof = octets.find(b'\x09\x08\x10\x00')
debut = bof + 20
assert octets[debut:debut + 2] == b'\xe1\x00'
octets[debut:debut + 12] = b'\x2f\x00\x08\x00\x00\x00\x34\x12\x78\x56\x00\x00'
open(sys.argv[1], 'wb').write(octets)
)";

// XFD1048576 is the last cell an xlsx sheet can have, at column 16384. A reader that lays out the
// whole rectangle from A1 would need about 17 billion cells for this single value.
const char* const CelluleLointaine = R"(
import sys, openpyxl
classeur = openpyxl.Workbook()
classeur.active['XFD1048576'] = 'loin'
classeur.save(sys.argv[1])
)";

// Writes the XML parts directly, with only what describes one sheet. The range stops before
// 1000001, so there are a million rows, each with its own number in column A: row 7 holds 7 in A7.
// Compression keeps the file small while its content is large once unpacked.
const char* const MillionDeLignes = R"(
import sys, zipfile
ns = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
lignes = ''.join('<row r="%d"><c r="A%d"><v>%d</v></c></row>' % (n, n, n) for n in range(1, 1000001))
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
    z.writestr('xl/workbook.xml', '<workbook xmlns="%s" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
               '<sheets><sheet name="F" sheetId="1" r:id="rId1"/></sheets></workbook>' % ns)
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               '<Relationship Id="rId1" Target="worksheets/sheet1.xml" Type="worksheet"/></Relationships>')
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>' % (ns, lignes))
)";

// A partial write counts as a failure. The file is closed when f goes out of scope, so it is
// complete for whoever opens it after the return.
bool Ecrire(const QString& Fichier, const QByteArray& Octets)
{
    QFile f(Fichier);
    return f.open(QIODevice::WriteOnly) && f.write(Octets) == Octets.size();
}

} // namespace

// Dossier must already exist. The last field is true for the two well-formed workbooks of extreme
// extent, and false for the files that are plain text, cut, protected or empty.
std::vector<ClasseurHostile> ClasseursHostiles(const QString& Dossier)
{
    const auto chemin = [&Dossier](const char* Nom) { return Dossier + QLatin1Char('/') + QString::fromLatin1(Nom); };
    std::vector<ClasseurHostile> cas;
    const QString texte = chemin("texte.xlsx");
    if (Ecrire(texte, "Code;Raison sociale\r\nC1;Durand\r\n"))
        cas.push_back({"pas un classeur", texte, false});
    const QString valide = chemin("valide.xlsx");
    if (ClasseurEcrit(valide, QJsonArray{QJsonArray{"Code", "Raison sociale"}, QJsonArray{"C1", "Durand"}})) {
        QFile f(valide);
        // Keeps the first half only. A zip archive has its directory at the end, so the cut file
        // still begins like a workbook but has lost its list of parts. The whole valide.xlsx stays
        // in the folder without being a case.
        if (f.open(QIODevice::ReadOnly) && Ecrire(chemin("coupe.xlsx"), f.readAll().chopped(f.size() / 2)))
            cas.push_back({"endommagé", chemin("coupe.xlsx"), false});
    }
    // The script skips the 20 bytes of the first BOF record, 4 of header and 16 of data, and
    // asserts that the expected record follows. Replacing 12 bytes by 12 leaves the position of
    // everything after them unchanged.
    if (EcritParPython(QString::fromLatin1(ClasseurProtege), chemin("protege.xls")))
        cas.push_back({"protégé par un mot de passe", chemin("protege.xls"), false});
    if (Ecrire(chemin("vide.xlsx"), {}))
        cas.push_back({"vide", chemin("vide.xlsx"), false});
    // Windows-1252 where a workbook was expected: "é" is the byte E9.
    if (Ecrire(chemin("ansi.xls"), "Code;Raison sociale\r\nC1;Caf\xE9 du port\r\n"))
        cas.push_back({"texte en Windows-1252", chemin("ansi.xls"), false});
    if (EcritParPython(QString::fromLatin1(CelluleLointaine), chemin("loin.xlsx")))
        cas.push_back({"une cellule en XFD1048576", chemin("loin.xlsx"), true});
    if (EcritParPython(QString::fromLatin1(MillionDeLignes), chemin("million.xlsx")))
        cas.push_back({"un million de lignes", chemin("million.xlsx"), true});
    return cas;
}
