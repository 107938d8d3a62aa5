#include "RegistreComplement.h"

#include "FNumFact.h"
#include "FSelectionDateFact.h"
#include "FenetresComplement.h"

void RemplirFenetresComplement()
{
    FenetresComplement::SaisieNumFact = SaisieNumFact;
    FenetresComplement::SelectDateFact = SelectDateFact;
}
