#pragma once
// A test that needs a second process (a kill, another workstation) starts this test program again,
// running only the one test named, which reads its work from the variables given.

#include <QProcess>
#include <QString>

#include <utility>
#include <vector>

// Starts the test Test ("Suite.Nom") of this program in Processus: this process's environment
// (TestMain hands its Firebird folder down through it) with the variables given, without
// GTEST_OUTPUT, the two outputs merged.
void LancerTest(QProcess& Processus, const QString& Test, const std::vector<std::pair<QString, QString>>& Variables);
