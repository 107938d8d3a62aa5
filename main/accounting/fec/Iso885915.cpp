#include "Iso885915.h"

#include <array>

namespace {

struct Difference {
    unsigned char Octet;
    char16_t Caractere;
};

// The places where the set differs from Latin-1.
constexpr std::array<Difference, 8> Differences = {{
    {0xA4, u'\u20AC'},
    {0xA6, u'\u0160'},
    {0xA8, u'\u0161'},
    {0xB4, u'\u017D'},
    {0xB8, u'\u017E'},
    {0xBC, u'\u0152'},
    {0xBD, u'\u0153'},
    {0xBE, u'\u0178'},
}};

// The byte of c in the set; 0 for the ellipsis, which takes three.
char Octet(char16_t c)
{
    if (c < 0x80)
        return static_cast<char>(c);
    for (const Difference& d : Differences) {
        if (d.Caractere == c)
            return static_cast<char>(d.Octet);
        // Latin-1's own characters at those places have none in this set.
        if (d.Octet == c)
            return '?';
    }
    if (c >= 0xA0 && c <= 0xFF)
        return static_cast<char>(c);
    switch (c) {
    case u'\u2018':
    case u'\u2019':
        return '\'';
    case u'\u201C':
    case u'\u201D':
        return '"';
    case u'\u2013':
    case u'\u2014':
        return '-';
    case u'\u2026':
        return 0;
    default:
        return '?';
    }
}

void Ajouter(QByteArray& Octets, char16_t c)
{
    if (const char o = Octet(c))
        Octets.append(o);
    else
        Octets.append("...");
}

} // namespace

QByteArray VersIso885915(const QString& Texte)
{
    QByteArray octets;
    octets.reserve(Texte.size());
    AjouterIso885915(octets, Texte);
    return octets;
}

void AjouterIso885915(QByteArray& octets, const QString& Texte)
{
    for (qsizetype i = 0; i < Texte.size(); ++i) {
        const QChar c = Texte.at(i);
        // A character beyond the 16-bit range is one character, hence one '?'.
        if (c.isHighSurrogate() && i + 1 < Texte.size() && Texte.at(i + 1).isLowSurrogate()) {
            octets.append('?');
            ++i;
            continue;
        }
        Ajouter(octets, c.unicode());
    }
}

void AjouterUtf8Iso885915(QByteArray& Octets, QByteArrayView Utf8)
{
    // Written in place: no character takes more bytes here than in UTF-8 (the ellipsis takes its
    // three).
    const qsizetype debut = Octets.size();
    Octets.resize(debut + Utf8.size());
    char* sortie = Octets.data() + debut;
    const auto* o = reinterpret_cast<const unsigned char*>(Utf8.data());
    const qsizetype n = Utf8.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = o[i];
        if (b < 0x80) {
            *sortie++ = static_cast<char>(b);
            ++i;
            continue;
        }
        // The length of the sequence, and the smallest code point it may write.
        const int longueur = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        const char32_t minimum = longueur == 4 ? 0x10000 : longueur == 3 ? 0x800 : 0x80;
        char32_t c = b & (0x7F >> longueur);
        bool valide = b >= 0xC2 && b <= 0xF4 && i + longueur <= n;
        for (int k = 1; valide && k < longueur; ++k) {
            valide = (o[i + k] & 0xC0) == 0x80;
            c = (c << 6) | (o[i + k] & 0x3F);
        }
        if (!valide || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            Octets.truncate(debut);
            AjouterIso885915(Octets, QString::fromUtf8(Utf8));
            return;
        }
        // Beyond the 16-bit range, one character, hence one '?'.
        const char octet = c > 0xFFFF ? '?' : Octet(static_cast<char16_t>(c));
        if (octet) {
            *sortie++ = octet;
        } else {
            for (int k = 0; k < 3; ++k)
                *sortie++ = '.';
        }
        i += longueur;
    }
    Octets.truncate(sortie - Octets.constData());
}

QString DepuisIso885915(const QByteArray& Octets)
{
    QString texte;
    texte.reserve(Octets.size());
    for (const char o : Octets) {
        const auto b = static_cast<unsigned char>(o);
        QChar c(b);
        for (const Difference& d : Differences)
            if (d.Octet == b)
                c = QChar(d.Caractere);
        texte.append(c);
    }
    return texte;
}
