#pragma once
// A scope that works on another fiscal year than the current one: the current year as it was
// comes back in force when the guard goes, however the scope ends.

#include "Globales.h"

class TGardeExerciceCourant {
public:
    TGardeExerciceCourant()
        : id_(IdExerciceCourant)
        , debut_(DebutExerciceCourant)
        , fin_(FinExerciceCourant)
        , cloture_(ExerciceCourantCloture)
    {
    }
    ~TGardeExerciceCourant()
    {
        IdExerciceCourant = id_;
        DebutExerciceCourant = debut_;
        FinExerciceCourant = fin_;
        ExerciceCourantCloture = cloture_;
    }
    TGardeExerciceCourant(const TGardeExerciceCourant&) = delete;
    TGardeExerciceCourant& operator=(const TGardeExerciceCourant&) = delete;

private:
    int id_;
    QDate debut_;
    QDate fin_;
    bool cloture_;
};
