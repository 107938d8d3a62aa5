#pragma once
// The ground of the main program's tests: a HOME of its own with a fresh copy of the template
// database at its default place, the message boxes scripted, the base data module connected to it
// as MdBaseFactDev, and the program-wide state of a new run. Each folder's fixture derives from
// it, or from the parameters fixture.

#include "Exercices.h"
#include "MBaseFactDev.h"
#include "ScriptedMessages.h"
#include "TestHome.h"
#include "ValeurSql.h"

#include <gtest/gtest.h>

#include <memory>

struct BaseFixture : ::testing::Test {
    void SetUp() override;
    // Checks that every modal window step of the test was served.
    void TearDown() override;

    TSDataBase& base() { return module->VaDovuzADO; }
    // Runs the statement on the module's connection.
    void sql(const QString& texte, const ParametresSql& parametres = {});
    // One row of the table, its columns bound by name.
    void inserer(const QString& table, const ParametresSql& colonnes);
    // One fiscal year of those days, or of that calendar year (see Exercices.h).
    void exercice(int Id, const QDate& Debut, const QDate& Fin, EtatExercice Etat = Ouvert, const char* Calcul = nullptr);
    void exercice(int Id, int Annee, EtatExercice Etat = Ouvert, const char* Calcul = nullptr);
    // The first column of the first row, null without a row.
    QVariant valeur(const QString& select, const ParametresSql& parametres = {});

    TestHome home;
    ScriptedMessages messages;
    std::unique_ptr<TMdBaseFactDev> module;
};
