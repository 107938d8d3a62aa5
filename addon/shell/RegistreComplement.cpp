#include "RegistreComplement.h"

#include "FNumFactComplement.h"
#include "FSelectionDateFactComplement.h"
#include "FenetresComplement.h"

void RemplirFenetresComplement()
{
    FenetresComplement::SaisieNumFact = Complement::SaisieNumFact;
    FenetresComplement::SelectDateFact = Complement::SelectDateFact;
}
