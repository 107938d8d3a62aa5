/*
 * Turns the HTML of a dataset field into a laid-out document, measures it for the height of the
 * box and queues its drawing. Measuring and printing both go through Document(), which lays the
 * text out again only when the HTML, font, width or colour mode has changed since the last call.
 */
#include "TexteRiche.h"

#include "Bande.h"
#include "DataSet.h"
#include "Impression.h"
#include "Polices.h"
#include "QuickRep.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

// Merging changes the colours alone and keeps bold, sizes and alignment. Characters and blocks
// each carry their own background, so both are cleared.
void NoirEtBlanc(QTextDocument& Document)
{
    QTextCursor tout(&Document);
    tout.select(QTextCursor::Document);
    QTextCharFormat caracteres;
    caracteres.setForeground(QColor(Qt::black));
    caracteres.setBackground(Qt::NoBrush);
    tout.mergeCharFormat(caracteres);
    QTextBlockFormat blocs;
    blocs.setBackground(Qt::NoBrush);
    tout.mergeBlockFormat(blocs);
}

} // namespace

TQRDBRichText::TQRDBRichText(TQRBand& Bande, const QString& Nom)
    : TQRPrintable(Bande, Nom)
    , font_(Bande.Rapport().Font)
{
}

std::shared_ptr<QTextDocument> TQRDBRichText::Document() const
{
    const QString html = DataSet != nullptr ? DataSet->FieldByName(DataField).AsString() : QString();
    if (derniere_.document != nullptr && derniere_.html == html && derniere_.police == font_ && derniere_.largeur == Width
        && derniere_.mode == ModeCouleur)
        return derniere_.document;
    auto document = std::make_shared<QTextDocument>();
    document->setDocumentMargin(0);
    PreparerDocument(*document, font_, Width);
    // The text and its formats changed in one block: the layout runs once, at its end.
    QTextCursor bloc(document.get());
    bloc.beginEditBlock();
    document->setHtml(html);
    RemplacerFamilles(*document);
    // This comes after setHtml, which brings in the colours to be overridden.
    if (ModeCouleur == TModeCouleur::NoirEtBlanc)
        NoirEtBlanc(*document);
    bloc.endEditBlock();
    derniere_ = {html, font_, Width, ModeCouleur, document};
    return document;
}

int TQRDBRichText::HauteurImprimee() const
{
    if (!AutoStretch)
        return Height;
    // For a Height of 40, a text of 52.3 gives 53 and a text of 30 leaves 40.
    return std::max(Height, int(std::ceil(Document()->size().height() - 1e-6)));
}

void TQRDBRichText::Imprimer(TImpression& Impression)
{
    const std::shared_ptr<QTextDocument> document = Document();
    const QRect boite(Left, Top, Width, HauteurImprimee());
    // The drawing holds its own share of the document and a copy of the box, so it stays valid
    // once the next record has replaced derniere_.
    Impression.Ajouter([document, boite](QPainter& Peintre) {
        Peintre.save();
        Peintre.translate(boite.topLeft());
        const QRectF zone(0, 0, boite.width(), boite.height());
        // Intersecting keeps a clip already set on the painter.
        Peintre.setClipRect(zone, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.clip = zone;
        contexte.palette.setColor(QPalette::Text, Qt::black);
        document->documentLayout()->draw(&Peintre, contexte);
        Peintre.restore();
    });
    ImprimerCadre(Impression, Frame, boite);
    if (!Impression.AvecReleve)
        return;
    TComposantImprime releve = Releve(boite);
    // The whole text is recorded, even where the box cuts it.
    releve.Texte = document->toPlainText();
    releve.Police = font_;
    if (ModeCouleur == TModeCouleur::NoirEtBlanc)
        releve.CouleurTexte = Qt::black;
    Impression.Releve.push_back(releve);
}
