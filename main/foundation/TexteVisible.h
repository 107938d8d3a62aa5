#pragma once
// The visible text of a rich-text document, for the editors and the business layer alike.

#include <QString>

class QTextDocument;

// The text a reader sees: the paragraphs joined; a picture's object character and line breaks
// are no text.
QString TexteVisible(const QTextDocument& Document);
