/*
 * Converts text to Windows-1252 bytes and back, with one table serving both directions: decoding
 * indexes it by the byte minus 0x80, encoding searches it for the character. Bytes outside 0x80 to
 * 0x9F have the same value as their character and need no lookup.
 */
#include "Windows1252.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> Bloc80 = {
    u'\u20AC',
    u'\u0081',
    u'\u201A',
    u'\u0192',
    u'\u201E',
    u'\u2026',
    u'\u2020',
    u'\u2021',
    u'\u02C6',
    u'\u2030',
    u'\u0160',
    u'\u2039',
    u'\u0152',
    u'\u008D',
    u'\u017D',
    u'\u008F',
    u'\u0090',
    u'\u2018',
    u'\u2019',
    u'\u201C',
    u'\u201D',
    u'\u2022',
    u'\u2013',
    u'\u2014',
    u'\u02DC',
    u'\u2122',
    u'\u0161',
    u'\u203A',
    u'\u0153',
    u'\u009D',
    u'\u017E',
    u'\u0178',
};

// U+20AC is at index 0 and gives 0x80; U+0080 is in no slot and gives '?', as does a lone
// surrogate.
char OctetDe(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < Bloc80.size(); ++i)
        if (Bloc80[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray VersAnsi(const QString& texte)
{
    QByteArray octets;
    octets.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        // A character beyond the 16-bit range is one character, hence one '?', not two.
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            octets.append('?');
            ++i;
            continue;
        }
        octets.append(OctetDe(c.unicode()));
    }
    return octets;
}

QString DepuisAnsi(const QByteArray& octets)
{
    QString texte;
    texte.reserve(octets.size());
    for (const char o : octets) {
        // Where char is signed, 0xE9 would be negative and fail the comparison with 0x80.
        const auto b = static_cast<unsigned char>(o);
        texte.append(b >= 0x80 && b < 0xA0 ? QChar(Bloc80[b - 0x80]) : QChar(b));
    }
    return texte;
}
