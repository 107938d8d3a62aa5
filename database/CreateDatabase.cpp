// Creates a database file from the scripts: the template that the programs and the tests copy.
#include "DatabaseScripts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: create_database FILE\n");
        return 2;
    }
    const QString target = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    try {
        fb::prepareEnvironment(QFileInfo(target).absolutePath() + QStringLiteral("/firebird"));
        fb::ConnectParams params;
        params.location = target;
        DatabaseScripts::create(params);
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
