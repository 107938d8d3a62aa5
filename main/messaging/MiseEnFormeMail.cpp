#include "MiseEnFormeMail.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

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

void InsererTableau(QTextCursor& Curseur, int Lignes, int Colonnes)
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    Curseur.insertTable(Lignes, Colonnes, format);
}

bool ChangerTableau(const QTextCursor& Curseur, ChangementTableau Changement)
{
    QTextTable* tableau = Curseur.currentTable();
    if (tableau == nullptr)
        return false;
    const QTextTableCell cellule = tableau->cellAt(Curseur);
    switch (Changement) {
    case ChangementTableau::LigneApres:
        tableau->insertRows(cellule.row() + cellule.rowSpan(), 1);
        return true;
    case ChangementTableau::ColonneApres:
        tableau->insertColumns(cellule.column() + cellule.columnSpan(), 1);
        return true;
    case ChangementTableau::SupprimerLigne:
        tableau->removeRows(cellule.row(), 1);
        return true;
    case ChangementTableau::SupprimerColonne:
        tableau->removeColumns(cellule.column(), 1);
        return true;
    case ChangementTableau::Fusionner:
        if (!Curseur.hasComplexSelection())
            return false;
        tableau->mergeCells(Curseur);
        return true;
    case ChangementTableau::Scinder:
        if (cellule.rowSpan() == 1 && cellule.columnSpan() == 1)
            return false;
        tableau->splitCell(cellule.row(), cellule.column(), 1, 1);
        return true;
    }
    return false;
}
