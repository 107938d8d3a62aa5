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

void Ajouter(QByteArray& Octets, char16_t c)
{
    if (c < 0x80) {
        Octets.append(static_cast<char>(c));
        return;
    }
    for (const Difference& d : Differences) {
        if (d.Caractere == c) {
            Octets.append(static_cast<char>(d.Octet));
            return;
        }
        // Latin-1's own characters at those places have none in this set.
        if (d.Octet == c) {
            Octets.append('?');
            return;
        }
    }
    if (c >= 0xA0 && c <= 0xFF) {
        Octets.append(static_cast<char>(c));
        return;
    }
    switch (c) {
    case u'\u2018':
    case u'\u2019':
        Octets.append('\'');
        return;
    case u'\u201C':
    case u'\u201D':
        Octets.append('"');
        return;
    case u'\u2013':
    case u'\u2014':
        Octets.append('-');
        return;
    case u'\u2026':
        Octets.append("...");
        return;
    default:
        Octets.append('?');
    }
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
