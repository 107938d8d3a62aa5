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

void AjouterUtf8Iso885915(QByteArray& Octets, QByteArrayView Utf8)
{
    const qsizetype debut = Octets.size();
    const auto* o = reinterpret_cast<const unsigned char*>(Utf8.data());
    const qsizetype n = Utf8.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = o[i];
        if (b < 0x80) {
            // A run of ASCII goes as it is.
            qsizetype fin = i + 1;
            while (fin < n && o[fin] < 0x80)
                ++fin;
            Octets.append(Utf8.sliced(i, fin - i));
            i = fin;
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
        if (c > 0xFFFF)
            Octets.append('?');
        else
            Ajouter(Octets, static_cast<char16_t>(c));
        i += longueur;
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
