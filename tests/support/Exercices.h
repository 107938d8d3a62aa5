#pragma once
// The one seeder of fiscal years: a row of EXERCICES written straight into the table, as a test
// that sets up a company's years needs it.

#include "ValeurSql.h"

#include <QDate>
#include <QString>

// What a seeded year is besides its days: open or closed, the default one or not.
enum EtatExercice { Ouvert = 0, Clos = 1, ParDefaut = 2 };
constexpr EtatExercice operator|(EtatExercice a, EtatExercice b)
{
    return EtatExercice(int(a) | int(b));
}

// The statement that writes one year, and its parameters: Calcul is its PER_CALC (null when not
// given). For a connection of any layer.
extern const QString InsertionExercice;
ParametresSql ParametresExercice(int Id, const QDate& Debut, const QDate& Fin, EtatExercice Etat = Ouvert, const char* Calcul = nullptr);
// The calendar year.
ParametresSql ParametresExercice(int Id, int Annee, EtatExercice Etat = Ouvert, const char* Calcul = nullptr);
