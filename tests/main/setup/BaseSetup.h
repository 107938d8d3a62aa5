#pragma once
// A run of the program as the setup screens see it: a fresh HOME with its own database, the base
// data module and the nine parameter objects, the message boxes scripted.

#include "MBaseFactDev.h"
#include "ScriptedMessages.h"
#include "TestHome.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

class BaseSetup : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TSDataBase& Base() { return module->VaDovuzADO; }
    void Sql(const QString& Texte, const QVariantMap& Parametres = {});
    // The first column of the first row, null without a row.
    QVariant Valeur(const QString& Select, const QVariantMap& Parametres = {});
    int Nombre(const QString& Table) { return Valeur(QStringLiteral("SELECT COUNT(*) FROM ") + Table).toInt(); }

    TestHome home;
    ScriptedMessages messages;
    std::unique_ptr<TMdBaseFactDev> module;
};

// Texts as the user reads them in the failure messages.
inline void PrintTo(const QString& Texte, std::ostream* os)
{
    *os << '"' << Texte.toStdString() << '"';
}

// A SIRET that passes the check, and its SIREN.
inline const QString SiretValide = QStringLiteral("12345678200002");
inline const QString SirenValide = QStringLiteral("123456782");
