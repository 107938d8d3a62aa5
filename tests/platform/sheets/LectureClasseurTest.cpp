// The first sheet of a workbook written by another program than ours (openpyxl, xlwt, or by hand
// for what those never write), read back cell by cell.

#include "Classeur.h"
#include "LectureClasseur.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The same sheet in both formats: a header, a date, a number beside a text with a decimal comma,
// an empty cell, then an empty row before the last one.
const char* const LignesCommunes = R"(
import datetime
lignes = [["Code", "Libellé", "Prix", "Date"],
          ["A001", "Café moulu", 5.5, datetime.date(2026, 3, 15)],
          [12, "10,5", None, "texte"],
          [],
          ["B", None, -3, 1234567.25]]
)";

const QString OpenPyxl = QString::fromUtf8(LignesCommunes) + QStringLiteral(R"(
import sys, openpyxl
classeur = openpyxl.Workbook()
feuille = classeur.active
for l, ligne in enumerate(lignes, 1):
    for c, valeur in enumerate(ligne, 1):
        if valeur is not None:
            feuille.cell(row=l, column=c, value=valeur)
feuille.cell(row=2, column=4).number_format = "DD/MM/YYYY"
classeur.create_sheet("Seconde").cell(row=1, column=1, value="pas lue")
classeur.save(sys.argv[1])
)");

const QString Xlwt = QString::fromUtf8(LignesCommunes) + QStringLiteral(R"(
import sys, xlwt
classeur = xlwt.Workbook()
feuille = classeur.add_sheet("Articles")
date = xlwt.easyxf(num_format_str="DD/MM/YYYY")
for l, ligne in enumerate(lignes):
    for c, valeur in enumerate(ligne):
        if isinstance(valeur, datetime.date):
            feuille.write(l, c, valeur, date)
        elif valeur is not None:
            feuille.write(l, c, valeur)
classeur.add_sheet("Seconde").write(0, 0, "pas lue")
classeur.save(sys.argv[1])
)");

struct TAttendue {
    QString Texte;
    bool Nombre;
};

const QVector<QVector<TAttendue>> FeuilleCommune = {
    {{"Code", false}, {"Libellé", false}, {"Prix", false}, {"Date", false}},
    {{"A001", false}, {"Café moulu", false}, {"5,5", true}, {"15/03/2026", false}},
    {{"12", true}, {"10,5", false}, {"", false}, {"texte", false}},
    {},
    {{"B", false}, {"", false}, {"-3", true}, {"1234567,25", true}},
};

void ComparerFeuille(const TFeuilleLue& Lue, const QVector<QVector<TAttendue>>& Attendue)
{
    ASSERT_EQ(Lue.size(), Attendue.size());
    for (int l = 0; l < Attendue.size(); ++l)
        for (int c = 0; c < 5; ++c) {
            SCOPED_TRACE(testing::Message() << "ligne " << l + 1 << " colonne " << c + 1);
            const TAttendue attendue = c < Attendue[l].size() ? Attendue[l][c] : TAttendue{QString(), false};
            const TCelluleLue cellule = CelluleLue(Lue, l, c);
            EXPECT_EQ(cellule.Texte, attendue.Texte);
            EXPECT_EQ(cellule.Nombre, attendue.Nombre);
        }
}

} // namespace

TEST(Classeur, BothFormatsReadTheFirstSheetAlike)
{
    QTemporaryDir dossier;
    for (const auto& [nom, script] : {std::pair{"articles.xlsx", OpenPyxl}, std::pair{"articles.xls", Xlwt}}) {
        SCOPED_TRACE(nom);
        const QString fichier = dossier.filePath(QString::fromLatin1(nom));
        ASSERT_TRUE(EcritParPython(script, fichier));
        const std::optional<TFeuilleLue> feuille = LirePremiereFeuille(fichier);
        ASSERT_TRUE(feuille.has_value());
        ComparerFeuille(*feuille, FeuilleCommune);
        EXPECT_DOUBLE_EQ(CelluleLue(*feuille, 4, 3).Valeur, 1234567.25);
    }
}

// Inline strings, rich runs with a phonetic hint, formula texts and booleans, which the writers
// above never produce; cells out of order and a row without its number.
TEST(Classeur, StringFormsOfTheXmlAreReadAsTheirText)
{
    const QString script = QStringLiteral(R"(
import sys, zipfile
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
rns = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("xl/workbook.xml", f'<workbook {ns} {rns}><workbookPr date1904="1"/><sheets><sheet name="F" sheetId="7" r:id="rId3"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               '<Relationship Id="rId3" Type="worksheet" Target="worksheets/feuille.xml"/></Relationships>')
    z.writestr("xl/sharedStrings.xml", f'<sst {ns}><si><t>simple</t></si><si><r><t>en </t></r><r><rPr><b/></rPr><t>gras</t></r><rPh><t>X</t></rPh></si></sst>')
    z.writestr("xl/styles.xml", f'<styleSheet {ns}><numFmts><numFmt numFmtId="170" formatCode="[Red]&quot;le &quot;d mmm yyyy"/>'
               '<numFmt numFmtId="171" formatCode="0.00&quot; d&quot;"/></numFmts>'
               '<cellXfs><xf numFmtId="0"/><xf numFmtId="170"/><xf numFmtId="171"/></cellXfs></styleSheet>')
    z.writestr("xl/worksheets/feuille.xml", f'<worksheet {ns}><sheetData>'
               '<row r="2"><c r="C2" t="inlineStr"><is><t>en ligne</t></is></c><c r="A2" t="s"><v>1</v></c></row>'
               '<row><c t="str"><f>A1</f><v>formule</v></c><c t="b"><v>1</v></c><c s="1"><v>0</v></c><c s="2"><v>7.25</v></c></row>'
               '</sheetData></worksheet>')
)");
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("main.xlsx"));
    ASSERT_TRUE(EcritParPython(script, fichier));
    const std::optional<TFeuilleLue> feuille = LirePremiereFeuille(fichier);
    ASSERT_TRUE(feuille.has_value());
    ComparerFeuille(*feuille,
        {{}, {{"en gras", false}, {"", false}, {"en ligne", false}}, {{"formule", false}, {"VRAI", false}, {"01/01/1904", false}, {"7,25", true}}});
}

TEST(Classeur, WhatIsNotAWorkbookIsNotRead)
{
    QTemporaryDir dossier;
    const QString valide = dossier.filePath(QStringLiteral("valide.xlsx"));
    ASSERT_TRUE(EcritParPython(OpenPyxl, valide));
    QFile source(valide);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray octets = source.readAll();
    const QString sansClasseur = QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("autre.txt", "rien")
)");
    const QString sansFeuille = QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("xl/workbook.xml", '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheets/></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", '<Relationships/>')
)");
    const struct {
        const char* Nom;
        QByteArray Octets;
        QString Script;
    } cas[] = {
        {"vide.xlsx", {}, {}},
        {"texte.xlsx", "Code;Libellé\nA001;Café\n", {}},
        {"tronque.xlsx", octets.left(octets.size() / 2), {}},
        {"faux.xls", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, 'x'), {}},
        {"sans-classeur.xlsx", {}, sansClasseur},
        {"sans-feuille.xlsx", {}, sansFeuille},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QString fichier = dossier.filePath(QString::fromLatin1(c.Nom));
        if (c.Script.isEmpty()) {
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.Octets);
        } else
            ASSERT_TRUE(EcritParPython(c.Script, fichier));
        EXPECT_FALSE(LirePremiereFeuille(fichier).has_value());
    }
    EXPECT_FALSE(LirePremiereFeuille(dossier.filePath(QStringLiteral("absent.xlsx"))).has_value());
}

TEST(Classeur, AHostileFileIsNotReadAndSaysWhy)
{
    QTemporaryDir dossier;
    const std::vector<ClasseurHostile> cas = ClasseursHostiles(dossier.path());
    ASSERT_FALSE(cas.empty());
    for (const ClasseurHostile& c : cas) {
        SCOPED_TRACE(c.cas);
        TRefusClasseur refus = TRefusClasseur::Aucun;
        EXPECT_FALSE(LirePremiereFeuille(c.fichier, &refus).has_value());
        EXPECT_EQ(refus, c.tropGrand ? TRefusClasseur::TropGrand : TRefusClasseur::Illisible);
    }
    EXPECT_EQ(TexteClasseurTropGrand(dossier.filePath(QStringLiteral("loin.xlsx"))),
        QStringLiteral("Le fichier loin.xlsx est trop volumineux pour être importé : un classeur de 20\u00A0Mo, 65\u00A0536 lignes et 256 colonnes "
                       "au plus peut être lu. Découpez-le en plusieurs fichiers puis importez-les l'un après l'autre."));
}

TEST(Classeur, ARowPastTheLimitsIsRefusedAndTheLastOneWithinIsRead)
{
    QTemporaryDir dossier;
    const struct {
        const char* Reference;
        bool Lu;
    } cas[] = {{"IV65536", true}, {"A65537", false}, {"IW1", false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Reference);
        const QString fichier = dossier.filePath(QString::fromLatin1(c.Reference) + QStringLiteral(".xlsx"));
        ASSERT_TRUE(EcritParPython(QStringLiteral("import sys, openpyxl\nc = openpyxl.Workbook()\nc.active['%1'] = 'x'\nc.save(sys.argv[1])\n")
                                       .arg(QString::fromLatin1(c.Reference)),
            fichier));
        TRefusClasseur refus = TRefusClasseur::Aucun;
        const std::optional<TFeuilleLue> feuille = LirePremiereFeuille(fichier, &refus);
        EXPECT_EQ(feuille.has_value(), c.Lu);
        EXPECT_EQ(refus, c.Lu ? TRefusClasseur::Aucun : TRefusClasseur::TropGrand);
        if (feuille) {
            EXPECT_EQ(feuille->size(), LignesMaxClasseur);
            EXPECT_EQ(CelluleLue(*feuille, LignesMaxClasseur - 1, ColonnesMaxClasseur - 1).Texte, QStringLiteral("x"));
        }
    }
}

TEST(Classeur, ACellConvertsToANumberFromEitherDecimalMark)
{
    const struct {
        TCelluleLue Cellule;
        std::optional<double> Nombre;
    } cas[] = {
        {{QStringLiteral("12"), true, 12}, 12},
        {{QStringLiteral("5,5"), false, 0}, 5.5},
        {{QStringLiteral("5.5"), false, 0}, 5.5},
        {{QStringLiteral(" 1 234,50 "), false, 0}, 1234.5},
        {{QStringLiteral("-0,25"), false, 0}, -0.25},
        {{QStringLiteral("1,234.5"), false, 0}, std::nullopt},
        {{QStringLiteral("abc"), false, 0}, std::nullopt},
        {{QStringLiteral("1e3"), false, 0}, std::nullopt},
        {{QStringLiteral(""), false, 0}, std::nullopt},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cellule.Texte.toStdString());
        EXPECT_EQ(NombreCellule(c.Cellule), c.Nombre);
    }
}
