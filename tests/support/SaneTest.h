#pragma once
// SANE with the backends a test names, through a configuration folder of the test's own. SANE's
// "test" backend: its two devices "test:0" and "test:1" scan a page of known size at any
// resolution. The tests' "pages" backend (tests/support/sane): its devices "pages:bonne",
// "pages:vide", "pages:coupee", "pages:panne" and "pages:rouge" scan a page whole or in the ways a
// scanner breaks it, and read it in the program's thread. SANE reads its configuration at its
// start, once for a process, and ctest runs each test in its own.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TSaneTest {
public:
    explicit TSaneTest(const QByteArray& Backend = "test")
        : bibliotheques_(qgetenv("LD_LIBRARY_PATH"))
    {
        QFile dll(dossier_.filePath(QStringLiteral("dll.conf")));
        EXPECT_TRUE(dll.open(QIODevice::WriteOnly));
        dll.write(Backend + '\n');
        dll.close();
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(dossier_.path()));
        // The dll backend looks for a backend in these folders before its own.
        qputenv("LD_LIBRARY_PATH", QByteArray(BRENVO_SANE_BACKENDS) + (bibliotheques_.isEmpty() ? QByteArray() : ':' + bibliotheques_));
    }
    ~TSaneTest()
    {
        qunsetenv("SANE_CONFIG_DIR");
        if (bibliotheques_.isEmpty())
            qunsetenv("LD_LIBRARY_PATH");
        else
            qputenv("LD_LIBRARY_PATH", bibliotheques_);
    }
    TSaneTest(const TSaneTest&) = delete;
    TSaneTest& operator=(const TSaneTest&) = delete;

private:
    QByteArray bibliotheques_;
    QTemporaryDir dossier_;
};
