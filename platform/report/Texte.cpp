/*
 * Lays a text out once on the reference device and keeps the measured lines, so that breaks and
 * positions stay the same wherever it is drawn. The constructor stores each line's range, offset,
 * baseline and width in a block that copies share. Drawing hands these lines straight to our PDF
 * engine; another device gets a layout rebuilt with the same arguments at the first drawing, then
 * kept. A cache in front returns an existing layout when text, font, width, wrapping and alignment
 * all match.
 */
#include "Texte.h"

#include "MoteurPdf.h"
#include "Polices.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The text layout reads line breaks only as the Unicode line separator.
QString AvecSeparateurs(QString Texte)
{
    const bool coupures = std::any_of(Texte.cbegin(), Texte.cend(), [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); });
    if (!coupures)
        return Texte;
    // The pair goes first: replaced one by one, its two characters would give two separators,
    // hence an extra empty line.
    Texte.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    Texte.replace(QLatin1Char('\n'), QChar::LineSeparator);
    Texte.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return Texte;
}

// Distance from the box's left edge to the line's start, negative when the line is wider: 130 in a
// box of 100 gives -30 to the right and -15 centred.
double Decalage(TAlignment Alignement, double Largeur, double Ligne)
{
    switch (Alignement) {
    case taLeftJustify:
        return 0;
    case taRightJustify:
        return Largeur - Ligne;
    case taCenter:
        return (Largeur - Ligne) / 2;
    }
    return 0;
}

int Arrondi(double Valeur)
{
    // A width computed as 56.0000001 is 56.
    return int(std::ceil(Valeur - 1e-6));
}

} // namespace

void TTexteDispose::Disposer(QTextLayout& Disposition, double Largeur, bool RetourALaLigne, TAlignment Alignement)
{
    QTextOption options;
    options.setUseDesignMetrics(true);
    options.setWrapMode(RetourALaLigne ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    Disposition.setTextOption(options);
    // Without wrapping, a practically unlimited width leaves only the separators to end a line;
    // the real box width still serves the alignment below.
    const double largeurLigne = RetourALaLigne ? Largeur : std::numeric_limits<float>::max();
    Disposition.beginLayout();
    for (QTextLine ligne = Disposition.createLine(); ligne.isValid(); ligne = Disposition.createLine())
        ligne.setLineWidth(largeurLigne);
    Disposition.endLayout();
    double haut = 0;
    for (int i = 0; i < Disposition.lineCount(); ++i) {
        QTextLine ligne = Disposition.lineAt(i);
        ligne.setPosition(QPointF(Decalage(Alignement, Largeur, ligne.horizontalAdvance()), haut));
        haut += ligne.height();
    }
}

TTexteDispose::TTexteDispose(const QString& Texte, const QFont& Police, double Largeur, bool RetourALaLigne, TAlignment Alignement)
{
    auto d = std::make_shared<TDisposition>();
    d->texte = AvecSeparateurs(Texte);
    d->largeurBoite = Largeur;
    d->retour = RetourALaLigne;
    d->alignement = Alignement;
    QTextLayout disposition(d->texte, PoliceImprimee(Police), &PeripheriqueReference());
    Disposer(disposition, Largeur, RetourALaLigne, Alignement);
    // PoliceImprimee is already applied to this font, so Dessiner uses it as it is.
    d->police = disposition.font();
    const int nombre = disposition.lineCount();
    for (int i = 0; i < nombre; ++i) {
        const QTextLine ligne = disposition.lineAt(i);
        const double avance = ligne.horizontalAdvance();
        d->taille.setWidth(std::max(d->taille.width(), avance));
        d->taille.setHeight(d->taille.height() + ligne.height());
        // What the layout draws of the line: not its line separator, nor the blanks where it wraps.
        const int debut = ligne.textStart();
        // textLength counts the separator and the blanks at a wrap: "ab cd" broken after its blank
        // gives 3 for the first line, and fin comes back to 2.
        int fin = debut + ligne.textLength();
        while (fin > debut && d->texte.at(fin - 1) == QChar::LineSeparator)
            --fin;
        if (i + 1 < nombre)
            while (fin > debut && d->texte.at(fin - 1).isSpace())
                --fin;
        // The line's advance serves only when nothing was cut; otherwise the width is measured
        // between the two ends of the kept range.
        const double largeur = fin == debut + ligne.textLength() ? avance : ligne.cursorToX(fin) - ligne.cursorToX(debut);
        d->lignes.append({debut, fin - debut, ligne.x(), ligne.y() + ligne.ascent(), largeur});
    }
    d_ = std::move(d);
}

QSizeF TTexteDispose::Taille() const
{
    return d_->taille;
}

QStringList TTexteDispose::Lignes() const
{
    QStringList lignes;
    for (const TLigne& ligne : d_->lignes) {
        // The last line can still end with blanks, which the constructor keeps; they go here.
        QStringView morceau = QStringView(d_->texte).mid(ligne.debut, ligne.longueur);
        while (!morceau.isEmpty() && morceau.back().isSpace())
            morceau.chop(1);
        lignes.append(morceau.toString());
    }
    return lignes;
}

void TTexteDispose::Dessiner(QPainter& Peintre, const QPointF& Origine, const QColor& Couleur) const
{
    // A pen is made for each change only: a page draws text after text in black.
    if (const QPen& stylo = Peintre.pen(); stylo.style() != Qt::SolidLine || stylo.color() != Couleur)
        Peintre.setPen(Couleur);
    // Our PDF files take each line as it was measured, without shaping it again.
    if (auto* moteur = dynamic_cast<TMoteurPdf*>(Peintre.paintEngine()); moteur != nullptr) {
        // The engine is called directly, past the painter, which hands over its pen and transform
        // lazily: without this the lines could print with the previous state.
        moteur->syncState();
        for (const TLigne& ligne : d_->lignes)
            if (ligne.longueur > 0)
                moteur->DessinerTexte(Origine + QPointF(ligne.gauche, ligne.ligneDeBase), QStringView(d_->texte).mid(ligne.debut, ligne.longueur),
                    d_->police, ligne.largeur);
        return;
    }
    // Any other device gets the glyphs of the same layout.
    if (d_->glyphes == nullptr) {
        auto disposition = std::make_shared<QTextLayout>(d_->texte, d_->police, &PeripheriqueReference());
        // The glyphs kept, so that each drawing does not shape the text again.
        disposition->setCacheEnabled(true);
        Disposer(*disposition, d_->largeurBoite, d_->retour, d_->alignement);
        d_->glyphes = std::move(disposition);
    }
    d_->glyphes->draw(&Peintre, Origine);
}

TTexteDispose TTextesDisposes::Disposer(const QString& Texte, const QFont& Police, double Largeur, bool RetourALaLigne, TAlignment Alignement)
{
    TCle cle{Texte, this->Police(Police), Largeur, RetourALaLigne, Alignement};
    const auto trouve = textes_.find(cle);
    if (trouve != textes_.end())
        return trouve->second;
    // The layout is built from the parameters because the key is moved from in the same call. The
    // copy returned shares its measures, and its glyphs once made, with the entry.
    return textes_.emplace(std::move(cle), TTexteDispose(Texte, Police, Largeur, RetourALaLigne, Alignement)).first->second;
}

int TTextesDisposes::Police(const QFont& Police)
{
    // A component hands its own font each time: a copy of one already seen is found without comparing.
    for (std::size_t i = 0; i < polices_.size(); ++i)
        if (polices_[i].isCopyOf(Police))
            return int(i);
    for (std::size_t i = 0; i < polices_.size(); ++i)
        if (polices_[i] == Police)
            return int(i);
    // Fonts are only ever added, so an index held in a key keeps naming the same font.
    polices_.push_back(Police);
    return int(polices_.size()) - 1;
}

std::size_t TTextesDisposes::THachage::operator()(const TCle& Cle) const
{
    return qHashMulti(0, Cle.texte, Cle.police, Cle.largeur, Cle.retour, int(Cle.alignement));
}

QSize TailleTexteImprime(const QString& Texte, const QFont& Police)
{
    // Unwrapped and left-aligned, the size does not depend on the box width, so 0 will do. A text
    // measuring 56.3 by 14 gives 57 by 14.
    const QSizeF taille = TTexteDispose(Texte, Police, 0, false, taLeftJustify).Taille();
    return QSize(Arrondi(taille.width()), Arrondi(taille.height()));
}
