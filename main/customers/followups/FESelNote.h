#pragma once
// The notes of several customers, one group each in the order of the print table CdsImpSelNote of
// the base data module: the head of the note, then its rich text.

#include "ClientDataSet.h"
#include "QuickRep.h"

#include <QColor>

class TFrmESelNote {
public:
    explicit TFrmESelNote(bool NoirEtBlanc);
    TFrmESelNote(const TFrmESelNote&) = delete;
    TFrmESelNote& operator=(const TFrmESelNote&) = delete;
    virtual ~TFrmESelNote();

    TQuickRep QRFactDev;
    const bool NoirEtBlanc;
    const QColor CouleurTitre;

    void QRFactDevBeforePrint();
    void QRGroupEnteteBeforePrint();

private:
    // The notes, one record per paragraph with the customer's code, so that a long note goes on
    // from page to page.
    TClientDataSet blocs_;
};

// The PDF twin: the same layout.
class TFrmESelNotePDF : public TFrmESelNote {
public:
    using TFrmESelNote::TFrmESelNote;
};
