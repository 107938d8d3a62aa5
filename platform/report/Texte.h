#pragma once
// A line of text, or a few, laid out once in layout pixels on the device of reference (Polices.h)
// and drawn unchanged on any device.

#include <QFont>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>

class QPainter;
class QTextLayout;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TTexteDispose {
public:
    // Texte in the font of the layout Police (drawn with PoliceImprimee), in a box Largeur wide:
    // a line break of the text starts a new line; with RetourALaLigne, words that go past the
    // box go to the next line too (a word longer than the box is cut). Each line is placed in
    // the box by Alignement; a line wider than the box overflows it on the side opposite to
    // its alignment (both sides when centred).
    TTexteDispose(const QString& Texte, const QFont& Police, double Largeur, bool RetourALaLigne, TAlignment Alignement);

    // The widest line, trailing blanks included, and the height of all the lines.
    QSizeF Taille() const;
    // The lines as they print, without the blanks that end them.
    QStringList Lignes() const;
    // The first line's top left corner at Origine, in the painter's current colour.
    void Dessiner(QPainter& Peintre, const QPointF& Origine) const;

private:
    std::shared_ptr<QTextLayout> disposition_;
    QSizeF taille_;
};

// The layouts of one pass: a text laid out again in the same font, box and alignment (a date, a
// journal, an amount that recurs) is shaped once and shared.
class TTextesDisposes {
public:
    TTexteDispose Disposer(const QString& Texte, const QFont& Police, double Largeur, bool RetourALaLigne, TAlignment Alignement);

private:
    struct TCle {
        QString texte;
        QFont police;
        double largeur;
        bool retour;
        TAlignment alignement;
        bool operator==(const TCle& Autre) const = default;
    };
    struct THachage {
        std::size_t operator()(const TCle& Cle) const;
    };
    std::unordered_map<TCle, TTexteDispose, THachage> textes_;
};

// Width and height in layout pixels, rounded up, of the text in the layout's font Police, line
// breaks honoured: what a label that fits its text takes, and what the layouts measure to place
// one text after another.
QSize TailleTexteImprime(const QString& Texte, const QFont& Police);
