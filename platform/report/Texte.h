#pragma once
// A line of text, or a few, laid out once in layout pixels on the device of reference (Polices.h)
// and drawn unchanged on any device.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <memory>
#include <unordered_map>
#include <vector>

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
    // The first line's top left corner at Origine, in the colour given.
    void Dessiner(QPainter& Peintre, const QPointF& Origine, const QColor& Couleur) const;

private:
    // What is kept of the layout once measured: the glyphs are made again where they are drawn.
    struct TLigne {
        int debut, longueur; // in the text, without the blanks that end the line
        double gauche, ligneDeBase; // from the box's top left corner
        double largeur; // of the characters kept
    };
    struct TDisposition {
        QString texte; // line breaks as the layout reads them
        QFont police; // the drawn font on the device of reference
        double largeurBoite;
        bool retour;
        TAlignment alignement;
        QSizeF taille;
        QVarLengthArray<TLigne, 1> lignes;
        // The layout made again for the devices that draw glyphs (a preview, a printer), at their
        // first drawing, for those that draw the page again.
        mutable std::shared_ptr<QTextLayout> glyphes;
    };
    // The text laid out in Disposition, as the constructor lays it out.
    static void Disposer(QTextLayout& Disposition, double Largeur, bool RetourALaLigne, TAlignment Alignement);

    std::shared_ptr<const TDisposition> d_;
};

// A text at its place on a page, in its colour.
struct TTextePose {
    TTexteDispose texte;
    QPointF origine;
    QColor couleur;
};

// The layouts of one pass: a text laid out again in the same font, box and alignment (a date, a
// journal, an amount that recurs) is shaped once and shared.
class TTextesDisposes {
public:
    TTexteDispose Disposer(const QString& Texte, const QFont& Police, double Largeur, bool RetourALaLigne, TAlignment Alignement);

private:
    // The few fonts of a report, by their order of first use.
    int Police(const QFont& Police);

    struct TCle {
        QString texte;
        int police;
        double largeur;
        bool retour;
        TAlignment alignement;
        bool operator==(const TCle& Autre) const = default;
    };
    struct THachage {
        std::size_t operator()(const TCle& Cle) const;
    };
    std::vector<QFont> polices_;
    std::unordered_map<TCle, TTexteDispose, THachage> textes_;
};

// Width and height in layout pixels, rounded up, of the text in the layout's font Police, line
// breaks honoured: what a label that fits its text takes, and what the layouts measure to place
// one text after another.
QSize TailleTexteImprime(const QString& Texte, const QFont& Police);
