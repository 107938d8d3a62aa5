#pragma once
// The designation of a document line: stored as the HTML of its editor, or as plain text when it
// comes from an older or typed source; its plain text is its paragraphs joined without separator.

#include <QString>

class QTextDocument;

void ChargerDesignation(QTextDocument& Document, const QString& Designation);
// A picture or a line break inside a paragraph gives no text.
QString TexteDesignation(const QString& Designation);
