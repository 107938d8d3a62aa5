/*
 * Joins the blocks' text with nothing between them, so a paragraph end leaves no character in the
 * result.
 */
#include "TexteVisible.h"

#include <QTextBlock>
#include <QTextDocument>

QString TexteVisible(const QTextDocument& Document)
{
    QString texte;
    for (QTextBlock bloc = Document.begin(); bloc.isValid(); bloc = bloc.next())
        texte += bloc.text();
    texte.remove(QChar::ObjectReplacementCharacter);
    texte.remove(QChar::LineSeparator);
    return texte;
}
