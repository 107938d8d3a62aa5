#pragma once
// The three reminder levels, by the index the picker returns: the picker's item, and the ending
// that the subject of a reminder mail takes. The level recorded is the index plus one.

#include <array>

struct TNiveauRelance {
    const char* Libelle;
    const char* FinObjetMail;
};

inline constexpr std::array<TNiveauRelance, 3> NiveauxRelance = {{
    {"Première relance", "PREMIERE RELANCE IMPAYE"},
    {"Seconde relance", "DEUXIEME RELANCE IMPAYE"},
    {"Dernière relance ", "DERNIERE RELANCE IMPAYE"},
}};
