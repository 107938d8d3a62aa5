#pragma once
// The URSSAF client secret (SERV_PERS.CLIENT_SECRET) is kept encrypted at rest, under a key of the
// current user: AES-256-GCM with a fresh nonce per value, the key being 32 random bytes in a file
// of mode 0600 beside the user's settings. Both programs share the key, since they share the user.

#include <QString>

#include <stdexcept>

// The secret could not be protected (no key, no randomness): nothing may be stored then.
class ErreurProtectionSecret : public std::runtime_error {
public:
    explicit ErreurProtectionSecret(const QString& message);
};

// The text to store: a version tag followed by base64 of nonce, cipher text and tag. The empty
// secret stays empty. Creates the key on first use; throws ErreurProtectionSecret.
QString ProtegerSecret(const QString& secret);

// The clear secret of a stored text. A text without the version tag is an old clear value and
// comes back unchanged. A protected text that does not decrypt (altered, another user's key, key
// lost) gives the empty text after an error box, Illisible when given, else the one of the URSSAF
// client secret; the secret itself is never shown or logged.
QString DeprotegerSecret(const QString& stocke, const QString& Illisible = QString());

// Where the user's key lives.
QString FichierCleSecrets();
