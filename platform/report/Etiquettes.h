#pragma once
// The components that print one text: a label with its caption, a data text with a field of a
// dataset, and the number of the page.
//
// The text prints from the top of the box, in the font, colour and alignment given, on the
// background colour when there is one; it is not cut at the box's edges. A text that fits its
// text (AutoSize) takes the width of its text and keeps its left edge and its height.

#include "Composant.h"
#include "Texte.h"

#include <QFont>

#include <functional>

class TDataSet;
class TField;

class TQRCustomLabel : public TQRPrintable {
public:
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& Police);
    void SetFontSize(int Points);
    QColor FontColor = Qt::black;
    QColor Color; // the background; invalid: nothing fills the box
    TAlignment Alignment = taLeftJustify;
    bool WordWrap = false; // words that go past the box's width go to the next line
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Ajuste);

    void Imprimer(TImpression& Impression) override;

protected:
    // In the report's font.
    TQRCustomLabel(TQRBand& Bande, const QString& Nom);

    // The text as it prints now.
    virtual QString TexteAImprimer(const TImpression& Impression) = 0;
    // The width it prints with: its own, or the text's when it fits its text.
    virtual int LargeurImprimee(const QString& Texte) const;
    // Called when the font or the fitting changes.
    virtual void Ajuster() { }

private:
    QFont font_;
    bool autoSize_ = false;
};

// A fixed text. One that fits its text takes the new width as soon as its caption, its font or
// its fitting changes, so that the layout reads it at once; a width set afterwards holds until
// the next such change.
class TQRLabel : public TQRCustomLabel {
public:
    TQRLabel(TQRBand& Bande, const QString& Nom);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& Legende);

protected:
    QString TexteAImprimer(const TImpression& Impression) override;
    int LargeurImprimee(const QString& Texte) const override;
    void Ajuster() override;

private:
    QString caption_;
};

// The display text of a field of the current record of its dataset, read when its band prints,
// in the field's own display format (its OnGetText), or in the component's own (Format); nothing
// without a dataset. OnPrint may then change the text that prints. One that fits its text is
// fitted to each text it prints.
class TQRDBText : public TQRCustomLabel {
public:
    TQRDBText(TQRBand& Bande, const QString& Nom);

    TDataSet* DataSet = nullptr;
    QString DataField;
    // The field's text as this component prints it, in place of its display text, which is then
    // not made at all.
    std::function<QString(const TField& Champ)> Format;
    std::function<void(TQRDBText& Sender, QString& Value)> OnPrint;

protected:
    QString TexteAImprimer(const TImpression& Impression) override;
};

// The number of the page it prints on, in decimal.
class TQRSysData : public TQRCustomLabel {
public:
    TQRSysData(TQRBand& Bande, const QString& Nom);

protected:
    QString TexteAImprimer(const TImpression& Impression) override;
};
