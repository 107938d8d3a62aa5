#pragma once
// The JSON texts sent to the URSSAF service and kept in its logs. A value keeps its members in the
// order they were added (the order the service's documentation lists them). A text member is
// always a string, an empty one when its source is empty, never null.
//
// Laid out: one member or element per line, CR LF line ends, one more space of indentation per
// level, a space after each colon. Compact: one line, every character below 32 or above 127
// written as \u and four hexadecimal digits. Numbers with a point and no trailing zeros.

#include <QString>

#include <utility>
#include <vector>

class TValeurJSON {
public:
    enum class TGenre { Nul, Booleen, Nombre, Texte, Objet, Tableau };

    TValeurJSON() = default;
    TValeurJSON(const QString& Texte);
    TValeurJSON(const char* Texte);
    TValeurJSON(double Nombre);
    TValeurJSON(int Nombre);
    TValeurJSON(bool Booleen);

    static TValeurJSON Objet();
    static TValeurJSON Tableau();

    // Adds a member to an object, an element to an array; the value itself, to chain them.
    TValeurJSON& Membre(const QString& Nom, const TValeurJSON& Valeur);
    TValeurJSON& Element(const TValeurJSON& Valeur);

    TGenre Genre() const { return genre_; }

    QString MisEnPage() const;
    QString Compact() const;

private:
    void Ecrire(QString& Sortie, bool EnPage, int Niveau) const;

    TGenre genre_ = TGenre::Nul;
    bool booleen_ = false;
    double nombre_ = 0;
    QString texte_;
    std::vector<std::pair<QString, TValeurJSON>> membres_;
    std::vector<TValeurJSON> elements_;
};

class QJsonValue;

// A member of an answer in its text form: its JSON notation, a string keeping its double
// quotation marks; empty for a missing member.
QString TexteFormeJSON(const QJsonValue& Valeur);
