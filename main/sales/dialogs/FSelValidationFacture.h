#pragma once
// The date of validation of a document, today unless the user types another.

#include "FDateDocument.h"

class TFrmSelValidationFacture : public TFrmDateDocument {
    Q_OBJECT
public:
    explicit TFrmSelValidationFacture(const QString& TypeDF, QWidget* parent = nullptr);
};

// The texts of the validation date by kind; the new date of a deposit, a credit note or a supplier
// order is asked with them too.
TTextesDate TextesDateValidation(const QString& TypeDF);
