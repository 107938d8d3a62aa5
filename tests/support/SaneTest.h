#pragma once
// SANE's "test" backend alone, through a configuration folder of the test's own: its two devices
// "test:0" and "test:1" scan a page of known size at any resolution.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TSaneTest {
public:
    TSaneTest()
    {
        QFile dll(dossier_.filePath(QStringLiteral("dll.conf")));
        EXPECT_TRUE(dll.open(QIODevice::WriteOnly));
        dll.write("test\n");
        dll.close();
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(dossier_.path()));
    }
    ~TSaneTest() { qunsetenv("SANE_CONFIG_DIR"); }
    TSaneTest(const TSaneTest&) = delete;
    TSaneTest& operator=(const TSaneTest&) = delete;

private:
    QTemporaryDir dossier_;
};
