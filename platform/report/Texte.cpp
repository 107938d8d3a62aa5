#include "Texte.h"

#include "Polices.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace {

// The text layout reads line breaks only as the Unicode line separator.
QString AvecSeparateurs(QString Texte)
{
    Texte.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    Texte.replace(QLatin1Char('\n'), QChar::LineSeparator);
    Texte.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return Texte;
}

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

TTexteDispose::TTexteDispose(const QString& Texte, const QFont& Police, double Largeur, bool RetourALaLigne, TAlignment Alignement)
    : disposition_(std::make_shared<QTextLayout>(AvecSeparateurs(Texte), PoliceImprimee(Police), &PeripheriqueReference()))
{
    QTextOption options;
    options.setUseDesignMetrics(true);
    options.setWrapMode(RetourALaLigne ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    disposition_->setTextOption(options);
    // The glyphs kept, so that each drawing does not shape the text again.
    disposition_->setCacheEnabled(true);
    const double largeurLigne = RetourALaLigne ? Largeur : std::numeric_limits<float>::max();
    disposition_->beginLayout();
    for (QTextLine ligne = disposition_->createLine(); ligne.isValid(); ligne = disposition_->createLine())
        ligne.setLineWidth(largeurLigne);
    disposition_->endLayout();
    double haut = 0;
    for (int i = 0; i < disposition_->lineCount(); ++i) {
        QTextLine ligne = disposition_->lineAt(i);
        const double avance = ligne.horizontalAdvance();
        ligne.setPosition(QPointF(Decalage(Alignement, Largeur, avance), haut));
        haut += ligne.height();
        taille_.setWidth(std::max(taille_.width(), avance));
    }
    taille_.setHeight(haut);
}

QSizeF TTexteDispose::Taille() const
{
    return taille_;
}

QStringList TTexteDispose::Lignes() const
{
    QStringList lignes;
    const QString texte = disposition_->text();
    for (int i = 0; i < disposition_->lineCount(); ++i) {
        const QTextLine ligne = disposition_->lineAt(i);
        QString morceau = texte.mid(ligne.textStart(), ligne.textLength());
        morceau.remove(QChar::LineSeparator);
        while (!morceau.isEmpty() && morceau.back().isSpace())
            morceau.chop(1);
        lignes.append(morceau);
    }
    return lignes;
}

void TTexteDispose::Dessiner(QPainter& Peintre, const QPointF& Origine) const
{
    disposition_->draw(&Peintre, Origine);
}

TTexteDispose TTextesDisposes::Disposer(const QString& Texte, const QFont& Police, double Largeur, bool RetourALaLigne, TAlignment Alignement)
{
    TCle cle{Texte, Police, Largeur, RetourALaLigne, Alignement};
    const auto trouve = textes_.find(cle);
    if (trouve != textes_.end())
        return trouve->second;
    return textes_.emplace(std::move(cle), TTexteDispose(Texte, Police, Largeur, RetourALaLigne, Alignement)).first->second;
}

std::size_t TTextesDisposes::THachage::operator()(const TCle& Cle) const
{
    return qHashMulti(0, Cle.texte, Cle.police, Cle.largeur, Cle.retour, int(Cle.alignement));
}

QSize TailleTexteImprime(const QString& Texte, const QFont& Police)
{
    const QSizeF taille = TTexteDispose(Texte, Police, 0, false, taLeftJustify).Taille();
    return QSize(Arrondi(taille.width()), Arrondi(taille.height()));
}
