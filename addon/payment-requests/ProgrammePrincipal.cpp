#include "ProgrammePrincipal.h"

#include "Messages.h"
#include "UClassesComplement.h"

bool RefusProgrammePrincipal()
{
    if (!processExists(ProgrammePrincipal))
        return false;
    MessageDlgErreur(ProgrammePrincipalOuvert);
    return true;
}
