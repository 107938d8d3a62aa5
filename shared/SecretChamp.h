#pragma once
// The client secret of SERV_PERS as both programs' screens show and take it: the CLIENT_SECRET
// column holds the protected form, these give and take the clear text.

#include <QString>

class TField;

QString SecretClair(const TField& CLIENT_SECRET);
// Protects the clear text into the field, which changes only when the secret does.
void EcrireSecretClair(TField& CLIENT_SECRET, const QString& Clair);
