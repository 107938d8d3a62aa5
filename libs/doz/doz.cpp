/*
 * Checks the form of names, mobile numbers and mail addresses given as UTF-16 text. Each public
 * function wraps its pointer in a view, passes it to one checker and turns the answer into 1 or 0.
 * The checkers keep no state and change nothing in the text: spaces around it are not trimmed, so
 * they make it invalid.
 */
#include "doz.h"

#include <string_view>

namespace {

std::u16string_view Vue(const char16_t* Texte)
{
    // A null pointer becomes an empty view, which every checker refuses.
    return Texte ? std::u16string_view(Texte) : std::u16string_view();
}

bool Chiffre(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Latin letters, accented ones included (Latin-1 and Latin Extended-A and B), without the two
// signs of the Latin-1 block that are no letters.
bool Lettre(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    return c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7;
}

bool Separateur(char16_t c)
{
    return c == u'\'' || c == u'-' || c == u' ';
}

bool NomValide(std::u16string_view t)
{
    // The empty test must come first, as front() and back() need a character. Separators can stand
    // only inside: "d'Arc" passes, "Jean-" does not.
    if (t.empty() || !Lettre(t.front()) || !Lettre(t.back()))
        return false;
    for (char16_t c : t)
        if (!Lettre(c) && !Separateur(c))
            return false;
    return true;
}

bool ChiffresSeulement(std::u16string_view t)
{
    for (char16_t c : t)
        if (!Chiffre(c))
            return false;
    return true;
}

bool TelephoneValide(std::u16string_view t)
{
    if (t.size() == 10)
        return t[0] == u'0' && (t[1] == u'6' || t[1] == u'7') && ChiffresSeulement(t);
    // The international form drops the leading 0: "0612345678" becomes "+33612345678", three
    // characters of prefix and nine digits.
    if (t.size() == 12)
        return t.substr(0, 3) == u"+33" && (t[3] == u'6' || t[3] == u'7') && ChiffresSeulement(t.substr(3));
    return false;
}

bool CaractereAdresse(char16_t c)
{
    return Lettre(c) || Chiffre(c) || std::u16string_view(u"._%+-").find(c) != std::u16string_view::npos;
}

// Every label of the domain is non-empty, and the last one has two letters at least.
bool DomaineValide(std::u16string_view d)
{
    if (d.empty() || d.find(u'.') == std::u16string_view::npos)
        return false;
    size_t debut = 0;
    while (true) {
        const size_t point = d.find(u'.', debut);
        // For "a.fr" the first pass takes "a" (debut 0, point 1) and the second "fr" (debut 2, no
        // point). After a trailing dot debut equals the size, which substr() accepts, and the
        // empty label is refused.
        const std::u16string_view label = d.substr(debut, point == std::u16string_view::npos ? std::u16string_view::npos : point - debut);
        if (label.empty() || label.front() == u'-' || label.back() == u'-')
            return false;
        for (char16_t c : label)
            if (!Lettre(c) && !Chiffre(c) && c != u'-')
                return false;
        if (point == std::u16string_view::npos) {
            if (label.size() < 2)
                return false;
            for (char16_t c : label)
                if (!Lettre(c))
                    return false;
            return true;
        }
        debut = point + 1;
    }
}

bool MailValide(std::u16string_view t)
{
    const size_t arobase = t.find(u'@');
    // Exactly one @ is allowed, and not in first place, so the local part below has at least one
    // character for front() and back().
    if (arobase == 0 || arobase == std::u16string_view::npos || t.find(u'@', arobase + 1) != std::u16string_view::npos)
        return false;
    const std::u16string_view local = t.substr(0, arobase);
    if (local.front() == u'.' || local.back() == u'.' || local.find(u"..") != std::u16string_view::npos)
        return false;
    for (char16_t c : local)
        if (!CaractereAdresse(c))
            return false;
    return DomaineValide(t.substr(arobase + 1));
}

} // namespace

unsigned char IsNomValid(const char16_t* Texte)
{
    return NomValide(Vue(Texte)) ? 1 : 0;
}
unsigned char IsPrenomValid(const char16_t* Texte)
{
    return NomValide(Vue(Texte)) ? 1 : 0;
}
unsigned char IsNumTelValid(const char16_t* Texte)
{
    return TelephoneValide(Vue(Texte)) ? 1 : 0;
}
unsigned char IsMailValid(const char16_t* Texte)
{
    return MailValide(Vue(Texte)) ? 1 : 0;
}
