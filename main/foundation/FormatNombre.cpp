/*
 * Writes numbers through format patterns and reads typed amounts back. FormatFloat gets the
 * analysed sections from MotifDe, picks one by sign, rounds to its decimal places and lets Ecrire
 * walk the pattern's text to place the digits. The section is chosen again after rounding, since a
 * small amount may have become zero. The last pattern analysed is kept for each thread, so its
 * sections serve again while the format stays the same.
 */
#include "FormatNombre.h"

#include "Field.h"

#include "DecimalText.h"
#include "UPaiCom1.h"

#include <QStringList>

#include <cmath>
#include <optional>

namespace {

bool EstGuillemet(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// The quoted text that opens at i, and the index just past it; an open quote runs to the end.
struct Citation {
    QString contenu;
    qsizetype suite;
};

Citation LireCitation(const QString& texte, qsizetype i)
{
    // The closing quote must be the same character as the opening one, so an apostrophe inside
    // double quotes is plain text. The character at i has to be a quote.
    const qsizetype fermeture = texte.indexOf(texte[i], i + 1);
    if (fermeture < 0)
        return {texte.mid(i + 1), texte.size()};
    return {texte.mid(i + 1, fermeture - i - 1), fermeture + 1};
}

// The sections, split at the semicolons that stand outside quoted text.
QStringList Sections(const QString& format)
{
    // Starting with one empty section guarantees that sections[0] exists whatever the format.
    QStringList sections{QString()};
    for (qsizetype i = 0; i < format.size();) {
        if (EstGuillemet(format[i])) {
            const qsizetype suite = LireCitation(format, i).suite;
            // The quotes stay in the section, because Analyser and Ecrire must recognise the
            // quoted part again.
            sections.last() += format.mid(i, suite - i);
            i = suite;
        } else {
            if (format[i] == QLatin1Char(';'))
                sections.append(QString());
            else
                sections.last() += format[i];
            ++i;
        }
    }
    return sections;
}

struct Section {
    QString texte;
    int entiers = 0; // digit places before the point
    int decimales = 0; // digit places after it
    int decimalesMin = 0; // places up to the last "0" after the point: always written
    bool milliers = false;
    // A blank written between integer places ("### ##0") groups the digits beyond the pattern too:
    // the blank, and the integer places after the leftmost such blank.
    QChar blanc;
    int apresBlanc = 0;
};

Section Analyser(const QString& texte)
{
    Section s;
    s.texte = texte;
    bool apresPoint = false;
    int entiersAuBlanc = -1;
    QChar blanc;
    for (qsizetype i = 0; i < texte.size();) {
        const QChar c = texte[i];
        if (EstGuillemet(c)) {
            i = LireCitation(texte, i).suite;
            // A blank groups digits only when it stands directly between two places; quoted text
            // or another character after it cancels it.
            blanc = QChar();
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!apresPoint && !blanc.isNull() && entiersAuBlanc < 0) {
                // Only the leftmost blank is recorded: in "# ### ##0" it comes after 1 place out
                // of 7, so apresBlanc ends at 6.
                entiersAuBlanc = s.entiers;
                s.blanc = blanc;
            }
            blanc = QChar();
            if (!apresPoint)
                ++s.entiers;
            else if (c == QLatin1Char('0'))
                s.decimalesMin = ++s.decimales;
            else
                ++s.decimales;
        } else if (c == QLatin1Char('.')) {
            apresPoint = true;
        } else if (c == QLatin1Char(',') && !apresPoint) {
            // The comma is a switch: where it stands among the integer places does not matter, and
            // Ecrire never copies it.
            s.milliers = true;
        } else if (c.isSpace() && !apresPoint && s.entiers > 0) {
            blanc = c;
        } else {
            blanc = QChar();
        }
        ++i;
    }
    // Only a blank between groups of three groups: "## #0" writes its blank and no other.
    if (entiersAuBlanc >= 0 && (s.entiers - entiersAuBlanc) % 3 == 0)
        s.apresBlanc = s.entiers - entiersAuBlanc;
    else
        s.blanc = QChar();
    return s;
}

QString Ecrire(const Section& s, const TDecimalArrondi& d)
{
    const QString entiers = QString::fromStdString(d.Entiers);
    QString decimales = QString::fromStdString(d.Decimales);
    // With "0.0#", 2.50 is cut to 2.5, while 2.00 stops at 2.0 because one place is compulsory.
    while (decimales.size() > s.decimalesMin && decimales.endsWith(QLatin1Char('0')))
        decimales.chop(1);

    QString sortie;
    // reste: integer places still to come after this digit, for the grouping by three.
    const auto chiffre = [&](QChar c, qsizetype reste) {
        sortie += c;
        if (s.milliers && reste > 0 && reste % 3 == 0)
            sortie += ThousandSeparator;
        else if (!s.milliers && !s.blanc.isNull() && reste > s.apresBlanc && reste % 3 == 0)
            sortie += s.blanc;
    };
    const qsizetype nbEntiers = entiers.size();
    const qsizetype places = s.entiers;
    qsizetype place = 0;
    qsizetype placeDecimale = 0;
    bool apresPoint = false;
    for (qsizetype i = 0; i < s.texte.size();) {
        const QChar c = s.texte[i];
        if (EstGuillemet(c)) {
            const Citation citation = LireCitation(s.texte, i);
            sortie += citation.contenu;
            i = citation.suite;
            continue;
        }
        const bool estPlace = c == QLatin1Char('0') || c == QLatin1Char('#');
        if (estPlace && !apresPoint) {
            // Digits beyond the pattern's places all come at its first place.
            if (place == 0)
                for (qsizetype k = 0; k < nbEntiers - places; ++k)
                    chiffre(entiers[k], nbEntiers - 1 - k);
            // Aligns the digits with the right end of the pattern; k is negative while there are
            // more places than digits. For 12 in "0000", k runs -2, -1, 0, 1 and gives 0012, where
            // a "#" would have written nothing.
            const qsizetype k = place - (places - nbEntiers);
            if (k >= 0)
                chiffre(entiers[k], places - 1 - place);
            else if (c == QLatin1Char('0'))
                chiffre(QLatin1Char('0'), places - 1 - place);
            ++place;
        } else if (estPlace) {
            if (placeDecimale < decimales.size())
                sortie += decimales[placeDecimale];
            ++placeDecimale;
        } else if (c == QLatin1Char('.') && !apresPoint) {
            // A pattern without integer places, such as ".00", has had no chance to write the
            // whole part, so it comes out here: 12.5 gives 12 before the separator.
            apresPoint = true;
            if (places == 0)
                for (qsizetype k = 0; k < nbEntiers; ++k)
                    chiffre(entiers[k], nbEntiers - 1 - k);
            // When all decimals were dropped the separator goes too: 2 in "0.##" is written as 2.
            if (!decimales.isEmpty())
                sortie += DecimalSeparator;
        } else if (c != QLatin1Char(',')) {
            // Pattern text is copied even when no digit precedes it: 12 in "### ##0" comes out
            // with a leading blank, which the functions below trim.
            sortie += c;
        }
        ++i;
    }
    return sortie;
}

// A format's sections read once: a print formats thousands of amounts with the same one.
struct Motif {
    QString format;
    Section positive;
    // Unset when the format has no negative section or an empty one; FormatFloat then puts a minus
    // before the positive section.
    std::optional<Section> negative;
    Section zero;
};

const Motif& MotifDe(const QString& Format)
{
    // The reference returned points to this slot, which the next call with another format
    // overwrites, so it must not be kept.
    thread_local Motif dernier;
    // A null QString equals an empty one, so without the second test a slot never filled would
    // pass for an empty format already analysed.
    if (dernier.format == Format && !dernier.format.isNull())
        return dernier;
    const QStringList sections = Sections(Format);
    const QString negative = sections.size() > 1 ? sections[1] : QString();
    const QString zero = sections.size() > 2 ? sections[2] : QString();
    dernier.format = Format;
    dernier.positive = Analyser(sections[0]);
    dernier.negative = negative.isEmpty() ? std::nullopt : std::optional<Section>(Analyser(negative));
    dernier.zero = zero.isEmpty() ? dernier.positive : Analyser(zero);
    return dernier;
}

} // namespace

QString FormatFloat(const QString& Format, double Valeur)
{
    // NaN and the infinities have no digits to place, so they are answered before any rounding.
    if (std::isnan(Valeur))
        return QStringLiteral("NAN");
    if (std::isinf(Valeur))
        return Valeur > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (Format.isEmpty())
        return DecimalText(Valeur);

    const Motif& motif = MotifDe(Format);
    bool moins = false;
    const Section* section = &motif.positive;
    if (Valeur < 0) {
        if (motif.negative.has_value())
            section = &*motif.negative;
        else
            moins = true;
    }
    // The sign is left out of the rounding, as it comes from the negative section or from the
    // prefix added at the end.
    TDecimalArrondi d = *DecimalArrondi(std::fabs(Valeur), section->decimales);
    // -0.004 in "0.00" rounds to zero: it loses its minus and takes the zero section, whose number
    // of decimals may differ, hence the second rounding.
    if (d.EstNul()) {
        moins = false;
        section = &motif.zero;
        d = *DecimalArrondi(0.0, section->decimales);
    }
    return (moins ? QStringLiteral("-") : QString()) + Ecrire(*section, d);
}

QString TexteMontant(double Valeur)
{
    return FormatFloat(FormatMontant, Valeur).trimmed();
}

QString TexteSaisieMontant(double Valeur)
{
    // No grouping, so that the amount is easy to edit: 1234567.5 has no blank among its digits.
    return FormatFloat(QStringLiteral("#####0.00;-#####0.00;0.00"), Valeur).trimmed();
}

void FormaterChamp(TField& Champ, const QString& Affichage, const QString& Saisie)
{
    // The formats are captured by value because the callback outlives this call. A null field
    // gives an empty text, not a zero.
    Champ.OnGetText = [Affichage, Saisie](TField& Sender, QString& Texte, bool DisplayText) {
        Texte = Sender.IsNull() ? QString() : FormatFloat(DisplayText ? Affichage : Saisie, Sender.AsFloat()).trimmed();
    };
}

void FormaterDate(TField& Champ)
{
    // The display flag is ignored: a date reads the same whether shown or edited.
    Champ.OnGetText = [](TField& Sender, QString& Texte, bool) {
        Texte = Sender.IsNull() ? QString() : Sender.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
}

std::optional<double> LireMontant(const QString& Texte)
{
    bool lu = false;
    const double montant = NormalizedNumberText(Texte).toDouble(&lu);
    if (!lu || !std::isfinite(montant))
        return std::nullopt;
    return montant;
}
