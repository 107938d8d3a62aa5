/*
 * Loads a designation as HTML or as plain text, whichever Qt's guess on its content suggests, and
 * extracts its visible text through a temporary document.
 */
#include "Designation.h"

#include "TexteVisible.h"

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
    return TexteVisible(document);
}
