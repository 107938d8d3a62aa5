#pragma once
// Each test runs with a HOME of its own (data folder, settings) and its own copy of the template
// database, created once per build from database/.

#include <QString>
#include <QTemporaryDir>

class TestHome {
public:
    TestHome(); // makes a fresh HOME and XDG_CONFIG_HOME
    ~TestHome(); // restores the previous ones

    QString path() const { return dir_.path(); }
    // Copies the template database to the default location of the data folder (or to the path
    // given) and returns where it went.
    QString installDatabase(const QString& target = {}) const;

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
    QByteArray oldConfig_;
};

// The template database file that the build makes from database/.
QString templateDatabasePath();
