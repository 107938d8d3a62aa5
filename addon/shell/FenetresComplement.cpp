/*
 * Empties the dialog slots; calling one before it is refilled throws std::bad_function_call.
 */
#include "FenetresComplement.h"

void FenetresComplement::Vider()
{
    SaisieNumFact = nullptr;
    SelectDateFact = nullptr;
    AfficherJournal = nullptr;
}
