/*
 * Builds a JSON value as a tree and writes it as text, laid out for reading or on one line.
 * Callers start from Objet or Tableau, chain Membre or Element, then call MisEnPage or Compact.
 * Both hand over to Ecrire, which calls itself for each nested value with the same layout flag.
 * TexteFormeJSON goes the other way, turning a value Qt has parsed back into its notation.
 */
#include "TexteJSON.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLocale>

#include <cmath>

namespace {

const QString FinLigne = QStringLiteral("\r\n");

QString Echappe(QChar c)
{
    return QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
}

// A string in double quotes; Compact also escapes every character above 127.
void EcrireTexte(QString& Sortie, const QString& Texte, bool Compact)
{
    Sortie += QLatin1Char('"');
    for (const QChar c : Texte) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            Sortie += QLatin1Char('\\') + QString(c);
        else if (c.unicode() < 32 || (Compact && c.unicode() > 127))
            Sortie += Echappe(c);
        else
            Sortie += c;
    }
    Sortie += QLatin1Char('"');
}

QString Nombre(double Valeur)
{
    // JSON has no notation for infinity or NaN, so they become 0. The test on zero also catches
    // -0.0, which would otherwise keep its sign.
    if (Valeur == 0 || !std::isfinite(Valeur))
        return QStringLiteral("0");
    // The 'f' format keeps large and tiny values out of exponent notation; the shortest precision
    // writes 12.50 as 12.5.
    return QString::number(Valeur, 'f', QLocale::FloatingPointShortest);
}

} // namespace

TValeurJSON::TValeurJSON(const QString& Texte)
    : genre_(TGenre::Texte)
    , texte_(Texte)
{
}

// Without this overload a string literal would convert to bool, a built-in conversion that wins
// over the one to QString.
TValeurJSON::TValeurJSON(const char* Texte)
    : TValeurJSON(QString::fromUtf8(Texte))
{
}

TValeurJSON::TValeurJSON(double Nombre)
    : genre_(TGenre::Nombre)
    , nombre_(Nombre)
{
}

// Without this overload an int would be ambiguous between double and bool.
TValeurJSON::TValeurJSON(int Nombre)
    : TValeurJSON(double(Nombre))
{
}

TValeurJSON::TValeurJSON(bool Booleen)
    : genre_(TGenre::Booleen)
    , booleen_(Booleen)
{
}

TValeurJSON TValeurJSON::Objet()
{
    TValeurJSON v;
    v.genre_ = TGenre::Objet;
    return v;
}

TValeurJSON TValeurJSON::Tableau()
{
    TValeurJSON v;
    v.genre_ = TGenre::Tableau;
    return v;
}

TValeurJSON& TValeurJSON::Membre(const QString& Nom, const TValeurJSON& Valeur)
{
    // The value is copied, so later changes to it don't reach this tree. Names aren't compared:
    // one added twice is written twice.
    membres_.emplace_back(Nom, Valeur);
    return *this;
}

TValeurJSON& TValeurJSON::Element(const TValeurJSON& Valeur)
{
    elements_.push_back(Valeur);
    return *this;
}

QString TValeurJSON::MisEnPage() const
{
    QString sortie;
    Ecrire(sortie, true, 0);
    return sortie;
}

QString TValeurJSON::Compact() const
{
    QString sortie;
    Ecrire(sortie, false, 0);
    return sortie;
}

void TValeurJSON::Ecrire(QString& Sortie, bool EnPage, int Niveau) const
{
    switch (genre_) {
    case TGenre::Nul:
        Sortie += QStringLiteral("null");
        return;
    case TGenre::Booleen:
        Sortie += booleen_ ? QStringLiteral("true") : QStringLiteral("false");
        return;
    case TGenre::Nombre:
        Sortie += Nombre(nombre_);
        return;
    case TGenre::Texte:
        EcrireTexte(Sortie, texte_, !EnPage);
        return;
    case TGenre::Objet:
    case TGenre::Tableau:
        break;
    }
    const bool objet = genre_ == TGenre::Objet;
    const size_t nombre = objet ? membres_.size() : elements_.size();
    Sortie += objet ? QLatin1Char('{') : QLatin1Char('[');
    // An empty object or array stays {} or [] even when laid out.
    if (nombre == 0) {
        Sortie += objet ? QLatin1Char('}') : QLatin1Char(']');
        return;
    }
    const QString retrait = QString(Niveau + 1, QLatin1Char(' '));
    for (size_t i = 0; i < nombre; ++i) {
        if (i > 0)
            Sortie += QLatin1Char(',');
        if (EnPage)
            Sortie += FinLigne + retrait;
        if (objet) {
            EcrireTexte(Sortie, membres_[i].first, !EnPage);
            Sortie += EnPage ? QStringLiteral(": ") : QStringLiteral(":");
            membres_[i].second.Ecrire(Sortie, EnPage, Niveau + 1);
        } else
            elements_[i].Ecrire(Sortie, EnPage, Niveau + 1);
    }
    // The closing bracket returns to its parent's column: an object holding a = 1 gives "{", then
    // " "a": 1" one space in, then "}" at the margin.
    if (EnPage)
        Sortie += FinLigne + QString(Niveau, QLatin1Char(' '));
    Sortie += objet ? QLatin1Char('}') : QLatin1Char(']');
}

QString TexteFormeJSON(const QJsonValue& Valeur)
{
    if (Valeur.isUndefined())
        return {};
    // A document holds only arrays and objects: the value is written as the one element of one.
    const QString tableau = QString::fromUtf8(QJsonDocument(QJsonArray{Valeur}).toJson(QJsonDocument::Compact));
    // Drops the brackets of the wrapping array. Compact output has no spaces, so they are exactly
    // the first and last characters: ["abc"] leaves "abc" with its quotation marks.
    return tableau.mid(1, tableau.size() - 2);
}
