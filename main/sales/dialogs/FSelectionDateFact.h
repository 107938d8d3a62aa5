#pragma once
// The date of a document made from another one (an invoice or an order from a quote, a credit
// note, a merge): an invoice's lies in the current fiscal year.

#include "FDateDocument.h"

class TFrmSelectionDateFact : public TFrmDateDocument {
    Q_OBJECT
public:
    explicit TFrmSelectionDateFact(const QString& TypeDF, QWidget* parent = nullptr);

protected:
    bool DateAcceptee(const QDate& Date) override;
};

// The texts of the date of a document by its kind, the invoice's for a kind without its own; the
// date of a duplicated document is asked with them too.
TTextesDate TextesDateFact(const QString& TypeDF);
