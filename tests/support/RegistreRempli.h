#pragma once
// The window registry filled as the program fills it at start, for the life of the object, then
// emptied: a test that drives a window of another folder holds one. Its test program links
// main_shell, which fills the registry.

#include "RegistreFenetres.h"
#include "RegistreProgramme.h"

class TRegistreRempli {
public:
    TRegistreRempli() { RemplirRegistreFenetres(); }
    ~TRegistreRempli() { Fenetres::Vider(); }
    TRegistreRempli(const TRegistreRempli&) = delete;
    TRegistreRempli& operator=(const TRegistreRempli&) = delete;
};
