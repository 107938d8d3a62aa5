#pragma once
// What a band gathers while its components print, before the pagination puts it on its page.

#include "Page.h"
#include "Releve.h"

#include <vector>

class TTextesDisposes;

struct TImpression {
    int Page = 0; // the page the band prints on, from 1
    TTextesDisposes* Textes = nullptr; // the pass's, shared by its bands
    std::vector<TOperation> Operations; // from the band's top left corner
    std::vector<TComposantImprime> Releve; // geometry from the band; the band's fields are the pagination's
};
