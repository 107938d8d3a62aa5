/*
 * Reads from the settings which executable is the main program, and blocks work on the requests
 * while that process exists.
 */
#include "ProgrammePrincipal.h"

#include "AppSettings.h"
#include "Messages.h"
#include "UClassesComplement.h"

QString ProgrammePrincipal()
{
    return OuvrirRegistre()->value(QStringLiteral("Installation/ProgrammePrincipal"), QStringLiteral("Brenvo_Gestion_TVA")).toString();
}

bool RefusProgrammePrincipal()
{
    if (!processExists(ProgrammePrincipal()))
        return false;
    MessageDlgErreur(ProgrammePrincipalOuvert);
    return true;
}
