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
