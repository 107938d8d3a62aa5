/*
 * Recognises web and mail addresses in a rich-text document and makes links of them, and changes
 * paragraph indents and tables. CibleLien decides what is an address for both routes: TerminerLien
 * takes the word before the cursor, LireLiens a range of existing text. Both apply the result
 * through AppliquerFormat, which alters formats and not characters, so positions stay valid.
 * Nothing is remembered between calls; the document and the cursor carry all the state.
 */
#include "MiseEnFormeMail.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace {

// A sentence's last dot, comma or closing bracket is no part of the address.
QString SansPonctuationFinale(QString Mot)
{
    // Repeated, so that "mot)." gives "mot". Opening brackets are not removed, as only the end is
    // looked at.
    while (!Mot.isEmpty() && QStringLiteral(".,;:!?)]'\"").contains(Mot.back()))
        Mot.chop(1);
    return Mot;
}

// The link style of a typed link, on the format of the text it was.
QTextCharFormat FormatLien(QTextCharFormat Format, const QString& Cible)
{
    // Format is a copy of the text's own, so its font and size survive under the link style.
    Format.setAnchor(true);
    Format.setAnchorHref(Cible);
    Format.setForeground(QColor(Qt::blue));
    Format.setFontUnderline(true);
    return Format;
}

// Debut is a position in the document, not in its block. With Remplacer the given format becomes
// the whole format of the text; without it only the properties set in Format change.
void AppliquerFormat(QTextDocument& Document, int Debut, int Longueur, const QTextCharFormat& Format, bool Remplacer)
{
    QTextCursor curseur(&Document);
    curseur.setPosition(Debut);
    curseur.setPosition(Debut + Longueur, QTextCursor::KeepAnchor);
    if (Remplacer)
        curseur.setCharFormat(Format);
    else
        curseur.mergeCharFormat(Format);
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
        // A comma or semicolon may arrive under another key code, so the typed text is looked at
        // too.
        return Touche.text() == QLatin1String(",") || Touche.text() == QLatin1String(";");
    }
}

QString CibleLien(const QString& Mot)
{
    static const QRegularExpression web(
        QStringLiteral("^(?:(?:https?|ftp)://[^\\s/?#]+|www\\.[^\\s/?#.]+\\.[^\\s/?#]+)[^\\s]*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mail(
        QStringLiteral("^(?:mailto:)?[^\\s@:/]+@[^\\s@:/]+\\.[^\\s@:/.]+$"), QRegularExpression::CaseInsensitiveOption);
    // Stripped before the match, because the web pattern lets anything but white space follow the
    // host and would take a final comma into the target.
    const QString mot = SansPonctuationFinale(Mot);
    if (web.match(mot).hasMatch())
        return mot.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ? QStringLiteral("http://") + mot : mot;
    if (mail.match(mot).hasMatch())
        return mot.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ? mot : QStringLiteral("mailto:") + mot;
    return {};
}

bool TerminerLien(const QTextCursor& Curseur)
{
    // With a selection there is no single word that ends at the cursor.
    if (Curseur.hasSelection())
        return false;
    const QTextCursor& curseur = Curseur;
    const QTextBlock bloc = curseur.block();
    const int fin = curseur.positionInBlock();
    const QString avant = bloc.text().left(fin);
    // Walks back to the white space before the word, or to the start of the paragraph.
    int debut = fin;
    while (debut > 0 && !avant.at(debut - 1).isSpace())
        --debut;
    const QString mot = avant.mid(debut);
    const QString cible = CibleLien(mot);
    if (cible.isEmpty())
        return false;
    // The punctuation stays in the text but outside the link. Only the end is shortened, so debut
    // still marks the start.
    const QString affiche = SansPonctuationFinale(mot);
    const QTextCharFormat ordinaire = curseur.charFormat();
    // Text that is already a link keeps its own target.
    if (ordinaire.isAnchor())
        return false;
    AppliquerFormat(*curseur.document(), bloc.position() + debut, int(affiche.size()), FormatLien(ordinaire, cible), true);
    return true;
}

void LireLiens(QTextDocument& Document, int Debut, int Fin)
{
    struct Lien {
        int debut, longueur;
        QString cible;
        bool nu;
        QTextCharFormat format;
    };
    // Links are gathered first and applied after the walk, since changing a format can split or
    // join the fragments being iterated.
    QList<Lien> liens;
    static const QRegularExpression mots(QStringLiteral("\\S+"));
    // If Fin lies past the last block, as characterCount() can, no block equals this one and the
    // loop ends with the document.
    const QTextBlock dernier = Document.findBlock(Fin);
    for (QTextBlock bloc = Document.findBlock(Debut); bloc.isValid(); bloc = bloc.next()) {
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Only the part inside the range counts: a fragment at 10 of length 20, for the range
            // 15 to 25, is read from 15 to 25.
            const int debut = std::max(fragment.position(), Debut), fin = std::min(fragment.position() + fragment.length(), Fin);
            if (debut >= fin)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isAnchor()) {
                // The target as the link action writes it: "www." gets its scheme, a bare mail address "mailto:".
                const QString cible = CibleLien(format.anchorHref().trimmed());
                // A target CibleLien does not recognise, or one already in full form, is left
                // untouched.
                if (!cible.isEmpty() && cible != format.anchorHref())
                    liens.append({debut, fin - debut, cible, false, format});
                continue;
            }
            const QString texte = fragment.text().mid(debut - fragment.position(), fin - debut);
            for (auto mot = mots.globalMatch(texte); mot.hasNext();) {
                const QRegularExpressionMatch m = mot.next();
                const QString cible = CibleLien(m.captured());
                // capturedStart counts from the start of texte, so debut turns it into a document
                // position: a word at 4 in text that begins at 15 is at 19.
                if (!cible.isEmpty())
                    liens.append({debut + int(m.capturedStart()), int(SansPonctuationFinale(m.captured()).size()), cible, true, format});
            }
        }
        if (bloc == dernier)
            break;
    }
    for (const Lien& l : liens) {
        QTextCharFormat cible;
        cible.setAnchorHref(l.cible);
        // Bare text receives the whole link style; an existing link has its target alone merged
        // in, which keeps its colour and underline.
        AppliquerFormat(Document, l.debut, l.longueur, l.nu ? FormatLien(l.format, l.cible) : cible, l.nu);
    }
}

QString BulleLien(const QString& Bulle, const QString& Cible)
{
    return Bulle.isEmpty() ? Cible : Bulle + QStringLiteral("; ") + Cible;
}

// Narrower than CibleLien, which also recognises ftp: such a link can be made but is not followed.
bool LienSuivable(const QUrl& Lien)
{
    const QString schema = Lien.scheme().toLower();
    return Lien.isValid() && (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto"));
}

void DecalerRetrait(const QTextCursor& Curseur, bool Augmenter)
{
    QTextCursor curseur = Curseur;
    const QTextDocument* document = curseur.document();
    const QTextBlock premier = document->findBlock(curseur.selectionStart());
    const QTextBlock dernier = document->findBlock(curseur.selectionEnd());
    // Groups the changes to all the paragraphs, so that one undo takes them back together.
    curseur.beginEditBlock();
    for (QTextBlock bloc = premier; bloc.isValid(); bloc = bloc.next()) {
        QTextBlockFormat format = bloc.blockFormat();
        const qreal marge = format.leftMargin();
        // Held between 0 and RetraitMaximal, however often the action is repeated.
        format.setLeftMargin(Augmenter ? std::min<qreal>(marge + PasRetrait, RetraitMaximal) : std::max<qreal>(marge - PasRetrait, 0));
        QTextCursor c(bloc);
        c.setBlockFormat(format);
        if (bloc == dernier)
            break;
    }
    curseur.endEditBlock();
}

// The cursor is taken by reference because insertTable moves it into the first cell, where the
// caller finds it afterwards.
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

// False means that nothing was changed: the cursor is outside a table, or the cell does not suit
// the action.
bool ChangerTableau(const QTextCursor& Curseur, ChangementTableau Changement)
{
    QTextTable* tableau = Curseur.currentTable();
    if (tableau == nullptr)
        return false;
    const QTextTableCell cellule = tableau->cellAt(Curseur);
    switch (Changement) {
    case ChangementTableau::LigneApres:
        // The span is added so that the new row comes below a merged cell and not through it: a
        // cell at row 1 over 2 rows puts it at 3. Columns work the same way.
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
        // A complex selection is one that covers several cells; a plain one has nothing to merge.
        if (!Curseur.hasComplexSelection())
            return false;
        tableau->mergeCells(Curseur);
        return true;
    case ChangementTableau::Scinder:
        // Qt can split merged cells only, so a cell of one row and one column is turned down
        // first.
        if (cellule.rowSpan() == 1 && cellule.columnSpan() == 1)
            return false;
        tableau->splitCell(cellule.row(), cellule.column(), 1, 1);
        return true;
    }
    return false;
}
