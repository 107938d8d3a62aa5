#pragma once
// The note of one customer: its head (customer, reminder, dates) and the rich-text note, from the
// one-note print table of the customer module (FromClient) or of the notes module.

#include "ClientDataSet.h"
#include "QuickRep.h"

#include <QColor>

class TClientDataSet;

class TFrmENotes {
public:
    TFrmENotes(bool FromClient, bool NoirEtBlanc);
    TFrmENotes(const TFrmENotes&) = delete;
    TFrmENotes& operator=(const TFrmENotes&) = delete;
    virtual ~TFrmENotes();

    TQuickRep QrENotes;
    const bool FromClient;
    const bool NoirEtBlanc;
    const QColor CouleurTitre; // the documents' colour of the settings

    void QrENotesBeforePrint();

private:
    TClientDataSet& table_;
    // The note, one record per paragraph, so that it goes on from page to page.
    TClientDataSet blocs_;
};

// The PDF twin: the same layout.
class TFrmENotesPDF : public TFrmENotes {
public:
    using TFrmENotes::TFrmENotes;
};
