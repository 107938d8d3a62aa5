#pragma once
// A rich text of a field: the HTML of a column of the current record of its dataset, read when
// its band prints, laid out at the box's width with no inner margin, in the component's font
// wherever the text names none. In colour it prints the text's own colours; in black and white
// every character is black and nothing behind the text is filled.
//
// Its box's height cuts the text, unless it stretches (AutoStretch): the box then grows to the
// whole text, never shrinks, and its band grows with it.

#include "Composant.h"

#include <QFont>
#include <QString>

#include <memory>

class QTextDocument;
class TDataSet;

enum class TModeCouleur { Couleur, NoirEtBlanc };

class TQRDBRichText : public TQRPrintable {
public:
    TQRDBRichText(TQRBand& Bande, const QString& Nom);

    TDataSet* DataSet = nullptr; // none: nothing prints
    QString DataField;
    TModeCouleur ModeCouleur = TModeCouleur::Couleur;
    bool AutoStretch = false;
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& Police) { font_ = Police; }

    int HauteurImprimee() const override;
    void Imprimer(TImpression& Impression) override;

private:
    // The text of the current record laid out; the measure of its band and its drawing share it.
    std::shared_ptr<QTextDocument> Document() const;

    QFont font_;
    struct TDisposition {
        QString html;
        QFont police;
        int largeur = 0;
        TModeCouleur mode = TModeCouleur::Couleur;
        std::shared_ptr<QTextDocument> document;
    };
    mutable TDisposition derniere_; // the last text laid out, with what it was laid out for
};
