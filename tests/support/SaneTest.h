#pragma once
// SANE's "test" backend alone, through a configuration folder of the test's own: its two devices
// "test:0" and "test:1" scan a page of known size at any resolution. Reglages, lines of the
// backend's own configuration file, make its pages go wrong in the ways a scanner's do; SANE
// reads them at its start, once for a process, and ctest runs each test in its own.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TSaneTest {
public:
    explicit TSaneTest(const QByteArray& Reglages = {})
    {
        QFile dll(dossier_.filePath(QStringLiteral("dll.conf")));
        EXPECT_TRUE(dll.open(QIODevice::WriteOnly));
        dll.write("test\n");
        dll.close();
        if (!Reglages.isEmpty()) {
            QFile test(dossier_.filePath(QStringLiteral("test.conf")));
            EXPECT_TRUE(test.open(QIODevice::WriteOnly));
            test.write(Reglages);
        }
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(dossier_.path()));
    }
    ~TSaneTest() { qunsetenv("SANE_CONFIG_DIR"); }
    TSaneTest(const TSaneTest&) = delete;
    TSaneTest& operator=(const TSaneTest&) = delete;

private:
    QTemporaryDir dossier_;
};
