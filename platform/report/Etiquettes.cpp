/*
 * Prints one text per component: Imprimer gets the text from the subclass, then the width for that
 * text, lays it out, and adds background, text and frame in that order, so the background stays
 * underneath. With AutoSize, a label updates its Width when it changes, while the other texts are
 * measured as they print and leave Width alone.
 */
#include "Etiquettes.h"

#include "Bande.h"
#include "DataSet.h"
#include "Impression.h"
#include "QuickRep.h"

#include <QPainter>

// The font is copied at creation: changing the report's font later does not reach this component.
TQRCustomLabel::TQRCustomLabel(TQRBand& Bande, const QString& Nom)
    : TQRPrintable(Bande, Nom)
    , font_(Bande.Rapport().Font)
{
}

void TQRCustomLabel::SetFont(const QFont& Police)
{
    font_ = Police;
    Ajuster();
}

void TQRCustomLabel::SetFontSize(int Points)
{
    font_.setPointSize(Points);
    Ajuster();
}

void TQRCustomLabel::SetAutoSize(bool Ajuste)
{
    autoSize_ = Ajuste;
    Ajuster();
}

int TQRCustomLabel::LargeurImprimee(const QString& Texte) const
{
    return autoSize_ ? TailleTexteImprime(Texte, font_).width() : Width;
}

void TQRCustomLabel::Imprimer(TImpression& Impression)
{
    const QString texte = TexteAImprimer(Impression);
    const QRect boite(Left, Top, LargeurImprimee(texte), Height);
    const TTexteDispose dispose = Impression.Textes->Disposer(texte, font_, boite.width(), WordWrap, Alignment);
    if (Color.isValid())
        Impression.Ajouter([boite, fond = Color](QPainter& Peintre) { Peintre.fillRect(boite, fond); });
    Impression.Ajouter(dispose, QPointF(boite.topLeft()), FontColor);
    ImprimerCadre(Impression, Frame, boite);
    if (!Impression.AvecReleve)
        return;
    TComposantImprime releve = Releve(boite);
    // The laid-out lines, so a wrapped text is recorded with its line breaks.
    releve.Texte = dispose.Lignes().join(QLatin1Char('\n'));
    releve.Police = font_;
    releve.CouleurTexte = FontColor;
    releve.CouleurFond = Color;
    Impression.Releve.push_back(std::move(releve));
}

TQRLabel::TQRLabel(TQRBand& Bande, const QString& Nom)
    : TQRCustomLabel(Bande, Nom)
{
}

void TQRLabel::SetCaption(const QString& Legende)
{
    caption_ = Legende;
    Ajuster();
}

QString TQRLabel::TexteAImprimer(const TImpression&)
{
    return caption_;
}

int TQRLabel::LargeurImprimee(const QString&) const
{
    // Ajuster has already stored the fitted width; measuring again here would override a width set
    // since.
    return Width;
}

void TQRLabel::Ajuster()
{
    // Turning AutoSize off keeps the last fitted width, since the earlier one is not saved.
    if (AutoSize())
        Width = TailleTexteImprime(caption_, Font()).width();
}

TQRDBText::TQRDBText(TQRBand& Bande, const QString& Nom)
    : TQRCustomLabel(Bande, Nom)
{
}

QString TQRDBText::TexteAImprimer(const TImpression&)
{
    QString valeur;
    if (DataSet != nullptr) {
        const TField& champ = DataSet->FieldByName(DataField);
        valeur = Format ? Format(champ) : champ.DisplayText();
    }
    // Runs without a dataset too, on an empty text that the handler can fill.
    if (OnPrint)
        OnPrint(*this, valeur);
    return valeur;
}

TQRSysData::TQRSysData(TQRBand& Bande, const QString& Nom)
    : TQRCustomLabel(Bande, Nom)
{
}

QString TQRSysData::TexteAImprimer(const TImpression& Impression)
{
    return QString::number(Impression.Page);
}
