#pragma once
// The window registry filled as the program fills it at start, for the life of the object, then
// emptied: a test that drives a window of another folder holds one. Its test program links
// main_shell, which fills the registry. The accounting data module, which the program makes at
// start beside the registry and which the company's opening reaches through it (the postings, the
// abandoned drafts), is made too when the test has none.

#include "MParamComp.h"
#include "RegistreFenetres.h"
#include "RegistreProgramme.h"

#include <memory>

class TRegistreRempli {
public:
    TRegistreRempli()
    {
        RemplirRegistreFenetres();
        if (MdParamComp == nullptr) {
            comptabilite_ = std::make_unique<TMdParamComp>();
            MdParamComp = comptabilite_.get();
        }
    }
    ~TRegistreRempli() { Fenetres::Vider(); }
    TRegistreRempli(const TRegistreRempli&) = delete;
    TRegistreRempli& operator=(const TRegistreRempli&) = delete;

private:
    std::unique_ptr<TMdParamComp> comptabilite_;
};
