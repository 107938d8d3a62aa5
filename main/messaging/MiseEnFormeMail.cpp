#include "MiseEnFormeMail.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// A sentence's last dot, comma or closing bracket is no part of the address.
QString SansPonctuationFinale(QString Mot)
{
    while (!Mot.isEmpty() && QStringLiteral(".,;:!?)]'\"").contains(Mot.back()))
        Mot.chop(1);
    return Mot;
}

} // namespace

bool FinDeLien(const QKeyEvent& Touche)
{
    switch (Touche.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Space:
    case Qt::Key_Comma:
    case Qt::Key_Semicolon:
        return true;
    default:
        return Touche.text() == QLatin1String(",") || Touche.text() == QLatin1String(";");
    }
}

QString CibleLien(const QString& Mot)
{
    static const QRegularExpression web(
        QStringLiteral("^(?:(?:https?|ftp)://[^\\s/?#]+|www\\.[^\\s/?#.]+\\.[^\\s/?#]+)[^\\s]*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mail(
        QStringLiteral("^(?:mailto:)?[^\\s@:/]+@[^\\s@:/]+\\.[^\\s@:/.]+$"), QRegularExpression::CaseInsensitiveOption);
    const QString mot = SansPonctuationFinale(Mot);
    if (web.match(mot).hasMatch())
        return mot.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ? QStringLiteral("http://") + mot : mot;
    if (mail.match(mot).hasMatch())
        return mot.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ? mot : QStringLiteral("mailto:") + mot;
    return {};
}

bool TerminerLien(const QTextCursor& Curseur)
{
    if (Curseur.hasSelection())
        return false;
    const QTextCursor& curseur = Curseur;
    const QTextBlock bloc = curseur.block();
    const int fin = curseur.positionInBlock();
    const QString avant = bloc.text().left(fin);
    int debut = fin;
    while (debut > 0 && !avant.at(debut - 1).isSpace())
        --debut;
    const QString mot = avant.mid(debut);
    const QString cible = CibleLien(mot);
    if (cible.isEmpty())
        return false;
    const QString affiche = SansPonctuationFinale(mot);
    const QTextCharFormat ordinaire = curseur.charFormat();
    if (ordinaire.isAnchor())
        return false;
    QTextCursor lien(curseur.document());
    lien.setPosition(bloc.position() + debut);
    lien.setPosition(bloc.position() + debut + int(affiche.size()), QTextCursor::KeepAnchor);
    QTextCharFormat format = ordinaire;
    format.setAnchor(true);
    format.setAnchorHref(cible);
    format.setForeground(QColor(Qt::blue));
    format.setFontUnderline(true);
    lien.setCharFormat(format);
    return true;
}

void DecalerRetrait(const QTextCursor& Curseur, bool Augmenter)
{
    QTextCursor curseur = Curseur;
    const QTextDocument* document = curseur.document();
    const QTextBlock premier = document->findBlock(curseur.selectionStart());
    const QTextBlock dernier = document->findBlock(curseur.selectionEnd());
    curseur.beginEditBlock();
    for (QTextBlock bloc = premier; bloc.isValid(); bloc = bloc.next()) {
        QTextBlockFormat format = bloc.blockFormat();
        const qreal marge = format.leftMargin();
        format.setLeftMargin(Augmenter ? std::min<qreal>(marge + PasRetrait, RetraitMaximal) : std::max<qreal>(marge - PasRetrait, 0));
        QTextCursor c(bloc);
        c.setBlockFormat(format);
        if (bloc == dernier)
            break;
    }
    curseur.endEditBlock();
}
