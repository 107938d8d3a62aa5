#pragma once
// The bridge between a mail and the compose window's rich text (a QTextDocument): the mail built
// from the document (HTML with its pictures as related inline parts, a plain-text alternative,
// the attached files, UTF-8), the document loaded from a mail (its HTML part with the pictures of
// its inline parts, else its text part), and the quoting of a reply.

#include "MessageMail.h"

#include <QStringList>

class QTextDocument;

// The HTML of the document: 0 plain, 1 with its style sheet (every caller passes 1); any other
// mode gives nothing.
QString RichViewVersHtml(const QTextDocument& Document, int ModeHtml);
QString RichViewVersTexte(const QTextDocument& Document);

// The mail's body rebuilt from the document, its header kept; each picture goes as
// "image<n>.<ext>", JPEG, PNG and GIF bytes as they are, any other picture converted to JPEG.
void RichViewVersMail(const QTextDocument& Document, TMessageMail& Mail, int ModeHtml, const QStringList& PiecesJointes);

// The document emptied, then filled from the mail. Returns the "cid:" keys of the inline
// pictures that the HTML does not show (sorted), none without an HTML part.
QStringList MailVersRichView(const TMessageMail& Mail, QTextDocument& Document);

// Every line of the document, as cut at Largeur characters, becomes a paragraph of its own that
// starts with Prefixe, its formatting kept.
void CiterTexte(const QString& Prefixe, int Largeur, QTextDocument& Document);

// The subject of a reply ("Re: " unless it starts so, letter case aside) and of a forward
// ("Fw: " always).
QString SujetReponse(const QString& Sujet);
QString SujetTransfert(const QString& Sujet);
