#pragma once
// The system's own hash: a byte string reduced to sixteen 32-bit words. Passwords are kept only
// as the text of the first four words (PWD of PARAM_GENE_APPLI), written and checked the same
// way by both programs.

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>

using TLEADigest = std::array<quint32, 16>;
// Read as sixteen little-endian words.
using TLEABlock = std::array<quint8, 64>;

// The digest-size setting, an index from 0 to 9: 3 writes 32 hexadecimal characters (S0 to S3)
// and compares digests on their first 16 bytes.
inline constexpr int LEASize = 3;

// The words every digest starts from. With the table of the mixing, a constant of both programs
// for good: a change would turn away every password already stored.
extern const TLEADigest LEAInitialState;

// Mixes one block into the digest.
void LEAInternal(TLEADigest& Digest, const TLEABlock& Block);

// The digest of Size bytes at Buffer; Buffer may be null when Size is 0.
TLEADigest Hash(const void* Buffer, std::size_t Size);
// The digest of the text's Windows-1252 bytes.
TLEADigest HashStr(const QString& S);

// The first four words, each as eight upper-case hexadecimal digits.
QString HashToString(const TLEADigest& Digest);
// 32 characters, each 0-9, A-F or a-f.
bool IsHashString(const QString& S);
// The words a digest text holds, the others 0; all sixteen 0 for a text that is not one.
TLEADigest StringToHash(const QString& S);
// Equal on the first 16 bytes (S0 to S3).
bool SameHash(const TLEADigest& A, const TLEADigest& B);

// Whether the typed text is the password of that stored digest (PWD of PARAM_GENE_APPLI).
bool MotDePasseConforme(const QString& Saisie, const QString& Empreinte);
