/*
 * Looks up the two account settings at each call, with a built-in default for one that is absent.
 */
#include "CompteBase.h"

#include "AppSettings.h"

QString UtilisateurBase()
{
    return OuvrirRegistre()->value(QStringLiteral("Installation/UtilisateurBase"), QStringLiteral("SYSDBA")).toString();
}

QString MotDePasseBase()
{
    return OuvrirRegistre()->value(QStringLiteral("Installation/MotDePasseBase"), QStringLiteral("bluefinch")).toString();
}
