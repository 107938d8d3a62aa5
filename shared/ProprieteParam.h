#pragma once

// One value of a parameter object: a private field, its read-only W accessor and a setter that
// only stores.
#define PROPRIETE_PARAM(Type, Nom)                                                                                                                   \
public:                                                                                                                                              \
    Type W##Nom() const                                                                                                                              \
    {                                                                                                                                                \
        return F##Nom;                                                                                                                               \
    }                                                                                                                                                \
    void Set##Nom(const Type& Valeur)                                                                                                                \
    {                                                                                                                                                \
        F##Nom = Valeur;                                                                                                                             \
    }                                                                                                                                                \
                                                                                                                                                     \
private:                                                                                                                                             \
    Type F##Nom{};
