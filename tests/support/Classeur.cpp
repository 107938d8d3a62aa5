#include "Classeur.h"

#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

QJsonArray LuParOpenpyxl(const QString& Fichier, CellulesLues Cellules)
{
    // Debian's interpreter, the one its python3-openpyxl package serves.
    const QString interprete = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    const QString cellule = Cellules == CellulesLues::AvecTypes ? QStringLiteral("[c.value, c.data_type]") : QStringLiteral("c.value");
    QProcess python;
    python.start(interprete.isEmpty() ? QStringLiteral("python3") : interprete,
        {QStringLiteral("-c"),
            QStringLiteral("import json, sys, openpyxl\n"
                           "feuille = openpyxl.load_workbook(sys.argv[1]).active\n"
                           "print(json.dumps([[%1 for c in r] for r in feuille.iter_rows()]))\n")
                .arg(cellule),
            Fichier});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

bool EcritParPython(const QString& Script, const QString& Fichier, const QStringList& Autres)
{
    const QString interprete = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    QProcess python;
    python.start(interprete.isEmpty() ? QStringLiteral("python3") : interprete, QStringList{QStringLiteral("-c"), Script, Fichier} + Autres);
    const bool fini = python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    if (!fini)
        ADD_FAILURE() << python.readAllStandardError().toStdString();
    return fini;
}

bool ClasseurEcrit(const QString& Fichier, const QJsonArray& Lignes)
{
    const QString lignes = QString::fromUtf8(QJsonDocument(Lignes).toJson(QJsonDocument::Compact));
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
