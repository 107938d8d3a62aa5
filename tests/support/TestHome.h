#pragma once
// Each test runs with a HOME of its own (data folder, settings) and its own copy of the template
// database, created once per build from database/. When the home goes at the end of a test, every
// database installed in it must hold only sound accounting entries (EcrituresControle.h): a fault
// fails the test, naming the entry.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestHome {
public:
    TestHome(); // makes a fresh HOME and XDG_CONFIG_HOME
    ~TestHome(); // checks the entries of its databases, restores the previous HOME and XDG_CONFIG_HOME

    QString path() const { return dir_.path(); }
    // Copies the template database to the default location of the data folder (or to the path
    // given) and returns where it went.
    QString installDatabase(const QString& target = {}) const;
    // For a test that leaves faulty entries on purpose (the reader it tests must refuse them):
    // its databases are not checked, and the reason says why.
    void allowFaultyEntries(const QString& reason) { faultyEntriesReason_ = reason; }
    // The user's setting of the main program's wait for a row held elsewhere, for a test whose
    // save is refused after the wait: set before the program's module is built, which reads it.
    void reglerAttenteVerrou(int secondes) const;

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
    QByteArray oldConfig_;
    mutable QStringList databases_;
    QString faultyEntriesReason_;
};

// The template database file that the build makes from database/.
QString templateDatabasePath();
