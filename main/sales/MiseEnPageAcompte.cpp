#include "MiseEnPageAcompte.h"

// The deposit and credit-note-on-deposit families come with their own layouts.
TMiseEnPageAcompte ChoixMiseEnPageAcompte(bool, TSortieEdition)
{
    return {};
}

TMiseEnPageAvoirAcompte ChoixMiseEnPageAvoirAcompte(bool, TSortieEdition)
{
    return {};
}

bool AcompteImprimable(bool AvecTVA)
{
    return static_cast<bool>(ChoixMiseEnPageAcompte(AvecTVA, TSortieEdition::Papier));
}

bool AvoirAcompteImprimable(bool AvecTVA)
{
    return static_cast<bool>(ChoixMiseEnPageAvoirAcompte(AvecTVA, TSortieEdition::Papier));
}
