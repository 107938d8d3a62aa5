/*
 * Links the stored field to its clear text; writing compares clear texts, since each encryption
 * gives different stored text.
 */
#include "SecretChamp.h"

#include "Field.h"
#include "ProtectionSecret.h"

QString SecretClair(const TField& CLIENT_SECRET)
{
    return DeprotegerSecret(CLIENT_SECRET.AsString());
}

void EcrireSecretClair(TField& CLIENT_SECRET, const QString& Clair)
{
    if (SecretClair(CLIENT_SECRET) != Clair)
        CLIENT_SECRET.SetAsString(ProtegerSecret(Clair));
}
