#include "Designation.h"

#include <QTextBlock>
#include <QTextDocument>

void ChargerDesignation(QTextDocument& Document, const QString& Designation)
{
    if (Qt::mightBeRichText(Designation))
        Document.setHtml(Designation);
    else
        Document.setPlainText(Designation);
}

QString TexteDesignation(const QString& Designation)
{
    QTextDocument document;
    ChargerDesignation(document, Designation);
    QString texte;
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next())
        texte += bloc.text();
    texte.remove(QChar::ObjectReplacementCharacter);
    texte.remove(QChar::LineSeparator);
    return texte;
}
