#pragma once
// The recapitulative CA12 report's fixture: the typed boxes written as the window writes them.

#include "DeclaTVAFixture.h"
#include "MRapportRecapTVACA12.h"
#include "RapportModuleFixture.h"

struct RapportRecapCA12Fixture : RapportModuleFixture<TMdRapportRecapTVACA12> {
    // A box typed: its value written into the record.
    void saisir(const char* Champ, double Valeur) { md->CdsRapportTVA.FieldByName(QString::fromLatin1(Champ)).SetAsFloat(Valeur); }
};
